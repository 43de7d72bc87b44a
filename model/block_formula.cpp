/*
 * Compiles a parsed formula tree into a flat list of array steps and runs those steps over blocks
 * of trials. The constructor walks the tree in post-order with an explicit stack. Each leaf
 * becomes an input or constant operand, and each operation becomes a Step whose target is a
 * temporary array reused once its operands are consumed. Evaluate runs the steps in order over n
 * trials, writes the last straight into out, and flags trials whose values are not finite.
 * EvaluateTrial replays one trial through ApplyBinary and ApplyUnary so that the failing operation
 * raises.
 */
#include "model/block_formula.h"

#include "model/errors.h"
#include "model/language.h"
#include "model/power.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace tolvanta {

namespace {
using OpCode = FormulaNode::OpCode;

// The arithmetic below repeats the translator's operation for operation, so that every
// trial gets the very double EvalFormula would give; where EvalFormula raises, these
// return an infinity or NaN, which marks the trial as failed.

// Power of power.h without exceptions.
double PowerValue(double base, double exponent)
{
    // Only trials that have already failed bring these; an infinite exponent would keep
    // the repeated product busy for ever.
    if (!std::isfinite(base) || !std::isfinite(exponent))
        return std::numeric_limits<double>::quiet_NaN();
    // Tested before the zero-base cases, so 0^0 gives 1 like any other finite base.
    if (exponent == 0)
        return 1;
    // A zero base with any positive exponent, integral or not, gives 0; a negative exponent falls
    // through.
    if (base == 0 && exponent > 0)
        return 0;
    // An integral exponent uses the repeated product of |exponent| factors and takes its
    // reciprocal when negative: 2^-3 gives r = 8, then 0.125.
    if (exponent == std::trunc(exponent)) {
        const double r = IntegralPowerSteps(base, std::fabs(exponent));
        // An overflowed product is returned as it is rather than through the reciprocal: 10^-400
        // gives r = inf and returns inf, so the trial fails instead of yielding 0.
        if (!std::isfinite(r))
            return r;
        return exponent < 0 ? 1 / r : r;
    }
    // Zero to a negative fractional power is infinite, which fails the trial.
    if (base == 0)
        return std::numeric_limits<double>::infinity();
    // A negative base with a fractional exponent has no real value.
    if (base < 0)
        return std::numeric_limits<double>::quiet_NaN();
    return std::exp(exponent * std::log(base));
}

// x^n for a constant integer n, 0 < |n| <= kInlineExponent: the same steps as PowerValue.
double IntegralPower(double base, int n)
{
    // Matches PowerValue's zero-base case; n is never 0, because the constructor only stores
    // nonzero exponents.
    if (base == 0 && n > 0)
        return 0;
    double r = 1;
    // Stops once the product is zero or infinite. The loop runs at most 64 times because of the
    // bound on n.
    for (int i = n < 0 ? -n : n; i > 0; --i) {
        r *= base;
        if (r == 0 || std::isinf(r))
            break;
    }
    // As in PowerValue, overflow is kept rather than inverted: base 1e10 with n = -40 gives r =
    // inf, returned as inf.
    if (!std::isfinite(r))
        return r;
    return n < 0 ? 1 / r : r;
}
// Constant integer exponents beyond this bound, or of zero, stay binary steps through PowerValue.
constexpr int kInlineExponent = 64;

double Actg(double x)
{
    // For |x| up to 1e-16, zeros of either sign included, the result is fixed at pi/2 rather than
    // atan of a huge reciprocal; x = -0.5 gives atan(-2).
    return std::fabs(x) <= 1e-16 ? std::numbers::pi / 2 : std::atan(1 / x);
}

bool Binary(OpCode op)
{
    // Only these read operand B. The result decides whether B is checked in Evaluate and read in
    // EvaluateTrial.
    return op == OpCode::Add || op == OpCode::Sub || op == OpCode::Mul || op == OpCode::Div ||
           op == OpCode::Pow;
}

// Operations that can make a finite number of an infinity or NaN.
bool Absorbing(OpCode op)
{
    return op == OpCode::Div || op == OpCode::Pow || op == OpCode::Exp || op == OpCode::Atg ||
           op == OpCode::Actg;
}

// Many indexes an array and One repeats a constant behind the same subscript, so each operation
// needs one lambda for all four operand combinations.
struct Many {
    const double* P;
    double operator[](std::size_t i) const { return P[i]; }
};
struct One {
    double V;
    double operator[](std::size_t) const { return V; }
};

// out may be one of the operand arrays: each element is read before the write at the same index.
template <class F, class A, class B> void Map(F f, A a, B b, double* out, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        out[i] = f(a[i], b[i]);
}

template <class F, class A> void Map(F f, A a, double* out, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        out[i] = f(a[i]);
}

// The negated comparison catches NaN as well as both infinities, since any comparison with NaN is
// false. OR-ing keeps a flag set by an earlier check.
void MarkNonFinite(const double* x, std::size_t n, std::uint8_t* failed)
{
    for (std::size_t i = 0; i < n; ++i)
        failed[i] |= std::uint8_t(!(std::fabs(x[i]) <= std::numeric_limits<double>::max()));
}
} // namespace

