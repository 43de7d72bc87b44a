/*
 * Shows the uncertainty budget and the results of a calculation, and holds the two inputs the next
 * calculation takes: the level of confidence and the output distribution. Edits of those inputs
 * are reported through ChoicesEdited and a finished choice through ChoicesSettled, except while
 * the page writes them itself, which the m_resettingChoices flag guards. ShowBudget marks results
 * as shown; after that, MarkOutOfDate disables every result widget and reveals a notice until the
 * next ShowBudget or ClearResults. Texts that depend on the language are refilled on a language
 * change, and the unused-source line is rebuilt from names kept for that purpose.
 */
#include "output/budget_page.h"

#include "model/calculation_run.h"
#include "model/confidence.h"
#include "model/errors.h"
#include "model/number_format.h"
#include "model/result_statement.h"
#include "model/unused_sources.h"
#include "output/wrap_grid.h"
#include "ui/dialog_geometry.h"
#include "ui/dialogs.h"
#include "ui/interface_language.h"
#include "ui/labeled_edit.h"
#include "ui/qt_text.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <iterator>

namespace tolvanta {

namespace {
// The budget grid has eight columns, with their widths in pixels below; the contribution column is
// the seventh, at index 6.
constexpr int kBudgetColumns = 8;
constexpr int kBudgetWidths[kBudgetColumns] = {64, 114, 135, 106, 89, 99, 135, 99};
constexpr int kContributionColumn = 6;

// The items of the output distribution list, in their order; the last is the default.
struct DistributionItem {
    const char* Text; // translated in the page's context
    DistKind Kind;
};
// The combo box index is the array index, so Settings and ShowChoices translate between index and
// kind through this table and its order matters.
constexpr DistributionItem kDistributionItems[] = {
    {QT_TRANSLATE_NOOP("tolvanta::BudgetPage", "Нормальний"), DistKind::Normal},
    {QT_TRANSLATE_NOOP("tolvanta::BudgetPage", "Рівномірний"), DistKind::Uniform},
    {QT_TRANSLATE_NOOP("tolvanta::BudgetPage", "Розподіл Стюдента"), DistKind::Student},
    {QT_TRANSLATE_NOOP("tolvanta::BudgetPage", "Не заданий(автоматичний)"), DistKind::None},
};
// The last item, index 3, stands for no chosen distribution.
constexpr int kAutomaticItem = int(std::size(kDistributionItems)) - 1;

// The designed sizes: eight columns at their widths; the Russian headers need a wider first
// column, taken from the contribution column, and a taller header row.
void SetDesignSizes(WrapGrid& grid)
{
    for (int c = 0; c < kBudgetColumns; ++c)
        grid.SetColWidth(c, kBudgetWidths[c]);
    for (int r = 0; r < grid.rowCount(); ++r)
        grid.SetRowHeight(r, WrapGrid::kDefaultRowHeight);
    // In the Russian layout the first column becomes 64 + 3 = 67 and the contribution column 135 -
    // 3 = 132, so the total width is unchanged, and the header row grows by 9.
    if (!UkrainianUi) {
        grid.SetColWidth(0, kBudgetWidths[0] + 3);
        grid.SetColWidth(kContributionColumn, kBudgetWidths[kContributionColumn] - 3);
        grid.SetRowHeight(0, WrapGrid::kDefaultRowHeight + 9);
    }
}

WrapGrid* MakeBudgetGrid(QWidget* parent)
{
    // Two rows, a header and one body row; the grid stays hidden until ShowBudget has something to
    // show.
    auto* grid = new WrapGrid(2, kBudgetColumns, parent);
    grid->setObjectName("budgetGrid");
    SetDesignSizes(*grid);
    grid->hide();
    return grid;
}

QString OutOfDateNotice()
{
    return FromUtf8(Msg("Результати нижче не відповідають документу: його змінено після "
                        "обчислення, або обчислення не завершилося. Натисніть «Обчислити» (F5).",
                        "Результаты ниже не соответствуют документу: он изменён после "
                        "вычисления, или вычисление не завершилось. Нажмите «Вычислить» (F5)."));
}
} // namespace

BudgetPage::BudgetPage(QWidget* parent) : QWidget(parent)
{
    // The notice stays hidden until results have been shown and are then marked out of date.
    m_outOfDateNotice = new QLabel(OutOfDateNotice(), this);
    m_outOfDateNotice->setObjectName("outOfDateNotice");
    m_outOfDateNotice->setWordWrap(true);
    m_outOfDateNotice->setStyleSheet("QLabel { color: #b00000; font-weight: bold; }");
    m_outOfDateNotice->hide();

    m_budgetBox = new QGroupBox(tr("Бюджет невизначеності"), this);
    m_budgetBox->setObjectName("budgetBox");
    m_budgetGrid = MakeBudgetGrid(m_budgetBox);
    (new QVBoxLayout(m_budgetBox))->addWidget(m_budgetGrid);

    m_resultsBox = new QGroupBox(this);
    m_resultsBox->setObjectName("resultsBox");
    m_confidence = new LabeledEdit("confidence", tr("Рівень довіри"), m_resultsBox);
    connect(m_confidence, &LabeledEdit::Exit, this, &BudgetPage::onConfidenceLeft);
    // Leaving the field settles the choice after onConfidenceLeft has checked the text, because
    // that slot was connected first.
    connect(m_confidence, &LabeledEdit::Exit, this, &BudgetPage::ChoicesSettled);
    // Only typing by the user counts as an edit; ShowTyped raises the flag while it writes the
    // text.
    connect(m_confidence->Edit(), &QLineEdit::textChanged, this, [this] {
        if (!m_resettingChoices)
            emit ChoicesEdited();
    });
    m_outDistributionLabel = new QLabel(tr("Розподіл вихідної величини:"), m_resultsBox);
    m_outDistributionLabel->setObjectName("outDistributionLabel");
    m_outDistribution = new QComboBox(m_resultsBox);
    m_outDistribution->setObjectName("outDistribution");
    for (const DistributionItem& item : kDistributionItems)
        m_outDistribution->addItem(tr(item.Text));
    m_outDistributionLabel->setBuddy(m_outDistribution);
    // Picking another item edits and settles the choices at once, unless the page set the item
    // itself.
    connect(m_outDistribution, &QComboBox::currentIndexChanged, this, [this] {
        if (m_resettingChoices)
            return;
        emit ChoicesEdited();
        emit ChoicesSettled();
    });
    m_coverageFactor = Result("coverageFactor", tr("Коефіцієнт охоплення(покриття)"), m_resultsBox);
    m_stdUncert = Result("stdUncert", tr("Стандартна невизначеність"), m_resultsBox);
    m_expandedUncert = Result("expandedUncert", tr("Розширена невизначеність"), m_resultsBox);
    m_effDegFree = Result("effDegFree", tr("Степені свободи:"), m_resultsBox);
    // Degrees of freedom stay hidden until a result carries them.
    m_effDegFree->hide();
    m_distributionSentence = new QLabel(m_resultsBox);
    m_distributionSentence->setObjectName("distributionSentence");
    m_distributionSentence->setWordWrap(true);
    // The statement and the caution are meant to be copied into a certificate or a record.
    const ResultTexts captions = ResultCaptions(UkrainianUi);
    // The captions are taken once here, in the current language; changeEvent replaces them after a
    // switch.
    m_welchSatterthwaite =
        Result("welchSatterthwaite", FromUtf8(captions.WelchSatterthwaite), m_resultsBox);
    m_statement = Result("statement", FromUtf8(captions.Statement), m_resultsBox);
    m_coverageWarning = new QLabel(m_resultsBox);
    m_coverageWarning->setObjectName("coverageWarning");
    m_coverageWarning->setWordWrap(true);
    m_coverageWarning->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                               Qt::TextSelectableByKeyboard);
    m_coverageWarning->hide();
    // Lists the sources the formula does not use, and stays hidden while there are none.
    m_unusedSources = new QLabel(m_resultsBox);
    m_unusedSources->setObjectName("unusedSources");
    m_unusedSources->setWordWrap(true);
    m_unusedSources->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                             Qt::TextSelectableByKeyboard);
    m_unusedSources->hide();

    auto* distribution = new QVBoxLayout;
    distribution->setSpacing(2);
    distribution->addWidget(m_outDistributionLabel);
    distribution->addWidget(m_outDistribution);
    auto* results = new QGridLayout(m_resultsBox);
    results->addWidget(m_confidence, 0, 0);
    results->addLayout(distribution, 0, 1);
    results->addWidget(m_coverageFactor, 0, 2);
    results->addWidget(m_stdUncert, 1, 0);
    results->addWidget(m_expandedUncert, 1, 1);
    results->addWidget(m_effDegFree, 1, 2);
    results->addWidget(m_distributionSentence, 2, 0, 1, 3);
    results->addWidget(m_welchSatterthwaite, 3, 0);
    results->addWidget(m_statement, 3, 1, 1, 2);
    results->addWidget(m_coverageWarning, 4, 0, 1, 3);
    results->addWidget(m_unusedSources, 5, 0, 1, 3);

    m_relativeBox =
        new QGroupBox(FromUtf8(Msg("Результат оцінювання відносної невизначеності",
                                   "Результат оценивания относительной неопределенности")),
                      this);
    m_relativeBox->setObjectName("relativeBox");
    m_relativeStdUncert = Result("relativeStdUncert",
                                 FromUtf8(Msg("Відносна стандартна невизначеність",
                                              "Относительная стандартная неопределенность")),
                                 m_relativeBox);
    m_relativeExpandedUncert = Result("relativeExpandedUncert",
                                      FromUtf8(Msg("Відносна розширена невизначеність",
                                                   "Относительная расширенная неопределенность")),
                                      m_relativeBox);
    auto* relative = new QHBoxLayout(m_relativeBox);
    relative->addWidget(m_relativeStdUncert);
    relative->addWidget(m_relativeExpandedUncert);

    // The boxes sit in the scrolled contents of the page, and the budget box takes the spare
    // height.
    auto* layout = new QVBoxLayout(ScrolledContents(this));
    layout->addWidget(m_outOfDateNotice);
    layout->addWidget(m_budgetBox, 1);
    layout->addWidget(m_resultsBox);
    layout->addWidget(m_relativeBox);
    // Starts with the default confidence and the automatic item.
    ShowChoices(kDefaultConfidence, DistKind::None);
}

