#pragma once
// Plain text leaves: upright text, italic variables, function names, a strut and a
// space.

#include "typeset/expr_class.h"

#include <string>

namespace tolvanta {

// Upright text, UTF-8.
class ExprSimple : public Expr {
  public:
    explicit ExprSimple(std::string text);

    std::string Text;

    void Paint(int X, int Y) override;

  protected:
    int CalcWidth() override;
    int CalcHeight() override;
    int CalcCapDY() override;

    // Magnitudes of the negative left bearing of the first and right bearing of the last
    // character (0 when the font has no bearings).
    int LeftOverhang();
    int RightOverhang();
};

// Italic text: variable names, with anchors corrected for the slant.
class ExprVar : public ExprSimple {
  public:
    using ExprSimple::ExprSimple;

    void SetCanvasFont() override;

  protected:
    int CalcUpperIndexX() override;
    int CalcLowerIndexX() override;
    void CalcCapShifts(int& Left, int& Right) override;
};

// An upright function name: its argument is bracketed only when it needs it.
class ExprFuncName : public ExprSimple {
  public:
    using ExprSimple::ExprSimple;

    bool ArgNeedBrackets() override;
};

// No width, one text line high: holds a line open.
class ExprEmpty : public Expr {
  protected:
    int CalcHeight() override;
};

// Count × ThickX of horizontal space.
class ExprSpace : public Expr {
  public:
    explicit ExprSpace(int count);

    int Count;

  protected:
    int CalcWidth() override;
};

} // namespace tolvanta
