/*
 * Builds the certificate sentence from an evaluation's coverage factor, output distribution and
 * level of confidence, with Msg choosing the Ukrainian or Russian wording. Every number goes
 * through Fixed, which swaps the printed decimal point for the requested separator, and
 * ApproximatePercent decides how many decimals the confidence shows.
 */
#include "model/coverage_sentence.h"

#include "model/language.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace tolvanta {

namespace {

std::string Fixed(double x, int decimals, char decimalSeparator)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, x);
    std::string s = text;
    // For example, 2.0 with two decimals and ',' becomes "2,00".
    for (char& c : s)
        if (c == '.')
            c = decimalSeparator;
    return s;
}

} // namespace

std::string ApproximatePercent(double confidence, char decimalSeparator)
{
    const double percent = 100 * confidence;
    // Confidence 0.9545 gives 95.45 percent, which rounds to 95 with no decimals, within half a
    // percent, so the result is "95". Confidence 0.997 gives 99.7, whose rounding to 100 is
    // refused, so one decimal gives "99.7".
    for (int decimals = 0; decimals < 2; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        const double rounded = std::round(percent * scale) / scale;
        if (std::abs(rounded - percent) <= 0.5 && rounded < 100)
            return Fixed(rounded, decimals, decimalSeparator);
    }
    // Reached when even one decimal rounds to 100, as 99.97 does, or when the percent is itself
    // 100 or more.
    return Fixed(percent, 2, decimalSeparator);
}

std::string CoverageSentence(const Evaluation& eval, char decimalSeparator, bool ukrainian)
{
    const std::string k = Fixed(eval.CoverageFactor, 2, decimalSeparator);
    std::string distribution;
    std::string probability = ApproximatePercent(eval.Confidence, decimalSeparator);
    switch (eval.UsedDistribution) {
    case DistKind::Student:
        distribution = std::string(Msg(ukrainian, "для розподілу Ст'юдента з ν_eff\u00a0=\u00a0",
                                       "для распределения Стьюдента с ν_eff\u00a0=\u00a0")) +
                       std::to_string(eval.EffDegFree) +
                       Msg(ukrainian, " ефективними ступенями свободи", " эффективными степенями свободы");
        probability = Msg(ukrainian, "приблизно ", "приблизительно ") + probability;
        break;
    case DistKind::Uniform:
        distribution = Msg(ukrainian, "для рівномірного (прямокутного) розподілу",
                           "для равномерного (прямоугольного) распределения");
        // The uniform factor gives the probability exactly, so it is trimmed instead of rounded:
        // trailing zeros go, then a bare separator. For example, 0.95 prints as "95.00" and ends
        // as "95", while 0.9545 stays "95.45".
        probability = Fixed(100 * eval.Confidence, 2, decimalSeparator);
        while (probability.back() == '0')
            probability.pop_back();
        if (!std::isdigit(static_cast<unsigned char>(probability.back())))
            probability.pop_back();
        break;
    default:
        distribution = Msg(ukrainian, "для нормального розподілу", "для нормального распределения");
        probability = Msg(ukrainian, "приблизно ", "приблизительно ") + probability;
        break;
    }
    // Non-breaking spaces around each equals sign keep a symbol and its value on one line.
    return std::string(Msg(ukrainian, "Розширену невизначеність отримано множенням стандартної "
                           "невизначеності на коефіцієнт охоплення k\u00a0=\u00a0",
                           "Расширенная неопределенность получена умножением стандартной "
                           "неопределенности на коэффициент охвата k\u00a0=\u00a0")) +
           k + Msg(ukrainian, ", що ", ", что ") + distribution +
           Msg(ukrainian, " відповідає ймовірності охоплення ", " соответствует вероятности охвата ") +
           probability + " %.";
}

} // namespace tolvanta
