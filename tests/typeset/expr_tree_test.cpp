// The common base of the typeset tree on the test canvas: chain alignment, drawing
// alignments, colour and font inheritance, units and the italic anchors.

#include "layout_fixtures.h"
#include "typeset/expr_index.h"
#include "typeset/expr_parents.h"
#include "typeset/pixel_math.h"
#include "typeset/tree_dump.h"

#include <gtest/gtest.h>

using namespace tolvanta;

namespace {

// A box that records where it was painted.
class PaintedBox : public FixedBox {
  public:
    // Log is a reference, so the vector passed in must outlive the box; every test declares it
    // before the boxes.
    PaintedBox(int W, int H, int Up, std::vector<Point>& log) : FixedBox(W, H, Up), Log(log) {}
    // Paint gets the top left corner that Draw has already worked out from the anchor and the
    // alignments, so the log holds corners, not anchors.
    void Paint(int X, int Y) override { Log.push_back({X, Y}); }
    std::vector<Point>& Log;
};

// Em height 24 on the test canvas: cell 30, advance 12, strokes 3.
struct TreeTest : ::testing::Test {
    TestCanvas Canvas;
    // The canvas is set before the font height, and every test attaches its root before measuring
    // or drawing.
    void Attach(Expr& root, int height = -24)
    {
        root.SetCanvas(&Canvas);
        root.Font.SetHeight(height);
    }
};

TEST_F(TreeTest, ChainMembersShareOneMidlineRow)
{
    std::vector<Point> painted;
    auto text = std::make_unique<PaintedBox>(8, 10, 5, painted);
    text->SetNext(std::make_unique<PaintedBox>(20, 30, 14, painted));
    ExprChain chain(std::move(text));
    Attach(chain);

    // First box: up 5, down -(10-5-1) = -4; second: up 14, down -(30-14-1) = -15. The chain takes
    // the widths summed (8+20) and the extreme midline values of its members.
    EXPECT_EQ(chain.Width(), 28);
    EXPECT_EQ(chain.Height(), 30); // Up 15 + Down 15
    EXPECT_EQ(chain.MidLineUp(), 14);
    EXPECT_EQ(chain.MidLineDn(), -15);
    // With the top at 50 the shared midline row is 50+14 = 64, so the first box's top is 64-5 = 59
    // while the second, with the most rows above the midline, starts at 50; x advances by the
    // first width, 8.
    chain.Draw(100, 50, HAlign::Left, VAlign::Top);
    EXPECT_EQ(painted, (std::vector<Point>{{100, 59}, {108, 50}}));
}

TEST_F(TreeTest, DrawTurnsTheAnchorIntoTheTopLeftCorner)
{
    struct Case {
        HAlign H;
        VAlign V;
        Point Expected;
    };
    // Box 11 wide, 20 high, midline row 7, anchored at (50, 40).
    for (const Case& c : {Case{HAlign::Left, VAlign::Top, {50, 40}},
                          Case{HAlign::Center, VAlign::MidLine, {45, 33}},
                          Case{HAlign::Right, VAlign::Bottom, {40, 21}}}) {
        std::vector<Point> painted;
        PaintedBox box(11, 20, 7, painted);
        Attach(box);
        // Center gives 50 - 11/2 = 45 and MidLine gives 40 - 7 = 33; Right and Bottom treat the
        // anchor as the last column and row, so 50-11+1 = 40 and 40-20+1 = 21.
        box.Draw(50, 40, c.H, c.V);
        EXPECT_EQ(painted, std::vector<Point>{c.Expected}) << int(c.H) << int(c.V);
    }
}

TEST_F(TreeTest, ListMembersInheritTheContainersColourUnlessTheyHaveTheirOwn)
{
    auto first = Var("a");
    first->SetColor(Rgb::Blue); // colours only the elements present now
    first->AddNext(Var("b"));
    Expr* a = first.get();
    Expr* b = a->Next.get();
    ExprChain chain(std::move(first));
    // b was added after a was coloured and has no colour of its own, so it reads the chain's red
    // through its Parent; a keeps its blue.
    chain.SetColor(Rgb::Red);

    EXPECT_EQ(a->Parent, &chain);
    EXPECT_EQ(b->Parent, &chain);
    EXPECT_EQ(a->GetColor(), Rgb::Blue);
    EXPECT_EQ(b->GetColor(), Rgb::Red);

    Attach(chain);
    chain.Draw(0, 0, HAlign::Left, VAlign::Top);
    // The canvas records every draw operation; the two text outputs come in list order, a then b.
    const auto texts = Canvas.OpsOf(DrawOp::Kind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].Font.Color, Rgb::Blue);
    EXPECT_EQ(texts[1].Font.Color, Rgb::Red);
    EXPECT_TRUE(texts[0].Font.Style & FontStyle::Italic);
}

