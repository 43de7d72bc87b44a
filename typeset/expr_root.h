#pragma once
// A radical with an optional degree in the reduced font.

#include "typeset/expr_parents.h"

#include <array>

namespace tolvanta {

class ExprRoot : public ExprBigParent {
  public:
    ExprRoot(ExprPtr Radicand, ExprPtr Degree);
    Expr* Radicand() const { return Child.get(); }
    Expr* Degree() const { return Second.get(); }

    void Paint(int X, int Y) override;
    void SecondFontChanged() override;
    void SecondCanvasChanged() override;

    // The 12 points of the radical sign relative to the element's top left corner,
    // already shifted for the degree.
    std::array<Point, 12> SignOutline();

  protected:
    int CalcWidth() override;
    int CalcHeight() override;
    int CalcMidLine(bool Down) override;

  private:
    int WidthWithoutDegree();
    int DegreeShiftX();
    int DegreeShiftY();
};

} // namespace tolvanta
