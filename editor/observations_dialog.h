#pragma once
// The observation dialog "Значення": the observations of a type A source, typed into a grid
// of value slots. The grid holds the slots in column pairs: slot k of a grid with r rows has
// its number label in column 2·(k div r), row k mod r, and its value in the column to the
// right. The texts stay in the grid between showings; the source commands read them when
// the panel is confirmed. A column or row of numbers pasted (the button, or Ctrl+V on the
// grid) or read from a text or CSV file lays the grid out for as many values as it holds.

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace tolvanta {

class ObservationsDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ObservationsDialog(QWidget* parent = nullptr);

    // Lays the grid out for n values: up to 100 values every slot is in sight, beyond that
    // ten columns and twenty rows are, and the rest scrolls. Every cell is emptied and the
    // slots get their labels "1" to "n" (the last column pair may carry a few more labels,
    // which EmptyBelow takes away). The dialog is centred on the screen.
    void LayoutObservationGrid(int n);
    // In the last column pair, the label and value cells of the slots from n on are emptied,
    // so that exactly n slots carry a label.
    void EmptyBelow(int n);

    // Every cell emptied; the shape stays.
    void EmptyCells();
    // Every cell emptied and the grid given the shape.
    void SetShape(int columns, int rows);

    // (rows · columns) / 2.
    int SlotCount() const;
    // The text of a value slot; a slot outside the grid is empty and takes no text.
    QString SlotText(int k) const;
    void SetSlotText(int k, const QString& text);
    QString SlotLabel(int k) const;

    // Whether the user may select a cell: a value cell whose label is not empty.
    bool IsSelectableCell(int column, int row) const;

    // The grid laid out for the values and filled with them as written.
    void Fill(const QStringList& values);
    // The numbers of a pasted text, or a file's, in the grid; a text that is no number is
    // reported and changes nothing.
    void FillFromText(const QString& text);
    // How many values the grid holds: the slots up to the last one not empty.
    int FilledCount() const;

  private slots:
    void onPaste();
    void onReadFile();

  private:
    QString CellText(int column, int row) const;
    void SetCell(int column, int row, const QString& text);
    void SetCellFlags(int column, int row);
    void FitToGrid(int columnsShown, int rowsShown);

    QTableWidget* m_valueGrid;
    QPushButton* m_closeButton;
    QPushButton* m_pasteButton;
    QPushButton* m_fileButton;
};

} // namespace tolvanta
