#include "model/codec.h"

#include <gtest/gtest.h>

using namespace tolvanta;

TEST(Codec, RoundTripsEveryByteOfTheCodePage)
{
    for (int b = 0; b < 256; ++b) {
        if (b == 0x98) // the one byte CP1251 leaves unused
            continue;
        std::string one(1, char(b));
        EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(one)), one) << b;
    }
}

TEST(Codec, ConvertsCyrillicAndSigns)
{
    EXPECT_EQ(Utf8ToCp1251("Привіт ±°№"), "\xCF\xF0\xE8\xE2\xB3\xF2 \xB1\xB0\xB9");
    EXPECT_EQ(Cp1251ToUtf8("\xC5\xE5"), "Ее");
}

// A character the code page lacks becomes one "?"; a malformed sequence becomes one "?" per
// byte, so the two can be told apart by the count.
TEST(Codec, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    const struct {
        const char* Utf8;
        const char* Cp1251;
    } cases[] = {
        {"α∑😀", "???"},
        {"a\xFF\xC3", "a??"},                   // malformed UTF-8
        {"\xE2\x82", "??"},                     // truncated
        {"\xC0\xAF", "??"},                     // "/" in two bytes
        {"\xC1\x81", "??"},                     // "A" in two bytes
        {"\xE0\x80\xAF", "???"},                // "/" in three bytes
        {"\xE0\x90\x81", "???"},                // "Ё" in three bytes
        {"\xF0\x80\x80\xAF", "????"},           // "/" in four bytes
        {"\xF0\x8F\xBF\xBF", "????"},           // U+FFFF in four bytes
        {"\xED\xA0\x80", "???"},                // U+D800, a surrogate
        {"\xED\xBF\xBF", "???"},                // U+DFFF
        {"\xED\xA0\xBD\xED\xB8\x80", "??????"}, // a surrogate pair spelt out
        {"\xF4\x90\x80\x80", "????"},           // beyond U+10FFFF
        {"\xF5\x80\x80\x80", "????"},
        {"\xC2\x80", "?"}, // the shortest forms at each boundary
        {"\xDF\xBF", "?"},
        {"\xE0\xA0\x80", "?"},
        {"\xED\x9F\xBF", "?"}, // U+D7FF, just below the surrogates
        {"\xEE\x80\x80", "?"}, // U+E000, just above them
        {"\xF0\x90\x80\x80", "?"},
        {"\xF4\x8F\xBF\xBF", "?"},        // U+10FFFF
        {"\xC2\xA0\xD0\x81", "\xA0\xA8"}, // no-break space and Ё, in the code page
        {"\xC1\x81\xD0\x81", "??\xA8"},   // a good character after a bad one is kept
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ToCp1251(c.Utf8), c.Cp1251) << c.Utf8;
}

// What the extension block asks before keeping a text in full: a "?" typed by the user is held,
// a character beyond the page is not, and two texts that differ only there share one copy.
TEST(Codec, TellsWhatTheCodePageHolds)
{
    EXPECT_TRUE(Cp1251Holds("мг/дм? №"));
    EXPECT_FALSE(Cp1251Holds("мг/дм²"));
    EXPECT_TRUE(SameInCp1251("θ₀", "θ₁"));
    EXPECT_FALSE(SameInCp1251("мг", "кг"));
}
