#pragma once
// Exceptions of the core. Every message is UTF-8 text in the interface language,
// ready to be shown; only the UI layer shows it.

#include <stdexcept>
#include <string>

namespace tolvanta {

// Any error a user can cause: a refused input, a damaged file, a failed calculation.
class TolvantaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A floating-point fault that the arithmetic would otherwise have hidden as NaN or infinity.
class MathError : public TolvantaError {
public:
    enum class Kind { DivideByZero, InvalidOperation, Overflow };
    explicit MathError(Kind kind);
    Kind kind() const { return Kind_; }

private:
    Kind Kind_;
};

// A text that should have been a number.
class ConvertError : public TolvantaError {
public:
    using TolvantaError::TolvantaError;
};

// A model formula that cannot be parsed; Pos counts characters from 1 (0: empty formula).
class FormulaError : public TolvantaError {
public:
    FormulaError(const std::string& message, int pos) : TolvantaError(message), Pos(pos) {}
    int Pos;
};

// An evaluation file that cannot be read or written.
class FileError : public TolvantaError {
public:
    using TolvantaError::TolvantaError;
};

// Checks a freshly computed value and raises the fault it betrays: infinity from finite
// operands is a division by zero when divByZero says so, an overflow otherwise; NaN is an
// invalid operation. Returns x unchanged when it is finite.
double CheckedResult(double x, bool divByZero = false);

} // namespace tolvanta
