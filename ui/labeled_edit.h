#pragma once
// A single-line edit with its caption: the label above the edit or to its left. The widget
// carries the control's name; its edit is the focus proxy, so focusing the widget focuses
// the edit, and Exit is sent whenever the edit loses the focus (the field checks hang on it).

#include <QWidget>

class QLabel;
class QLineEdit;

namespace tolvanta {

class LabeledEdit : public QWidget {
    Q_OBJECT
  public:
    enum class LabelPosition { Above, Left };

    LabeledEdit(const QString& name, const QString& caption, QWidget* parent = nullptr,
                LabelPosition position = LabelPosition::Above);

    QString text() const;
    void setText(const QString& text);
    void clear();

    QString caption() const;
    void setCaption(const QString& caption);

    QLabel* Label() const { return m_label; }
    QLineEdit* Edit() const { return m_edit; }

  signals:
    void Exit();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLabel* m_label;
    QLineEdit* m_edit;
};

} // namespace tolvanta
