/*
 * Builds the Pareto chart's bars from an evaluation's global sources and writes their marks:
 * ParetoBars pairs each source's contribution with its cut name, sorts the pairs, and turns each
 * into a percentage of contributionSum, coloured by its place from the left.
 */
#include "output/pareto_bars.h"

#include "model/budget.h"
#include "model/source_order.h"
#include "ui/qt_text.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace tolvanta {

namespace {
constexpr int kLabelLength = 50;

struct RawBar {
    double Value;
    QString Label;
};
} // namespace

QColor ParetoColor(int i)
{
    // The double modulo keeps negative sums within 0 to 255: bar 1 gets 135, 177 and 85 − 119 =
    // −34, which wraps to 222.
    auto wrap = [](int x) { return ((x % 256) + 256) % 256; };
    return QColor(wrap(16 + 119 * i), wrap(114 + 63 * i), wrap(85 - 119 * i));
}

std::vector<ParetoBar> ParetoBars(const Evaluation& eval, double contributionSum)
{
    std::vector<RawBar> raw;
    for (const SourceRef& s : GlobalSources(eval))
        raw.push_back({Contribution(s), FromUtf8(s.Name()).left(kLabelLength)});
    // Without a sum there are no shares to show.
    if (!(contributionSum != 0) || !std::isfinite(contributionSum))
        return {};
    std::stable_sort(raw.begin(), raw.end(),
                     [](const RawBar& a, const RawBar& b) { return a.Value > b.Value; });
    std::vector<ParetoBar> bars;
    for (std::size_t i = 0; i < raw.size(); ++i)
        bars.push_back(
            {raw[i].Label, std::fabs(100 * raw[i].Value / contributionSum), ParetoColor(int(i))});
    return bars;
}

QString ParetoMarkText(double percent)
{
    const QLocale locale;
    QString text = locale.toString(percent, 'f', 2);
    const QChar point = locale.decimalPoint().front();
    // Zeros are trimmed only after a decimal separator, so 12.50 shows as 12.5 and 40.00 as 40.
    if (text.contains(point)) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(1);
    }
    return text + " %";
}

} // namespace tolvanta
