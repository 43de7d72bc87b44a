/*
 * Asks whether to save before leaving. Each of the three buttons ends the dialog through done()
 * with its own Answer code, so exec() tells the caller which one was clicked. "Так" is the default
 * button, answered by Enter.
 */
#include "editor/exit_dialog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tolvanta {

ExitDialog::ExitDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("exitDialog");
    setWindowTitle(tr("Вихід"));

    m_question = new QLabel(tr("Зберегти поточну роботу?"), this);
    m_question->setObjectName("question");
    m_question->setAlignment(Qt::AlignCenter);
    QFont bold = m_question->font();
    bold.setBold(true);
    m_question->setFont(bold);

    m_saveAndExitButton = new QPushButton(tr("Так"), this);
    m_saveAndExitButton->setObjectName("saveAndExitButton");
    m_saveAndExitButton->setDefault(true);
    m_returnToWorkButton = new QPushButton(tr("Повернутися"), this);
    m_returnToWorkButton->setObjectName("returnToWorkButton");
    m_exitWithoutSavingButton = new QPushButton(tr("Ні"), this);
    m_exitWithoutSavingButton->setObjectName("exitWithoutSavingButton");

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button :
         {m_saveAndExitButton, m_returnToWorkButton, m_exitWithoutSavingButton})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(18);
    layout->addWidget(m_question);
    layout->addLayout(buttons);

    // The codes start at 1, so none of them can be mistaken for QDialog::Rejected (0), which
    // closing the window gives.
    connect(m_saveAndExitButton, &QPushButton::clicked, this, [this] { done(SaveAndExit); });
    connect(m_returnToWorkButton, &QPushButton::clicked, this, [this] { done(ReturnToWork); });
    connect(m_exitWithoutSavingButton, &QPushButton::clicked, this,
            [this] { done(ExitWithoutSaving); });
}

} // namespace tolvanta
