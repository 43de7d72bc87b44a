#pragma once
// The picture of an evaluation's model equation as the report prints it, for the main
// evaluation and for every nested one alike.

#include "model/evaluation.h"

#include <QImage>

namespace tolvanta {

// The model equation "OutName = formula" followed by the unit text, at the largest size from
// 14 points down whose picture fits the report's equation field (size 2 when none does). It
// is drawn at four times the resolution, with a device pixel ratio of 4, so that it prints
// sharp at the size of the fitted picture.
QImage ReportEquationPicture(const Evaluation& eval);

} // namespace tolvanta
