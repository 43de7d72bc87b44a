#pragma once
// The main window: one document (a main evaluation and its nested evaluations), the list of
// its evaluations at the left and four pages: the model, the sources, the correlations and
// the budget. It owns the document state and the document commands.

#include "model/document.h"

#include <QMainWindow>
#include <QPointer>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace tolvanta {

class AboutDialog;
class BudgetPage;
class CalculateCommand;
class ExitDialog;
class CorrelationPage;
class FormulaDialog;
class LabeledEdit;
class ParetoWindow;
class SourcePage;
class OptionsDialog;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The document: m_document.Evaluations (entry 0 the main evaluation, mirrored by ListBox1)
    // and m_document.CurrentEvaluation (the one the pages show, the selected entry).
    Document& document() { return m_document; }
    QString CurrentFileName; // the file Save writes; empty for a new document or an example
    bool HasResults = false; // a calculation was done since the last New or Open
    bool CloseAllowed = true;

    // Replaces the document by the one in the file. A file that cannot be read throws
    // TolvantaError and leaves the document and the window as they were.
    void LoadDocument(const QString& fileName);
    // Open without its dialog: loads the file and makes it the current file; a file that
    // cannot be read is reported and changes nothing. False when it was not opened.
    bool OpenFile(const QString& fileName);
    // Stores the pages into the current evaluation and writes the whole document, then
    // reports the outcome in a message box; false when the file was not written.
    bool SaveDocument(const QString& fileName);
    // The model page and the correlation grid into the current evaluation. A correlation
    // that is no number throws ConvertError after the texts were stored.
    void StoreModelPage();

    SourcePage* sourcePage() const { return TabSheet2; }
    CorrelationPage* correlationPage() const { return TabSheet4; }
    BudgetPage* budgetPage() const { return TabSheet3; }
    FormulaDialog* formulaDialog() const { return Formula; }

    // The typeset model equation of the model page: the largest size up to 13 points at
    // which it fits its box.
    void DrawFormula();
    // The formula editor on the model page's texts; errorPosition > 0 selects the faulty
    // character of the formula. On OK the texts come back, the picture is redrawn and the
    // list entry follows a new result name.
    void ShowFormulaEditor(int errorPosition = 0);

  public slots:
    void FormActivate();
    void ListBox1Click();
    void N7Click();
    void N10Click();
    void N8Click();
    void N9Click();
    void N11Click();
    void N12Click();
    void N13Click();
    void N14Click();
    void N5Click();
    void N15Click();
    void N16Click();
    void N19Click();
    void N4320011Click();
    void N18Click();
    void A11Click();
    void Edit3Enter();
    void Edit3Exit();
    void Edit3Change();
    void bChangeClick();
    void ImageClick();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class SaveOutcome { Saved, Failed, Cancelled };

    Document m_document;

    void CreateActions();
    void CreateMenus();
    QWidget* CreateModelPage();
    QAction* MakeAction(const QString& name, const QString& caption, const QString& hint,
                        const QKeySequence& shortcut, void (MainWindow::*handler)());

    void ShowEvaluation(const Evaluation& eval);
    void FillEvaluationList();
    QString EntryText(int index) const;
    void SelectEntry(int index);
    void OpenExample(int index);
    void ChooseLanguage(bool ukrainian);
    SaveOutcome SaveToCurrentFile();
    SaveOutcome SaveWithNewName();
    SaveOutcome SaveDialog1CanClose(const QString& fileName);
    bool FormCloseQuery();
    void FocusWindowChanged(QWindow* window);

    QAction* New;
    QAction* Open;
    QAction* Save;
    QAction* SaveAs;
    QAction* Exit;
    QAction* Calculate;
    QAction* ShowReport;
    QAction* Options;
    QAction* Pareto;
    QMenu* N3;
    QMenu* N1;
    QMenu* N2;
    QMenu* N4;
    QAction* N15;
    QAction* N16;
    QAction* N6;

    QListWidget* ListBox1;
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    SourcePage* TabSheet2;
    CorrelationPage* TabSheet4;
    BudgetPage* TabSheet3;

    QPlainTextEdit* Memo1;
    QPlainTextEdit* Memo3;
    QGroupBox* FormulaBox;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QPushButton* bChange;
    LabeledEdit* LabeledEdit13;
    QGroupBox* sGroupBox1;
    QLabel* Image;

    AboutDialog* AboutBox;
    OptionsDialog* fmOptions;
    ParetoWindow* ParetoForm;
    CalculateCommand* m_calculateCommand;
    FormulaDialog* Formula;
    ExitDialog* ConfirmDlg;

    QString OldName;
    bool Activated_ = false;
    QPointer<QWindow> LastFocusWindow_;
};

} // namespace tolvanta
