#include "temp_tree.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>

#include "native_text.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace kestrune::testing {

namespace fs = std::filesystem;

std::string native(const fs::path& path) {
#ifdef _WIN32
    return wtf8_from_utf16(std::wstring_view(path.native()));
#else
    return path.native();
#endif
}

fs::path from_native(std::string_view text) {
#ifdef _WIN32
    return fs::path(utf16_from_wtf8<wchar_t>(text));
#else
    return fs::path(std::string(text));
#endif
}

TempTree::TempTree() {
    static std::atomic<int> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    root_ = fs::temp_directory_path() /
            ("kestrune-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    fs::create_directories(root_);
}

TempTree::~TempTree() {
    std::error_code error;
    // Permission tests may leave folders without rights; give them back first.
    for (auto it =
             fs::recursive_directory_iterator(root_, fs::directory_options::skip_permission_denied, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_directory(error) && !it->is_symlink(error))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(root_, error);
}

fs::path TempTree::at(std::string_view relative) const {
    return relative.empty() ? root_ : root_ / from_native(relative);
}

fs::path TempTree::file(std::string_view relative, std::uintmax_t size) {
    const fs::path path = at(relative);
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << std::string(size, 'x');
    return path;
}

fs::path TempTree::folder(std::string_view relative) {
    const fs::path path = at(relative);
    fs::create_directories(path);
    return path;
}

bool TempTree::exists(std::string_view relative) const {
    std::error_code error;
    return fs::exists(fs::symlink_status(at(relative), error));
}

#ifdef _WIN32
// MinGW's std::filesystem cannot make links; the system call can. Wine 8
// answers success and makes nothing, hence the check.
static bool make_link(const fs::path& link, const fs::path& target, DWORD flags) {
    return CreateSymbolicLinkW(link.c_str(), target.c_str(),
                               flags | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) &&
           (GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
           GetFileAttributesW(link.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool TempTree::folder_link(std::string_view relative, const fs::path& target) {
    return make_link(at(relative), target, SYMBOLIC_LINK_FLAG_DIRECTORY);
}

bool TempTree::file_link(std::string_view relative, const fs::path& target) {
    return make_link(at(relative), target, 0);
}
#else
bool TempTree::folder_link(std::string_view relative, const fs::path& target) {
    std::error_code error;
    fs::create_directory_symlink(target, at(relative), error);
    return !error;
}

bool TempTree::file_link(std::string_view relative, const fs::path& target) {
    std::error_code error;
    fs::create_symlink(target, at(relative), error);
    return !error;
}
#endif

}  // namespace kestrune::testing
