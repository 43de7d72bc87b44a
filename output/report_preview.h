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

    const BandedReport& Report() const { return m_report; }
    void ShowSheet(int index);
    int CurrentSheet() const;
    void SetZoom(double zoom);

  private slots:
    void onZoomChosen(int index);
    void onPrint();
    void onSavePdf();

  private:
    void BuildToolBar();
    void ZoomBy(double factor);
    void FitWidth();

    const BandedReport& m_report;
    SheetView* m_sheetView;
    QScrollArea* m_scrollArea;
    QSpinBox* m_pageNumber;
    QComboBox* m_zoomChoice;
};

} // namespace tolvanta
