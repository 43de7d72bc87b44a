#include "typeset/expr_index.h"

#include "typeset/expr_text.h"

#include <algorithm>

namespace tolvanta {

ExprIndex::ExprIndex(ExprPtr Base, ExprPtr lower, ExprPtr upper)
    : ExprTwinParent(Base ? std::move(Base) : std::make_unique<Expr>(), std::move(lower),
                     std::move(upper))
{
}

int ExprIndex::RaiseAbove()
{
    return Upper ? std::max(0, Upper->Height() - Son->UpperIndexY()) : 0;
}

int ExprIndex::DropBelow()
{
    return Lower ? std::max(0, Lower->Height() + Son->LowerIndexY() - Son->Height()) : 0;
}

int ExprIndex::CalcWidth()
{
    int w = Son->Width();
    if (Lower)
        w = std::max(w, Son->LowerIndexX() + Lower->Width());
    if (Upper)
        w = std::max(w, Son->UpperIndexX() + Upper->Width());
    return w;
}

int ExprIndex::CalcHeight()
{
    return Son->Height() + RaiseAbove() + DropBelow();
}

int ExprIndex::CalcMidLine(bool Down)
{
    return Down ? Son->MidLineDn() - DropBelow() : Son->MidLineUp() + RaiseAbove();
}

void ExprIndex::Paint(int X, int Y)
{
    const int u = RaiseAbove();
    if (Upper)
        Upper->Draw(X + Son->UpperIndexX(), Y + u + Son->UpperIndexY(), HAlign::Left, VAlign::Bottom);
    Son->Draw(X, Y + u, HAlign::Left, VAlign::Top);
    if (Lower)
        Lower->Draw(X + Son->LowerIndexX(), Y + u + Son->LowerIndexY(), HAlign::Left, VAlign::Top);
}

int ExprIndex::CalcCapDY()
{
    return Upper ? Upper->CapDY() : Son->CapDY();
}

int ExprIndex::JoinFlags()
{
    return Son->JoinFlags() | jfFactorMayFollow;
}

// sin² x keeps the rule of "sin".
bool ExprIndex::ArgNeedBrackets()
{
    return dynamic_cast<ExprFuncName*>(Son.get()) == nullptr;
}

} // namespace tolvanta
