#pragma once
// The count dialog "Вкажіть кількість": a type A source that is a single counted number N,
// whose standard deviation is √N. The dialog only asks; the source commands fill the panel
// when it is accepted.

#include <QDialog>

#include <cstdint>

class QPushButton;

namespace tolvanta {

class LabeledEdit;

class CountDialog : public QDialog {
    Q_OBJECT
  public:
    explicit CountDialog(QWidget* parent = nullptr);

    // The count typed, as it stands.
    QString CountText() const;
    // The count of an accepted dialog: a positive integer.
    std::int32_t Count() const { return m_countValue; }

  protected:
    // Every showing asks afresh.
    void showEvent(QShowEvent* event) override;

  private slots:
    // "ОК": a positive integer accepts the dialog; anything else is reported and the dialog
    // closes unaccepted, so the panel stays as it was.
    void onOk();

  private:
    LabeledEdit* m_count;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
    std::int32_t m_countValue = 0;
};

} // namespace tolvanta
