/*
 * Routes every message box, question, file dialog and modal dialog through one place so tests can
 * stand in for the user. While a DialogScript exists, its constructor having stored it in the
 * file-level pointer, each call records what would have been shown. It then takes its answer from
 * the script's queues instead of waiting for input. Without a script, the real Qt dialogs run.
 */
#include "ui/dialogs.h"

#include "model/errors.h"
#include "ui/interface_language.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>

namespace tolvanta {

namespace {

DialogScript* Script = nullptr;

// An empty queue gives the fallback value: an empty file name, Cancel, or no action.
template <class T> T TakeFront(std::deque<T>& queue, T whenEmpty)
{
    if (queue.empty())
        return whenEmpty;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

QString ChooseFile(QWidget* parent, const FileDialogRequest& request, QFileDialog::AcceptMode mode)
{
    if (Script) {
        // Only the title is recorded; no dialog is built.
        Script->FileDialogs << request.Title;
        return TakeFront(Script->FileNames, QString());
    }
    QFileDialog dialog(parent, request.Title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setNameFilters(request.Filters);
    dialog.setDefaultSuffix(request.DefaultSuffix);
    // A cancelled dialog, or one with no selection, returns an empty string, just as a script with
    // no names left does.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

} // namespace

DialogScript::DialogScript()
{
    Script = this;
}

DialogScript::~DialogScript()
{
    Script = nullptr;
}

void ShowMessage(QWidget* parent, const QString& text)
{
    if (Script) {
        Script->Messages << text;
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok,
                    parent);
    box.exec();
}

void ShowError(QWidget* parent, const std::exception& error)
{
    ShowMessage(parent, QString::fromStdString(ErrorText(error, UkrainianUi)));
}

QMessageBox::StandardButton Ask(QWidget* parent, const QString& text,
                                QMessageBox::StandardButtons buttons)
{
    if (Script) {
        Script->Messages << text;
        return TakeFront(Script->Answers, QMessageBox::Cancel);
    }
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text, buttons, parent);
    // exec() returns the value of the button clicked.
    return QMessageBox::StandardButton(box.exec());
}

QString ChooseOpenFile(QWidget* parent, const FileDialogRequest& request)
{
    return ChooseFile(parent, request, QFileDialog::AcceptOpen);
}

QString ChooseSaveFile(QWidget* parent, const FileDialogRequest& request)
{
    return ChooseFile(parent, request, QFileDialog::AcceptSave);
}

int ExecModal(QDialog& dialog)
{
    if (!Script)
        return dialog.exec();
    // Set in advance so that an action that neither accepts nor rejects leaves the result
    // Rejected.
    dialog.setResult(QDialog::Rejected);
    dialog.setModal(true); // as exec() would show it, without waiting for the user
    dialog.show();
    if (auto action = TakeFront(Script->ModalActions, std::function<void(QDialog&)>()))
        action(dialog);
    // A dialog still open after its action is rejected. The result returned is whatever the action
    // left, for example Accepted after accept().
    if (dialog.isVisible())
        dialog.reject();
    return dialog.result();
}

} // namespace tolvanta
