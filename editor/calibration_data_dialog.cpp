#include "editor/calibration_data_dialog.h"

#include "ui/dialog_geometry.h"
#include "editor/field_values.h"
#include "ui/qt_text.h"
#include "model/language.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

namespace tolvanta {

namespace {

constexpr int kColumnWidth = 80;
constexpr int kFirstColumnWidth = 90; // room for the header "Ст. зразки"
constexpr int kColumnsShown = 12;
constexpr int kRowsShown = 26;

int ColumnWidth(int column)
{
    return column == 0 ? kFirstColumnWidth : kColumnWidth;
}

} // namespace

CalibrationDataDialog::CalibrationDataDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("CalibM");
    setWindowTitle(tr("Результати калібрування"));

    Label1 = new QLabel(tr("Результати:"), this);
    Label1->setObjectName("Label1");
    Button1 = new QPushButton(tr("Закрити"), this);
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    SG1 = NewDataGrid(this);
    Label1->setBuddy(SG1);

    auto* top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addStretch(1);
    top->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(top);
    layout->addWidget(SG1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SetShape(1, 2);
}

int CalibrationDataDialog::ColumnCount() const
{
    return SG1->columnCount();
}

int CalibrationDataDialog::RowCount() const
{
    return SG1->rowCount();
}

QString CalibrationDataDialog::Cell(int column, int row) const
{
    const QTableWidgetItem* item = SG1->item(row, column);
    return item ? item->text() : QString();
}

void CalibrationDataDialog::SetCell(int column, int row, const QString& text)
{
    if (column < 0 || row < 0 || column >= ColumnCount() || row >= RowCount())
        return;
    if (QTableWidgetItem* item = SG1->item(row, column))
        item->setText(text);
    else
        SG1->setItem(row, column, new QTableWidgetItem(text));
}

void CalibrationDataDialog::EmptyCells()
{
    SG1->clearContents();
    Resize(ColumnCount(), RowCount()); // the header row again
}

void CalibrationDataDialog::SetShape(int columns, int rows)
{
    SG1->clearContents();
    Resize(columns, rows);
}

// Row 0 is a header: it looks fixed and cannot be edited.
void CalibrationDataDialog::Resize(int columns, int rows)
{
    SG1->setColumnCount(std::max(columns, 0));
    SG1->setRowCount(std::max(rows, 0));
    for (int column = 0; column < ColumnCount(); ++column) {
        SG1->setColumnWidth(column, ColumnWidth(column));
        if (RowCount() == 0)
            continue;
        QTableWidgetItem* header = SG1->item(0, column);
        if (!header) {
            header = new QTableWidgetItem;
            SG1->setItem(0, column, header);
        }
        header->setFlags(Qt::ItemIsEnabled);
        header->setBackground(palette().button());
        header->setTextAlignment(Qt::AlignCenter);
    }
}

void CalibrationDataDialog::Prepare(int repeatCount, int standardCount)
{
    Resize(repeatCount + 1, standardCount + 1);
    FitToGrid(std::min(ColumnCount(), kColumnsShown), std::min(RowCount(), kRowsShown));
    CentreOnScreen(*this);
    for (int m = 1; m <= repeatCount; ++m)
        SetCell(m, 0, QString::number(m));
    SetCell(0, 0, FromUtf8(Msg("Ст. зразки", "Ст.образцы")));
}

void CalibrationDataDialog::Fill(const CalibrationSource& source)
{
    for (int m = 0; m <= source.RepeatCount && m < int(source.CalibData.size()); ++m)
        for (int k = 0; k < source.StandardCount && k < int(source.CalibData[m].size()); ++k)
            SetCell(m, k + 1, ShortestText(source.CalibData[m][k]));
}

void CalibrationDataDialog::FitToGrid(int columnsShown, int rowsShown)
{
    int width = 2 * SG1->frameWidth();
    for (int column = 0; column < columnsShown; ++column)
        width += ColumnWidth(column);
    int height = rowsShown * SG1->verticalHeader()->defaultSectionSize() + 2 * SG1->frameWidth();
    if (rowsShown < RowCount())
        width += SG1->verticalScrollBar()->sizeHint().width();
    if (columnsShown < ColumnCount())
        height += SG1->horizontalScrollBar()->sizeHint().height();
    SG1->setFixedSize(width, height);
}

} // namespace tolvanta
