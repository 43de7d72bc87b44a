// Primes, values at a point, stacks, matrices and cases.

#include "tests/typeset/layout_fixtures.h"
#include "typeset/expr_at_value.h"
#include "typeset/expr_case.h"
#include "typeset/expr_matrix.h"
#include "typeset/expr_stand.h"
#include "typeset/expr_strokes.h"

#include <gtest/gtest.h>

namespace tolvanta {
namespace {

// Default font on the test canvas: texts are 8 wide per character and 20 high with the
// midline on row 10; strokes are 2 × 2.

TEST(ExprStrokes, PrimesAreWedgesFourStrokesApart)
{
    TestCanvas canvas;
    ExprStrokes strokes(2);
    strokes.SetCanvas(&canvas);
    EXPECT_EQ(strokes.Width(), 20);
    EXPECT_EQ(strokes.Height(), 12); // round(0.6 × 20)
    strokes.Draw(0, 0, HAlign::Left, VAlign::Top);
    const auto wedges = canvas.OpsOf(DrawOp::Kind::Polygon);
    ASSERT_EQ(wedges.size(), 2u);
    EXPECT_EQ(wedges[0].Figs[0], (std::vector<Point>{{4, 1}, {7, 1}, {4, 12}}));
    EXPECT_EQ(wedges[1].Figs[0], (std::vector<Point>{{12, 1}, {15, 1}, {12, 12}}));
}

// The point (font 0.7: texts 13 high, 5 wide per character) is a stack of two rows,
// taller than the expression, which therefore moves down to the bar's foot.
TEST(ExprAtValue, PointHangsAtTheFootOfTheBarInTheReducedFont)
{
    TestCanvas canvas;
    ExprAtValue at(Text("ab"), std::make_unique<ExprStand>(List(Text("x"), Text("y")), HAlign::Left));
    at.SetCanvas(&canvas);
    EXPECT_EQ(at.Width(), 16 + 6 + 5);
    EXPECT_EQ(at.Height(), 26);
    EXPECT_EQ(at.MidLineUp(), 6 + 10);
    EXPECT_EQ(at.MidLineDn(), -9);
    at.Draw(0, 0, HAlign::Left, VAlign::Top);
    EXPECT_EQ(TextsOf(canvas), (std::vector<TextAt>{{"ab", 0, 6}, {"x", 22, 1}, {"y", 22, 14}}));
    EXPECT_EQ(canvas.OpsOf(DrawOp::Kind::Text)[1].Font.Height, -11);
    EXPECT_EQ(canvas.OpsOf(DrawOp::Kind::Rect)[0].R, (Rect{16, 0, 18, 26}));
}

TEST(ExprStand, RowsAreStackedAndAligned)
{
    const int lefts[] = {0, 12 - 4, 24 - 7}; // x of the narrow row by Align
    for (HAlign align : {HAlign::Left, HAlign::Center, HAlign::Right}) {
        SCOPED_TRACE(int(align));
        TestCanvas canvas;
        ExprStand stand(List(Text("a"), Text("abc")), align);
        stand.SetCanvas(&canvas);
        EXPECT_EQ(stand.Width(), 24);
        EXPECT_EQ(stand.Height(), 40);
        stand.Draw(0, 0, HAlign::Left, VAlign::Top);
        EXPECT_EQ(TextsOf(canvas)[0], (TextAt{"a", lefts[int(align)], 0}));
        EXPECT_EQ(TextsOf(canvas)[1].Y, 20);
    }
}

// 2 × 2 cells of the widest cell's width; the tall cell (midline on row 25 of 40) sets
// the height of every row; the fourth cell paints nothing, the fifth is not drawn.
TEST(ExprMatrix, CellsShareWidthAndHeight)
{
    TestCanvas canvas;
    ExprMatrix matrix(List(Text("a"), Text("abc"), Text("ab"), Box(10, 40, 25), Text("zz")), 2, 2);
    matrix.SetCanvas(&canvas);
    EXPECT_EQ(matrix.CellWidth(), 24);
    EXPECT_EQ(matrix.CellHeight(), 26 + 14);
    EXPECT_EQ(matrix.Width(), 2 * 24 + 10 * 2);
    EXPECT_EQ(matrix.Height(), 80);
    matrix.Draw(0, 0, HAlign::Left, VAlign::Top);
    EXPECT_EQ(TextsOf(canvas),
              (std::vector<TextAt>{{"a", 12, 10}, {"abc", 40, 10}, {"ab", 8, 50}}));
}

// Pairs of 19 rows around their midline, 2 TY apart; the height is made odd for the
// brace. A last value without a condition widens the values but is not drawn.
TEST(ExprCase, PairsBehindABraceOfFullHeight)
{
    TestCanvas canvas;
    ExprCase cases(List(Text("a"), Text("abc"), Text("ab"), Text("a"), Text("abcd")));
    cases.SetCanvas(&canvas);
    EXPECT_EQ(cases.Width(), 32 + 36 + 24);
    EXPECT_EQ(cases.Height(), 19 + 4 + 19 + 4 + 1);
    cases.Draw(0, 0, HAlign::Left, VAlign::Top);
    EXPECT_EQ(TextsOf(canvas),
              (std::vector<TextAt>{
                  {"a", 14, 0}, {"abc", 92 - 23, 0}, {"ab", 14, 23}, {"a", 92 - 7, 23}}));
    const auto brace = canvas.OpsOf(DrawOp::Kind::Path);
    ASSERT_EQ(brace.size(), 1u);
    EXPECT_EQ(brace[0].Figs[0].size(), 46u);
    // Tip at TX, arms to 7 TX - 1, from one stroke below the top to one above the bottom.
    EXPECT_EQ(BoundsOf(brace[0].Figs), (Rect{2, 2, 13, 47 - 3}));
}

TEST(ExprCase, EvenSumOfPairsGetsOneMoreRow)
{
    TestCanvas canvas;
    ExprCase cases(List(Box(5, 10, 4), Box(5, 10, 4)));
    cases.SetCanvas(&canvas);
    EXPECT_EQ(cases.Height(), 9);
    ExprCase even(List(Box(5, 11, 4), Box(5, 11, 4)));
    even.SetCanvas(&canvas);
    EXPECT_EQ(even.Height(), 11);
}

} // namespace
} // namespace tolvanta
