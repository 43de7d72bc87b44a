#include "editor/source_table.h"

#include "model/budget.h"
#include "model/degrees_of_freedom.h"
#include "model/number_format.h"
#include "model/result_statement.h"
#include "model/table_order.h"
#include "ui/interface_language.h"
#include "ui/qt_text.h"
#include "ui/settings.h"

#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

#include <algorithm>
#include <climits>

namespace tolvanta {

namespace {

// What every cell of a row knows besides its text.
constexpr int kSourceRole = Qt::UserRole;      // the name of the row's source; empty: the new row
constexpr int kUserRowRole = Qt::UserRole + 1; // the row's place in the user's order
constexpr int kKeyRole = Qt::UserRole + 2;     // the number a figure sorts by
constexpr int kPlaceholderRole = Qt::UserRole + 3; // the text is no name, only an invitation

bool IsFigure(int column)
{
    return column == SourceTable::Estimate || column == SourceTable::Uncertainty ||
           column == SourceTable::Degrees;
}

// Which cells a source lets the user type into: a computed source is changed on its own
// evaluation; a type B source's figures are its parameters, as is the uncertainty of a type
// A source whose standard deviation is given; the figures of observations and of a fit are
// results, not inputs.
bool Editable(const SourceRef* source, int column)
{
    if (column == SourceTable::Name || column == SourceTable::Unit)
        return !source || source->Kind != SourceKind::C;
    if (!source)
        return column == SourceTable::Estimate || column == SourceTable::Uncertainty;
    if (source->Kind == SourceKind::B)
        return column == SourceTable::Estimate || column == SourceTable::Uncertainty;
    return source->Kind == SourceKind::A && column == SourceTable::Uncertainty &&
           static_cast<const TypeASource*>(source->Record)->SdGiven;
}

// Typing into the invitation of the new row starts from an empty name.
class CellDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        QStyledItemDelegate::setEditorData(editor, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor);
            line && index.data(kPlaceholderRole).toBool())
            line->clear();
    }
};

} // namespace

SourceTable::SourceTable(QWidget* parent) : QTableWidget(0, ColumnCount, parent)
{
    setObjectName("sourceTable");
    setItemDelegate(new CellDelegate(this));
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed | SelectedClicked);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // The table sorts itself, so that the new row stays last; a third click on a header
    // clears its mark and gives the user's order back.
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicatorClearable(true);
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, &SourceTable::Arrange);
    connect(this, &QTableWidget::itemSelectionChanged, this, &SourceTable::onSelectionChanged);
    connect(this, &QTableWidget::itemChanged, this, &SourceTable::onItemChanged);
    SetHeaders();
}

void SourceTable::SetHeaders()
{
    setHorizontalHeaderLabels({tr("Змінна"), tr("Тип"), tr("Оцінка"), tr("Станд. невизначеність"),
                               tr("Ст. свободи"), tr("Розподіл"), tr("Одиниця")});
    setToolTip(tr("Усі джерела оцінювання. Виберіть рядок, щоб змінити джерело; назву, одиницю, "
                  "оцінку чи невизначеність можна ввести просто в таблиці. Останній рядок - "
                  "нове джерело"));
}

void SourceTable::changeEvent(QEvent* event)
{
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        SetHeaders();
}

void SourceTable::Show(const Evaluation& eval, const QString& chosen)
{
    const QScopedValueRollback<bool> filling(m_filling, true);
    const std::vector<SourceRef> sources = TableSources(eval);
    m_live.reset();
    clearContents();
    setRowCount(int(sources.size()) + 1);
    for (int row = 0; row < int(sources.size()); ++row)
        FillRow(row, &sources[row], row);
    FillRow(rowCount() - 1, nullptr, INT_MAX);
    Arrange();
    resizeColumnsToContents();
    FitHeight();
    Select(chosen);
}

void SourceTable::Select(const QString& chosen)
{
    const QScopedValueRollback<bool> filling(m_filling, true);
    const int row = chosen.isEmpty() ? rowCount() - 1 : RowOf(chosen);
    if (row >= 0)
        selectRow(row);
    else
        clearSelection();
}

