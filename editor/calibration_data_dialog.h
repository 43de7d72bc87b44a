#pragma once
// The calibration data dialog "Результати калібрування": the reference values and the
// repeated responses of the calibration standards. For M repeated measurements and K
// standards the grid has M + 1 columns and K + 1 rows; row 0 is the header, row k + 1
// belongs to standard k: its reference value in column 0 and its M responses after it.
// Cell (m, k + 1) is CalibData[m][k] of the source. The texts stay in the grid between
// showings; the source commands read them when the panel is confirmed.

#include "model/evaluation.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace tolvanta {

class CalibrationDataDialog : public QDialog {
    Q_OBJECT
  public:
    explicit CalibrationDataDialog(QWidget* parent = nullptr);

    // The grid for M repeated measurements and K standards: the header texts written, the
    // cells the grid keeps hold what they held; at most 12 columns and 26 rows are in sight
    // and the rest scrolls. The dialog is centred on the screen.
    void Prepare(int repeatCount, int standardCount);
    // The stored data of a calibration source into the cells they cover.
    void Fill(const CalibrationSource& source);

    // Every cell emptied; the shape stays.
    void EmptyCells();
    // Every cell emptied and the grid given the shape.
    void SetShape(int columns, int rows);

    int ColumnCount() const;
    int RowCount() const;
    // The text of cell (column, row); a cell outside the grid is empty.
    QString Cell(int column, int row) const;
    void SetCell(int column, int row, const QString& text);

  private:
    void Resize(int columns, int rows);
    void FitToGrid(int columnsShown, int rowsShown);

    QLabel* m_gridLabel;
    QTableWidget* m_dataGrid;
    QPushButton* m_closeButton;
};

} // namespace tolvanta
