/*
 * Builds the caption-and-edit pair, passes text calls straight through to the inner line edit, and
 * watches that edit with an event filter so that only real departures from the field raise Exit.
 */
#include "ui/labeled_edit.h"

#include <QBoxLayout>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>

namespace tolvanta {

LabeledEdit::LabeledEdit(const QString& name, const QString& caption, QWidget* parent,
                         LabelPosition position)
    : QWidget(parent), m_label(new QLabel(caption, this)), m_edit(new QLineEdit(this))
{
    setObjectName(name);
    m_edit->setObjectName(name + "Edit");
    // The label's mnemonic then moves the focus into the edit.
    m_label->setBuddy(m_edit);
    setFocusProxy(m_edit);
    m_edit->installEventFilter(this);

    // The cast gives both branches of the conditional one common type, QBoxLayout.
    auto* layout = position == LabelPosition::Above
                       ? static_cast<QBoxLayout*>(new QVBoxLayout(this))
                       : new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_label);
    // Stretch 1 lets the edit take all spare room while the label keeps its natural size.
    layout->addWidget(m_edit, 1);
}

QString LabeledEdit::text() const
{
    return m_edit->text();
}

void LabeledEdit::setText(const QString& text)
{
    m_edit->setText(text);
}

void LabeledEdit::clear()
{
    m_edit->clear();
}

QString LabeledEdit::caption() const
{
    return m_label->text();
}

void LabeledEdit::setCaption(const QString& caption)
{
    m_label->setText(caption);
}

bool LabeledEdit::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving for a popup menu or another window is no leaving of the field.
    if (watched == m_edit && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            emit Exit();
    }
    // The event is never consumed here, so the edit still handles its own focus-out.
    return QWidget::eventFilter(watched, event);
}

} // namespace tolvanta
