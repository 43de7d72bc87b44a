#pragma once
// The texts of the editor's fields and the values they stand for: integers as the count
// fields take them, doubles in their shortest form, and degrees of freedom, where a text
// that is no integer stands for infinity.

#include <QString>

#include <cstdint>
#include <optional>

namespace tolvanta {

// A decimal integer with an optional sign and blanks around it; nothing for any other
// text, an empty one included, and for a number beyond 32 bits.
std::optional<std::int32_t> IntegerOf(const QString& text);

// The shortest decimal text that reads back as the same double, written as a user types it:
// without an exponent from 1e-9 up to 1e15 ("10.000102", "0.000098", "2"), with one beyond
// ("1e-12", "3.5e+20").
QString ShortestText(double x);

// Stored degrees of freedom for a field: 0 (infinite) is the word "Безмежність" /
// "Бесконечность", any other value its number.
QString DegFreeText(std::int32_t degFree);

// Degrees of freedom typed into a field: a text that is no integer is infinity, 0.
std::int32_t DegFreeOf(const QString& text);

} // namespace tolvanta
