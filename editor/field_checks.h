#pragma once
// Checks that run when the user leaves a field. A check runs once the focus has settled in
// the control the user went to; a popup or another window taking the focus is no leaving.
// A check that refuses the text shows its message and puts the focus back into the field;
// the control the focus had gone to is then left without its own check, so two refused
// fields never pull the focus to and fro. A refused field is marked (tinted, the message as
// its tooltip, the property "refused" true) until its text changes; leaving it again with
// the text still as refused says nothing more and lets the user go on.

#include <QObject>
#include <QPalette>
#include <QString>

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
    // its edit), a line edit.
    void Watch(QWidget* field, std::function<void()> check);

    // Shows the message, marks the field and returns the focus to it; from a check on
    // leaving, a text refused already is left marked without another word.
    void Refuse(QWidget* field, const QString& message);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Mark {
        QPalette Palette;
        QString ToolTip;
    };

    void Check(QWidget* field);
    void SetMark(QWidget* field, const QString& message);
    void Unmark(QWidget* field);

    QWidget* m_owner;
    std::map<QObject*, std::function<void()>> m_checks;
    std::map<QWidget*, Mark> m_marks;
    QWidget* m_checking = nullptr; // the field whose check on leaving runs
};

} // namespace tolvanta
