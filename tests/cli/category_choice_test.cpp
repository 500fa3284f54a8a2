#include <gtest/gtest.h>

#include "category_choice.h"

namespace kestrune::cli {
namespace {

std::vector<std::string> keys_of(const std::vector<const Category*>& categories) {
    std::vector<std::string> keys;
    for (const Category* category : categories) keys.push_back(category->key);
    return keys;
}

Category category(std::string key, std::vector<bool> user_files) {
    Category made{key, key, "", "", "", {}, {}};
    for (const bool user : user_files) made.subcategories.push_back({"s", {}, {}, user});
    return made;
}

struct ChoiceCase {
    const char* label;
    std::vector<std::string> keys;
    bool spare_user_files;
    std::vector<std::string> chosen;
    std::vector<std::string> left_out;
};

TEST(ChooseCategories, ACleanTakesUserFileCategoriesOnlyWhenNamed) {
    const std::vector<Category> catalogue = {category("temp", {false, false}),
                                             category("chat", {false, true}), category("cache", {false}),
                                             category("bin", {true}), category("none", {})};
    const ChoiceCase cases[] = {
        {"clean_default", {}, true, {"temp", "cache", "none"}, {"chat", "bin"}},
        {"scan_default", {}, false, {"temp", "chat", "cache", "bin", "none"}, {}},
        {"named_in_catalogue_order", {"bin", "temp"}, true, {"temp", "bin"}, {}},
        {"named_scan", {"chat"}, false, {"chat"}, {}},
    };
    for (const ChoiceCase& c : cases) {
        const CategoryChoice choice = choose_categories(catalogue, c.keys, c.spare_user_files);
        EXPECT_EQ(keys_of(choice.chosen), c.chosen) << c.label;
        EXPECT_EQ(keys_of(choice.left_out), c.left_out) << c.label;
    }
}

}  // namespace
}  // namespace kestrune::cli
