#pragma once
// Lays out one printing of a band: fields grow with their texts, fields below a grown field
// move down, cross tables become cells, pictures take their drawn size.

#include "output/prepared_report.h"

#include <functional>

namespace tolvanta {

// A band laid out for one record: its height and its items relative to the band's top.
struct BandFrame {
    double Height = 0;
    std::vector<PreparedItem> Items;
};

// Turns the text of a template field into the text to print; sets pageNumbers when the
// result still holds the page number or the page count, which are known only at the end.
using TemplateEvaluator = std::function<QString(const QString& text, bool& pageNumbers)>;

// The band with the texts, pictures and cells its objects hold now, on a band of the given
// width. Template texts pass through evaluate; texts set by the program are printed as they
// are.
BandFrame LayoutBand(const ReportBand& band, double width, const TemplateEvaluator& evaluate);

} // namespace tolvanta
