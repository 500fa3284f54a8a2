#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "json_text.h"
#include "name_text.h"

namespace kestrune::cli {
namespace {

struct NameCase {
    const char* label;
    std::string name;
    std::string shown;  // in text output
    bool utf8;
};

// Nothing a name holds reaches the terminal as a control: not the escape of
// a colour or title sequence, nor a bell, a carriage return, a line break,
// DEL or a C1 control, nor a byte that is not UTF-8.
TEST(DisplayText, EscapesWhatCouldActOnATerminal) {
    const NameCase cases[] = {
        {"plain", "/tmp/报告 ✓.tmp", "/tmp/报告 ✓.tmp", true},
        {"empty", "", "", true},
        {"title", "a\x1b]0;owned\x07z", "a\\x1b]0;owned\\x07z", true},
        {"colour", "\x1b[31mred", "\\x1b[31mred", true},
        {"fake_line", "f\nDeleted: 0 files", "f\\x0aDeleted: 0 files", true},
        {"carriage_return", "x\r", "x\\x0d", true},
        {"nul_and_tab", std::string("a\0b\tc", 5), "a\\x00b\\x09c", true},
        {"del", "d\x7f", "d\\x7f", true},
        {"c1_csi",
         "c\xc2\x9b"
         "2J",
         "c\\xc2\\x9b2J", true},
        {"c1_next_line", "n\xc2\x85", "n\\xc2\\x85", true},
        {"latin_after_c1", "\xc2\xa0\xc3\xa9", "\xc2\xa0\xc3\xa9", true},  // no-break space, é
        {"bad_byte", "bad\xff.bin", "bad\\xff.bin", false},
        {"raw_csi_byte",
         "x\x9b"
         "2J",
         "x\\x9b2J", false},
        {"overlong_slash", "\xc0\xaf", "\\xc0\\xaf", false},
        {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80", false},  // an unpaired one, as WTF-8 keeps it
        {"cut_short", "\xe6\x8a", "\\xe6\\x8a", false},
        {"above_unicode", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80", false},
        {"largest", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf", true},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(display_text(c.name), c.shown) << c.label;
        EXPECT_EQ(is_utf8(c.name), c.utf8) << c.label;
    }
}

TEST(HexBytes, TwoLowerCaseDigitsPerByte) {
    EXPECT_EQ(hex_bytes(std::string("\x00\x0f\xa0\xff/a", 6)), "000fa0ff2f61");
    EXPECT_EQ(hex_bytes(""), "");
}

// The members of path_members as a JSON object.
std::string braced(const std::string& members) {
    std::string object = "{";
    object += members;
    object += '}';
    return object;
}

// A path that is text is written as it is; any other also as its bytes, so
// that two names differing only in bytes that are not UTF-8 stay apart.
TEST(JsonPath, KeepsThePathsBytesWhereTextCannot) {
    nlohmann::ordered_json plain = nlohmann::ordered_json::object();
    add_path(plain, "/t/报告");
    EXPECT_EQ(json_text(plain), "{\"path\":\"/t/报告\"}");
    EXPECT_EQ(braced(path_members("/t/报告")), json_text(plain));

    nlohmann::ordered_json bad = nlohmann::ordered_json::object();
    add_path(bad, "/t/a\xff");
    EXPECT_EQ(json_text(bad), "{\"path\":\"/t/a\xef\xbf\xbd\",\"path_bytes\":\"2f742f61ff\"}");
    EXPECT_EQ(braced(path_members("/t/a\xff")), json_text(bad));

    nlohmann::ordered_json look_alike = nlohmann::ordered_json::object();
    add_path(look_alike, "/t/a\xef\xbf\xbd");  // a real U+FFFD
    EXPECT_EQ(json_text(look_alike["path"]), json_text(bad["path"])) << "the same text";
    EXPECT_FALSE(look_alike.contains("path_bytes"));

    const auto parsed = nlohmann::json::parse(braced(path_members("/t/\x1b[1m\n")));
    EXPECT_EQ(parsed["path"], "/t/\x1b[1m\n") << "control characters are escaped by JSON itself";
}

}  // namespace
}  // namespace kestrune::cli