QStringList SourceTable::KindNames()
{
    return {tr("Тип А"), tr("Тип В"), tr("обчислюється"), tr("калібрувальна")};
}

SourceTable::RowCells SourceTable::CellsOf(const SourceRef* source)
{
    RowCells cells;
    if (!source)
        return cells;
    const NumberFormat format = CurrentOutFormat();
    const double nu = SourceDegrees(*source);
    cells.Texts[Name] = FromUtf8(source->Name());
    cells.Texts[Kind] = KindNames().at(int(source->Kind));
    cells.Texts[Estimate] =
        QString::fromStdString(FormatEstimate(source->Value(), source->StdUncert(), format));
    cells.Texts[Uncertainty] =
        QString::fromStdString(FormatUncertainty(source->StdUncert(), format));
    cells.Texts[Degrees] =
        QString::fromStdString(EffDegFreeText(nu, format.DecimalSeparator, UkrainianUi));
    cells.Texts[Distribution] =
        FromUtf8(DistributionName(BudgetDistribution(*source), UkrainianUi).c_str());
    cells.Texts[Unit] = FromUtf8(source->Unit());
    cells.Keys[Estimate] = source->Value();
    cells.Keys[Uncertainty] = source->StdUncert();
    cells.Keys[Degrees] = nu;
    return cells;
}

void SourceTable::FillRow(int row, const SourceRef* source, int userRow)
{
    const RowCells cells = CellsOf(source);
    const bool newRow = IsNewRow(row);
    for (int column = 0; column < ColumnCount; ++column) {
        auto* item = new QTableWidgetItem(cells.Texts[column]);
        item->setData(kSourceRole, newRow ? QString() : cells.Texts[Name]);
        item->setData(kUserRowRole, userRow);
        item->setData(kKeyRole, cells.Keys[column]);
        if (!Editable(newRow ? nullptr : source, column))
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        setItem(row, column, item);
    }
    if (newRow)
        ShowNewName(QString());
}

// The new row names the source typed into the panel, or invites the user to type a name.
void SourceTable::ShowNewName(const QString& name)
{
    QTableWidgetItem* cell = item(rowCount() - 1, Name);
    if (!cell)
        return;
    const bool invitation = name.isEmpty();
    cell->setText(invitation ? tr("+ нове джерело") : name);
    cell->setData(kPlaceholderRole, invitation);
    QFont font = cell->font();
    font.setItalic(invitation);
    cell->setFont(font);
    cell->setForeground(
        palette().brush(invitation ? QPalette::Disabled : QPalette::Active, QPalette::Text));
}

void SourceTable::ShowLive(const QString& chosen, const SourceRef* record, const QString& newName)
{
    const int row = chosen.isEmpty() ? rowCount() - 1 : RowOf(chosen);
    if (row < 0 || !item(row, Name))
        return;
    const QScopedValueRollback<bool> filling(m_filling, true);
    if (m_live != chosen) {
        RestoreLiveRow();
        m_live = chosen;
        for (int column = 0; column < ColumnCount; ++column) {
            m_stored.Texts[column] = item(row, column)->text();
            m_stored.Keys[column] = item(row, column)->data(kKeyRole).toDouble();
        }
    }
    // The row keeps its name and what the user may type into; its figures follow the panel,
    // and go while the panel makes no record.
    SetFigures(row, CellsOf(record));
    if (IsNewRow(row))
        ShowNewName(newName);
}

void SourceTable::SetFigures(int row, const RowCells& cells)
{
    for (int column : {Kind, Estimate, Uncertainty, Degrees, Distribution, Unit}) {
        item(row, column)->setText(cells.Texts[column]);
        item(row, column)->setData(kKeyRole, cells.Keys[column]);
    }
}

// The row that followed the panel shows its source as stored again.
void SourceTable::RestoreLiveRow()
{
    if (!m_live)
        return;
    const int row = m_live->isEmpty() ? rowCount() - 1 : RowOf(*m_live);
    if (row >= 0 && item(row, Name)) {
        SetFigures(row, m_stored);
        if (IsNewRow(row))
            ShowNewName(QString());
    }
    m_live.reset();
}

