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

TEST(Codec, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(Utf8ToCp1251("α∑😀"), "???");
    EXPECT_EQ(Utf8ToCp1251("a\xFF\xC3"), "a??"); // malformed UTF-8
    EXPECT_EQ(Utf8ToCp1251("\xE2\x82"), "??");    // truncated: one "?" per byte
}
