#pragma once
// Number formatting for display and parsing of typed numbers. The core here takes the
// display format as a value; the Qt layer reads it from the settings file at every call and
// supplies the separators of the user's locale.

#include <string>

namespace tolvanta {

// The display format of section "OutFormat" of the settings file, with its defaults, and
// the locale's separators. Texts returned are UTF-8.
struct NumberFormat {
    int Format = 2;              // 0 general, 1 scientific, 2 fixed, 3 number (fixed with grouping)
    int Precision = 5;           // significant digits
    int Digits = 4;              // decimals (fixed, number); minimum exponent digits (scientific)
    char DecimalSeparator = '.'; // an ASCII character
    std::string ThousandSeparator = ","; // one character, UTF-8
};

// A double as shown in grids, fields and the report. Plain decimal texts lose the trailing
// zeros of their fraction (and a bare separator) except in the scientific format.
std::string FormatValue(double x, const NumberFormat& format);

// The numbers of the budget, the results, the source page, the Monte Carlo results and the
// report, as UTF-8 text. The user's format decides within a few minimums: a non-zero number
// never reads 0 or -0, and no text is in raw exponent form; a number too large or too small
// for fixed notation is written as a mantissa times a power of ten with a superscript
// exponent ("1.2·10⁻⁸"). Zeros that a minimum asks for are kept ("0.050").
std::string FormatNumber(double x, const NumberFormat& format);

// An uncertainty (u of an input, u_c, U, |c·u|) or a sensitivity coefficient: at least two
// significant digits.
std::string FormatUncertainty(double x, const NumberFormat& format);

// An estimate beside its standard or expanded uncertainty: down to at least the decimal
// place of the uncertainty's second significant digit, so that the inputs of a budget add up
// to its result. No finer than the 17 significant digits a double holds.
std::string FormatEstimate(double x, double uncertainty, const NumberFormat& format);

// The three numbers of a line that derives a product, U = k·u: the factor as FormatNumber
// and the product as FormatUncertainty give them, the operand with as many more digits (and
// the factor too, where its format is too coarse) as make the product of the two texts read
// as the product's text.
struct ProductTexts {
    std::string Factor, Operand, Product;
};
ProductTexts FormatProduct(double factor, double operand, const NumberFormat& format);

// The shortest decimal text that reads back as x, "." its separator ("0.1", "1e-07").
std::string RoundTripText(double x);

// "·10" and the exponent in superscript digits ("·10⁻⁸"), UTF-8.
std::string PowerOfTenText(int exponent);

// A typed number (UTF-8) with "," or "." as the decimal separator. Throws ConvertError
// whose message is the text followed by " - не число! Помилка." (Russian "... Ошибка."),
// or the quoted blank `" "` in front of it for an empty text.
double StrToValue(const std::string& text);

} // namespace tolvanta
