/*
 * Implements the exception types: each stores a language-neutral Message and sets what() to its
 * Ukrainian wording, while ErrorText words it again in either language on demand. MathError maps
 * its fault kind to a message code, optionally wrapped together with where the fault arose.
 */
#include "model/errors.h"

#include <cmath>

namespace tolvanta {

TolvantaError::TolvantaError(Message reason)
    : std::runtime_error(MessageText(reason, true)), m_reason(std::move(reason))
{
}

std::string ErrorText(const std::exception& error, bool ukrainian)
{
    // Other exceptions carry no Message, so their own what() text is returned whatever the
    // language.
    if (const auto* ours = dynamic_cast<const TolvantaError*>(&error))
        return MessageText(ours->Reason(), ukrainian);
    return error.what();
}

namespace {
MessageCode MathCode(MathError::Kind kind)
{
    switch (kind) {
    case MathError::Kind::DivideByZero:
        return MessageCode::DivideByZero;
    case MathError::Kind::InvalidOperation:
        return MessageCode::InvalidOperation;
    case MathError::Kind::Overflow:
        break;
    }
    return MessageCode::Overflow;
}
} // namespace

MathError::MathError(Kind kind) : TolvantaError(MathCode(kind)), m_kind(kind) {}

MathError::MathError(Kind kind, Message where)
    : TolvantaError({MessageCode::FaultAt, {MathCode(kind), std::move(where)}}), m_kind(kind)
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
