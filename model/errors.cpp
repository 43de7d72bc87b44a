#include "model/errors.h"

#include "model/language.h"

#include <cmath>

namespace tolvanta {

namespace {
std::string MathMessage(MathError::Kind kind)
{
    switch (kind) {
    case MathError::Kind::DivideByZero:
        return Msg("Ділення на нуль при операції з плаваючою комою",
                   "Деление на ноль при операции с плавающей точкой");
    case MathError::Kind::InvalidOperation:
        return Msg("Недопустима операція з плаваючою комою",
                   "Недопустимая операция с плавающей точкой");
    case MathError::Kind::Overflow:
        return Msg("Переповнення при операції з плаваючою комою",
                   "Переполнение при операции с плавающей точкой");
    }
    return {};
}
} // namespace

MathError::MathError(Kind kind) : TolvantaError(MathMessage(kind)), m_kind(kind) {}

MathError::MathError(Kind kind, const std::string& where)
    : TolvantaError(MathMessage(kind) + ": " + where), m_kind(kind)
{
}

double CheckedResult(double x, bool divByZero)
{
    if (std::isnan(x))
        throw MathError(MathError::Kind::InvalidOperation);
    if (std::isinf(x))
        throw MathError(divByZero ? MathError::Kind::DivideByZero : MathError::Kind::Overflow);
    return x;
}

} // namespace tolvanta
