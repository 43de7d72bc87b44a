// Measuring typeset trees of up to about 10 000 elements after a change of the font size,
// as a redraw of a formula does. Containers read their children's metrics many times;
// the caches must keep the work linear in the number of elements, so the time per
// element and the canvas queries per element stay flat as the trees grow.

#include "typeset/expr_brackets.h"
#include "typeset/expr_index.h"
#include "typeset/expr_number.h"
#include "typeset/expr_ratio.h"
#include "typeset/expr_root.h"
#include "typeset/expr_symbols.h"
#include "typeset/expr_text.h"
#include "typeset/null_canvas.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace tolvanta;

namespace {

// Counts the text and glyph queries the layout makes.
class CountingCanvas : public NullCanvas {
  public:
    long long Queries = 0;

    Size TextExtent(std::string_view utf8) override
    {
        ++Queries;
        return NullCanvas::TextExtent(utf8);
    }
    Size CharExtent(char16_t ch) override
    {
        ++Queries;
        return NullCanvas::CharExtent(ch);
    }
    bool CharWidths(char16_t ch, CharAbc& abc) override
    {
        ++Queries;
        return NullCanvas::CharWidths(ch, abc);
    }
    GlyphBox GlyphMetrics(char16_t ch) override
    {
        ++Queries;
        return NullCanvas::GlyphMetrics(ch);
    }
};

ExprPtr Var(const char* name)
{
    return std::make_unique<ExprVar>(name);
}
ExprPtr Sign(char16_t code)
{
    return std::make_unique<ExprSign>(code);
}

// "+ x_1 / sqrt((a − b))": ten elements of the common kinds, with an index, a radical
// and brackets inside a fraction.
constexpr int kTermElements = 10;

ExprPtr Term()
{
    auto difference = Var("a");
    difference->AddNext(Sign(8722));
    difference->AddNext(Var("b"));
    auto term = Sign(u'+');
    term->AddNext(std::make_unique<ExprRatio>(
        std::make_unique<ExprIndex>(Var("x"), std::make_unique<ExprNumber>(1, false), nullptr),
        std::make_unique<ExprRoot>(std::make_unique<ExprRound>(std::move(difference)), nullptr)));
    return term;
}

// A long formula: one chain of terms.
std::unique_ptr<Expr> WideTree(int terms)
{
    auto first = Term();
    Expr* last = first->Last();
    for (int i = 1; i < terms; ++i) {
        last->SetNext(Term());
        last = last->Last();
    }
    return std::make_unique<ExprChain>(std::move(first));
}

// Fractions of fractions, balanced: 2^(depth + 1) − 1 elements. Each fraction reads its
// parts' heights and midlines several times, so without caches the work would grow
// exponentially with the depth.
ExprPtr NestedTree(int depth)
{
    if (depth == 0)
        return Var("x");
    return std::make_unique<ExprRatio>(NestedTree(depth - 1), NestedTree(depth - 1));
}

// One measurement per iteration: a new font size re-fonts the whole tree and
// invalidates every cache, then the root's size is read.
void Measure(benchmark::State& state, Expr& root, long long elements)
{
    CountingCanvas canvas;
    root.SetCanvas(&canvas);
    int points = 12;
    canvas.Queries = 0;
    for (auto _ : state) {
        points = points == 12 ? 13 : 12;
        root.Font.SetSize(points);
        benchmark::DoNotOptimize(root.Width());
        benchmark::DoNotOptimize(root.Height());
    }
    state.SetComplexityN(elements);
    state.counters["elements"] = double(elements);
    state.counters["queries/element"] =
        double(canvas.Queries) / double(elements) / double(state.iterations());
    state.counters["per element"] =
        benchmark::Counter(double(elements), benchmark::Counter::kIsIterationInvariantRate |
                                                 benchmark::Counter::kInvert);
}

void BM_MeasureWideFormula(benchmark::State& state)
{
    const int terms = int(state.range(0));
    auto root = WideTree(terms);
    Measure(state, *root, 1LL + terms * kTermElements);
}
BENCHMARK(BM_MeasureWideFormula)
    ->Arg(100)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

void BM_MeasureNestedFractions(benchmark::State& state)
{
    const int depth = int(state.range(0));
    auto root = NestedTree(depth);
    Measure(state, *root, (2LL << depth) - 1);
}
BENCHMARK(BM_MeasureNestedFractions)
    ->DenseRange(9, 13)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

} // namespace
