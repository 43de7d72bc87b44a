/*
 * Edits the program-wide options: how numbers are printed (ordinary form with a number of
 * decimals, or exponential form), the report's paper, and the laboratory the reports name. The
 * constructor builds three group boxes and two buttons, and fills the digit fields from a default
 * NumberFormat. Every showing then reloads them from the settings through ReadSettings. ChooseForm
 * keeps the two radio buttons and the two digit fields in step. onConfirm writes paper, laboratory
 * and number format to the settings, and closes the dialog only when the digit count passes its
 * checks.
 */
#include "editor/options_dialog.h"

#include "output/report_command.h"
#include "ui/dialog_geometry.h"
#include "ui/dialogs.h"
#include "ui/interface_language.h"
#include "ui/labeled_edit.h"
#include "ui/qt_text.h"
#include "ui/settings.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace tolvanta {

namespace {
// The values of key "Format"; the number formatting reads the same file.
enum class OutForm { Exponential = 1, Ordinary = 2 };
// Settings section that every number-format key in onConfirm is written under.
const char* const kSection = "OutFormat";
// Largest accepted digit count; the range message in onConfirm spells out 18 in its own text, so
// the two must change together.
constexpr int kMaxDigits = 18;

// The captions are functions rather than constants because Msg picks its text by the interface
// language in force at the call; changeEvent calls them again after a language change.
QString PaperCaption()
{
    return FromUtf8(Msg("Папір звіту", "Бумага отчета"));
}

// The laboratory every report names, in the header of each sheet and as the PDF's author.
QString LaboratoryCaption()
{
    return FromUtf8(Msg("Лабораторія у звітах", "Лаборатория в отчетах"));
}
QString LaboratoryNameCaption()
{
    return FromUtf8(Msg("Назва", "Название"));
}
QString LaboratoryAddressCaption()
{
    return FromUtf8(Msg("Адреса", "Адрес"));
}
} // namespace

OptionsDialog::OptionsDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("optionsDialog");
    setWindowTitle(tr("Опції"));

    m_numberFormatBox = new QGroupBox(tr("Формат чисел"), this);
    m_numberFormatBox->setObjectName("numberFormatBox");
    m_ordinaryForm = new QRadioButton(tr("Виводити числа в звичайній формі"), m_numberFormatBox);
    m_ordinaryForm->setObjectName("ordinaryForm");
    m_ordinaryDigits = new LabeledEdit("ordinaryDigits", tr("Макс. кількість знаків після коми"),
                                       m_numberFormatBox);
    m_ordinaryDigits->setToolTip(tr("Максимальна кількість знаків після коми в виведених числах"));
    m_exponentialForm =
        new QRadioButton(tr("Виводити числа в експоненційній формі"), m_numberFormatBox);
    m_exponentialForm->setObjectName("exponentialForm");
    m_exponentialForm->setToolTip(
        tr("Виводити числа в \"науковій\" чи \"нормованій\" формі: х.ххххЕ хх"));
    m_exponentialDigits =
        new LabeledEdit("exponentialDigits", tr("Кількість знаків після коми"), m_numberFormatBox);
    m_exponentialDigits->setToolTip(
        tr("Максимальна кількість знаків після коми в виведених нормованих числах"));

    auto* group = new QVBoxLayout(m_numberFormatBox);
    group->addWidget(m_ordinaryForm);
    group->addWidget(m_ordinaryDigits);
    group->addSpacing(8);
    group->addWidget(m_exponentialForm);
    group->addWidget(m_exponentialDigits);

    m_paperBox = new QGroupBox(PaperCaption(), this);
    m_paperBox->setObjectName("paperBox");
    m_a4Paper = new QRadioButton("A4 (210 × 297 mm)", m_paperBox);
    m_a4Paper->setObjectName("a4Paper");
    m_letterPaper = new QRadioButton("Letter (216 × 279 mm)", m_paperBox);
    m_letterPaper->setObjectName("letterPaper");
    auto* paper = new QHBoxLayout(m_paperBox);
    paper->addWidget(m_a4Paper);
    paper->addWidget(m_letterPaper);

    m_laboratoryBox = new QGroupBox(LaboratoryCaption(), this);
    m_laboratoryBox->setObjectName("laboratoryBox");
    m_laboratory = new LabeledEdit("laboratory", LaboratoryNameCaption(), m_laboratoryBox);
    m_laboratoryAddress =
        new LabeledEdit("laboratoryAddress", LaboratoryAddressCaption(), m_laboratoryBox);
    auto* laboratory = new QVBoxLayout(m_laboratoryBox);
    laboratory->addWidget(m_laboratory);
    laboratory->addWidget(m_laboratoryAddress);

    m_confirmButton = new QPushButton(tr("Підтвердити зміни"), this);
    m_confirmButton->setObjectName("confirmButton");
    m_confirmButton->setDefault(true);
    m_closeButton = new QPushButton(tr("Закрити вікно"), this);
    m_closeButton->setObjectName("closeButton");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_confirmButton);
    buttons->addWidget(m_closeButton);

    auto* layout = new QVBoxLayout(ScrolledContents(this));
    layout->addWidget(m_numberFormatBox);
    layout->addWidget(m_paperBox);
    layout->addWidget(m_laboratoryBox);
    layout->addLayout(buttons);

    // The radio buttons use clicked, which fires only on a user's click, so the setChecked calls
    // in ChooseForm do not come back here.
    connect(m_exponentialForm, &QRadioButton::clicked, this, [this] { ChooseForm(true); });
    connect(m_ordinaryForm, &QRadioButton::clicked, this, [this] { ChooseForm(false); });
    connect(m_confirmButton, &QPushButton::clicked, this, &OptionsDialog::onConfirm);
    connect(m_closeButton, &QPushButton::clicked, this, &OptionsDialog::reject);
    // The format numbers are shown in while no setting is written; each showing reads the
    // settings over it.
    const NumberFormat defaults;
    m_ordinaryDigits->setText(QString::number(defaults.Digits));
    // The exponential field shows Precision minus one, and onConfirm writes the typed number plus
    // one back: a Precision of 7 appears as 6, and typing 6 stores 7 again.
    m_exponentialDigits->setText(QString::number(defaults.Precision - 1));
    ChooseForm(OutForm(defaults.Format) == OutForm::Exponential);
}

