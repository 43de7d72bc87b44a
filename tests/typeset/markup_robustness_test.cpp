// Whatever text the builder is given, building, measuring and painting end normally,
// the builder stays inside the text and the tree stays shallow.

#include "typeset/expr_builder.h"
#include "typeset/expr_parents.h"
#include "typeset/null_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

namespace tolvanta {
namespace {

// Walks a sibling list iteratively and recurses into every child list the element owns; an element
// may be several of the three container kinds, so all the checks run. Depth is one more than the
// deepest child list, and an empty list gives 0. The recursion goes as deep as the tree itself, so
// the shallow-tree checks also keep this walk bounded.
int TreeDepth(Expr* e)
{
    int depth = 0;
    for (; e; e = e->Next.get()) {
        int below = 0;
        if (auto* p = dynamic_cast<ExprParent*>(e))
            below = std::max(below, TreeDepth(p->Child.get()));
        if (auto* p = dynamic_cast<ExprBigParent*>(e))
            below = std::max(below, TreeDepth(p->Second.get()));
        if (auto* p = dynamic_cast<ExprTwinParent*>(e))
            below = std::max({below, TreeDepth(p->Lower.get()), TreeDepth(p->Upper.get())});
        depth = std::max(depth, below + 1);
    }
    return depth;
}

// Builds, measures and paints one markup text; returns the tree's depth.
int Exercise(const std::string& markup)
{
    // Messages from the builder are ignored; only a normal end and the position matter here.
    ExprBuilder builder([](const std::string&) {});
    ExprPtr tree = builder.BuildExpr(markup);
    EXPECT_TRUE(tree);
    if (!tree)
        return 0;
    EXPECT_GE(builder.Pos, 1);
    // The builder's position must end between 1 and one past the text's length.
    EXPECT_LE(builder.Pos, int(builder.Text.size()) + 1) << markup;
    NullCanvas canvas;
    tree->SetCanvas(&canvas);
    // The size is set before measuring; Width and Height are read first, and the results are
    // discarded, so any failure shows up as a crash or a failed expectation in Draw.
    tree->Font.SetSize(13);
    tree->Width();
    tree->Height();
    tree->Draw(5, 5, HAlign::Left, VAlign::Top);
    return TreeDepth(tree.get());
}

TEST(MarkupRobustness, EveryPairOfBytes)
{
    // 65,536 two-byte strings, NUL and every high byte included, since a std::string built from
    // two chars keeps both even when one is zero.
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b)
            Exercise(std::string{char(a), char(b)});
}

const char* const Formulas[] = {
    "c=1000*m*P/V",
    "c0*V_L/a_V*f_acid*f_time*f_temp",
    "m_S+dm_D+dm+dm_C+dB",
    "V/(R0*(1+alpha*(t-t0)))",
    "m1*sin(a)/(b+c)^2+log(x)-sqrt(SQR(a+b))*!(x)",
    "SUMMA!(x_i^2,i=1,n)+INTM(2,f,a,b)+MATRIX(2,2,a,b,c,d)+CASE(1,x>0,0,x<=0)",
    "DIFFRF(f,x,2)+PDIFFR(x,n)+STROKES(f,3)+POINTS(x,2)+BRACKETS(|],x)",
    "STRING(\"a\"\"b\")+ANGLE(ABC)+NUM(0.001234,3,2,1)+SYMBOL(8734)+FUNC(f,a,b)",
    "SYSTEM(a,b)+STANDC(a,b)+LIM(x->0,f)+AT(f,x)+COMMA(3)+SPACE(5)+IND(x,i)+POW(x,n)",
    "_x_i+LINE(x)+VECT(sin(x))+CAP(A)+TILDE(x_i)+f``+n!+#1500+x***y",
};

TEST(MarkupRobustness, TruncatedMarkup)
{
    for (const std::string f : Formulas)
        for (std::size_t n = 0; n <= f.size(); ++n) {
            Exercise(f.substr(0, n));
            Exercise(f.substr(n));
        }
}

TEST(MarkupRobustness, RandomMarkup)
{
    static const char* const Tokens[] = {
        "(",        ")",         "!(",      "[",       "]",      "{",      "}",        "|",
        "+",        "-",         "*",       "/",       "^",      "_",      "`",        "!",
        "&",        " & ",       ",",       ".",       "...",    "#",      "=",        "<=",
        "->",       "~",         "\"",      "a",       "x1",     "1",      "2.5e3",    "e-",
        " ",        "alpha",     "sin",     "SQRT(",   "LOG(",   "ROOT(",  "STRING(",  "MATRIX(",
        "INTM(",    "BRACKETS(", "NUM(",    "SYMBOL(", "DIFFR(", "SUMMA(", "CASE(",    "FUNC(",
        "STROKES(", "POINTS(",   "SYSTEM(", "AT(",     "LIM(",   "CONST",  "\xC0\xE1", "\x01",
        "\x11",     "\x00",      "\xFF"};
    // A fixed seed makes every run try the same texts.
    std::mt19937 random(20240601);
    std::uniform_int_distribution<std::size_t> token(0, std::size(Tokens) - 1);
    for (int i = 0; i < 3000; ++i) {
        std::string markup;
        const int count = 1 + int(random() % 40);
        for (int k = 0; k < count; ++k) {
            const std::size_t t = token(random);
            // The length is at least 1 so the "\x00" token adds one NUL byte instead of nothing.
            markup += std::string(Tokens[t], std::max<std::size_t>(1, std::strlen(Tokens[t])));
        }
        Exercise(markup);
    }
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes;
    for (int i = 0; i < 10000; ++i)
        bytes += char(byte(random));
    Exercise(bytes);
}

TEST(MarkupRobustness, DeepAndLongMarkupStaysBounded)
{
    auto repeat = [](const std::string& s, int n) {
        std::string r;
        for (int i = 0; i < n; ++i)
            r += s;
        return r;
    };
    const std::string deep[] = {
        repeat("(", 10000) + "x",    repeat("-", 10000) + "x",  repeat("a^", 5000) + "b",
        repeat("sqrt(", 3000) + "x", repeat("_", 10000) + "x",  repeat("x_", 5000) + "i",
        repeat("SQR(", 3000) + "x",  repeat("!(", 5000) + "x",  repeat("|", 10000),
        repeat("{[", 5000),          repeat("a/(", 3000) + "b", repeat("STRING(", 2000),
    };
    for (const std::string& markup : deep)
        EXPECT_LT(Exercise(markup), 1000) << markup.substr(0, 20);
    const std::string long_[] = {
        repeat("a*", 5000) + "b",   repeat("2*", 5000) + "x",
        repeat("x*2*", 2500) + "y", repeat("sin(x)*", 1400) + "y",
        repeat("a+", 5000) + "b",   repeat("a&", 5000) + "b",
        repeat("9", 10000),         "1e99999*x*1e-99999",
        repeat("a/", 5000) + "b",
    };
    // These long flat texts have no depth check; they only have to build, measure and draw without
    // failing.
    for (const std::string& markup : long_)
        Exercise(markup);
}

TEST(MarkupRobustness, ExtremeArguments)
{
    // Arguments at and past the int limits, unclosed argument lists, a value in the surrogate
    // range and floating values that overflow or underflow.
    for (const char* markup :
         {"SPACE(2147483647)", "SPACE(-2147483648)", "STROKES(f,99999999999", "INTM(99999999,x)",
          "MATRIX(99999999", "POINTS(x,99999999", "NUM(1e308,999999999", "NUM(1e308,",
          "SYMBOL(99999999999)", "SYMBOL(55296)", "COMMA(999999999999)", "#1e-400",
          "x99999999999999999999999(y)", "x^1e308*1e308", "NUM(1e-320)"})
        Exercise(markup);
}

} // namespace
} // namespace tolvanta
