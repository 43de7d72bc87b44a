#pragma once
// Exceptions of the core. Each carries its message in no language yet; whoever shows it
// words it in the language of the moment with ErrorText.

#include "model/message.h"

#include <exception>
#include <stdexcept>
#include <string>

namespace tolvanta {

// Any error a user can cause: a refused input, a damaged file, a failed calculation.
// what() is the Ukrainian wording, for logs and debuggers.
class TolvantaError : public std::runtime_error {
  public:
    explicit TolvantaError(Message reason);
    const Message& Reason() const { return m_reason; }

  private:
    Message m_reason;
};

// What an error says, in Ukrainian or Russian: the reason of a TolvantaError, the text of
// any other exception.
std::string ErrorText(const std::exception& error, bool ukrainian);

// A floating-point fault that the arithmetic would otherwise have hidden as NaN or infinity.
class MathError : public TolvantaError {
  public:
    enum class Kind { DivideByZero, InvalidOperation, Overflow };
    explicit MathError(Kind kind);
    // The fault with where it arose, such as the function and its argument.
    MathError(Kind kind, Message where);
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
// Code tells callers what is wrong without their wording the message. Start and Length span the
// faulty text, the whole of an unknown name, for the editor to select.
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
    FormulaError(Kind code, Message message, int pos)
        : TolvantaError(std::move(message)), Code(code), Pos(pos), Start(pos)
    {
    }
    FormulaError(Kind code, Message message, int pos, int start, int length)
        : TolvantaError(std::move(message)), Code(code), Pos(pos), Start(start), Length(length)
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
