// Symbols, numbers, fractions, radicals, brackets, indices and functions on the test
// canvas (em height 24: cell 30, advance 12, ThickX = ThickY = 3, reduced font em 17).

#include "layout_fixtures.h"
#include "typeset/expr_brackets.h"
#include "typeset/expr_functions.h"
#include "typeset/expr_index.h"
#include "typeset/expr_number.h"
#include "typeset/expr_ratio.h"
#include "typeset/expr_root.h"
#include "typeset/expr_symbols.h"
#include "typeset/number_text.h"
#include "typeset/pixel_math.h"

#include <gtest/gtest.h>

using namespace tolvanta;

namespace {

// Every test in this fixture shares one canvas, so draw operations pile up across `Draw` calls
// unless `Canvas.Ops` is cleared first.
struct ElementTest : ::testing::Test {
    TestCanvas Canvas;
    // The default -24 is the em-24 font from the file header; the tests pass a negative em height,
    // and strokes then come out as em / 8, e.g. 24 gives 3.
    void Attach(Expr& root, int height = -24)
    {
        root.SetCanvas(&Canvas);
        root.Font.SetHeight(height);
    }
};

TEST_F(ElementTest, FractionBarIsThickYRowsOnTheMidlineAndSpansTheParts)
{
    // Em 24 gives strokes of 3 rows (odd), em 16 strokes of 2 (even).
    for (int em : {24, 16}) {
        // Both loop passes draw on the shared canvas; without clearing, the second pass would find
        // two bar rectangles.
        Canvas.Ops.clear();
        ExprRatio ratio(Box(20, 30, 14), Box(40, 25, 12));
        Attach(ratio, -em);
        const int T = ratio.ThickY;
        ASSERT_EQ(T, em / 8);
        // Em 24 gives T = 3, W = 40 + 24 = 64 and m = 30 + 3 + 1 = 34; em 16 gives T = 2, W = 56
        // and m = 33.
        const int W = 40 + 8 * T, m = 30 + T + T / 2;
        EXPECT_EQ(ratio.Width(), W);
        // Numerator height plus denominator height plus three strokes: 30 + 9 + 25 = 64 for em 24.
        EXPECT_EQ(ratio.Height(), 30 + 3 * T + 25);
        EXPECT_EQ(ratio.MidLineUp(), m);
        EXPECT_EQ(ratio.MidLineDn(), -(25 + T + T / 2));

        ratio.Draw(0, 0, HAlign::Left, VAlign::Top);
        const auto rects = Canvas.OpsOf(DrawOp::Kind::Rect);
        ASSERT_EQ(rects.size(), 1u);
        const Rect bar = rects[0].R; // right and bottom excluded
        EXPECT_EQ(bar.Bottom - bar.Top, T);
        // Top + Bottom − 1 is twice the bar's centre row. For T = 3 the rows are 33 to 35, giving
        // 33 + 36 − 1 = 68 = 2 × 34. For even T the centre falls between rows, one lower: T = 2
        // gives rows 32 and 33, so 32 + 34 − 1 = 65.
        EXPECT_EQ(bar.Top + bar.Bottom - 1, 2 * m + (T % 2 == 0 ? -1 : 0)) << "centred on m";
        // The bar starts 3T in from the left, and its last column is 3T in from the right edge.
        EXPECT_EQ(bar.Left, 3 * T);
        EXPECT_EQ(bar.Right - 1, W - 3 * T);
    }
}

TEST_F(ElementTest, BracketWidthsByKind)
{
    // 34 rows of content + 2 × 3 free rows = 40; a brace adds a row because 40 − 3 is odd.
    // Each width is that of one bracket for the bracketed element's own height.
    struct Case {
        BracketShape Kind;
        int Height;
        int Width;
    };
    // The round bracket's width is a fraction of the height plus 6. Here 0.191192 × 40 ≈ 7.65,
    // which rounds to 8, so each bracket is 14 wide.
    for (const Case& c : {Case{BracketShape::Round, 40, Round(0.191192 * 40) + 6},
                          Case{BracketShape::Square, 40, 15}, Case{BracketShape::Brace, 41, 21},
                          Case{BracketShape::Bar, 40, 9}, Case{BracketShape::None, 40, 0}}) {
        ExprBracketed b(Box(50, 34, 16), c.Kind, c.Kind);
        Attach(b);
        ASSERT_EQ(b.Height(), c.Height) << int(c.Kind);
        EXPECT_EQ(b.Width(), 50 + 2 * c.Width) << int(c.Kind);
    }
}

TEST_F(ElementTest, BraceAddsARowWhenTheHeightMinusThickYWouldBeOdd)
{
    for (int content : {33, 34}) {
        for (BracketShape kind : {BracketShape::Brace, BracketShape::Square}) {
            ExprBracketed b(Box(10, content, content / 2), kind, BracketShape::None);
            Attach(b);
            // With 33 rows of content, 33 + 6 − 3 = 36 is even, so no row is added. With 34 rows
            // the sum is 37, which is odd, so a brace gets one more row; a square bracket never
            // does.
            const int extra = kind == BracketShape::Brace && (content + 6 - 3) % 2 != 0 ? 1 : 0;
            EXPECT_EQ(b.Height(), content + 6 + extra) << content << int(kind);
            EXPECT_EQ(b.MidLineUp(), content / 2 + 3);
            // `MidLineUp` does not change, so any added row goes below the midline; the upper
            // part, the midline row and the lower part must add up to the height.
            EXPECT_EQ(b.Height() - 1 - b.MidLineUp(), -b.MidLineDn()) << content << int(kind);
        }
    }
}

TEST_F(ElementTest, BracketOutlinesSitInTheirBoxesAndMirror)
{
    ExprBracketed b(Box(30, 34, 16), BracketShape::Square, BracketShape::Square);
    Attach(b);
    // Drawing at x = 100 shows that the outlines take the element's origin, not zero.
    b.Draw(100, 0, HAlign::Left, VAlign::Top);
    const auto paths = Canvas.OpsOf(DrawOp::Kind::Path);
    ASSERT_EQ(paths.size(), 2u);
    ASSERT_EQ(paths[0].Figs[0].size(), 22u);
    // Left: stem from 100 + TX, arms to 100 + 5 TX − 1; rows TY to H − TY − 1.
    EXPECT_EQ(BoundsOf(paths[0].Figs), (Rect{103, 3, 114, 36}));
    // Right: the mirror image in its own box after the 30 columns of members.
    EXPECT_EQ(BoundsOf(paths[1].Figs), (Rect{145, 3, 156, 36}));
}

TEST_F(ElementTest, FunctionArgumentsAreBracketedOnlyWhenNeeded)
{
    struct Case {
        const char* Name;
        ExprPtr Arg;
        bool Shown;
    };
    // A single variable after "sin" needs no brackets, but "f" always shows them. A sum, an
    // argument starting with a minus sign (U+2212) and a comma list each force brackets.
    Case cases[] = {{"sin", Var("x"), false},
                    {"f", Var("x"), true},
                    {"sin", List(Var("x"), std::make_unique<ExprSign>(u'+'), Text("1")), true},
                    {"sin", List(std::make_unique<ExprSign>(8722), Var("x")), true},
                    {"sin", List(Var("x"), std::make_unique<ExprComma>(), Var("y")), true}};
    for (Case& c : cases) {
        auto arg = std::make_unique<ExprArgument>(std::move(c.Arg));
        ExprArgument* a = arg.get();
        ExprFunc f(c.Name, std::move(arg));
        Attach(f);
        EXPECT_EQ(a->BracketsShown(), c.Shown) << c.Name;
        // `JoinFlags` reports 3 when the brackets are shown and 1 when they are not.
        EXPECT_EQ(f.JoinFlags(), c.Shown ? 3 : 1) << c.Name;
    }
    // sin² keeps the rule of "sin"; a forced argument shows its brackets anyway.
    auto arg = std::make_unique<ExprArgument>(Var("x"));
    ExprArgument* a = arg.get();
    ExprCommonFunc sin2(
        std::make_unique<ExprIndex>(std::make_unique<ExprFuncName>("sin"), nullptr, Text("2")),
        std::move(arg));
    // This is decided before any canvas is attached: the base under the index is still "sin", so
    // its rule applies.
    EXPECT_FALSE(a->BracketsShown());
    a->ForceBrackets();
    EXPECT_TRUE(a->BracketsShown());
}

TEST_F(ElementTest, IndicesHangFromTheBaseAnchors)
{
    ExprIndex index(Var("f"), Text("1"), Text("2"));
    Attach(index);
    Expr& f = *index.Child;
    // "A" is 30 high: upper index bottom on row 15, lower index top on row 30 − 15 − 2.
    ASSERT_EQ(f.UpperIndexY(), 15);
    ASSERT_EQ(f.LowerIndexY(), 13);
    // The 21-row reduced cell has its bottom on row 15, so u = 6 rows stick out above the base.
    // The lower cell starts on row 13, so l = 13 + 21 − 30 = 4 rows hang below.
    const int u = 21 - 15, l = 21 + 13 - 30; // reduced cells are 21 high
    EXPECT_EQ(index.Height(), 30 + u + l);
    EXPECT_EQ(index.MidLineUp(), 15 + u);
    EXPECT_EQ(index.MidLineDn(), -14 - l);
    // The upper index starts 2 `UnitV` right of the letter's advance and the lower one 3 `UnitV`
    // left of it, so the lower index tucks under the letter's slant.
    const int upperX = 12 + Round(2 * f.UnitV), lowerX = 12 - Round(3 * f.UnitV);
    EXPECT_EQ(index.Width(), upperX + 8);

    index.Draw(0, 0, HAlign::Left, VAlign::Top);
    EXPECT_EQ(
        TextsOf(Canvas),
        (std::vector<TextAt>{{"2", upperX, u + 15 - 20}, {"f", 0, u}, {"1", lowerX, u + 13}}));
    // The first text drawn is the upper index "2", and it uses the reduced em 17.
    EXPECT_EQ(Canvas.OpsOf(DrawOp::Kind::Text)[0].Font.Height, -17);
}

TEST_F(ElementTest, RadicalGrowsForATallDegree)
{
    ExprRoot plain(Box(20, 30, 14), nullptr);
    Attach(plain);
    EXPECT_EQ(plain.Width(), 20 + 24 + Round(33 / 2.0));
    // 30 rows of content plus 9 rows above it for the sign's top stroke and gap.
    EXPECT_EQ(plain.Height(), 39);
    EXPECT_EQ(plain.MidLineUp(), 14 + 9);
    EXPECT_EQ(plain.MidLineDn(), -15);

    ExprRoot withDegree(Box(20, 30, 14), Text("n"));
    Attach(withDegree);
    EXPECT_EQ(withDegree.Second->Font.Height(), -17);
    // The degree, 8 wide and 21 high, exceeds 5 TX by nothing and 4 TY by 9 rows.
    EXPECT_EQ(withDegree.Width(), plain.Width());
    // The degree is 21 rows high but only 4 TY = 12 rows fit beside the sign, so the radical grows
    // by the 9-row excess.
    EXPECT_EQ(withDegree.Height(), 39 + 9);
    EXPECT_EQ(withDegree.MidLineUp(), 14 + 21 - 3);
    withDegree.Draw(0, 0, HAlign::Left, VAlign::Top);
    const auto polygons = Canvas.OpsOf(DrawOp::Kind::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].Figs[0].size(), 12u);
    // Vertex 9 is the bottom of the check mark; it moves down with the extra 9 rows.
    EXPECT_EQ(polygons[0].Figs[0][9], (Point{12, 39 + 9})); // bottom vertex: (4 TX, c + dy)
}

