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

NameDialog::NameDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("NewDialog");
    setWindowTitle(tr("Введіть позначення змінної"));

    Label1 = new QLabel(tr("Змінна:"), this);
    Label1->setObjectName("Label1");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Label1->setBuddy(Edit1);
    Edit1->installEventFilter(this);
    OKBtn = new QPushButton(tr("OK"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &NameDialog::OKBtnClick);

    auto* field = new QHBoxLayout;
    field->addWidget(Label1);
    field->addWidget(Edit1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(field);
    layout->addWidget(OKBtn, 0, Qt::AlignRight);
    setMinimumWidth(300);
}

QString NameDialog::Name() const
{
    return Edit1->text();
}

void NameDialog::Clear()
{
    Edit1->clear();
}

void NameDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Edit1->setFocus();
}

// A source needs a name: "OK" with an empty field keeps the dialog open.
void NameDialog::OKBtnClick()
{
    if (Edit1->text().isEmpty()) {
        Edit1->setFocus();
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
    if (event->spontaneous() && result() != QDialog::Accepted)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

// Leaving the empty field for another control of the dialog brings the focus back.
bool NameDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1 && event->type() == QEvent::FocusOut && Edit1->text().isEmpty()) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible())
            QTimer::singleShot(0, Edit1, [this] {
                if (isVisible() && Edit1->text().isEmpty())
                    Edit1->setFocus();
            });
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tolvanta