// A result field is a captioned line edit the user cannot type into.
LabeledEdit* BudgetPage::Result(const QString& name, const QString& caption, QWidget* parent)
{
    auto* field = new LabeledEdit(name, caption, parent);
    field->Edit()->setReadOnly(true);
    return field;
}

// Showing an evaluation is no choice of the user's.
void BudgetPage::ShowChoices(double confidence, DistKind distribution)
{
    // A distribution missing from the table falls back to the automatic item; for example, Student
    // gives index 2 and None gives 3.
    const auto item =
        std::find_if(std::begin(kDistributionItems), std::end(kDistributionItems),
                     [&](const DistributionItem& i) { return i.Kind == distribution; });
    // Fifteen significant digits show a stored level such as 0.95 as written instead of with
    // rounding noise.
    ShowTyped({QString::number(confidence, 'g', 15),
               item != std::end(kDistributionItems) ? int(item - std::begin(kDistributionItems))
                                                    : kAutomaticItem});
}

// Typed and ShowTyped carry the raw text and index, so a caller can save and restore what the user
// typed even when it is no valid level.
BudgetPage::TypedChoices BudgetPage::Typed() const
{
    return {m_confidence->text(), m_outDistribution->currentIndex()};
}

void BudgetPage::ShowTyped(const TypedChoices& choices)
{
    // While the flag is set, these writes raise neither ChoicesEdited nor ChoicesSettled.
    m_resettingChoices = true;
    m_confidence->setText(choices.Confidence);
    m_outDistribution->setCurrentIndex(choices.OutDistribution);
    m_resettingChoices = false;
}

