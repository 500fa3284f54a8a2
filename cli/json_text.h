#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace kestrune::cli {

// One JSON document or line. Paths are native text, not always valid UTF-8
// (a POSIX name may hold any bytes): what is not UTF-8 becomes U+FFFD rather
// than failing the whole output. add_path keeps such a path whole beside it.
inline std::string json_text(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Adds "path": the path as text, and, only where that text is not exactly
// the path (bytes that are not UTF-8), "path_bytes": the path's own bytes in
// hexadecimal, from which the file can always be reached.
void add_path(nlohmann::ordered_json& object, std::string_view path);

// The same two members as the text of a JSON object's members, without braces.
std::string path_members(std::string_view path);

}  // namespace kestrune::cli