void SourceTable::MarkRefused(const QString& source, Column column, const QString& message)
{
    const int row = source.isEmpty() ? rowCount() - 1 : RowOf(source);
    if (row < 0 || !item(row, column))
        return;
    const QScopedValueRollback<bool> filling(m_filling, true);
    item(row, column)->setBackground(QColor(0xff, 0xe4, 0xe1)); // the tint of a refused field
    item(row, column)->setToolTip(message);
}

int SourceTable::RowOf(const QString& source) const
{
    if (source.isEmpty())
        return -1;
    for (int row = 0; row + 1 < rowCount(); ++row)
        if (item(row, Name) && item(row, Name)->data(kSourceRole).toString() == source)
            return row;
    return -1;
}

void SourceTable::MoveChosen(int step)
{
    const int row = currentRow();
    if (row < 0 || IsNewRow(row) || !item(row, Name))
        return;
    const int from = item(row, Name)->data(kUserRowRole).toInt();
    const int to = from + step;
    if (to < 0 || to >= rowCount() - 1)
        return;
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    emit MoveRequested(from, to);
}

// The rows of sources put in the order the header asks for, or the user's when it asks for
// none; the new row stays last. Sorting is stable, so equal figures keep the user's order.
void SourceTable::Arrange()
{
    const QScopedValueRollback<bool> filling(m_filling, true);
    const QString chosen = currentRow() >= 0 && item(currentRow(), Name)
                               ? item(currentRow(), Name)->data(kSourceRole).toString()
                               : QString();
    const bool newChosen = currentRow() >= 0 && IsNewRow(currentRow());
    const int sources = rowCount() - 1;
    std::vector<std::vector<QTableWidgetItem*>> rows(std::max(sources, 0));
    for (int row = 0; row < sources; ++row)
        for (int column = 0; column < ColumnCount; ++column)
            rows[row].push_back(takeItem(row, column));

    const int column = horizontalHeader()->sortIndicatorSection();
    const bool descending = horizontalHeader()->sortIndicatorOrder() == Qt::DescendingOrder;
    auto before = [&](const std::vector<QTableWidgetItem*>& a,
                      const std::vector<QTableWidgetItem*>& b) {
        if (column < 0 || column >= ColumnCount || !a[column] || !b[column])
            return a[Name]->data(kUserRowRole).toInt() < b[Name]->data(kUserRowRole).toInt();
        const QTableWidgetItem* x = descending ? b[column] : a[column];
        const QTableWidgetItem* y = descending ? a[column] : b[column];
        if (IsFigure(column))
            return x->data(kKeyRole).toDouble() < y->data(kKeyRole).toDouble();
        return QString::localeAwareCompare(x->text(), y->text()) < 0;
    };
    std::stable_sort(rows.begin(), rows.end(), before);
    for (int row = 0; row < sources; ++row)
        for (int c = 0; c < ColumnCount; ++c)
            setItem(row, c, rows[row][c]);
    if (newChosen)
        selectRow(rowCount() - 1);
    else if (const int row = RowOf(chosen); row >= 0)
        selectRow(row);
}

// As high as its rows, from two to eight; more scroll inside it, so that the panels below
// keep their room.
void SourceTable::FitHeight()
{
    const int rows = std::clamp(rowCount(), 2, 8);
    setFixedHeight(horizontalHeader()->sizeHint().height() +
                   rows * verticalHeader()->defaultSectionSize() + 2 * frameWidth() + 2);
}

void SourceTable::onSelectionChanged()
{
    if (m_filling)
        return;
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty() || !item(rows.first().row(), Name))
        return;
    emit SourceChosen(item(rows.first().row(), Name)->data(kSourceRole).toString());
}

// Told once the editor has closed: the answer may fill the table anew.
void SourceTable::onItemChanged(QTableWidgetItem* changed)
{
    if (m_filling)
        return;
    const QString source = changed->data(kSourceRole).toString();
    const auto column = Column(changed->column());
    const QString text = changed->text();
    QMetaObject::invokeMethod(
        this, [this, source, column, text] { emit CellEdited(source, column, text); },
        Qt::QueuedConnection);
}

} // namespace tolvanta
