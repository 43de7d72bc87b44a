#pragma once
// The exit dialog "Вихід": save the current work, return to it, or leave without saving.

#include <QDialog>

class QLabel;
class QPushButton;

namespace tolvanta {

class ExitDialog : public QDialog {
    Q_OBJECT
  public:
    // Result codes of exec(); closing the dialog any other way gives QDialog::Rejected.
    enum Answer { SaveAndExit = 1, ReturnToWork = 2, ExitWithoutSaving = 3 };

    explicit ExitDialog(QWidget* parent = nullptr);

  private:
    QLabel* m_question;
    QPushButton* m_saveAndExitButton;
    QPushButton* m_returnToWorkButton;
    QPushButton* m_exitWithoutSavingButton;
};

} // namespace tolvanta