void OptionsDialog::changeEvent(QEvent* event)
{
    // The base class handles the event first; on LanguageChange only the four captions made
    // through Msg are rebuilt here.
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_paperBox->setTitle(PaperCaption());
        m_laboratoryBox->setTitle(LaboratoryCaption());
        m_laboratory->setCaption(LaboratoryNameCaption());
        m_laboratoryAddress->setCaption(LaboratoryAddressCaption());
    }
}

void OptionsDialog::showEvent(QShowEvent* event)
{
    // Reading before the base showEvent means the widgets hold the stored settings by the time the
    // dialog appears, so edits left behind with "Закрити вікно" do not survive to the next
    // showing.
    ReadSettings();
    QDialog::showEvent(event);
}

void OptionsDialog::ReadSettings()
{
    const bool letter = CurrentReportPaper() == PaperSize::Letter;
    m_letterPaper->setChecked(letter);
    m_a4Paper->setChecked(!letter);
    const Laboratory laboratory = CurrentLaboratory();
    m_laboratory->setText(laboratory.Name);
    m_laboratoryAddress->setText(laboratory.Address);
    // The format in force: a missing key counts at the default numbers are shown with.
    const NumberFormat format = CurrentOutFormat();
    switch (OutForm(format.Format)) {
    case OutForm::Exponential:
        ChooseForm(true);
        // Only the chosen form's digit field is reloaded; the other keeps what it showed before.
        m_exponentialDigits->setText(QString::number(format.Precision - 1));
        break;
    case OutForm::Ordinary:
        ChooseForm(false);
        m_ordinaryDigits->setText(QString::number(format.Digits));
        break;
    default: // a format this dialog never writes: the state of the last showing stays
        break;
    }
}

void OptionsDialog::ChooseForm(bool exponential)
{
    // Both buttons and both fields are set together, so exactly one form is checked and only its
    // digit field can be edited.
    m_exponentialForm->setChecked(exponential);
    m_ordinaryForm->setChecked(!exponential);
    m_exponentialDigits->setEnabled(exponential);
    m_ordinaryDigits->setEnabled(!exponential);
}

void OptionsDialog::onConfirm()
{
    // The paper and the laboratory are written whatever becomes of the number format.
    WriteReportPaper(m_letterPaper->isChecked() ? PaperSize::Letter : PaperSize::A4);
    WriteLaboratory({m_laboratory->text().trimmed(), m_laboratoryAddress->text().trimmed()});
    const bool exponential = m_exponentialForm->isChecked();
    // The form (and for the exponential form its exponent digits) is written before the
    // digit count is checked, and stays written when the check fails.
    WriteIntSetting(kSection, "Format",
                    int(exponential ? OutForm::Exponential : OutForm::Ordinary));
    if (exponential)
        WriteIntSetting(kSection, "Digits", 2);

    bool isInteger = false;
    // The digits are read from the field of the chosen form only; the other field is ignored.
    const int digits =
        (exponential ? m_exponentialDigits : m_ordinaryDigits)->text().toInt(&isInteger);
    // A text that is not an integer, such as an empty field or 3.5, shows a message and returns
    // without accept, leaving the dialog open.
    if (!isInteger) {
        ShowMessage(this, FromUtf8(Msg("Не правильно ввели число знаків!!",
                                       "Не правильно ввели число знакoв!!")));
        return;
    }
    // Valid range is 1 to kMaxDigits: 0 or 19 is refused the same way, with the dialog still open.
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
        // The ordinary form stores its decimals under Digits and resets Precision to 6.
        WriteIntSetting(kSection, "Precision", 6);
    }
    // Only a fully written format closes the dialog with an accepted result.
    accept();
}

} // namespace tolvanta
