#include "editor/options_dialog.h"

#include "ui/dialogs.h"
#include "ui/labeled_edit.h"
#include "ui/qt_text.h"
#include "ui/settings.h"
#include "model/language.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace tolvanta {

namespace {
enum { kExponentialForm = 1, kOrdinaryForm = 2 };
const char* const kSection = "OutFormat";
constexpr int kMaxDigits = 18;
} // namespace

OptionsDialog::OptionsDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("fmOptions");
    setWindowTitle(tr("Опції"));

    GroupBox1 = new QGroupBox(tr("Формат чисел"), this);
    GroupBox1->setObjectName("GroupBox1");
    RadioButton2 = new QRadioButton(tr("Виводити числа в звичайній формі"), GroupBox1);
    RadioButton2->setObjectName("RadioButton2");
    LabeledEdit1 =
        new LabeledEdit("LabeledEdit1", tr("Макс. кількість знаків після коми"), GroupBox1);
    LabeledEdit1->setToolTip(tr("Максимальна кількість знаків після коми в виведених числах"));
    RadioButton1 = new QRadioButton(tr("Виводити числа в експоненційній формі"), GroupBox1);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton1->setToolTip(
        tr("Виводити числа в \"науковій\" чи \"нормованій\" формі: х.ххххЕ хх"));
    LabeledEdit2 = new LabeledEdit("LabeledEdit2", tr("Кількість знаків після коми"), GroupBox1);
    LabeledEdit2->setToolTip(
        tr("Максимальна кількість знаків після коми в виведених нормованих числах"));

    auto* group = new QVBoxLayout(GroupBox1);
    group->addWidget(RadioButton2);
    group->addWidget(LabeledEdit1);
    group->addSpacing(8);
    group->addWidget(RadioButton1);
    group->addWidget(LabeledEdit2);

    Button1 = new QPushButton(tr("Підтвердити зміни"), this);
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    Button2 = new QPushButton(tr("Закрити вікно"), this);
    Button2->setObjectName("Button2");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);

    connect(RadioButton1, &QRadioButton::clicked, this, &OptionsDialog::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &OptionsDialog::RadioButton2Click);
    connect(Button1, &QPushButton::clicked, this, &OptionsDialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &OptionsDialog::Button2Click);
    ChooseForm(true);
}

void OptionsDialog::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void OptionsDialog::FormShow()
{
    switch (ReadIntSetting(kSection, "Format", kExponentialForm)) {
    case kExponentialForm:
        ChooseForm(true);
        LabeledEdit2->setText(QString::number(ReadIntSetting(kSection, "Precision", 1) - 1));
        break;
    case kOrdinaryForm:
        ChooseForm(false);
        LabeledEdit1->setText(QString::number(ReadIntSetting(kSection, "Digits", 1)));
        break;
    default: // a format this dialog never writes: the state of the last showing stays
        break;
    }
}

void OptionsDialog::ChooseForm(bool exponential)
{
    RadioButton1->setChecked(exponential);
    RadioButton2->setChecked(!exponential);
    LabeledEdit2->setEnabled(exponential);
    LabeledEdit1->setEnabled(!exponential);
}

void OptionsDialog::RadioButton1Click()
{
    ChooseForm(true);
}

void OptionsDialog::RadioButton2Click()
{
    ChooseForm(false);
}

void OptionsDialog::Button1Click()
{
    const bool exponential = RadioButton1->isChecked();
    // The form (and for the exponential form its exponent digits) is written before the
    // digit count is checked, and stays written when the check fails.
    WriteIntSetting(kSection, "Format", exponential ? kExponentialForm : kOrdinaryForm);
    if (exponential)
        WriteIntSetting(kSection, "Digits", 2);

    bool isInteger = false;
    const int digits = (exponential ? LabeledEdit2 : LabeledEdit1)->text().toInt(&isInteger);
    if (!isInteger) {
        ShowMessage(this, FromUtf8(Msg("Не правильно ввели число знаків!!",
                                       "Не правильно ввели число знакoв!!")));
        return;
    }
    if (digits < 1 || digits > kMaxDigits) {
        ShowMessage(
            this, FromUtf8(Msg("Кількість знаків не може бути менщим за 1, чи більшим 18!!",
                               "Количество знаков не может быть меньше чем 1, или большим 18!!")));
        return;
    }
    if (exponential) {
        WriteIntSetting(kSection, "Precision", digits + 1);
    } else {
        WriteIntSetting(kSection, "Digits", digits);
        WriteIntSetting(kSection, "Precision", 6);
    }
    accept();
}

void OptionsDialog::Button2Click()
{
    reject();
}

} // namespace tolvanta
