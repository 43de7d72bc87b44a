/*
 * The base typeset element: every metric (width, height, midline rows, index positions, cap space
 * and shifts) is computed lazily by a virtual Calc method and cached until its bit in ToCalc is
 * set again. Changing the font or canvas marks all metrics stale, recomputes the stroke and
 * spacing units, and hands the font or canvas on to the following siblings in one loop. Subclasses
 * override the Calc methods and Paint, and Draw turns an aligned anchor into the top-left corner
 * Paint expects. Colour is looked up through the parents.
 */
#include "typeset/expr_class.h"

#include "typeset/pixel_math.h"

namespace tolvanta {

Expr::Expr()
{
    // Any change made through Font reaches the element and its siblings by the same path as
    // SetFont.
    Font.OnChange = [this] { FontNotify(); };
}

Expr::~Expr()
{
    // Free the sibling list iteratively: long lists must not recurse once per member.
    ExprPtr rest = std::move(Next);
    while (rest)
        rest = std::move(rest->Next);
}

void Expr::FontChanged()
{
    ToCalc = Recalc::All;
}

void Expr::CanvasChanged() {}

void Expr::SetCanvasFont()
{
    Canvas->Font = Font.Data();
    Canvas->Font.Color = GetColor();
}

void Expr::Paint(int, int) {}

bool Expr::IsOperation()
{
    return false;
}

bool Expr::ArgNeedBrackets()
{
    return true;
}

int Expr::CalcWidth()
{
    return 0;
}

int Expr::CalcHeight()
{
    return 0;
}

int Expr::CalcMidLine(bool Down)
{
    // For height 5 the midline has 2 rows above and -2 below; for height 4, 2 above and -1 below,
    // so the odd row goes on top.
    return Down ? -((Height() - 1) / 2) : Height() / 2;
}

int Expr::CalcUpperIndexX()
{
    return Width();
}

int Expr::CalcLowerIndexX()
{
    return Width();
}

int Expr::CalcUpperIndexY()
{
    return TextHeight("A") / 2;
}

int Expr::CalcLowerIndexY()
{
    // Mirrors CalcUpperIndexY from the bottom, with two more rows of lift.
    return Height() - TextHeight("A") / 2 - 2;
}

int Expr::CalcCapDY()
{
    return 0;
}

void Expr::CalcCapShifts(int& Left, int& Right)
{
    Left = Right = 0;
}

int Expr::JoinFlags()
{
    return Join::MayFollowFactor | Join::FactorMayFollow;
}

void Expr::SetNext(ExprPtr E)
{
    Next = std::move(E);
    // The whole appended chain gets this element's parent.
    if (Next)
        Next->SetParent(Parent);
}

void Expr::SetParent(Expr* P)
{
    for (Expr* e = this; e; e = e->Next.get())
        e->Parent = P;
}

Expr* Expr::Last()
{
    Expr* e = this;
    while (e->Next)
        e = e->Next.get();
    return e;
}

void Expr::AddNext(ExprPtr E)
{
    if (!E)
        return;
    Expr* added = E.get();
    // SetFont and SetCanvas then pass the font and canvas on to the siblings that follow the added
    // element.
    Last()->Next = std::move(E);
    added->SetFont(Font.Data());
    added->SetCanvas(Canvas);
}

ExprPtr Expr::CutOffNext()
{
    return std::move(Next);
}

RgbColor Expr::GetColor() const
{
    // The first explicit colour found on the way up wins; black is used when no element sets one.
    for (const Expr* e = this; e; e = e->Parent)
        if (e->Color != Rgb::Inherit)
            return e->Color;
    return Rgb::Black;
}

void Expr::SetColor(RgbColor NewColor)
{
    // Also colours the siblings that follow, not only this element.
    for (Expr* e = this; e; e = e->Next.get())
        e->Color = NewColor;
}

void Expr::SetCanvas(AbstractCanvas* NewCanvas)
{
    // Skipping an unchanged canvas keeps every cached metric.
    if (NewCanvas == Canvas)
        return;
    Canvas = NewCanvas;
    if (Canvas) {
        ToCalc = Recalc::All;
        CalcUnits();
    } else {
        // Without a canvas nothing can be measured, so the cache keeps its last values as they
        // are.
        ToCalc = 0;
    }
    CanvasChanged();
    PassCanvasToNext();
}

void Expr::SetFont(const FontSpec& F)
{
    Font.AssignSilently(F);
    // The font is stored quietly and then announced once here, so the change is handled by a
    // single notification.
    FontNotify();
}

void Expr::FontNotify()
{
    if (Canvas)
        CalcUnits();
    FontChanged();
    PassFontToNext();
}

void Expr::CopyUnits(const Expr& Giver)
{
    ThickX = Giver.ThickX;
    ThickY = Giver.ThickY;
    UnitV = Giver.UnitV;
    UnitH = Giver.UnitH;
}

// Siblings take the font (or canvas) and units of the element before them; they are
// all the same, so one loop replaces a recursion as deep as the list is long.
void Expr::PassFontToNext()
{
    if (Next)
        Next->AssignFont(Font.Data(), *this);
}

void Expr::PassCanvasToNext()
{
    if (Next)
        Next->AssignCanvas(Canvas, *this);
}

void Expr::AssignFont(const FontSpec& F, const Expr& Giver)
{
    for (Expr* e = this; e; e = e->Next.get()) {
        e->Font.AssignSilently(F);
        e->CopyUnits(Giver);
        e->FontChanged();
    }
}

void Expr::AssignCanvas(AbstractCanvas* Cv, const Expr& Giver)
{
    for (Expr* e = this; e; e = e->Next.get()) {
        e->Canvas = Cv;
        if (Cv)
            e->ToCalc = Recalc::All;
        e->CopyUnits(Giver);
        e->CanvasChanged();
    }
}

void Expr::CalcUnits()
{
    SetCanvasFont();
    // The units scale with the font; a "+" 69 pixels high gives UnitV 2.5.
    UnitV = Canvas->TextHeight("+") / 27.6;
    const int ppiX = Canvas->PixelsPerInchX();
    const int ppiY = Canvas->PixelsPerInchY();
    // UnitH is UnitV corrected for non-square pixels; with equal resolutions the two are the same.
    UnitH = UnitV * ppiY / ppiX;
    // A stroke never vanishes, even in fonts whose underscore has no measurable ink.
    ThickY = std::max(1, Canvas->GlyphMetrics(u'_').BlackBoxY);
    // ThickX turns the stroke height into the same physical width: ThickY 2 at 144 by 96 dpi gives
    // 3.
    ThickX = std::max(1, Round(double(ppiX) * ThickY / ppiY));
}

FontSpec Expr::ReducedFont() const
{
    FontSpec f = Font.Data();
    f.Height = ReducedHeight(f.Height);
    return f;
}

Size Expr::TextExtent(std::string_view utf8)
{
    SetCanvasFont();
    return Canvas->TextExtent(utf8);
}

void Expr::SetLineStyle()
{
    const RgbColor c = GetColor();
    Canvas->Pen = PenSpec{PenStyle::Solid, 1, c};
    Canvas->Brush = BrushSpec{BrushStyle::Solid, c};
}

void Expr::Draw(int X, int Y, HAlign h, VAlign v)
{
    switch (h) {
    case HAlign::Left:
        break;
    case HAlign::Center:
        X -= Width() / 2;
        break;
    case HAlign::Right:
        // X is taken as the element's last column, hence the minus one.
        X -= Width() - 1;
        break;
    }
    switch (v) {
    case VAlign::Top:
        break;
    case VAlign::MidLine:
        // Y names the midline row, and MidLineUp counts the rows down to it, that row included.
        Y -= MidLineUp();
        break;
    case VAlign::Bottom:
        Y -= Height() - 1;
        break;
    }
    // The canvas outputs text transparently from the top left of its cell.
    SetCanvasFont();
    Paint(X, Y);
}

int Expr::Cached(std::uint32_t bit, int& value, int (Expr::*calc)())
{
    // Set bits mean stale; the value is recomputed once and served from the cache until
    // FontChanged or a new canvas sets the bits again.
    if (ToCalc & bit) {
        value = (this->*calc)();
        ToCalc &= ~bit;
    }
    return value;
}

int Expr::Width()
{
    return Cached(Recalc::Width, m_width, &Expr::CalcWidth);
}
int Expr::Height()
{
    return Cached(Recalc::Height, m_height, &Expr::CalcHeight);
}
int Expr::UpperIndexX()
{
    return Cached(Recalc::UpperIndexX, m_upperIndexX, &Expr::CalcUpperIndexX);
}
int Expr::LowerIndexX()
{
    return Cached(Recalc::LowerIndexX, m_lowerIndexX, &Expr::CalcLowerIndexX);
}
int Expr::UpperIndexY()
{
    return Cached(Recalc::UpperIndexY, m_upperIndexY, &Expr::CalcUpperIndexY);
}
int Expr::LowerIndexY()
{
    return Cached(Recalc::LowerIndexY, m_lowerIndexY, &Expr::CalcLowerIndexY);
}
int Expr::CapDY()
{
    return Cached(Recalc::CapDY, m_capDY, &Expr::CalcCapDY);
}

int Expr::MidLineUp()
{
    // The two midline halves come from one CalcMidLine, told apart by its flag, but each half has
    // its own cache bit.
    if (ToCalc & Recalc::MidLineUp) {
        m_midLineUp = CalcMidLine(false);
        ToCalc &= ~Recalc::MidLineUp;
    }
    return m_midLineUp;
}

int Expr::MidLineDn()
{
    if (ToCalc & Recalc::MidLineDn) {
        m_midLineDn = CalcMidLine(true);
        ToCalc &= ~Recalc::MidLineDn;
    }
    return m_midLineDn;
}

void Expr::EnsureCapShifts()
{
    // Both shifts come from one call, so they share a single bit.
    if (ToCalc & Recalc::CapShifts) {
        CalcCapShifts(m_capShiftLeft, m_capShiftRight);
        ToCalc &= ~Recalc::CapShifts;
    }
}

int Expr::CapShiftLeft()
{
    EnsureCapShifts();
    return m_capShiftLeft;
}

int Expr::CapShiftRight()
{
    EnsureCapShifts();
    return m_capShiftRight;
}

} // namespace tolvanta
