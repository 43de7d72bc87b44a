#pragma once
// Functions with their arguments, and the limit word with its subscript.

#include "typeset/expr_parents.h"

#include <string>

namespace tolvanta {

// A function name (any element) and its argument.
class ExprCommonFunc : public ExprBigParent {
  public:
    ExprCommonFunc(ExprPtr Name, ExprPtr Argument);
    Expr* Name() const { return Child.get(); }
    Expr* Argument() const { return Second.get(); }

    void Paint(int X, int Y) override;
    int JoinFlags() override;

  protected:
    int CalcWidth() override;
    int CalcHeight() override;
    int CalcMidLine(bool Down) override;
};

// A function named by a string: one letter is an italic variable, longer names are
// upright.
class ExprFunc : public ExprCommonFunc {
  public:
    ExprFunc(const std::string& Name, ExprPtr Argument);
};

// "lim" with its subscript centred under it in the reduced font.
class ExprLim : public ExprParent {
  public:
    explicit ExprLim(ExprPtr Subscript);
    Expr* Subscript() const { return Child.get(); }

    void Paint(int X, int Y) override;
    bool ArgNeedBrackets() override;
    void ChildFontChanged() override;
    void ChildCanvasChanged() override;

  protected:
    int CalcWidth() override;
    int CalcHeight() override;
    int CalcMidLine(bool Down) override;
};

} // namespace tolvanta
