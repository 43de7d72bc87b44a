/*
 * Checks how keyed message records and start texts are read from files in the program's stored
 * encoding. A record is a "#key" line, its text lines, a "%" line and four integers for left, top,
 * width and height. Find turns a UTF-8 file into the stored encoding and passes it to FindMessage
 * with the key still in UTF-8. Table-driven tests cover records that are found, keys that are
 * missing and records that are broken. The remaining tests cover ReadStartText,
 * WithPlainLineBreaks and the hint files in the data folder.
 */
#include "output/message_file.h"

#include "model/codec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace tolvanta;

namespace {

// The record of key in a file written here in UTF-8 and stored as the program stores it.
std::optional<MessageRecord> Find(const std::string& fileUtf8, const std::string& keyUtf8)
{
    // Only the file is converted; the key stays UTF-8, just as DeliveredHintFiles passes the raw
    // file bytes with UTF-8 keys.
    std::istringstream in(Utf8ToCp1251(fileUtf8));
    return FindMessage(in, keyUtf8);
}

// One input file and the record FindMessage must return for the key "Бюджет".
struct FoundCase {
    const char* name;
    std::string file;
    std::string text; // UTF-8, lines joined by LF CR
    // Compared with the record's Left, Top, Width and Height in this order.
    int left, top, width, height;
};

// These cases show that the line right after the key is always text, even when it is "%" or empty.
// Text lines are joined with "\n\r" and get no trailing break, so "#Бюджет\n%\nдалі\n%\n1 2 3 4"
// gives "%\n\rдалі". Blanks and CR after the key are ignored, but not blanks after "#". The four
// numbers may spread over several lines with blank lines between them.
const FoundCase kFound[] = {
    {"two lines", "#Бюджет\nПерший рядок\nДругий рядок\n%\n-1 -1 400 150\n",
     "Перший рядок\n\rДругий рядок", -1, -1, 400, 150},
    {"percent as first line is text", "#Бюджет\n%\nдалі\n%\n1 2 3 4\n", "%\n\rдалі", 1, 2, 3, 4},
    {"empty first line is text", "#Бюджет\n\nтекст\n%\n1 2 3 4", "\n\rтекст", 1, 2, 3, 4},
    {"trailing blanks after key", "#Бюджет  \t\nА\n%\n1 2 3 4\n", "А", 1, 2, 3, 4},
    {"first of two records", "#Бюджет\nперший\n%\n1 1 5 5\n#Бюджет\nдругий\n%\n2 2 6 6\n", "перший",
     1, 1, 5, 5},
    {"blank after # does not match, a later record does",
     "# Бюджет\nчужий\n%\n1 1 5 5\n#Бюджет\nсвій\n%\n2 2 6 6\n", "свій", 2, 2, 6, 6},
    {"other keys, comments and indented keys are skipped",
     "коментар\n #Бюджет\n%\n#Бюджетний\nх\n%\n1 1 1 1\n#бюджет\nх\n%\n1 1 1 1\n"
     "#Бюджет\nтак\n%\n7 8 9 10\n",
     "так", 7, 8, 9, 10},
    {"geometry over several lines, plus sign", "#Бюджет\nА\n%\n  -1\n\n+20\n400\n150", "А", -1, 20,
     400, 150},
    {"CR LF line ends", "#Бюджет \r\nА\r\nБ\r\n%\r\n-1 -1 400 150\r\n", "А\n\rБ", -1, -1, 400, 150},
};

TEST(FindMessage, ReadsTheFirstMatchingRecord)
{
    for (const FoundCase& c : kFound) {
        SCOPED_TRACE(c.name);
        auto record = Find(c.file, "Бюджет");
        // ASSERT ends the whole test on the first miss, because the lines below dereference the
        // record.
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->Text, c.text);
        EXPECT_EQ(record->Left, c.left);
        EXPECT_EQ(record->Top, c.top);
        EXPECT_EQ(record->Width, c.width);
        EXPECT_EQ(record->Height, c.height);
    }
}

