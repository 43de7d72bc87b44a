#include "output/budget_page.h"

#include "ui/dialogs.h"
#include "ui/labeled_edit.h"
#include "ui/qt_text.h"
#include "model/errors.h"
#include "model/language.h"
#include "model/number_format.h"
#include "output/wrap_grid.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace tolvanta {

namespace {
const char* const kDefaultConfidence = "0.9545";
constexpr int kAutomaticItem = 3;
constexpr int kBudgetColumns = 7;
constexpr int kBudgetWidths[kBudgetColumns] = {64, 114, 135, 106, 89, 99, 135};

// The designed sizes: seven columns at their widths; the Russian headers need a wider first
// column and a taller header row.
void SetDesignSizes(WrapGrid& grid)
{
    for (int c = 0; c < kBudgetColumns; ++c)
        grid.SetColWidth(c, kBudgetWidths[c]);
    for (int r = 0; r < grid.rowCount(); ++r)
        grid.SetRowHeight(r, WrapGrid::DefaultRowHeight);
    if (!UkrainianUi) {
        grid.SetColWidth(0, kBudgetWidths[0] + 3);
        grid.SetColWidth(kBudgetColumns - 1, kBudgetWidths[kBudgetColumns - 1] - 3);
        grid.SetRowHeight(0, WrapGrid::DefaultRowHeight + 9);
    }
}

WrapGrid* MakeBudgetGrid(QWidget* parent)
{
    auto* grid = new WrapGrid(2, kBudgetColumns, parent);
    grid->setObjectName("StringGrid3");
    SetDesignSizes(*grid);
    grid->hide();
    return grid;
}
} // namespace

DistKind OutDistributionFromText(const QString& text)
{
    static const struct {
        const char* Text;
        DistKind Kind;
    } kNames[] = {
        {"Нормальний", DistKind::Normal},
        {"Нормальное", DistKind::Normal},
        {"Рівномірний", DistKind::Uniform},
        {"Равномерное", DistKind::Uniform},
        {"Розподіл Стюдента", DistKind::Student},
        {"Розподіл Ст'юдента", DistKind::Student},
        {"Распределение Стюдента", DistKind::Student},
    };
    for (const auto& name : kNames)
        if (text == QString::fromUtf8(name.Text))
            return name.Kind;
    return DistKind::None;
}

BudgetPage::BudgetPage(QWidget* parent) : QWidget(parent)
{
    BudgetBox = new QGroupBox(tr("Бюджет невизначеності"), this);
    BudgetBox->setObjectName("BudgetBox");
    StringGrid3 = MakeBudgetGrid(BudgetBox);
    (new QVBoxLayout(BudgetBox))->addWidget(StringGrid3);

    ResultsBox = new QGroupBox(this);
    ResultsBox->setObjectName("ResultsBox");
    LabeledEdit8 = new LabeledEdit("LabeledEdit8", tr("Рівень довіри"), ResultsBox);
    connect(LabeledEdit8, &LabeledEdit::Exit, this, &BudgetPage::LabeledEdit8Exit);
    auto* distributionLabel = new QLabel(tr("Розподіл вихідної величини:"), ResultsBox);
    ComboBox7 = new QComboBox(ResultsBox);
    ComboBox7->setObjectName("ComboBox7");
    ComboBox7->addItems({tr("Нормальний"), tr("Рівномірний"), tr("Розподіл Стюдента"),
                         tr("Не заданий(автоматичний)")});
    distributionLabel->setBuddy(ComboBox7);
    LabeledEdit9 = Result("LabeledEdit9", tr("Коефіцієнт охоплення(покриття)"), ResultsBox);
    LabeledEdit10 = Result("LabeledEdit10", tr("Стандартна невизначеність"), ResultsBox);
    LabeledEdit11 = Result("LabeledEdit11", tr("Розширена невизначеність"), ResultsBox);
    LabeledEdit15 = Result("LabeledEdit15", tr("Степені свободи:"), ResultsBox);
    LabeledEdit15->hide();
    Label12 = new QLabel(ResultsBox);
    Label12->setObjectName("Label12");
    Label12->setWordWrap(true);

    auto* distribution = new QVBoxLayout;
    distribution->setSpacing(2);
    distribution->addWidget(distributionLabel);
    distribution->addWidget(ComboBox7);
    auto* results = new QGridLayout(ResultsBox);
    results->addWidget(LabeledEdit8, 0, 0);
    results->addLayout(distribution, 0, 1);
    results->addWidget(LabeledEdit9, 0, 2);
    results->addWidget(LabeledEdit10, 1, 0);
    results->addWidget(LabeledEdit11, 1, 1);
    results->addWidget(LabeledEdit15, 1, 2);
    results->addWidget(Label12, 2, 0, 1, 3);

    NewBox = new QGroupBox(FromUtf8(Msg("Результат оцінювання відносної невизначеності",
                                        "Результат оценивания относительной неопределенности")),
                           this);
    NewBox->setObjectName("NewBox");
    LabeledEdit17 = Result("LabeledEdit17",
                           FromUtf8(Msg("Відносна стандартна невизначеність",
                                        "Относительная стандартная неопределенность")),
                           NewBox);
    LabeledEdit18 = Result("LabeledEdit18",
                           FromUtf8(Msg("Відносна розширена невизначеність",
                                        "Относительная расширенная неопределенность")),
                           NewBox);
    auto* relative = new QHBoxLayout(NewBox);
    relative->addWidget(LabeledEdit17);
    relative->addWidget(LabeledEdit18);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BudgetBox, 1);
    layout->addWidget(ResultsBox);
    layout->addWidget(NewBox);
    ResetChoices();
}

