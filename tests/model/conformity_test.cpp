// Conformity assessment against published examples and an independent computation in
// 30-digit arithmetic (normal and Student distribution functions, adaptive quadrature split
// at every limit, bracketing root-finding).

#include "model/conformity/assessment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>

namespace tolvanta::conformity {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// Absolute tolerance on probabilities; the risk tests tighten it a hundredfold, to 1e-8.
constexpr double kTol = 1e-6;

Interval Two(double lower, double upper)
{
    return {lower, upper};
}
// An empty limit makes the interval one-sided: Below has only an upper limit and Above only a
// lower one.
Interval Below(double upper)
{
    return {std::nullopt, upper};
}
Interval Above(double lower)
{
    return {lower, std::nullopt};
}

struct ProbabilityCase {
    const char* Name;
    double Y, U, Nu; // Nu infinite: normal
    Interval Tolerance;
    double Expected;
};

TEST(Conformity, ProbabilityOfConformity)
{
    const ProbabilityCase cases[] = {
        {"JCGM 106 7.4", 13.6, 1.8, kInf, Two(12.5, 16.3), 0.66262978649530783},
        {"upper limit", 9.8, 0.15, kInf, Below(10), 0.90878878027413213},
        {"lower limit", 2.1, 0.05, kInf, Above(2.0), 0.97724986805182079},
        {"Student, 5 degrees", 13.6, 1.8, 5, Two(12.5, 16.3), 0.6191289938220977},
        {"Student, 8.5 degrees", 9.8, 0.15, 8.5, Below(10), 0.8914755141242669},
    };
    // The normal cases check by z: for the upper limit (10 - 9.8) / 0.15 = 1.333 and Phi(1.333) =
    // 0.9088; for the lower one (2.1 - 2.0) / 0.05 = 2 and Phi(2) = 0.9772.
    for (const auto& c : cases) {
        const auto d = MeasurandDistribution::Student(c.Y, c.U, c.Nu);
        EXPECT_NEAR(d.ProbabilityIn(c.Tolerance), c.Expected, kTol) << c.Name;
    }
    // Deep in a tail the probability keeps its relative precision.
    EXPECT_NEAR(MeasurandDistribution::Normal(0, 1).ProbabilityIn(Two(10, 11)) /
                    7.6196619582030762e-24,
                1, 1e-9);
}

// With a sample the probability is the share of values inside the interval, limits included: [2,
// 6] holds 2, 3, 4, 5 and 6 of 0..9, that is 5 of 10, Below(2.5) holds 0, 1 and 2, and Above(9)
// holds only 9.
TEST(Conformity, MonteCarloShareCountsValuesOnTheLimits)
{
    std::vector<double> values(10);
    std::iota(values.begin(), values.end(), 0.0);
    const auto d = MeasurandDistribution::Sample(values);
    EXPECT_DOUBLE_EQ(d.ProbabilityIn(Two(2, 6)), 0.5);
    EXPECT_DOUBLE_EQ(d.ProbabilityIn(Below(2.5)), 0.3);
    EXPECT_DOUBLE_EQ(d.ProbabilityIn(Above(9)), 0.1);
    // At(5.5) moves the sample from its mean 4.5 to 5.5, giving 1..10, of which 2..6 are still
    // inside.
    EXPECT_DOUBLE_EQ(d.At(5.5).ProbabilityIn(Two(2, 6)), 0.5); // values moved up by 1
}

struct RequiredCase {
    const char* Name;
    MeasurandDistribution Distribution;
    Interval Tolerance;
    double Required;
    // Empty when no estimate y brings the probability of conformity up to Required.
    std::optional<Interval> Expected;
};

TEST(Conformity, AcceptanceLimitsForRequiredProbability)
{
    const auto normal = [](double u) { return MeasurandDistribution::Normal(0, u); };
    std::vector<double> values(10);
    std::iota(values.begin(), values.end(), 0.0);
    // Each limit is where the probability of conformity equals Required: for the upper case (10 -
    // 9.7533) / 0.15 = 1.645, the normal 95 % point; for the lower case (2.1163 - 2) / 0.05 =
    // 2.326, its 99 % point; with u = 1 even y = 0 gives only Phi(1) - Phi(-1) = 0.683 in [-1, 1].
    // For the Monte Carlo upper case the values run from y - 4.5 to y + 4.5, and eight of them are
    // at most 8 while y + 2.5 <= 8, that is y <= 5.5.
    const RequiredCase cases[] = {
        {"two-sided", normal(0.1), Two(-1, 1), 0.95,
         Two(-0.83551463730485273, 0.83551463730485273)},
        {"two-sided, just wide enough", normal(0.5), Two(-1, 1), 0.95,
         Two(-0.10189363970190137, 0.10189363970190137)},
        {"two-sided, too narrow", normal(1), Two(-1, 1), 0.95, std::nullopt},
        {"upper", normal(0.15), Below(10), 0.95, Below(9.7532719559572791)},
        {"lower", normal(0.05), Above(2), 0.99, Above(2.1163173937020421)},
        {"Student", MeasurandDistribution::Student(0, 0.5, 4), Two(-1, 1), 0.8,
         Two(-0.4818499542658397, 0.4818499542658397)},
        {"Student, too narrow (best 0.8839)", MeasurandDistribution::Student(0, 0.5, 4), Two(-1, 1),
         0.9, std::nullopt},
        // Ten values 0..9 about their mean 4.5: four of them fit [2, 6] from y = 0.5 to 7.5.
        {"Monte Carlo", MeasurandDistribution::Sample(values), Two(2, 6), 0.4, Two(0.5, 7.5)},
        {"Monte Carlo, upper", MeasurandDistribution::Sample(values), Below(8), 0.8, Below(5.5)},
    };
    // A one-sided tolerance must give a one-sided result with the same limit missing, so the
    // presence of each limit is asserted before the values are compared.
    for (const auto& c : cases) {
        const auto got = RequiredAcceptance(c.Tolerance, c.Distribution, c.Required);
        ASSERT_EQ(got.has_value(), c.Expected.has_value()) << c.Name;
        if (!got)
            continue;
        ASSERT_EQ(got->Lower.has_value(), c.Expected->Lower.has_value()) << c.Name;
        ASSERT_EQ(got->Upper.has_value(), c.Expected->Upper.has_value()) << c.Name;
        if (got->Lower) {
            EXPECT_NEAR(*got->Lower, *c.Expected->Lower, 1e-9) << c.Name;
        }
        if (got->Upper) {
            EXPECT_NEAR(*got->Upper, *c.Expected->Upper, 1e-9) << c.Name;
        }
    }
}

TEST(Conformity, DecisionRules)
{
    const Interval t = Two(10, 20);
    EXPECT_EQ(AcceptanceInterval(t, Rule::Simple, {}, 2), t);
    // A guard marked true is a multiple of the last argument, 1.5 * 2 = 3, taking [10, 20] to [13,
    // 17]; one marked false is absolute, so 0.5 gives [10.5, 19.5].
    EXPECT_EQ(AcceptanceInterval(t, Rule::Guarded, {true, 1.5}, 2), Two(13, 17));
    EXPECT_EQ(AcceptanceInterval(t, Rule::Guarded, {false, 0.5}, 2), Two(10.5, 19.5));
    // The non-binary rule pulls each given limit in by the last argument: 20 - 2 = 18.
    EXPECT_EQ(AcceptanceInterval(Below(20), Rule::NonBinary, {}, 2), Below(18));
    // A guard band wider than half the tolerance accepts nothing.
    EXPECT_FALSE(AcceptanceInterval(t, Rule::Guarded, {false, 6}, 2).Contains(15));

    // With 2 as the band, Below(20) splits into pass up to 18, conditional pass up to 20,
    // conditional fail up to 22 and fail beyond, each boundary value falling in the lower class;
    // for [10, 13] the pass region would be [12, 11], which is empty.
    struct VerdictCase {
        Interval Tolerance;
        double Y;
        Verdict Expected;
    };
    const VerdictCase verdicts[] = {
        {Below(20), 18, Verdict::Pass},
        {Below(20), 18.5, Verdict::ConditionalPass},
        {Below(20), 20, Verdict::ConditionalPass},
        {Below(20), 22, Verdict::ConditionalFail},
        {Below(20), 22.1, Verdict::Fail},
        {Above(10), 12, Verdict::Pass},
        {Above(10), 9, Verdict::ConditionalFail},
        {Above(10), 7, Verdict::Fail},
        {t, 15, Verdict::Pass},
        {t, 11, Verdict::ConditionalPass},
        {t, 21, Verdict::ConditionalFail},
        {t, 5, Verdict::Fail},
        {Two(10, 13), 11.5, Verdict::ConditionalPass}, // narrower than 2U: no "pass" left
    };
    for (const auto& v : verdicts)
        EXPECT_EQ(NonBinaryVerdict(v.Tolerance, v.Y, 2), v.Expected) << v.Y;
}

struct RiskCase {
    const char* Name;
    Process Population;
    Interval Tolerance, Acceptance;
    double Um;
    double Pfa, Pfr, ConditionalPfa;
};

TEST(Conformity, GlobalRisks)
{
    const Interval deaver = Two(-2, 2);
    // The process is centred between the limits, with a standard deviation that puts 0.95 of it
    // inside: 1 / 1.96 = 0.5102.
    const NormalProcess centred = CentredProcess(9, 11, 0.95);
    EXPECT_NEAR(centred.Mean, 10, 1e-15);
    EXPECT_NEAR(centred.Sd, 0.51021345692465391, 1e-12);
    const RiskCase cases[] = {
        {"Deaver", NormalProcess{0, 1}, deaver, deaver, 0.25, 0.0080060848344500942,
         0.0148508842112549, 0.0084483122750384219},
        {"Deaver, guarded", NormalProcess{0, 1}, deaver, Two(-1.75, 1.75), 0.25,
         0.0018122212357820563, 0.04586703175306622, 0.0019904787042609132},
        {"normal, upper limit", NormalProcess{9.5, 0.4}, Below(10), Below(10), 0.1,
         0.014923999920895742, 0.021900679434367072, 0.01681817085305621},
        {"centred by in-tolerance probability", centred, Two(9, 11), Two(9, 11), 0.2,
         0.011767981624820637, 0.029802869300939208, 0.012627062396656503},
        {"gamma", GammaProcess{2, 1}, Below(4), Below(4), 0.2, 0.003929722492647494,
         0.0053741324770183281, 0.0041098340032404422},
        {"gamma, unbounded density at 0", GammaProcess{1, 1.5}, Two(0.1, 5), Two(0.1, 5), 0.1,
         0.070846966108740987, 0.037788377017147997, 0.097771840552372485},
        {"values", SampleProcess{{-2.5, -2.1, -1.9, -1, 0, 0.3, 1.2, 1.9, 2, 2.2}}, deaver, deaver,
         0.25, 0.057918378892125173, 0.11898753259643328, 0.090648900781542527},
    };
    for (const auto& c : cases) {
        const GlobalRisks r = ComputeGlobalRisks(c.Population, c.Tolerance, c.Acceptance, c.Um);
        EXPECT_NEAR(r.Pfa, c.Pfa, kTol * 1e-2) << c.Name;
        EXPECT_NEAR(r.Pfr, c.Pfr, kTol * 1e-2) << c.Name;
        ASSERT_TRUE(r.ConditionalPfa) << c.Name;
        EXPECT_NEAR(*r.ConditionalPfa, c.ConditionalPfa, kTol * 1e-2) << c.Name;
    }
    // An acceptance interval that accepts nothing rejects every conforming item.
    const GlobalRisks none = ComputeGlobalRisks(NormalProcess{0, 1}, deaver, Two(1, -1), 0.25);
    EXPECT_EQ(none.Pfa, 0);
    EXPECT_NEAR(none.Pfr, 0.95449973610364158, 1e-12);
    EXPECT_FALSE(none.ConditionalPfa);
}

TEST(Conformity, GuardBandForTargetPfa)
{
    // The band 0.2365 is just narrower than the 0.25 of the guarded Deaver case, whose Pfa 0.0018
    // is below this 0.002 target.
    EXPECT_NEAR(*GuardBandForPfa(NormalProcess{0, 1}, Two(-2, 2), 0.25, 0.002), 0.23645343475919982,
                kTol);
    EXPECT_NEAR(*GuardBandForPfa(NormalProcess{9.5, 0.4}, Below(10), 0.1, 0.001),
                0.15739727970153019, kTol);
    // Deaver's PFA is 0.0080: a target of 1 % needs no guard band.
    EXPECT_FALSE(GuardBandForPfa(NormalProcess{0, 1}, Two(-2, 2), 0.25, 0.01));
}

TEST(Conformity, AssessmentOfJcgm106Example)
{
    Settings s;
    s.Tolerance = Two(12.5, 16.3);
    s.Required = 0.95;
    // The third value, 3.6 = 2 * 1.8, is the U that the guarded and non-binary rules below work
    // with.
    const Measured m{13.6, 1.8, 3.6, kInf, {}};
    Assessment a = Assess(s, m);
    EXPECT_NEAR(a.Probability, 0.66262978649530783, kTol);
    EXPECT_NEAR(a.ConsumerRisk, 1 - 0.66262978649530783, kTol);
    // Accepted is true although 0.66 is short of the required 0.95, so the required probability
    // does not decide acceptance here; it is reported in Required.
    EXPECT_EQ(a.Accepted, true);
    EXPECT_FALSE(a.NonBinary);
    ASSERT_TRUE(a.Required);
    EXPECT_FALSE(a.Required->Acceptance); // 1.9 either side of the centre is too little for u
    s.DecisionRule = Rule::NonBinary;
    a = Assess(s, m);
    // U = 3.6 moves the limits to 16.1 and 12.7, which cross, so no pass region is left, and 13.6,
    // inside the tolerance, is only a conditional pass and is not accepted.
    EXPECT_EQ(a.NonBinary, Verdict::ConditionalPass);
    EXPECT_FALSE(a.Accepted);
    s.DecisionRule = Rule::Guarded;
    s.Guard = {false, 1.0};
    EXPECT_EQ(Assess(s, m).Accepted, true); // 13.6 inside [13.5, 15.3]
    s.Guard = {true, 1.0};
    EXPECT_EQ(Assess(s, m).Accepted, false); // w = U = 3.6 leaves nothing
}

TEST(Conformity, AssessmentGlobalSection)
{
    Settings s;
    s.Tolerance = Two(-2, 2);
    s.Process = ProcessKind::Normal;
    s.ProcessMean = 0;
    s.ProcessSd = 1;
    const Measured m{0.1, 0.25, 0.5, kInf, {}};
    auto g = Assess(s, m).Global;
    ASSERT_TRUE(g);
    // The global section works with the standard uncertainty 0.25, not the expanded 0.5, and has
    // no guard band without a target.
    EXPECT_EQ(g->MeasurementU, 0.25);
    EXPECT_EQ(g->GuardBand, 0.0);
    EXPECT_NEAR(g->Risks.Pfa, 0.0080060848344500942, kTol);
    s.TargetPfa = 0.002;
    g = Assess(s, m).Global;
    EXPECT_NEAR(*g->GuardBand, 0.23645343475919982, kTol);
    // The band is solved so that the target Pfa is met to 1e-9.
    EXPECT_NEAR(g->Risks.Pfa, 0.002, 1e-9);
    EXPECT_FALSE(g->TargetMetWithoutGuard);
    s.TargetPfa = 0.01;
    g = Assess(s, m).Global;
    EXPECT_TRUE(g->TargetMetWithoutGuard);
    // A target that the unguarded Pfa of 0.0080 already meets leaves the acceptance interval equal
    // to the tolerance.
    EXPECT_EQ(g->Acceptance, s.Tolerance);
}

TEST(Conformity, ChecksNameTheFaultyChoice)
{
    // Starts from settings with the two-sided tolerance [1, 2], which Check accepts, applies one
    // change and returns what Check reports with 0.1 as its second argument.
    auto problem = [](auto change) {
        Settings s;
        s.Tolerance = Two(1, 2);
        change(s);
        return Check(s, 0.1);
    };
    struct Row {
        std::optional<Problem> Got;
        std::optional<Problem> Expected;
    };
    // Each row names the Fault and the Field blamed: a Required of 1 is not a probability, Itp
    // needs two limits, a target Pfa needs a process, and a target Pfa together with a fixed
    // acceptance interval blames the acceptance interval as conflicting.
    const Row rows[] = {
        {problem([](Settings&) {}), std::nullopt},
        {problem([](Settings& s) { s.Tolerance = {}; }),
         Problem{Fault::NoLimits, Field::Tolerance}},
        {problem([](Settings& s) { s.Tolerance = Two(2, 1); }),
         Problem{Fault::Crossed, Field::Tolerance}},
        {problem([](Settings& s) { s.Required = 1; }),
         Problem{Fault::NotProbability, Field::Required}},
        {problem([](Settings& s) { s.Process = ProcessKind::Normal; }),
         Problem{Fault::Missing, Field::ProcessMean}},
        {problem([](Settings& s) {
             s.Process = ProcessKind::Normal;
             s.Tolerance = Below(2);
             s.Itp = 0.9;
         }),
         Problem{Fault::NeedsTwoLimits, Field::Itp}},
        {problem([](Settings& s) {
             s.Process = ProcessKind::Gamma;
             s.ProcessMean = -1;
             s.ProcessSd = 1;
         }),
         Problem{Fault::NotPositive, Field::ProcessMean}},
        {problem([](Settings& s) { s.TargetPfa = 0.01; }), Problem{Fault::Missing, Field::Process}},
        {problem([](Settings& s) {
             s.Process = ProcessKind::MonteCarlo;
             s.TargetPfa = 0.01;
             s.Acceptance = Two(1.1, 1.9);
         }),
         Problem{Fault::Conflicts, Field::Acceptance}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.Got, r.Expected);
}

} // namespace
} // namespace tolvanta::conformity
