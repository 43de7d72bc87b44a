#pragma once
// Sequences between brackets, and the rules that decide when brackets are shown.

#include "typeset/expr_parents.h"

#include <cstdint>

namespace tolvanta {

enum class BracketShape : std::uint8_t { None, Round, Square, Brace, Bar };

class ExprBracketed : public ExprChain {
  public:
    ExprBracketed(ExprPtr child, BracketShape leftKind, BracketShape rightKind);

    BracketShape LeftKind;
    BracketShape RightKind;

    void Paint(int X, int Y) override;
    int JoinFlags() override;
    virtual bool BracketsShown();

    void RemoveBrackets();
    // Width of the bracket of a kind for this element's height.
    int BracketWidth(BracketShape Kind);

  protected:
    int CalcWidth() override;
    int CalcHeight() override;
    int CalcMidLine(bool Down) override;
    int CalcCapDY() override;
    void CalcCapShifts(int& Left, int& Right) override;

  private:
    bool HasBracket()
    {
        return BracketsShown() &&
               (LeftKind != BracketShape::None || RightKind != BracketShape::None);
    }
    // One more row when a brace is shown and the height minus ThickY would be odd.
    int BraceExtraRow();
    void PaintBracket(BracketShape Kind, int x0, int Y, bool Right);
};

// Always round brackets, never removed by a fraction.
class ExprRound : public ExprBracketed {
  public:
    explicit ExprRound(ExprPtr child);

    int JoinFlags() override;
};

// A function argument: bracketed when forced, when the function's name asks for it, or
// when it holds a top-level operation.
class ExprArgument : public ExprBracketed {
  public:
    explicit ExprArgument(ExprPtr child);

    bool Forced = false;

    bool BracketsShown() override;
    void ForceBrackets();
};

// The base of a power: bracketed when it has more than one member.
class ExprBase : public ExprBracketed {
  public:
    explicit ExprBase(ExprPtr child);

    bool BracketsShown() override;
};

} // namespace tolvanta
