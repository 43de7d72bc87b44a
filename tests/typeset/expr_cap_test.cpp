// Accents over an element: the free space above the ink, the width and the shapes.

#include "typeset/expr_cap.h"

#include "tests/typeset/layout_fixtures.h"
#include "typeset/expr_symbols.h"

#include <gtest/gtest.h>

namespace tolvanta {
namespace {

// Default font on the test canvas: character height 16, text height 20, strokes 2 × 2,
// UnitV = 20 / 27.6.
struct CapCase {
    const char* Name;
    ExprPtr (*Child)();
    CapStyle Style;
    int Extra; // rows the accent raises its element
    int CapDY; // free space left above the accent
};

TEST(ExprCap, AccentUsesTheFreeSpaceAboveTheInkFirst)
{
    const CapCase cases[] = {
        // "A" has round(4 UnitH) = 3 free rows, "a" round(9.5 UnitH) = 7, digits none.
        {"hat over A", [] { return Var("A"); }, CapStyle::Hat, 22 - 3, 0},
        {"hat over a", [] { return Var("a"); }, CapStyle::Hat, 22 - 7, 0},
        {"bar over a", [] { return Var("a"); }, CapStyle::Bar, 8 - 7, 0},
        {"dots over upright a", [] { return Text("a"); }, CapStyle::Dots, 10 - 7, 0},
        {"bar over a digit", [] { return Text("1"); }, CapStyle::Bar, 8, 0},
        {"bar over a bar over a",
         [] { return ExprPtr(std::make_unique<ExprCap>(Var("a"), CapStyle::Bar)); }, CapStyle::Bar,
         8, 0},
        // A sign reports unbounded free space: never more than its height is used.
        {"bar over a sign", [] { return ExprPtr(std::make_unique<ExprSign>(u'+')); }, CapStyle::Bar,
         0, 20 - 8},
    };
    for (const CapCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TestCanvas canvas;
        ExprCap cap(c.Child(), c.Style, 1);
        cap.SetCanvas(&canvas);
        Expr& child = *cap.Child;
        EXPECT_EQ(cap.Height(), child.Height() + c.Extra);
        EXPECT_EQ(cap.MidLineUp(), child.MidLineUp() + c.Extra);
        EXPECT_EQ(cap.MidLineDn(), child.MidLineDn());
        EXPECT_EQ(cap.UpperIndexY(), child.UpperIndexY() + c.Extra);
        EXPECT_EQ(cap.CapDY(), c.CapDY);
    }
}

// The arrow spans the ink's top edge including the italic shift, its head 2 TY long,
// its tip one row for odd strokes and two rows for even ones.
TEST(ExprCap, VectorArrowSpansTheSlantedInk)
{
    struct {
        int FontHeight;
        int Width;
        std::vector<Point> Arrow;
    } cases[] = {
        // TY = 2: "x" is 8 wide, ink shifted 1 right at its right end, 7 free rows.
        {-16, 9, {{0, 4}, {5, 4}, {5, 2}, {8, 4}, {8, 5}, {5, 7}, {5, 5}, {0, 5}}},
        // TY = 3: "x" is 12 wide, shift 1, 10 free rows.
        {-24, 13, {{0, 6}, {7, 6}, {7, 3}, {12, 7}, {7, 11}, {7, 8}, {0, 8}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.FontHeight);
        TestCanvas canvas;
        ExprCap cap(Var("x"), CapStyle::Arrow);
        cap.SetCanvas(&canvas);
        cap.Font.SetHeight(c.FontHeight);
        EXPECT_EQ(cap.Width(), c.Width);
        cap.Draw(0, 0, HAlign::Left, VAlign::Top);
        const auto polygons = canvas.OpsOf(DrawOp::Kind::Polygon);
        ASSERT_EQ(polygons.size(), 1u);
        EXPECT_EQ(polygons[0].Figs[0], c.Arrow);
    }
}

// Two dots 12 wide over "a" (8 wide, ink centre 5): the element moves 1 right under
// them, and the index anchors follow.
TEST(ExprCap, DotsAreCentredOnTheInkAndWidenTheElement)
{
    TestCanvas canvas;
    ExprCap cap(Var("a"), CapStyle::Dots, 2);
    cap.SetCanvas(&canvas);
    Expr& child = *cap.Child;
    EXPECT_EQ(cap.Width(), 12);
    EXPECT_EQ(cap.UpperIndexX(), 12);
    EXPECT_EQ(cap.LowerIndexX(), child.LowerIndexX() + 1);
    cap.Draw(0, 0, HAlign::Left, VAlign::Top);
    EXPECT_EQ(TextsOf(canvas), (std::vector<TextAt>{{"a", 1, 3}}));
    const auto dots = canvas.OpsOf(DrawOp::Kind::Ellipse);
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_EQ(dots[0].R, (Rect{0, 2, 4, 6}));
    EXPECT_EQ(dots[1].R, (Rect{8, 2, 12, 6}));

    TestCanvas none;
    ExprCap zero(Var("a"), CapStyle::Dots, 0);
    zero.SetCanvas(&none);
    zero.Draw(0, 0, HAlign::Left, VAlign::Top);
    EXPECT_TRUE(none.OpsOf(DrawOp::Kind::Ellipse).empty());
}

// A hat over italic "A" (shifts 4 and 4) is centred on the ink, not on the box.
TEST(ExprCap, HatSitsAboveTheMiddleOfTheInk)
{
    TestCanvas canvas;
    ExprCap cap(Var("A"), CapStyle::Hat);
    cap.SetCanvas(&canvas);
    EXPECT_EQ(cap.Width(), 12);
    cap.Draw(0, 0, HAlign::Left, VAlign::Top);
    EXPECT_EQ(TextsOf(canvas), (std::vector<TextAt>{{"A", 0, 19}, {"^", 4, 9}}));
}

// The hat's cell starts round(15 UnitH) = 11 rows above b (one stroke above the ink of
// "a": b = 15 + 7 − 2). A face whose caret reaches down to the baseline would put it
// on the letter; the hat is lifted until its ink ends on row b − 1.
TEST(ExprCap, HatIsLiftedOffTheLetterWhenTheCaretSitsLow)
{
    struct {
        const char* Name;
        bool LowCaret;
        int HatY;
    } cases[] = {{"Times caret", false, 20 - 11}, {"caret down to the baseline", true, 20 - 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TestCanvas canvas;
        if (c.LowCaret)
            canvas.SetGlyphMetrics(u'^', {8, 10, 0, 10});
        ExprCap cap(Var("a"), CapStyle::Hat);
        cap.SetCanvas(&canvas);
        EXPECT_EQ(cap.Height(), 20 + 15);
        cap.Draw(0, 0, HAlign::Left, VAlign::Top);
        const auto texts = TextsOf(canvas);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[1], (TextAt{"^", texts[1].X, c.HatY}));
    }
}

} // namespace
} // namespace tolvanta
