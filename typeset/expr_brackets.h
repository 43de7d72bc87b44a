#pragma once
// Sequences between brackets, and the rules that decide when brackets are shown.

#include "typeset/expr_parents.h"

#include <cstdint>

namespace tolvanta {

enum BracketShape : std::uint8_t { bkNone = 0, bkRound = 1, bkSquare = 2, bkBrace = 3, bkBar = 4 };

class ExprBracketed : public ExprChain {
  public:
    ExprBracketed(ExprPtr son, std::uint8_t leftKind, std::uint8_t rightKind);

    std::uint8_t LeftKind;
    std::uint8_t RightKind;

    void Paint(int X, int Y) override;
    int JoinFlags() override;
    virtual bool BracketsShown();

    void RemoveBrackets();
    // Width of the bracket of a kind for this element's height.
    int BracketWidth(std::uint8_t Kind);

  protected:
    int CalcWidth() override;
    int CalcHeight() override;
    int CalcMidLine(bool Down) override;
    int CalcCapDY() override;
    void CalcCapShifts(int& Left, int& Right) override;

  private:
    bool HasBracket() { return BracketsShown() && (LeftKind != bkNone || RightKind != bkNone); }
    // One more row when a brace is shown and the height minus ThickY would be odd.
    int BraceExtraRow();
    void PaintBracket(std::uint8_t Kind, int x0, int Y, bool Right);
};

// Always round brackets, never removed by a fraction.
class ExprRound : public ExprBracketed {
  public:
    explicit ExprRound(ExprPtr son);

    int JoinFlags() override;
};

// A function argument: bracketed when forced, when the function's name asks for it, or
// when it holds a top-level operation.
class ExprArgument : public ExprBracketed {
  public:
    explicit ExprArgument(ExprPtr son);

    bool Forced = false;

    bool BracketsShown() override;
    void ForceBrackets();
};

// The base of a power: bracketed when it has more than one member.
class ExprBase : public ExprBracketed {
  public:
    explicit ExprBase(ExprPtr son);

    bool BracketsShown() override;
};

} // namespace tolvanta
