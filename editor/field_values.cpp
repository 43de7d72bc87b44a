#include "editor/field_values.h"

#include "ui/qt_text.h"
#include "model/language.h"

#include <QLocale>

namespace tolvanta {

std::optional<std::int32_t> IntegerOf(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

QString ShortestText(double x)
{
    return QString::number(x, 'g', QLocale::FloatingPointShortest);
}

QString DegFreeText(std::int32_t degFree)
{
    if (degFree == 0)
        return FromUtf8(Msg("Безмежність", "Бесконечность"));
    return QString::number(degFree);
}

std::int32_t DegFreeOf(const QString& text)
{
    return IntegerOf(text).value_or(0);
}

} // namespace tolvanta
