#pragma once
// The report of an evaluation: the template filled with the evaluation's descriptions and
// equation, a sheet per source grouped by kind, the correlation matrix, the budget with the
// result and the notes, and the Pareto chart. It reads only the evaluation and what its last
// calculation left there, so the main window and the batch tool both use it.

#include "model/budget.h"
#include "model/evaluation.h"
#include "model/number_format.h"
#include "model/source_order.h"
#include "output/report.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <string>
#include <vector>

class QWidget;

namespace tolvanta {

class ReportMemo;

class EvaluationReport {
  public:
    // eval has been calculated and outlives the report. The pictures are the typeset
    // equation (ReportEquationPicture) and the Pareto chart; either may be null. A picture
    // with a device pixel ratio above 1 prints sharper at the same size.
    EvaluationReport(const Evaluation& eval, bool ukrainian, const NumberFormat& format,
                      QImage formula, QImage pareto);
    // The data sources call back into this object.
    EvaluationReport(const EvaluationReport&) = delete;
    EvaluationReport& operator=(const EvaluationReport&) = delete;

    // The template beside the program.
    static QString DefaultTemplatePath();

    // Loads the template, fills it and prepares the sheets. A template that is missing,
    // broken or lacks a field that the report fills throws TolvantaError with a message in
    // the report's language.
    void Prepare(const QString& templatePath = DefaultTemplatePath());

    const BandedReport& Report() const { return frReport1; }
    void ExportPdf(const QString& path) const { frReport1.ExportPdf(path); }
    void ShowPreview(QWidget* parent) const { frReport1.ShowPreparedReport(parent); }

  private:
    void Fill();
    void SetTexts();
    void SetNotes();
    void SetPictures();
    void HidePages();
    void SetRussianTexts();
    void ConnectHandlers();

    ReportMemo& Memo(const QString& name);
    template <class ReportField> ReportField& Field(const QString& name);
    QString F(double x) const;
    QString G(double x) const;
    QString Pct(const SourceRef& source) const;
    const SourceRef& Source(SourceKind kind, int i) const;

    void frUserDataset1First();
    void frUserDataset1Next();
    void frUserDataset1CheckEOF(bool& eof);
    void frUserDataset2First();
    void frUserDataset2Next();
    void frUserDataset2CheckEOF(bool& eof);
    void frUserDataset3First();
    void frUserDataset3Next();
    void frUserDataset3CheckEOF(bool& eof);
    void frUserDataset4First();
    void frUserDataset4Next();
    void frUserDataset4CheckEOF(bool& eof);
    void frUserDataset6First();
    void frUserDataset6Next();
    void frUserDataset6CheckEOF(bool& eof);
    void frUserDataset7First();
    void frUserDataset7Next();
    void frUserDataset7CheckEOF(bool& eof);
    void frUserDataset8First();
    void frUserDataset8Next();
    void frUserDataset8CheckEOF(bool& eof);
    void frUserDataset9First();
    void frUserDataset9Next();
    void frUserDataset9CheckEOF(bool& eof);
    void frReport1GetValue(const QString& name, QString& value) const;
    void frReport1BeforePrint(ReportCrossTab& table) const;

    int ObservationCount() const;
    int SampleCount() const;
    int CorrelationCellCount() const;
    void FillRecord(const ReportDataset& dataset, int count, void (EvaluationReport::*fill)(int));
    void FillSheet(const char* description, const std::array<const char*, 8>& values,
                   const SourceRef& s, const QString& kind, const QString& distribution);
    std::vector<QStringList> MakeCorrelationGrid() const;
    std::vector<QStringList> CalibrationGrid(const CalibrationSource& source) const;

    void FillTypeA(int i);
    void FillTypeB(int i);
    void FillComputed(int i);
    void FillCalibration(int i);
    void FillBudgetRow(int r);
    void FillObservation(int r);
    void FillSample(int r);
    void FillCorrelationCell(int k);

    const Evaluation& Eval_;
    bool Ukrainian_;
    NumberFormat Format_;
    QImage FormulaPicture_;
    QImage ParetoPicture_;
    std::vector<SourceRef> Sources_; // global order
    double ContributionSum_;
    int MasterIndex = 0;
    std::vector<QStringList> CorrelationGrid_; // by column, row 0 and column 0 the names

    BandedReport frReport1;
    ReportDataset frUserDataset1{"frUserDataset1"};
    ReportDataset frUserDataset2{"frUserDataset2"};
    ReportDataset frUserDataset3{"frUserDataset3"};
    ReportDataset frUserDataset4{"frUserDataset4"};
    ReportDataset frUserDataset5{"frUserDataset5"};
    ReportDataset frUserDataset6{"frUserDataset6"};
    ReportDataset frUserDataset7{"frUserDataset7"};
    ReportDataset frUserDataset8{"frUserDataset8"};
    ReportDataset frUserDataset9{"frUserDataset9"};
};

} // namespace tolvanta
