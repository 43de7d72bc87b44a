#include "editor/correlation_grid.h"

#include "editor/field_values.h"
#include "model/number_format.h"
#include "model/source_order.h"
#include "ui/qt_text.h"

namespace tolvanta {

namespace {

std::vector<QStringList> EmptyCells(int size)
{
    QStringList row;
    for (int c = 0; c < size; ++c)
        row << QString();
    return std::vector<QStringList>(size, row);
}

// A coefficient of the stored matrix, or what a new pair starts with where it has none.
QString StoredCoefficient(const DoubleMatrix& matrix, int i, int j)
{
    if (std::size_t(i) < matrix.size() && std::size_t(j) < matrix[i].size())
        return ShortestText(matrix[i][j]);
    return i == j ? "1" : "0";
}

} // namespace

CorrelationGrid::CorrelationGrid(QObject* parent) : QAbstractTableModel(parent)
{
    m_cells = EmptyCells(1);
}

QString CorrelationGrid::Cell(int col, int row) const
{
    if (row < 0 || row >= Size() || col < 0 || col >= Size())
        return QString();
    return m_cells[row][col];
}

void CorrelationGrid::SetCell(int col, int row, const QString& text)
{
    if (row < 0 || row >= Size() || col < 0 || col >= Size())
        return;
    m_cells[row][col] = text;
    const int offset = Offset();
    if (row < offset)
        emit headerDataChanged(Qt::Horizontal, col - offset, col - offset);
    else if (col < offset)
        emit headerDataChanged(Qt::Vertical, row - offset, row - offset);
    else {
        const QModelIndex cell = index(row - offset, col - offset);
        emit dataChanged(cell, cell);
    }
}

void CorrelationGrid::Reshape(std::vector<QStringList> cells)
{
    beginResetModel();
    m_cells = std::move(cells);
    endResetModel();
}

void CorrelationGrid::Clear()
{
    Reshape(EmptyCells(1));
}

void CorrelationGrid::Fill(const Evaluation& eval)
{
    const std::vector<std::string> names = GlobalNames(eval);
    const int n = int(names.size());
    std::vector<QStringList> cells = EmptyCells(n + 1);
    for (int g = 0; g < n; ++g) {
        cells[0][g + 1] = FromCp1251(names[g]);
        cells[g + 1][0] = FromCp1251(names[g]);
    }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            cells[j + 1][i + 1] = StoredCoefficient(eval.Correlation, i, j);
    Reshape(std::move(cells));
}

DoubleMatrix CorrelationGrid::Matrix(int n) const
{
    DoubleMatrix matrix(n, DoubleArray(n, 0.0));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const QString text = Cell(i + 1, j + 1);
            if (!text.isEmpty())
                matrix[i][j] = StrToValue(text.toStdString());
        }
    return matrix;
}

bool CorrelationGrid::InsertSource(int g, const QString& name)
{
    // Before the insertion the grid has N rows: N - 1 sources and the header row, or the
    // single cell of a grid without sources.
    const int n = Size();
    if (g < 0 || g >= n)
        return false;
    std::vector<QStringList> cells = m_cells;
    for (QStringList& row : cells)
        row.insert(g + 1, "0");
    QStringList added;
    for (int c = 0; c <= n; ++c)
        added << "0";
    cells.insert(cells.begin() + g + 1, added);
    cells[0][0] = m_cells[0][0];
    cells[0][g + 1] = name;
    cells[g + 1][0] = name;
    cells[g + 1][g + 1] = "1";
    Reshape(std::move(cells));
    return true;
}

bool CorrelationGrid::RemoveSource(int g)
{
    if (g < 0 || g + 1 >= Size())
        return false;
    std::vector<QStringList> cells = m_cells;
    cells.erase(cells.begin() + g + 1);
    for (QStringList& row : cells)
        row.removeAt(g + 1);
    Reshape(std::move(cells));
    return true;
}

int CorrelationGrid::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Size() - Offset();
}

int CorrelationGrid::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Size() - Offset();
}

QVariant CorrelationGrid::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QVariant();
    return Cell(index.column() + Offset(), index.row() + Offset());
}

QVariant CorrelationGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !HasHeaders() || section < 0 || section + 1 >= Size())
        return QVariant();
    return orientation == Qt::Horizontal ? Cell(section + 1, 0) : Cell(0, section + 1);
}

Qt::ItemFlags CorrelationGrid::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace tolvanta
