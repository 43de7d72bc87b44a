// The Monte Carlo propagation: whole runs of the mass calibration model of JCGM 101 9.3 and
// of a model of ten inputs of every kind of distribution, in trials per second (on one
// thread, that is per core), and the steps that bound them: normal deviates, the
// compiled formula and the sort.

#include "model/block_formula.h"
#include "model/monte_carlo.h"
#include "model/random_streams.h"
#include "model/sample_sort.h"
#include "model/translator.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

using namespace tolvanta;

namespace {

// Builds a Type B source from its name, best value, standard uncertainty and distribution; every
// other field keeps its default, so a source that needs more, such as the trapezoid below, sets it
// afterwards.
TypeBSource B(const std::string& name, double value, double u, DistKind dist)
{
    TypeBSource b;
    b.Name = name;
    b.Value = value;
    b.StdUncert = u;
    b.Distribution = dist;
    return b;
}

Evaluation MassCalibration()
{
    Evaluation e("", "dm", "mg");
    // With ra at 1.2 the second factor is 1 whatever rW and rR are, so at the best values the
    // result is 100000 + 1.234 − 100000 = 1.234.
    e.Formula = "(mRc+dmRc)*(1+(ra-1.2)*(1/rW-1/rR))-100000";
    e.AddB(B("mRc", 100000, 0.050, DistKind::Normal));
    e.AddB(B("dmRc", 1.234, 0.020, DistKind::Normal));
    // Each uniform source is given as its half-width over √3, the standard deviation of a
    // rectangle: ra spans ±0.10, rW ±1000 and rR ±50 about their values.
    e.AddB(B("ra", 1.20, 0.10 / std::sqrt(3.0), DistKind::Uniform));
    e.AddB(B("rW", 8e3, 1e3 / std::sqrt(3.0), DistKind::Uniform));
    e.AddB(B("rR", 8e3, 50 / std::sqrt(3.0), DistKind::Uniform));
    return e;
}

// Ten inputs: normal, uniform, triangular, U-shaped, trapezoidal and Student sources, two
// of them correlated, in a formula with products, quotients, a power and a function.
Evaluation TenInputs()
{
    Evaluation e("", "y", "");
    e.Formula = "x1*x2+x3/x4-x5^2+sqrt(x6)*x7+x8-ln(x9)+x10";
    e.AddB(B("x1", 10, 0.1, DistKind::Normal));
    e.AddB(B("x2", 2, 0.05, DistKind::Uniform));
    e.AddB(B("x3", 5, 0.2, DistKind::Triangular));
    e.AddB(B("x4", 4, 0.1, DistKind::UShaped));
    TypeBSource trapezoid = B("x5", 1, std::sqrt(5.0 / 3) * 0.1, DistKind::Trapezoidal);
    trapezoid.HalfWidth1 = 0.2;
    trapezoid.HalfWidth2 = 0.1;
    e.AddB(trapezoid);
    e.AddB(B("x6", 9, 0.3, DistKind::Normal));
    e.AddB(B("x7", 1, 0.01, DistKind::Uniform));
    e.AddB(B("x8", 0, 0.5, DistKind::Normal));
    e.AddB(B("x9", 3, 0.1, DistKind::Triangular));
    TypeASource a;
    a.Name = "x10";
    a.StdUncert = 0.2;
    a.ObsCount = 8;
    e.AddA(a);
    // The matrix starts as the 10 × 10 identity, so every source is uncorrelated but for the one
    // pair set below; both halves are written so the matrix stays symmetric.
    e.Correlation.assign(10, DoubleArray(10, 0));
    for (int i = 0; i < 10; ++i)
        e.Correlation[i][i] = 1;
    e.Correlation[1][6] = e.Correlation[6][1] = 0.5; // x1 and x6
    return e;
}

void Run(benchmark::State& state, const Evaluation& e)
{
    MonteCarloSettings s;
    // Range 0 is the trial count and range 1 the thread count; the fixed seed makes every timed
    // iteration repeat the same draws.
    s.Trials = std::uint64_t(state.range(0));
    s.Threads = unsigned(state.range(1));
    s.Seed = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(RunMonteCarlo(e, s).StdUncert);
    // Items are trials, so the rate is trials per second: 1 000 000 trials in 250 ms show as 4
    // M/s.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_MassCalibration(benchmark::State& state)
{
    Run(state, MassCalibration());
}

void BM_TenInputs(benchmark::State& state)
{
    Run(state, TenInputs());
}

void BM_Normals(benchmark::State& state)
{
    RandomStream stream(1);
    std::vector<double> out(4096);
    for (auto _ : state) {
        // Each call fills all 4096 slots, so the items counted are deviates and the rate is
        // deviates per second.
        stream.Normals(out.data(), out.size());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(out.size()));
}

void BM_CompiledFormula(benchmark::State& state)
{
    const SymbolTable symbols = {"mRc", "dmRc", "ra", "rW", "rR"};
    const auto tree = ParseFormula("(mRc+dmRc)*(1+(ra-1.2)*(1/rW-1/rR))-100000", symbols);
    const BlockFormula formula(*tree, symbols);
    constexpr std::size_t n = 4096;
    // The columns follow the symbol table's order, since inputs[v] feeds the v-th symbol; with ra
    // at 1.2 and rW equal to rR every trial gives (100000 + 1.2) × 1 − 100000 = 1.2.
    std::vector<std::vector<double>> columns = {
        std::vector<double>(n, 1e5), std::vector<double>(n, 1.2), std::vector<double>(n, 1.2),
        std::vector<double>(n, 8e3), std::vector<double>(n, 8e3)};
    const double* inputs[5];
    for (std::size_t v = 0; v < 5; ++v)
        inputs[v] = columns[v].data();
    // The output, failed and scratch buffers live outside the timed loop, so the same ones are
    // handed to every Evaluate call; failed holds one byte per trial.
    std::vector<double> out(n), scratch;
    std::vector<std::uint8_t> failed(n);
    for (auto _ : state) {
        formula.Evaluate(inputs, n, out.data(), failed.data(), scratch);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(n));
}

void BM_SortSamples(benchmark::State& state)
{
    std::vector<double> values(std::size_t(state.range(0)));
    // The samples are drawn once, outside the timing, from a seed other than the runs' seed.
    RandomStream(2).Normals(values.data(), values.size());
    std::vector<double> work;
    for (auto _ : state) {
        // Copying the unsorted values back before each sort gives every iteration the same input;
        // the copy is timed with the sort.
        work = values;
        SortSamples(work.data(), work.size());
        benchmark::DoNotOptimize(work.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

// Trials, threads (0: every core).
BENCHMARK(BM_MassCalibration)
    ->Args({1'000'000, 1})
    ->Args({1'000'000, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenInputs)->Args({1'000'000, 1})->Args({1'000'000, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Normals);
BENCHMARK(BM_CompiledFormula);
BENCHMARK(BM_SortSamples)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
