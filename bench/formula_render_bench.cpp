// Rendering a model equation at one point size: markup building, measuring and painting
// into the image, as the formula editor does at every keystroke. The target is well under
// 5 ms for a formula of 300 characters.

#include "typeset/qt/formula_render.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace tolvanta;

namespace {

void EnsureApplication()
{
    static std::unique_ptr<QGuiApplication> app;
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "formula_render_bench";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QGuiApplication>(argc, argv);
}

// Model formulas of the kinds metrology uses, joined into one text of `length` or a few
// more characters.
std::string LongFormula(std::size_t length)
{
    static const char* const Parts[] = {
        "c0*V_L/a_V*f_acid*f_time", "(V+dV)/(R0*(1+alpha*(t-20)))", "sqrt(u1^2+u2^2+u3^2)",
        "m_S+dm_D+dm+dm_C+dB",      "exp(-E_a/(R*T))*k0",           "1000*m*P/V",
        "ln(p/p0)*sin(theta)^2",    "3.141592653589793*d^2/4",
    };
    std::string s = Parts[0];
    for (std::size_t i = 1; s.size() < length; ++i)
        s += std::string(i % 2 ? "+" : "-") + Parts[i % std::size(Parts)];
    return s;
}

void BM_RenderFormula(benchmark::State& state)
{
    EnsureApplication();
    const std::string formula = LongFormula(std::size_t(state.range(0)));
    QImage image;
    for (auto _ : state) {
        RenderFormula(image, "y", formula, 13);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["chars"] = double(formula.size());
    state.counters["width"] = image.width();
}
BENCHMARK(BM_RenderFormula)->Arg(30)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// The main window's search from 13 points down, for a formula that ends at a small size.
void BM_RenderMainWindowFormula(benchmark::State& state)
{
    EnsureApplication();
    const std::string formula = LongFormula(std::size_t(state.range(0)));
    QImage image;
    int size = 0;
    for (auto _ : state)
        size = RenderMainWindowFormula(image, "y", formula);
    state.counters["size"] = size;
}
BENCHMARK(BM_RenderMainWindowFormula)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace
