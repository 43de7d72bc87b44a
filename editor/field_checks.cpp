/*
 * Watch registers a field's check and filters its events. A focus-out from a watched field
 * schedules Check on the event loop, and the check may call Refuse. Refuse tints the field, sets
 * the message as its tooltip and the "refused" property, shows the message and pulls the focus
 * back. The file-wide ReturningFocus flag keeps the focus-out caused by that pull from being
 * checked. A text change restores the palette and tooltip saved at first marking.
 */
#include "editor/field_checks.h"

#include "ui/dialogs.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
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
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        connect(edit, &QLineEdit::textChanged, this, [this, field] { Unmark(field); });
}

void FieldChecks::Refuse(QWidget* field, const QString& message)
{
    // Refuse is silent only during the field's own leave check and only when the field is already
    // marked. A Refuse from elsewhere, such as a button, always speaks.
    if (field == m_checking && m_marks.count(field))
        return;
    SetMark(field, message);
    ShowMessage(m_owner, message);
    ReturningFocus = true;
    field->setFocus(Qt::OtherFocusReason);
    ReturningFocus = false;
}

void FieldChecks::Check(QWidget* field)
{
    const auto check = m_checks.find(field);
    if (check == m_checks.end())
        return;
    m_checking = field;
    check->second();
    m_checking = nullptr;
}

void FieldChecks::SetMark(QWidget* field, const QString& message)
{
    // The palette and tooltip are saved only at first marking, so a repeated refusal never saves
    // the tint as the original.
    auto [mark, added] = m_marks.try_emplace(field);
    if (added) {
        mark->second.Palette = field->palette();
        mark->second.ToolTip = field->toolTip();
    }
    QPalette tinted = mark->second.Palette;
    tinted.setColor(QPalette::Base, QColor(0xff, 0xe4, 0xe1));
    field->setPalette(tinted);
    field->setToolTip(message);
    field->setProperty("refused", true);
}

void FieldChecks::Unmark(QWidget* field)
{
    const auto mark = m_marks.find(field);
    if (mark == m_marks.end())
        return;
    field->setPalette(mark->second.Palette);
    field->setToolTip(mark->second.ToolTip);
    field->setProperty("refused", false);
    m_marks.erase(mark);
}

bool FieldChecks::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && !ReturningFocus) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Popups, such as a combo's list, and switches to another window do not count as leaving
        // the field.
        if (m_checks.count(watched) && reason != Qt::PopupFocusReason &&
            reason != Qt::ActiveWindowFocusReason) {
            // The focus change completes first, so a message box or a focus returned
            // does not interfere with it.
            QPointer<QWidget> field = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, this, [this, field] {
                if (field)
                    Check(field);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tolvanta
