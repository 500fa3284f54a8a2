#include "environment.h"

namespace kestrune {

std::string expand_env_refs(std::string_view text, const EnvLookup& env) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('%', at);
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find('%', open + 1);
        if (close == std::string_view::npos) break;
        out.append(text, at, open - at);
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const std::optional<std::string> value = name.empty() ? std::nullopt : env(name);
        if (value) {
            out += *value;
            at = close + 1;
        } else {
            out.append(text, open, close - open + 1);
            at = close + 1;
        }
    }
    out.append(text, at, std::string_view::npos);
    return out;
}

}  // namespace kestrune
