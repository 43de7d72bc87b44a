#pragma once
// Reading of the hint files and the start-screen texts. Both are plain text in code page
// 1251, which is decoded here: what leaves is UTF-8. Needs no window.
//
// A hint record is a key line "#<key>", the message lines up to a line that is exactly "%",
// and four integers (left, top, width and height of the window) separated by blanks or
// line breaks.

#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace tolvanta {

// A message and the window geometry of one hint record. Text is UTF-8, its lines joined by
// line feed followed by carriage return.
struct MessageRecord {
    std::string Text;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// The hint files of the two interface languages; the Ukrainian one is also the default.
inline constexpr const char* kHintFileUk = "demo_err.txt";
inline constexpr const char* kHintFileRu = "demo_err_ru.txt";
inline constexpr const char* kStartTextUk = "demo_about.txt";
inline constexpr const char* kStartTextRu = "demo_about_ru.txt";

// The keys (UTF-8) of the moments at which the program offers a hint: each hint file holds
// a record for every one of them.
inline constexpr const char* kHintKeys[] = {"Джерела",
                                            "Кореляція",
                                            "Бюджет",
                                            "Формула",
                                            "Опції",
                                            "Парето",
                                            "Завантажити",
                                            "Завантажено",
                                            "Роздрукувати",
                                            "Вихід",
                                            "Виводити повідомлення"};

// The first record of key (UTF-8, compared exactly) in the stream. Reading stops at
// the first key line that matches after trimming blanks, so later records are never read.
// No value when the key is absent, or when its record ends before the "%" line or before
// four whole positive-sized geometry numbers: a broken record shows nothing.
std::optional<MessageRecord> FindMessage(std::istream& in, std::string_view key);

// The start-screen text: every line of the stream followed by line feed and carriage return.
std::string ReadStartText(std::istream& in);

// The text with each line break of the files (LF CR, CR LF, a lone CR) made one line feed,
// the only break a label shows as such.
std::string WithPlainLineBreaks(std::string_view text);

} // namespace tolvanta
