#include "model/errors.h"

#include "model/language.h"

#include <cmath>

namespace tolvanta {

namespace {
std::string MathMessage(EMathError::Kind kind)
{
    switch (kind) {
    case EMathError::Kind::DivideByZero:
        return Msg("Ділення на нуль при операції з плаваючою комою",
                   "Деление на ноль при операции с плавающей точкой");
    case EMathError::Kind::InvalidOperation:
        return Msg("Недопустима операція з плаваючою комою",
                   "Недопустимая операция с плавающей точкой");
    case EMathError::Kind::Overflow:
        return Msg("Переповнення при операції з плаваючою комою",
                   "Переполнение при операции с плавающей точкой");
    }
    return {};
}
} // namespace

EMathError::EMathError(Kind kind) : TolvantaError(MathMessage(kind)), Kind_(kind) {}

double CheckedResult(double x, bool divByZero)
{
    if (std::isnan(x))
        throw EMathError(EMathError::Kind::InvalidOperation);
    if (std::isinf(x))
        throw EMathError(divByZero ? EMathError::Kind::DivideByZero : EMathError::Kind::Overflow);
    return x;
}

} // namespace tolvanta
