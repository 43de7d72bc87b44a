/*
 * Keeps the grid's coefficients as one row-major vector of numbers beside a map of texts typed
 * into cells, with the names in two lists, and presents them to Qt views as a table model whose
 * headers are row 0 and column 0. Cell and SetCell work in grid coordinates, while the model
 * methods shift by Offset, which is 1 when there are sources. Fill, InsertSource and RemoveSource
 * rebuild the vector and the typed map together between beginResetModel and endResetModel, keeping
 * each typed text with its pair. Matrix turns everything back into numbers, where a typed text
 * wins over the stored number.
 */
#include "editor/correlation_grid.h"

#include "editor/field_values.h"
#include "model/number_format.h"
#include "model/source_order.h"
#include "ui/qt_text.h"

#include <algorithm>
#include <cmath>

namespace tolvanta {

namespace {

// A coefficient of the stored matrix, or what a new pair starts with where it has none.
double StoredCoefficient(const DoubleMatrix& matrix, int i, int j)
{
    // The bounds test covers a stored matrix with fewer rows, or shorter rows, than there are
    // sources.
    if (std::size_t(i) < matrix.size() && std::size_t(j) < matrix[i].size())
        return matrix[i][j];
    return i == j ? 1 : 0;
}

// The place of Correlation[i][j] among the coefficients of n sources.
std::size_t At(int i, int j, int n)
{
    // Row-major with n columns: for n = 4, Correlation[2][1] is at 2 × 4 + 1 = 9.
    return std::size_t(i) * std::size_t(n) + std::size_t(j);
}

} // namespace

CorrelationGrid::CorrelationGrid(QObject* parent) : QAbstractTableModel(parent) {}

QString CorrelationGrid::Cell(int col, int row) const
{
    if (row < 0 || row >= Size() || col < 0 || col >= Size())
        return QString();
    if (row == 0)
        return col == 0 ? m_corner : m_columnNames[col - 1];
    if (col == 0)
        return m_rowNames[row - 1];
    // A typed text stands instead of the number; the number is shown as its shortest text only
    // where nothing was typed.
    const auto typed = m_typed.find({col, row});
    return typed != m_typed.end() ? typed->second
                                  : ShortestText(m_values[At(col - 1, row - 1, Sources())]);
}

void CorrelationGrid::SetCell(int col, int row, const QString& text)
{
    if (row < 0 || row >= Size() || col < 0 || col >= Size())
        return;
    // Model indices skip the header row and column: with sources, cell (3, 2) is item (row 1,
    // column 2).
    const int offset = Offset();
    if (row == 0 && col == 0) {
        m_corner = text;
        // Without sources the corner is the grid's one item.
        if (!HasHeaders())
            emit dataChanged(index(0, 0), index(0, 0));
    } else if (row == 0) {
        m_columnNames[col - 1] = text;
        // Names are header sections, so a change of name signals the header, not an item.
        emit headerDataChanged(Qt::Horizontal, col - offset, col - offset);
    } else if (col == 0) {
        m_rowNames[row - 1] = text;
        emit headerDataChanged(Qt::Vertical, row - offset, row - offset);
    } else {
        // The stored number stays as it was; the text takes its place only when Matrix reads the
        // cells.
        m_typed[{col, row}] = text;
        const QModelIndex cell = index(row - offset, col - offset);
        emit dataChanged(cell, cell);
    }
}

void CorrelationGrid::Clear()
{
    beginResetModel();
    m_corner.clear();
    m_columnNames.clear();
    m_rowNames.clear();
    m_values.clear();
    m_typed.clear();
    endResetModel();
}

void CorrelationGrid::Fill(const Evaluation& eval)
{
    QStringList names;
    for (const std::string& name : GlobalNames(eval))
        names << FromUtf8(name);
    // All the work is done before beginResetModel, so views never see a half-built grid.
    const int n = int(names.size());
    std::vector<double> values(std::size_t(n) * std::size_t(n));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            values[At(i, j, n)] = StoredCoefficient(eval.Correlation, i, j);
    beginResetModel();
    m_corner.clear();
    m_columnNames = names;
    m_rowNames = std::move(names);
    m_values = std::move(values);
    m_typed.clear();
    endResetModel();
}

DoubleMatrix CorrelationGrid::Matrix(int n) const
{
    // Each row copied once from the numbers, past the grid filled with 0.
    const int shared = std::max(std::min(n, Sources()), 0);
    // Example: with 5 sources, n = 3 copies the top-left 3 × 3 block; with 3 sources, n = 5 copies
    // 3 × 3 and rows 3 and 4 come out all 0, their diagonal included.
    DoubleMatrix matrix;
    matrix.reserve(std::max(n, 0));
    for (int i = 0; i < n; ++i) {
        if (i < shared) {
            const auto row = m_values.begin() + std::ptrdiff_t(At(i, 0, Sources()));
            matrix.emplace_back(row, row + shared);
        } else {
            matrix.emplace_back();
        }
        matrix.back().resize(n, 0.0);
    }
    // The cells read from their texts: the typed ones, and numbers without a decimal text
    // (an infinity, or no number at all, from a damaged file), refused as their text is.
    std::map<Place, QString> texts;
    for (int i = 0; i < shared; ++i)
        for (int j = 0; j < shared; ++j)
            if (!std::isfinite(matrix[i][j]))
                texts.emplace(Place{i + 1, j + 1}, ShortestText(matrix[i][j]));
    // Typed texts replace the number texts and count only inside the n × n matrix.
    for (const auto& [place, text] : m_typed)
        if (place.first <= n && place.second <= n)
            texts.insert_or_assign(place, text);
    // In the order of the cells, so that the first text that is no number is the one named.
    for (const auto& [place, text] : texts)
        matrix[place.first - 1][place.second - 1] =
            text.isEmpty() ? 0.0 : StrToValue(text.toStdString());
    return matrix;
}

bool CorrelationGrid::InsertSource(int g, const QString& name)
{
    // g may equal n, which appends the source after the last one.
    const int n = Sources();
    if (g < 0 || g > n)
        return false;
    // Sources from g on move one place on; the new row and column start as a new pair does.
    auto moved = [g](int k) { return k < g ? k : k + 1; };
    // Example: 3 sources and g = 1 move old indices 0, 1, 2 to 0, 2, 3; the new row and column 1
    // are 0 but for its own cell, 1.
    std::vector<double> values(std::size_t(n + 1) * std::size_t(n + 1), 0.0);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            values[At(moved(i), moved(j), n + 1)] = m_values[At(i, j, n)];
    values[At(g, g, n + 1)] = 1;
    std::map<Place, QString> typed;
    for (const auto& [place, text] : m_typed)
        typed.emplace(Place{moved(place.first - 1) + 1, moved(place.second - 1) + 1}, text);
    beginResetModel();
    m_columnNames.insert(g, name);
    m_rowNames.insert(g, name);
    m_values = std::move(values);
    m_typed = std::move(typed);
    endResetModel();
    return true;
}

bool CorrelationGrid::RemoveSource(int g)
{
    const int n = Sources();
    if (g < 0 || g >= n)
        return false;
    // Indices past g move back by one; g itself is never mapped, as its row and column are
    // skipped.
    auto kept = [g](int k) { return k < g ? k : k - 1; };
    std::vector<double> values(std::size_t(n - 1) * std::size_t(n - 1));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (i != g && j != g)
                values[At(kept(i), kept(j), n - 1)] = m_values[At(i, j, n)];
    std::map<Place, QString> typed;
    for (const auto& [place, text] : m_typed)
        if (place.first - 1 != g && place.second - 1 != g)
            typed.emplace(Place{kept(place.first - 1) + 1, kept(place.second - 1) + 1}, text);
    beginResetModel();
    m_columnNames.removeAt(g);
    m_rowNames.removeAt(g);
    m_values = std::move(values);
    m_typed = std::move(typed);
    endResetModel();
    return true;
}

int CorrelationGrid::rowCount(const QModelIndex& parent) const
{
    // With 3 sources a view sees 3 × 3 items and the names as headers; with none it sees one item,
    // the corner.
    return parent.isValid() ? 0 : Size() - Offset();
}

int CorrelationGrid::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Size() - Offset();
}

QVariant CorrelationGrid::data(const QModelIndex& index, int role) const
{
    // A tooltip gives the same text as the cell.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QVariant();
    return Cell(index.column() + Offset(), index.row() + Offset());
}

QVariant CorrelationGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Sections run from 0 to N − 1; any other section, or a grid without sources, has no header.
    if (role != Qt::DisplayRole || !HasHeaders() || section < 0 || section + 1 >= Size())
        return QVariant();
    return orientation == Qt::Horizontal ? Cell(section + 1, 0) : Cell(0, section + 1);
}

Qt::ItemFlags CorrelationGrid::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Without ItemIsEditable, views cannot edit items in place; texts change only through SetCell.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace tolvanta
