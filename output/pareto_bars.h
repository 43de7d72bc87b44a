#pragma once
// The bars of the Pareto chart: one per source of the evaluation last calculated, tallest
// first, each the source's share of the sum of all contributions in percent.

#include "model/evaluation.h"

#include <QColor>
#include <QString>

#include <vector>

namespace tolvanta {

// The size of the chart in the window, its frame included, and of the report's picture.
constexpr int kParetoChartWidth = 800;
constexpr int kParetoChartHeight = 500;

struct ParetoBar {
    QString Label; // the source's name, at most 50 characters
    double Height; // percent of the sum of contributions
    QColor Color;
};

// The colour of the i-th bar from the left; the components wrap modulo 256.
QColor ParetoColor(int i);

// The bars of an evaluation in descending order of contribution; equal contributions keep
// the global source order. Empty when there are no sources, and also when the contributions
// sum to 0, since no share can then be formed.
std::vector<ParetoBar> ParetoBars(const Evaluation& eval, double contributionSum);

// A share as the bar's mark shows it: at most two decimals with the locale's separator,
// then " %".
QString ParetoMarkText(double percent);

} // namespace tolvanta
