#pragma once
// The table of the source page: every source of the evaluation in one row (name, kind,
// estimate, standard uncertainty, degrees of freedom, distribution, unit) in the user's order,
// and a last row for a new source. A header clicked sorts the rows by its column; clicked
// until its mark goes, it gives the user's order back, which is what moving a row changes.
// The row being edited follows the panel as the user types. Names, units and figures can be
// typed into their cells; the table only says what was typed, the source commands decide.

#include "model/source_order.h"

#include <QTableWidget>

#include <optional>

namespace tolvanta {

class SourceTable : public QTableWidget {
    Q_OBJECT
  public:
    enum Column { Name, Kind, Estimate, Uncertainty, Degrees, Distribution, Unit, ColumnCount };

    explicit SourceTable(QWidget* parent = nullptr);

    // The sources of eval in the user's order (or sorted, while a header says so), then the
    // new row; the row of the source named chosen is selected, the new row when chosen is
    // empty: the panel then holds a new source.
    void Show(const Evaluation& eval, const QString& chosen);
    // The row of the source named chosen, or the new row when chosen is empty, shows the
    // figures and the unit of the panel's record as it stands; none: the panel makes no
    // record yet. The new row also shows the name typed for it.
    void ShowLive(const QString& chosen, const SourceRef* record, const QString& newName);
    // The cell of the source (the new row for an empty name) marked refused with the message
    // as its tooltip, until the table is shown again.
    void MarkRefused(const QString& source, Column column, const QString& message);

    // The row of the source named chosen selected, the new row for an empty name; no
    // SourceChosen for it.
    void Select(const QString& chosen);

    // The source chosen moved one row up (-1) or down (+1) in the user's order: the sorting
    // is cleared and MoveRequested asked for.
    void MoveChosen(int step);

    // The row of a source; -1 for none. The new row is the last.
    int RowOf(const QString& source) const;
    bool IsNewRow(int row) const { return row == rowCount() - 1; }

  signals:
    // A row chosen by the user: the name of its source, empty for the new row.
    void SourceChosen(const QString& name);
    // The source in row from of the user's order is to go to row to.
    void MoveRequested(int from, int to);
    // A cell typed into by the user: the source of its row (empty for the new row), the
    // column and the text.
    void CellEdited(const QString& source, SourceTable::Column column, const QString& text);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    // The texts of a row's cells and the numbers its figures sort by; all empty for no
    // source.
    struct RowCells {
        QString Texts[ColumnCount];
        double Keys[ColumnCount] = {};
    };

    static QStringList KindNames();
    static RowCells CellsOf(const SourceRef* source);
    void SetHeaders();
    void FillRow(int row, const SourceRef* source, int userRow);
    void ShowNewName(const QString& name);
    void SetFigures(int row, const RowCells& cells);
    void RestoreLiveRow();
    void Arrange();
    void FitHeight();
    void onSelectionChanged();
    void onItemChanged(QTableWidgetItem* item);

    // The table itself fills its cells: no choice, no edit of the user's.
    bool m_filling = false;
    // The source whose row follows the panel (empty: the new row), and that row as stored.
    std::optional<QString> m_live;
    RowCells m_stored;
};

} // namespace tolvanta
