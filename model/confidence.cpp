#include "model/confidence.h"

#include "model/language.h"

namespace tolvanta {

bool IsConfidenceLevel(double p)
{
    return p > 0 && p < 1;
}

std::string ConfidenceRangeMessage()
{
    return Msg("Значення рівня довіри повинне бути від 0 до 1!",
               "Значения уровня доверия должно быть от 0 до 1!");
}

} // namespace tolvanta
