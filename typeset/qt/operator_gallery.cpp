// Paints hand-built trees of accents, primes, values at a point, stacks, matrices,
// cases and big operators with the Qt canvas into PNG files, for checking by eye:
// typeset_operator_gallery OUTPUT_FOLDER [POINT_SIZE]

#include "typeset/expr_at_value.h"
#include "typeset/expr_cap.h"
#include "typeset/expr_case.h"
#include "typeset/expr_group_op.h"
#include "typeset/expr_index.h"
#include "typeset/expr_matrix.h"
#include "typeset/expr_ratio.h"
#include "typeset/expr_stand.h"
#include "typeset/expr_strokes.h"
#include "typeset/qt/gallery_support.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

using namespace tolvanta;

namespace {

using namespace tolvanta::gallery;

ExprPtr Frac(ExprPtr a, ExprPtr b)
{
    return std::make_unique<ExprRatio>(std::move(a), std::move(b));
}
ExprPtr Cap(ExprPtr s, CapStyle style, int count = 0)
{
    return std::make_unique<ExprCap>(std::move(s), style, count);
}

// Every accent over letters of different heights and slants, one letter per row, and
// accents over chains, over an accent and under an index.
ExprPtr Accents()
{
    std::vector<ExprPtr> rows;
    for (const char* letter : {"x", "A", "f", "t", "W"}) {
        std::vector<ExprPtr> items;
        items.push_back(V(letter));
        for (int dots = 1; dots <= 3; ++dots)
            items.push_back(Cap(V(letter), CapStyle::Dots, dots));
        for (CapStyle style : {CapStyle::Arrow, CapStyle::Hat, CapStyle::Tilde, CapStyle::Bar}) {
            items.push_back(Sp());
            items.push_back(Cap(V(letter), style));
        }
        rows.push_back(ChainOf(std::move(items)));
    }
    rows.push_back(Chain(Cap(Chain(V("a"), Sign(u'+'), V("b")), CapStyle::Bar), Sp(),
                         Cap(Chain(V("A"), V("B")), CapStyle::Arrow), Sp(),
                         Cap(Cap(V("x"), CapStyle::Bar), CapStyle::Hat), Sp(),
                         std::make_unique<ExprIndex>(Cap(V("v"), CapStyle::Arrow), V("i"), V("k")),
                         Sp(), Cap(T("Ж"), CapStyle::Tilde), Sp(), Cap(T("0"), CapStyle::Dots, 2)));
    return std::make_unique<ExprStand>(ListOf(std::move(rows)), HAlign::Left);
}

// Primes as upper indices, a value at a point, and stacks aligned left, centre, right.
ExprPtr Rows()
{
    auto primed = [](const char* letter, int count, ExprPtr lower) {
        return std::make_unique<ExprIndex>(V(letter), std::move(lower),
                                           std::make_unique<ExprStrokes>(count));
    };
    return Chain(primed("f", 1, nullptr), Sp(), primed("y", 2, nullptr), Sp(),
                 primed("g", 3, V("k")), Sp(), primed("A", 1, nullptr), Sp(),
                 std::make_unique<ExprAtValue>(Frac(T("d"), T("dx")),
                                               Chain(V("x"), Sign(u'='), V("x"), T("0"))),
                 Sp(), std::make_unique<ExprStand>(List(T("a"), T("abc"), V("xy")), HAlign::Left),
                 Sp(), std::make_unique<ExprStand>(List(T("a"), T("abc"), V("xy")), HAlign::Center),
                 Sp(), std::make_unique<ExprStand>(List(T("a"), T("abc"), V("xy")), HAlign::Right));
}

// A 3 × 3 matrix with cells of different heights and midlines.
ExprPtr Matrix()
{
    return Chain(
        V("A"), Sign(u'='),
        std::make_unique<ExprMatrix>(List(V("a"), T("0"), Frac(T("1"), V("n")), V("b"),
                                          Chain(V("c"), Sign(u'+'), V("d")), T("1"), T("2"),
                                          std::make_unique<ExprIndex>(V("x"), T("3"), nullptr),
                                          Frac(Frac(V("p"), V("q")), T("2"))),
                                     3, 3));
}

// Cases of three pairs with a tall value, and of one pair.
ExprPtr Cases()
{
    return Chain(
        V("f"), Sign(u'='),
        std::make_unique<ExprCase>(List(T("1"), Chain(V("x"), Sign(u'>'), T("0")), T("0"),
                                        Chain(V("x"), Sign(u'='), T("0")), Frac(T("1"), V("x")),
                                        Chain(V("x"), Sign(u'<'), T("0")))),
        Sp(), V("g"), Sign(u'='),
        std::make_unique<ExprCase>(List(V("a"), Chain(T("якщо "), V("t"), Sign(u'>'), V("T")))));
}

// Each operator with limits over a letter (small symbol) and over a fraction of
// fractions (big symbol).
ExprPtr Operators(bool big)
{
    auto operand = [big] {
        return big ? Frac(Frac(V("a"), V("b")), Frac(V("c"), V("d"))) : V("x");
    };
    auto lower = [] { return Chain(V("i"), Sign(u'='), T("1")); };
    std::vector<ExprPtr> items;
    items.push_back(std::make_unique<ExprSumma>(operand(), lower(), V("n")));
    items.push_back(Sp());
    items.push_back(std::make_unique<ExprProd>(operand(), lower(), V("n")));
    items.push_back(Sp());
    items.push_back(std::make_unique<ExprCirc>(operand(), V("L"), nullptr));
    items.push_back(Sp());
    for (int count : {1, 2, 3, 0}) {
        items.push_back(std::make_unique<ExprIntegral>(operand(), count, V("a"), V("b")));
        items.push_back(Sp());
    }
    items.push_back(std::make_unique<ExprSumma>(
        std::make_unique<ExprSumma>(operand(), V("j"), nullptr), V("i"), nullptr));
    return ChainOf(std::move(items));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: typeset_operator_gallery OUTPUT_FOLDER [POINT_SIZE]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int points = argc > 2 ? std::atoi(argv[2]) : 20;
    bool ok = true;
    ok &= Render(folder, "accents", Accents(), points);
    ok &= Render(folder, "rows", Rows(), points);
    ok &= Render(folder, "matrix", Matrix(), points);
    ok &= Render(folder, "cases", Cases(), points);
    ok &= Render(folder, "operators_small", Operators(false), points);
    ok &= Render(folder, "operators_big", Operators(true), points);
    return ok ? 0 : 1;
}
