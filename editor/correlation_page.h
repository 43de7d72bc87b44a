#pragma once
// The page "Кореляція": the correlation coefficients between the sources of the current
// evaluation. Its grid is the working copy of the evaluation's matrix: the main window
// shows an evaluation into it and stores it back at navigation and saving, and the source
// commands keep its rows and columns in step with the sources.

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tolvanta {

class CorrelationGrid;
class Document;
class FieldChecks;
class Evaluation;

class CorrelationPage : public QWidget {
    Q_OBJECT
  public:
    // The page works on the current evaluation of the document.
    explicit CorrelationPage(Document& document, QWidget* parent = nullptr);

    // New and Open: a grid of one empty cell, the pair and the coefficient emptied.
    void Clear();
    // The evaluation's matrix into the grid, its source names into the pair selectors.
    void ShowEvaluation(const Evaluation& eval);
    // The grid back into the evaluation's matrix; a cell that is no number throws
    // ConvertError and leaves the matrix as it was.
    void StoreInto(Evaluation& eval) const;

    // For the source commands. After a source was added with global index g: its row and
    // column with the name, its coefficients "0" and its own cell "1"; every coefficient
    // set before stays with its pair. Before the source with global index g is removed:
    // its row and column go. An index outside the grid changes nothing.
    void InsertGridSource(int g, const QString& name);
    void RemoveGridSource(int g);

    const CorrelationGrid& Grid() const { return *m_grid; }

    // The pair selectors offer these names: the names of the source page.
    void SetSourceNames(const QStringList& names);

  signals:
    // The page was shown; the main window answers with SetSourceNames.
    void Shown();
    // A coefficient was written into the grid.
    void CoefficientSet();

  protected:
    void showEvent(QShowEvent* event) override;

  private slots:
    // A coefficient clicked in the grid chooses its pair.
    void onCellClicked(const QModelIndex& index);
    void onPairEdited();
    void onCoefficientLeft();
    void onSetCoefficient();
    void onCalculateCoefficient();

  private:
    Document& m_document;
    CorrelationGrid* m_grid;
    FieldChecks* m_checks;

    QGroupBox* m_matrixBox;
    QTableView* m_matrixView;
    QGroupBox* m_pairBox;
    QComboBox* m_firstSource;
    QLabel* m_correlatesWithLabel;
    QComboBox* m_secondSource;
    QLabel* m_coefficientLabel;
    QLineEdit* m_coefficient;
    QPushButton* m_setCoefficientButton;
    QPushButton* m_calculateButton;
};

} // namespace tolvanta