// Clears every result without touching the choices, and puts the grid back to its two rows.
void BudgetPage::ClearResults()
{
    for (LabeledEdit* field :
         {m_coverageFactor, m_stdUncert, m_expandedUncert, m_effDegFree, m_welchSatterthwaite,
          m_statement, m_relativeStdUncert, m_relativeExpandedUncert})
        field->clear();
    m_effDegFree->hide();
    m_distributionSentence->clear();
    m_coverageWarning->clear();
    m_coverageWarning->hide();
    m_unusedNames.clear();
    m_unusedSources->clear();
    m_unusedSources->hide();
    m_budgetGrid->clearContents();
    m_budgetGrid->setRowCount(2);
    m_resultsShown = false;
    // With m_resultsShown false, MarkOutOfDate does nothing until a new budget appears; the result
    // widgets are enabled again.
    SetResultsInSight(true);
}

// Also hides the grid and resets the choices to their defaults.
void BudgetPage::Clear()
{
    ClearResults();
    m_budgetGrid->hide();
    ShowChoices(kDefaultConfidence, DistKind::None);
}

void BudgetPage::MarkOutOfDate()
{
    // When no results are on screen there is nothing to mark, so an empty page never shows the
    // notice.
    if (m_resultsShown)
        SetResultsInSight(false);
}