TEST_F(ElementTest, NumbersSplitIntoMantissaAndRaisedExponent)
{
    struct Case {
        ExprNumber* Number;
        const char* Mantissa;
        const char* Exponent;
    };
    // `1e20` without the flag is still split because of its size; 2.5 stays plain with an empty
    // exponent.
    ExprNumber n1500(1500, true), n1000(1000, true), big(1e20, false), plain(2.5, false);
    ExprExpNumber small(0.001234), fixed(0.05);
    for (const Case& c :
         {Case{&n1500, "1.5", "3"}, Case{&n1000, "1", "3"}, Case{&big, "1", "20"},
          Case{&plain, "2.5", ""}, Case{&small, "1.234", "-3"}, Case{&fixed, "0.05", ""}}) {
        EXPECT_EQ(c.Number->Mantissa, c.Mantissa);
        EXPECT_EQ(c.Number->Exponent, c.Exponent);
    }

    Attach(n1000);
    const int h = 30;
    // Only "10" and the exponent are drawn: "10" is 2 × 12 wide and "3" is 8 wide in the reduced
    // font. The exponent sits round(0.2 × 30) = 6 rows above the "10", which adds 6 rows to the
    // height: 36.
    EXPECT_EQ(n1000.Width(), 2 * 12 + 8);
    EXPECT_EQ(n1000.Height(), Round(1.2 * h));
    EXPECT_EQ(n1000.MidLineUp(), Round(0.2 * h) + h / 2);
    n1000.Draw(0, 0, HAlign::Left, VAlign::Top);
    EXPECT_EQ(TextsOf(Canvas), (std::vector<TextAt>{{"10", 0, 6}, {"3", 24, 0}}));

    Attach(n1500);
    // "1.5", the centred dot and "10" take six advances of 12 each; the exponent adds 8.
    EXPECT_EQ(n1500.Width(), 6 * 12 + 8); // "1.5", the centred dot, "10"
}

