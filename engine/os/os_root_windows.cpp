#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

#include "os_calls_windows.h"
#include "os_root.h"
#include "os_root_windows.h"
#include "os_windows.h"

namespace kestrune::os {
namespace {

wchar_t lower(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

bool same_text(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](wchar_t x, wchar_t y) { return lower(x) == lower(y); });
}

// Whether the path `outer` is `inner` or a folder above it, name by name.
bool path_holds(std::wstring_view outer, std::wstring_view inner) {
    while (outer.ends_with(L'\\')) outer.remove_suffix(1);
    while (inner.ends_with(L'\\')) inner.remove_suffix(1);
    if (inner.size() < outer.size() || !same_text(outer, inner.substr(0, outer.size()))) return false;
    return inner.size() == outer.size() || inner[outer.size()] == L'\\';
}

// The "\\?\" form of a path split into the top of its volume ("\\?\C:\",
// "\\?\UNC\server\share\") and the names below it.
struct SplitPath {
    std::wstring top;
    std::vector<std::wstring> names;
};

std::optional<SplitPath> split_path(const std::wstring& full) {
    constexpr std::wstring_view unc = LR"(\\?\UNC\)";
    constexpr std::wstring_view local = LR"(\\?\)";
    std::size_t top_parts = 0;
    std::wstring_view rest;
    SplitPath split;
    if (full.starts_with(unc)) {
        split.top = unc;
        rest = std::wstring_view(full).substr(unc.size());
        top_parts = 2;
    } else if (full.starts_with(local)) {
        split.top = local;
        rest = std::wstring_view(full).substr(local.size());
        top_parts = 1;
    } else {
        return std::nullopt;
    }
    std::size_t part = 0;
    while (!rest.empty()) {
        const std::size_t end = rest.find(L'\\');
        const std::wstring_view name = rest.substr(0, end);
        if (!name.empty() && name != L".") {
            if (part++ < top_parts) {
                split.top += name;
                split.top += L'\\';
            } else {
                split.names.emplace_back(name);
            }
        }
        if (end == std::wstring_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    if (part < top_parts) return std::nullopt;
    return split;
}

std::wstring final_path(HANDLE handle) {
    std::wstring path(512, L'\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        const DWORD length = GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.assign(length + 1, L'\0');
    }
    return {};
}

// The fixed folders of the system that users may be able to create when they
// are missing (C:\ lets any user make a folder): cleaned only while the
// system owns them.
bool is_system_root(std::wstring_view full) {
    constexpr std::wstring_view roots[] = {
        LR"(\\?\C:\$Recycle.Bin)",
        LR"(\\?\C:\Windows\Temp)",
        LR"(\\?\C:\ProgramData\Microsoft\Windows\WER\ReportArchive)",
        LR"(\\?\C:\ProgramData\Microsoft\Windows\WER\ReportQueue)",
        LR"(\\?\C:\ProgramData\Microsoft\Windows\WER\Temp)",
        LR"(\\?\C:\$GetCurrent)",
        LR"(\\?\C:\ESD\Download)",
        LR"(\\?\C:\Windows10Upgrade)",
    };
    while (full.ends_with(L'\\')) full.remove_suffix(1);
    for (const std::wstring_view root : roots)
        if (same_text(root, full)) return true;
    return false;
}

// The user running the program.
const std::vector<unsigned char>& token_user() {
    static const std::vector<unsigned char> user = [] {
        std::vector<unsigned char> sid;
        HANDLE token = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return sid;
        DWORD size = 0;
        GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        std::vector<unsigned char> buffer(size);
        if (size && GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
            PSID own = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
            const auto* bytes = static_cast<const unsigned char*>(own);
            sid.assign(bytes, bytes + GetLengthSid(own));
        }
        CloseHandle(token);
        return sid;
    }();
    return user;
}

bool is_trusted_installer(PSID sid) {
    PSID installer = nullptr;
    if (!ConvertStringSidToSidW(L"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464",
                                &installer))
        return false;
    const bool same = EqualSid(sid, installer);
    LocalFree(installer);
    return same;
}

}  // namespace

Owner owner_of(HANDLE handle) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (system_calls.security_info(handle, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                                   nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
        return Owner::other;
    Owner found = Owner::other;
    if (owner && IsValidSid(owner)) {
        if (IsWellKnownSid(owner, WinLocalSystemSid) || IsWellKnownSid(owner, WinBuiltinAdministratorsSid) ||
            is_trusted_installer(owner))
            found = Owner::system;
        else if (!token_user().empty() && EqualSid(owner, const_cast<unsigned char*>(token_user().data())))
            found = Owner::user;
    }
    if (descriptor) LocalFree(descriptor);
    return found;
}

bool redirection_guard_on() {
    PROCESS_MITIGATION_REDIRECTION_TRUST_POLICY policy{};
    if (!system_calls.mitigation_policy(GetCurrentProcess(), ProcessRedirectionTrustPolicy, &policy,
                                        sizeof policy))
        return false;
    return policy.EnforceRedirectionTrust != 0;
}

std::optional<FolderIdentity> identity_of(HANDLE handle) {
    FILE_ID_INFO id{};
    if (system_calls.file_info(handle, FileIdInfo, &id, sizeof id)) {
        FolderIdentity identity{id.VolumeSerialNumber, 0, 0};
        static_assert(sizeof id.FileId.Identifier == 16);
        std::memcpy(&identity.id_high, id.FileId.Identifier + 8, 8);
        std::memcpy(&identity.id_low, id.FileId.Identifier, 8);
        return identity;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info)) return std::nullopt;
    return FolderIdentity{info.dwVolumeSerialNumber, 0,
                          (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

std::vector<std::string> private_folders_from_environment() {
    const DWORD size = GetEnvironmentVariableW(L"USERPROFILE", nullptr, 0);
    if (size == 0) return {};
    std::wstring profile(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(L"USERPROFILE", profile.data(), size);
    if (length == 0 || length >= size) return {};
    profile.resize(length);
    std::vector<std::string> folders{from_wide(profile)};
    for (const wchar_t* below : {L"Desktop", L"Documents", L"Downloads"}) {
        std::wstring folder = profile;
        append_component(folder, below);
        folders.push_back(from_wide(folder));
    }
    return folders;
}

namespace {

// The final paths of the private folders that exist.
std::vector<std::wstring> private_final_paths() {
    std::vector<std::wstring> paths;
    for (const std::string& folder : private_folders()) {
        const Handle handle(CreateFileW(extended_path(folder).c_str(), FILE_READ_ATTRIBUTES, share_all,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        if (!handle.valid()) continue;
        if (std::wstring path = final_path(handle.get()); !path.empty()) paths.push_back(std::move(path));
    }
    return paths;
}

// Whether the folder open as `handle` is, lies inside or holds a private folder.
bool private_in_reach(HANDLE handle) {
    const std::wstring here = final_path(handle);
    if (here.empty()) return true;
    for (const std::wstring& folder : private_final_paths())
        if (path_holds(folder, here) || path_holds(here, folder)) return true;
    return false;
}

// Whether the names `names[0..count)` below `top` lead to a private folder
// itself, or to a folder above one, as its path names it.
bool on_the_way_to_private(const SplitPath& split, std::size_t count) {
    std::wstring here = split.top;
    for (std::size_t i = 0; i < count; ++i) append_component(here, split.names[i]);
    for (const std::string& folder : private_folders())
        if (path_holds(here, extended_path(folder))) return true;
    return false;
}

Handle refuse(DWORD error) {
    SetLastError(error);
    return Handle();
}

}  // namespace

Handle open_folder_from_top(const std::string& path, ACCESS_MASK access) {
    const std::wstring full = extended_path(path);
    const std::optional<SplitPath> split = split_path(full);
    if (!split) return refuse(ERROR_PATH_NOT_FOUND);  // a relative root names no folder of its own
    const bool system_root = is_system_root(full);
    const ACCESS_MASK last_access = access | (system_root ? READ_CONTROL : 0);
    const ACCESS_MASK step_access = FILE_TRAVERSE | FILE_READ_ATTRIBUTES;
    Handle at(CreateFileW(split->top.c_str(), split->names.empty() ? last_access : step_access, share_all,
                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!at.valid()) return at;
    for (std::size_t i = 0; i < split->names.size(); ++i) {
        const std::wstring& name = split->names[i];
        const bool last = i + 1 == split->names.size();
        const ACCESS_MASK wanted = last ? last_access : step_access;
        Handle next = open_at(at.get(), name, wanted,
                              FILE_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT | FILE_OPEN_FOR_BACKUP_INTENT);
        if (!next.valid()) return next;
        const auto tag = attribute_tag(next.get());
        if (!tag) return refuse(GetLastError());
        if (!(tag->FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
            at = std::move(next);
            continue;
        }
        // A junction, a link or a mount point on the way: followed only
        // under the redirection guard, when the user or the system made it
        // and it leads to a folder of the same owner's, none of the user's
        // private folders.
        if (!redirection_guard_on()) return refuse(error_reparse_point_encountered);
        const Handle link = open_at(at.get(), name, READ_CONTROL | FILE_READ_ATTRIBUTES,
                                    FILE_OPEN_REPARSE_POINT | FILE_OPEN_FOR_BACKUP_INTENT);
        const Owner link_owner = link.valid() ? owner_of(link.get()) : Owner::other;
        if (link_owner == Owner::other) return refuse(error_reparse_point_encountered);
        Handle target =
            open_at(at.get(), name, wanted | READ_CONTROL, FILE_DIRECTORY_FILE | FILE_OPEN_FOR_BACKUP_INTENT);
        if (!target.valid()) return refuse(error_reparse_point_encountered);
        const Owner target_owner = owner_of(target.get());
        const bool owned =
            target_owner == Owner::user || (target_owner == Owner::system && link_owner == Owner::system);
        if (!owned || (!on_the_way_to_private(*split, i + 1) && private_in_reach(target.get())))
            return refuse(error_reparse_point_encountered);
        at = std::move(target);
    }
    if (system_root && owner_of(at.get()) != Owner::system) return refuse(ERROR_ACCESS_DENIED);
    return at;
}

bool real_folder_holds(const std::string& dir, const std::string& folder) {
    const auto open = [](const std::string& path) {
        return Handle(CreateFileW(extended_path(path).c_str(), FILE_READ_ATTRIBUTES, share_all, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    };
    const Handle outer = open(dir);
    const Handle inner = open(folder);
    if (!outer.valid() || !inner.valid()) return false;
    const std::wstring outer_path = final_path(outer.get());
    const std::wstring inner_path = final_path(inner.get());
    return !outer_path.empty() && !inner_path.empty() && path_holds(outer_path, inner_path);
}

}  // namespace kestrune::os
