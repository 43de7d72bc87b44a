#pragma once
// The calculation engine run in a worker thread on a copy of an evaluation, so that the
// window keeps answering while a long Student integration goes on. The evaluation itself
// receives the results only when the run completes: a cancelled or failed run leaves it as
// it was. The copy is calculated exactly as the evaluation would be, so the results are
// the same as those of a calculation in the window's own thread.

#include "model/evaluation.h"

#include <atomic>
#include <chrono>
#include <future>

namespace tolvanta {

// Copies what a calculation writes (Value, StdUncert, CoverageFactor, EffDegFree,
// OutDistribution, the SensCoef of every source, through the whole subtree) from one
// evaluation into another of the same shape.
void CopyCalculatedResults(const Evaluation& from, Evaluation& to);

class CalculationRun {
  public:
    // Starts the engine on a copy of the evaluation.
    explicit CalculationRun(const Evaluation& eval);
    // Cancels a run still going and waits for its thread.
    ~CalculationRun();
    CalculationRun(const CalculationRun&) = delete;
    CalculationRun& operator=(const CalculationRun&) = delete;

    // Waits at most that long; true when the run has ended.
    bool WaitFor(std::chrono::milliseconds time) const;
    // The part of the current long integration done, 0..1; 0 while there is none.
    double Done() const { return Done_; }
    // Asks the engine to stop at its next look at the progress; it then ends with
    // CancelledError.
    void Cancel() { Cancelled_ = true; }

    // Waits for the end; rethrows the engine's error, otherwise copies the results into
    // eval, which must be the evaluation the run was started on and unchanged in shape.
    void TakeResults(Evaluation& eval);

  private:
    Evaluation Copy_;
    std::atomic<double> Done_{0};
    std::atomic<bool> Cancelled_{false};
    std::future<void> Result_;
};

} // namespace tolvanta