// The level of confidence and the output distribution stay enabled: they are what the
// next calculation takes.
void BudgetPage::SetResultsInSight(bool current)
{
    // The flag and the notice follow the state, and each result widget is enabled only while the
    // results are current.
    m_outOfDate = !current;
    m_outOfDateNotice->setVisible(!current);
    for (QWidget* result : std::initializer_list<QWidget*>{
             m_budgetGrid, m_coverageFactor, m_stdUncert, m_expandedUncert, m_effDegFree,
             m_distributionSentence, m_welchSatterthwaite, m_statement, m_coverageWarning,
             m_unusedSources, m_relativeBox})
        result->setEnabled(current);
}

// ConfidenceLevel parses the typed text and can throw on a text that is no valid level; an index
// outside the table, such as -1 for no selection, means automatic.
CalculationSettings BudgetPage::Settings() const
{
    CalculationSettings settings;
    settings.Confidence = ConfidenceLevel(m_confidence->text().toStdString());
    const int item = m_outDistribution->currentIndex();
    settings.OutDistribution = item >= 0 && item < int(std::size(kDistributionItems))
                                   ? kDistributionItems[item].Kind
                                   : DistKind::None;
    return settings;
}

// Writes only the two choices into the evaluation and leaves the results to the calculation.
void BudgetPage::StoreInto(Evaluation& eval) const
{
    const CalculationSettings settings = Settings();
    eval.Confidence = settings.Confidence;
    eval.OutDistribution = settings.OutDistribution;
}

// Goes through ShowChoices, so showing a stored evaluation raises no edit signal.
void BudgetPage::ShowEvaluation(const Evaluation& eval)
{
    ShowChoices(eval.Confidence, eval.OutDistribution);
}

void BudgetPage::ShowBudget(const Budget& budget)
{
    // A new budget makes the results current and so enables the out-of-date marking.
    m_resultsShown = true;
    SetResultsInSight(true);
    m_budgetGrid->show();
    // One grid row for each budget row plus the header at row 0; fillRow drops any cells beyond
    // the eight columns.
    m_budgetGrid->setRowCount(int(budget.Rows.size()) + 1);
    auto fillRow = [this](int row, const BudgetRow& cells) {
        for (int c = 0; c < int(cells.size()) && c < kBudgetColumns; ++c)
            m_budgetGrid->SetCell(row, c, QString::fromStdString(cells[c]));
    };
    fillRow(0, budget.Header);
    for (int r = 0; r < int(budget.Rows.size()); ++r)
        fillRow(r + 1, budget.Rows[r]);
    // The designed sizes suit the designed font; a wider font gets room for its words.
    SetDesignSizes(*m_budgetGrid);
    // Because the sizes were reset first, FitToText starts from the designed sizes and not from
    // those of the previous budget.
    m_budgetGrid->FitToText();
}

