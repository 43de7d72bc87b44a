/*
 * Keeps asking for a name until the user confirms one that is not empty. onOk accepts only with
 * text in the field, Escape is swallowed, and a close request from the window system is ignored
 * until the dialog has been accepted. A focus-out filter on the field pulls focus back while it is
 * empty. Name reads the field and Clear empties it, so one dialog can be reused for each new
 * source.
 */
#include "editor/name_dialog.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace tolvanta {

// Customized flags with only a title hint ask for a title bar without the usual close and system
// buttons.
NameDialog::NameDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("nameDialog");
    setWindowTitle(tr("Введіть позначення змінної"));

    m_nameLabel = new QLabel(tr("Змінна:"), this);
    m_nameLabel->setObjectName("nameLabel");
    m_name = new QLineEdit(this);
    m_name->setObjectName("name");
    m_nameLabel->setBuddy(m_name);
    // The filter lets eventFilter see the field's focus-out events.
    m_name->installEventFilter(this);
    m_okButton = new QPushButton(tr("OK"), this);
    m_okButton->setObjectName("okButton");
    // As the default button, Enter in the field runs onOk.
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &NameDialog::onOk);

    auto* field = new QHBoxLayout;
    field->addWidget(m_nameLabel);
    field->addWidget(m_name, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(field);
    layout->addWidget(m_okButton, 0, Qt::AlignRight);
    setMinimumWidth(300);
}

QString NameDialog::Name() const
{
    return m_name->text();
}

void NameDialog::Clear()
{
    m_name->clear();
}

void NameDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs after the base handler, so the field gets keyboard focus on every showing.
    m_name->setFocus();
}

// A source needs a name: "OK" with an empty field keeps the dialog open.
void NameDialog::onOk()
{
    if (m_name->text().isEmpty()) {
        m_name->setFocus();
        return;
    }
    accept();
}

// Escape and the window's close request have no part here: the name is asked for.
void NameDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void NameDialog::closeEvent(QCloseEvent* event)
{
    // Only spontaneous closes (from the window system) are blocked; close() called by code, or any
    // close after acceptance, goes through.
    if (event->spontaneous() && result() != QDialog::Accepted)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

// Leaving the empty field for another control of the dialog brings the focus back.
bool NameDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_name && event->type() == QEvent::FocusOut && m_name->text().isEmpty()) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost to another window or to a popup is left alone, so switching applications or
        // opening a menu is not fought.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible())
            QTimer::singleShot(0, m_name, [this] {
                if (isVisible() && m_name->text().isEmpty())
                    m_name->setFocus();
            });
    }
    // The event is passed on, so the field still handles its own focus-out.
    return QDialog::eventFilter(watched, event);
}

} // namespace tolvanta
