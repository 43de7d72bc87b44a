#pragma once
// The page "Бюджет невизначеності": the level of confidence and the output distribution of
// the current evaluation, and the results of its last calculation. The main window calls
// it at New, Open and navigation, and marks the results out of date when the document
// changes under them or a calculation does not complete.

#include "model/budget.h"
#include "model/calculation_run.h"
#include "model/evaluation.h"

#include <QWidget>

#include <string>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;

namespace tolvanta {

class LabeledEdit;
class WrapGrid;

class BudgetPage : public QWidget {
    Q_OBJECT
  public:
    explicit BudgetPage(QWidget* parent = nullptr);

    // New and Open: the budget hidden and emptied, every result emptied, the level of
    // confidence and the output distribution at their defaults.
    void Clear();
    // Navigation: every result of the evaluation being left is emptied, so that the next
    // one shows its own results or none.
    void ClearResults();
    // The results shown, if any, stay in sight greyed under a notice that they no longer
    // belong to the document; the next budget shown takes the notice away.
    void MarkOutOfDate();
    bool ResultsOutOfDate() const { return m_outOfDate; }
    // Whether a calculated budget is in sight, current or marked out of date.
    bool ResultsShown() const { return m_resultsShown; }
    // The level of confidence and the output distribution chosen; throws as ConfidenceLevel
    // does for a level of confidence that is no number or not between 0 and 1.
    CalculationSettings Settings() const;
    // The same into the evaluation; throws as Settings does, leaving the evaluation as it was.
    void StoreInto(Evaluation& eval) const;
    // The level of confidence and the output distribution an evaluation stores; a code that
    // names no output distribution shows as the automatic choice.
    void ShowEvaluation(const Evaluation& eval);

    // The choices as the user left them, the level of confidence as typed, for the undo
    // history; shown again, they count as no edit.
    struct TypedChoices {
        QString Confidence;
        int OutDistribution = 0; // the item of the list
    };
    TypedChoices Typed() const;
    void ShowTyped(const TypedChoices& choices);

    // A calculated budget into the table, which becomes visible with one row per entry.
    void ShowBudget(const Budget& budget);
    // The results panel; a result without a distribution sentence keeps the sentence shown,
    // one without effective degrees of freedom hides their field.
    void ShowResults(const BudgetResults& results);
    // The check of the coverage factor of the evaluation just calculated, with the choice of
    // output distribution it was calculated with: the caution beside the results, and the
    // notes on how correlated sources entered nu_eff, hidden when there is none. Throws as
    // CheckCoverageFactor does.
    void ShowCoverageCheck(const Evaluation& eval, char decimalSeparator);
    // The sources of the evaluation just calculated that its formula does not use, in a
    // line under the results, hidden when there are none.
    void ShowUnusedSources(const Evaluation& eval);
    // Whether the results shown were calculated with the output distribution left to the
    // program, for the report of these results.
    bool AutomaticDistributionShown() const { return m_automaticDistributionShown; }

    WrapGrid* BudgetGrid() const { return m_budgetGrid; }

  signals:
    // The user changed the level of confidence or the output distribution.
    void ChoicesEdited();
    // The user chose an output distribution or left the level of confidence: the choices
    // stand as a step of the undo history.
    void ChoicesSettled();

  private slots:
    // A text that is no number, or a number not strictly between 0 and 1, is reported and
    // the focus returns to the field, text as typed.
    void onConfidenceLeft();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    LabeledEdit* Result(const QString& name, const QString& caption, QWidget* parent);
    void ShowChoices(double confidence, DistKind distribution);
    void SetResultsInSight(bool current);

    QGroupBox* m_budgetBox;
    WrapGrid* m_budgetGrid;
    QGroupBox* m_resultsBox;
    LabeledEdit* m_confidence;
    QLabel* m_outDistributionLabel;
    QComboBox* m_outDistribution;
    LabeledEdit* m_coverageFactor;
    LabeledEdit* m_stdUncert;
    LabeledEdit* m_expandedUncert;
    LabeledEdit* m_effDegFree;
    QLabel* m_distributionSentence;
    LabeledEdit* m_welchSatterthwaite;
    LabeledEdit* m_statement;
    QLabel* m_coverageWarning;
    QLabel* m_unusedSources;
    std::vector<std::string> m_unusedNames; // kept to name them again in another language
    bool m_automaticDistributionShown = true;
    QGroupBox* m_relativeBox;
    LabeledEdit* m_relativeStdUncert;
    LabeledEdit* m_relativeExpandedUncert;
    QLabel* m_outOfDateNotice;
    bool m_resultsShown = false;
    bool m_outOfDate = false;
    bool m_resettingChoices = false;
};

} // namespace tolvanta
