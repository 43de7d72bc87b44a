#pragma once
// Containers: one child, two children, a child with two index slots, and the
// horizontal sequence.

#include "typeset/expr_class.h"

namespace tolvanta {

class ExprParent : public Expr {
  public:
    explicit ExprParent(ExprPtr child = nullptr);
    ~ExprParent() override;

    // The single child, or the first of a sequence; subclasses name it by its role.
    ExprPtr Child;

    void FontChanged() override;
    void CanvasChanged() override;
    virtual void ChildFontChanged();
    virtual void ChildCanvasChanged();

    void SetChild(ExprPtr E);
    ExprPtr CutOffChild();
};

class ExprBigParent : public ExprParent {
  public:
    ExprBigParent(ExprPtr child, ExprPtr second);
    ~ExprBigParent() override;

    // The second child, beside Child; subclasses name it by its role.
    ExprPtr Second;

    void FontChanged() override;
    void CanvasChanged() override;
    virtual void SecondFontChanged();
    virtual void SecondCanvasChanged();

    void SetSecond(ExprPtr E);
};

// Lower and upper index slots get a font of 0.7 and compute their own units.
class ExprTwinParent : public ExprParent {
  public:
    ExprTwinParent(ExprPtr child, ExprPtr lower, ExprPtr upper);
    ~ExprTwinParent() override;

    ExprPtr Lower;
    ExprPtr Upper;

    void FontChanged() override;
    void CanvasChanged() override;
    // Which: 1 lower, 2 upper.
    void SetTwin(int Which, ExprPtr E);
};

// A horizontal sequence: Child and the siblings after it, left to right, on one midline.
class ExprChain : public ExprParent {
  public:
    using ExprParent::ExprParent;

    void Paint(int X, int Y) override;
    int JoinFlags() override;

  protected:
    int CalcWidth() override;
    int CalcHeight() override;
    int CalcMidLine(bool Down) override;
    int CalcCapDY() override;
    void CalcCapShifts(int& Left, int& Right) override;

    // Rows from the top to the shared midline row inclusive, and below it.
    int ChainUp();
    int ChainDown();
    // Paints the members with their midline on row MidRow, starting at X.
    void PaintMembers(int X, int MidRow);
};

} // namespace tolvanta
