/*
 * Keeps the observation grid and maps slots onto its cells. Cells are addressed as (column, row),
 * while QTableWidget takes (row, column). LayoutObservationGrid picks a shape; SetShape then
 * rebuilds every item through EmptyCells. Labels are written through SetCell, which refreshes the
 * editability of the value cell to the right of each label. Fill lays the grid out, trims labels
 * with EmptyBelow and writes the values. Pasted or read text is parsed by ObservationTexts before
 * Fill runs, so a parse error is shown and leaves the grid untouched.
 */
#include "editor/observations_dialog.h"

#include "model/observation_text.h"
#include "ui/dialog_geometry.h"
#include "ui/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include <cmath>

namespace tolvanta {

namespace {

// Label columns are narrow; value columns hold a typed number.
constexpr int kLabelWidth = 40;
constexpr int kValueWidth = 90;

// Beyond 100 values the dialog shows ten columns and twenty rows and scrolls.
constexpr int kManyValues = 100;
constexpr int kScrolledColumns = 10;
constexpr int kScrolledRows = 20;

// Even columns hold labels and odd columns hold values, so columns 1, 3, 5… are value columns.
bool IsValueColumn(int column)
{
    return column % 2 == 1;
}

} // namespace

ObservationsDialog::ObservationsDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("observationsDialog");
    setWindowTitle(tr("Значення"));

    m_closeButton = new QPushButton(tr("Закрити"), this);
    m_closeButton->setObjectName("closeButton");
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept); // Escape closes too

    m_valueGrid = NewDataGrid(this);
    m_valueGrid->setObjectName("valueGrid");
    // No horizontal scroll bar is needed: FitToGrid makes the grid wide enough for every column in
    // both layouts.
    m_valueGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_valueGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Keyboard moves and clicks never rest on a label or on a slot beyond the last.
    connect(m_valueGrid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int previousRow, int previousColumn) {
                // Moving onto a label or an unlabelled value cell from a selectable cell snaps
                // back. row < 0 (current cell cleared) and previousRow < 0 (first placement) are
                // let through.
                if (row >= 0 && !IsSelectableCell(column, row) && previousRow >= 0 &&
                    IsSelectableCell(previousColumn, previousRow))
                    m_valueGrid->setCurrentCell(previousRow, previousColumn);
            });

    m_pasteButton = new QPushButton(tr("Вставити"), this);
    m_pasteButton->setObjectName("pasteButton");
    m_pasteButton->setToolTip(tr("Вставити стовпчик чи рядок чисел з буфера обміну (Ctrl+V)"));
    connect(m_pasteButton, &QPushButton::clicked, this, &ObservationsDialog::onPaste);
    m_fileButton = new QPushButton(tr("З файлу..."), this);
    m_fileButton->setObjectName("fileButton");
    m_fileButton->setToolTip(tr("Прочитати числа з текстового файлу чи файлу CSV"));
    connect(m_fileButton, &QPushButton::clicked, this, &ObservationsDialog::onReadFile);
    // Ctrl+V on the grid pastes the whole list; inside a cell being edited it pastes there.
    auto* paste = new QAction(m_valueGrid);
    paste->setShortcut(QKeySequence::Paste);
    paste->setShortcutContext(Qt::WidgetShortcut);
    m_valueGrid->addAction(paste);
    connect(paste, &QAction::triggered, this, &ObservationsDialog::onPaste);

    auto* top = new QHBoxLayout;
    top->addWidget(m_closeButton);
    top->addWidget(m_pasteButton);
    top->addWidget(m_fileButton);
    top->addStretch(1);
    auto* layout = new QVBoxLayout(ScrolledContents(this));
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(top);
    layout->addWidget(m_valueGrid);
    // With a fixed-size constraint the dialog takes its layout's size hint, so resizing the grid
    // in FitToGrid resizes the dialog.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The starting shape has five column pairs of 20 rows, 100 slots, all unlabelled, so no value
    // can be edited until a layout writes labels.
    SetShape(10, 20);
}

// ---- Cells ---------------------------------------------------------------------------------

QString ObservationsDialog::CellText(int column, int row) const
{
    // A null item (after clearContents, or outside the grid) reads as empty.
    const QTableWidgetItem* item = m_valueGrid->item(row, column);
    return item ? item->text() : QString();
}

