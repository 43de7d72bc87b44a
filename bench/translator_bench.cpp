// The translator under the load of a large calculation: a formula of 1000 terms over 1000
// sources, parsed once and evaluated 1 + 2N times as the sensitivity coefficients need.

#include "model/translator.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace tolvanta;

namespace {

constexpr int kSources = 1000;

SymbolTable Symbols()
{
    SymbolTable symbols;
    for (int i = 0; i < kSources; ++i) {
        symbols.push_back("x");
        symbols.back() += std::to_string(i + 1);
    }
    return symbols;
}

// One term per source, cycling through operators, functions, powers and numbers.
std::string Formula(const SymbolTable& symbols)
{
    const char* patterns[] = {"%*1,5", "sin(%)", "%^2", "sqrt(%)", "%/2.5e+1", "exp(-%)"};
    std::string formula;
    for (size_t i = 0; i < symbols.size(); ++i) {
        std::string term = patterns[i % std::size(patterns)];
        term.replace(term.find('%'), 1, symbols[i]);
        formula += (i == 0 ? "" : (i % 2 ? "+" : "-")) + term;
    }
    return formula;
}

void BM_ParseFormula(benchmark::State& state)
{
    const SymbolTable symbols = Symbols();
    const std::string formula = Formula(symbols);
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseFormula(formula, symbols));
}
BENCHMARK(BM_ParseFormula)->Unit(benchmark::kMicrosecond);

// One calculation's worth of translator work: a parse and 2N + 1 evaluations, each with one
// input moved as the sensitivity coefficients do.
void BM_ParseAndEvaluate2001Times(benchmark::State& state)
{
    const SymbolTable symbols = Symbols();
    const std::string formula = Formula(symbols);
    SymbolValues values(kSources, 0.5);
    for (auto _ : state) {
        auto tree = ParseFormula(formula, symbols);
        double sum = EvalFormula(*tree, symbols, values);
        for (int i = 0; i < kSources; ++i) {
            const double x = values[i];
            values[i] = x + 1e-3;
            sum += EvalFormula(*tree, symbols, values);
            values[i] = x - 1e-3;
            sum += EvalFormula(*tree, symbols, values);
            values[i] = x;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ParseAndEvaluate2001Times)->Unit(benchmark::kMillisecond);

} // namespace
