#pragma once
// Every message box, question, file dialog and modal window of the program goes through
// here, so that tests can script the user's answers: while a DialogScript exists nothing
// is shown and nothing blocks, and the answers come from its queues.

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <deque>
#include <exception>
#include <functional>

class QDialog;
class QWidget;

namespace tolvanta {

// A plain modal message box with an OK button.
void ShowMessage(QWidget* parent, const QString& text);

// The error's own text in a plain message box.
void ShowError(QWidget* parent, const std::exception& error);

// A question with the given buttons; returns the button chosen.
QMessageBox::StandardButton Ask(QWidget* parent, const QString& text,
                                QMessageBox::StandardButtons buttons);

struct FileDialogRequest {
    QString Title;
    QStringList Filters;   // "Caption (*.ext)"
    QString DefaultSuffix; // appended to a name typed without extension
};

// The chosen file, or an empty text when the user cancels. The open dialog accepts only
// existing files; the save dialog asks before an existing file is replaced.
QString ChooseOpenFile(QWidget* parent, const FileDialogRequest& request);
QString ChooseSaveFile(QWidget* parent, const FileDialogRequest& request);

// Shows a dialog modally and returns its result code.
int ExecModal(QDialog& dialog);

// The user's answers for a test. While one exists: messages are recorded instead of shown;
// questions take the next answer (Cancel when none is left); file dialogs take the next
// name (an empty name, or none left, is a cancelled dialog); a modal dialog is shown
// without blocking, the next action plays the user's part on it, and a dialog the action
// left open is rejected.
class DialogScript {
  public:
    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    void NextAnswer(QMessageBox::StandardButton answer) { Answers.push_back(answer); }
    void NextFileName(const QString& name) { FileNames.push_back(name); }
    void NextModal(std::function<void(QDialog&)> action) { ModalActions.push_back(action); }

    QString LastMessage() const { return Messages.isEmpty() ? QString() : Messages.last(); }

    std::deque<QMessageBox::StandardButton> Answers;
    std::deque<QString> FileNames;
    std::deque<std::function<void(QDialog&)>> ModalActions;
    QStringList Messages;    // every message shown, oldest first
    QStringList FileDialogs; // the title of every file dialog shown
};

} // namespace tolvanta
