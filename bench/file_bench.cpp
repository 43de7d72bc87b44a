// Reading an evaluation file re-creates every source through its constructor. This
// benchmark reads a large document: 1000 sources of every kind, 300 of them normal type B
// sources whose creation integrates the normal quantile, and 100 000 observations. Before
// measuring, it checks that every source read equals the same source made on its own.
//
// A second document is large the other way: 1000 type A sources correlated with their
// neighbours, whose correlation matrix makes an 8 MB file. It is written and read through
// the disk (the page cache, in practice) and as JSON, the way the batch tool's export and
// import handle it; bench/large_document.sh times those commands as whole processes.

#include "model/evaluation_file.h"
#include "model/evaluation_json.h"
#include "model/sources.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <random>
#include <sstream>
#include <thread>

using namespace tolvanta;

namespace {

constexpr int kTypeA = 250;
constexpr int kObservations = 400; // per type A source: 100 000 in all
constexpr int kNormal = 300;
constexpr int kOtherB = 200;
constexpr int kNested = 50;
constexpr int kCalibration = 200;
// The levels of confidence met in practice.
constexpr double kProbabilities[] = {0.95, 0.9545, 0.99, 0.9973};

Evaluation LargeDocument()
{
    Evaluation doc("", "y", "");
    auto name = [](char kind, int i) { return std::string(1, kind) + std::to_string(i); };
    for (int i = 0; i < kTypeA; ++i) {
        DoubleArray obs(kObservations);
        for (int k = 0; k < kObservations; ++k)
            obs[k] = 10 + 0.001 * ((k * 7919 + i * 104729) % 1000);
        doc.AddA(MakeTypeA("", name('a', i), "V", 0, i % 5 == 0 ? 0.01 : 0, obs));
    }
    for (int i = 0; i < kNormal; ++i)
        doc.AddB(MakeTypeB("", name('n', i), "V", 0, i % 2 == 0, kProbabilities[i % 4], 1 + i,
                           2 + i * 1.5, DistKind::Normal));
    const DistKind others[] = {DistKind::Uniform, DistKind::Triangular, DistKind::Trapezoidal,
                               DistKind::UShaped};
    for (int i = 0; i < kOtherB; ++i)
        doc.AddB(MakeTypeB("", name('b', i), "V", 0, i % 3 == 0, 1 + i, 0.5, 0.25, others[i % 4]));
    for (int i = 0; i < kNested; ++i) {
        Evaluation nested("", name('c', i), "V");
        nested.Formula = "x+z";
        nested.AddB(MakeTypeB("", "x", "V", 0, true, 0.95, 1, 0.1, DistKind::Normal));
        nested.AddB(MakeTypeB("", "z", "V", 0, true, 0, 0.2, 0, DistKind::Uniform));
        doc.AddC(nested);
    }
    const DoubleMatrix calib = {{0.1, 0.3, 0.5, 0.7, 0.9},
                                {0.028, 0.084, 0.135, 0.180, 0.215},
                                {0.029, 0.083, 0.131, 0.181, 0.230},
                                {0.029, 0.081, 0.133, 0.183, 0.216}};
    for (int i = 0; i < kCalibration; ++i)
        doc.AddG(
            MakeTypeG("", name('g', i), "mg/L", 0, i % 2 == 0, {0.25 + 0.001 * i, 0.26}, calib));
    return doc;
}

template <class T> bool Same(const T& a, const T& b)
{
    return a.Value == b.Value && a.StdUncert == b.StdUncert;
}

bool ReadsAsMade(const Evaluation& made, const Evaluation& read)
{
    for (int i = 0; i < made.CountA(); ++i)
        if (!Same(*made.SourcesA[i], *read.SourcesA[i]))
            return false;
    for (int i = 0; i < made.CountB(); ++i)
        if (!Same(*made.SourcesB[i], *read.SourcesB[i]))
            return false;
    for (int i = 0; i < made.CountG(); ++i)
        if (!Same(*made.SourcesG[i], *read.SourcesG[i]))
            return false;
    for (int i = 0; i < made.CountC(); ++i)
        if (!ReadsAsMade(*made.SourcesC[i], *read.SourcesC[i]))
            return false;
    return true;
}

void BM_ReadLargeDocument(benchmark::State& state)
{
    const Evaluation doc = LargeDocument();
    std::ostringstream out;
    WriteEvaluation(out, doc);
    const std::string bytes = out.str();
    {
        std::istringstream in(bytes);
        if (!ReadsAsMade(doc, *ReadEvaluation(in))) {
            state.SkipWithError("a source read differs from the same source made on its own");
            return;
        }
    }
    for (auto _ : state) {
        std::istringstream in(bytes);
        benchmark::DoNotOptimize(ReadEvaluation(in));
    }
    state.counters["bytes"] = double(bytes.size());
}

// The same read as the first one of a process: the quantiles the sources need are not yet
// remembered (they are kept per thread, so a fresh thread starts without them). The time
// is the reading thread's own processor time, so that other work on the machine does not
// count.
void BM_ReadLargeDocumentCold(benchmark::State& state)
{
    std::ostringstream out;
    WriteEvaluation(out, LargeDocument());
    const std::string bytes = out.str();
    for (auto _ : state) {
        double seconds = 0;
        std::thread([&] {
            std::istringstream in(bytes);
            benchmark::DoNotOptimize(ReadEvaluation(in));
            timespec t;
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
            seconds = double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
        }).join();
        state.SetIterationTime(seconds);
    }
}

void BM_WriteLargeDocument(benchmark::State& state)
{
    const Evaluation doc = LargeDocument();
    for (auto _ : state) {
        std::ostringstream out;
        WriteEvaluation(out, doc);
        benchmark::DoNotOptimize(out.str());
    }
}

// 1000 type A sources of five observations, each correlated 0.1 with its neighbours.
Evaluation CorrelatedDocument()
{
    constexpr int n = 1000;
    Evaluation doc("", "y", "V");
    std::string formula;
    for (int i = 0; i < n; ++i) {
        DoubleArray obs(5);
        for (int k = 0; k < 5; ++k)
            obs[k] = 10 + 0.001 * ((k * 7919 + i * 104729) % 1000);
        std::string name = "x" + std::to_string(i + 1);
        formula += (i ? "+" : "") + name;
        doc.AddA(MakeTypeA("", name, "V", 0, 0, obs));
    }
    doc.Formula = formula;
    doc.Correlation.assign(n, DoubleArray(n, 0.0));
    for (int i = 0; i < n; ++i) {
        doc.Correlation[i][i] = 1;
        if (i + 1 < n)
            doc.Correlation[i][i + 1] = doc.Correlation[i + 1][i] = 0.1;
    }
    return doc;
}

// A file in the temporary folder, removed with the benchmark.
struct TempFile {
    std::string Path = (std::filesystem::temp_directory_path() /
                        ("tolvanta_file_bench_" + std::to_string(std::random_device{}()) + ".tvl"))
                           .string();
    ~TempFile() { std::filesystem::remove(Path); }
};

void BM_WriteCorrelatedFile(benchmark::State& state)
{
    const Evaluation doc = CorrelatedDocument();
    TempFile file;
    for (auto _ : state)
        WriteEvaluationFile(file.Path, doc);
    state.SetBytesProcessed(int64_t(state.iterations()) *
                            int64_t(std::filesystem::file_size(file.Path)));
}

void BM_ReadCorrelatedFile(benchmark::State& state)
{
    TempFile file;
    WriteEvaluationFile(file.Path, CorrelatedDocument());
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadEvaluationFile(file.Path));
    state.SetBytesProcessed(int64_t(state.iterations()) *
                            int64_t(std::filesystem::file_size(file.Path)));
}

std::string ExportText(const Evaluation& doc)
{
    std::ostringstream out;
    ExportJson(out, doc);
    return out.str();
}

// export: the document to JSON text.
void BM_ExportCorrelatedJson(benchmark::State& state)
{
    const Evaluation doc = CorrelatedDocument();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string json = ExportText(doc);
        bytes = json.size();
        benchmark::DoNotOptimize(json);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

// import: JSON text to the document.
void BM_ImportCorrelatedJson(benchmark::State& state)
{
    const std::string json = ExportText(CorrelatedDocument());
    for (auto _ : state)
        benchmark::DoNotOptimize(ImportJson(json));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(json.size()));
}

// The same text read as a value tree, as the results of calc --json are.
void BM_ParseCorrelatedJson(benchmark::State& state)
{
    const std::string json = ExportText(CorrelatedDocument());
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseJson(json));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(json.size()));
}

} // namespace

BENCHMARK(BM_ReadLargeDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLargeDocumentCold)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_WriteLargeDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteCorrelatedFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCorrelatedFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportCorrelatedJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCorrelatedJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseCorrelatedJson)->Unit(benchmark::kMillisecond);
