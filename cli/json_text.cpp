#include "json_text.h"

#include "name_text.h"

namespace kestrune::cli {

void add_path(nlohmann::ordered_json& object, std::string_view path) {
    object["path"] = std::string(path);
    if (!is_utf8(path)) object["path_bytes"] = hex_bytes(path);
}

std::string path_members(std::string_view path) {
    std::string text = "\"path\":";
    text += json_text(std::string(path));
    if (!is_utf8(path)) {
        text += ",\"path_bytes\":\"";
        text += hex_bytes(path);
        text += '"';
    }
    return text;
}

}  // namespace kestrune::cli
