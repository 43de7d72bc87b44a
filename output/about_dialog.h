#pragma once
// The about box: product, version, authors and contacts. Not modal; showing it again while
// it is open brings it forward.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QTextEdit;

namespace tolvanta {

class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kClientWidth = 442;
    static constexpr int kClientHeight = 225;

    explicit AboutDialog(QWidget* parent = nullptr);

    // The about command: fills the texts of the interface language and shows the box, or
    // brings it forward when it is open.
    void ShowBox();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void FillTexts();

    QFrame* m_panel;
    QTextEdit* m_aboutText;
    QLabel* m_programIcon;
    QPushButton* m_closeButton;
};

} // namespace tolvanta
