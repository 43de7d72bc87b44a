/*
 * Asks for one counted number. onOk parses it with IntegerOf, keeps a positive value and accepts;
 * any other text is reported and the dialog is rejected. Every showing clears the field and
 * focuses it.
 */
#include "editor/count_dialog.h"

#include "editor/field_values.h"
#include "ui/dialogs.h"
#include "ui/interface_language.h"
#include "ui/labeled_edit.h"
#include "ui/qt_text.h"

#include <QBoxLayout>
#include <QPushButton>

namespace tolvanta {

CountDialog::CountDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("countDialog");
    setWindowTitle(tr("Вкажіть кількість"));

    m_count = new LabeledEdit("count", tr("Вкажіть підраховану кількість:"), this);
    m_okButton = new QPushButton(tr("ОК"), this);
    m_okButton->setObjectName("okButton");
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(tr("Повернутися"), this); // Escape answers it too
    m_cancelButton->setObjectName("cancelButton");
    connect(m_okButton, &QPushButton::clicked, this, &CountDialog::onOk);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(14);
    layout->addWidget(m_count);
    layout->addLayout(buttons);
    setMinimumWidth(320);
}

QString CountDialog::CountText() const
{
    return m_count->text();
}

void CountDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_count->clear();
    m_count->setFocus();
}

void CountDialog::onOk()
{
    const std::optional<std::int32_t> n = IntegerOf(m_count->text());
    // Empty text, non-integers, integers beyond 32 bits, zero and negatives all fail. For example,
    // "12" gives 12, while "0" is refused.
    if (!n || *n <= 0) {
        ShowMessage(this, FromUtf8(Msg("Ви повинні ввести ціле додатнє число!",
                                       "Вы должны ввести целое число!")));
        // The dialog closes as rejected instead of staying open, so Count keeps its earlier value.
        reject();
        return;
    }
    m_countValue = *n;
    accept();
}

} // namespace tolvanta
