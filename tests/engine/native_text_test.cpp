/*
 * Converts UTF-16 to WTF-8 and back, and checks the exact bytes for valid text and the replacement
 * of malformed input.
 */
#include <gtest/gtest.h>

#include <string>

#include "native_text.h"

namespace kestrune {
namespace {

TEST(NativeText, Utf16RoundTripsThroughWtf8) {
    const std::u16string samples[] = {u"plain.tmp", u"临时文件.log", u"\U0001F5D1\uFE0F emoji", u"\u202Eevil",
                                      // Unpaired surrogates, which Windows file names may hold.
                                      std::u16string(1, char16_t(0xD800)),
                                      std::u16string{u'a', char16_t(0xDC00), u'b'},
                                      std::u16string{char16_t(0xDBFF), char16_t(0xD800)}, u""};
    for (const std::u16string& sample : samples)
        EXPECT_EQ(utf16_from_wtf8<char16_t>(wtf8_from_utf16(std::u16string_view(sample))), sample);
}

TEST(NativeText, WritesUtf8ForValidText) {
    // The round trip alone would pass for any reversible encoding; this fixes the bytes.
    EXPECT_EQ(wtf8_from_utf16(std::u16string_view(u"临时\U0001F5D1")), "临时\U0001F5D1");
}

TEST(NativeText, ReplacesBytesThatAreNotWtf8) {
    // The literal is split because \xFF followed directly by b would be read as one longer hex
    // escape.
    EXPECT_EQ(utf16_from_wtf8<char16_t>("a\xFF"
                                        "b"),
              u"a\uFFFDb");
    EXPECT_EQ(utf16_from_wtf8<char16_t>("\xC0\x80"), u"\uFFFD\uFFFD");
    // The first two of the three bytes of 临: each byte gets its own U+FFFD.
    EXPECT_EQ(utf16_from_wtf8<char16_t>("\xE4\xB8"), u"\uFFFD\uFFFD");
}

}  // namespace
}  // namespace kestrune
