#include "editor/source_page.h"

#include "editor/qt_text.h"
#include "model/source_order.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QToolButton>

namespace tolvanta {

TSourcePage::TSourcePage(QWidget* parent) : QWidget(parent)
{
    AddNewUNC = MakeAction("AddNewUNC", tr("Додати нову..."),
                           tr("Додання нового джерела невизначеності"), Qt::Key_F2);
    MakeChanges =
        MakeAction("MakeChanges", tr("Підтвердити зміни"),
                   tr("Підтвердження змін для поточного джерела невизначеності"), Qt::Key_F3);
    DeleteUnc =
        MakeAction("DeleteUnc", tr("Видалити"), tr("Видалення джерела невизначеності"), Qt::Key_F4);

    GroupBox1 = new QGroupBox(tr("Вибір змінної"), this);
    GroupBox1->setObjectName("GroupBox1");
    ComboBox2 = new QComboBox(GroupBox1);
    ComboBox2->setObjectName("ComboBox2");
    ComboBox2->setEditable(true);
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    ComboBox2->setToolTip(tr("Перелік існуючих джерел невизначеності."));
    ComboBox2->setMinimumWidth(200);
    auto* choice = new QHBoxLayout(GroupBox1);
    choice->addWidget(ComboBox2);
    choice->addStretch(1);

    GroupBox12 = new QGroupBox(tr("Керування джерелами(складовими)"), this);
    GroupBox12->setObjectName("GroupBox12");
    auto* commands = new QHBoxLayout(GroupBox12);
    commands->addWidget(MakeButton("Button1", AddNewUNC));
    commands->addWidget(MakeButton("Button6", MakeChanges));
    commands->addWidget(MakeButton("Button3", DeleteUnc));
    commands->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addStretch(1);
    layout->addWidget(GroupBox12);
}

QAction* TSourcePage::MakeAction(const QString& name, const QString& caption, const QString& hint,
                                 const QKeySequence& shortcut)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    action->setIconText(caption); // the buttons show the caption whole, "..." included
    action->setToolTip(hint);
    action->setStatusTip(hint);
    action->setShortcut(shortcut);
    return action;
}

QToolButton* TSourcePage::MakeButton(const QString& name, QAction* action)
{
    auto* button = new QToolButton(GroupBox12);
    button->setObjectName(name);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumWidth(130);
    return button;
}

QList<QAction*> TSourcePage::Actions() const
{
    return {AddNewUNC, MakeChanges, DeleteUnc};
}

void TSourcePage::ClearForNew()
{
    ClearForOpen();
}

void TSourcePage::ClearForOpen()
{
    ComboBox2->clear();
    ComboBox2->clearEditText();
}

void TSourcePage::ResetEditor()
{
    MakeChanges->setEnabled(true);
}

void TSourcePage::ShowEvaluation(const TUncertCalc& eval)
{
    ComboBox2->clear();
    for (const std::string& name : GlobalNames(eval))
        ComboBox2->addItem(FromCp1251(name));
}

QStringList TSourcePage::SourceNames() const
{
    QStringList names;
    for (int i = 0; i < ComboBox2->count(); ++i)
        names << ComboBox2->itemText(i);
    return names;
}

} // namespace tolvanta
