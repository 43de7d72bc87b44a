/*
 * Connects the evaluation report with the settings and the charts it needs. The preview path reads
 * paper and laboratory from the settings and shows the result modally. The PDF path takes its
 * options from the caller and writes a file. Both build an EvaluationReport, add the Monte Carlo
 * sheet when a run is given, then the conformity sheet when the evaluation allows it, and call
 * Prepare before any output.
 */
#include "output/report_command.h"

#include "model/budget.h"
#include "model/conformity/assessment.h"
#include "model/sha256.h"
#include "output/conformity_window.h"
#include "output/evaluation_report.h"
#include "output/monte_carlo_window.h"
#include "output/pareto_chart.h"
#include "output/report_equation.h"
#include "ui/dialogs.h"
#include "ui/interface_language.h"
#include "ui/qt_text.h"
#include "ui/settings.h"

#include <QFile>
#include <QFileInfo>

#include <exception>

namespace tolvanta {

namespace {

// How much finer than the report's pixels the charts are drawn: 384 dots per inch at their
// printed size.
constexpr int kChartResolution = 4;
// The Monte Carlo chart across the width of a portrait sheet.
constexpr QSize kMonteCarloChartSize(740, 440);
// As wide as the Monte Carlo chart, but lower.
constexpr QSize kConformityChartSize(740, 340);

const char* const kReportSection = "Report";
const char* const kPaperKey = "Paper";
const char* const kLaboratoryKey = "Laboratory";
const char* const kLaboratoryAddressKey = "LaboratoryAddress";
const char* const kLetterValue = "Letter";
const char* const kA4Value = "A4";

// The conformity sheet of an evaluation that holds tolerance limits, assessed as the
// conformity window assesses it, with the Monte Carlo values drawn here when its method or
// process needs them. Settings that cannot be assessed for this result leave the sheet out.
void AddConformity(EvaluationReport& report, const Evaluation& eval, bool ukrainian)
{
    // No sheet without tolerance limits, nor when Check reports a problem for the settings and
    // standard uncertainty.
    if (!eval.Conformity || conformity::Check(*eval.Conformity, eval.StdUncert))
        return;
    const conformity::Settings& settings = *eval.Conformity;
    conformity::Measured measured = conformity::MeasuredOf(eval);
    // A run of its own with the settings' Monte Carlo options, apart from any run passed in for
    // the Monte Carlo sheet.
    if (settings.UsesMonteCarlo())
        measured.McValues = RunMonteCarlo(eval, conformity::MonteCarloFor(settings)).Values;
    const conformity::Assessment assessment = conformity::Assess(settings, measured);
    QImage chart =
        ConformityWindow::ChartPicture(settings, assessment, measured, FromUtf8(eval.OutUnit),
                                       ukrainian, kConformityChartSize, kChartResolution);
    measured.McValues.clear(); // the sheet needs only the figures
    report.SetConformity(settings, assessment, measured, std::move(chart));
}

// The run's sheet with its chart across the width of a portrait sheet.
void AddMonteCarlo(EvaluationReport& report, const Evaluation& eval,
                   const MonteCarloResults& monteCarlo, bool ukrainian)
{
    report.SetMonteCarlo(monteCarlo,
                         MonteCarloWindow::ChartPicture(eval, monteCarlo, ukrainian,
                                                        kMonteCarloChartSize, kChartResolution));
}

} // namespace

QImage ReportParetoPicture(const std::vector<ParetoBar>& bars)
{
    return ParetoPicture(bars, kChartResolution);
}

ReportInput ReadReportInput(const QString& path)
{
    ReportInput input;
    input.FileName = QFileInfo(path).fileName();
    QFile file(path);
    // The whole file is read into memory to hash it; a file that cannot be opened leaves Sha256
    // empty.
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        input.Sha256 = QString::fromStdString(Sha256Hex({bytes.constData(), size_t(bytes.size())}));
    }
    return input;
}

Laboratory CurrentLaboratory()
{
    return {ReadSetting(kReportSection, kLaboratoryKey, {}),
            ReadSetting(kReportSection, kLaboratoryAddressKey, {})};
}

void WriteLaboratory(const Laboratory& laboratory)
{
    WriteSetting(kReportSection, kLaboratoryKey, laboratory.Name);
    WriteSetting(kReportSection, kLaboratoryAddressKey, laboratory.Address);
}

PaperSize CurrentReportPaper()
{
    // Only the exact value "Letter" selects Letter; any other value, or none, gives A4.
    return ReadSetting(kReportSection, kPaperKey, kA4Value) == kLetterValue ? PaperSize::Letter
                                                                            : PaperSize::A4;
}

void WriteReportPaper(PaperSize paper)
{
    WriteSetting(kReportSection, kPaperKey, paper == PaperSize::Letter ? kLetterValue : kA4Value);
}

void ShowEvaluationReport(QWidget* parent, const Evaluation& shown,
                          const std::vector<ParetoBar>& paretoBars, bool automaticDistribution,
                          const MonteCarloResults* monteCarlo, const ReportDetails& details,
                          const ReportInput& input)
{
    try {
        ReportOptions options;
        options.Paper = CurrentReportPaper();
        options.AutomaticDistribution = automaticDistribution;
        const Laboratory laboratory = CurrentLaboratory();
        // Name and address become std::string through toStdString, which encodes UTF-8.
        options.Identity = {laboratory.Name.toStdString(), laboratory.Address.toStdString(),
                            details};
        options.Input = input;
        EvaluationReport report(shown, UkrainianUi, CurrentOutFormat(),
                                ReportEquationPicture(shown), ReportParetoPicture(paretoBars),
                                options);
        // The Monte Carlo sheet is added before the conformity sheet, and Prepare runs after both,
        // before the preview.
        if (monteCarlo)
            AddMonteCarlo(report, shown, *monteCarlo, UkrainianUi);
        AddConformity(report, shown, UkrainianUi);
        report.Prepare();
        report.ShowPreview(parent);
    } catch (const std::exception& error) {
        ShowError(parent, error);
    }
}

int WriteEvaluationReportPdf(const Evaluation& eval, bool ukrainian, const NumberFormat& format,
                             const ReportOptions& options, const QString& path,
                             const MonteCarloResults* monteCarlo)
{
    // Unlike the preview, the Pareto bars are computed from the evaluation itself, and nothing is
    // caught, so errors reach the caller.
    EvaluationReport report(eval, ukrainian, format, ReportEquationPicture(eval),
                            ReportParetoPicture(ParetoBars(eval, SumOfContributions(eval))),
                            options);
    if (monteCarlo)
        AddMonteCarlo(report, eval, *monteCarlo, ukrainian);
    AddConformity(report, eval, ukrainian);
    report.Prepare();
    report.ExportPdf(path);
    // Read after the export, so the count is that of the sheets written to the PDF.
    return int(report.Report().PreparedPages().size());
}

} // namespace tolvanta