TEST(NumberText, GeneralFormatSwitchesToExponentsOnlyAtTheExtremes)
{
    struct Case {
        double Value;
        const char* Text;
    };
    // Fifteen digits still print plainly, and 1e15 switches to exponent form. On the small side,
    // 1e-5 stays plain and 1e-6 switches. `0.1 + 0.2` prints as "0.3".
    for (const Case& c :
         {Case{1500, "1500"}, Case{0.1 + 0.2, "0.3"}, Case{123456789012345, "123456789012345"},
          Case{1e15, "1E15"}, Case{0.00001, "0.00001"}, Case{0.000001, "1E-6"},
          Case{-2.5e-7, "-2.5E-7"}, Case{0, "0"}})
        EXPECT_EQ(FormatGeneral(c.Value), c.Text) << c.Value;
    EXPECT_EQ(FormatExponent(1500, 5, 0), "1.5000E+3");
    EXPECT_EQ(FormatFixed(3.14159, 4, 4), "3.1420");
}

TEST_F(ElementTest, SignsAreSpacedAndOperationsMarked)
{
    ExprSign plus(u'+'), parallel(SignCode::Parallel), equal(u'=');
    for (ExprSign* s : {&plus, &parallel, &equal})
        Attach(*s);
    // Operation signs get four strokes of space around the glyph's 12-column advance.
    EXPECT_EQ(plus.Width(), 12 + 4 * 3);
    EXPECT_EQ(parallel.Width(), 8 * 3);
    EXPECT_TRUE(plus.IsOperation());
    EXPECT_FALSE(equal.IsOperation());
    // A leading minus sign (U+2212) marks the element as beginning with a sign.
    EXPECT_EQ(ExprSign(8722).JoinFlags(), Join::BeginsWithSign);

    // ± draws the plus one stroke higher and a bar one stroke under its ink.
    ExprSign pm(SignCode::PlusMinus);
    Attach(pm);
    pm.Draw(0, 0, HAlign::Left, VAlign::Top);
    // The plus is raised one stroke (3 rows) and starts at x = 6.
    ASSERT_EQ(TextsOf(Canvas), (std::vector<TextAt>{{"+", 6, -3}}));
    const Rect bar = Canvas.OpsOf(DrawOp::Kind::Rect).at(0).R;
    // "+" ink: 10 rows from 14 rows above the baseline (row 24 − 3).
    EXPECT_EQ(bar, (Rect{6 + 1, -3 + 24 - 14 + 10 + 3, 6 + 1 + 10, -3 + 24 - 14 + 10 + 6}));
}

} // namespace
