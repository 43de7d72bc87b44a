/*
 * Shows the current evaluation's correlation matrix in a read-only table over a CorrelationGrid
 * model, and edits one pair of sources at a time below it. The grid's own cell coordinates are one
 * past the view's model index, and position 0 holds the source names. Clicking a cell fills the
 * two selectors. Editing a selector looks the pair up in the document's current evaluation, shows
 * its stored coefficient, and enables "Вирахувати" only for sources that can be correlated by
 * their observations. "Змінити" checks the typed text before writing it into both symmetric cells.
 * FieldChecks also checks the field whenever the user leaves it.
 */
#include "editor/correlation_page.h"

#include "editor/correlation_grid.h"
#include "editor/field_checks.h"
#include "model/correlation_coefficient.h"
#include "model/document.h"
#include "model/errors.h"
#include "model/source_search.h"
#include "ui/dialogs.h"
#include "ui/interface_language.h"
#include "ui/qt_text.h"
#include "ui/settings.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>

namespace tolvanta {

namespace {

// Editable so a name can be typed; NoInsert keeps typed text out of the list, which only ever
// holds the names given to it.
QComboBox* SourceSelector(const QString& name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setToolTip(CorrelationPage::tr("Вибір джерела невизначеності"));
    box->setMinimumWidth(140);
    return box;
}

// Replaces the offered names but keeps whatever the user has typed. Signals are blocked so that
// rebuilding the list does not run onPairEdited against a half-filled box.
void SetItems(QComboBox* box, const QStringList& names)
{
    const QSignalBlocker blocker(box);
    const QString text = box->currentText();
    box->clear();
    box->addItems(names);
    // Adding items to an emptied box selects the first one; -1 drops that selection, so the
    // restored text is the only thing shown.
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

} // namespace

CorrelationPage::CorrelationPage(Document& document, QWidget* parent)
    : QWidget(parent), m_document(document), m_grid(new CorrelationGrid(this)),
      m_checks(new FieldChecks(this))
{
    m_matrixBox = new QGroupBox(tr("Матриця кореляції"), this);
    m_matrixBox->setObjectName("matrixBox");
    m_matrixView = new QTableView(m_matrixBox);
    m_matrixView->setObjectName("matrixView");
    m_matrixView->setModel(m_grid);
    // Cells are never edited in place; every change goes through the pair editor and "Змінити".
    m_matrixView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_matrixView->setSelectionMode(QAbstractItemView::SingleSelection);
    // The matrix is rebuilt by position: rows and columns stay where their sources are.
    for (QHeaderView* header : {m_matrixView->horizontalHeader(), m_matrixView->verticalHeader()}) {
        header->setSectionsMovable(false);
        header->setSectionsClickable(false);
        header->setHighlightSections(true);
    }
    m_matrixView->horizontalHeader()->setDefaultSectionSize(80);
    m_matrixView->horizontalHeader()->setMinimumSectionSize(60);
    m_matrixView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height follows the font, with 8 pixels of padding.
    m_matrixView->verticalHeader()->setDefaultSectionSize(m_matrixView->fontMetrics().height() + 8);
    (new QVBoxLayout(m_matrixBox))->addWidget(m_matrixView);

    m_pairBox = new QGroupBox(tr("Задати коефіцієнти кореляціїї"), this);
    m_pairBox->setObjectName("pairBox");
    m_firstSource = SourceSelector("firstSource", m_pairBox);
    m_correlatesWithLabel = new QLabel(tr("корелює з:"), m_pairBox);
    m_correlatesWithLabel->setObjectName("correlatesWithLabel");
    m_secondSource = SourceSelector("secondSource", m_pairBox);
    m_coefficientLabel = new QLabel(tr("Коефіцієнт кореляції:"), m_pairBox);
    m_coefficientLabel->setObjectName("coefficientLabel");
    m_coefficient = new QLineEdit(m_pairBox);
    m_coefficient->setObjectName("coefficient");
    m_coefficientLabel->setBuddy(m_coefficient);
    m_setCoefficientButton = new QPushButton(tr("Змінити"), m_pairBox);
    m_setCoefficientButton->setObjectName("setCoefficientButton");
    m_setCoefficientButton->setToolTip(tr("Змінити поточне значення коефіцієнта кореляції"));
    m_calculateButton = new QPushButton(tr("Вирахувати"), m_pairBox);
    m_calculateButton->setObjectName("calculateButton");
    // Stays disabled until onPairEdited finds a pair whose observations can be correlated.
    m_calculateButton->setEnabled(false);

    auto* pair = new QGridLayout(m_pairBox);
    pair->addWidget(m_firstSource, 0, 0);
    pair->addWidget(m_correlatesWithLabel, 0, 1);
    pair->addWidget(m_secondSource, 0, 2);
    pair->addWidget(m_coefficientLabel, 1, 0, 1, 3);
    pair->addWidget(m_coefficient, 2, 0);
    pair->addWidget(m_setCoefficientButton, 2, 1);
    pair->addWidget(m_calculateButton, 2, 2);
    // The empty fourth column takes all spare width, so the three columns of controls keep their
    // natural size on the left.
    pair->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_matrixBox, 1);
    layout->addWidget(m_pairBox);

