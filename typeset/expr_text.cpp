#include "typeset/expr_text.h"

#include "typeset/pixel_math.h"
#include "typeset/utf8.h"

namespace tolvanta {

namespace {

bool In(char32_t c, char32_t lo, char32_t hi)
{
    return c >= lo && c <= hi;
}

// The first and the last character of a text; 0 for an empty one.
char32_t FirstChar(const std::string& text)
{
    const std::u32string chars = DecodeUtf8(text);
    return chars.empty() ? 0 : chars.front();
}
char32_t LastChar(const std::string& text)
{
    const std::u32string chars = DecodeUtf8(text);
    return chars.empty() ? 0 : chars.back();
}

// Free space above the ink of the first character, in units: capitals and ascenders
// reach high, small letters leave room for an accent. Cyrillic: А..И and К..Я high, ё and й
// with room for less, Ё and Й with little.
double CapRoomUnits(char32_t c)
{
    if (In(c, 'A', 'Z') || c == 'b' || c == 'd' || c == 'f' || c == 'h' || c == 'k' || c == 'l' ||
        In(c, U'А', U'И') || In(c, U'К', U'Я'))
        return 4;
    if (c == 'i' || c == 'j' || c == 't' || c == U'ё' || c == U'й')
        return 7;
    if (c == U'Ё' || c == U'Й')
        return 2.5;
    if (In(c, 'a', 'z') || In(c, U'а', U'я'))
        return 9.5;
    return 0;
}

// How far an italic letter's ink top is shifted right at its left end, in units.
double ItalicLeftShift(char32_t c)
{
    switch (c) {
    case 'A':
    case 'f':
        return 5;
    case 'C':
    case 'Q':
    case 'X':
    case 'p':
        return 2;
    case 'x':
        return 0;
    }
    if (In(c, 'G', 'K') || In(c, 'M', 'O'))
        return 2;
    if (In(c, 'U', 'W'))
        return 1.5;
    if (In(c, 'u', 'w'))
        return -0.5;
    if (In(c, 'A', 'Z') || In(c, 'a', 'z'))
        return 1;
    return 0; // between "Z" and "a", and everything outside the Latin letters
}

double ItalicRightShift(char32_t c)
{
    switch (c) {
    case 'A':
    case 'f':
        return 5.5;
    case 'B':
    case 'I':
    case 'P':
    case 'R':
    case 'X':
        return 4;
    case 'M':
    case 'N':
        return 1.5;
    case 'T':
        return 2.4;
    case 'g':
    case 'h':
    case 'k':
        return 1;
    case 'i':
    case 'j':
    case 'l':
    case 't':
        return 3;
    }
    if (In(c, 'D', 'F'))
        return 4;
    if (In(c, 'a', 'e') || In(c, 'm', 'o') || In(c, 'q', 's') || In(c, 'u', 'z'))
        return 1;
    if (In(c, 'A', 'Z') || In(c, 'a', 'z'))
        return 2;
    return 0;
}

} // namespace

// ---- ExprSimple

ExprSimple::ExprSimple(std::string text) : Text(std::move(text)) {}

int ExprSimple::LeftOverhang()
{
    CharAbc abc;
    if (Text.empty() || !Canvas->CharWidths(char16_t(FirstChar(Text)), abc))
        return 0;
    return abc.A < 0 ? -abc.A : 0;
}

int ExprSimple::RightOverhang()
{
    CharAbc abc;
    if (Text.empty() || !Canvas->CharWidths(char16_t(LastChar(Text)), abc))
        return 0;
    return abc.C < 0 ? -abc.C : 0;
}

int ExprSimple::CalcWidth()
{
    const int w = TextWidth(Text); // selects the font the bearings are read in
    return w + LeftOverhang() + RightOverhang();
}

int ExprSimple::CalcHeight()
{
    return TextHeight(Text);
}

void ExprSimple::Paint(int X, int Y)
{
    Canvas->DrawText(X + LeftOverhang(), Y, Text);
}

int ExprSimple::CalcCapDY()
{
    if (Text.empty())
        return 0;
    return Round(CapRoomUnits(FirstChar(Text)) * UnitH);
}

// ---- ExprVar

void ExprVar::SetCanvasFont()
{
    ExprSimple::SetCanvasFont();
    Canvas->Font.Style |= FontStyle::Italic;
}

void ExprVar::CalcCapShifts(int& Left, int& Right)
{
    Left = Right = 0;
    if (Text.empty())
        return;
    Left = Round(ItalicLeftShift(FirstChar(Text)) * UnitV);
    Right = Round(ItalicRightShift(LastChar(Text)) * UnitV);
}

// A superscript clears the overhang of an italic "f" or "d".
int ExprVar::CalcUpperIndexX()
{
    const char last = Text.empty() ? '\0' : Text.back();
    if (last == 'd' || last == 'f')
        return Width() + Round(2 * UnitV);
    if (last == 'r')
        return Width() + Round(UnitV);
    return Width();
}

// A subscript tucks under the slant.
int ExprVar::CalcLowerIndexX()
{
    const char last = Text.empty() ? '\0' : Text.back();
    double units = 3;
    if (last == 'R')
        units = 1.5;
    else if (last == 'W')
        units = 6;
    else if (last == 'x')
        units = 1;
    return Width() - Round(units * UnitV);
}

// ---- ExprFuncName, ExprEmpty, ExprSpace

bool ExprFuncName::ArgNeedBrackets()
{
    return false;
}

int ExprEmpty::CalcHeight()
{
    return TextHeight("A");
}

ExprSpace::ExprSpace(int count) : Count(count) {}

int ExprSpace::CalcWidth()
{
    return Count * ThickX;
}

} // namespace tolvanta
