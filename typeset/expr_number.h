#pragma once
// Real numbers, with a power of ten typeset as a raised exponent.

#include "typeset/expr_class.h"

#include <string>

namespace tolvanta {

class ExprNumber : public Expr {
  public:
    ExprNumber(long double Value, bool expForm);

    long double Value = 0;
    bool ExpForm = false;
    std::string Mantissa; // UTF-8
    std::string Exponent; // empty: no power of ten

    void SetNumber(long double V);
    void Paint(int X, int Y) override;
    int JoinFlags() override;

  protected:
    // For subclasses: stores nothing; the subclass constructor calls SetNumber.
    explicit ExprNumber(bool expForm);

    int CalcWidth() override;
    int CalcHeight() override;
    int CalcMidLine(bool Down) override;
    int CalcCapDY() override;
    virtual std::string NumberToText();

  private:
    // The text before the exponent: "10" alone for a mantissa of 1.
    std::string MainText() const;
    int ExponentWidth();
};

// A number in a fixed format: exponent form for small magnitudes, otherwise a fixed
// number of decimals.
class ExprExpNumber : public ExprNumber {
  public:
    ExprExpNumber(long double Value, int precision = 4, int digits = 4, int threshold = 2);

    int Precision;
    int Digits;
    int Threshold;

  protected:
    std::string NumberToText() override;
};

} // namespace tolvanta
