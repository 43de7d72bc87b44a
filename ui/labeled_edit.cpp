#include "ui/labeled_edit.h"

#include <QBoxLayout>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>

namespace tolvanta {

LabeledEdit::LabeledEdit(const QString& name, const QString& caption, QWidget* parent,
                           LabelPosition position)
    : QWidget(parent), Label_(new QLabel(caption, this)), Edit_(new QLineEdit(this))
{
    setObjectName(name);
    Edit_->setObjectName(name + "Edit");
    Label_->setBuddy(Edit_);
    setFocusProxy(Edit_);
    Edit_->installEventFilter(this);

    auto* layout = position == LabelPosition::Above
                       ? static_cast<QBoxLayout*>(new QVBoxLayout(this))
                       : new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(Label_);
    layout->addWidget(Edit_, 1);
}

QString LabeledEdit::text() const
{
    return Edit_->text();
}

void LabeledEdit::setText(const QString& text)
{
    Edit_->setText(text);
}

void LabeledEdit::clear()
{
    Edit_->clear();
}

QString LabeledEdit::caption() const
{
    return Label_->text();
}

void LabeledEdit::setCaption(const QString& caption)
{
    Label_->setText(caption);
}

bool LabeledEdit::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving for a popup menu or another window is no leaving of the field.
    if (watched == Edit_ && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            emit Exit();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tolvanta
