#pragma once
// Number formatting for display and parsing of typed numbers. The core here takes the
// display format as a value; the Qt layer reads it from the settings file at every call and
// supplies the separators of the user's locale.

#include <string>

namespace tolvanta {

// The display format of section "OutFormat" of the settings file, with its defaults, and
// the locale's separators as code page 1251 bytes (the text returned is code page text).
struct NumberFormat {
    int Format = 2;    // 0 general, 1 scientific, 2 fixed, 3 number (fixed with grouping)
    int Precision = 5; // significant digits
    int Digits = 4;    // decimals (fixed, number); minimum exponent digits (scientific)
    char DecimalSeparator = '.';
    char ThousandSeparator = ',';
};

// A double as shown in grids, fields and the report. Plain decimal texts lose the trailing
// zeros of their fraction (and a bare separator) except in the scientific format.
std::string FormatValue(double x, const NumberFormat& format);

// An estimate written beside its uncertainty: as FormatValue shows it, but down to at least
// the decimal place of the last digit FormatValue shows of the uncertainty (trailing zeros
// kept), so that a shown uncertainty never has digits finer than the estimate it qualifies.
// No finer than the 17 significant digits a double holds.
std::string FormatEstimate(double x, double uncertainty, const NumberFormat& format);

// A typed number (UTF-8) with "," or "." as the decimal separator. Throws ConvertError
// whose message is the text followed by " - не число! Помилка." (Russian "... Ошибка."),
// or the quoted blank `" "` in front of it for an empty text.
double StrToValue(const std::string& text);

} // namespace tolvanta
