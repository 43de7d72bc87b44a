#include "typeset/expr_class.h"

#include "typeset/pixel_math.h"

namespace tolvanta {

TExprClass::TExprClass()
{
    Font.OnChange = [this] { FontNotify(); };
}

TExprClass::~TExprClass()
{
    // Free the sibling list iteratively: long lists must not recurse once per member.
    TExprPtr rest = std::move(Next);
    while (rest)
        rest = std::move(rest->Next);
}

void TExprClass::FontChanged() { ToCalc = tcAll; }

void TExprClass::CanvasChanged() {}

void TExprClass::SetCanvasFont()
{
    Canvas->Font = Font.Data();
    Canvas->Font.Color = GetColor();
}

void TExprClass::Paint(int, int) {}

bool TExprClass::IsOperation() { return false; }

bool TExprClass::ArgNeedBrackets() { return true; }

int TExprClass::CalcWidth() { return 0; }

int TExprClass::CalcHeight() { return 0; }

int TExprClass::CalcMidLine(bool Down) { return Down ? -((Height() - 1) / 2) : Height() / 2; }

int TExprClass::CalcUpperIndexX() { return Width(); }

int TExprClass::CalcLowerIndexX() { return Width(); }

int TExprClass::CalcUpperIndexY() { return TextHeight("A") / 2; }

int TExprClass::CalcLowerIndexY() { return Height() - TextHeight("A") / 2 - 2; }

int TExprClass::CalcCapDY() { return 0; }

void TExprClass::CalcCapShifts(int& Left, int& Right) { Left = Right = 0; }

int TExprClass::JoinFlags() { return jfMayFollowFactor | jfFactorMayFollow; }

void TExprClass::SetNext(TExprPtr E)
{
    Next = std::move(E);
    if (Next)
        Next->SetParent(Parent);
}

void TExprClass::SetParent(TExprClass* P)
{
    for (TExprClass* e = this; e; e = e->Next.get())
        e->Parent = P;
}

TExprClass* TExprClass::Last()
{
    TExprClass* e = this;
    while (e->Next)
        e = e->Next.get();
    return e;
}

void TExprClass::AddNext(TExprPtr E)
{
    if (!E)
        return;
    TExprClass* added = E.get();
    Last()->Next = std::move(E);
    added->SetFont(Font.Data());
    added->SetCanvas(Canvas);
}

TExprPtr TExprClass::CutOffNext() { return std::move(Next); }

TColor TExprClass::GetColor() const
{
    for (const TExprClass* e = this; e; e = e->Parent)
        if (e->Color != clNone)
            return e->Color;
    return clBlack;
}

void TExprClass::SetColor(TColor NewColor)
{
    for (TExprClass* e = this; e; e = e->Next.get())
        e->Color = NewColor;
}

void TExprClass::SetCanvas(TCanvas* NewCanvas)
{
    if (NewCanvas == Canvas)
        return;
    Canvas = NewCanvas;
    if (Canvas) {
        ToCalc = tcAll;
        CalcUnits();
    } else {
        ToCalc = 0;
    }
    CanvasChanged();
    PassCanvasToNext();
}

void TExprClass::SetFont(const TFont& F)
{
    Font.AssignSilently(F);
    FontNotify();
}

void TExprClass::FontNotify()
{
    if (Canvas)
        CalcUnits();
    FontChanged();
    PassFontToNext();
}

void TExprClass::CopyUnits(const TExprClass& Giver)
{
    ThickX = Giver.ThickX;
    ThickY = Giver.ThickY;
    UnitV = Giver.UnitV;
    UnitH = Giver.UnitH;
}

// Siblings take the font (or canvas) and units of the element before them; they are
// all the same, so one loop replaces a recursion as deep as the list is long.
void TExprClass::PassFontToNext()
{
    if (Next)
        Next->AssignFont(Font.Data(), *this);
}

void TExprClass::PassCanvasToNext()
{
    if (Next)
        Next->AssignCanvas(Canvas, *this);
}

void TExprClass::AssignFont(const TFont& F, const TExprClass& Giver)
{
    for (TExprClass* e = this; e; e = e->Next.get()) {
        e->Font.AssignSilently(F);
        e->CopyUnits(Giver);
        e->FontChanged();
    }
}

void TExprClass::AssignCanvas(TCanvas* Cv, const TExprClass& Giver)
{
    for (TExprClass* e = this; e; e = e->Next.get()) {
        e->Canvas = Cv;
        if (Cv)
            e->ToCalc = tcAll;
        e->CopyUnits(Giver);
        e->CanvasChanged();
    }
}

void TExprClass::CalcUnits()
{
    SetCanvasFont();
    UnitV = Canvas->TextHeight("+") / 27.6;
    const int ppiX = Canvas->PixelsPerInchX();
    const int ppiY = Canvas->PixelsPerInchY();
    UnitH = UnitV * ppiY / ppiX;
    // A stroke never vanishes, even in fonts whose underscore has no measurable ink.
    ThickY = std::max(1, Canvas->GlyphMetrics(u'_').BlackBoxY);
    ThickX = std::max(1, Round(double(ppiX) * ThickY / ppiY));
}

TFont TExprClass::ReducedFont() const
{
    TFont f = Font.Data();
    f.Height = ReducedHeight(f.Height);
    return f;
}

TSize TExprClass::TextExtent(std::string_view cp1251)
{
    SetCanvasFont();
    return Canvas->TextExtent(cp1251);
}

void TExprClass::SetLineStyle()
{
    const TColor c = GetColor();
    Canvas->Pen = TPen{TPenStyle::Solid, 1, c};
    Canvas->Brush = TBrush{TBrushStyle::Solid, c};
}

void TExprClass::Draw(int X, int Y, int HAlign, int VAlign)
{
    switch (HAlign) {
    case ehCenter:
        X -= Width() / 2;
        break;
    case ehRight:
        X -= Width() - 1;
        break;
    }
    switch (VAlign) {
    case evMidLine:
        Y -= MidLineUp();
        break;
    case evBottom:
        Y -= Height() - 1;
        break;
    }
    // The canvas outputs text transparently from the top left of its cell.
    SetCanvasFont();
    Paint(X, Y);
}

int TExprClass::Cached(std::uint32_t bit, int& value, int (TExprClass::*calc)())
{
    if (ToCalc & bit) {
        value = (this->*calc)();
        ToCalc &= ~bit;
    }
    return value;
}

int TExprClass::Width() { return Cached(tcWidth, FWidth, &TExprClass::CalcWidth); }
int TExprClass::Height() { return Cached(tcHeight, FHeight, &TExprClass::CalcHeight); }
int TExprClass::UpperIndexX()
{
    return Cached(tcUpperIndexX, FUpperIndexX, &TExprClass::CalcUpperIndexX);
}
int TExprClass::LowerIndexX()
{
    return Cached(tcLowerIndexX, FLowerIndexX, &TExprClass::CalcLowerIndexX);
}
int TExprClass::UpperIndexY()
{
    return Cached(tcUpperIndexY, FUpperIndexY, &TExprClass::CalcUpperIndexY);
}
int TExprClass::LowerIndexY()
{
    return Cached(tcLowerIndexY, FLowerIndexY, &TExprClass::CalcLowerIndexY);
}
int TExprClass::CapDY() { return Cached(tcCapDY, FCapDY, &TExprClass::CalcCapDY); }

int TExprClass::MidLineUp()
{
    if (ToCalc & tcMidLineUp) {
        FMidLineUp = CalcMidLine(false);
        ToCalc &= ~tcMidLineUp;
    }
    return FMidLineUp;
}

int TExprClass::MidLineDn()
{
    if (ToCalc & tcMidLineDn) {
        FMidLineDn = CalcMidLine(true);
        ToCalc &= ~tcMidLineDn;
    }
    return FMidLineDn;
}

void TExprClass::EnsureCapShifts()
{
    if (ToCalc & tcCapShifts) {
        CalcCapShifts(FCapShiftLeft, FCapShiftRight);
        ToCalc &= ~tcCapShifts;
    }
}

int TExprClass::CapShiftLeft()
{
    EnsureCapShifts();
    return FCapShiftLeft;
}

int TExprClass::CapShiftRight()
{
    EnsureCapShifts();
    return FCapShiftRight;
}

} // namespace tolvanta
