#pragma once
// The page "Джерела(складові) невизначеності": the sources of the current evaluation. The
// main window calls it through the operations below at New, Open and navigation.

#include <QWidget>

class QAction;
class QComboBox;
class QGroupBox;
class QToolButton;

namespace tolvanta {

class TUncertCalc;

class TSourcePage : public QWidget {
    Q_OBJECT
  public:
    explicit TSourcePage(QWidget* parent = nullptr);

    // The page's commands (add, confirm, delete); the main window makes their shortcuts
    // work everywhere in it.
    QList<QAction*> Actions() const;

    // New: every field emptied, the choices at their defaults, the type B panel shown.
    void ClearForNew();
    // Open: the fields emptied; the choices of kind, distribution and method stay.
    void ClearForOpen();
    // Navigation: the editor ready for a new source, confirming enabled.
    void ResetEditor();
    // The names of the evaluation's sources in the global order, as the items of ComboBox2.
    void ShowEvaluation(const TUncertCalc& eval);

    QStringList SourceNames() const;

  private:
    QAction* MakeAction(const QString& name, const QString& caption, const QString& hint,
                        const QKeySequence& shortcut);
    QToolButton* MakeButton(const QString& name, QAction* action);

    QAction* AddNewUNC;
    QAction* MakeChanges;
    QAction* DeleteUnc;
    QGroupBox* GroupBox1;
    QComboBox* ComboBox2;
    QGroupBox* GroupBox12;
};

} // namespace tolvanta
