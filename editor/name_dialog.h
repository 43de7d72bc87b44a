#pragma once
// The name dialog "Введіть позначення змінної": the variable name of a new source. It has
// no way out but "OK", and it does not let the name field be left empty.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tolvanta {

class NameDialog : public QDialog {
    Q_OBJECT
  public:
    explicit NameDialog(QWidget* parent = nullptr);

    QString Name() const;
    // The field emptied for the next new source.
    void Clear();

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private slots:
    void onOk();

  private:
    QLabel* m_nameLabel;
    QLineEdit* m_name;
    QPushButton* m_okButton;
};

} // namespace tolvanta
