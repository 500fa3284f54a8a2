#pragma once

#include <windows.h>
#include <aclapi.h>
#include <winternl.h>

// Not declared by MinGW's winternl.h; exported by ntdll.
extern "C" NTSTATUS NTAPI NtQueryDirectoryFile(HANDLE file, HANDLE event, PIO_APC_ROUTINE apc_routine,
                                               PVOID apc_context, PIO_STATUS_BLOCK io_status,
                                               PVOID information, ULONG length,
                                               FILE_INFORMATION_CLASS information_class, BOOLEAN single_entry,
                                               PUNICODE_STRING file_name, BOOLEAN restart_scan);

namespace kestrune::os {

// The system calls through which the Windows layer opens, lists, reads and
// deletes files below a walk's root, and opens the roots themselves. The program never changes them; the
// engine's tests put their own in place to make a system answer what no
// test machine answers (an oplock being broken, a one-step deletion, a
// symbolic link where Wine cannot make one) and to see every call made.
struct SystemCalls {
    decltype(&::NtCreateFile) create_file = &::NtCreateFile;
    decltype(&::NtQueryDirectoryFile) list_folder = &::NtQueryDirectoryFile;
    decltype(&::NtQueryInformationFile) query_file = &::NtQueryInformationFile;
    decltype(&::GetFileInformationByHandleEx) file_info = &::GetFileInformationByHandleEx;
    decltype(&::SetFileInformationByHandle) set_file_info = &::SetFileInformationByHandle;
    // Who owns a folder on the way to a root, and whether the redirection
    // guard is on: what a link may be followed by.
    decltype(&::GetSecurityInfo) security_info = &::GetSecurityInfo;
    decltype(&::GetProcessMitigationPolicy) mitigation_policy = &::GetProcessMitigationPolicy;
};

inline SystemCalls system_calls;

}  // namespace kestrune::os
