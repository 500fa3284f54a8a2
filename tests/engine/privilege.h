#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

namespace kestrune::testing {

// Permission checks mean nothing to root. Such tests skip when run as root,
// except in the run made for them as an unprivileged user, where being root
// is an error of the set-up.
#define KESTRUNE_REQUIRE_UNPRIVILEGED()                                                 \
    do {                                                                                \
        if (geteuid() == 0) {                                                           \
            if (std::getenv("KESTRUNE_UNPRIVILEGED_RUN")) FAIL() << "running as root";  \
            GTEST_SKIP() << "root passes permission checks; ctest runs this as nobody"; \
        }                                                                               \
    } while (false)

}  // namespace kestrune::testing
