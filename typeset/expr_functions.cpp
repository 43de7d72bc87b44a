/*
 * Lays out a function name beside its argument, and the word "lim" above its subscript. Both
 * classes derive their metrics from their children's and paint each child through Draw at
 * positions taken from the same figures, so width, midlines and painting must stay consistent with
 * one another.
 */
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
    // The constructor fills an absent name or argument with an empty Expr, so these reads need no
    // null checks. The two children stand side by side with a gap of 3 ThickX, the same gap Paint
    // leaves.
    return Name()->Width() + 3 * ThickX + Argument()->Width();
}

int ExprCommonFunc::CalcMidLine(bool Down)
{
    // MidLineDn counts rows below the midline as negative, so min takes the lower of the two
    // bottoms and max takes the higher of the two tops.
    return Down ? std::min(Name()->MidLineDn(), Argument()->MidLineDn())
                : std::max(Name()->MidLineUp(), Argument()->MidLineUp());
}

int ExprCommonFunc::CalcHeight()
{
    // Height follows from the shared midline: for example, up 9 and down −6 give 16 rows.
    return MidLineUp() - MidLineDn() + 1;
}

void ExprCommonFunc::Paint(int X, int Y)
{
    const int mid = Y + MidLineUp();
    // Both children are drawn with their midlines on the one row mid, which matches CalcMidLine.
    Name()->Draw(X, mid, HAlign::Left, VAlign::MidLine);
    Argument()->Draw(X + Name()->Width() + 3 * ThickX, mid, HAlign::Left, VAlign::MidLine);
}

// sin x may follow a factor directly, but only a bracketed argument lets one follow it.
int ExprCommonFunc::JoinFlags()
{
    return Argument()->JoinFlags() & Join::Brackets ? Join::MayFollowFactor | Join::FactorMayFollow
                                                    : Join::MayFollowFactor;
}

// size() counts bytes, so only a one-byte name becomes an ExprVar; a multi-byte UTF-8 letter
// becomes an ExprFuncName.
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
    ChildFontChanged();
}

void ExprLim::ChildFontChanged()
{
    // The subscript takes round(0.7 × height) of this element's font; an absent subscript is
    // skipped.
    if (Subscript())
        Subscript()->SetFont(ReducedFont());
}

void ExprLim::ChildCanvasChanged()
{
    if (Subscript())
        Subscript()->SetCanvas(Canvas);
}

bool ExprLim::ArgNeedBrackets()
{
    return false;
}

int ExprLim::CalcWidth()
{
    return std::max(TextWidth("lim"), WidthOf(Subscript()));
}

int ExprLim::CalcHeight()
{
    return TextHeight("lim") + HeightOf(Subscript());
}

int ExprLim::CalcMidLine(bool Down)
{
    const int h = TextHeight("lim");
    // Example: with h = 15, the top lies 7 rows above the midline and the bottom lies 7 rows plus
    // the subscript's height below it, which adds up to CalcHeight's 15 + subscript height.
    return Down ? -((h - 1) / 2) - HeightOf(Subscript()) : h / 2;
}

void ExprLim::Paint(int X, int Y)
{
    const int sw = WidthOf(Subscript());
    const Size lim = TextExtent("lim"); // selects this element's font again
    // Whichever of the word and the subscript is narrower is shifted right by half the difference,
    // while the wider one starts at X.
    Canvas->DrawText(X + std::max(0, (sw - lim.cx) / 2), Y, "lim");
    if (Subscript())
        Subscript()->Draw(X + std::max(0, (lim.cx - sw) / 2), Y + lim.cy, HAlign::Left,
                          VAlign::Top);
}

} // namespace tolvanta
