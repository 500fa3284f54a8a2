/*
 * Checks matches_extensions, which tells whether a file name ends in one of the given suffixes,
 * ignoring letter case. One parameterised test body runs over the table at the end, whose rows
 * each give a name, a suffix list and the expected answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "suffix_match.h"

namespace kestrune {
namespace {

// The dot is part of each suffix. That is why the name "tmp" does not match, while ".log", a name
// that is nothing but a suffix, does.
const std::vector<std::string> temp_suffixes = {".tmp", ".temp", ".log", ".bak", ".old"};
const std::vector<std::string> office_suffixes = {".tmp", ".bak", ".log", ".asd", ".cache", ".ari", ".wbk"};

struct SuffixCase {
    const char* name;
    // The rows point to the shared lists in this file, which live until the program ends, so the
    // pointers stay valid while the tests run.
    const std::vector<std::string>* suffixes;
    bool matches;
};

class MatchesExtensions : public ::testing::TestWithParam<SuffixCase> {};

TEST_P(MatchesExtensions, ComparesTheLowerCasedNameEnd) {
    const SuffixCase& c = GetParam();
    EXPECT_EQ(matches_extensions(c.name, *c.suffixes), c.matches) << c.name;
}

// An empty list accepts any name, even an empty one. With a list that has suffixes, the empty name
// is refused.
const std::vector<std::string> every_file;

INSTANTIATE_TEST_SUITE_P(
    Names, MatchesExtensions,
    ::testing::Values(
        SuffixCase{"a.tmp", &temp_suffixes, true}, SuffixCase{"A.TMP", &temp_suffixes, true},
        SuffixCase{"REPORT.TMP", &temp_suffixes, true}, SuffixCase{".log", &temp_suffixes, true},
        SuffixCase{"a.tmp.txt", &temp_suffixes, false}, SuffixCase{"notes.tmpx", &temp_suffixes, false},
        SuffixCase{"tmp", &temp_suffixes, false}, SuffixCase{"x.TeMp", &temp_suffixes, true},
        SuffixCase{"备份.Bak", &temp_suffixes, true}, SuffixCase{"log", &temp_suffixes, false},
        SuffixCase{"", &temp_suffixes, false}, SuffixCase{"x.cache", &office_suffixes, true},
        SuffixCase{"x.cache", &temp_suffixes, false},
        // U+212A KELVIN SIGN lower-cases to "k".
        SuffixCase{"x.wb\xE2\x84\xAA", &office_suffixes, true},
        SuffixCase{"x.ba\xE2\x84\xAA", &temp_suffixes, true},
        // U+0130 lower-cases to "i" and a combining dot: no match.
        SuffixCase{"x.ar\xC4\xB0", &office_suffixes, false},
        // A name that is not UTF-8 is compared byte by byte.
        SuffixCase{"\xFF.tmp", &temp_suffixes, true}, SuffixCase{"x.tm\xFF", &temp_suffixes, false},
        SuffixCase{"anything", &every_file, true}, SuffixCase{"", &every_file, true}));

}  // namespace
}  // namespace kestrune
