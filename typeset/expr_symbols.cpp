/*
 * Measures and paints single-character elements. ExprExtSymbol draws one UTF-16 code, widening its
 * box by any negative left and right bearings so overhanging ink stays inside; it takes accent and
 * index offsets from fixed code ranges. ExprSign builds the SignCode values from text pieces,
 * rectangles and polygons, with 2 TX of padding on each side, and draws any other code as a glyph.
 * ExprPlank, ExprLambda, ExprNabla and ExprAsterix make the glyph italic, add a bar, turn it or
 * lower it.
 */
#include "typeset/expr_symbols.h"

#include "typeset/pixel_math.h"

#include <climits>

namespace tolvanta {

namespace {

bool GreekCapital(char16_t c)
{
    // Codes 913..929 and 931..937; 930 is left out.
    return (c >= 913 && c <= 929) || (c >= 931 && c <= 937);
}

} // namespace

// ---- ExprExtSymbol

ExprExtSymbol::ExprExtSymbol(char16_t code) : Code(code) {}

int ExprExtSymbol::LeftOverhang()
{
    SetCanvasFont();
    CharAbc abc;
    // If CharWidths fails no overhang is added; only a negative A bearing counts, returned as a
    // positive magnitude.
    return Canvas->CharWidths(Code, abc) && abc.A < 0 ? -abc.A : 0;
}

int ExprExtSymbol::RightOverhang()
{
    SetCanvasFont();
    CharAbc abc;
    return Canvas->CharWidths(Code, abc) && abc.C < 0 ? -abc.C : 0;
}

int ExprExtSymbol::CalcWidth()
{
    SetCanvasFont();
    // Both overhangs are added so that Paint, which shifts the glyph right by LeftOverhang, keeps
    // all its ink inside the box.
    return Canvas->CharExtent(Code).cx + LeftOverhang() + RightOverhang();
}

int ExprExtSymbol::CalcHeight()
{
    SetCanvasFont();
    return Canvas->CharExtent(Code).cy;
}

void ExprExtSymbol::Paint(int X, int Y)
{
    const int x = X + LeftOverhang();
    Canvas->DrawChar(x, Y, Code);
}

int ExprExtSymbol::CalcCapDY()
{
    const char16_t c = Code;
    if (c == 8230) // an ellipsis never lowers an accent
        return Round(2147483647.0 - UnitH);
    if (GreekCapital(c) || c == 946 || c == 948 || c == 950 || c == 952 || c == 955 || c == 958)
        return Round(4 * UnitH);
    if (c == 945 || c == 947 || c == 949 || c == 951 || c == 953 || c == 954 || c == 956 ||
        c == 957 || (c >= 959 && c <= 961) || (c >= 963 && c <= 969))
        return Round(8.8 * UnitH);
    // Codes outside the listed sets have no room above them.
    return 0;
}

void ExprExtSymbol::CalcCapShifts(int& Left, int& Right)
{
    const char16_t c = Code;
    const bool leftShifted =
        c == 913 || (c >= 915 && c <= 929) || (c >= 931 && c <= 937) || c == 952;
    // Codes 913, 915..929, 931..937 and 952 shift left by one unit; 914 and 930 do not.
    Left = leftShifted ? Round(UnitV) : 0;
    double right = 0;
    if (GreekCapital(c))
        right = -1;
    else if (c == 949)
        right = 1;
    else if (c == 952)
        right = -0.5;
    // Right is in units, so with UnitV 4 code 952 gives -2 and a GreekCapital code gives -4.
    Right = Round(right * UnitV);
}

int ExprExtSymbol::CalcUpperIndexX()
{
    // Only code 8706 moves a superscript 2 units past the box.
    return Code == 8706 ? Width() + Round(2 * UnitV) : Width();
}

// ---- ExprPlank

ExprPlank::ExprPlank() : ExprExtSymbol(295) {}

void ExprPlank::SetCanvasFont()
{
    ExprExtSymbol::SetCanvasFont();
    // Italic is added on top of the base selection, so every measurement through SetCanvasFont
    // sees the italic glyph.
    Canvas->Font.Style |= FontStyle::Italic;
}

int ExprPlank::CalcCapDY()
{
    return Round(4 * UnitH);
}

void ExprPlank::CalcCapShifts(int& Left, int& Right)
{
    // Both sides shift by one unit whatever the glyph.
    Left = Right = Round(UnitV);
}

// ---- ExprSign

ExprSign::ExprSign(char16_t code) : ExprExtSymbol(code) {}

int ExprSign::SymbolWidth()
{
    switch (Code) {
    case SignCode::MuchLess:
    case SignCode::MuchGreater:
        // Paint overlaps two glyphs, the second starting at 0.7 of a width, so 1.7 widths are
        // reserved.
        return Round(1.7 * TextWidth("<"));
    case SignCode::LessSimilar:
    case SignCode::GreaterSimilar:
        return TextWidth("<");
    case SignCode::PlusMinus:
    case SignCode::MinusPlus:
        return TextWidth("+");
    case SignCode::EqualSimilar:
        return TextWidth("~");
    case SignCode::Perpendicular:
    case SignCode::Angle: {
        const int w = TextWidth("_");
        // The width takes the parity of ThickX, so (W - TX) / 2 in Paint centres the stem exactly:
        // w 9 with TX 2 becomes 10.
        return w % 2 != ThickX % 2 ? w + 1 : w;
    }
    default:
        return ExprExtSymbol::CalcWidth();
    }
}

int ExprSign::CalcWidth()
{
    // Parallel ignores the glyph: two TX-wide bars at 2 TX and 5 TX fill 8 TX.
    return Code == SignCode::Parallel ? 8 * ThickX : SymbolWidth() + 4 * ThickX;
}

// A plus raised (bar below) or lowered (bar above) by one stroke, with a bar as wide as
// its ink and one stroke of gap between them.
void ExprSign::PaintPlusWithBar(int x0, int Y, bool barBelow)
{
    const int TY = ThickY;
    SetCanvasFont();
    const FontExtents tm = Canvas->TextMetrics();
    const GlyphBox g = Canvas->GlyphMetrics(u'+');
    const int ascent = tm.Height - tm.Descent;
    // PlusMinus draws the plus one stroke higher with the bar under its ink; MinusPlus draws it
    // one stroke lower with the bar above; either way a gap of TY is left.
    const int plusY = barBelow ? Y - TY : Y + TY;
    Canvas->DrawText(x0, plusY, "+");
    // Ascent minus the glyph origin's height turns the glyph origin into the row of the ink top
    // inside the drawn text.
    const int inkTop = plusY + ascent - g.OriginY;
    const int barTop = barBelow ? inkTop + g.BlackBoxY + TY : inkTop - 2 * TY;
    SetLineStyle();
    Canvas->DrawRectangle({x0 + g.OriginX, barTop, x0 + g.OriginX + g.BlackBoxX, barTop + TY});
}

void ExprSign::Paint(int X, int Y)
{
    const int TX = ThickX, TY = ThickY, W = Width();
    const int x0 = X + 2 * TX;
    switch (Code) {
    case SignCode::MuchLess:
    case SignCode::MuchGreater: {
        const char* s = Code == SignCode::MuchLess ? "<" : ">";
        const int w = TextWidth(s);
        Canvas->DrawText(x0, Y, s);
        Canvas->DrawText(x0 + Round(0.7 * w), Y, s);
        break;
    }
    case SignCode::LessSimilar:
    case SignCode::GreaterSimilar:
        SetCanvasFont();
        Canvas->DrawText(x0, Y, Code == SignCode::LessSimilar ? "<" : ">");
        // The tilde goes 7 units lower, under the relation glyph.
        Canvas->DrawText(x0, Y + Round(7 * UnitH), "~");
        break;
    case SignCode::PlusMinus:
    case SignCode::MinusPlus:
        PaintPlusWithBar(x0, Y, Code == SignCode::PlusMinus);
        break;
    case SignCode::EqualSimilar: {
        SetCanvasFont();
        Canvas->DrawText(x0, Y - Round(4.5 * UnitH), "~");
        const int top = Y + Round(15.5 * UnitH);
        SetLineStyle();
        Canvas->DrawRectangle(
            {x0 + Round(0.5 * UnitV), top, X + W - 2 * TX - Round(0.6 * UnitV), top + TY});
        break;
    }
    case SignCode::Parallel: {
        SetCanvasFont();
        const FontExtents tm = Canvas->TextMetrics();
        SetLineStyle();
        for (int x : {X + 2 * TX, X + 5 * TX})
            Canvas->DrawRectangle({x, Y + tm.Descent, x + TX, Y + tm.Ascent + 1});
        break;
    }
    case SignCode::Perpendicular:
    case SignCode::Angle: {
        SetCanvasFont();
        const FontExtents tm = Canvas->TextMetrics();
        const int barTop = Y + tm.Ascent - TY + 1;
        const int stemTop = Y + Round(4 * UnitH) + tm.Descent;
        SetLineStyle();
        Canvas->DrawRectangle({X + 2 * TX, barTop, X + W - 2 * TX, Y + tm.Ascent + 1});
        if (Code == SignCode::Perpendicular) {
            // Exact only because SymbolWidth gave W the parity of TX.
            const int xv = X + (W - TX) / 2;
            Canvas->DrawRectangle({xv, stemTop, xv + TX, barTop});
        } else {
            // The leg is a band TY rows thick from the bar's left end up to the centre at stemTop.
            const Point leg[4] = {{X + 2 * TX, barTop},
                                  {X + W / 2, stemTop},
                                  {X + W / 2, stemTop + TY - 1},
                                  {X + 2 * TX, barTop + TY - 1}};
            Canvas->DrawPolygon(leg);
        }
        break;
    }
    default:
        Canvas->DrawChar(x0, Y, Code);
    }
}

bool ExprSign::IsOperation()
{
    return Code == SignCode::PlusMinus || Code == SignCode::MinusPlus || Code == u'+' ||
           Code == 8722;
}

int ExprSign::JoinFlags()
{
    // A plain plus counts as an operation but does not report BeginsWithSign.
    return Code == SignCode::PlusMinus || Code == SignCode::MinusPlus || Code == 8722
               ? Join::BeginsWithSign
               : 0;
}

int ExprSign::CalcCapDY()
{
    return INT_MAX;
}

// ---- ExprComma, ExprLambda, ExprNabla, ExprAsterix

ExprComma::ExprComma() : ExprExtSymbol(u',') {}

bool ExprComma::IsOperation()
{
    return true;
}

int ExprComma::CalcCapDY()
{
    return INT_MAX;
}

ExprLambda::ExprLambda() : ExprExtSymbol(955) {}

void ExprLambda::Paint(int X, int Y)
{
    ExprExtSymbol::Paint(X, Y);
    // The bar crosses the glyph 9 units below the box top, inset 1.5 units on the left and 2 on
    // the right.
    const int top = Y + Round(9 * UnitH);
    SetLineStyle();
    Canvas->DrawRectangle(
        {X + Round(1.5 * UnitV), top, X + Width() - Round(2 * UnitV), top + ThickY});
}

ExprNabla::ExprNabla() : ExprExtSymbol(916) {}

// The turned glyph is output from the bottom right corner of the box, so it lands in it.
void ExprNabla::Paint(int X, int Y)
{
    SetCanvasFont();
    const Size extent = Canvas->CharExtent(Code);
    // The glyph is turned and output from the far corner so it lands inside the box; orientation
    // is set back to 0 afterwards, not to any earlier value.
    Canvas->Font.Orientation = 1800;
    Canvas->DrawChar(X + extent.cx, Y + extent.cy, Code);
    Canvas->Font.Orientation = 0;
}

ExprAsterix::ExprAsterix() : ExprSimple("*") {}

void ExprAsterix::Paint(int X, int Y)
{
    // Only the drawing moves down 8 units; width and height stay those of the "*" text.
    Canvas->DrawText(X, Y + Round(8 * UnitH), Text);
}

} // namespace tolvanta