TEST(FindMessage, MissingKeysAndBrokenRecordsGiveNothing)
{
    // Each case must yield no record. These include a number too wide for 32 bits, a width of zero
    // and a negative height. They also show that after a broken first match the search does not go
    // on to the next one.
    const std::pair<const char*, std::string> cases[] = {
        {"empty file", ""},
        {"blank after #", "# Бюджет\nА\n%\n1 1 5 5\n"},
        {"key line only", "#Бюджет"},
        {"no % line", "#Бюджет\nА\nБ\n1 1 5 5\n"},
        {"first line % is text, no second %", "#Бюджет\n%\n1 1 5 5\n"},
        {"three integers", "#Бюджет\nА\n%\n1 1 5\n"},
        {"not a number", "#Бюджет\nА\n%\n1 1 п'ять 5\n"},
        {"number with tail", "#Бюджет\nА\n%\n1 1 5px 5\n"},
        {"beyond 32 bits", "#Бюджет\nА\n%\n1 1 4294967296 5\n"},
        {"zero width", "#Бюджет\nА\n%\n1 1 0 5\n"},
        {"negative height", "#Бюджет\nА\n%\n1 1 5 -5\n"},
        // A broken first record is not made good by a sound second one.
        {"broken record before a sound one", "#Бюджет\nА\n%\n1 1\n#Бюджет\nБ\n%\n1 1 5 5\n"},
    };
    for (const auto& [name, file] : cases)
        EXPECT_FALSE(Find(file, "Бюджет").has_value()) << name;
}

TEST(ReadStartText, EndsEveryLineWithLineFeedAndCarriageReturn)
{
    std::istringstream lf(Utf8ToCp1251("Перший\n\nТретій\n")),
        crlf(Utf8ToCp1251("Перший\r\n\r\nТретій"));
    // Each line, including an unterminated last one, ends with "\n\r", and CR LF input gives the
    // same result as LF.
    EXPECT_EQ(ReadStartText(lf), "Перший\n\r\n\rТретій\n\r");
    EXPECT_EQ(ReadStartText(crlf), "Перший\n\r\n\rТретій\n\r");
    std::istringstream empty("");
    // An empty stream gives an empty text, not a lone "\n\r".
    EXPECT_EQ(ReadStartText(empty), "");
}

TEST(WithPlainLineBreaks, MakesEachBreakOneLineFeed)
{
    // "\n\r", "\r\n" and a lone "\r" each become one "\n", while "\n\n" stays two breaks; so
    // "a\rb\nc" gives "a\nb\nc".
    const std::pair<std::string, std::string> cases[] = {
        {"a\n\rb\n\r", "a\nb\n"}, {"a\n\r\n\rb", "a\n\nb"}, {"a\r\nb", "a\nb"},
        {"a\rb\nc", "a\nb\nc"},   {"a\n\n", "a\n\n"},       {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(WithPlainLineBreaks(in), out) << in;
}

// The hint files delivered with the program hold a sound record for every moment at which a
// hint is offered, in both languages.
TEST(DeliveredHintFiles, HoldEveryKey)
{
    for (const char* name : {kHintFileUk, kHintFileRu}) {
        // Opened in binary so the bytes reach FindMessage exactly as they are stored.
        std::ifstream file(std::string(TOLVANTA_DATA_DIR) + "/" + name, std::ios::binary);
        ASSERT_TRUE(file) << name;
        std::stringstream bytes;
        bytes << file.rdbuf();
        for (const char* key : kHintKeys) {
            // A fresh stream for each key, since FindMessage reads the stream it is given.
            std::istringstream in(bytes.str());
            auto record = FindMessage(in, key);
            ASSERT_TRUE(record.has_value()) << name << " " << key;
            EXPECT_FALSE(record->Text.empty()) << name << " " << key;
        }
    }
}

} // namespace
