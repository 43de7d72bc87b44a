#include "editor/correlation_page.h"

#include "editor/correlation_grid.h"
#include "ui/dialogs.h"
#include "editor/field_checks.h"
#include "ui/qt_text.h"
#include "ui/settings.h"
#include "editor/source_search.h"
#include "model/document.h"
#include "model/errors.h"
#include "model/language.h"
#include "model/number_format.h"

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

#include <algorithm>
#include <cmath>

namespace tolvanta {

namespace {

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

void SetItems(QComboBox* box, const QStringList& names)
{
    const QSignalBlocker blocker(box);
    const QString text = box->currentText();
    box->clear();
    box->addItems(names);
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

// The correlation of the deviations of two series of observations from their means.
// Observations that all equal their mean leave nothing to correlate: the division fails
// with MathError instead of giving NaN.
double ObservationCorrelation(const TypeASource& a, const TypeASource& b)
{
    const std::size_t n =
        std::min({std::size_t(std::max(a.ObsCount, 0)), a.Obs.size(), b.Obs.size()});
    double xy = 0, xx = 0, yy = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const double x = a.Obs[k] - a.Value;
        const double y = b.Obs[k] - b.Value;
        xy += x * y;
        xx += x * x;
        yy += y * y;
    }
    return CheckedResult(xy / std::sqrt(xx * yy));
}

} // namespace

CorrelationPage::CorrelationPage(Document& document, QWidget* parent)
    : QWidget(parent), Document_(document), Grid_(new CorrelationGrid(this)),
      Checks_(new FieldChecks(this))
{
    GroupBox5 = new QGroupBox(tr("Матриця кореляції"), this);
    GroupBox5->setObjectName("GroupBox5");
    StringGrid2 = new QTableView(GroupBox5);
    StringGrid2->setObjectName("StringGrid2");
    StringGrid2->setModel(Grid_);
    StringGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    // The matrix is rebuilt by position: rows and columns stay where their sources are.
    for (QHeaderView* header : {StringGrid2->horizontalHeader(), StringGrid2->verticalHeader()}) {
        header->setSectionsMovable(false);
        header->setSectionsClickable(false);
        header->setHighlightSections(true);
    }
    StringGrid2->horizontalHeader()->setDefaultSectionSize(80);
    StringGrid2->horizontalHeader()->setMinimumSectionSize(60);
    StringGrid2->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid2->verticalHeader()->setDefaultSectionSize(StringGrid2->fontMetrics().height() + 8);
    (new QVBoxLayout(GroupBox5))->addWidget(StringGrid2);

    GroupBox8 = new QGroupBox(tr("Задати коефіцієнти кореляціїї"), this);
    GroupBox8->setObjectName("GroupBox8");
    ComboBox5 = SourceSelector("ComboBox5", GroupBox8);
    Label8 = new QLabel(tr("корелює з:"), GroupBox8);
    Label8->setObjectName("Label8");
    ComboBox6 = SourceSelector("ComboBox6", GroupBox8);
    Label9 = new QLabel(tr("Коефіцієнт кореляції:"), GroupBox8);
    Label9->setObjectName("Label9");
    Edit5 = new QLineEdit(GroupBox8);
    Edit5->setObjectName("Edit5");
    Label9->setBuddy(Edit5);
    Button4 = new QPushButton(tr("Змінити"), GroupBox8);
    Button4->setObjectName("Button4");
    Button4->setToolTip(tr("Змінити поточне значення коефіцієнта кореляції"));
    CalcBtn = new QPushButton(tr("Вирахувати"), GroupBox8);
    CalcBtn->setObjectName("CalcBtn");
    CalcBtn->setEnabled(false);

    auto* pair = new QGridLayout(GroupBox8);
    pair->addWidget(ComboBox5, 0, 0);
    pair->addWidget(Label8, 0, 1);
    pair->addWidget(ComboBox6, 0, 2);
    pair->addWidget(Label9, 1, 0, 1, 3);
    pair->addWidget(Edit5, 2, 0);
    pair->addWidget(Button4, 2, 1);
    pair->addWidget(CalcBtn, 2, 2);
    pair->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox5, 1);
    layout->addWidget(GroupBox8);

    auto showHeaders = [this] {
        StringGrid2->horizontalHeader()->setVisible(Grid_->HasHeaders());
        StringGrid2->verticalHeader()->setVisible(Grid_->HasHeaders());
    };
    connect(Grid_, &QAbstractItemModel::modelReset, this, showHeaders);
    showHeaders();
    connect(StringGrid2, &QTableView::clicked, this, &CorrelationPage::SelectPairOfCell);
    for (QComboBox* box : {ComboBox5, ComboBox6})
        connect(box, &QComboBox::editTextChanged, this, &CorrelationPage::ComboBox5Change);
    Checks_->Watch(Edit5, [this] { Edit5Exit(); });
    connect(Button4, &QPushButton::clicked, this, &CorrelationPage::Button4Click);
    connect(CalcBtn, &QPushButton::clicked, this, &CorrelationPage::CalcBtnClick);
}

void CorrelationPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    emit Shown();
}

void CorrelationPage::Clear()
{
    Grid_->Clear();
    for (QComboBox* box : {ComboBox5, ComboBox6}) {
        const QSignalBlocker blocker(box);
        box->clear();
        box->clearEditText();
    }
    Edit5->clear();
    CalcBtn->setEnabled(false);
}

void CorrelationPage::ShowEvaluation(const Evaluation& eval)
{
    Grid_->Fill(eval);
    QStringList names;
    for (const std::string& name : GlobalNames(eval))
        names << FromCp1251(name);
    for (QComboBox* box : {ComboBox5, ComboBox6}) {
        const QSignalBlocker blocker(box);
        box->clear();
        box->addItems(names);
        box->setCurrentIndex(-1);
        box->clearEditText();
    }
    Edit5->clear();
    CalcBtn->setEnabled(false);
}

void CorrelationPage::StoreInto(Evaluation& eval) const
{
    eval.Correlation = Grid_->Matrix(eval.CountAll());
}

void CorrelationPage::InsertGridSource(int g, const QString& name)
{
    Grid_->InsertSource(g, name);
}

void CorrelationPage::RemoveGridSource(int g)
{
    Grid_->RemoveSource(g);
}

void CorrelationPage::TabSheet4Show(const QStringList& names)
{
    SetItems(ComboBox5, names);
    SetItems(ComboBox6, names);
}

void CorrelationPage::SelectPairOfCell(const QModelIndex& index)
{
    if (!Grid_->HasHeaders() || !index.isValid())
        return;
    ComboBox5->setEditText(Grid_->Cell(0, index.row() + 1));
    ComboBox6->setEditText(Grid_->Cell(index.column() + 1, 0));
}

void CorrelationPage::ComboBox5Change()
{
    CalcBtn->setEnabled(false);
    const Evaluation& eval = Document_.Current();
    const auto second = FindSource(eval, ToCp1251(ComboBox6->currentText()));
    if (!second)
        return;
    const auto first = FindSource(eval, ToCp1251(ComboBox5->currentText()));
    if (!first)
        return;
    Edit5->setText(Grid_->Cell(second->GlobalIndex + 1, first->GlobalIndex + 1));
    const SourceRef& a = first->Source;
    const SourceRef& b = second->Source;
    if (a.Kind == SourceKind::A && b.Kind == SourceKind::A &&
        static_cast<const TypeASource*>(a.Record)->ObsCount ==
            static_cast<const TypeASource*>(b.Record)->ObsCount)
        CalcBtn->setEnabled(true);
}

void CorrelationPage::Edit5Exit()
{
    try {
        const double r = StrToValue(Edit5->text().toStdString());
        if (r > 1 || r < -1)
            Checks_->Refuse(
                Edit5,
                FromUtf8(Msg("Значення коефіцієнту кореляції повинне бути значення від -1 до 1!",
                             "Значение коэффициента корреляции должно быть от -1 до 1!")));
    } catch (const ConvertError& error) {
        Checks_->Refuse(Edit5, FromUtf8(error.what()));
    }
}

void CorrelationPage::Button4Click()
{
    if (Edit5->text().isEmpty()) {
        ShowMessage(this, FromUtf8(Msg("Коефіцієнт не задано.", "Коэффициент не задан.")));
        return;
    }
    if (ComboBox6->currentText().isEmpty() || ComboBox5->currentText().isEmpty()) {
        ShowMessage(this, FromUtf8(Msg("Змінну не задано.", "Переменная не задана.")));
        return;
    }
    const Evaluation& eval = Document_.Current();
    const auto second = FindSource(eval, ToCp1251(ComboBox6->currentText()));
    const auto first = second ? FindSource(eval, ToCp1251(ComboBox5->currentText())) : std::nullopt;
    if (!first) {
        ShowMessage(this, FromUtf8(Msg("Такої змінної немає.", "Такой переменной нет.")));
        return;
    }
    const int i = first->GlobalIndex + 1;
    const int j = second->GlobalIndex + 1;
    Grid_->SetCell(i, j, Edit5->text());
    Grid_->SetCell(j, i, Edit5->text());
}

void CorrelationPage::CalcBtnClick()
{
    const Evaluation& eval = Document_.Current();
    const TypeASource* a = FindTypeA(eval, ToCp1251(ComboBox6->currentText()));
    const TypeASource* b = FindTypeA(eval, ToCp1251(ComboBox5->currentText()));
    if (!a || !b || a->ObsCount != b->ObsCount)
        return;
    try {
        Edit5->setText(FormatValue(ObservationCorrelation(*a, *b)));
    } catch (const TolvantaError& error) {
        ShowError(this, error);
    }
}

} // namespace tolvanta
