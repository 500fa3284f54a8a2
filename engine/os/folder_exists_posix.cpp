#include <filesystem>

#include "folder_exists.h"

namespace kestrune {

bool folder_exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

}  // namespace kestrune
