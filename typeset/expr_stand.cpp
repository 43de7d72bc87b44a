/*
 * Stacks Child and its Next siblings top to bottom: the width is the widest row, the height is the
 * sum of the rows, and every row is painted from one x anchor chosen by Align.
 */
#include "typeset/expr_stand.h"

#include <algorithm>

namespace tolvanta {

ExprStand::ExprStand(ExprPtr FirstRow, HAlign align) : ExprParent(std::move(FirstRow)), Align(align)
{
}

int ExprStand::CalcWidth()
{
    int w = 0;
    for (Expr* e = Child.get(); e; e = e->Next.get())
        w = std::max(w, e->Width());
    return w;
}

int ExprStand::CalcHeight()
{
    int h = 0;
    for (Expr* e = Child.get(); e; e = e->Next.get())
        h += e->Height();
    return h;
}

void ExprStand::Paint(int X, int Y)
{
    // The point each alignment draws from: left edge, centre or right edge.
    const int x = Align == HAlign::Center  ? X + Width() / 2
                  : Align == HAlign::Right ? X + Width()
                                           : X;
    for (Expr* e = Child.get(); e; e = e->Next.get()) {
        e->Draw(x, Y, Align, VAlign::Top);
        // Each row starts on the row where the previous one ended.
        Y += e->Height();
    }
}

} // namespace tolvanta
