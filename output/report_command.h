#pragma once
// The report command: the pictures the report needs, the report of the evaluation shown
// previewed in the main window, and the same report written as PDF by the batch tool.

#include "model/evaluation.h"
#include "model/number_format.h"

#include <QImage>
#include <QString>

class QWidget;

namespace tolvanta {

class ParetoWindow;

// The model equation "OutName = formula" followed by the unit text, at the largest size from
// 14 points down whose picture fits the report's equation field (size 2 when none does). It
// is drawn at four times the resolution, with a device pixel ratio of 4, so that it prints
// sharp at the size of the fitted picture.
QImage ReportEquationPicture(const Evaluation& eval);

// The chart of the Pareto window as the report prints it, whether or not the window was
// ever opened.
QImage ReportParetoPicture(ParetoWindow& pareto);

// Prepares the report of the evaluation shown, in the interface language and the display
// format of the settings, with the chart of the Pareto window, and previews it modally. Any
// error, a missing or broken template among them, is shown in a message box.
void ShowEvaluationReport(QWidget* parent, const Evaluation& shown, ParetoWindow& pareto);

// The report of an evaluation just calculated, in the interface language, written as PDF to
// path, with the Pareto chart drawn for it; returns the number of sheets. Needs a
// QApplication; throws TolvantaError in the interface language.
int WriteEvaluationReportPdf(const Evaluation& eval, const NumberFormat& format,
                             const QString& path);

} // namespace tolvanta
