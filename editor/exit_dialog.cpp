#include "editor/exit_dialog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tolvanta {

ExitDialog::ExitDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("ConfirmDlg");
    setWindowTitle(tr("Вихід"));

    Label1 = new QLabel(tr("Зберегти поточну роботу?"), this);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignCenter);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);

    OKBtn = new QPushButton(tr("Так"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    Button1 = new QPushButton(tr("Повернутися"), this);
    Button1->setObjectName("Button1");
    CancelBtn = new QPushButton(tr("Ні"), this);
    CancelBtn->setObjectName("CancelBtn");

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {OKBtn, Button1, CancelBtn})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(18);
    layout->addWidget(Label1);
    layout->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, &ExitDialog::OKBtnClick);
    connect(Button1, &QPushButton::clicked, this, &ExitDialog::Button1Click);
    connect(CancelBtn, &QPushButton::clicked, this, &ExitDialog::CancelBtnClick);
}

} // namespace tolvanta
