/*
 * Shows calibration results in a table grid whose widths and header row are set up by Resize, and
 * whose visible area FitToGrid sizes so that the dialog, fixed to its layout's size, grows with
 * the grid up to 12 columns and 26 rows and scrolls past them. Prepare shapes the grid and writes
 * the header texts, Fill copies a source's stored numbers into cells, and Cell and SetCell read
 * and write single texts. Items are made lazily by SetCell, so an empty cell may have no item at
 * all.
 */
#include "editor/calibration_data_dialog.h"

#include "editor/field_values.h"
#include "ui/dialog_geometry.h"
#include "ui/interface_language.h"
#include "ui/qt_text.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

namespace tolvanta {

namespace {

// Column 0 is wider than the rest; FitToGrid adds up these same widths, so the grid's fixed size
// matches its columns.
constexpr int kColumnWidth = 80;
constexpr int kFirstColumnWidth = 90; // room for the header "Ст. зразки"
// The most columns and rows FitToGrid keeps in sight; Prepare caps the shown counts with them.
constexpr int kColumnsShown = 12;
constexpr int kRowsShown = 26;

int ColumnWidth(int column)
{
    return column == 0 ? kFirstColumnWidth : kColumnWidth;
}

} // namespace

CalibrationDataDialog::CalibrationDataDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("calibrationDataDialog");
    setWindowTitle(tr("Результати калібрування"));

    m_gridLabel = new QLabel(tr("Результати:"), this);
    m_gridLabel->setObjectName("gridLabel");
    m_closeButton = new QPushButton(tr("Закрити"), this);
    m_closeButton->setObjectName("closeButton");
    // Being the default button, Close is pressed by Enter anywhere in the dialog and accepts it.
    m_closeButton->setDefault(true);
    m_closeButton->setAutoDefault(false);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);

    m_dataGrid = NewDataGrid(this);
    m_dataGrid->setObjectName("dataGrid");
    m_gridLabel->setBuddy(m_dataGrid);

    auto* top = new QHBoxLayout;
    top->addWidget(m_gridLabel);
    top->addStretch(1);
    top->addWidget(m_closeButton);
    auto* layout = new QVBoxLayout(ScrolledContents(this));
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(top);
    layout->addWidget(m_dataGrid);
    // The fixed size constraint makes the dialog take its layout's size, which follows the grid
    // size that FitToGrid fixes.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Starts as one column and two rows: the header row and one row below it.
    SetShape(1, 2);
}

int CalibrationDataDialog::ColumnCount() const
{
    return m_dataGrid->columnCount();
}

int CalibrationDataDialog::RowCount() const
{
    return m_dataGrid->rowCount();
}

QString CalibrationDataDialog::Cell(int column, int row) const
{
    const QTableWidgetItem* item = m_dataGrid->item(row, column);
    return item ? item->text() : QString();
}

void CalibrationDataDialog::SetCell(int column, int row, const QString& text)
{
    // Writes outside the current shape are dropped rather than growing the grid.
    if (column < 0 || row < 0 || column >= ColumnCount() || row >= RowCount())
        return;
    // clearContents deletes the items, so a cell may have none and is given a new one.
    if (QTableWidgetItem* item = m_dataGrid->item(row, column))
        item->setText(text);
    else
        m_dataGrid->setItem(row, column, new QTableWidgetItem(text));
}

void CalibrationDataDialog::EmptyCells()
{
    // clearContents also deletes the header items, so Resize must make them again; their texts
    // stay empty until Prepare writes them.
    m_dataGrid->clearContents();
    Resize(ColumnCount(), RowCount()); // the header row again
}

void CalibrationDataDialog::SetShape(int columns, int rows)
{
    m_dataGrid->clearContents();
    Resize(columns, rows);
}

// Row 0 is a header: it looks fixed and cannot be edited.
void CalibrationDataDialog::Resize(int columns, int rows)
{
    // Negative counts are clamped to 0; Qt keeps the items of cells still inside the new shape.
    m_dataGrid->setColumnCount(std::max(columns, 0));
    m_dataGrid->setRowCount(std::max(rows, 0));
    for (int column = 0; column < ColumnCount(); ++column) {
        m_dataGrid->setColumnWidth(column, ColumnWidth(column));
        if (RowCount() == 0)
            continue;
        QTableWidgetItem* header = m_dataGrid->item(0, column);
        if (!header) {
            header = new QTableWidgetItem;
            m_dataGrid->setItem(0, column, header);
        }
        // Only ItemIsEnabled is set, so header cells cannot be selected or edited.
        header->setFlags(Qt::ItemIsEnabled);
        header->setBackground(palette().button());
        header->setTextAlignment(Qt::AlignCenter);
    }
}

void CalibrationDataDialog::Prepare(int repeatCount, int standardCount)
{
    // Example: 20 repeats and 3 standards give 21 columns and 4 rows; 12 columns are in sight and
    // the rest scroll.
    Resize(repeatCount + 1, standardCount + 1);
    FitToGrid(std::min(ColumnCount(), kColumnsShown), std::min(RowCount(), kRowsShown));
    CentreOnScreen(*this);
    for (int m = 1; m <= repeatCount; ++m)
        SetCell(m, 0, QString::number(m));
    SetCell(0, 0, FromUtf8(Msg("Ст. зразки", "Ст.образцы")));
}

void CalibrationDataDialog::Fill(const CalibrationSource& source)
{
    // Both loops stop at the source's counts and at the stored data's size, so short or ragged
    // CalibData leaves the other cells untouched; m starts at 0, so column 0 gets CalibData[0].
    for (int m = 0; m <= source.RepeatCount && m < int(source.CalibData.size()); ++m)
        for (int k = 0; k < source.StandardCount && k < int(source.CalibData[m].size()); ++k)
            SetCell(m, k + 1, ShortestText(source.CalibData[m][k]));
}

void CalibrationDataDialog::FitToGrid(int columnsShown, int rowsShown)
{
    // Example for 12 columns: 90 + 11 × 80 = 970 pixels plus both frame edges.
    int width = 2 * m_dataGrid->frameWidth();
    for (int column = 0; column < columnsShown; ++column)
        width += ColumnWidth(column);
    int height = rowsShown * m_dataGrid->verticalHeader()->defaultSectionSize() +
                 2 * m_dataGrid->frameWidth();
    // A vertical scroll bar takes width and a horizontal one height, so room is added on the other
    // axis when rows or columns are hidden.
    if (rowsShown < RowCount())
        width += m_dataGrid->verticalScrollBar()->sizeHint().width();
    if (columnsShown < ColumnCount())
        height += m_dataGrid->horizontalScrollBar()->sizeHint().height();
    m_dataGrid->setFixedSize(width, height);
}

} // namespace tolvanta
