#pragma once
// Containers: one child, two children, a child with two index slots, and the
// horizontal sequence.

#include "typeset/expr_class.h"

namespace tolvanta {

class TExprParent : public TExprClass {
public:
    explicit TExprParent(TExprPtr Son = nullptr);
    ~TExprParent() override;

    TExprPtr Son;

    void FontChanged() override;
    void CanvasChanged() override;
    virtual void SonFontChanged();
    virtual void SonCanvasChanged();

    void SetSon(TExprPtr E);
    TExprPtr CutOffSon();
};

class TExprBigParent : public TExprParent {
public:
    TExprBigParent(TExprPtr Son, TExprPtr Son2);
    ~TExprBigParent() override;

    TExprPtr Son2;

    void FontChanged() override;
    void CanvasChanged() override;
    virtual void Son2FontChanged();
    virtual void Son2CanvasChanged();

    void SetSon2(TExprPtr E);
};

// Lower and upper index slots get a font of 0.7 and compute their own units.
class TExprTwinParent : public TExprParent {
public:
    TExprTwinParent(TExprPtr Son, TExprPtr Lower, TExprPtr Upper);
    ~TExprTwinParent() override;

    TExprPtr Lower;
    TExprPtr Upper;

    void FontChanged() override;
    void CanvasChanged() override;
    // Which: 1 lower, 2 upper.
    void SetTwin(int Which, TExprPtr E);
};

// A horizontal sequence: Son and its siblings, left to right, on one midline.
class TExprChain : public TExprParent {
public:
    using TExprParent::TExprParent;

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
