#include <windows.h>

#include "native_text.h"
#include "steam_folder.h"

namespace kestrune {

std::optional<std::string> user_registry_folder(const wchar_t* key, const wchar_t* value) {
    // Steam writes it as "c:/program files (x86)/steam"; a longer value than
    // the longest path is no folder.
    constexpr DWORD limit = 32768 * sizeof(wchar_t);
    std::wstring text(limit / sizeof(wchar_t) + 1, L'\0');
    DWORD bytes = limit;
    if (RegGetValueW(HKEY_CURRENT_USER, key, value, RRF_RT_REG_SZ, nullptr, text.data(), &bytes) !=
        ERROR_SUCCESS)
        return std::nullopt;
    text.resize(bytes / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    if (text.empty()) return std::nullopt;
    for (wchar_t& c : text)
        if (c == L'/') c = L'\\';
    return wtf8_from_utf16(std::wstring_view(text));
}

std::optional<std::string> registered_steam_folder() {
    return user_registry_folder(LR"(Software\Valve\Steam)", L"SteamPath");
}

}  // namespace kestrune
