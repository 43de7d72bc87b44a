#pragma once
// Big operators with lower and upper limits: sum, product, contour integral and one or
// more integral signs. Symbols with a half height below BigSymbolHalfHeight are
// polygons and ellipses; larger ones are outlines of Bézier segments.

#include "typeset/expr_parents.h"

#include <span>
#include <vector>

namespace tolvanta {

class ExprGroupOp : public ExprTwinParent {
  public:
    static constexpr int BigSymbolHalfHeight = 28;

    // Lower and Upper: the limits (reduced font, may be absent).
    ExprGroupOp(ExprPtr Operand, ExprPtr lower, ExprPtr upper);
    Expr* Operand() const { return Child.get(); }

    void Paint(int X, int Y) override;

    // Height of the symbol; nested operators share their operand's symbol size.
    int SymbolSize();
    int SymbolWidth();

  protected:
    int CalcWidth() override;
    int CalcHeight() override;
    int CalcMidLine(bool Down) override;

    virtual int CalcSymbolWidth() = 0;
    virtual void PaintBigSymbol(int CX, int CY) = 0;
    virtual void PaintSmallSymbol(int CX, int CY) = 0;

    // Horizontal ÷ vertical resolution of the canvas.
    double AspectRatio();
    // round(k × SymbolSize × AspectRatio): a width proportional to the symbol.
    int ScaledWidth(double k);
    // Table points (ten-thousandths of SymbolSize, y up) with dx added to every x, in
    // pixels around (CX, CY).
    std::vector<Point> ScaleOutline(std::span<const Point> Table, int CX, int CY, int dx = 0);

    // One integral sign, shared by the integral and the contour integral: its width in
    // the small drawing (odd), and the sign with its left edge at x.
    int SmallIntegralWidth();
    void PaintSmallIntegral(int x, int CY);
    void PaintBigIntegral(int x, int CY);

  private:
    int CalcSymbolSize();
    int LimitsSpan(); // the widest of the limits and the symbol
    int UpperPart();  // rows above the symbol
    int LowerPart();  // rows below the symbol
    int m_symbolSize = 0;
    int m_symbolWidth = 0;
};

class ExprSumma : public ExprGroupOp {
  public:
    using ExprGroupOp::ExprGroupOp;

  protected:
    int CalcSymbolWidth() override;
    void PaintBigSymbol(int CX, int CY) override;
    void PaintSmallSymbol(int CX, int CY) override;
};

class ExprProd : public ExprGroupOp {
  public:
    using ExprGroupOp::ExprGroupOp;

  protected:
    int CalcSymbolWidth() override;
    void PaintBigSymbol(int CX, int CY) override;
    void PaintSmallSymbol(int CX, int CY) override;
};

class ExprCirc : public ExprGroupOp {
  public:
    using ExprGroupOp::ExprGroupOp;

  protected:
    int CalcSymbolWidth() override;
    void PaintBigSymbol(int CX, int CY) override;
    void PaintSmallSymbol(int CX, int CY) override;
};

class ExprIntegral : public ExprGroupOp {
  public:
    // Count: the number of integral signs; 0 or less draws two signs, an ellipsis and
    // a last sign.
    ExprIntegral(ExprPtr Operand, int count, ExprPtr lower, ExprPtr upper);

    int Count;

  protected:
    int CalcSymbolWidth() override;
    void PaintBigSymbol(int CX, int CY) override;
    void PaintSmallSymbol(int CX, int CY) override;

  private:
    int SignWidth();
    void PaintSigns(int CX, int CY, bool Big);
};

} // namespace tolvanta
