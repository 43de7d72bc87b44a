#include "typeset/expr_stand.h"

#include <algorithm>

namespace tolvanta {

TExprStand::TExprStand(TExprPtr FirstRow, int Align)
    : TExprParent(std::move(FirstRow)), Align(Align)
{
}

int TExprStand::CalcWidth()
{
    int w = 0;
    for (TExprClass* e = Son.get(); e; e = e->Next.get())
        w = std::max(w, e->Width());
    return w;
}

int TExprStand::CalcHeight()
{
    int h = 0;
    for (TExprClass* e = Son.get(); e; e = e->Next.get())
        h += e->Height();
    return h;
}

void TExprStand::Paint(int X, int Y)
{
    // The point each alignment draws from: left edge, centre or right edge.
    const int x = Align == ehCenter ? X + Width() / 2 : Align == ehRight ? X + Width() : X;
    for (TExprClass* e = Son.get(); e; e = e->Next.get()) {
        e->Draw(x, Y, Align, evTop);
        Y += e->Height();
    }
}

} // namespace tolvanta
