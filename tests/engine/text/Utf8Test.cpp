/*
 * Checks that text helpers work on whole UTF-8 code points rather than bytes, including sequences
 * cut off before their end.
 */
#include <gtest/gtest.h>

#include "engine/text/Utf8.h"

namespace {

using engine::Utf8;

TEST(Utf8Test, CountsCodePointsNotBytes) {
    EXPECT_EQ(Utf8::CodePointCount(""), 0u);
    EXPECT_EQ(Utf8::CodePointCount("11010119900307001X"), 18u);
    EXPECT_EQ(Utf8::CodePointCount("张三"), 2u);
    EXPECT_EQ(Utf8::CodePointCount("a\xF0\x9F\x98\x80"), 2u);  // an emoji is one
    // 0xE5 opens a sequence of three bytes but only one more follows, so both bytes count singly.
    EXPECT_EQ(Utf8::CodePointCount("\xE5\xBC"), 2u);           // a cut sequence: each byte
    EXPECT_EQ(Utf8::WithoutLastCodePoint("138张"), "138");
    EXPECT_EQ(Utf8::WithoutLastCodePoint("a\xF0\x9F\x98\x80"), "a");
    EXPECT_EQ(Utf8::WithoutLastCodePoint(""), "");
}

TEST(Utf8Test, BlankText) {
    EXPECT_TRUE(Utf8::IsBlank(""));
    EXPECT_TRUE(Utf8::IsBlank(" \t\r\n"));
    EXPECT_TRUE(Utf8::IsBlank("\xE3\x80\x80\xC2\xA0"));  // full-width and no-break spaces
    EXPECT_FALSE(Utf8::IsBlank(" a "));
    // The first two bytes of a full-width space are not a space.
    EXPECT_FALSE(Utf8::IsBlank("\xE3\x80"));
}

}  // namespace
