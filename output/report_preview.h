#pragma once
// The preview window of a prepared report: one sheet at a time in its own orientation, with
// zoom, page navigation, printing and saving as PDF.

#include <QDialog>

class QComboBox;
class QScrollArea;
class QSpinBox;

namespace tolvanta {

class BandedReport;
class SheetView;

class ReportPreview : public QDialog {
    Q_OBJECT
  public:
    ReportPreview(const BandedReport& report, QWidget* parent = nullptr);

    const BandedReport& Report() const { return Report_; }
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

    const BandedReport& Report_;
    SheetView* View_;
    QScrollArea* Scroll_;
    QSpinBox* PageBox_;
    QComboBox* ZoomBox_;
};

} // namespace tolvanta
