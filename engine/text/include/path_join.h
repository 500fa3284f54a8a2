#pragma once

#include <string>
#include <string_view>

namespace kestrune {

enum class PathStyle { windows, posix };

#ifdef _WIN32
inline constexpr PathStyle native_path_style = PathStyle::windows;
#else
inline constexpr PathStyle native_path_style = PathStyle::posix;
#endif

// A folder path and a name (or relative part) are joined with one separator,
// none added when the folder already ends with one. The folder is not
// normalised: its slashes and letter case pass through unchanged.
bool ends_with_separator(std::string_view path, PathStyle style = native_path_style);
void append_path(std::string& path, std::string_view name, PathStyle style = native_path_style);
std::string join_path(std::string_view path, std::string_view name, PathStyle style = native_path_style);

}  // namespace kestrune
