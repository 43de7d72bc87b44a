// Big operators: the symbol's size, the switch between the small and the big drawing,
// the symbol widths and the place of the outlines.

#include "typeset/expr_group_op.h"

#include "tests/typeset/layout_fixtures.h"
#include "typeset/expr_brackets.h"

#include <gtest/gtest.h>

namespace tolvanta {
namespace {

// Default font on the test canvas: text height 20, strokes 2 × 2; limits in font 0.7
// are 13 high and 5 wide per character.

ExprPtr Sum(ExprPtr operand, ExprPtr lower = nullptr, ExprPtr upper = nullptr)
{
    return std::make_unique<ExprSumma>(std::move(operand), std::move(lower), std::move(upper));
}

// Operands with the midline on row 9: the symbol is 2.25 times the larger distance from
// the midline, and from half height 28 on it is an outline instead of a polygon.
TEST(ExprGroupOp, SymbolSizeFollowsTheOperandAndChoosesTheDrawing)
{
    struct {
        int OperandHeight;
        int SymbolSize;
        bool Big;
    } cases[] = {{20, 22, false}, {34, 54, false}, {35, 56, true}, {40, 68, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.OperandHeight);
        TestCanvas canvas;
        ExprSumma sum(Box(6, c.OperandHeight, 9), nullptr, nullptr);
        sum.SetCanvas(&canvas);
        EXPECT_EQ(sum.SymbolSize(), c.SymbolSize);
        // No limits: 2 TY are still kept free above and below.
        EXPECT_EQ(sum.Height(), 4 + c.SymbolSize + 4);
        EXPECT_EQ(sum.MidLineUp(), 4 + c.SymbolSize / 2);
        sum.Draw(0, 0, HAlign::Left, VAlign::Top);
        EXPECT_EQ(canvas.OpsOf(DrawOp::Kind::Path).size(), c.Big ? 1u : 0u);
        EXPECT_EQ(canvas.OpsOf(DrawOp::Kind::Polygon).size(), c.Big ? 0u : 1u);
    }
}

TEST(ExprGroupOp, SmallOperandTakesTheSizeOfALetter)
{
    TestCanvas canvas;
    ExprSumma sum(Box(6, 4, 2), nullptr, nullptr);
    sum.SetCanvas(&canvas);
    EXPECT_EQ(sum.SymbolSize(), 22); // round(2.25 × 20 div 2), half even
}

TEST(ExprGroupOp, SymbolWidthsAndElementWidth)
{
    struct {
        const char* Name;
        ExprPtr (*Make)(ExprPtr);
        int PpiX;
        int SymbolWidth;
    } cases[] = {
        {"sum", [](ExprPtr o) { return Sum(std::move(o)); }, 96, 16},
        {"wide sum", [](ExprPtr o) { return Sum(std::move(o)); }, 192, 33},
        {"product",
         [](ExprPtr o) {
             return ExprPtr(std::make_unique<ExprProd>(std::move(o), nullptr, nullptr));
         },
         96, 19},
        {"contour",
         [](ExprPtr o) {
             return ExprPtr(std::make_unique<ExprCirc>(std::move(o), nullptr, nullptr));
         },
         96, 6},
        {"three integrals",
         [](ExprPtr o) {
             return ExprPtr(std::make_unique<ExprIntegral>(std::move(o), 3, nullptr, nullptr));
         },
         96, 3 * 6 + 2 * 2},
        {"integrals with an ellipsis",
         [](ExprPtr o) {
             return ExprPtr(std::make_unique<ExprIntegral>(std::move(o), 0, nullptr, nullptr));
         },
         96, 3 * 6 + 4 * 2 + 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TestCanvas canvas(c.PpiX, 96);
        ExprPtr op = c.Make(Box(6, 20, 9));
        op->SetCanvas(&canvas);
        auto& group = dynamic_cast<ExprGroupOp&>(*op);
        EXPECT_EQ(group.SymbolSize(), 22);
        EXPECT_EQ(group.SymbolWidth(), c.SymbolWidth);
        EXPECT_EQ(op->Width(), c.SymbolWidth + 6 + 5 * op->ThickX);
    }
}

// Limits widen the element when wider than the symbol and set the rows above and below.
TEST(ExprGroupOp, LimitsSetTheRowsAroundTheSymbol)
{
    TestCanvas canvas;
    ExprSumma sum(Box(6, 20, 9), Text("i=1"), Text("n"));
    sum.SetCanvas(&canvas);
    EXPECT_EQ(sum.Height(), 13 + 22 + 13);
    EXPECT_EQ(sum.MidLineUp(), 13 + 11);
    EXPECT_EQ(sum.MidLineDn(), -13 - 10);
    EXPECT_EQ(sum.Width(), 16 + 6 + 10);

    ExprSumma wide(Box(6, 20, 9), Text("k=1..N"), nullptr);
    wide.SetCanvas(&canvas);
    EXPECT_EQ(wide.Width(), 30 + 6 + 10);
}

// Operators nested or in a row share one symbol size; brackets end the sharing. The
// outer operator also keeps room for the inner one's limits.
TEST(ExprGroupOp, NestedOperatorsGetEqualSymbols)
{
    TestCanvas canvas;
    ExprSumma nested(Sum(Box(6, 40, 9), Text("j"), nullptr), nullptr, nullptr);
    ExprSumma row(std::make_unique<ExprChain>(List(Sum(Box(6, 40, 9)), Box(6, 20, 9))), nullptr,
                  nullptr);
    ExprSumma bracketed(std::make_unique<ExprRound>(List(Sum(Box(6, 40, 9)))), nullptr, nullptr);
    for (ExprGroupOp* op : {&nested, &row, &bracketed})
        op->SetCanvas(&canvas);
    EXPECT_EQ(nested.SymbolSize(), 68);
    EXPECT_EQ(nested.Height(), 13 + 68 + 4);
    EXPECT_EQ(row.SymbolSize(), 68);
    EXPECT_GT(bracketed.SymbolSize(), 68);
}

// Big outlines fill exactly the stated box around the symbol's centre: the symbol's
// width and SymbolSize + 1 rows (the table spans -5000 to 5000).
TEST(ExprGroupOp, BigOutlinesFillTheirBox)
{
    struct {
        const char* Name;
        ExprPtr Op;
        Rect Bounds;
    } cases[] = {
        // SymbolSize 68, midline row 4 + 34; the symbol's left edge at 2 TX.
        {"sum", Sum(Box(6, 40, 9)), {4, 4, 4 + 50, 72}},
        {"product",
         std::make_unique<ExprProd>(Box(6, 40, 9), nullptr, nullptr),
         {4, 4, 4 + 58, 72}},
        {"integral",
         std::make_unique<ExprIntegral>(Box(6, 40, 9), 1, nullptr, nullptr),
         {4, 4, 4 + 18, 72}},
        {"contour",
         std::make_unique<ExprCirc>(Box(6, 40, 9), nullptr, nullptr),
         {4, 4, 4 + 18, 72}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TestCanvas canvas;
        c.Op->SetCanvas(&canvas);
        c.Op->Draw(0, 0, HAlign::Left, VAlign::Top);
        std::vector<std::vector<Point>> figures;
        for (const DrawOp& op : canvas.OpsOf(DrawOp::Kind::Path))
            figures.insert(figures.end(), op.Figs.begin(), op.Figs.end());
        ASSERT_FALSE(figures.empty());
        EXPECT_EQ(BoundsOf(figures), c.Bounds);
    }
}

// Without a count: two signs, the ellipsis 3 TX after them standing on the symbol's
// bottom row, and a last sign at the right end of the symbol.
TEST(ExprGroupOp, IntegralWithEllipsisPlacesItsSigns)
{
    TestCanvas canvas;
    ExprIntegral integral(Box(6, 20, 9), 0, nullptr, nullptr);
    integral.SetCanvas(&canvas);
    integral.Draw(0, 0, HAlign::Left, VAlign::Top);
    // Symbol 34 wide from x = 4; each small sign has its lower hook at its left edge.
    std::vector<int> signs;
    for (const DrawOp& op : canvas.OpsOf(DrawOp::Kind::Ellipse))
        if (op.R.Left < op.R.Right && op.R.Bottom == 4 + 22)
            signs.push_back(op.R.Left);
    EXPECT_EQ(signs, (std::vector<int>{4, 12, 32}));
    const auto chars = canvas.OpsOf(DrawOp::Kind::Char);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].Ch, u'\u2026');
    EXPECT_EQ(chars[0].X, 4 + 12 + 8);
    EXPECT_EQ(chars[0].Y + 20 - 1, 4 + 22 - 1);
}

} // namespace
} // namespace tolvanta