    // Headers are shown only when the grid has names to put in them. The check runs again after
    // every reset of the model, and once now for the initial state.
    auto showHeaders = [this] {
        m_matrixView->horizontalHeader()->setVisible(m_grid->HasHeaders());
        m_matrixView->verticalHeader()->setVisible(m_grid->HasHeaders());
    };
    connect(m_grid, &QAbstractItemModel::modelReset, this, showHeaders);
    showHeaders();
    connect(m_matrixView, &QTableView::clicked, this, &CorrelationPage::onCellClicked);
    for (QComboBox* box : {m_firstSource, m_secondSource})
        connect(box, &QComboBox::editTextChanged, this, &CorrelationPage::onPairEdited);
    // The coefficient is checked on leaving the field, through onCoefficientLeft.
    m_checks->Watch(m_coefficient, [this] { onCoefficientLeft(); });
    connect(m_setCoefficientButton, &QPushButton::clicked, this,
            &CorrelationPage::onSetCoefficient);
    connect(m_calculateButton, &QPushButton::clicked, this,
            &CorrelationPage::onCalculateCoefficient);
}

void CorrelationPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Emitted after the base handling, so the main window can refresh the selector names through
    // SetSourceNames.
    emit Shown();
}

void CorrelationPage::Clear()
{
    m_grid->Clear();
    // Signals are blocked so that emptying the selectors does not run onPairEdited, which would
    // read the document.
    for (QComboBox* box : {m_firstSource, m_secondSource}) {
        const QSignalBlocker blocker(box);
        box->clear();
        box->clearEditText();
    }
    m_coefficient->clear();
    m_calculateButton->setEnabled(false);
}

void CorrelationPage::ShowEvaluation(const Evaluation& eval)
{
    m_grid->Fill(eval);
    QStringList names;
    // The selectors are filled from GlobalNames, converted from UTF-8. Unlike SetItems, the typed
    // text is cleared here, since a new evaluation starts with no pair chosen.
    for (const std::string& name : GlobalNames(eval))
        names << FromUtf8(name);
    for (QComboBox* box : {m_firstSource, m_secondSource}) {
        const QSignalBlocker blocker(box);
        box->clear();
        box->addItems(names);
        box->setCurrentIndex(-1);
        box->clearEditText();
    }
    m_coefficient->clear();
    m_calculateButton->setEnabled(false);
}

void CorrelationPage::StoreInto(Evaluation& eval) const
{
    // The grid is converted into a matrix sized by the evaluation's CountAll.
    eval.Correlation = m_grid->Matrix(eval.CountAll());
}

void CorrelationPage::InsertGridSource(int g, const QString& name)
{
    m_grid->InsertSource(g, name);
}

void CorrelationPage::RemoveGridSource(int g)
{
    m_grid->RemoveSource(g);
}

void CorrelationPage::SetSourceNames(const QStringList& names)
{
    // Both selectors keep their typed text across the refresh.
    SetItems(m_firstSource, names);
    SetItems(m_secondSource, names);
}

void CorrelationPage::onCellClicked(const QModelIndex& index)
{
    // Without headers there are no names to take from the grid.
    if (!m_grid->HasHeaders() || !index.isValid())
        return;
    // The clicked row gives the first source and the column gives the second. Each setEditText
    // emits editTextChanged, so onPairEdited then fills in the coefficient.
    m_firstSource->setEditText(m_grid->Cell(0, index.row() + 1));
    m_secondSource->setEditText(m_grid->Cell(index.column() + 1, 0));
}

