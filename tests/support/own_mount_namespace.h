#pragma once

// Linux only: a test's body in a child process with a mount namespace of its
// own, where it may mount file systems that vanish with it.
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kestrune::testing {

// The child's exit code is `body`'s result; -1 means mounting is not allowed
// here, -2 that the child did not exit.
template <class Body>
int in_own_mount_namespace(Body body) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            ::_exit(255);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status)) return -2;
    return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

}  // namespace kestrune::testing