TEST_F(TreeTest, UnitsFollowTheFontAndIndicesGetTheirOwn)
{
    ExprIndex index(Var("x"), Text("1"), Text("2"));
    Attach(index);
    Expr* base = index.Child.get();
    Expr* upper = index.Upper.get();

    // UnitV is the cell height divided by 27.6; the index at height -17 has cell 21, giving
    // 21/27.6.
    EXPECT_DOUBLE_EQ(base->UnitV, 30 / 27.6);
    EXPECT_DOUBLE_EQ(base->UnitH, base->UnitV);
    EXPECT_EQ(base->ThickY, 3);
    EXPECT_EQ(base->ThickX, 3);
    EXPECT_EQ(upper->Font.Height(), -17); // round(0.7 × −24)
    EXPECT_EQ(upper->ThickY, 2);
    EXPECT_DOUBLE_EQ(upper->UnitV, 21 / 27.6);

    // A new root height reaches every element, and the metrics follow on the next read.
    EXPECT_EQ(base->Width(), 12);
    // The widths are read before and after the change, so a width cached by the first read must
    // not survive it: 12 × 40/24 = 20 for the base, and the upper index at -28 gets 12 × 28/24 =
    // 14.
    index.Font.SetHeight(-40);
    EXPECT_EQ(base->Width(), 20);
    EXPECT_EQ(upper->Font.Height(), -28);
    EXPECT_EQ(upper->Width(), 14);
}

TEST_F(TreeTest, HorizontalUnitsScaleWithTheResolution)
{
    // With this canvas one horizontal unit is half a vertical one and vertical strokes are twice
    // as wide as horizontal ones are high.
    TestCanvas wide(192, 96);
    ExprSimple text("a");
    text.SetCanvas(&wide);
    text.Font.SetHeight(-24);
    EXPECT_DOUBLE_EQ(text.UnitH, text.UnitV / 2);
    EXPECT_EQ(text.ThickX, 2 * text.ThickY);
}

TEST_F(TreeTest, ItalicLettersMoveTheirIndexAnchors)
{
    struct Case {
        const char* Text;
        double UpperUnits, LowerUnits;
    };
    for (const Case& c : {Case{"f", 2, -3}, Case{"d", 2, -3}, Case{"r", 1, -3}, Case{"R", 0, -1.5},
                          Case{"W", 0, -6}, Case{"x", 0, -1}, Case{"ab", 0, -3}}) {
        ExprVar v(c.Text);
        Attach(v);
        // The offsets are in vertical units, rounded with Round; on the default canvas UnitH
        // equals UnitV, so either unit would give the same pixels.
        EXPECT_EQ(v.UpperIndexX(), v.Width() + Round(c.UpperUnits * v.UnitV)) << c.Text;
        EXPECT_EQ(v.LowerIndexX(), v.Width() + Round(c.LowerUnits * v.UnitV)) << c.Text;
    }
}

TEST_F(TreeTest, NegativeBearingsWidenTextAndShiftIt)
{
    Canvas.SetBearings(u'f', -2, -3);
    ExprVar f("f");
    Attach(f);
    // Both overhangs are added to the advance of 12, giving 17, and the text is drawn 2 to the
    // right of the left edge at 10, so the glyph's left overhang lands on the box's edge.
    EXPECT_EQ(f.Width(), 12 + 2 + 3);
    f.Draw(10, 0, HAlign::Left, VAlign::Top);
    EXPECT_EQ(TextsOf(Canvas), (std::vector<TextAt>{{"f", 12, 0}}));
}

TEST_F(TreeTest, DumpShowsTheMeasuredTree)
{
    ExprChain chain(List(Var("x"), Text("+")));
    Attach(chain);
    // Each line gives the type, the text for leaves, width×height and the two midline values;
    // members are indented two spaces under their container, and the chain's width 24 is the two
    // advances summed.
    EXPECT_EQ(DumpTree(chain), "ExprChain 24x30 mid 15/-14\n"
                               "  ExprVar \"x\" 12x30 mid 15/-14\n"
                               "  ExprSimple \"+\" 12x30 mid 15/-14\n");
}

} // namespace
