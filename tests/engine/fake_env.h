#pragma once

#include <map>
#include <optional>
#include <string>

#include "environment.h"

namespace kestrune::testing {

// An environment holding exactly `values`.
inline EnvLookup fake_env(std::map<std::string, std::string> values) {
    return [values = std::move(values)](std::string_view name) -> std::optional<std::string> {
        const auto found = values.find(std::string(name));
        if (found == values.end()) return std::nullopt;
        return found->second;
    };
}

}  // namespace kestrune::testing
