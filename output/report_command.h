#pragma once
// The report command: the pictures the report needs, the report of the evaluation shown
// previewed in the main window, and the same report written as PDF by the batch tool.

#include "model/evaluation.h"
#include "model/number_format.h"
#include "model/report_identity.h"
#include "output/evaluation_report.h"
#include "output/pareto_bars.h"
#include "output/report_objects.h"

#include <QImage>
#include <QString>

#include <vector>

class QWidget;

namespace tolvanta {

struct MonteCarloResults;

// The Pareto chart of the bars as the report prints it, drawn without any window: fine
// enough for 300 dots per inch and more at its printed size.
QImage ReportParetoPicture(const std::vector<ParetoBar>& bars);

// The name and the SHA-256 of the file at path, as the foot of a report names them; an
// unreadable file gives its name alone.
ReportInput ReadReportInput(const QString& path);

// The laboratory named in every report, settings section "Report", keys "Laboratory" and
// "LaboratoryAddress"; empty when not set.
struct Laboratory {
    QString Name;
    QString Address;
};
Laboratory CurrentLaboratory();
void WriteLaboratory(const Laboratory& laboratory);

// The report's paper in the settings file, section "Report", key "Paper": "A4" or "Letter".
// A missing or unknown value reads as A4, the paper of the countries of both interface
// languages.
PaperSize CurrentReportPaper();
void WriteReportPaper(PaperSize paper);

// Prepares the report of the evaluation shown, in the interface language, the display
// format and the paper of the settings, with the Pareto chart of the bars, and previews
// it modally. automaticDistribution tells whether the calculation left the output
// distribution to the program; monteCarlo, when given, is a run of the evaluation that the
// report sets against its GUM result on a sheet of its own. Any error, a missing or broken
// template among them, is shown in a message box. details are the document's report
// details and input the file it was read from; the laboratory comes from the settings.
void ShowEvaluationReport(QWidget* parent, const Evaluation& shown,
                          const std::vector<ParetoBar>& paretoBars, bool automaticDistribution,
                          const MonteCarloResults* monteCarlo = nullptr,
                          const ReportDetails& details = {}, const ReportInput& input = {});

// The report of an evaluation just calculated, in Ukrainian or Russian, written as PDF to
// path, with the Pareto chart drawn for it and, when given, the sheet of a Monte Carlo run of
// it; returns the number of sheets. Needs a QApplication; throws TolvantaError in the
// report's language.
int WriteEvaluationReportPdf(const Evaluation& eval, bool ukrainian, const NumberFormat& format,
                             const ReportOptions& options, const QString& path,
                             const MonteCarloResults* monteCarlo = nullptr);

} // namespace tolvanta