LabeledEdit* BudgetPage::Result(const QString& name, const QString& caption, QWidget* parent)
{
    auto* field = new LabeledEdit(name, caption, parent);
    field->Edit()->setReadOnly(true);
    return field;
}

void BudgetPage::ResetChoices()
{
    LabeledEdit8->setText(kDefaultConfidence);
    ComboBox7->setCurrentIndex(kAutomaticItem);
}

void BudgetPage::ClearResults()
{
    for (LabeledEdit* field : {LabeledEdit9, LabeledEdit10, LabeledEdit11, LabeledEdit15})
        field->clear();
    StringGrid3->clearContents();
    StringGrid3->setRowCount(2);
}

void BudgetPage::Clear()
{
    ClearResults();
    LabeledEdit17->clear();
    LabeledEdit18->clear();
    LabeledEdit15->hide();
    Label12->clear();
    StringGrid3->hide();
    ResetChoices();
}

void BudgetPage::StoreInto(Evaluation& eval) const
{
    eval.Confidence = StrToValue(LabeledEdit8->text().toStdString());
    eval.OutDistribution = OutDistributionFromText(ComboBox7->currentText());
}

void BudgetPage::ShowEvaluation(const Evaluation&)
{
    ResetChoices();
}

void BudgetPage::ShowBudget(const Budget& budget)
{
    StringGrid3->show();
    StringGrid3->setRowCount(int(budget.Rows.size()) + 1);
    auto fillRow = [this](int row, const BudgetRow& cells) {
        for (int c = 0; c < int(cells.size()) && c < kBudgetColumns; ++c)
            StringGrid3->SetCell(row, c, QString::fromStdString(cells[c]));
    };
    fillRow(0, budget.Header);
    for (int r = 0; r < int(budget.Rows.size()); ++r)
        fillRow(r + 1, budget.Rows[r]);
    // The designed sizes suit the designed font; a wider font gets room for its words.
    SetDesignSizes(*StringGrid3);
    StringGrid3->FitToText();
}

void BudgetPage::ShowResults(const BudgetResults& results)
{
    auto text = [](const std::string& utf8) { return QString::fromStdString(utf8); };
    LabeledEdit9->setText(text(results.CoverageFactor));
    LabeledEdit10->setText(text(results.StdUncert));
    LabeledEdit11->setText(text(results.ExpandedUncert));
    LabeledEdit17->setText(text(results.RelativeStdUncert));
    LabeledEdit18->setText(text(results.RelativeExpandedUncert));
    const ResultTexts captions = ResultCaptions();
    LabeledEdit17->setCaption(FromUtf8(captions.RelativeStdUncert));
    LabeledEdit18->setCaption(FromUtf8(captions.RelativeExpandedUncert));
    NewBox->setTitle(FromUtf8(captions.RelativeGroup));
    if (!results.DistributionSentence.empty())
        Label12->setText(text(results.DistributionSentence));
    LabeledEdit15->setText(text(results.EffDegFree.value_or("")));
    LabeledEdit15->setVisible(results.EffDegFree.has_value());
}

void BudgetPage::LabeledEdit8Exit()
{
    try {
        const double p = StrToValue(LabeledEdit8->text().toStdString());
        if (!(p > 0 && p < 1))
            throw TolvantaError(Msg("Значення рівня довіри повинне бути від 0 до 1!",
                                    "Значения уровня доверия должно быть от 0 до 1!"));
    } catch (const TolvantaError& error) {
        ShowError(this, error);
        LabeledEdit8->setFocus();
    }
}

} // namespace tolvanta
