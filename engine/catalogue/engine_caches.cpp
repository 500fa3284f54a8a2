#include "engine_caches.h"

#include <algorithm>
#include <array>
#include <optional>

#include "name_match.h"
#include "os_read_head.h"

namespace kestrune {
namespace {

// The folders of the caches, by name: each is kept only when its content has the format.
constexpr std::array<std::string_view, 9> cache_names = {
    "Cache",           "Code Cache",  "GPUCache",      "DawnCache",        "DawnGraphiteCache",
    "DawnWebGPUCache", "ShaderCache", "GrShaderCache", "GraphiteDawnCache"};

// A code cache's kinds, each a disk cache of its own.
constexpr std::array<std::string_view, 3> code_cache_kinds = {"js", "wasm", "webui_js"};

// Little-endian, as written on disk.
constexpr std::string_view blockfile_index_magic = "\xC3\xCA\x03\xC1";
constexpr std::string_view blockfile_data_magic = "\xC3\xCA\x04\xC1";
constexpr std::string_view simple_index_magic = "\x6F\x79\x20\x72\x65\x74\x6E\x65";  // 0x656e74657220796f

bool starts_with_magic(const std::string& path, std::string_view magic) {
    const std::optional<std::string> head = os::read_file_head(path, magic.size());
    return head && *head == magic;
}

bool is_blockfile_cache(const std::string& folder, PathStyle style) {
    if (!starts_with_magic(join_path(folder, "index", style), blockfile_index_magic)) return false;
    for (const char* data : {"data_0", "data_1", "data_2", "data_3"})
        if (!starts_with_magic(join_path(folder, data, style), blockfile_data_magic)) return false;
    return true;
}

bool is_simple_cache(const std::string& folder, PathStyle style) {
    if (starts_with_magic(join_path(folder, "index", style), simple_index_magic)) return true;
    const std::optional<std::string> real_index =
        os::read_file_head(join_path(join_path(folder, "index-dir", style), "the-real-index", style), 32);
    return real_index && real_index->find(simple_index_magic) != std::string::npos;
}

}  // namespace

bool is_disk_cache(const std::string& folder, PathStyle style) {
    return is_blockfile_cache(folder, style) || is_simple_cache(folder, style);
}

bool is_engine_cache(const std::string& path, std::string_view name, std::string_view parent,
                     PathStyle style) {
    const bool fold = style == PathStyle::windows;
    const bool named = is_one_of(name, cache_names, fold) ||
                       (same_name(name, "Cache_Data", fold) && same_name(parent, "Cache", fold));
    if (!named) return false;
    if (!same_name(name, "Code Cache", fold)) return is_disk_cache(path, style);
    return std::any_of(code_cache_kinds.begin(), code_cache_kinds.end(), [&](std::string_view kind) {
        return is_disk_cache(join_path(path, kind, style), style);
    });
}

}  // namespace kestrune
