/*
 * Copies an evaluation, runs a job on that copy in a std::async thread, and copies back only the
 * calculated fields when the caller takes the results. The progress callback handed to the job is
 * the only link between the threads: it publishes the fraction done and reports cancellation
 * through two atomics.
 */
#include "output/background_calculation.h"

#include "model/calculation.h"

namespace tolvanta {

namespace {
template <class Record>
void CopySensitivities(const std::vector<std::unique_ptr<Record>>& from,
                       std::vector<std::unique_ptr<Record>>& to)
{
    // at() throws when the target has fewer sources than the source, instead of writing past its
    // end.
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
    to.UnroundedEffDegFree = from.UnroundedEffDegFree;
    to.UsedDistribution = from.UsedDistribution;
    to.SensCoef = from.SensCoef;
    CopySensitivities(from.SourcesA, to.SourcesA);
    CopySensitivities(from.SourcesB, to.SourcesB);
    CopySensitivities(from.SourcesG, to.SourcesG);
    // Calculated sources recurse, so the results of the whole subtree come across.
    for (std::size_t i = 0; i < from.SourcesC.size(); ++i)
        CopyCalculatedResults(*from.SourcesC[i], *to.SourcesC.at(i));
}

BackgroundCalculation::BackgroundCalculation(const Evaluation& eval, BackgroundJob job)
    : m_copy(eval)
{
    if (!job)
        job = [](Evaluation& copy, const Progress& progress) {
            CalculateEvaluation(copy, progress);
        };
    m_result = std::async(std::launch::async, [this, job = std::move(job)] {
        // Returning false asks the job to stop; the engine then throws, and its error is stored in
        // the future.
        job(m_copy, [this](double done) {
            m_done = done;
            return !m_cancelled;
        });
    });
}

BackgroundCalculation::~BackgroundCalculation()
{
    // Cancelling before waiting lets a long run stop early, and the wait keeps the thread from
    // using m_copy after it is destroyed.
    Cancel();
    if (m_result.valid())
        m_result.wait();
}

bool BackgroundCalculation::WaitFor(std::chrono::milliseconds time) const
{
    return m_result.wait_for(time) == std::future_status::ready;
}

void BackgroundCalculation::Finish()
{
    m_result.get();
}

void BackgroundCalculation::TakeResults(Evaluation& eval)
{
    // get() rethrows the job's error here, before eval is touched, so a failed or cancelled run
    // leaves eval as it was.
    Finish();
    CopyCalculatedResults(m_copy, eval);
}

} // namespace tolvanta
