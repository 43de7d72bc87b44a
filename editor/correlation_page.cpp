#include "editor/correlation_page.h"

#include "editor/qt_text.h"
#include "model/evaluation.h"
#include "model/source_order.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace tolvanta {

namespace {

QComboBox* SourceSelector(const QString& name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setToolTip(TCorrelationPage::tr("Вибір джерела невизначеності"));
    box->setMinimumWidth(140);
    return box;
}

} // namespace

TCorrelationPage::TCorrelationPage(QWidget* parent) : QWidget(parent)
{
    GroupBox5 = new QGroupBox(tr("Матриця кореляції"), this);
    GroupBox5->setObjectName("GroupBox5");
    StringGrid2 = new QTableWidget(1, 1, GroupBox5);
    StringGrid2->setObjectName("StringGrid2");
    StringGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid2->horizontalHeader()->hide();
    StringGrid2->verticalHeader()->hide();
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
}

void TCorrelationPage::Clear()
{
    StringGrid2->clearContents();
    StringGrid2->setRowCount(1);
    StringGrid2->setColumnCount(1);
    ComboBox5->clear();
    ComboBox5->clearEditText();
    ComboBox6->clear();
    ComboBox6->clearEditText();
    Edit5->clear();
}

void TCorrelationPage::ShowEvaluation(const TUncertCalc& eval)
{
    // The grid itself keeps its one empty cell until it learns to show coefficients.
    QStringList names;
    for (const std::string& name : GlobalNames(eval))
        names << FromCp1251(name);
    for (QComboBox* box : {ComboBox5, ComboBox6}) {
        box->clear();
        box->addItems(names);
    }
}

// The grid holds no coefficients yet, so the matrix stays as it was.
void TCorrelationPage::StoreInto(TUncertCalc&) const {}

} // namespace tolvanta
