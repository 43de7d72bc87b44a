#include "typeset/expr_functions.h"

#include "typeset/expr_text.h"

#include <algorithm>

namespace tolvanta {

// ---- ExprCommonFunc

ExprCommonFunc::ExprCommonFunc(ExprPtr Name, ExprPtr Argument)
    : ExprBigParent(Name ? std::move(Name) : std::make_unique<Expr>(),
                    Argument ? std::move(Argument) : std::make_unique<Expr>())
{
}

int ExprCommonFunc::CalcWidth()
{
    return Son->Width() + 3 * ThickX + Son2->Width();
}

int ExprCommonFunc::CalcMidLine(bool Down)
{
    return Down ? std::min(Son->MidLineDn(), Son2->MidLineDn())
                : std::max(Son->MidLineUp(), Son2->MidLineUp());
}

int ExprCommonFunc::CalcHeight()
{
    return MidLineUp() - MidLineDn() + 1;
}

void ExprCommonFunc::Paint(int X, int Y)
{
    const int mid = Y + MidLineUp();
    Son->Draw(X, mid, HAlign::Left, VAlign::MidLine);
    Son2->Draw(X + Son->Width() + 3 * ThickX, mid, HAlign::Left, VAlign::MidLine);
}

// sin x may follow a factor directly, but only a bracketed argument lets one follow it.
int ExprCommonFunc::JoinFlags()
{
    return Son2->JoinFlags() & jfBrackets ? jfMayFollowFactor | jfFactorMayFollow
                                          : jfMayFollowFactor;
}

ExprFunc::ExprFunc(const std::string& Name, ExprPtr Argument)
    : ExprCommonFunc(Name.size() == 1 ? ExprPtr(std::make_unique<ExprVar>(Name))
                                      : ExprPtr(std::make_unique<ExprFuncName>(Name)),
                     std::move(Argument))
{
}

// ---- ExprLim

ExprLim::ExprLim(ExprPtr Subscript) : ExprParent(std::move(Subscript))
{
    // The base constructor handed the subscript the full font.
    SonFontChanged();
}

void ExprLim::SonFontChanged()
{
    if (Son)
        Son->SetFont(ReducedFont());
}

void ExprLim::SonCanvasChanged()
{
    if (Son)
        Son->SetCanvas(Canvas);
}

bool ExprLim::ArgNeedBrackets()
{
    return false;
}

int ExprLim::CalcWidth()
{
    return std::max(TextWidth("lim"), WidthOf(Son.get()));
}

int ExprLim::CalcHeight()
{
    return TextHeight("lim") + HeightOf(Son.get());
}

int ExprLim::CalcMidLine(bool Down)
{
    const int h = TextHeight("lim");
    return Down ? -((h - 1) / 2) - HeightOf(Son.get()) : h / 2;
}

void ExprLim::Paint(int X, int Y)
{
    const int sw = WidthOf(Son.get());
    const Size lim = TextExtent("lim"); // selects this element's font again
    Canvas->DrawText(X + std::max(0, (sw - lim.cx) / 2), Y, "lim");
    if (Son)
        Son->Draw(X + std::max(0, (lim.cx - sw) / 2), Y + lim.cy, HAlign::Left, VAlign::Top);
}

} // namespace tolvanta
