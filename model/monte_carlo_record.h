#pragma once
// The last Monte Carlo run of each evaluation of a document, which the report prints. A run
// stays with its evaluation only while the evaluation's inputs are those it was made on:
// after a change of formula, source, correlation or level of confidence the report has no
// Monte Carlo figures to print rather than figures of another model. The descriptions and
// the output distribution do not count, since they change no trial: the descriptions are
// edited while the report is being prepared, and the calculation replaces the automatic
// choice of distribution by the one it made.

#include "model/evaluation.h"
#include "model/monte_carlo.h"

#include <map>
#include <string>

namespace tolvanta {

// The stored fields a calculation or a run depends on, as one text: equal texts, equal
// results. The descriptions and the output distribution are left out, as above, and so is
// the level of confidence of nested evaluations, which reaches no figure of their parent.
std::string CalculationInputs(const Evaluation& eval);

class MonteCarloRecord {
  public:
    void Keep(const Evaluation& eval, const MonteCarloResults& results);

    // The run kept for eval when inputs, eval itself or a copy of it with the texts shown
    // at the moment, still has the inputs of that run; null otherwise.
    const MonteCarloResults* Find(const Evaluation& eval, const Evaluation& inputs) const;
    const MonteCarloResults* Find(const Evaluation& eval) const { return Find(eval, eval); }

    // Evaluations are told apart by their address, which a new document may reuse.
    void Clear() { m_runs.clear(); }

  private:
    struct Run {
        std::string Inputs;
        MonteCarloResults Results;
    };
    std::map<const Evaluation*, Run> m_runs;
};

} // namespace tolvanta
