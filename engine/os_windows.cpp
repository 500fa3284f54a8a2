#include "os_windows.h"


namespace kestrune::os {

std::wstring extended_path(const std::string& path) {
    std::wstring wide = to_wide(path);
    if (wide.starts_with(LR"(\\?\)")) return wide;
    const DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return wide;
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed) return wide;
    full.resize(length);
    if (full.starts_with(LR"(\\)")) return LR"(\\?\UNC\)" + full.substr(2);
    return LR"(\\?\)" + full;
}

EntryKind kind_of_listed(DWORD attributes, DWORD reparse_tag) {
    const bool reparse = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return reparse ? EntryKind::skip : EntryKind::folder;
    if (reparse && IsReparseTagNameSurrogate(reparse_tag)) return EntryKind::link;
    return EntryKind::file;
}

void append_component(std::wstring& path, std::wstring_view name) {
    if (!path.ends_with(L'\\')) path += L'\\';
    path += name;
}

}  // namespace kestrune::os
