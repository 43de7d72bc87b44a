// Paints hand-built formula trees with the Qt canvas into PNG files, one per family of
// elements, for checking by eye: typeset_gallery OUTPUT_FOLDER [POINT_SIZE]

#include "typeset/expr_brackets.h"
#include "typeset/expr_functions.h"
#include "typeset/expr_index.h"
#include "typeset/expr_number.h"
#include "typeset/expr_ratio.h"
#include "typeset/expr_root.h"
#include "typeset/qt/gallery_support.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

using namespace tolvanta;

namespace {

using namespace tolvanta::gallery;

// exp is handed to ExprNumber unchanged; Numbers sets it for 1500 and 1000 only.
ExprPtr Num(double v, bool exp = false)
{
    return std::make_unique<ExprNumber>(v, exp);
}
// This helper and those below take ownership of the subtrees they are given and move them into the
// new element.
ExprPtr Frac(ExprPtr a, ExprPtr b)
{
    return std::make_unique<ExprRatio>(std::move(a), std::move(b));
}
ExprPtr Idx(ExprPtr b, ExprPtr lo, ExprPtr up)
{
    return std::make_unique<ExprIndex>(std::move(b), std::move(lo), std::move(up));
}
// Left and right shapes are independent, so mismatched pairs or BracketShape::None on one side can
// be drawn.
ExprPtr Br(ExprPtr s, BracketShape l, BracketShape r)
{
    return std::make_unique<ExprBracketed>(std::move(s), l, r);
}
ExprPtr Arg(ExprPtr s)
{
    return std::make_unique<ExprArgument>(std::move(s));
}
ExprPtr Fn(const char* name, ExprPtr arg)
{
    return std::make_unique<ExprFunc>(name, std::move(arg));
}

// Returns a bare sibling list, not a chain; callers wrap it in Chain or Arg where one element is
// needed.
ExprPtr APlusB()
{
    return List(V("a"), Sign(u'+'), V("b"));
}

// Covers a plain fraction, a fraction whose denominator has an upper index, a nested fraction in
// the denominator and a fraction of fractions.
ExprPtr Fractions()
{
    return Chain(Frac(V("a"), V("b")), Sign(u'+'),
                 Frac(Chain(V("x"), Sign(u'+'), Num(1)),
                      Chain(Idx(V("y"), nullptr, Num(2)), Sign(8722), Num(1))),
                 Sign(u'='), Frac(Num(1), Chain(Num(1), Sign(u'+'), Frac(Num(1), V("x")))), Sp(),
                 Frac(Frac(V("a"), V("b")), Frac(V("c"), V("d"))));
}

// The roots with a nullptr degree have none; the others take a number, a sum or a fraction as
// degree, and the last nests one root inside another.
ExprPtr Roots()
{
    return Chain(
        std::make_unique<ExprRoot>(V("x"), nullptr), Sp(),
        std::make_unique<ExprRoot>(Chain(APlusB()), Num(3)), Sp(),
        std::make_unique<ExprRoot>(Frac(V("a"), Chain(V("b"), Sign(u'+'), V("c"))), nullptr), Sp(),
        std::make_unique<ExprRoot>(Idx(V("x"), nullptr, Num(2)), Chain(V("n"), Sign(u'+'), Num(1))),
        Sp(),
        std::make_unique<ExprRoot>(std::make_unique<ExprRoot>(V("y"), nullptr),
                                   Frac(Num(1), V("k"))));
}

// Each of the four shapes encloses a sum, a fraction and a fraction over a number, so each bracket
// is seen at growing heights. The last two items mix shapes and leave the right side open.
ExprPtr Brackets()
{
    std::vector<ExprPtr> items;
    for (BracketShape kind :
         {BracketShape::Round, BracketShape::Square, BracketShape::Brace, BracketShape::Bar}) {
        items.push_back(Br(Chain(APlusB()), kind, kind));
        items.push_back(Br(Frac(V("x"), V("y")), kind, kind));
        items.push_back(Br(Frac(Frac(V("p"), V("q")), Num(2)), kind, kind));
        items.push_back(Sp());
    }
    items.push_back(
        Br(Chain(V("x"), Sign(u','), V("y")), BracketShape::Square, BracketShape::Round));
    items.push_back(Br(Frac(Num(1), V("z")), BracketShape::Brace, BracketShape::None));
    return ChainOf(std::move(items));
}

// nullptr marks an absent lower or upper index. The samples vary letter heights and slants, and
// nest an index inside an upper index.
ExprPtr Indices()
{
    return Chain(Idx(V("f"), nullptr, Num(2)), Sp(), Idx(V("x"), Num(1), nullptr), Sp(),
                 Idx(V("x"), V("i"), Num(2)), Sp(), Idx(V("A"), V("k"), nullptr), Sp(),
                 Idx(V("W"), V("n"), nullptr), Sp(), Idx(V("R"), Num(0), nullptr), Sp(),
                 Idx(V("d"), nullptr, V("n")), Sp(), Idx(Sym(8706), nullptr, Num(2)), Sp(),
                 Idx(V("e"), nullptr, Idx(V("x"), nullptr, Num(2))), Sp(),
                 Idx(V("u"), V("ij"), Frac(Num(1), Num(2))), Sp(), Idx(V("T"), T("вх"), nullptr));
}

// sin2 puts the upper index on the function name rather than on the argument, and lim places its
// chain in ExprLim with the quotient as argument.
ExprPtr Functions()
{
    auto sin2 = std::make_unique<ExprCommonFunc>(
        Idx(std::make_unique<ExprFuncName>("sin"), nullptr, Num(2)), Arg(V("x")));
    auto lim = std::make_unique<ExprCommonFunc>(
        std::make_unique<ExprLim>(Chain(V("x"), Sign(8594), Num(0))),
        Arg(Frac(Fn("sin", Arg(V("x"))), V("x"))));
    return Chain(Fn("sin", Arg(V("x"))), Sp(), Fn("f", Arg(V("x"))), Sp(),
                 Fn("sin", Arg(List(V("x"), Sign(u'+'), Num(1)))), Sp(),
                 Fn("sin", Arg(List(Sign(8722), V("x")))), Sp(), std::move(sin2), Sp(),
                 Fn("ln", Arg(Frac(V("a"), V("b")))), Sp(), std::move(lim));
}

// Mixes ExprNumber with and without its flag and ExprExpNumber on small, fractional and many-digit
// values.
ExprPtr Numbers()
{
    return Chain(Num(1500, true), Sp(), Num(1000, true), Sp(), Num(1e20), Sp(), Num(-2.5e-7), Sp(),
                 Num(3.14159), Sp(), std::make_unique<ExprExpNumber>(0.001234), Sp(),
                 std::make_unique<ExprExpNumber>(0.05), Sp(),
                 std::make_unique<ExprExpNumber>(123.456789));
}

// The Cyrillic text and variable at the end check glyphs outside Latin next to the Greek letters
// and special symbol elements.
ExprPtr Symbols()
{
    std::vector<ExprPtr> items;
    for (char16_t c : {u'α', u'β', u'γ', u'δ', u'ε', u'θ', u'μ', u'σ', u'ω', u'Γ', u'Σ', u'Ω',
                       char16_t(8706), char16_t(8734), char16_t(8230)})
        items.push_back(Sym(c));
    items.push_back(std::make_unique<ExprPlank>());
    items.push_back(std::make_unique<ExprLambda>());
    items.push_back(std::make_unique<ExprNabla>());
    items.push_back(V("x"));
    items.push_back(std::make_unique<ExprAsterix>());
    items.push_back(Sp());
    items.push_back(T("Привіт, Ёж Йод"));
    items.push_back(Sp());
    items.push_back(V("Ф"));
    return ChainOf(std::move(items));
}

ExprPtr Signs()
{
    std::vector<ExprPtr> items;
    items.push_back(V("a"));
    // Each sign is followed by a b after the leading a, so every sign sits between two operands.
    for (char16_t c :
         {char16_t(SignCode::MuchLess), char16_t(SignCode::MuchGreater),
          char16_t(SignCode::LessSimilar), char16_t(SignCode::GreaterSimilar),
          char16_t(SignCode::PlusMinus), char16_t(SignCode::MinusPlus),
          char16_t(SignCode::EqualSimilar), char16_t(SignCode::Parallel),
          char16_t(SignCode::Perpendicular), char16_t(SignCode::Angle), u'+', char16_t(8722), u'=',
          char16_t(8800), char16_t(8804), char16_t(8805), char16_t(215)}) {
        items.push_back(Sign(c));
        items.push_back(V("b"));
    }
    return ChainOf(std::move(items));
}

} // namespace

int main(int argc, char** argv)
{
    // The application object is created first, before QFontInfo resolves a font or any Render
    // paints.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: typeset_gallery OUTPUT_FOLDER [POINT_SIZE]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int points = argc > 2 ? std::atoi(argv[2]) : 20;
    // Prints the family the system actually gives for the default FontSpec name, so a substituted
    // Times New Roman shows in the output.
    std::printf("Times New Roman -> %s\n",
                qPrintable(QFontInfo(QtCanvas::ToQFont(FontSpec{})).family()));
    // &= still runs every Render after a failure; the exit code is 1 if any PNG failed to save.
    // Only the fractions tree is dumped.
    bool ok = true;
    ok &= Render(folder, "fractions", Fractions(), points, true);
    ok &= Render(folder, "roots", Roots(), points);
    ok &= Render(folder, "brackets", Brackets(), points);
    ok &= Render(folder, "indices", Indices(), points);
    ok &= Render(folder, "functions", Functions(), points);
    ok &= Render(folder, "numbers", Numbers(), points);
    ok &= Render(folder, "symbols", Symbols(), points);
    ok &= Render(folder, "signs", Signs(), points);
    return ok ? 0 : 1;
}
