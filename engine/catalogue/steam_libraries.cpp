#include "steam_libraries.h"

#include <optional>

#include "os_scan.h"

namespace kestrune {
namespace {

// The file's pieces: quoted texts and the braces around each block.
struct Token {
    enum class Kind { text, open, close } kind;
    std::string text;
};

// The next piece of `text` from `at`, or nullopt at its end (or at an
// unclosed quote). Outside quotes "//" starts a comment to the line's end.
std::optional<Token> next_token(std::string_view text, std::size_t& at) {
    while (at < text.size()) {
        const char c = text[at];
        if (c == '{' || c == '}') {
            ++at;
            return Token{c == '{' ? Token::Kind::open : Token::Kind::close, {}};
        }
        if (c == '/' && at + 1 < text.size() && text[at + 1] == '/') {
            const std::size_t end = text.find('\n', at);
            at = end == std::string_view::npos ? text.size() : end;
            continue;
        }
        if (c != '"') {
            ++at;
            continue;
        }
        std::string value;
        for (++at; at < text.size(); ++at) {
            if (text[at] == '"') {
                ++at;
                return Token{Token::Kind::text, std::move(value)};
            }
            if (text[at] == '\\' && at + 1 < text.size()) {
                const char escaped = text[++at];
                value += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
                continue;
            }
            value += text[at];
        }
        return std::nullopt;
    }
    return std::nullopt;
}

bool is_number(std::string_view key) {
    return !key.empty() && key.find_first_not_of("0123456789") == std::string_view::npos;
}

// The same folder, written either way: the separators as `style` has them,
// none at the end and (Windows) letters in one case.
std::string comparable(std::string path, PathStyle style) {
    if (style == PathStyle::windows)
        for (char& c : path) {
            if (c == '/') c = '\\';
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        }
    const char separator = style == PathStyle::windows ? '\\' : '/';
    while (path.size() > 1 && path.back() == separator) path.pop_back();
    return path;
}

}  // namespace

std::vector<std::string> vdf_library_paths(std::string_view text) {
    std::vector<std::string> paths;
    std::size_t at = 0;
    // The keys of the blocks the reading is in, outermost first.
    std::vector<std::string> blocks;
    std::optional<std::string> key;
    while (std::optional<Token> token = next_token(text, at)) {
        switch (token->kind) {
            case Token::Kind::open:
                blocks.push_back(key.value_or(""));
                key.reset();
                break;
            case Token::Kind::close:
                if (blocks.empty()) return paths;
                blocks.pop_back();
                key.reset();
                break;
            case Token::Kind::text:
                if (!key) {
                    key = std::move(token->text);
                    break;
                }
                // "libraryfolders" { "1" { "path" "D:\\Games" } }, or of old
                // "libraryfolders" { "1" "D:\\Games" }.
                if ((blocks.size() == 2 && *key == "path" && is_number(blocks[1])) ||
                    (blocks.size() == 1 && is_number(*key)))
                    if (!token->text.empty()) paths.push_back(std::move(token->text));
                key.reset();
                break;
        }
    }
    return paths;
}

std::vector<std::string> steam_libraries(const std::string& install, PathStyle style,
                                         const std::function<bool(const std::string&)>& keep) {
    std::vector<std::string> libraries;
    std::vector<std::string> seen;
    const auto add = [&](const std::string& folder) {
        std::string same = comparable(folder, style);
        for (const std::string& other : seen)
            if (other == same) return;
        seen.push_back(std::move(same));
        if (keep(folder)) libraries.push_back(folder);
    };
    add(install);
    std::optional<os::ScanFolder> steamapps =
        os::ScanFolder::open_root(join_path(install, "steamapps", style));
    if (!steamapps) return libraries;
    const std::optional<std::string> text =
        steamapps->read_small_file("libraryfolders.vdf", library_list_limit);
    if (!text) return libraries;
    for (const std::string& folder : vdf_library_paths(*text)) add(folder);
    return libraries;
}

}  // namespace kestrune