BlockFormula::BlockFormula(const FormulaNode& tree, const SymbolTable& symbols)
    : m_used(symbols.size(), false)
{
    // Variable indices stored in the leaves are trusted only when the tree was resolved for these
    // very symbols; otherwise each leaf is looked up by name.
    const bool resolved = tree.ResolvedFor && *tree.ResolvedFor == symbols;
    std::vector<std::uint32_t> freeTemps;
    // Only temporary arrays are recycled; inputs and constants are not owned by the steps.
    auto release = [&](const Operand& o) {
        if (o.Where == Place::Temp)
            freeTemps.push_back(o.Index);
    };
    auto allocate = [&]() {
        if (freeTemps.empty())
            return m_tempCount++;
        // The lowest free array, so that a step writes over one of its own operands.
        auto it = std::min_element(freeTemps.begin(), freeTemps.end());
        const std::uint32_t t = *it;
        freeTemps.erase(it);
        return t;
    };

    // Post-order with an explicit stack, operands left to right as EvalFormula takes them.
    struct Visit {
        const FormulaNode* Node;
        bool OperandsDone;
    };
    // A non-leaf is visited twice. First it pushes itself marked done, then its right and left
    // operands, so the left one is popped and compiled first.
    std::vector<Visit> visits{{&tree, false}};
    std::vector<Operand> stack;
    while (!visits.empty()) {
        auto [node, operandsDone] = visits.back();
        visits.pop_back();
        if (node->Op == OpCode::Leaf) {
            std::int32_t index = node->VarIndex;
            if (!resolved) {
                auto it = std::find(symbols.begin(), symbols.end(), node->Text);
                index = it == symbols.end() ? -1 : std::int32_t(it - symbols.begin());
            }
            if (index >= 0) {
                m_used[std::size_t(index)] = true;
                stack.push_back({Place::Input, std::uint32_t(index)});
            } else {
                // A leaf that is neither a variable nor a valid number fails the whole compile.
                if (!node->NumberValid)
                    throw ConvertError(
                        "\"" + node->Text +
                        Msg("\" не є допустимим числом", "\" не является допустимым числом"));
                // Each number leaf gets its own slot; equal constants are not merged.
                m_constants.push_back(node->Number);
                stack.push_back({Place::Constant, std::uint32_t(m_constants.size() - 1)});
            }
        } else if (!operandsDone) {
            visits.push_back({node, true});
            if (node->Right)
                visits.push_back({node->Right.get(), false});
            visits.push_back({node->Left.get(), false});
        } else if (node->Op == OpCode::Plus) {
            // The identity: the operand stands for the result.
        } else {
            // For unary operations B stays a dummy constant. It is never read, because Binary is
            // false and the unary path ignores it.
            Step step{node->Op, {}, {Place::Constant, 0}, 0, Absorbing(node->Op), 0};
            if (node->Right) {
                step.B = stack.back();
                stack.pop_back();
            }
            step.A = stack.back();
            stack.pop_back();
            // Example: x^3 records 3. x^0.5, x^100 and x^0 keep IntegralExponent 0, which means
            // none, and go through PowerValue.
            if (step.Op == OpCode::Pow && step.B.Where == Place::Constant) {
                const double e = m_constants[step.B.Index];
                if (e == std::trunc(e) && e != 0 && std::fabs(e) <= kInlineExponent)
                    step.IntegralExponent = int(e);
            }
            // Operands are released before allocating, so the result may overwrite one of them.
            // With a in temp 0 and b in temp 1, a+b frees both and targets temp 0.
            release(step.A);
            if (node->Right)
                release(step.B);
            step.Target = allocate();
            m_steps.push_back(step);
            stack.push_back({Place::Temp, step.Target});
        }
    }
    // After the walk exactly one operand remains: the value of the whole formula.
    m_result = stack.back();
}

const double* BlockFormula::Array(const Operand& o, const double* const* inputs,
                                  const double* temps, std::size_t stride) const
{
    // Temporary t occupies the n doubles starting at t * stride in scratch.
    return o.Where == Place::Input ? inputs[o.Index] : temps + o.Index * stride;
}

