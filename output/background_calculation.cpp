#include "output/background_calculation.h"

#include "model/calculation.h"

namespace tolvanta {

namespace {
template <class Record>
void CopySensitivities(const std::vector<std::unique_ptr<Record>>& from,
                       std::vector<std::unique_ptr<Record>>& to)
{
    for (std::size_t i = 0; i < from.size(); ++i)
        to.at(i)->SensCoef = from[i]->SensCoef;
}
} // namespace

void CopyCalculatedResults(const Evaluation& from, Evaluation& to)
{
    to.Value = from.Value;
    to.StdUncert = from.StdUncert;
    to.CoverageFactor = from.CoverageFactor;
    to.EffDegFree = from.EffDegFree;
    to.OutDistribution = from.OutDistribution;
    to.SensCoef = from.SensCoef;
    CopySensitivities(from.SourcesA, to.SourcesA);
    CopySensitivities(from.SourcesB, to.SourcesB);
    CopySensitivities(from.SourcesG, to.SourcesG);
    for (std::size_t i = 0; i < from.SourcesC.size(); ++i)
        CopyCalculatedResults(*from.SourcesC[i], *to.SourcesC.at(i));
}

CalculationRun::CalculationRun(const Evaluation& eval) : Copy_(eval)
{
    Result_ = std::async(std::launch::async, [this] {
        CalculateEvaluation(Copy_, [this](double done) {
            Done_ = done;
            return !Cancelled_;
        });
    });
}

CalculationRun::~CalculationRun()
{
    Cancel();
    if (Result_.valid())
        Result_.wait();
}

bool CalculationRun::WaitFor(std::chrono::milliseconds time) const
{
    return Result_.wait_for(time) == std::future_status::ready;
}

void CalculationRun::TakeResults(Evaluation& eval)
{
    Result_.get();
    CopyCalculatedResults(Copy_, eval);
}

} // namespace tolvanta
