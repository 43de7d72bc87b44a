#pragma once
// A model formula compiled for many trials at once: the parsed tree becomes a postfix
// program whose every step works on whole arrays of values, so that a Monte Carlo run
// parses nothing per trial and the compiler can use vector instructions. Each trial gets
// the value the translator's EvalFormula would give for the same inputs, bit for bit; a
// trial in which EvalFormula would raise MathError is marked as failed instead.

#include "model/translator.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tolvanta {

class BlockFormula {
  public:
    // Compiles a parsed tree for the variables of symbols (those of the parse, or looked up
    // by name as EvalFormula does). Raises ConvertError, as EvalFormula would at every
    // evaluation, for a number leaf whose text is no valid number.
    BlockFormula(const FormulaNode& tree, const SymbolTable& symbols);

    // Evaluates trials 0..n-1: inputs[v][i] is the value of variable v in trial i (only the
    // variables Uses() names are read). Writes out[i] and sets failed[i] to 1 for a trial
    // that EvalFormula would end with MathError, leaving failed[i] alone otherwise; the
    // out value of a failed trial is meaningless. scratch is working space the caller keeps
    // between calls.
    void Evaluate(const double* const* inputs, std::size_t n, double* out, std::uint8_t* failed,
                  std::vector<double>& scratch) const;

    // Evaluates trial i alone, one operation at a time, and raises the MathError that
    // EvalFormula would raise for it; returns its value when it does not fail.
    double EvaluateTrial(const double* const* inputs, std::size_t i) const;

    // Whether the formula reads variable v.
    bool Uses(std::size_t v) const { return v < m_used.size() && m_used[v]; }

  private:
    enum class Place : std::uint8_t { Input, Constant, Temp };
    struct Operand {
        Place Where;
        std::uint32_t Index; // variable, constant or temporary array
    };
    struct Step {
        FormulaNode::OpCode Op;
        Operand A, B;         // B unused for functions and signs
        std::uint32_t Target; // temporary array of the result
        // Operands that might hold an infinity or NaN from an earlier failed operation are
        // checked before operations that could turn them into finite numbers (x / inf,
        // atg(inf), exp(-inf), x^0), since only finite trials may pass.
        bool CheckOperands;
        int IntegralExponent; // for x^n with a constant integer n: n, or 0
    };

    const double* Array(const Operand& o, const double* const* inputs, const double* temps,
                        std::size_t stride) const;

    std::vector<Step> m_steps;
    std::vector<double> m_constants;
    Operand m_result{Place::Constant, 0};
    std::uint32_t m_tempCount = 0;
    std::vector<bool> m_used;
};

} // namespace tolvanta
