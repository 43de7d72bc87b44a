/*
 * Converts field texts to values and back. Integer parsing is left to ParseInteger, and the
 * infinity word to InfinityText.
 */
#include "editor/field_values.h"

#include "model/budget.h"
#include "model/source_input.h"
#include "ui/interface_language.h"
#include "ui/qt_text.h"

#include <QLocale>

#include <cmath>

namespace tolvanta {

std::optional<std::int32_t> IntegerOf(const QString& text)
{
    return ParseInteger(text.toStdString());
}

QString ShortestText(double x)
{
    const double size = std::fabs(x);
    // For example, 2 and 0.000098 are written with 'f' as "2" and "0.000098", while 1e-12 falls
    // outside the range and is written with 'g' as "1e-12".
    const bool plain = size == 0 || (size >= 1e-9 && size < 1e15);
    return QString::number(x, plain ? 'f' : 'g', QLocale::FloatingPointShortest);
}

QString DegFreeText(std::int32_t degFree)
{
    if (degFree == 0)
        return QString::fromStdString(InfinityText(UkrainianUi));
    return QString::number(degFree);
}

std::int32_t DegFreeOf(const QString& text)
{
    // An empty or non-integer text gives 0, which is infinity.
    return IntegerOf(text).value_or(0);
}

} // namespace tolvanta
