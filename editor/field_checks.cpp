#include "editor/field_checks.h"

#include "ui/dialogs.h"

#include <QFocusEvent>
#include <QTimer>
#include <QWidget>

namespace tolvanta {

namespace {
// Set while a refused field takes the focus back: the control losing it then is not checked.
bool ReturningFocus = false;
} // namespace

FieldChecks::FieldChecks(QWidget* owner) : QObject(owner), m_owner(owner) {}

void FieldChecks::Watch(QWidget* field, std::function<void()> check)
{
    m_checks[field] = std::move(check);
    field->installEventFilter(this);
}

void FieldChecks::Refuse(QWidget* field, const QString& message)
{
    ShowMessage(m_owner, message);
    ReturningFocus = true;
    field->setFocus(Qt::OtherFocusReason);
    ReturningFocus = false;
}

bool FieldChecks::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && !ReturningFocus) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        const auto check = m_checks.find(watched);
        if (check != m_checks.end() && reason != Qt::PopupFocusReason &&
            reason != Qt::ActiveWindowFocusReason)
            // The focus change completes first, so a message box or a focus returned
            // does not interfere with it.
            QTimer::singleShot(0, this, check->second);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tolvanta
