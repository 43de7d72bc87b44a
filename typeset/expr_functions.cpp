#include "typeset/expr_functions.h"

#include "typeset/expr_text.h"

#include <algorithm>

namespace tolvanta {

// ---- TExprCommonFunc

TExprCommonFunc::TExprCommonFunc(TExprPtr Name, TExprPtr Argument)
    : TExprBigParent(Name ? std::move(Name) : std::make_unique<TExprClass>(),
                     Argument ? std::move(Argument) : std::make_unique<TExprClass>())
{
}

int TExprCommonFunc::CalcWidth() { return Son->Width() + 3 * ThickX + Son2->Width(); }

int TExprCommonFunc::CalcMidLine(bool Down)
{
    return Down ? std::min(Son->MidLineDn(), Son2->MidLineDn())
                : std::max(Son->MidLineUp(), Son2->MidLineUp());
}

int TExprCommonFunc::CalcHeight() { return MidLineUp() - MidLineDn() + 1; }

void TExprCommonFunc::Paint(int X, int Y)
{
    const int mid = Y + MidLineUp();
    Son->Draw(X, mid, ehLeft, evMidLine);
    Son2->Draw(X + Son->Width() + 3 * ThickX, mid, ehLeft, evMidLine);
}

// sin x may follow a factor directly, but only a bracketed argument lets one follow it.
int TExprCommonFunc::JoinFlags()
{
    return Son2->JoinFlags() & jfBrackets ? jfMayFollowFactor | jfFactorMayFollow
                                          : jfMayFollowFactor;
}

TExprFunc::TExprFunc(const std::string& Name, TExprPtr Argument)
    : TExprCommonFunc(Name.size() == 1 ? TExprPtr(std::make_unique<TExprVar>(Name))
                                       : TExprPtr(std::make_unique<TExprFuncName>(Name)),
                      std::move(Argument))
{
}

// ---- TExprLim

TExprLim::TExprLim(TExprPtr Subscript) : TExprParent(std::move(Subscript))
{
    // The base constructor handed the subscript the full font.
    SonFontChanged();
}

void TExprLim::SonFontChanged()
{
    if (Son)
        Son->SetFont(ReducedFont());
}

void TExprLim::SonCanvasChanged()
{
    if (Son)
        Son->SetCanvas(Canvas);
}

bool TExprLim::ArgNeedBrackets() { return false; }

int TExprLim::CalcWidth() { return std::max(TextWidth("lim"), WidthOf(Son.get())); }

int TExprLim::CalcHeight() { return TextHeight("lim") + HeightOf(Son.get()); }

int TExprLim::CalcMidLine(bool Down)
{
    const int h = TextHeight("lim");
    return Down ? -((h - 1) / 2) - HeightOf(Son.get()) : h / 2;
}

void TExprLim::Paint(int X, int Y)
{
    const int sw = WidthOf(Son.get());
    const TSize lim = TextExtent("lim"); // selects this element's font again
    Canvas->TextOut(X + std::max(0, (sw - lim.cx) / 2), Y, "lim");
    if (Son)
        Son->Draw(X + std::max(0, (lim.cx - sw) / 2), Y + lim.cy, ehLeft, evTop);
}

} // namespace tolvanta