void ObservationsDialog::SetCell(int column, int row, const QString& text)
{
    // Out-of-range coordinates are ignored, so callers can pass computed positions unchecked.
    if (column < 0 || row < 0 || column >= m_valueGrid->columnCount() ||
        row >= m_valueGrid->rowCount())
        return;
    m_valueGrid->item(row, column)->setText(text);
    // A label decides whether the value beside it is editable, so writing a label recomputes that
    // cell's flags; writing a value leaves the flags alone.
    if (!IsValueColumn(column) && column + 1 < m_valueGrid->columnCount())
        SetCellFlags(column + 1, row);
}

// Labels can be read but neither selected nor edited; a value cell can be edited only when
// its slot has a label.
void ObservationsDialog::SetCellFlags(int column, int row)
{
    QTableWidgetItem* item = m_valueGrid->item(row, column);
    if (!IsValueColumn(column)) {
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(palette().button());
        item->setTextAlignment(Qt::AlignCenter);
    } else if (IsSelectableCell(column, row)) {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    } else {
        // No flags at all: the cell can be neither selected nor edited.
        item->setFlags(Qt::NoItemFlags);
    }
}

bool ObservationsDialog::IsSelectableCell(int column, int row) const
{
    // Short-circuit keeps column 0 from looking at column -1.
    return IsValueColumn(column) && !CellText(column - 1, row).isEmpty();
}

void ObservationsDialog::EmptyCells()
{
    // clearContents deletes the items. Fresh items are then created for every cell, so item() is
    // never null for SetCell and SetCellFlags. Flags are set in a second pass, once every label
    // item exists; with all labels empty, every value cell gets no flags.
    m_valueGrid->clearContents();
    for (int row = 0; row < m_valueGrid->rowCount(); ++row)
        for (int column = 0; column < m_valueGrid->columnCount(); ++column)
            m_valueGrid->setItem(row, column, new QTableWidgetItem);
    for (int row = 0; row < m_valueGrid->rowCount(); ++row)
        for (int column = 0; column < m_valueGrid->columnCount(); ++column)
            SetCellFlags(column, row);
}

void ObservationsDialog::SetShape(int columns, int rows)
{
    // Negative sizes are clamped to zero.
    m_valueGrid->setColumnCount(std::max(columns, 0));
    m_valueGrid->setRowCount(std::max(rows, 0));
    for (int column = 0; column < m_valueGrid->columnCount(); ++column)
        m_valueGrid->setColumnWidth(column, IsValueColumn(column) ? kValueWidth : kLabelWidth);
    EmptyCells();
}

// ---- Slots ---------------------------------------------------------------------------------

int ObservationsDialog::SlotCount() const
{
    // Integer division: 10 columns × 20 rows gives 100 slots; an odd column count drops the half
    // pair.
    return m_valueGrid->rowCount() * m_valueGrid->columnCount() / 2;
}

QString ObservationsDialog::SlotText(int k) const
{
    const int rows = m_valueGrid->rowCount();
    if (k < 0 || rows == 0)
        return QString();
    // Example: with 20 rows, slot 45 is in column 2·2+1 = 5, row 5.
    return CellText(2 * (k / rows) + 1, k % rows);
}

void ObservationsDialog::SetSlotText(int k, const QString& text)
{
    const int rows = m_valueGrid->rowCount();
    if (k >= 0 && rows > 0)
        SetCell(2 * (k / rows) + 1, k % rows, text);
}

QString ObservationsDialog::SlotLabel(int k) const
{
    const int rows = m_valueGrid->rowCount();
    if (k < 0 || rows == 0)
        return QString();
    return CellText(2 * (k / rows), k % rows);
}

// ---- Pasted and read values ----------------------------------------------------------------

void ObservationsDialog::Fill(const QStringList& values)
{
    // Layout empties every cell and writes labels, EmptyBelow trims the last pair, and only then
    // are the texts written. Zero values leave one unlabelled slot in a 2×1 grid.
    LayoutObservationGrid(int(values.size()));
    EmptyBelow(int(values.size()));
    for (int k = 0; k < int(values.size()); ++k)
        SetSlotText(k, values[k]);
}

void ObservationsDialog::FillFromText(const QString& text)
{
    try {
        QStringList values;
        // Parsing is done before Fill, so an exception leaves the grid as it was.
        for (const std::string& value : ObservationTexts(text.toStdString()))
            values << QString::fromStdString(value);
        Fill(values);
    } catch (const std::exception& error) {
        ShowError(this, error);
    }
}

