/*
 * Places a base with an upper index whose bottom sits on the base's UpperIndexY row and a lower
 * index whose top sits on its LowerIndexY row. The box grows by however far the indices reach past
 * the base, and the base's midline stays the element's midline.
 */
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
    // Example: an upper index 8 rows high on a base whose UpperIndexY is 3 reaches 5 rows above
    // the base; a shorter index adds nothing.
    return Upper ? std::max(0, Upper->Height() - Base()->UpperIndexY()) : 0;
}

int ExprIndex::DropBelow()
{
    // Example: a base 14 rows high with LowerIndexY 10 and a lower index 8 rows high drops 4 rows
    // below the base.
    return Lower ? std::max(0, Lower->Height() + Base()->LowerIndexY() - Base()->Height()) : 0;
}

int ExprIndex::CalcWidth()
{
    int w = Base()->Width();
    if (Lower)
        w = std::max(w, Base()->LowerIndexX() + Lower->Width());
    if (Upper)
        w = std::max(w, Base()->UpperIndexX() + Upper->Width());
    return w;
}

int ExprIndex::CalcHeight()
{
    return Base()->Height() + RaiseAbove() + DropBelow();
}

int ExprIndex::CalcMidLine(bool Down)
{
    return Down ? Base()->MidLineDn() - DropBelow() : Base()->MidLineUp() + RaiseAbove();
}

void ExprIndex::Paint(int X, int Y)
{
    const int u = RaiseAbove();
    if (Upper)
        Upper->Draw(X + Base()->UpperIndexX(), Y + u + Base()->UpperIndexY(), HAlign::Left,
                    VAlign::Bottom);
    // Everything is shifted down by u, so a raised upper index starts at Y.
    Base()->Draw(X, Y + u, HAlign::Left, VAlign::Top);
    if (Lower)
        Lower->Draw(X + Base()->LowerIndexX(), Y + u + Base()->LowerIndexY(), HAlign::Left,
                    VAlign::Top);
}

int ExprIndex::CalcCapDY()
{
    return Upper ? Upper->CapDY() : Base()->CapDY();
}

int ExprIndex::JoinFlags()
{
    return Base()->JoinFlags() | Join::FactorMayFollow;
}

// sin² x keeps the rule of "sin".
bool ExprIndex::ArgNeedBrackets()
{
    return dynamic_cast<ExprFuncName*>(Base()) == nullptr;
}

} // namespace tolvanta