void BlockFormula::Evaluate(const double* const* inputs, std::size_t n, double* out,
                            std::uint8_t* failed, std::vector<double>& scratch) const
{
    if (n == 0)
        return;
    const std::size_t stride = n;
    // Scratch only grows, so a caller reusing it across blocks of equal size allocates once.
    if (scratch.size() < m_tempCount * stride)
        scratch.resize(m_tempCount * stride);
    double* temps = scratch.data();

    for (std::size_t s = 0; s < m_steps.size(); ++s) {
        const Step& step = m_steps[s];
        // The last step writes straight into out.
        double* target = s + 1 == m_steps.size() ? out : temps + step.Target * stride;
        const bool aConst = step.A.Where == Place::Constant;
        const bool bConst = step.B.Where == Place::Constant;
        const double* a = aConst ? nullptr : Array(step.A, inputs, temps, stride);
        const double* b = bConst ? nullptr : Array(step.B, inputs, temps, stride);
        // The check runs before the operation, because afterwards a failed operand may already
        // have become finite, as with 1/inf = 0.
        if (step.CheckOperands) {
            if (step.A.Where == Place::Temp)
                MarkNonFinite(a, n, failed);
            if (Binary(step.Op) && step.B.Where == Place::Temp)
                MarkNonFinite(b, n, failed);
        }
        auto binary = [&](auto f) {
            if (aConst && bConst)
                Map(f, One{m_constants[step.A.Index]}, One{m_constants[step.B.Index]}, target, n);
            else if (aConst)
                Map(f, One{m_constants[step.A.Index]}, Many{b}, target, n);
            else if (bConst)
                Map(f, Many{a}, One{m_constants[step.B.Index]}, target, n);
            else
                Map(f, Many{a}, Many{b}, target, n);
        };
        auto unary = [&](auto f) {
            if (aConst)
                Map(f, One{m_constants[step.A.Index]}, target, n);
            else
                Map(f, Many{a}, target, n);
        };
        switch (step.Op) {
        case OpCode::Add:
            binary([](double x, double y) { return x + y; });
            break;
        case OpCode::Sub:
            binary([](double x, double y) { return x - y; });
            break;
        case OpCode::Mul:
            binary([](double x, double y) { return x * y; });
            break;
        case OpCode::Div:
            binary([](double x, double y) { return x / y; });
            break;
        case OpCode::Pow:
            // A nonzero IntegralExponent is only set when B is a constant, so the exponent need
            // not be read per trial.
            if (const int e = step.IntegralExponent; e != 0) {
                // A constant base squared falls to the general integral path below.
                if (e == 2 && !aConst)
                    // The repeated product 1 * x * x, zero (of either sign) and overflow
                    // included, in a form the compiler can vectorise.
                    Map([](double x) { return x * x; }, Many{a}, target, n);
                else
                    unary([e](double x) { return IntegralPower(x, e); });
            } else {
                binary([](double x, double y) { return PowerValue(x, y); });
            }
            break;
        case OpCode::Minus:
            unary([](double x) { return -x; });
            break;
        case OpCode::Cos:
            unary([](double x) { return std::cos(x); });
            break;
        case OpCode::Sin:
            unary([](double x) { return std::sin(x); });
            break;
        case OpCode::Tg:
            unary([](double x) { return std::tan(x); });
            break;
        case OpCode::Ctg:
            unary([](double x) { return 1 / std::tan(x); });
            break;
        case OpCode::Acos:
            unary([](double x) { return std::acos(x); });
            break;
        case OpCode::Asin:
            unary([](double x) { return std::asin(x); });
            break;
        case OpCode::Atg:
            unary([](double x) { return std::atan(x); });
            break;
        case OpCode::Actg:
            unary([](double x) { return Actg(x); });
            break;
        case OpCode::Exp:
            unary([](double x) { return std::exp(x); });
            break;
        case OpCode::Ln:
            unary([](double x) { return std::log(x); });
            break;
        case OpCode::Log:
            unary([](double x) { return std::log10(x); });
            break;
        case OpCode::Sqrt:
            unary([](double x) { return std::sqrt(x); });
            break;
        default:
            // Leaf and Plus never become steps; any other operation has no array form here.
            throw std::logic_error("BlockFormula: unexpected operation");
        }
    }
    // With no step, the formula is a leaf or a chain of unary pluses, and its single operand is
    // copied or broadcast.
    if (m_steps.empty()) {
        if (m_result.Where == Place::Constant)
            std::fill(out, out + n, m_constants[m_result.Index]);
        else
            std::copy(inputs[m_result.Index], inputs[m_result.Index] + n, out);
    }
    // Operations not listed as absorbing carry an infinity or NaN forward, so this last check also
    // catches failures from earlier steps.
    MarkNonFinite(out, n, failed);
}

double BlockFormula::EvaluateTrial(const double* const* inputs, std::size_t i) const
{
    std::vector<double> temps(m_tempCount);
    auto value = [&](const Operand& o) {
        switch (o.Where) {
        case Place::Input:
            return inputs[o.Index][i];
        case Place::Constant:
            return m_constants[o.Index];
        default:
            return temps[o.Index];
        }
    };
    for (const Step& step : m_steps) {
        const double a = value(step.A);
        // The steps run in compiled order, so the first operation that fails for this trial is the
        // one that raises.
        temps[step.Target] =
            Binary(step.Op) ? ApplyBinary(step.Op, a, value(step.B)) : ApplyUnary(step.Op, a);
    }
    // Also covers a formula with no steps, whose result is an input or a constant.
    return value(m_result);
}

} // namespace tolvanta
