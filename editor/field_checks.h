#pragma once
// Checks that run when the user leaves a field. A check runs once the focus has settled in
// the control the user went to; a popup or another window taking the focus is no leaving.
// A check that refuses the text shows its message and puts the focus back into the field;
// the control the focus had gone to is then left without its own check, so two refused
// fields never pull the focus to and fro.

#include <QObject>

#include <functional>
#include <map>

class QWidget;

namespace tolvanta {

class FieldChecks : public QObject {
    Q_OBJECT
  public:
    // owner: the parent of the message boxes.
    explicit FieldChecks(QWidget* owner);

    // field: the widget that holds the focus while the user types (for a labelled edit,
    // its edit).
    void Watch(QWidget* field, std::function<void()> check);

    // Shows the message and returns the focus to the field.
    void Refuse(QWidget* field, const QString& message);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* m_owner;
    std::map<QObject*, std::function<void()>> m_checks;
};

} // namespace tolvanta
