#pragma once
// The page "Кореляція": the correlation coefficients between the sources of the current
// evaluation. Its grid is the working copy of the evaluation's matrix: the main window
// shows an evaluation into it and stores it back at navigation and saving.

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tolvanta {

class TUncertCalc;

class TCorrelationPage : public QWidget {
    Q_OBJECT
  public:
    explicit TCorrelationPage(QWidget* parent = nullptr);

    // New and Open: a grid of one empty cell, the pair and the coefficient emptied.
    void Clear();
    // The evaluation's matrix into the grid, its source names into the pair selectors.
    void ShowEvaluation(const TUncertCalc& eval);
    // The grid back into the evaluation's matrix; a cell that is no number throws
    // EConvertError and leaves the matrix as it was.
    void StoreInto(TUncertCalc& eval) const;

  private:
    QGroupBox* GroupBox5;
    QTableWidget* StringGrid2;
    QGroupBox* GroupBox8;
    QComboBox* ComboBox5;
    QLabel* Label8;
    QComboBox* ComboBox6;
    QLabel* Label9;
    QLineEdit* Edit5;
    QPushButton* Button4;
    QPushButton* CalcBtn;
};

} // namespace tolvanta
