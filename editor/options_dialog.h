#pragma once
// The options dialog "Опції": the display format of numbers, written into section
// "OutFormat" of the settings file, and the paper of the report and the laboratory it names,
// written into section "Report".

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

  protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private slots:
    void onConfirm();

  private:
    void ReadSettings();
    void ChooseForm(bool exponential);

    QGroupBox* m_numberFormatBox;
    QRadioButton* m_ordinaryForm;
    LabeledEdit* m_ordinaryDigits;
    QRadioButton* m_exponentialForm;
    LabeledEdit* m_exponentialDigits;
    QGroupBox* m_paperBox;
    QRadioButton* m_a4Paper;
    QRadioButton* m_letterPaper;
    QGroupBox* m_laboratoryBox;
    LabeledEdit* m_laboratory;
    LabeledEdit* m_laboratoryAddress;
    QPushButton* m_confirmButton;
    QPushButton* m_closeButton;
};

} // namespace tolvanta
