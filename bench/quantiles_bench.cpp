// The Student integration dominates a calculation. These benchmarks give its time per step
// and compare it with a plain loop that evaluates both densities through the formula power
// in every step, which must land on the same quantile.

#include "model/power.h"
#include "model/quantiles.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

using namespace tolvanta;

namespace {
constexpr double kStep = 1e-6;

double PlainStudent(std::int64_t nu, double p)
{
    const double n = double(nu);
    const double g1 = HalfGamma((n + 1) / 2), g2 = HalfGamma(n / 2);
    auto g = [n](double t) { return Power(1 + Power(t, 2) / n, -(n + 1) / 2); };
    double t = 0, sum = 0;
    do {
        sum = sum + g1 * kStep * (g(t) + g(t + kStep)) / (std::sqrt(n * std::numbers::pi) * g2);
        t = t + kStep;
    } while (!(t > 1e6 || sum >= p));
    return t;
}

void Report(benchmark::State& state, double k)
{
    state.counters["k"] = k;
    state.counters["per_step"] =
        benchmark::Counter(std::round(k / kStep), benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

void BM_StudentCoverage(benchmark::State& state)
{
    double k = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(k = StudentCoverage(state.range(0), 0.95));
    Report(state, k);
}

void BM_PlainStudentLoop(benchmark::State& state)
{
    double k = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(k = PlainStudent(state.range(0), 0.95));
    if (k != StudentCoverage(state.range(0), 0.95))
        state.SkipWithError("the plain loop ends on another step");
    Report(state, k);
}
} // namespace

BENCHMARK(BM_StudentCoverage)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainStudentLoop)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
