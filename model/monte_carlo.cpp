#include "model/monte_carlo.h"

#include "model/block_formula.h"
#include "model/calculation.h"
#include "model/confidence.h"
#include "model/distributions.h"
#include "model/errors.h"
#include "model/number_format.h"
#include "model/random_streams.h"
#include "model/sample_sort.h"
#include "model/source_order.h"
#include "model/translator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <numbers>
#include <random>
#include <system_error>
#include <thread>

#if __has_include(<unistd.h>)
#include <unistd.h>
#endif

namespace tolvanta {

namespace {

// Trials evaluated together: the arrays of one evaluation tree stay in the caches.
constexpr std::size_t kPiece = 4096;

// ---------------------------------------------------------------------------------------
// The sampling plan: one node per evaluation of the tree, one input per source.

enum class Shape { Normal, Student, Uniform, Triangular, Trapezoid, Arcsine, Nested };

struct Input {
    Shape Kind = Shape::Normal;
    double Centre = 0;
    double Scale = 0; // normal: u; Student: the scale; uniform, triangular, arcsine: half-width
    double A1 = 0, A2 = 0;       // trapezoid: the half-widths of its two uniforms, A1 >= A2
    std::shared_ptr<StudentT> T; // Student
    int Nested = -1;             // Nested: the node of its evaluation
    int Copula = -1;             // position among the correlated inputs of its node
    std::uint64_t Stream = 0;    // an uncorrelated leaf: its stream number
    bool Sampled = false;        // the formula reads it, or the copula needs it
};

struct Node {
    std::vector<Input> Inputs;
    std::vector<int> Members;                 // the correlated inputs, in global order
    std::vector<std::uint64_t> MemberStreams; // their normal deviates' streams
    std::vector<double> Factor;               // lower Cholesky factor of their correlations
    std::unique_ptr<BlockFormula> Formula;
};

// A normal distribution about centre with standard deviation u, or Student's t scaled by u
// when nu > 0.
Input StudentOrNormal(double centre, double u, std::int64_t nu)
{
    Input in;
    in.Centre = centre;
    in.Scale = u;
    if (nu > 0) {
        in.Kind = Shape::Student;
        in.T = std::make_shared<StudentT>(double(nu));
    }
    return in;
}

// The distribution of a type A, B or calibration record (JCGM 101 6.4).
Input LeafInput(const SourceRef& s)
{
    const double x = s.Value(), u = s.StdUncert();
    switch (s.Kind) {
    case SourceKind::A: {
        const auto& a = static_cast<const TypeASource&>(*s.Record);
        // As the calculation counts them: DegFree when given, otherwise n - 1 for a mean
        // of observations and infinite for a deviation known beforehand (6.4.9).
        std::int64_t nu = a.DegFree;
        if (nu == 0 && !a.SdGiven && a.ObsCount > 1)
            nu = a.ObsCount - 1;
        return StudentOrNormal(x, u, nu);
    }
    case SourceKind::G: {
        const auto& g = static_cast<const CalibrationSource&>(*s.Record);
        return StudentOrNormal(x, u, g.DegFree); // the residual degrees of freedom of its fit
    }
    case SourceKind::B:
    case SourceKind::C:
        break;
    }
    const auto& b = static_cast<const TypeBSource&>(*s.Record);
    Input in;
    in.Centre = x;
    switch (b.Distribution) {
    case DistKind::Uniform:
        in.Kind = Shape::Uniform;
        in.Scale = std::sqrt(3.0) * u;
        break;
    case DistKind::Triangular:
        in.Kind = Shape::Triangular;
        in.Scale = std::sqrt(6.0) * u;
        break;
    case DistKind::UShaped:
        in.Kind = Shape::Arcsine;
        in.Scale = std::numbers::sqrt2 * u;
        break;
    case DistKind::Trapezoidal: {
        // The record's two half-widths, scaled so that the variance (a1^2 + a2^2) / 3
        // matches the standard uncertainty exactly.
        double a1 = std::fabs(b.HalfWidth1), a2 = std::fabs(b.HalfWidth2);
        if (a1 < a2)
            std::swap(a1, a2);
        const double sd = std::sqrt((a1 * a1 + a2 * a2) / 3);
        if (!(sd > 0))
            return StudentOrNormal(x, 0, 0);
        in.Kind = Shape::Trapezoid;
        in.A1 = a1 * (u / sd);
        in.A2 = a2 * (u / sd);
        break;
    }
    case DistKind::Student:
        return StudentOrNormal(x, u, b.DegFree);
    default: // normal, and codes that name no distribution
        in.Scale = u;
        break;
    }
    return in;
}

// The lower triangle L with L L^T = r (k x k, by rows), for a positive semi-definite r;
// false when r is not. A direction without variance gets a zero column.
bool SemidefiniteCholesky(const std::vector<double>& r, std::size_t k, std::vector<double>& l)
{
    constexpr double kPivotTolerance = 1e-10;
    constexpr double kResidualTolerance = 1e-7;
    l.assign(k * k, 0.0);
    for (std::size_t j = 0; j < k; ++j) {
        double d = r[j * k + j];
        for (std::size_t m = 0; m < j; ++m)
            d -= l[j * k + m] * l[j * k + m];
        if (!(d >= -kPivotTolerance))
            return false;
        const bool singular = d <= kPivotTolerance;
        if (!singular)
            l[j * k + j] = std::sqrt(d);
        for (std::size_t i = j + 1; i < k; ++i) {
            double s = r[i * k + j];
            for (std::size_t m = 0; m < j; ++m)
                s -= l[i * k + m] * l[j * k + m];
            if (singular) {
                if (!(std::fabs(s) <= kResidualTolerance))
                    return false;
            } else {
                l[i * k + j] = s / l[j * k + j];
            }
        }
    }
    return true;
}

struct Plan {
    std::vector<Node> Nodes; // node 0 is the evaluation run
    std::uint64_t Streams = 0;
    std::vector<std::string> ComputedAsNormal;
    std::vector<std::string> InfiniteVariance;
};

int BuildNode(const Evaluation& eval, Plan& plan)
{
    const int index = int(plan.Nodes.size());
    plan.Nodes.emplace_back();
    Node node;
    const std::vector<SourceRef> sources = GlobalSources(eval);
    const SymbolTable symbols = GlobalNames(eval);
    node.Formula =
        std::make_unique<BlockFormula>(*ParseModelFormula(eval.Formula, symbols), symbols);

    // Coefficients above the diagonal, as the calculation reads them.
    const std::size_t n = sources.size();
    auto coefficient = [&](std::size_t i, std::size_t j) {
        if (i > j)
            std::swap(i, j);
        const DoubleMatrix& r = eval.Correlation;
        return i < r.size() && j < r[i].size() ? r[i][j] : 0.0;
    };
    std::vector<bool> correlated(n, false);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (coefficient(i, j) != 0)
                correlated[i] = correlated[j] = true;

    for (std::size_t i = 0; i < n; ++i) {
        const SourceRef& s = sources[i];
        Input in;
        if (s.Kind == SourceKind::C) {
            if (correlated[i]) {
                // A nested model cannot be joined to a copula; its GUM result stands in.
                in = StudentOrNormal(s.Value(), s.StdUncert(), 0);
                plan.ComputedAsNormal.push_back(s.Name());
            } else if (node.Formula->Uses(i)) {
                in.Kind = Shape::Nested;
                in.Nested = BuildNode(*s.Nested, plan);
            }
        } else {
            in = LeafInput(s);
        }
        in.Sampled = node.Formula->Uses(i) || correlated[i];
        if (in.Sampled && in.Kind == Shape::Student && in.T->DegreesOfFreedom() <= 2)
            plan.InfiniteVariance.push_back(s.Name());
        if (correlated[i]) {
            in.Copula = int(node.Members.size());
            node.Members.push_back(int(i));
            node.MemberStreams.push_back(plan.Streams++);
        } else if (in.Kind != Shape::Nested) {
            in.Stream = plan.Streams++;
        }
        node.Inputs.push_back(std::move(in));
    }

    const std::size_t k = node.Members.size();
    if (k > 0) {
        std::vector<double> r(k * k);
        for (std::size_t a = 0; a < k; ++a)
            for (std::size_t b = 0; b < k; ++b)
                r[a * k + b] = a == b ? 1.0
                                      : coefficient(std::size_t(node.Members[a]),
                                                    std::size_t(node.Members[b]));
        if (!SemidefiniteCholesky(r, k, node.Factor))
            throw TolvantaError({MessageCode::NotSemidefinite, {eval.OutName}});
    }
    plan.Nodes[std::size_t(index)] = std::move(node);
    return index;
}

bool HasCorrelatedComputed(const Evaluation& eval)
{
    const std::size_t n = std::size_t(eval.CountAll());
    const std::size_t firstC = std::size_t(eval.CountA() + eval.CountB());
    for (std::size_t c = 0; c < std::size_t(eval.CountC()); ++c) {
        const std::size_t i = firstC + c;
        for (std::size_t j = 0; j < n; ++j) {
            const std::size_t lo = std::min(i, j), hi = std::max(i, j);
            if (lo != hi && lo < eval.Correlation.size() && hi < eval.Correlation[lo].size() &&
                eval.Correlation[lo][hi] != 0)
                return true;
        }
        if (HasCorrelatedComputed(*eval.SourcesC[c]))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// Sampling and evaluation of one piece of trials.

// Student's t by Bailey's polar method.
inline double PolarStudent(RandomStream& s, double nu)
{
    double u, w;
    do {
        u = 2 * s.NextOpen01() - 1;
        const double v = 2 * s.NextOpen01() - 1;
        w = u * u + v * v;
    } while (w >= 1);
    return u * std::sqrt(nu * (std::pow(w, -2 / nu) - 1) / w);
}

void SampleLeaf(const Input& in, RandomStream& s, double* out, std::size_t n, double* work)
{
    const double c = in.Centre, a = in.Scale;
    switch (in.Kind) {
    case Shape::Normal:
        s.Normals(out, n);
        for (std::size_t i = 0; i < n; ++i)
            out[i] = c + a * out[i];
        break;
    case Shape::Student: {
        const double nu = in.T->DegreesOfFreedom();
        for (std::size_t i = 0; i < n; ++i)
            out[i] = c + a * PolarStudent(s, nu);
        break;
    }
    case Shape::Uniform:
        s.Uniforms(out, n);
        for (std::size_t i = 0; i < n; ++i)
            out[i] = c + a * (2 * out[i] - 1);
        break;
    case Shape::Triangular:
        s.Uniforms(work, 2 * n);
        for (std::size_t i = 0; i < n; ++i)
            out[i] = c + a * (work[2 * i] + work[2 * i + 1] - 1);
        break;
    case Shape::Trapezoid:
        s.Uniforms(work, 2 * n);
        for (std::size_t i = 0; i < n; ++i)
            out[i] = c + in.A1 * (2 * work[2 * i] - 1) + in.A2 * (2 * work[2 * i + 1] - 1);
        break;
    case Shape::Arcsine:
        s.Uniforms(out, n);
        for (std::size_t i = 0; i < n; ++i)
            out[i] = c + a * std::sin(std::numbers::pi * (out[i] - 0.5));
        break;
    case Shape::Nested:
        break;
    }
}

// The value of an input whose copula deviate is z: its distribution's quantile at Phi(z),
// worked out from the smaller tail so that both tails keep their precision.
double FromNormal(const Input& in, double z)
{
    if (in.Kind == Shape::Normal)
        return in.Centre + in.Scale * z;
    const double q = 0.5 * std::erfc(std::fabs(z) / std::numbers::sqrt2); // Phi(-|z|)
    const double a = in.Scale;
    double w = 0; // the standardised quantile at q, <= 0
    switch (in.Kind) {
    case Shape::Student:
        w = a * in.T->LowerQuantile(q);
        break;
    case Shape::Uniform:
        w = -a * (1 - 2 * q);
        break;
    case Shape::Triangular:
        w = -a + a * std::sqrt(2 * q);
        break;
    case Shape::Trapezoid: {
        // Linear flanks of width 2 A2 on a flat top of half-width A1 - A2.
        const double a1 = in.A1, a2 = in.A2;
        const double flank = a2 / (2 * a1);
        w = q <= flank ? -(a1 + a2) + std::sqrt(8 * a1 * a2 * q)
                       : -(a1 - a2) + (q - flank) * 2 * a1;
        break;
    }
    case Shape::Arcsine:
        w = -a * std::cos(std::numbers::pi * q);
        break;
    default:
        break;
    }
    return in.Centre + (z > 0 ? -w : w);
}

// Per-thread arrays of one node.
struct NodeSpace {
    std::vector<double> Columns; // one array of kPiece per input
    std::vector<const double*> Pointers;
    std::vector<std::uint8_t> Failed;
    std::vector<double> Normals; // one array per correlated input
    std::vector<double> Work;
    std::vector<double> Scratch;
};

class Sampler {
  public:
    explicit Sampler(const Plan& plan) : m_plan(plan), m_spaces(plan.Nodes.size())
    {
        for (std::size_t i = 0; i < plan.Nodes.size(); ++i) {
            const Node& node = plan.Nodes[i];
            NodeSpace& sp = m_spaces[i];
            sp.Columns.resize(node.Inputs.size() * kPiece);
            for (std::size_t v = 0; v < node.Inputs.size(); ++v)
                sp.Pointers.push_back(sp.Columns.data() + v * kPiece);
            sp.Failed.resize(kPiece);
            sp.Normals.resize(node.Members.size() * kPiece);
            sp.Work.resize(2 * kPiece);
        }
    }

    // n <= kPiece trials of the piece with that key into out, NaN for a failed trial.
    // Returns the number of failed trials; the fault of the first is put in fault.
    std::size_t Run(std::uint64_t key, std::size_t n, double* out, MathError::Kind& fault)
    {
        RunNode(0, key, n, out);
        const std::uint8_t* failed = m_spaces[0].Failed.data();
        std::size_t count = 0;
        for (std::size_t i = 0; i < n; ++i)
            if (failed[i]) {
                if (count++ == 0)
                    fault = FaultOf(0, i);
                out[i] = std::numeric_limits<double>::quiet_NaN();
            }
        return count;
    }

  private:
    void RunNode(int index, std::uint64_t key, std::size_t n, double* out)
    {
        const Node& node = m_plan.Nodes[std::size_t(index)];
        NodeSpace& sp = m_spaces[std::size_t(index)];
        std::fill(sp.Failed.begin(), sp.Failed.begin() + std::ptrdiff_t(n), std::uint8_t(0));
        for (std::size_t v = 0; v < node.Inputs.size(); ++v) {
            const Input& in = node.Inputs[v];
            if (!in.Sampled || in.Copula >= 0)
                continue;
            double* column = sp.Columns.data() + v * kPiece;
            if (in.Kind == Shape::Nested) {
                RunNode(in.Nested, key, n, column);
                const std::uint8_t* inner = m_spaces[std::size_t(in.Nested)].Failed.data();
                for (std::size_t i = 0; i < n; ++i)
                    sp.Failed[i] |= inner[i];
            } else {
                RandomStream stream(DeriveKey(key, in.Stream));
                SampleLeaf(in, stream, column, n, sp.Work.data());
            }
        }
        if (const std::size_t k = node.Members.size(); k > 0) {
            for (std::size_t m = 0; m < k; ++m) {
                RandomStream stream(DeriveKey(key, node.MemberStreams[m]));
                stream.Normals(sp.Normals.data() + m * kPiece, n);
            }
            double* z = sp.Work.data();
            for (std::size_t m = 0; m < k; ++m) {
                std::fill(z, z + n, 0.0);
                for (std::size_t c = 0; c <= m; ++c) {
                    const double f = node.Factor[m * k + c];
                    const double* e = sp.Normals.data() + c * kPiece;
                    if (f != 0)
                        for (std::size_t i = 0; i < n; ++i)
                            z[i] += f * e[i];
                }
                const std::size_t v = std::size_t(node.Members[m]);
                const Input& in = node.Inputs[v];
                double* column = sp.Columns.data() + v * kPiece;
                for (std::size_t i = 0; i < n; ++i)
                    column[i] = FromNormal(in, z[i]);
            }
        }
        node.Formula->Evaluate(sp.Pointers.data(), n, out, sp.Failed.data(), sp.Scratch);
    }

    // The MathError kind that ended trial i of a node: of a nested model when that failed
    // first, else of the node's formula.
    MathError::Kind FaultOf(int index, std::size_t i)
    {
        const Node& node = m_plan.Nodes[std::size_t(index)];
        for (const Input& in : node.Inputs)
            if (in.Kind == Shape::Nested && in.Sampled &&
                m_spaces[std::size_t(in.Nested)].Failed[i])
                return FaultOf(in.Nested, i);
        try {
            node.Formula->EvaluateTrial(m_spaces[std::size_t(index)].Pointers.data(), i);
        } catch (const MathError& e) {
            return e.kind();
        }
        return MathError::Kind::InvalidOperation;
    }

    const Plan& m_plan;
    std::vector<NodeSpace> m_spaces;
};

// ---------------------------------------------------------------------------------------
// Threads.

// Runs task(t, sampler) for t = 0..count-1 on the threads; the calling thread takes part
// and reports after each of its tasks through tick(tasks finished), which returns false to
// cancel. The first exception of any task is raised here once all threads have stopped.
template <class Task, class Tick>
void RunTasks(std::size_t count, unsigned threads, const Plan& plan, Task task, Tick tick)
{
    std::atomic<std::size_t> next{0}, finished{0};
    std::atomic<bool> stop{false};
    bool cancelled = false;
    std::exception_ptr failure;
    std::mutex failureLock;
    auto work = [&](bool caller) {
        try {
            Sampler sampler(plan);
            while (!stop.load(std::memory_order_relaxed)) {
                const std::size_t t = next.fetch_add(1);
                if (t >= count)
                    return;
                task(t, sampler);
                const std::size_t done = finished.fetch_add(1) + 1;
                if (caller && !tick(done)) {
                    cancelled = true;
                    stop = true;
                }
            }
        } catch (...) {
            std::lock_guard<std::mutex> lock(failureLock);
            if (!failure)
                failure = std::current_exception();
            stop = true;
        }
    };
    if (count == 0)
        return;
    std::vector<std::thread> pool;
    const unsigned helpers = unsigned(std::min<std::size_t>(threads, count)) - 1;
    for (unsigned i = 0; i < helpers; ++i) {
        try {
            pool.emplace_back(work, false);
        } catch (const std::system_error&) {
            break; // fewer threads do the same work
        }
    }
    work(true);
    for (std::thread& t : pool)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
    if (cancelled)
        throw CancelledError();
}

// ---------------------------------------------------------------------------------------
// Statistics of the output values.

struct Summary {
    double Mean = 0;
    double SumSquares = 0; // sum of (y - mean)^2
    double StdUncert = 0;
    CoverageInterval Symmetric, Shortest;
};

[[noreturn]] void TooFewTrials(std::size_t succeeded, double p)
{
    throw TolvantaError({MessageCode::TooFewTrials, {std::to_string(succeeded), RoundTripText(p)}});
}

// Pairwise summation of f(y[i]): its error grows with the logarithm of the count, not the
// count, so that 10^8 values keep their mean; four sums side by side at the leaves.
template <class F> double PairwiseSum(const double* y, std::size_t n, F f)
{
    if (n <= 256) {
        double s[4] = {0, 0, 0, 0};
        std::size_t i = 0;
        for (; i + 4 <= n; i += 4)
            for (int k = 0; k < 4; ++k)
                s[k] += f(y[i + std::size_t(k)]);
        for (; i < n; ++i)
            s[0] += f(y[i]);
        return (s[0] + s[1]) + (s[2] + s[3]);
    }
    const std::size_t half = (n / 2 + 255) / 256 * 256; // leaves of whole blocks of 256
    return PairwiseSum(y, half, f) + PairwiseSum(y + half, n - half, f);
}

std::size_t CoverageCount(std::size_t m, double p)
{
    // q = pM when that is whole, int(pM + 1/2) otherwise (JCGM 101 7.7.1).
    const std::size_t q = std::size_t(std::floor(p * double(m) + 0.5));
    if (m < 2 || q < 1 || q >= m)
        TooFewTrials(m, p);
    return q;
}

// Moves the values at or below low to the front and those at or above high (> low) to the
// back, in one pass; returns the ends of the middle.
std::pair<std::size_t, std::size_t> PartitionThree(double* y, std::size_t m, double low,
                                                   double high)
{
    std::size_t front = 0, i = 0, back = m;
    while (i < back) {
        const double x = y[i];
        if (x <= low)
            std::swap(y[front++], y[i++]);
        else if (x >= high)
            std::swap(y[i], y[--back]);
        else
            ++i;
    }
    return {front, back};
}

// Orders what the coverage intervals read: the m - q + 1 smallest values and the m - q
// largest ones, each group ascending in its place, as a full sort would leave them; the
// middle stays in some order. Both intervals' ends lie in these tails, which for p = 0.95
// hold a tenth of the values.
void OrderTails(double* y, std::size_t m, std::size_t q)
{
    constexpr std::size_t kSample = 16384;
    const std::size_t lowCount = m - q + 1, highCount = m - q;
    if (lowCount >= q || m <= 2 * kSample) {
        SortSamples(y, m);
        return;
    }
    // Bounds a little beyond the tails, read off an evenly spaced sample of the values
    // (which come in trial order, independent of one another): a margin of six standard
    // deviations of a sample quantile makes a second attempt all but never needed.
    std::vector<double> sample(kSample);
    for (std::size_t i = 0; i < kSample; ++i)
        sample[i] = y[i * (m / kSample)];
    SortSamples(sample.data(), kSample);
    auto rank = [&](std::size_t count, int side) {
        const double f = double(count) / double(m);
        const double margin = 6 * std::sqrt(double(kSample) * f * (1 - f)) + 2;
        const double r = f * double(kSample) + side * margin;
        return std::size_t(std::clamp(r, 0.0, double(kSample - 1)));
    };
    const double low = sample[rank(lowCount, +1)];
    const double high = sample[kSample - 1 - rank(highCount, +1)];
    if (low < high) {
        const auto [front, back] = PartitionThree(y, m, low, high);
        if (front >= lowCount && m - back >= highCount) {
            SortSamples(y, front);
            SortSamples(y + back, m - back);
            return;
        }
    }
    std::nth_element(y, y + (lowCount - 1), y + m);
    SortSamples(y, lowCount);
    std::nth_element(y + lowCount, y + q, y + m);
    SortSamples(y + q, m - q);
}

// The i-th smallest value of y, whose tails OrderTails has ordered; a value from the middle
// is found there, which reorders the middle only.
double OrderStatistic(double* y, std::size_t m, std::size_t q, std::size_t i)
{
    if (i > m - q && i < q)
        std::nth_element(y + (m - q) + 1, y + i, y + q);
    return y[i];
}

// The statistics of m successful values, the sums taken in the order given; then reorders
// y: all of it sorted when sortAll says so, otherwise the tails (see OrderTails).
Summary Summarize(double* y, std::size_t m, double p, bool sortAll)
{
    const std::size_t q = CoverageCount(m, p);
    Summary s;
    s.Mean = PairwiseSum(y, m, [](double x) { return x; }) / double(m);
    const double mean = s.Mean;
    s.SumSquares = PairwiseSum(y, m, [mean](double x) { return (x - mean) * (x - mean); });
    s.StdUncert = std::sqrt(s.SumSquares / double(m - 1));
    if (sortAll)
        SortSamples(y, m);
    else
        OrderTails(y, m, q);
    // [y_(r), y_(r+q)] with r = (M - q)/2 or (M - q + 1)/2, 1-based.
    const std::size_t r = (m - q + 1) / 2;
    s.Symmetric = {y[r - 1], y[r + q - 1]};
    std::size_t best = 0;
    double width = y[q] - y[0];
    for (std::size_t i = 1; i + q < m; ++i)
        if (y[i + q] - y[i] < width) {
            width = y[i + q] - y[i];
            best = i;
        }
    s.Shortest = {y[best], y[best + q]};
    return s;
}

// The histogram of values sorted, or with the tails that Summarize ordered for this p.
OutputHistogram MakeHistogram(double* y, std::size_t m, double p, int bins, bool sorted)
{
    OutputHistogram h;
    const std::size_t q = CoverageCount(m, p);
    double lo = y[0], hi = y[m - 1];
    // 0.05 % at either end may be cut off when keeping it would crowd the rest.
    if (const std::size_t cut = m / 2000; cut > 0) {
        const double clo = sorted ? y[cut] : OrderStatistic(y, m, q, cut);
        const double chi = sorted ? y[m - 1 - cut] : OrderStatistic(y, m, q, m - 1 - cut);
        if (chi - clo < (hi - lo) / 4) {
            lo = clo;
            hi = chi;
        }
    }
    if (!(hi > lo))
        bins = 1;
    const double width = (hi - lo) / bins;
    h.Edges.resize(std::size_t(bins) + 1);
    for (int k = 0; k < bins; ++k)
        h.Edges[std::size_t(k)] = lo + k * width;
    h.Edges.back() = hi;
    h.Counts.assign(std::size_t(bins), 0);
    for (std::size_t i = 0; i < m; ++i) {
        const double x = y[i];
        if (x < lo)
            ++h.Below;
        else if (x > hi)
            ++h.Above;
        else
            ++h.Counts[width > 0 ? std::min(std::size_t(bins) - 1, std::size_t((x - lo) / width))
                                 : 0];
    }
    return h;
}

// Welford's running mean and sum of squares of a sequence, in the order given.
struct Running {
    std::size_t N = 0;
    double Mean = 0, Squares = 0;
    void Add(double x)
    {
        ++N;
        const double d = x - Mean;
        Mean += d / double(N);
        Squares += d * (x - Mean);
    }
    // The standard deviation of the mean of the values: s / sqrt(N).
    double DeviationOfMean() const { return N > 1 ? std::sqrt(Squares / double(N * (N - 1))) : 0; }
};

std::uint64_t ChosenSeed()
{
    std::random_device device;
    std::uint64_t state =
        (std::uint64_t(device()) << 32) ^ device() ^
        std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    return SplitMix64(state) & 0xFFFFFFFFULL;
}

// ---------------------------------------------------------------------------------------
// The run.

// Failed trials of a stretch of trials, and the fault of the first of them.
struct Tally {
    std::uint64_t Failed = 0;
    bool Fault = false;
    MathError::Kind FirstFault = MathError::Kind::InvalidOperation;

    void Add(const Tally& t)
    {
        Failed += t.Failed;
        if (t.Fault && !Fault) {
            Fault = true;
            FirstFault = t.FirstFault;
        }
    }
};

// The stopping rule of JCGM 101 7.9.4 over the blocks judged so far, in their order.
class AdaptiveRule {
  public:
    AdaptiveRule(int digits, bool shortest) : m_digits(digits), m_watched(shortest ? 6 : 4) {}

    void Add(const Summary& s, std::size_t succeeded)
    {
        const double n = double(succeeded);
        if (m_count == 0) {
            m_mean = s.Mean;
            m_squares = s.SumSquares;
        } else { // Chan's combination of means and sums of squares
            const double total = double(m_count) + n;
            const double d = s.Mean - m_mean;
            m_squares += s.SumSquares + d * d * double(m_count) * n / total;
            m_mean += d * n / total;
        }
        m_count += succeeded;
        m_estimates[0].Add(s.Mean);
        m_estimates[1].Add(s.StdUncert);
        m_estimates[2].Add(s.Symmetric.Low);
        m_estimates[3].Add(s.Symmetric.High);
        m_estimates[4].Add(s.Shortest.Low);
        m_estimates[5].Add(s.Shortest.High);
    }

    // Twice the largest standard deviation of the block results watched, over the
    // tolerance for the standard uncertainty of all values so far: the rule is met at 1 or
    // below.
    double Ratio() const
    {
        if (m_estimates[0].N < 2)
            return std::numeric_limits<double>::infinity();
        const double delta =
            NumericalTolerance(std::sqrt(m_squares / double(m_count - 1)), m_digits);
        double worst = 0;
        for (int i = 0; i < m_watched; ++i)
            worst = std::max(worst, 2 * m_estimates[i].DeviationOfMean());
        return delta > 0 ? worst / delta
                         : (worst > 0 ? std::numeric_limits<double>::infinity() : 0);
    }

  private:
    int m_digits;
    int m_watched; // the estimate, u and the symmetric interval; and the shortest one
    std::size_t m_count = 0;
    double m_mean = 0, m_squares = 0;
    Running m_estimates[6];
};

// The trials of a run into one array, in trial order, failed trials as NaN.
class TrialRunner {
  public:
    TrialRunner(const Plan& plan, std::uint64_t seed, unsigned threads, double p,
                const Progress& progress)
        : m_plan(plan), m_runKey(DeriveKey(seed, 0x6D63)), m_threads(threads), m_p(p),
          m_progress(progress)
    {
    }

    SampleArray& Values() { return m_values; }
    const Tally& Failures() const { return m_failures; }

    void Fixed(std::uint64_t m)
    {
        const std::uint64_t pieces = (m + kPiece - 1) / kPiece;
        m_values.Resize(std::size_t(m));
        std::vector<Tally> tallies(pieces);
        RunTasks(
            std::size_t(pieces), m_threads, m_plan,
            [&](std::size_t t, Sampler& sampler) {
                RunPieces(sampler, 0, t, 1, m, m_values.data(), tallies[t]);
            },
            [&](std::size_t done) { return Report(double(done) / double(pieces)); });
        for (const Tally& t : tallies)
            m_failures.Add(t);
    }

    // Blocks are run a round at a time on all threads and then judged one by one in order;
    // blocks run past the one that meets the rule are dropped, so that where the run stops
    // does not depend on the number of threads. Returns the number of blocks kept.
    std::uint64_t Adaptive(int digits, bool shortest, std::uint64_t cap,
                           std::vector<BlockSummary>& summaries)
    {
        const std::uint64_t blockSize = AdaptiveBlockSize(m_p);
        const std::uint64_t piecesPerBlock = (blockSize + kPiece - 1) / kPiece;
        struct BlockResult {
            Tally Failures;
            std::size_t Succeeded = 0;
            Summary Stats;
        };
        AdaptiveRule rule(digits, shortest);
        std::uint64_t h = 0;
        double estimate = 0; // the part of the blocks needed that have run
        for (;;) {
            const std::uint64_t room = cap / blockSize - h;
            if (room == 0)
                throw TolvantaError({MessageCode::AdaptiveUnsettled,
                                     {std::to_string(digits), std::to_string(h * blockSize)}});
            const std::uint64_t round =
                std::min<std::uint64_t>(room, std::max<std::uint64_t>({2, m_threads, (h + 7) / 8}));
            m_values.Resize(std::size_t((h + round) * blockSize));
            std::vector<BlockResult> blocks(round);
            RunTasks(
                std::size_t(round), m_threads, m_plan,
                [&](std::size_t t, Sampler& sampler) {
                    double* out = m_values.data() + (h + t) * blockSize;
                    BlockResult& r = blocks[t];
                    RunPieces(sampler, h + t, 0, piecesPerBlock, blockSize, out, r.Failures);
                    std::vector<double> own; // the block's values, reordered by Summarize
                    own.reserve(std::size_t(blockSize));
                    for (std::size_t i = 0; i < blockSize; ++i)
                        if (!std::isnan(out[i]))
                            own.push_back(out[i]);
                    r.Succeeded = own.size();
                    if (!own.empty())
                        r.Stats = Summarize(own.data(), own.size(), m_p, false);
                },
                [&](std::size_t) { return Report(estimate); });
            for (const BlockResult& r : blocks) {
                m_failures.Add(r.Failures);
                ++h;
                if (r.Succeeded == 0) {
                    if (m_failures.Failed == h * blockSize)
                        throw MathError(m_failures.FirstFault);
                    TooFewTrials(0, m_p);
                }
                const Summary& s = r.Stats;
                summaries.push_back({s.Mean, s.StdUncert, s.Symmetric, s.Shortest});
                rule.Add(s, r.Succeeded);
                const double ratio = rule.Ratio();
                if (ratio <= 1) {
                    m_values.Resize(std::size_t(h * blockSize));
                    return h;
                }
                // Halving the deviations takes four times the blocks.
                if (std::isfinite(ratio))
                    estimate = std::max(double(h * blockSize) / double(cap), 1 / (ratio * ratio));
            }
            if (!Report(estimate))
                throw CancelledError();
        }
    }

  private:
    // The trials of pieces [first, first + count) of a block of blockTrials into out.
    void RunPieces(Sampler& sampler, std::uint64_t block, std::uint64_t first, std::uint64_t count,
                   std::uint64_t blockTrials, double* out, Tally& tally) const
    {
        const std::uint64_t blockKey = DeriveKey(m_runKey, block);
        for (std::uint64_t piece = first; piece < first + count; ++piece) {
            const std::uint64_t start = piece * kPiece;
            const std::size_t n = std::size_t(std::min<std::uint64_t>(kPiece, blockTrials - start));
            Tally t;
            t.Failed = sampler.Run(DeriveKey(blockKey, piece), n, out + start, t.FirstFault);
            t.Fault = t.Failed > 0;
            tally.Add(t);
        }
    }

    // The trials take the progress from 0.02 to 0.95; it never goes back.
    bool Report(double done)
    {
        if (!m_progress)
            return true;
        m_reported = std::max(m_reported, 0.02 + 0.93 * std::clamp(done, 0.0, 1.0));
        return m_progress(m_reported);
    }

    const Plan& m_plan;
    const std::uint64_t m_runKey; // the streams of this seed
    const unsigned m_threads;
    const double m_p;
    const Progress& m_progress;
    SampleArray m_values;
    Tally m_failures;
    double m_reported = 0.02;
};

// The GUM result on a copy of the evaluation, into results.Gum: for the comparison, and
// for the estimates of computed sources that enter as normal distributions. Parse errors
// and cancellation end the run; any other failure is kept, since the trials do not need
// it (unless a computed source must stand in by its GUM result).
Evaluation RunGum(const Evaluation& eval, MonteCarloResults& results, const Progress& progress)
{
    Evaluation gum = eval;
    try {
        Progress share; // a small share of the progress
        if (progress)
            share = [&progress](double done) { return progress(0.02 * done); };
        CalculateEvaluation(gum, share);
    } catch (const CancelledError&) {
        throw;
    } catch (const FormulaError&) {
        throw;
    } catch (const ConvertError&) {
        throw;
    } catch (const TolvantaError& e) {
        if (HasCorrelatedComputed(gum))
            throw;
        results.Gum.Error = e.Reason();
        return gum;
    }
    GumComparison& g = results.Gum;
    g.Available = true;
    g.Value = gum.Value;
    g.StdUncert = gum.StdUncert;
    g.CoverageFactor = gum.CoverageFactor;
    g.ExpandedUncert = gum.CoverageFactor * gum.StdUncert;
    g.OutDistribution = gum.UsedDistribution;
    g.EffDegFree = gum.EffDegFree;
    return gum;
}

void AddNotes(MonteCarloResults& results)
{
    if (!results.Gum.Available)
        results.Notes.push_back({MessageCode::GumNotCalculated, {results.Gum.Error}});
    if (results.FailedTrials > 0)
        results.Notes.push_back(
            {MessageCode::FailedTrials,
             {std::to_string(results.FailedTrials), std::to_string(results.Trials)}});
    for (const std::string& name : results.ComputedAsNormal)
        results.Notes.push_back({MessageCode::ComputedAsNormal, {name}});
    for (const std::string& name : results.InfiniteVariance)
        results.Notes.push_back({MessageCode::InfiniteVariance, {name}});
}

} // namespace

double NumericalTolerance(double u, int digits)
{
    if (!(u > 0) || !std::isfinite(u))
        return 0;
    int l = int(std::floor(std::log10(u))) - digits + 1;
    // u rounded to the digits may reach the next power of ten (0.0996 -> 0.10).
    if (std::round(u / std::pow(10.0, l)) >= std::pow(10.0, digits))
        ++l;
    return 0.5 * std::pow(10.0, l);
}

std::uint64_t AdaptiveBlockSize(double p)
{
    const double j = std::ceil(100 / (1 - p));
    return std::max<std::uint64_t>(10000, j < 1e15 ? std::uint64_t(j) : std::uint64_t(1e15));
}

std::uint64_t DefaultTrialCap()
{
    std::uint64_t cap = 100'000'000;
#if defined(_SC_PHYS_PAGES) && defined(_SC_PAGESIZE)
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) {
        // A trial takes 8 bytes and 8 more while the values are sorted; half the memory at
        // most, and never less than a million trials.
        const std::uint64_t fit = std::uint64_t(pages) * std::uint64_t(pageSize) / 2 / 16;
        cap = std::max<std::uint64_t>(1'000'000, std::min(cap, fit));
    }
#endif
    return cap;
}

MonteCarloResults RunMonteCarlo(const Evaluation& eval, const MonteCarloSettings& settings,
                                const Progress& progress)
{
    const double p = eval.Confidence;
    if (!IsConfidenceLevel(p))
        throw TolvantaError(ConfidenceRangeMessage());
    if (settings.Digits != 1 && settings.Digits != 2)
        throw TolvantaError(MessageCode::DigitsOutOfRange);
    const std::uint64_t cap = settings.MaxTrials ? settings.MaxTrials : DefaultTrialCap();
    if (!settings.Adaptive && settings.Trials < 2)
        TooFewTrials(std::size_t(settings.Trials), p);
    if (!settings.Adaptive && settings.Trials > cap)
        throw TolvantaError(
            {MessageCode::TooManyTrials, {std::to_string(settings.Trials), std::to_string(cap)}});

    MonteCarloResults results;
    results.Confidence = p;
    results.Digits = settings.Digits;
    results.Adaptive = settings.Adaptive;
    results.Seed = settings.Seed ? *settings.Seed : ChosenSeed();
    results.Threads =
        std::max(1u, settings.Threads ? settings.Threads : std::thread::hardware_concurrency());

    const Evaluation gum = RunGum(eval, results, progress);
    Plan plan;
    BuildNode(gum, plan);
    results.ComputedAsNormal = plan.ComputedAsNormal;
    results.InfiniteVariance = plan.InfiniteVariance;

    TrialRunner runner(plan, results.Seed, results.Threads, p, progress);
    if (settings.Adaptive) {
        results.BlockSize = AdaptiveBlockSize(p);
        results.Blocks =
            runner.Adaptive(settings.Digits, settings.AdaptiveShortest, cap, results.BlockResults);
        results.Trials = results.Blocks * results.BlockSize;
    } else {
        runner.Fixed(settings.Trials);
        results.Trials = settings.Trials;
    }
    results.FailedTrials = runner.Failures().Failed;
    if (results.FailedTrials == results.Trials)
        throw MathError(runner.Failures().FirstFault);

    SampleArray& values = runner.Values();
    if (results.FailedTrials > 0)
        values.Resize(std::size_t(
            std::remove_if(values.begin(), values.end(), [](double x) { return std::isnan(x); }) -
            values.begin()));
    const Summary s = Summarize(values.data(), values.size(), p, settings.KeepValues);
    if (progress && !progress(0.97))
        throw CancelledError();
    results.Value = s.Mean;
    results.StdUncert = s.StdUncert;
    results.Symmetric = s.Symmetric;
    results.Shortest = s.Shortest;
    results.Tolerance = NumericalTolerance(s.StdUncert, settings.Digits);
    results.Histogram = MakeHistogram(values.data(), values.size(), p,
                                      std::max(1, settings.HistogramBins), settings.KeepValues);
    if (settings.KeepValues)
        results.Values.assign(values.begin(), values.end());

    GumComparison& g = results.Gum;
    if (g.Available) {
        g.DLow = std::fabs(g.Value - g.ExpandedUncert - s.Symmetric.Low);
        g.DHigh = std::fabs(g.Value + g.ExpandedUncert - s.Symmetric.High);
        // The tolerance of the uncertainty being validated, not of the Monte Carlo one,
        // which an input of infinite variance can make as large as it likes.
        g.Tolerance = NumericalTolerance(g.StdUncert, settings.Digits);
        g.Validated = g.DLow <= g.Tolerance && g.DHigh <= g.Tolerance;
    }
    AddNotes(results);
    if (progress)
        progress(1.0);
    return results;
}

} // namespace tolvanta
