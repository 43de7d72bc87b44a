/*
 * Range test for a confidence level, and its refusal message.
 */
#include "model/confidence.h"

namespace tolvanta {

bool IsConfidenceLevel(double p)
{
    return p > 0 && p < 1;
}

Message ConfidenceRangeMessage()
{
    return MessageCode::ConfidenceOutOfRange;
}

} // namespace tolvanta
