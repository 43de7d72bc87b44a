/*
 * Implements the container elements: one child, a child plus a second, a child with two
 * reduced-font index slots, and a horizontal chain. Each setter takes the new child, points its
 * parent back at this element, hands it the font and canvas, and marks the whole layout for
 * recalculation. FontChanged and CanvasChanged run the base handler and then push the change into
 * this element's own child slots. ExprChain walks Child and its Next siblings to sum widths,
 * combine heights around one shared midline and paint left to right.
 */
#include "typeset/expr_parents.h"

#include <algorithm>
#include <climits>

namespace tolvanta {

// ---- ExprParent

ExprParent::ExprParent(ExprPtr child)
{
    SetChild(std::move(child));
}

ExprParent::~ExprParent() = default;

void ExprParent::FontChanged()
{
    Expr::FontChanged();
    ChildFontChanged();
}

void ExprParent::CanvasChanged()
{
    Expr::CanvasChanged();
    ChildCanvasChanged();
}

void ExprParent::ChildFontChanged()
{
    // A null child is skipped; otherwise the child takes this element's font data, with this
    // element passed as the source.
    if (Child)
        Child->AssignFont(Font.Data(), *this);
}

void ExprParent::ChildCanvasChanged()
{
    if (Child)
        Child->AssignCanvas(Canvas, *this);
}

void ExprParent::SetChild(ExprPtr E)
{
    Child = std::move(E);
    if (Child) {
        Child->SetParent(this);
        ChildFontChanged();
        ChildCanvasChanged();
    }
    // Set even when E is null, since an empty slot changes the size as much as a new child does.
    ToCalc = Recalc::All;
}

ExprPtr ExprParent::CutOffChild()
{
    // After the move Child is empty, so the next layout measures this element with no child.
    ToCalc = Recalc::All;
    return std::move(Child);
}

// ---- ExprBigParent

ExprBigParent::ExprBigParent(ExprPtr child, ExprPtr second) : ExprParent(std::move(child))
{
    SetSecond(std::move(second));
}

ExprBigParent::~ExprBigParent() = default;

void ExprBigParent::FontChanged()
{
    ExprParent::FontChanged();
    SecondFontChanged();
}

void ExprBigParent::CanvasChanged()
{
    ExprParent::CanvasChanged();
    SecondCanvasChanged();
}

void ExprBigParent::SecondFontChanged()
{
    if (Second)
        Second->AssignFont(Font.Data(), *this);
}

void ExprBigParent::SecondCanvasChanged()
{
    if (Second)
        Second->AssignCanvas(Canvas, *this);
}

void ExprBigParent::SetSecond(ExprPtr E)
{
    Second = std::move(E);
    if (Second) {
        Second->SetParent(this);
        SecondFontChanged();
        SecondCanvasChanged();
    }
    ToCalc = Recalc::All;
}

// ---- ExprTwinParent

ExprTwinParent::ExprTwinParent(ExprPtr child, ExprPtr lower, ExprPtr upper)
    : ExprParent(std::move(child))
{
    // SetTwin treats 1 as Lower and any other value as Upper, so this order fills lower, then
    // upper.
    SetTwin(1, std::move(lower));
    SetTwin(2, std::move(upper));
}

ExprTwinParent::~ExprTwinParent() = default;

void ExprTwinParent::FontChanged()
{
    ExprParent::FontChanged();
    // Index slots take ReducedFont rather than the full font, so they are re-set on every font
    // change.
    for (Expr* index : {Lower.get(), Upper.get()})
        if (index)
            index->SetFont(ReducedFont());
}

void ExprTwinParent::CanvasChanged()
{
    ExprParent::CanvasChanged();
    for (Expr* index : {Lower.get(), Upper.get()})
        if (index)
            index->SetCanvas(Canvas);
}

void ExprTwinParent::SetTwin(int Which, ExprPtr E)
{
    // Only 1 selects Lower; every other Which, not just 2, writes Upper.
    ExprPtr& slot = Which == 1 ? Lower : Upper;
    slot = std::move(E);
    if (slot) {
        slot->SetParent(this);
        slot->SetFont(ReducedFont());
        // An index set after the canvas was attached must be able to measure.
        slot->SetCanvas(Canvas);
    }
    ToCalc = Recalc::All;
}

// ---- ExprChain

int ExprChain::ChainUp()
{
    // Each member adds its midline row to its MidLineUp; the largest wins. Members with MidLineUp
    // 5 and 8 give 9.
    int up = 0;
    for (Expr* e = Child.get(); e; e = e->Next.get())
        up = std::max(up, e->MidLineUp() + 1);
    return up;
}

int ExprChain::ChainDown()
{
    int down = 0;
    // Rows strictly below the midline: height minus the rows above minus the midline row. A member
    // 20 high with MidLineUp 8 gives 11.
    for (Expr* e = Child.get(); e; e = e->Next.get())
        down = std::max(down, e->Height() - e->MidLineUp() - 1);
    return down;
}

int ExprChain::CalcWidth()
{
    int w = 0;
    for (Expr* e = Child.get(); e; e = e->Next.get())
        w += e->Width();
    return w;
}

int ExprChain::CalcHeight()
{
    // The tallest part above plus the deepest part below, which can come from different members,
    // e.g. 9 + 11 = 20.
    return ChainUp() + ChainDown();
}

int ExprChain::CalcMidLine(bool Down)
{
    // Below is returned as a negative count; above excludes the midline row itself, hence ChainUp
    // minus one.
    return Down ? -ChainDown() : ChainUp() - 1;
}

void ExprChain::PaintMembers(int X, int MidRow)
{
    for (Expr* e = Child.get(); e; e = e->Next.get()) {
        // Every member is drawn with its midline on MidRow, so members of different heights share
        // one row.
        e->Draw(X, MidRow, HAlign::Left, VAlign::MidLine);
        X += e->Width();
    }
}

void ExprChain::Paint(int X, int Y)
{
    PaintMembers(X, Y + MidLineUp());
}

// Signs and commas answer the largest integer, so they never lower an accent.
int ExprChain::CalcCapDY()
{
    // An empty chain returns INT_MAX; otherwise the smallest member value decides.
    int dy = INT_MAX;
    for (Expr* e = Child.get(); e; e = e->Next.get())
        dy = std::min(dy, e->CapDY());
    return dy;
}

void ExprChain::CalcCapShifts(int& Left, int& Right)
{
    // Left comes from the first member and Right from the last; an empty chain gets 0 on both.
    Left = Child ? Child->CapShiftLeft() : 0;
    Right = Child ? Child->Last()->CapShiftRight() : 0;
}

int ExprChain::JoinFlags()
{
    if (!Child)
        return Expr::JoinFlags();
    // Only three flags pass through: two from the first member, one from the last; all other
    // member flags are dropped.
    const int first = Child->JoinFlags();
    const int last = Child->Last()->JoinFlags();
    return (first & Join::MayFollowFactor) | (last & Join::FactorMayFollow) |
           (first & Join::BeginsWithSign);
}

} // namespace tolvanta
