#include "editor/count_dialog.h"

#include "ui/dialogs.h"
#include "editor/field_values.h"
#include "ui/labeled_edit.h"
#include "ui/qt_text.h"
#include "model/language.h"

#include <QBoxLayout>
#include <QPushButton>

namespace tolvanta {

CountDialog::CountDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("OKBottomDlg1");
    setWindowTitle(tr("Вкажіть кількість"));

    LabeledEdit1 = new LabeledEdit("LabeledEdit1", tr("Вкажіть підраховану кількість:"), this);
    OKBtn = new QPushButton(tr("ОК"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(tr("Повернутися"), this); // Escape answers it too
    CancelBtn->setObjectName("CancelBtn");
    connect(OKBtn, &QPushButton::clicked, this, &CountDialog::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &CountDialog::CancelBtnClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(14);
    layout->addWidget(LabeledEdit1);
    layout->addLayout(buttons);
    setMinimumWidth(320);
}

QString CountDialog::CountText() const
{
    return LabeledEdit1->text();
}

void CountDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void CountDialog::FormShow()
{
    LabeledEdit1->clear();
    LabeledEdit1->setFocus();
}

void CountDialog::OKBtnClick()
{
    const std::optional<std::int32_t> n = IntegerOf(LabeledEdit1->text());
    if (!n || *n <= 0) {
        ShowMessage(this, FromUtf8(Msg("Ви повинні ввести ціле додатнє число!",
                                       "Вы должны ввести целое число!")));
        reject();
        return;
    }
    Count_ = *n;
    accept();
}

void CountDialog::CancelBtnClick()
{
    reject();
}

} // namespace tolvanta
