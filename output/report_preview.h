#pragma once
// The preview window of a prepared report: one sheet at a time in its own orientation, with
// zoom, page navigation, printing and saving as PDF.

#include <QDialog>

class QComboBox;
class QScrollArea;
class QSpinBox;

namespace tolvanta {

class TReport;
class TSheetView;

class TReportPreview : public QDialog {
    Q_OBJECT
  public:
    TReportPreview(const TReport& report, QWidget* parent = nullptr);

    const TReport& Report() const { return Report_; }
    void ShowSheet(int index);
    int CurrentSheet() const;
    void SetZoom(double zoom);

  private:
    void BuildToolBar();
    void ZoomChosen(int index);
    void ZoomBy(double factor);
    void FitWidth();
    void PrintReport();
    void SavePdf();

    const TReport& Report_;
    TSheetView* View_;
    QScrollArea* Scroll_;
    QSpinBox* PageBox_;
    QComboBox* ZoomBox_;
};

} // namespace tolvanta
