#pragma once
// Conversion between the 8-bit code page 1251 of the evaluation file's record and UTF-8, the
// encoding of every text in memory. Only the readers and writers of files in that code page
// use it.

#include <string>
#include <string_view>

namespace tolvanta {

// The byte the code page leaves unused becomes "?".
std::string Cp1251ToUtf8(std::string_view cp1251);

// Malformed UTF-8 and characters outside the code page become "?".
std::string Utf8ToCp1251(std::string_view utf8);

// True when the code page holds every character of the text, so that it reads back whole.
bool Cp1251Holds(std::string_view utf8);

// True when the two texts have the same code-page copy.
bool SameInCp1251(std::string_view a, std::string_view b);

} // namespace tolvanta
