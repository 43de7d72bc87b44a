#include "typeset/expr_parents.h"

#include <algorithm>
#include <climits>

namespace tolvanta {

// ---- ExprParent

ExprParent::ExprParent(ExprPtr son)
{
    SetSon(std::move(son));
}

ExprParent::~ExprParent() = default;

void ExprParent::FontChanged()
{
    Expr::FontChanged();
    SonFontChanged();
}

void ExprParent::CanvasChanged()
{
    Expr::CanvasChanged();
    SonCanvasChanged();
}

void ExprParent::SonFontChanged()
{
    if (Son)
        Son->AssignFont(Font.Data(), *this);
}

void ExprParent::SonCanvasChanged()
{
    if (Son)
        Son->AssignCanvas(Canvas, *this);
}

void ExprParent::SetSon(ExprPtr E)
{
    Son = std::move(E);
    if (Son) {
        Son->SetParent(this);
        SonFontChanged();
        SonCanvasChanged();
    }
    ToCalc = tcAll;
}

ExprPtr ExprParent::CutOffSon()
{
    ToCalc = tcAll;
    return std::move(Son);
}

// ---- ExprBigParent

ExprBigParent::ExprBigParent(ExprPtr son, ExprPtr son2) : ExprParent(std::move(son))
{
    SetSon2(std::move(son2));
}

ExprBigParent::~ExprBigParent() = default;

void ExprBigParent::FontChanged()
{
    ExprParent::FontChanged();
    Son2FontChanged();
}

void ExprBigParent::CanvasChanged()
{
    ExprParent::CanvasChanged();
    Son2CanvasChanged();
}

void ExprBigParent::Son2FontChanged()
{
    if (Son2)
        Son2->AssignFont(Font.Data(), *this);
}

void ExprBigParent::Son2CanvasChanged()
{
    if (Son2)
        Son2->AssignCanvas(Canvas, *this);
}

void ExprBigParent::SetSon2(ExprPtr E)
{
    Son2 = std::move(E);
    if (Son2) {
        Son2->SetParent(this);
        Son2FontChanged();
        Son2CanvasChanged();
    }
    ToCalc = tcAll;
}

// ---- ExprTwinParent

ExprTwinParent::ExprTwinParent(ExprPtr son, ExprPtr lower, ExprPtr upper)
    : ExprParent(std::move(son))
{
    SetTwin(1, std::move(lower));
    SetTwin(2, std::move(upper));
}

ExprTwinParent::~ExprTwinParent() = default;

void ExprTwinParent::FontChanged()
{
    ExprParent::FontChanged();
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
    ExprPtr& slot = Which == 1 ? Lower : Upper;
    slot = std::move(E);
    if (slot) {
        slot->SetParent(this);
        slot->SetFont(ReducedFont());
        // An index set after the canvas was attached must be able to measure.
        slot->SetCanvas(Canvas);
    }
    ToCalc = tcAll;
}

// ---- ExprChain

int ExprChain::ChainUp()
{
    int up = 0;
    for (Expr* e = Son.get(); e; e = e->Next.get())
        up = std::max(up, e->MidLineUp() + 1);
    return up;
}

int ExprChain::ChainDown()
{
    int down = 0;
    for (Expr* e = Son.get(); e; e = e->Next.get())
        down = std::max(down, e->Height() - e->MidLineUp() - 1);
    return down;
}

int ExprChain::CalcWidth()
{
    int w = 0;
    for (Expr* e = Son.get(); e; e = e->Next.get())
        w += e->Width();
    return w;
}

int ExprChain::CalcHeight()
{
    return ChainUp() + ChainDown();
}

int ExprChain::CalcMidLine(bool Down)
{
    return Down ? -ChainDown() : ChainUp() - 1;
}

void ExprChain::PaintMembers(int X, int MidRow)
{
    for (Expr* e = Son.get(); e; e = e->Next.get()) {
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
    int dy = INT_MAX;
    for (Expr* e = Son.get(); e; e = e->Next.get())
        dy = std::min(dy, e->CapDY());
    return dy;
}

void ExprChain::CalcCapShifts(int& Left, int& Right)
{
    Left = Son ? Son->CapShiftLeft() : 0;
    Right = Son ? Son->Last()->CapShiftRight() : 0;
}

int ExprChain::JoinFlags()
{
    if (!Son)
        return Expr::JoinFlags();
    const int first = Son->JoinFlags();
    const int last = Son->Last()->JoinFlags();
    return (first & jfMayFollowFactor) | (last & jfFactorMayFollow) | (first & jfBeginsWithSign);
}

} // namespace tolvanta
