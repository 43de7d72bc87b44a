// A large evaluation: 1000 sources, a 1000-term formula and a full correlation matrix. The
// uniform output distribution leaves the quantile integration out, so the time is that of
// parsing, the 2001 evaluations of the tree and the combined uncertainty.

#include "model/calculation.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace tolvanta;

namespace {
constexpr int kSources = 1000;

Evaluation LargeEvaluation()
{
    Evaluation e("", "y", "");
    e.OutDistribution = DistKind::Uniform;
    e.Correlation.assign(kSources, DoubleArray(kSources, 0));
    for (int i = 0; i < kSources; ++i) {
        TypeBSource b;
        b.Name = 'x' + std::to_string(i);
        b.Value = 1 + 0.001 * i;
        b.StdUncert = 0.01;
        e.AddB(b);
        if (i > 0)
            e.Formula += '+';
        e.Formula += b.Name;
        e.Formula += "^2";
        if (i + 1 < kSources)
            e.Correlation[i][i + 1] = 0.1;
    }
    return e;
}

void BM_CalculateEvaluation(benchmark::State& state)
{
    Evaluation e = LargeEvaluation();
    for (auto _ : state) {
        CalculateEvaluation(e);
        benchmark::DoNotOptimize(e.StdUncert);
    }
}
} // namespace

BENCHMARK(BM_CalculateEvaluation)->Unit(benchmark::kMillisecond);
