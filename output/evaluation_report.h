#pragma once
// The report of an evaluation: the template filled with the evaluation's descriptions,
// equation and result statement, a sheet per source grouped by kind, the correlation matrix,
// the budget with the result and the notes, the budget of every nested evaluation, and the
// Pareto chart. It reads only the evaluation and what its last calculation left there, so
// the main window and the batch tool both use it.

#include "model/budget.h"
#include "model/conformity/assessment.h"
#include "model/conformity/texts.h"
#include "model/evaluation.h"
#include "model/monte_carlo.h"
#include "model/monte_carlo_table.h"
#include "model/number_format.h"
#include "model/report_identity.h"
#include "model/source_order.h"
#include "output/report.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace tolvanta {

class ReportMemo;

// The file a report's evaluation was read from, named in the foot of every sheet.
struct ReportInput {
    QString FileName; // without its folder; empty for a document never saved
    QString Sha256;   // of the file's bytes, 64 hexadecimal digits
};

// How a report is printed, beyond its language and number format.
struct ReportOptions {
    PaperSize Paper = PaperSize::A4;
    // The calculation left the output distribution to the program; the report then checks
    // that choice against Student's coverage factor and warns beside the results.
    bool AutomaticDistribution = false;
    ReportIdentity Identity;
    ReportInput Input;
};

class EvaluationReport {
  public:
    // eval has been calculated and outlives the report. The pictures are the typeset
    // equation (ReportEquationPicture) and the Pareto chart; either may be null. A picture
    // with a device pixel ratio above 1 prints sharper at the same size.
    EvaluationReport(const Evaluation& eval, bool ukrainian, const NumberFormat& format,
                     QImage formula, QImage pareto, const ReportOptions& options = {});
    // The data sources call back into this object.
    EvaluationReport(const EvaluationReport&) = delete;
    EvaluationReport& operator=(const EvaluationReport&) = delete;

    // The template beside the program.
    static QString DefaultTemplatePath();

    // A Monte Carlo run of the evaluation and the picture of its chart, for a sheet of their
    // own after the others; without a run that sheet is left out. A run that does not
    // validate the GUM result also takes its place on page 1. Before Prepare.
    void SetMonteCarlo(const MonteCarloResults& results, QImage chart);

    // The conformity assessment of the evaluation and the picture of its chart, for a sheet
    // of their own after the others; without one that sheet is left out. Before Prepare.
    void SetConformity(const conformity::Settings& settings,
                       const conformity::Assessment& assessment,
                       const conformity::Measured& measured, QImage chart);

    // Loads the template, fills it and prepares the sheets. A template that is missing,
    // broken or lacks a field that the report fills throws TolvantaError with a message in
    // the report's language; so does a failed check of the coverage factor.
    void Prepare(const QString& templatePath = DefaultTemplatePath());

    const BandedReport& Report() const { return m_report; }
    void ExportPdf(const QString& path) const { m_report.ExportPdf(path); }
    void ShowPreview(QWidget* parent) const { m_report.ShowPreview(parent); }

  private:
    void Fill();
    void SetTexts();
    void SetIdentity();
    QString FootLine() const;
    QString Measurand() const;
    void SetNotes();
    void SetPictures();
    void HidePages();
    void SetRussianTexts();
    void ConnectDataSources();

    ReportMemo& Memo(const QString& name);
    template <class ReportField> ReportField& Field(const QString& name);
    QString Estimate(const SourceRef& s) const;
    QString Uncertainty(double x) const;
    QString GeneralNumber(double x) const;
    QString SharePercent(const SourceRef& source, double contributionSum) const;
    QString Percent(double percent) const;
    const SourceRef& Source(SourceKind kind, int i) const;
    QString Statement(const Evaluation& eval) const;
    QString WelchSatterthwaiteLine(const Evaluation& eval) const;
    void AddGroupNotes(ReportMemo& notes, const Evaluation& eval) const;
    void AddCorrelationsNote(ReportMemo& notes, const VarianceShares& shares) const;

    void TemplateVariable(const QString& name, QString& value) const;
    void FillCrossTab(ReportCrossTab& table) const;

    int ObservationCount() const;
    int SampleCount() const;
    void FillSheet(const QString& kind, const SourceRef& s, const QString& evaluationKind,
                   const QString& distribution);
    std::vector<QStringList> MakeCorrelationGrid() const;
    std::vector<QStringList> CalibrationGrid(const CalibrationSource& source) const;

    void FillTypeA(int i);
    void FillTypeB(int i);
    void FillComputed(int i);
    void FillCalibration(int i);
    void FillBudgetRow(int r);
    void FillBudgetCells(const QString& prefix, const SourceRef& s, const std::string& outUnit,
                         double contributionSum, double varianceShare);
    void FillCorrelationCells(const QString& prefix, const VarianceShares& shares);
    void FillObservation(int r);
    void FillSample(int r);
    void FillNested(int i);
    void FillNestedSource(int r);
    void FillNestedBudgetRow(int r);
    std::array<std::pair<QString, QString>, 3> TypeBParameters(const TypeBSource& b) const;
    QString SourceInputs(const SourceRef& s) const;
    QStringList FitLines(const CalibrationSource& g) const;
    void SetMonteCarloSheet();
    void SetMonteCarloResult();
    void FillMonteCarloRow(int r);
    void SetConformitySheet();
    void FillConformityRow(int r);

    const Evaluation& m_eval;
    bool m_ukrainian;
    NumberFormat m_format;
    QImage m_formulaPicture;
    QImage m_paretoPicture;
    ReportOptions m_options;
    std::vector<SourceRef> m_sources; // global order
    double m_contributionSum;
    VarianceShares m_varianceShares;
    QString m_coverageWarning; // empty unless the check of the coverage factor warns
    // Every evaluation nested in this one at any depth, each before those nested in it;
    // the sources of the one whose budget is being printed, and the sum of their
    // contributions.
    std::vector<const Evaluation*> m_nested;
    int m_nestedShown = 0;
    std::vector<SourceRef> m_nestedSources;
    double m_nestedContributionSum = 0;
    VarianceShares m_nestedVarianceShares;
    // The type A or calibration source whose sheet is being printed; its list of
    // observations or samples follows the sheet.
    int m_sheetSource = 0;
    std::vector<QStringList> m_correlationGrid; // by column, row 0 and column 0 the names
    std::optional<MonteCarloResults> m_monteCarlo;
    QImage m_monteCarloPicture;
    MonteCarloTable m_monteCarloTable; // made in the report's language when it is filled
    struct Conformity {
        conformity::Settings Settings;
        conformity::Assessment Assessment;
        conformity::Measured Measured;
        QImage Chart;
    };
    std::optional<Conformity> m_conformity;
    std::vector<conformity::Line> m_conformityLines; // in the report's language

    BandedReport m_report;
    // Held apart from the report, which keeps their addresses.
    std::vector<std::unique_ptr<ReportDataset>> m_dataSources;
};

} // namespace tolvanta
