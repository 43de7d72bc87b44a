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

    const CorrelationGrid& Grid() const { return *Grid_; }

  signals:
    // The page was shown; the main window answers with TabSheet4Show.
    void Shown();

  public slots:
    // The pair selectors offer the names of the source page.
    void TabSheet4Show(const QStringList& names);
    void ComboBox5Change();
    void Edit5Exit();
    void Button4Click();
    void CalcBtnClick();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void SelectPairOfCell(const QModelIndex& index);

    Document& Document_;
    CorrelationGrid* Grid_;
    FieldChecks* Checks_;

    QGroupBox* GroupBox5;
    QTableView* StringGrid2;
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
