#pragma once
// The page "Бюджет невизначеності": the level of confidence and the output distribution of
// the current evaluation, and the results of its last calculation. The main window calls
// it at New, Open and navigation.

#include "model/budget.h"
#include "model/evaluation.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;

namespace tolvanta {

class LabeledEdit;
class WrapGrid;

// The output distribution named by a text of ComboBox7 in either language; any other text
// (the automatic choice among them) gives DistKind::None.
DistKind OutDistributionFromText(const QString& text);

class BudgetPage : public QWidget {
    Q_OBJECT
  public:
    explicit BudgetPage(QWidget* parent = nullptr);

    // New and Open: the budget hidden and emptied, every result emptied, the level of
    // confidence and the output distribution at their defaults.
    void Clear();
    // Navigation: the results of the evaluation being left are emptied.
    void ClearResults();
    // The level of confidence (throws ConvertError when it is no number, leaving the
    // evaluation as it was) and the output distribution into the evaluation.
    void StoreInto(Evaluation& eval) const;
    // A newly shown evaluation starts from the default level of confidence and the automatic
    // output distribution, whatever it stores.
    void ShowEvaluation(const Evaluation& eval);

    // A calculated budget into the table, which becomes visible with one row per entry.
    void ShowBudget(const Budget& budget);
    // The results panel; a result without a distribution sentence keeps the sentence shown,
    // one without effective degrees of freedom hides their field.
    void ShowResults(const BudgetResults& results);

    // Leaving the level of confidence: a text that is no number, or a number not strictly
    // between 0 and 1, is reported and the focus returns to the field, text as typed.
    void LabeledEdit8Exit();

    WrapGrid* BudgetGrid() const { return StringGrid3; }

  private:
    LabeledEdit* Result(const QString& name, const QString& caption, QWidget* parent);
    void ResetChoices();

    QGroupBox* BudgetBox;
    WrapGrid* StringGrid3;
    QGroupBox* ResultsBox;
    LabeledEdit* LabeledEdit8;
    QComboBox* ComboBox7;
    LabeledEdit* LabeledEdit9;
    LabeledEdit* LabeledEdit10;
    LabeledEdit* LabeledEdit11;
    LabeledEdit* LabeledEdit15;
    QLabel* Label12;
    QGroupBox* NewBox;
    LabeledEdit* LabeledEdit17;
    LabeledEdit* LabeledEdit18;
};

} // namespace tolvanta
