#include "texts.h"

#include "size_text.h"

namespace kestrune::cli {

std::string file_count_text(std::uint64_t count, TextLanguage language) {
    if (language == TextLanguage::english) return std::to_string(count) + (count == 1 ? " file" : " files");
    return std::to_string(count) + " 个文件";
}

std::string size_with_bytes(std::uint64_t bytes, TextLanguage language) {
    return format_size(bytes) + " (" + std::to_string(bytes) + pick(language, " 字节)", " bytes)");
}

}  // namespace kestrune::cli
