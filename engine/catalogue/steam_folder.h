#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

// Where Steam is installed when nothing else says: its installer's default.
inline constexpr std::string_view default_steam_folder = R"(C:\Program Files (x86)\Steam)";

#ifdef _WIN32
// The text value `value` of the current user's registry key `key` (below
// HKEY_CURRENT_USER), as WTF-8 with its forward slashes made backslashes, as
// a folder path is written; nullopt when it is missing, empty, no text or
// longer than a path may be.
std::optional<std::string> user_registry_folder(const wchar_t* key, const wchar_t* value);

// Steam's install folder as Steam itself records it
// (HKEY_CURRENT_USER\Software\Valve\Steam, SteamPath); nullopt when it does not.
std::optional<std::string> registered_steam_folder();
#endif

}  // namespace kestrune