void BudgetPage::ShowResults(const BudgetResults& results)
{
    auto text = [](const std::string& utf8) { return QString::fromStdString(utf8); };
    m_coverageFactor->setText(text(results.CoverageFactor));
    m_stdUncert->setText(text(results.StdUncert));
    m_expandedUncert->setText(text(results.ExpandedUncert));
    m_relativeStdUncert->setText(text(results.RelativeStdUncert));
    m_relativeExpandedUncert->setText(text(results.RelativeExpandedUncert));
    // The relative captions and the group title are refreshed with each result, in the current
    // language.
    const ResultTexts captions = ResultCaptions(UkrainianUi);
    m_relativeStdUncert->setCaption(FromUtf8(captions.RelativeStdUncert));
    m_relativeExpandedUncert->setCaption(FromUtf8(captions.RelativeExpandedUncert));
    m_relativeBox->setTitle(FromUtf8(captions.RelativeGroup));
    // An empty sentence leaves the previous one shown.
    if (!results.DistributionSentence.empty())
        m_distributionSentence->setText(text(results.DistributionSentence));
    // A missing number of degrees of freedom blanks the field and hides it.
    m_effDegFree->setText(text(results.EffDegFree.value_or("")));
    m_effDegFree->setVisible(results.EffDegFree.has_value());
    m_welchSatterthwaite->setText(text(results.WelchSatterthwaite));
    m_statement->setText(text(results.Statement));
}

void BudgetPage::ShowCoverageCheck(const Evaluation& eval, char decimalSeparator)
{
    // Records whether the automatic item was selected when the check ran, and passes that to the
    // check.
    m_automaticDistributionShown = Settings().OutDistribution == DistKind::None;
    const CoverageCheck check = CheckCoverageFactor(eval, m_automaticDistributionShown);
    QStringList lines;
    if (const std::string warning = CoverageWarning(eval, check, decimalSeparator, UkrainianUi);
        !warning.empty())
        lines << QString::fromStdString(warning);
    for (const std::string& note : CorrelatedGroupNotes(eval, decimalSeparator, UkrainianUi))
        lines << QString::fromStdString(note);
    // The coverage warning and any correlated-group notes share one label, a line each, and the
    // label is hidden when there are none.
    m_coverageWarning->setText(lines.join('\n'));
    m_coverageWarning->setVisible(!m_coverageWarning->text().isEmpty());
}

void BudgetPage::ShowUnusedSources(const Evaluation& eval)
{
    // The names are kept so that changeEvent can rebuild the line in the new language.
    m_unusedNames = UnusedSources(eval);
    m_unusedSources->setText(QString::fromStdString(UnusedSourcesLine(m_unusedNames, UkrainianUi)));
    m_unusedSources->setVisible(!m_unusedNames.empty());
}

// The calculated figures keep the language they were calculated in; the captions around
// them follow the switch.
void BudgetPage::changeEvent(QEvent* event)
{
    // After the base handling, only a language change is acted on.
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    m_outOfDateNotice->setText(OutOfDateNotice());
    const ResultTexts captions = ResultCaptions(UkrainianUi);
    m_welchSatterthwaite->setCaption(FromUtf8(captions.WelchSatterthwaite));
    m_statement->setCaption(FromUtf8(captions.Statement));
    m_relativeBox->setTitle(FromUtf8(captions.RelativeGroup));
    m_relativeStdUncert->setCaption(FromUtf8(captions.RelativeStdUncert));
    m_relativeExpandedUncert->setCaption(FromUtf8(captions.RelativeExpandedUncert));
    // An empty name list gives an empty line, and the label keeps its visibility.
    m_unusedSources->setText(QString::fromStdString(UnusedSourcesLine(m_unusedNames, UkrainianUi)));
}

void BudgetPage::onConfidenceLeft()
{
    try {
        // Only checks the text; Settings parses it again when the value is needed.
        ConfidenceLevel(m_confidence->text().toStdString());
    } catch (const TolvantaError& error) {
        ShowError(this, error);
        // Focus returns to the field, so the user can correct the level straight away.
        m_confidence->setFocus();
    }
}

} // namespace tolvanta
