#include "typeset/expr_parents.h"

#include <algorithm>
#include <climits>

namespace tolvanta {

// ---- TExprParent

TExprParent::TExprParent(TExprPtr Son) { SetSon(std::move(Son)); }

TExprParent::~TExprParent() = default;

void TExprParent::FontChanged()
{
    TExprClass::FontChanged();
    SonFontChanged();
}

void TExprParent::CanvasChanged()
{
    TExprClass::CanvasChanged();
    SonCanvasChanged();
}

void TExprParent::SonFontChanged()
{
    if (Son)
        Son->AssignFont(Font.Data(), *this);
}

void TExprParent::SonCanvasChanged()
{
    if (Son)
        Son->AssignCanvas(Canvas, *this);
}

void TExprParent::SetSon(TExprPtr E)
{
    Son = std::move(E);
    if (Son) {
        Son->SetParent(this);
        SonFontChanged();
        SonCanvasChanged();
    }
    ToCalc = tcAll;
}

TExprPtr TExprParent::CutOffSon()
{
    ToCalc = tcAll;
    return std::move(Son);
}

// ---- TExprBigParent

TExprBigParent::TExprBigParent(TExprPtr Son, TExprPtr Son2) : TExprParent(std::move(Son))
{
    SetSon2(std::move(Son2));
}

TExprBigParent::~TExprBigParent() = default;

void TExprBigParent::FontChanged()
{
    TExprParent::FontChanged();
    Son2FontChanged();
}

void TExprBigParent::CanvasChanged()
{
    TExprParent::CanvasChanged();
    Son2CanvasChanged();
}

void TExprBigParent::Son2FontChanged()
{
    if (Son2)
        Son2->AssignFont(Font.Data(), *this);
}

void TExprBigParent::Son2CanvasChanged()
{
    if (Son2)
        Son2->AssignCanvas(Canvas, *this);
}

void TExprBigParent::SetSon2(TExprPtr E)
{
    Son2 = std::move(E);
    if (Son2) {
        Son2->SetParent(this);
        Son2FontChanged();
        Son2CanvasChanged();
    }
    ToCalc = tcAll;
}

// ---- TExprTwinParent

TExprTwinParent::TExprTwinParent(TExprPtr Son, TExprPtr Lower, TExprPtr Upper)
    : TExprParent(std::move(Son))
{
    SetTwin(1, std::move(Lower));
    SetTwin(2, std::move(Upper));
}

TExprTwinParent::~TExprTwinParent() = default;

void TExprTwinParent::FontChanged()
{
    TExprParent::FontChanged();
    for (TExprClass* index : {Lower.get(), Upper.get()})
        if (index)
            index->SetFont(ReducedFont());
}

void TExprTwinParent::CanvasChanged()
{
    TExprParent::CanvasChanged();
    for (TExprClass* index : {Lower.get(), Upper.get()})
        if (index)
            index->SetCanvas(Canvas);
}

void TExprTwinParent::SetTwin(int Which, TExprPtr E)
{
    TExprPtr& slot = Which == 1 ? Lower : Upper;
    slot = std::move(E);
    if (slot) {
        slot->SetParent(this);
        slot->SetFont(ReducedFont());
        // An index set after the canvas was attached must be able to measure.
        slot->SetCanvas(Canvas);
    }
    ToCalc = tcAll;
}

// ---- TExprChain

int TExprChain::ChainUp()
{
    int up = 0;
    for (TExprClass* e = Son.get(); e; e = e->Next.get())
        up = std::max(up, e->MidLineUp() + 1);
    return up;
}

int TExprChain::ChainDown()
{
    int down = 0;
    for (TExprClass* e = Son.get(); e; e = e->Next.get())
        down = std::max(down, e->Height() - e->MidLineUp() - 1);
    return down;
}

int TExprChain::CalcWidth()
{
    int w = 0;
    for (TExprClass* e = Son.get(); e; e = e->Next.get())
        w += e->Width();
    return w;
}

int TExprChain::CalcHeight() { return ChainUp() + ChainDown(); }

int TExprChain::CalcMidLine(bool Down) { return Down ? -ChainDown() : ChainUp() - 1; }

void TExprChain::PaintMembers(int X, int MidRow)
{
    for (TExprClass* e = Son.get(); e; e = e->Next.get()) {
        e->Draw(X, MidRow, ehLeft, evMidLine);
        X += e->Width();
    }
}

void TExprChain::Paint(int X, int Y) { PaintMembers(X, Y + MidLineUp()); }

// Signs and commas answer the largest integer, so they never lower an accent.
int TExprChain::CalcCapDY()
{
    int dy = INT_MAX;
    for (TExprClass* e = Son.get(); e; e = e->Next.get())
        dy = std::min(dy, e->CapDY());
    return dy;
}

void TExprChain::CalcCapShifts(int& Left, int& Right)
{
    Left = Son ? Son->CapShiftLeft() : 0;
    Right = Son ? Son->Last()->CapShiftRight() : 0;
}

int TExprChain::JoinFlags()
{
    if (!Son)
        return TExprClass::JoinFlags();
    const int first = Son->JoinFlags();
    const int last = Son->Last()->JoinFlags();
    return (first & jfMayFollowFactor) | (last & jfFactorMayFollow) | (first & jfBeginsWithSign);
}

} // namespace tolvanta
