#include "output/budget_page.h"

#include "editor/labeled_edit.h"
#include "editor/qt_text.h"
#include "model/language.h"
#include "model/number_format.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace tolvanta {

namespace {
const char* const kDefaultConfidence = "0.9545";
constexpr int kAutomaticItem = 3;
} // namespace

TDistKind OutDistributionFromText(const QString& text)
{
    static const struct {
        const char* Text;
        TDistKind Kind;
    } kNames[] = {
        {"Нормальний", TDistKind::Normal},
        {"Нормальное", TDistKind::Normal},
        {"Рівномірний", TDistKind::Uniform},
        {"Равномерное", TDistKind::Uniform},
        {"Розподіл Стюдента", TDistKind::Student},
        {"Розподіл Ст'юдента", TDistKind::Student},
        {"Распределение Стюдента", TDistKind::Student},
    };
    for (const auto& name : kNames)
        if (text == QString::fromUtf8(name.Text))
            return name.Kind;
    return TDistKind::None;
}

TBudgetPage::TBudgetPage(QWidget* parent) : QWidget(parent)
{
    BudgetBox = new QGroupBox(tr("Бюджет невизначеності"), this);
    BudgetBox->setObjectName("BudgetBox");
    StringGrid3 = new QTableWidget(2, 7, BudgetBox);
    StringGrid3->setObjectName("StringGrid3");
    StringGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid3->hide();
    (new QVBoxLayout(BudgetBox))->addWidget(StringGrid3);

    ResultsBox = new QGroupBox(this);
    ResultsBox->setObjectName("ResultsBox");
    LabeledEdit8 = new TLabeledEdit("LabeledEdit8", tr("Рівень довіри"), ResultsBox);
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

TLabeledEdit* TBudgetPage::Result(const QString& name, const QString& caption, QWidget* parent)
{
    auto* field = new TLabeledEdit(name, caption, parent);
    field->Edit()->setReadOnly(true);
    return field;
}

void TBudgetPage::ResetChoices()
{
    LabeledEdit8->setText(kDefaultConfidence);
    ComboBox7->setCurrentIndex(kAutomaticItem);
}

void TBudgetPage::ClearResults()
{
    for (TLabeledEdit* field : {LabeledEdit9, LabeledEdit10, LabeledEdit11, LabeledEdit15})
        field->clear();
    StringGrid3->clearContents();
    StringGrid3->setRowCount(2);
}

void TBudgetPage::Clear()
{
    ClearResults();
    LabeledEdit17->clear();
    LabeledEdit18->clear();
    LabeledEdit15->hide();
    Label12->clear();
    StringGrid3->hide();
    ResetChoices();
}

void TBudgetPage::StoreInto(TUncertCalc& eval) const
{
    eval.Confidence = StrToValue(LabeledEdit8->text().toStdString());
    eval.OutDistribution = OutDistributionFromText(ComboBox7->currentText());
}

void TBudgetPage::ShowEvaluation(const TUncertCalc&)
{
    ResetChoices();
}

} // namespace tolvanta
