#pragma once
// The square grid of correlation coefficients: the working copy of an evaluation's matrix.
// Cells are addressed as (column, row). For N sources the grid has N + 1 rows and columns;
// when N > 0, row 0 and column 0 hold the sources' names and cell (0, 0) is empty, and cell
// (i + 1, j + 1) holds the text of Correlation[i][j]. Cells hold texts as they were typed;
// they become numbers only when the matrix is rebuilt.
//
// As a model for a view the header cells are the header sections and the coefficients the
// items, so the names stay in sight while the coefficients scroll. A grid without sources
// is one item without headers. No item can be edited in place.
//
// The coefficients are kept as numbers and become texts only when a cell is asked for, so
// that a view of a large matrix makes texts for the cells on screen alone; the texts typed
// into cells are kept beside them as typed.

#include "model/evaluation.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <map>
#include <utility>
#include <vector>

namespace tolvanta {

class CorrelationGrid : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit CorrelationGrid(QObject* parent = nullptr);

    // Rows, and columns, of the grid: N + 1 for N sources.
    int Size() const { return Sources() + 1; }
    // Whether row 0 and column 0 are headers (N > 0).
    bool HasHeaders() const { return Size() > 1; }

    // The text of a cell; a cell outside the grid is empty.
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);

    // One empty cell.
    void Clear();
    // The evaluation's names and matrix, each coefficient in its shortest decimal text. A
    // matrix smaller than the sources (a damaged file) leaves the pairs it lacks at "0" and
    // the diagonal at "1", as for a new source.
    void Fill(const Evaluation& eval);
    // The n × n matrix of the cells: an empty cell (or one outside the grid) is 0; a cell
    // that is no number throws ConvertError with the message of StrToValue.
    DoubleMatrix Matrix(int n) const;

    // The source with global index g gets its row and column; the rows and columns from g
    // on move down and right with their names, so every coefficient stays with its pair.
    // The new source's coefficients are "0", its own cell "1". g may be 0 to N - 1 for the
    // N sources counted with the new one; false, and nothing changes, for any other g.
    bool InsertSource(int g, const QString& name);
    // The row and column of the source with global index g go; the later ones move up and
    // left. False, and nothing changes, when there is no such source.
    bool RemoveSource(int g);

    // The item model.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    // A coefficient cell as (column, row), both from 1.
    using Place = std::pair<int, int>;

    int Sources() const { return int(m_rowNames.size()); }
    int Offset() const { return HasHeaders() ? 1 : 0; }

    QString m_corner;          // cell (0, 0)
    QStringList m_columnNames; // row 0 from column 1 on
    QStringList m_rowNames;    // column 0 from row 1 on
    // Cell (i + 1, j + 1) at i * N + j: laid out as the evaluation's matrix, Correlation[i][j].
    std::vector<double> m_values;
    std::map<Place, QString> m_typed; // cells set by text, which stand instead of the number
};

} // namespace tolvanta
