#include "os_redirection_guard_windows.h"

#include "redirection_guard.h"

namespace kestrune {

namespace os {

bool enforce_redirection_trust(SetMitigationPolicy set) {
    if (!set) return false;
    PROCESS_MITIGATION_REDIRECTION_TRUST_POLICY policy{};
    policy.EnforceRedirectionTrust = 1;
    // Systems before Windows 10 22H2 refuse a policy they do not know
    // (ERROR_INVALID_PARAMETER): nothing changes there.
    return set(ProcessRedirectionTrustPolicy, &policy, sizeof policy) != FALSE;
}

}  // namespace os

bool guard_against_redirection() {
    // Looked up when the program runs, so that it starts on systems that
    // lack the call.
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    const FARPROC found = kernel ? GetProcAddress(kernel, "SetProcessMitigationPolicy") : nullptr;
    // Through void (*)(), the type that stands for any function.
    return os::enforce_redirection_trust(
        reinterpret_cast<os::SetMitigationPolicy>(reinterpret_cast<void (*)()>(found)));
}

}  // namespace kestrune
