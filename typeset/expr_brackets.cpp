#include "typeset/expr_brackets.h"

#include "typeset/bracket_outlines.h"
#include "typeset/expr_functions.h"

namespace tolvanta {

// ---- TExprBracketed

TExprBracketed::TExprBracketed(TExprPtr Son, std::uint8_t LeftKind, std::uint8_t RightKind)
    : TExprChain(std::move(Son)), LeftKind(LeftKind), RightKind(RightKind)
{
}

bool TExprBracketed::BracketsShown() { return true; }

void TExprBracketed::RemoveBrackets()
{
    LeftKind = RightKind = bkNone;
    ToCalc |= tcWidth | tcHeight | tcCapShifts | tcCapDY;
}

int TExprBracketed::BracketWidth(std::uint8_t Kind)
{
    const int TX = ThickX;
    switch (Kind) {
    case bkRound:
        return RoundBracketBulge(Height()) + 2 * TX;
    case bkSquare:
        return 5 * TX;
    case bkBrace:
        return 7 * TX;
    case bkBar:
        return 3 * TX;
    default:
        return 0;
    }
}

// The brace outline is symmetric about a middle row only when the height minus TY is
// even; the extra row keeps it so. Height and lower midline change together.
int TExprBracketed::BraceExtraRow()
{
    if (!BracketsShown() || (LeftKind != bkBrace && RightKind != bkBrace))
        return 0;
    return (TExprChain::CalcHeight() + ThickY) % 2 != 0 ? 1 : 0;
}

int TExprBracketed::CalcWidth()
{
    const int w = TExprChain::CalcWidth();
    return BracketsShown() ? w + BracketWidth(LeftKind) + BracketWidth(RightKind) : w;
}

// Brackets or not, TY stays free above and below the members.
int TExprBracketed::CalcHeight() { return TExprChain::CalcHeight() + 2 * ThickY + BraceExtraRow(); }

int TExprBracketed::CalcMidLine(bool Down)
{
    if (Down)
        return TExprChain::CalcMidLine(true) - ThickY - BraceExtraRow();
    return TExprChain::CalcMidLine(false) + ThickY;
}

int TExprBracketed::CalcCapDY() { return HasBracket() ? 0 : TExprChain::CalcCapDY(); }

void TExprBracketed::CalcCapShifts(int& Left, int& Right)
{
    if (HasBracket())
        Left = Right = 0;
    else
        TExprChain::CalcCapShifts(Left, Right);
}

int TExprBracketed::JoinFlags()
{
    if (BracketsShown() && LeftKind != bkNone && RightKind != bkNone) {
        const int enclosed = jfMayFollowFactor | jfFactorMayFollow | jfBrackets;
        return LeftKind == bkRound && RightKind == bkRound ? enclosed | jfRoundBrackets
                                                           : enclosed;
    }
    return TExprChain::JoinFlags();
}

void TExprBracketed::PaintBracket(std::uint8_t Kind, int x0, int Y, bool Right)
{
    const int H = Height(), TX = ThickX, TY = ThickY;
    std::vector<TPoint> outline;
    switch (Kind) {
    case bkRound:
        outline = RoundBracketOutline(x0, Y, H, TX, TY);
        break;
    case bkSquare:
        outline = SquareBracketOutline(x0, Y, H, TX, TY);
        break;
    case bkBrace:
        outline = BraceOutline(x0, Y, H, TX, TY);
        break;
    case bkBar:
        outline = BarOutline(x0, Y, H, TX, TY);
        break;
    default:
        return;
    }
    if (Right)
        outline = MirrorOutline(std::move(outline), x0, BracketWidth(Kind), x0);
    SetLineStyle();
    Canvas->BezierPath(outline);
}

void TExprBracketed::Paint(int X, int Y)
{
    const int mid = Y + MidLineUp();
    if (!HasBracket()) {
        PaintMembers(X, mid);
        return;
    }
    PaintBracket(LeftKind, X, Y, false);
    const int membersX = X + BracketWidth(LeftKind);
    PaintMembers(membersX, mid);
    PaintBracket(RightKind, membersX + TExprChain::CalcWidth(), Y, true);
}

// ---- TExprRound, TExprArgument, TExprBase

TExprRound::TExprRound(TExprPtr Son) : TExprBracketed(std::move(Son), bkRound, bkRound) {}

// Not marked as round-bracketed on both sides, so a fraction never removes them.
int TExprRound::JoinFlags() { return jfMayFollowFactor | jfFactorMayFollow | jfBrackets; }

TExprArgument::TExprArgument(TExprPtr Son) : TExprBracketed(std::move(Son), bkRound, bkRound) {}

bool TExprArgument::BracketsShown()
{
    if (Forced)
        return true;
    if (auto* func = dynamic_cast<TExprCommonFunc*>(Parent))
        if (func->Son && func->Son->ArgNeedBrackets())
            return true;
    for (TExprClass* e = Son.get(); e; e = e->Next.get())
        if (e->IsOperation())
            return true;
    return false;
}

void TExprArgument::ForceBrackets()
{
    Forced = true;
    ToCalc = tcAll;
}

TExprBase::TExprBase(TExprPtr Son) : TExprBracketed(std::move(Son), bkRound, bkRound) {}

bool TExprBase::BracketsShown() { return Son && Son->Next; }

} // namespace tolvanta
