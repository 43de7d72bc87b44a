#pragma once
// An accent over an element: dots, a vector arrow, a hat, a tilde or a bar. The accent
// first uses the empty space above the element's ink and raises the element only by
// what remains.

#include "typeset/expr_parents.h"

#include <cstdint>

namespace tolvanta {

enum class CapStyle : std::uint8_t { Dots, Arrow, Hat, Tilde, Bar };

class ExprCap : public ExprParent {
  public:
    // Count: the number of dots (used by dots only).
    ExprCap(ExprPtr child, CapStyle style, int count = 0);

    CapStyle Style;
    int Count;

    void Paint(int X, int Y) override;
    int JoinFlags() override;

  protected:
    int CalcWidth() override;
    int CalcHeight() override;
    int CalcMidLine(bool Down) override;
    int CalcUpperIndexX() override;
    int CalcLowerIndexX() override;
    int CalcUpperIndexY() override;
    int CalcCapDY() override;

  private:
    int AccentHeight();
    // Rows from the hat's text cell top down to the last row of its ink, plus one, and
    // the rows of the cell above the ink.
    void HatInk(int& bottom, int& top);
    // How far above b the hat's text cell starts.
    int HatRise();
    int AccentWidth(); // 0 for accents that span the element
    bool Spans() const { return Style == CapStyle::Arrow || Style == CapStyle::Bar; }
    int ChildCapDY();
    int Extra();      // rows the accent raises the element
    int InkMiddle();  // middle of the ink's top edge from the element's left
    int ChildShift(); // how far right the element is drawn
    void PaintArrow(int t, int u, int top);
};

} // namespace tolvanta