int ObservationsDialog::FilledCount() const
{
    // Scans from the end, so blanks inside count. Example: "1", "", "3", " " gives 3, because
    // whitespace-only counts as empty.
    for (int k = SlotCount(); k > 0; --k)
        if (!SlotText(k - 1).trimmed().isEmpty())
            return k;
    return 0;
}

void ObservationsDialog::onPaste()
{
    FillFromText(QApplication::clipboard()->text());
}

void ObservationsDialog::onReadFile()
{
    const QString fileName =
        ChooseOpenFile(this, {tr("Прочитати результати спостережень"),
                              {tr("Текст і CSV (*.txt *.csv)"), tr("Будь-які файли (*)")},
                              "txt"});
    // An empty name reads nothing.
    if (fileName.isEmpty())
        return;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // An open failure is reported with Qt's error text, and the grid stays as it was.
        ShowError(this, std::runtime_error(file.errorString().toStdString()));
        return;
    }
    // Numbers are ASCII in every encoding a text file of them may have.
    FillFromText(QString::fromLatin1(file.readAll()));
}

// ---- Layout --------------------------------------------------------------------------------

void ObservationsDialog::LayoutObservationGrid(int n)
{
    int rows = 0;
    int pairs = 0;
    if (n <= kManyValues) {
        // Example n = 10: rows = int(2·√10) = 6, pairs = 10/6 = 1. The loop raises rows until
        // rows·pairs > n, ending at 11 rows. n = 100 gives 21 rows and 5 pairs, 105 slots. n = 0
        // gives 1 row and 1 pair.
        rows = int(2 * std::sqrt(double(std::max(n, 0))));
        pairs = rows > 0 ? n / rows : 0;
        if (pairs == 0)
            pairs = 1;
        while (rows * pairs <= n)
            ++rows;
    } else {
        // Beyond 100 values: five pairs with rows = ⌈n/5⌉; n = 123 gives 25 rows and 125 slots.
        pairs = kScrolledColumns / 2;
        rows = (n + pairs - 1) / pairs;
    }
    SetShape(2 * pairs, rows);
    for (int k = 0; k < n; ++k)
        SetCell(2 * (k / rows), k % rows, QString::number(k + 1));

    // Beyond 100 values there are at least 21 rows, so FitToGrid shows 20 of them and adds the
    // scroll bar's width.
    if (n <= kManyValues)
        FitToGrid(2 * pairs, rows);
    else
        FitToGrid(kScrolledColumns, kScrolledRows);
    // Centred after resizing, because the size has just changed.
    CentreOnScreen(*this);
}

void ObservationsDialog::EmptyBelow(int n)
{
    const int rows = m_valueGrid->rowCount();
    // The label column of the last pair, e.g. 8 for 10 columns.
    const int lastLabel = m_valueGrid->columnCount() - 2;
    if (rows == 0 || lastLabel < 0)
        return;
    // Only slots in the last pair are touched. Clearing the label through SetCell also takes away
    // the value cell's editability.
    for (int k = std::max(n, 0); k < SlotCount(); ++k)
        if (2 * (k / rows) == lastLabel) {
            SetCell(lastLabel + 1, k % rows, QString());
            SetCell(lastLabel, k % rows, QString());
        }
}

// The grid shows the given columns and rows whole, with room for the scroll bar when rows
// are hidden below.
void ObservationsDialog::FitToGrid(int columnsShown, int rowsShown)
{
    // Both frame edges plus each shown column's fixed width; two pairs add 2·(40+90) = 260.
    int width = 2 * m_valueGrid->frameWidth();
    for (int column = 0; column < columnsShown; ++column)
        width += IsValueColumn(column) ? kValueWidth : kLabelWidth;
    if (rowsShown < m_valueGrid->rowCount())
        width += m_valueGrid->verticalScrollBar()->sizeHint().width();
    // Rows are counted at the header's default height, so exactly rowsShown rows fit.
    const int height = rowsShown * m_valueGrid->verticalHeader()->defaultSectionSize() +
                       2 * m_valueGrid->frameWidth();
    m_valueGrid->setFixedSize(width, height);
}

} // namespace tolvanta
