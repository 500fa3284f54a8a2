#pragma once

#include <string>
#include <vector>

namespace kestrune {

// Texts are UTF-8. Folder paths are native paths: bytes on POSIX, WTF-8 on
// Windows (see native_text.h), so any name the system allows survives.
struct Subcategory {
    std::string name;
    std::vector<std::string> paths;
    friend bool operator==(const Subcategory&, const Subcategory&) = default;
};

struct Category {
    std::string key;
    std::string name;
    std::string icon;
    std::string color;
    std::string gradient;
    std::vector<std::string> extensions;  // lower case, each starting with "."; empty: every file
    std::vector<Subcategory> subcategories;
    friend bool operator==(const Category&, const Category&) = default;
};

}  // namespace kestrune