void CorrelationPage::onPairEdited()
{
    // Disabled first, so that any failed lookup below leaves the button off.
    m_calculateButton->setEnabled(false);
    const Evaluation& eval = m_document.Current();
    // The second source is looked up before the first. If either name is unknown, the coefficient
    // field keeps its text.
    const auto second = FindSource(eval, ToUtf8(m_secondSource->currentText()));
    if (!second)
        return;
    const auto first = FindSource(eval, ToUtf8(m_firstSource->currentText()));
    if (!first)
        return;
    // Global indices are shifted by one into grid positions. For example, first at global index 0
    // and second at global index 2 read Cell(3, 1).
    m_coefficient->setText(m_grid->Cell(second->GlobalIndex + 1, first->GlobalIndex + 1));
    if (CorrelatableByObservations(first->Source, second->Source))
        m_calculateButton->setEnabled(true);
}

void CorrelationPage::onCoefficientLeft()
{
    // "Змінити", clicked as the field was left, refuses the coefficient itself: its message
    // is up, or it has put the focus back here.
    if (m_coefficient->hasFocus() || QApplication::activeModalWidget())
        return;
    // The parsed value is discarded; only a thrown error matters here.
    try {
        CorrelationCoefficientOf(m_coefficient->text().toStdString());
    } catch (const TolvantaError& error) {
        // Refuse marks the field, shows the Ukrainian error text and returns the focus to the
        // field.
        m_checks->Refuse(m_coefficient, QString::fromStdString(ErrorText(error, UkrainianUi)));
    }
}

void CorrelationPage::onSetCoefficient()
{
    // An empty coefficient is reported before the sources are looked at.
    if (m_coefficient->text().isEmpty()) {
        ShowMessage(this, FromUtf8(Msg("Коефіцієнт не задано.", "Коэффициент не задан.")));
        return;
    }
    if (m_secondSource->currentText().isEmpty() || m_firstSource->currentText().isEmpty()) {
        ShowMessage(this, FromUtf8(Msg("Змінну не задано.", "Переменная не задана.")));
        return;
    }
    const Evaluation& eval = m_document.Current();
    const auto second = FindSource(eval, ToUtf8(m_secondSource->currentText()));
    // The first source is looked up only when the second exists, so an unknown name in either
    // selector gets the same message.
    const auto first =
        second ? FindSource(eval, ToUtf8(m_firstSource->currentText())) : std::nullopt;
    if (!first) {
        ShowMessage(this, FromUtf8(Msg("Такої змінної немає.", "Такой переменной нет.")));
        return;
    }
    // A refused coefficient never reaches the grid, where it would stop every calculation;
    // a source correlates with itself by 1, whatever is typed.
    double r = 0;
    try {
        r = CorrelationCoefficientOf(m_coefficient->text().toStdString());
    } catch (const TolvantaError& error) {
        m_checks->Refuse(m_coefficient, QString::fromStdString(ErrorText(error, UkrainianUi)));
        return;
    }
    // For example, sources at global indices 0 and 2 write cells (1, 3) and (3, 1).
    const int i = first->GlobalIndex + 1;
    const int j = second->GlobalIndex + 1;
    // For a source paired with itself, only 1 is accepted, and even then nothing is written and
    // CoefficientSet is not emitted.
    if (i == j) {
        if (r != 1)
            m_checks->Refuse(m_coefficient,
                             FromUtf8(Msg("Коефіцієнт кореляції змінної з самою собою завжди "
                                          "дорівнює 1.",
                                          "Коэффициент корреляции переменной с самой собой "
                                          "всегда равен 1.")));
        return;
    }
    // The text is written as typed rather than as the parsed r, into both mirrored cells, so the
    // matrix stays symmetric.
    m_grid->SetCell(i, j, m_coefficient->text());
    m_grid->SetCell(j, i, m_coefficient->text());
    emit CoefficientSet();
}

void CorrelationPage::onCalculateCoefficient()
{
    const Evaluation& eval = m_document.Current();
    // The second selector gives a and the first gives b, the same order as onPairEdited. The
    // calculation quietly does nothing unless both are type A sources with equal observation
    // counts.
    const TypeASource* a = FindTypeA(eval, ToUtf8(m_secondSource->currentText()));
    const TypeASource* b = FindTypeA(eval, ToUtf8(m_firstSource->currentText()));
    if (!a || !b || a->ObsCount != b->ObsCount)
        return;
    try {
        // Only the field changes; the grid takes the value when "Змінити" is clicked.
        m_coefficient->setText(FormatValue(ObservationCorrelation(*a, *b)));
    } catch (const TolvantaError& error) {
        ShowError(this, error);
    }
}

} // namespace tolvanta
