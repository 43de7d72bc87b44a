/*
 * Measures and paints a chain of members framed by an optional bracket on each side, and decides
 * per subclass whether that frame shows. Width adds each visible bracket's width to the members'
 * width. Height always adds ThickY above and below, plus a parity row for braces, and the midlines
 * shift to match. While brackets show, they zero the cap offsets and let the group be juxtaposed
 * on either side. Painting draws the left outline, then the members on the shared midline, then
 * the mirrored right outline.
 */
#include "typeset/expr_brackets.h"

#include "typeset/bracket_outlines.h"
#include "typeset/expr_functions.h"

namespace tolvanta {

// ---- ExprBracketed

ExprBracketed::ExprBracketed(ExprPtr child, BracketShape leftKind, BracketShape rightKind)
    : ExprChain(std::move(child)), LeftKind(leftKind), RightKind(rightKind)
{
}

bool ExprBracketed::BracketsShown()
{
    return true;
}

void ExprBracketed::RemoveBrackets()
{
    LeftKind = RightKind = BracketShape::None;
    // Both kinds become None, so HasBracket is false from now on. Width, height and cap values all
    // depend on that, so they are marked to be measured again.
    ToCalc |= Recalc::Width | Recalc::Height | Recalc::CapShifts | Recalc::CapDY;
}

int ExprBracketed::BracketWidth(BracketShape Kind)
{
    const int TX = ThickX;
    switch (Kind) {
    case BracketShape::Round:
        // The round bracket's width follows Height(), so measuring the width needs the height. The
        // other shapes have fixed widths in ThickX units.
        return RoundBracketBulge(Height()) + 2 * TX;
    case BracketShape::Square:
        return 5 * TX;
    case BracketShape::Brace:
        return 7 * TX;
    case BracketShape::Bar:
        return 3 * TX;
    default:
        return 0;
    }
}

// The brace outline is symmetric about a middle row only when the height minus TY is
// even; the extra row keeps it so. Height and lower midline change together.
int ExprBracketed::BraceExtraRow()
{
    if (!BracketsShown() || (LeftKind != BracketShape::Brace && RightKind != BracketShape::Brace))
        return 0;
    // For example, members 20 rows high with ThickY 3 give 23, which is odd, so one row is added.
    return (ExprChain::CalcHeight() + ThickY) % 2 != 0 ? 1 : 0;
}

int ExprBracketed::CalcWidth()
{
    const int w = ExprChain::CalcWidth();
    return BracketsShown() ? w + BracketWidth(LeftKind) + BracketWidth(RightKind) : w;
}

// Brackets or not, TY stays free above and below the members.
int ExprBracketed::CalcHeight()
{
    return ExprChain::CalcHeight() + 2 * ThickY + BraceExtraRow();
}

int ExprBracketed::CalcMidLine(bool Down)
{
    if (Down)
        return ExprChain::CalcMidLine(true) - ThickY - BraceExtraRow();
    return ExprChain::CalcMidLine(false) + ThickY;
}

int ExprBracketed::CalcCapDY()
{
    // A shown bracket keeps accents over the group at its own edges instead of following the
    // members' offsets.
    return HasBracket() ? 0 : ExprChain::CalcCapDY();
}

void ExprBracketed::CalcCapShifts(int& Left, int& Right)
{
    if (HasBracket())
        Left = Right = 0;
    else
        ExprChain::CalcCapShifts(Left, Right);
}

int ExprBracketed::JoinFlags()
{
    // Juxtaposition on both sides needs a bracket on each side. A one-sided frame, such as a brace
    // on the left only, falls back to the members' own flags.
    if (BracketsShown() && LeftKind != BracketShape::None && RightKind != BracketShape::None) {
        const int enclosed = Join::MayFollowFactor | Join::FactorMayFollow | Join::Brackets;
        return LeftKind == BracketShape::Round && RightKind == BracketShape::Round
                   ? enclosed | Join::RoundBrackets
                   : enclosed;
    }
    return ExprChain::JoinFlags();
}

void ExprBracketed::PaintBracket(BracketShape Kind, int x0, int Y, bool Right)
{
    const int H = Height(), TX = ThickX, TY = ThickY;
    std::vector<Point> outline;
    switch (Kind) {
    case BracketShape::Round:
        outline = RoundBracketOutline(x0, Y, H, TX, TY);
        break;
    case BracketShape::Square:
        outline = SquareBracketOutline(x0, Y, H, TX, TY);
        break;
    case BracketShape::Brace:
        outline = BraceOutline(x0, Y, H, TX, TY);
        break;
    case BracketShape::Bar:
        outline = BarOutline(x0, Y, H, TX, TY);
        break;
    default:
        return;
    }
    if (Right)
        outline = MirrorOutline(std::move(outline), x0, BracketWidth(Kind), x0);
    SetLineStyle();
    Canvas->DrawBezierPath(outline);
}

void ExprBracketed::Paint(int X, int Y)
{
    const int mid = Y + MidLineUp();
    if (!HasBracket()) {
        PaintMembers(X, mid);
        return;
    }
    PaintBracket(LeftKind, X, Y, false);
    const int membersX = X + BracketWidth(LeftKind);
    PaintMembers(membersX, mid);
    // ExprChain::CalcWidth gives the width of the members alone, so the right bracket starts just
    // after them.
    PaintBracket(RightKind, membersX + ExprChain::CalcWidth(), Y, true);
}

// ---- ExprRound, ExprArgument, ExprBase

ExprRound::ExprRound(ExprPtr child)
    : ExprBracketed(std::move(child), BracketShape::Round, BracketShape::Round)
{
}

// Not marked as round-bracketed on both sides, so a fraction never removes them.
int ExprRound::JoinFlags()
{
    return Join::MayFollowFactor | Join::FactorMayFollow | Join::Brackets;
}

ExprArgument::ExprArgument(ExprPtr child)
    : ExprBracketed(std::move(child), BracketShape::Round, BracketShape::Round)
{
}

bool ExprArgument::BracketsShown()
{
    if (Forced)
        return true;
    // A function whose name asks for a bracketed argument shows brackets even around a single
    // plain member.
    if (auto* func = dynamic_cast<ExprCommonFunc*>(Parent))
        if (func->Child && func->Child->ArgNeedBrackets())
            return true;
    // Only top-level members are scanned, so an operation nested inside another element does not
    // count.
    for (Expr* e = Child.get(); e; e = e->Next.get())
        if (e->IsOperation())
            return true;
    return false;
}

void ExprArgument::ForceBrackets()
{
    Forced = true;
    ToCalc = Recalc::All;
}

ExprBase::ExprBase(ExprPtr child)
    : ExprBracketed(std::move(child), BracketShape::Round, BracketShape::Round)
{
}

bool ExprBase::BracketsShown()
{
    // An empty chain or a chain of one member shows no brackets, so a base of one member is drawn
    // bare.
    return Child && Child->Next;
}

} // namespace tolvanta
