#include "typeset/expr_index.h"

#include "typeset/expr_text.h"

#include <algorithm>

namespace tolvanta {

TExprIndex::TExprIndex(TExprPtr Base, TExprPtr Lower, TExprPtr Upper)
    : TExprTwinParent(Base ? std::move(Base) : std::make_unique<TExprClass>(), std::move(Lower),
                      std::move(Upper))
{
}

int TExprIndex::RaiseAbove()
{
    return Upper ? std::max(0, Upper->Height() - Son->UpperIndexY()) : 0;
}

int TExprIndex::DropBelow()
{
    return Lower ? std::max(0, Lower->Height() + Son->LowerIndexY() - Son->Height()) : 0;
}

int TExprIndex::CalcWidth()
{
    int w = Son->Width();
    if (Lower)
        w = std::max(w, Son->LowerIndexX() + Lower->Width());
    if (Upper)
        w = std::max(w, Son->UpperIndexX() + Upper->Width());
    return w;
}

int TExprIndex::CalcHeight() { return Son->Height() + RaiseAbove() + DropBelow(); }

int TExprIndex::CalcMidLine(bool Down)
{
    return Down ? Son->MidLineDn() - DropBelow() : Son->MidLineUp() + RaiseAbove();
}

void TExprIndex::Paint(int X, int Y)
{
    const int u = RaiseAbove();
    if (Upper)
        Upper->Draw(X + Son->UpperIndexX(), Y + u + Son->UpperIndexY(), ehLeft, evBottom);
    Son->Draw(X, Y + u, ehLeft, evTop);
    if (Lower)
        Lower->Draw(X + Son->LowerIndexX(), Y + u + Son->LowerIndexY(), ehLeft, evTop);
}

int TExprIndex::CalcCapDY() { return Upper ? Upper->CapDY() : Son->CapDY(); }

int TExprIndex::JoinFlags() { return Son->JoinFlags() | jfFactorMayFollow; }

// sin² x keeps the rule of "sin".
bool TExprIndex::ArgNeedBrackets() { return dynamic_cast<TExprFuncName*>(Son.get()) == nullptr; }

} // namespace tolvanta
