#include "typeset/expr_case.h"

#include "typeset/bracket_outlines.h"

#include <algorithm>

namespace tolvanta {

namespace {

// Rows of a pair above its shared midline row (inclusive) and below it.
int PairUp(Expr* value, Expr* condition)
{
    return std::max(value->MidLineUp(), condition->MidLineUp());
}

int PairDown(Expr* value, Expr* condition)
{
    return std::max(-value->MidLineDn(), -condition->MidLineDn());
}

} // namespace

ExprCase::ExprCase(ExprPtr FirstMember) : ExprParent(std::move(FirstMember)) {}

// A last value without a condition still widens the value column.
int ExprCase::CalcWidth()
{
    int values = 0, conditions = 0;
    bool isValue = true;
    for (Expr* e = Child.get(); e; e = e->Next.get(), isValue = !isValue) {
        int& column = isValue ? values : conditions;
        column = std::max(column, e->Width());
    }
    return values + 18 * ThickX + conditions;
}

// Odd, so the brace's middle row is the element's middle row.
int ExprCase::CalcHeight()
{
    int h = 0;
    for (Expr* v = Child.get(); v && v->Next; v = v->Next->Next.get()) {
        Expr* c = v->Next.get();
        h += PairUp(v, c) + PairDown(v, c);
        if (c->Next)
            h += 2 * ThickY;
    }
    return h % 2 == 0 ? h + 1 : h;
}

void ExprCase::Paint(int X, int Y)
{
    const int TX = ThickX, W = Width();
    SetLineStyle();
    Canvas->DrawBezierPath(BraceOutline(X, Y, Height(), TX, ThickY));
    int y = Y;
    for (Expr* v = Child.get(); v && v->Next; v = v->Next->Next.get()) {
        Expr* c = v->Next.get();
        y += PairUp(v, c);
        v->Draw(X + 7 * TX, y, HAlign::Left, VAlign::MidLine);
        c->Draw(X + W, y, HAlign::Right, VAlign::MidLine);
        y += PairDown(v, c) + 2 * ThickY;
    }
}

} // namespace tolvanta
