#pragma once
// Conversion between the 8-bit code page 1251 of the data model and Unicode.
// Data-model strings hold CP1251 bytes; everything that meets Qt, a terminal or JSON
// passes through here.

#include <string>
#include <string_view>

namespace tolvanta {

// The Unicode character of one CP1251 byte ("?" for the one byte the code page leaves unused).
char16_t Cp1251ToUnicode(unsigned char byte);

// The CP1251 byte of a character; characters the code page lacks become "?".
char UnicodeToCp1251(char32_t c);

std::string Cp1251ToUtf8(std::string_view cp1251);

// The UTF-8 bytes of one character appended to out.
void AppendUtf8(std::string& out, char32_t c);

// Malformed UTF-8 and characters outside the code page become "?".
std::string Utf8ToCp1251(std::string_view utf8);

} // namespace tolvanta
