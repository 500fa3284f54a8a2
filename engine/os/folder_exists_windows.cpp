#include <filesystem>

#include "folder_exists.h"
#include "native_text.h"

namespace kestrune {

bool folder_exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(std::filesystem::path(utf16_from_wtf8<wchar_t>(path)), error);
}

}  // namespace kestrune
