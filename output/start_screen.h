#pragma once
// The start screen: the program's first window, unless the user asked not to see it again.
// It shows the start text of the interface language and leads to the main window.

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

namespace tolvanta {

class StartScreen : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kClientWidth = 492;
    static constexpr int kClientHeight = 366;

    explicit StartScreen(QWidget* parent = nullptr);

    // Whether the program starts with this window: "Show" of section "StartScreen", shown
    // unless it reads 0.
    static bool Wanted();

    // The window shown when the start screen is left.
    void SetMainWindow(QWidget* mainWindow) { m_mainWindow = mainWindow; }

    // Empties the label and refills it from the start text of the interface language; runs
    // each time the window becomes active.
    void LoadText();

    // Closes the start screen for good and ends the program; called when the main window
    // closes.
    void CloseProgram();

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private slots:
    // Hides the start screen and shows the main window: the button, any key and closing the
    // window all do this.
    void onContinue();
    void onDontShowAgainToggled(bool checked);

  private:
    void RetranslateUi();

    QLabel* m_startText;
    QPushButton* m_continueButton;
    QCheckBox* m_dontShowAgain;
    QWidget* m_mainWindow = nullptr;
    bool m_ending = false;
    // The last refill could not open the file: the error is not repeated when the closed
    // message box hands the activation back.
    bool m_textMissing = false;
};

} // namespace tolvanta
