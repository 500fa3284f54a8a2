#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace kestrune::cli {

// One JSON document or line. Paths are native text, not always valid UTF-8
// (a POSIX name may hold any bytes): what is not UTF-8 becomes U+FFFD rather
// than failing the whole output.
inline std::string json_text(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace kestrune::cli
