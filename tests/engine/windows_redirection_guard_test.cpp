// Both programs ask Windows not to follow redirections that standard users
// created; the request is made through whatever SetProcessMitigationPolicy
// the system has, or none.
#include <windows.h>
#include <gtest/gtest.h>

#include <vector>

#include "os_redirection_guard_windows.h"

namespace kestrune {
namespace {

struct PolicyCall {
    PROCESS_MITIGATION_POLICY policy;
    DWORD flags;
    SIZE_T size;
};

std::vector<PolicyCall> calls;
BOOL answer = TRUE;

BOOL WINAPI set_policy(PROCESS_MITIGATION_POLICY policy, PVOID buffer, SIZE_T size) {
    calls.push_back({policy, static_cast<PROCESS_MITIGATION_REDIRECTION_TRUST_POLICY*>(buffer)->Flags, size});
    if (!answer) SetLastError(ERROR_INVALID_PARAMETER);
    return answer;
}

TEST(RedirectionGuard, EnforcesTheRedirectionTrustPolicyWhereTheSystemHasIt) {
    PROCESS_MITIGATION_REDIRECTION_TRUST_POLICY enforce{};
    enforce.EnforceRedirectionTrust = 1;
    const struct {
        const char* system;
        BOOL answer;
        bool on;
    } cases[] = {
        {"Windows 10 22H2 and later", TRUE, true},
        {"older Windows 10: the policy is unknown", FALSE, false},
    };
    for (const auto& c : cases) {
        calls.clear();
        answer = c.answer;
        EXPECT_EQ(os::enforce_redirection_trust(set_policy), c.on) << c.system;
        ASSERT_EQ(calls.size(), 1u) << c.system;
        EXPECT_EQ(calls[0].policy, ProcessRedirectionTrustPolicy) << c.system;
        EXPECT_EQ(calls[0].flags, enforce.Flags) << "enforced, not only audited: " << c.system;
        EXPECT_EQ(calls[0].size, sizeof enforce) << c.system;
    }
    // Before Windows 8 there is no SetProcessMitigationPolicy at all.
    EXPECT_FALSE(os::enforce_redirection_trust(nullptr));
}

}  // namespace
}  // namespace kestrune
