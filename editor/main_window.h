#pragma once
// The main window: one document (a main evaluation and its nested evaluations), the list of
// its evaluations at the left and four pages: the model, the sources, the correlations and
// the budget. It owns the document state and the document commands: a modified document is
// offered for saving before it is replaced or the program ends, and results shown stop
// counting as results once what they were calculated from changes.

#include "model/document.h"

#include <QMainWindow>
#include <QPointer>

#include <map>
#include <string>

#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabWidget;

namespace tolvanta {

class AboutDialog;
class BudgetPage;
class DocumentHistory;
struct DocumentState;
class CalculateCommand;
class ConformityCommand;
class ExitDialog;
class CorrelationPage;
class FormulaDialog;
class LabeledEdit;
class MonteCarloCommand;
class ParetoWindow;
class SourcePage;
class OptionsDialog;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The document: m_document.Evaluations (entry 0 the main evaluation, mirrored by the
    // evaluation list) and m_document.CurrentEvaluation (the one the pages show, the
    // selected entry).
    Document& document() { return m_document; }
    // The file Save writes; empty for a new document or an example.
    const QString& currentFileName() const { return m_currentFileName; }
    // The results shown belong to the document as it is: a calculation completed and nothing
    // it reads changed since. Pareto and the report need them.
    bool hasResults() const { return m_hasResults; }
    // The answer of the exit dialog to the last attempt to close the window.
    bool closeAllowed() const { return m_closeAllowed; }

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
    // A change the calculation reads, made by the pages or the source commands: a step of
    // the undo history, the document modified and the results shown out of date. False,
    // and none of these, when the document is as it was.
    bool DocumentEdited();
    // A change the calculation does not read (the order of the table of sources): a step of
    // the undo history and the document modified; the results stay those of the document.
    void DocumentRearranged();
    // What a command tells without asking anything: a note in the status bar, which leaves
    // the user's hands on the work.
    void Inform(const QString& text);
    // The undo history: every change of the document is a step, recorded when the change is
    // made or, for typed texts, when the field is left.
    DocumentHistory& history() const { return *m_history; }

    SourcePage* sourcePage() const { return m_sourcePage; }
    CorrelationPage* correlationPage() const { return m_correlationPage; }
    BudgetPage* budgetPage() const { return m_budgetPage; }
    FormulaDialog* formulaDialog() const { return m_formulaDialog; }
    // The source commands add and remove entries of the evaluation list as they add and
    // remove nested evaluations, and act only while the source page is the page shown.
    QListWidget* evaluationList() const { return m_evaluationList; }
    QTabWidget* pages() const { return m_pages; }

    // The typeset model equation of the model page: the largest size up to 13 points at
    // which it fits its box.
    void DrawFormula();
    // The formula editor on the model page's texts; errorStart > 0 selects the faulty text
    // of the formula, errorLength characters from there. On OK the texts come back, the
    // picture is redrawn and the list entry follows a new result name.
    void ShowFormulaEditor(int errorStart = 0, int errorLength = 1);

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private slots:
    void onNew();
    void onOpen();
    void onSave();
    void onSaveAs();
    void onExit();
    void onCalculate();
    void onMonteCarlo();
    void onConformity();
    void onReport();
    void onOptions();
    void onPareto();
    void onOpenExample(int index);
    void onOpenRecent(const QString& fileName);
    void onUndo();
    void onRedo();
    void onLanguageChosen(bool ukrainian);
    void onEvaluationSelected();
    void onResultNameEntered();
    void onResultNameLeft();
    void onResultNameEdited();
    void onFocusWindowChanged(QWindow* window);

  private:
    enum class SaveOutcome { Saved, Failed, Cancelled };

    void CreateActions();
    void CreateMenus();
    QWidget* CreateModelPage();
    QAction* MakeAction(const QString& name, const QString& caption, const QString& hint,
                        const QKeySequence& shortcut, void (MainWindow::*handler)());

    void ShowMainEvaluation();
    void ShowEvaluation(const Evaluation& eval);
    void FillEvaluationList();
    QString EntryText(int index) const;
    void SelectEntry(int index);
    void SetHasResults(bool hasResults);
    void MarkResultsOutOfDate();
    void SetModified(bool modified);
    void ShowDocumentName();
    void NewDocument();
    bool MayReplaceDocument(const QString& command);
    SaveOutcome SaveToCurrentFile();
    SaveOutcome SaveWithNewName();
    SaveOutcome SaveUnderName(const QString& fileName);
    bool ConfirmClose();
    bool OpenReplacing(const QString& fileName);
    void FillRecentMenu();
    void RestoreWindowState();
    void RestoreSplitterState();
    void SaveWindowState() const;

    void KeepResults(bool shown, bool outOfDate);
    void ShowKeptResults();

    std::optional<DocumentState> CurrentState();
    void BeginHistory();
    void RecordEdit();
    bool AskReportDetails();
    void FollowInHistory();
    void RestoreState(const DocumentState& state);

    Document m_document;
    QString m_currentFileName;
    bool m_hasResults = false;
    bool m_closeAllowed = true;

    QAction* m_newAction;
    QAction* m_openAction;
    QAction* m_saveAction;
    QAction* m_saveAsAction;
    QAction* m_exitAction;
    QAction* m_calculateAction;
    QAction* m_monteCarloAction;
    QAction* m_conformityAction;
    QAction* m_reportAction;
    QAction* m_optionsAction;
    QAction* m_paretoAction;
    QMenu* m_examplesMenu;
    QMenu* m_fileMenu;
    QMenu* m_recentMenu;
    QMenu* m_editMenu;
    QAction* m_undoAction;
    QAction* m_redoAction;
    QMenu* m_workMenu;
    QMenu* m_languageMenu;
    QAction* m_ukrainianAction;
    QAction* m_russianAction;
    QAction* m_aboutAction;

    QSplitter* m_splitter;
    QListWidget* m_evaluationList;
    QTabWidget* m_pages;
    QWidget* m_modelPage;
    SourcePage* m_sourcePage;
    CorrelationPage* m_correlationPage;
    BudgetPage* m_budgetPage;

    QPlainTextEdit* m_description;
    QPlainTextEdit* m_modelDescription;
    QGroupBox* m_formulaBox;
    QLineEdit* m_resultName;
    QLineEdit* m_formula;
    QPushButton* m_editFormulaButton;
    LabeledEdit* m_resultUnit;
    QGroupBox* m_equationBox;
    QLabel* m_equationPicture;

    AboutDialog* m_aboutDialog;
    OptionsDialog* m_optionsDialog;
    ParetoWindow* m_paretoWindow;
    CalculateCommand* m_calculateCommand;
    MonteCarloCommand* m_monteCarloCommand;
    ConformityCommand* m_conformityCommand;
    FormulaDialog* m_formulaDialog;
    ExitDialog* m_exitDialog;

    // The results of each evaluation as last calculated, shown again on coming back to it
    // while its inputs are those they were calculated from.
    struct KeptResults {
        std::string Inputs;
        Evaluation Calculated;
        bool OutOfDate;
    };
    std::map<const Evaluation*, KeptResults> m_keptResults;

    DocumentHistory* m_history;
    QString m_exitTitle;
    // Set while the window fills its pages from the document: no edit of the user's.
    bool m_showingDocument = false;

    QString m_nameBeforeEditing;
    bool m_activated = false;
    QPointer<QWindow> m_lastFocusWindow;
};

} // namespace tolvanta
