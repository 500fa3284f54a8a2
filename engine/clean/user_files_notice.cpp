/*
 * Builds a one-line warning, newline included, from a file count and a formatted total size, in
 * English when that is asked for and in Chinese for every other language value.
 */
#include "user_files_notice.h"

#include "size_text.h"

namespace kestrune {

std::string user_files_notice(std::uint64_t files, std::uint64_t bytes, TextLanguage language) {
    const std::string count = std::to_string(files);
    const std::string size = format_size(bytes);
    if (language == TextLanguage::english)
        return "Note: " + count + " of them (" + size +
               ") come from download folders, chat programs or the recycle bin, and cannot be recovered once "
               "deleted.\n";
    return "注意: 其中 " + count + " 个文件 (" + size +
           ") 来自下载文件夹、聊天软件或回收站，删除后无法恢复。\n";
}

}  // namespace kestrune
