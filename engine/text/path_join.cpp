#include "path_join.h"

namespace kestrune {

bool ends_with_separator(std::string_view path, PathStyle style) {
    if (path.empty()) return false;
    const char last = path.back();
    return last == '/' || (style == PathStyle::windows && last == '\\');
}

void append_path(std::string& path, std::string_view name, PathStyle style) {
    if (!ends_with_separator(path, style)) path += style == PathStyle::windows ? '\\' : '/';
    path += name;
}

std::string join_path(std::string_view path, std::string_view name, PathStyle style) {
    std::string joined;
    joined.reserve(path.size() + 1 + name.size());
    joined = path;
    append_path(joined, name, style);
    return joined;
}

}  // namespace kestrune
