#pragma once
// The options dialog "Опції": the display format of numbers, written into section
// "OutFormat" of the settings file.

#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace tolvanta {

class LabeledEdit;

class OptionsDialog : public QDialog {
    Q_OBJECT
  public:
    explicit OptionsDialog(QWidget* parent = nullptr);

  public slots:
    void FormShow();
    void RadioButton1Click();
    void RadioButton2Click();
    void Button1Click();
    void Button2Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void ChooseForm(bool exponential);

    QGroupBox* GroupBox1;
    QRadioButton* RadioButton2;
    LabeledEdit* LabeledEdit1;
    QRadioButton* RadioButton1;
    LabeledEdit* LabeledEdit2;
    QPushButton* Button1;
    QPushButton* Button2;
};

} // namespace tolvanta
