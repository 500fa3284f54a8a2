#pragma once

#include <windows.h>

namespace kestrune::os {

using SetMitigationPolicy = BOOL(WINAPI*)(PROCESS_MITIGATION_POLICY policy, PVOID buffer, SIZE_T size);

// Asks `set` (SetProcessMitigationPolicy, or nullptr where the system has
// none) to enforce the redirection trust policy; true when it took it.
bool enforce_redirection_trust(SetMitigationPolicy set);

}  // namespace kestrune::os
