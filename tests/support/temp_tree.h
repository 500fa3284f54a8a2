#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace kestrune::testing {

// Native text of a path, as the engine keeps it (bytes on POSIX, WTF-8 on Windows).
std::string native(const std::filesystem::path& path);
// The path of native text.
std::filesystem::path from_native(std::string_view text);

// A fresh folder for one test, removed with everything below it afterwards.
// On Linux links are removed, never followed. MinGW's std::filesystem does
// not see links on Windows: there a link to a folder is followed and what it
// leads to is emptied too, so the tests point links only at temporary
// folders of their own.
class TempTree {
public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::string native_root() const { return native(root_); }
    std::filesystem::path at(std::string_view relative) const;
    std::string native_at(std::string_view relative) const { return native(at(relative)); }

    // Creates a file of `size` bytes (and any missing folders above it).
    std::filesystem::path file(std::string_view relative, std::uintmax_t size = 1);
    std::filesystem::path folder(std::string_view relative);
    bool exists(std::string_view relative) const;

    // Symbolic links at `relative`; false where the system cannot make them.
    bool folder_link(std::string_view relative, const std::filesystem::path& target);
    bool file_link(std::string_view relative, const std::filesystem::path& target);

private:
    std::filesystem::path root_;
};

}  // namespace kestrune::testing
