#pragma once
// Single characters: symbols, operator and relation signs, the comma and a few
// specially drawn letters.

#include "typeset/expr_text.h"

namespace tolvanta {

// One UTF-16 character in the element's font.
class ExprExtSymbol : public Expr {
  public:
    explicit ExprExtSymbol(char16_t code);

    char16_t Code;

    void Paint(int X, int Y) override;

  protected:
    int CalcWidth() override;
    int CalcHeight() override;
    int CalcUpperIndexX() override;
    int CalcCapDY() override;
    void CalcCapShifts(int& Left, int& Right) override;

    // Magnitudes of the negative bearings of Code.
    int LeftOverhang();
    int RightOverhang();
};

// h with a bar, italic.
class ExprPlank : public ExprExtSymbol {
  public:
    ExprPlank();

    void SetCanvasFont() override;

  protected:
    int CalcCapDY() override;
    void CalcCapShifts(int& Left, int& Right) override;
};

// Small codes of signs drawn from pieces.
namespace SignCode {
inline constexpr char16_t MuchLess = 1;
inline constexpr char16_t MuchGreater = 2;
inline constexpr char16_t LessSimilar = 3;
inline constexpr char16_t GreaterSimilar = 4;
inline constexpr char16_t PlusMinus = 5;
inline constexpr char16_t MinusPlus = 6;
inline constexpr char16_t EqualSimilar = 7;
inline constexpr char16_t Parallel = 10;
inline constexpr char16_t Perpendicular = 11;
inline constexpr char16_t Angle = 12;
} // namespace SignCode

// An operator or relation sign with 2 × ThickX of space on each side.
class ExprSign : public ExprExtSymbol {
  public:
    explicit ExprSign(char16_t code);

    void Paint(int X, int Y) override;
    bool IsOperation() override;
    int JoinFlags() override;

  protected:
    int CalcWidth() override;
    int CalcCapDY() override;

  private:
    int SymbolWidth();
    void PaintPlusWithBar(int x0, int Y, bool barBelow);
};

class ExprComma : public ExprExtSymbol {
  public:
    ExprComma();

    bool IsOperation() override;

  protected:
    int CalcCapDY() override;
};

// λ with a bar.
class ExprLambda : public ExprExtSymbol {
  public:
    ExprLambda();

    void Paint(int X, int Y) override;
};

// Δ turned upside down.
class ExprNabla : public ExprExtSymbol {
  public:
    ExprNabla();

    void Paint(int X, int Y) override;
};

// A lowered asterisk.
class ExprAsterix : public ExprSimple {
  public:
    ExprAsterix();

    void Paint(int X, int Y) override;
};

} // namespace tolvanta
