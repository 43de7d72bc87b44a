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
    // The fault with where it arose, such as the function and its argument.
    MathError(Kind kind, const std::string& where);
    Kind kind() const { return m_kind; }

  private:
    Kind m_kind;
};

// A text that should have been a number.
class ConvertError : public TolvantaError {
  public:
    using TolvantaError::TolvantaError;
};

// A model formula that cannot be parsed; Pos counts characters from 1 (0: empty formula).
// Code tells callers what is wrong without their reading the message, which is in the
// interface language. Start and Length span the faulty text, the whole of an unknown name,
// for the editor to select.
class FormulaError : public TolvantaError {
  public:
    enum class Kind {
        NoOperands,  // an operand is missing: empty formula, "a+", "()"
        NoFraction,  // a decimal separator without digits after it
        NoOperator,  // two operands side by side
        UnknownName, // a name that is neither a variable nor a function
        NoOpening,   // a closing bracket without its opening one
        NoClosing,   // an opening bracket left open
        TooDeep      // brackets nested deeper than the translator allows
    };
    FormulaError(Kind code, const std::string& message, int pos)
        : TolvantaError(message), Code(code), Pos(pos), Start(pos)
    {
    }
    FormulaError(Kind code, const std::string& message, int pos, int start, int length)
        : TolvantaError(message), Code(code), Pos(pos), Start(start), Length(length)
    {
    }
    Kind Code;
    int Pos;
    int Start;
    int Length = 1;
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
