#pragma once
// The calculation engine, or another job on an evaluation such as the Monte Carlo method,
// run in a worker thread on a copy of an evaluation, so that the window keeps answering
// while a long Student integration or many trials go on. The evaluation itself
// receives the results only when the run completes: a cancelled or failed run leaves it as
// it was. The copy is calculated exactly as the evaluation would be, so the results are
// the same as those of a calculation in the window's own thread.

#include "model/evaluation.h"
#include "model/quantiles.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <future>

namespace tolvanta {

// Copies what a calculation writes (Value, StdUncert, CoverageFactor, EffDegFree,
// OutDistribution, the SensCoef of every source, through the whole subtree) from one
// evaluation into another of the same shape.
void CopyCalculatedResults(const Evaluation& from, Evaluation& to);

// What a run does with its copy of the evaluation, telling its progress; its errors end the
// run and pass to the caller.
using BackgroundJob = std::function<void(Evaluation& copy, const Progress& progress)>;

class BackgroundCalculation {
  public:
    // Starts the job, or the calculation engine when none is given, on a copy of the
    // evaluation.
    explicit BackgroundCalculation(const Evaluation& eval, BackgroundJob job = {});
    // Cancels a run still going and waits for its thread.
    ~BackgroundCalculation();
    BackgroundCalculation(const BackgroundCalculation&) = delete;
    BackgroundCalculation& operator=(const BackgroundCalculation&) = delete;

    // Waits at most that long; true when the run has ended.
    bool WaitFor(std::chrono::milliseconds time) const;
    // The part of the current long integration done, 0..1; 0 while there is none.
    double Done() const { return m_done; }
    // Asks the engine to stop at its next look at the progress; it then ends with
    // CancelledError.
    void Cancel() { m_cancelled = true; }

    // Waits for the end; rethrows the job's error.
    void Finish();
    // Finishes, then copies the calculated results into eval, which must be the evaluation
    // the run was started on and unchanged in shape.
    void TakeResults(Evaluation& eval);

  private:
    Evaluation m_copy;
    std::atomic<double> m_done{0};
    std::atomic<bool> m_cancelled{false};
    std::future<void> m_result;
};

} // namespace tolvanta
