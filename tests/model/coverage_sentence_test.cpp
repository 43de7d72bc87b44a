/*
 * Checks the sentence that explains how an expanded uncertainty was obtained, built from an
 * evaluation's distribution, coverage factor, confidence and effective degrees of freedom, in
 * either language and with either decimal separator. ApproximatePercent, which turns a probability
 * into a short percent, is also checked on its own.
 */
#include "model/coverage_sentence.h"

#include "model/language.h"

#include <gtest/gtest.h>

using namespace tolvanta;

namespace {

// Separator is the decimal sign used for k and the percent; EffDegFree appears in the text only
// for the Student case.
struct SentenceCase {
    DistKind Distribution;
    double K;
    double P;
    int EffDegFree;
    bool Ukrainian;
    char Separator;
    const char* Expected;
};

// The customary wording for each kind of coverage factor; non-breaking spaces keep "k = 2.00"
// and "ν_eff = 9" on one line.
const SentenceCase kSentences[] = {
    {DistKind::Normal, 2.0001, 0.9545, 0, true, '.',
     "Розширену невизначеність отримано множенням стандартної невизначеності на коефіцієнт "
     "охоплення k\u00a0=\u00a02.00, що для нормального розподілу відповідає ймовірності "
     "охоплення приблизно 95 %."},
    {DistKind::Normal, 2.576, 0.99, 0, false, ',',
     "Расширенная неопределенность получена умножением стандартной неопределенности на "
     "коэффициент охвата k\u00a0=\u00a02,58, что для нормального распределения соответствует "
     "вероятности охвата приблизительно 99 %."},
    {DistKind::Student, 2.32, 0.9545, 9, true, '.',
     "Розширену невизначеність отримано множенням стандартної невизначеності на коефіцієнт "
     "охоплення k\u00a0=\u00a02.32, що для розподілу Ст'юдента з ν_eff\u00a0=\u00a09 "
     "ефективними ступенями свободи відповідає ймовірності охоплення приблизно 95 %."},
    {DistKind::Uniform, 1.65, 0.9545, 0, false, '.',
     "Расширенная неопределенность получена умножением стандартной неопределенности на "
     "коэффициент охвата k\u00a0=\u00a01.65, что для равномерного (прямоугольного) "
     "распределения соответствует вероятности охвата 95.45 %."},
    {DistKind::Uniform, 1.65, 0.95, 0, true, '.',
     "Розширену невизначеність отримано множенням стандартної невизначеності на коефіцієнт "
     "охоплення k\u00a0=\u00a01.65, що для рівномірного (прямокутного) розподілу відповідає "
     "ймовірності охоплення 95 %."},
};

TEST(CoverageSentence, NamesTheFactorItsDistributionAndTheProbability)
{
    // k is shown with two decimals in the chosen separator, 2.0001 as 2.00 and 2.576 as 2,58. For
    // normal and Student the probability is given as an approximate percent, 0.9545 as about 95 %,
    // while for uniform it is printed exactly, 0.9545 as 95.45 %, with no word for "about".
    for (const SentenceCase& c : kSentences) {
        Evaluation e;
        e.UsedDistribution = c.Distribution;
        e.CoverageFactor = c.K;
        e.Confidence = c.P;
        e.EffDegFree = c.EffDegFree;
        EXPECT_EQ(CoverageSentence(e, c.Separator, c.Ukrainian), c.Expected);
    }
}

// Within half a percent with the fewest decimals, never rounded up to 100.
TEST(CoverageSentence, ApproximatePercentKeepsWhatMatters)
{
    // Take 0.9973, that is 99.73 %: 100 lies within half a percent of it and would be the shortest
    // form, but rounding up to 100 is ruled out, so 99.7 is chosen. 0.6827 gives 68, which is 0.27
    // away.
    const std::pair<double, const char*> cases[] = {
        {0.9545, "95"}, {0.95, "95"}, {0.6827, "68"}, {0.9973, "99.7"}, {0.999, "99.9"},
        {0.9999, "99.99"},
    };
    for (const auto& [p, text] : cases)
        EXPECT_EQ(ApproximatePercent(p, '.'), text) << p;
    EXPECT_EQ(ApproximatePercent(0.9973, ','), "99,7");
}

} // namespace
