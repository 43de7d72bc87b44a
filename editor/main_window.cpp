#include "editor/main_window.h"

#include "editor/correlation_page.h"
#include "editor/document_history.h"
#include "editor/exit_dialog.h"
#include "editor/formula_dialog.h"
#include "editor/options_dialog.h"
#include "editor/report_details_dialog.h"
#include "editor/source_commands.h"
#include "editor/source_page.h"
#include "model/evaluation_file.h"
#include "model/language.h"
#include "model/monte_carlo_record.h"
#include "model/table_order.h"
#include "output/about_dialog.h"
#include "output/background_calculation.h"
#include "output/budget_page.h"
#include "output/calculate_command.h"
#include "output/conformity_command.h"
#include "output/hint_window.h"
#include "output/monte_carlo_command.h"
#include "output/pareto_window.h"
#include "output/report_command.h"
#include "typeset/qt/formula_render.h"
#include "ui/data_files.h"
#include "ui/dialog_geometry.h"
#include "ui/dialogs.h"
#include "ui/interface_language.h"
#include "ui/labeled_edit.h"
#include "ui/qt_text.h"
#include "ui/recent_files.h"
#include "ui/settings.h"

#include <QAction>
#include <QApplication>
#include <QBitmap>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QWindow>

#include <optional>
#include <sstream>

namespace tolvanta {

namespace {

// The evaluation whose computed source the evaluation at the path is; none for the main one.
Evaluation* ParentOf(Evaluation& main, const std::vector<int>& path)
{
    if (path.empty())
        return nullptr;
    Evaluation* parent = &main;
    for (size_t i = 0; i + 1 < path.size(); ++i)
        parent = parent->NestedAt(path[i]);
    return parent;
}

// The example documents beside the program, by interface language, and their menu entries.
const struct {
    const char* Name;
    const char* Caption;
    const char* Ukrainian;
    const char* Russian;
} kExamples[] = {
    {"weighingExample", QT_TRANSLATE_NOOP("tolvanta::MainWindow", "Просте зважування"),
     "Приклади/Просте зважування.tvl", "Примеры/Простое взвешивание.tvl"},
    {"currentExample",
     QT_TRANSLATE_NOOP("tolvanta::MainWindow", "Сила струму(додаток Б РМГ 43-2001)"),
     "Приклади/РМГ_В.tvl", "Примеры/РМГ_В.tvl"},
    {"standardSolutionExample",
     QT_TRANSLATE_NOOP("tolvanta::MainWindow", "Виготовлення стандартного розчину"),
     "Приклади/Стандартний розчин.tvl", "Примеры/Стандартный раствор.tvl"},
    {"cadmiumReleaseExample",
     QT_TRANSLATE_NOOP("tolvanta::MainWindow", "Вивільнення кадмію з керамічного посуду"),
     "Приклади/А5_Вивільнення кадмію з керамічного посуду.tvl",
     "Примеры/А5_высвобождение кадмия из керамической посуды.tvl"},
    {"massCalibrationExample",
     QT_TRANSLATE_NOOP("tolvanta::MainWindow", "Калібрування маси (JCGM 101, метод Монте-Карло)"),
     "Приклади/JCGM101_Калібрування маси.tvl", "Примеры/JCGM101_Калибровка массы.tvl"},
};

const QString kExtension = ".tvl";

// Evaluations keep the line breaks of multi-line texts as CR LF, the form evaluation files
// carry; the text fields show plain line feeds.
QString ShownText(const std::string& text)
{
    return FromUtf8(text).replace("\r\n", "\n");
}

std::string StoredText(const QPlainTextEdit* field)
{
    return ToUtf8(field->toPlainText().replace("\n", "\r\n"));
}

// The name with its extension replaced by ".tvl"; a name without extension gets ".tvl".
QString WithTvlExtension(const QString& fileName)
{
    const int dot = fileName.lastIndexOf('.');
    const bool hasExtension = dot > fileName.lastIndexOf('/');
    return (hasExtension ? fileName.left(dot) : fileName) + kExtension;
}

// The list's name of a main evaluation that has none, which a new document also offers as
// the name of its result.
QString MainPlaceholder(bool ukrainian)
{
    return FromUtf8(ukrainian ? "<головна>" : "<главная>");
}

QPlainTextEdit* NewTextField(const QString& name, const QString& hint, QWidget* parent)
{
    auto* field = new QPlainTextEdit(parent);
    field->setObjectName(name);
    field->setToolTip(hint);
    field->setTabChangesFocus(true); // a description holds no tabs; Tab goes on to the next field
    return field;
}

// The one local evaluation file a drag carries, or nothing.
QString DraggedEvaluationFile(const QMimeData* data)
{
    if (!data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile())
        return {};
    const QString fileName = data->urls().front().toLocalFile();
    return fileName.endsWith(kExtension, Qt::CaseInsensitive) ? fileName : QString();
}

// The window's size, place and splitter, kept as base64: the settings file holds text.
const char* const kWindowSection = "MainWindow";

QByteArray ReadWindowState(const char* key)
{
    return QByteArray::fromBase64(ReadSetting(kWindowSection, key, {}).toLatin1());
}

void WriteWindowState(const char* key, const QByteArray& state)
{
    WriteSetting(kWindowSection, key, QString::fromLatin1(state.toBase64()));
}

QLabel* FieldLabel(const QString& caption, QPlainTextEdit* field, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setBuddy(field);
    return label;
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("mainWindow");
    setWindowTitle("Tolvanta");

    m_evaluationList = new QListWidget;
    m_evaluationList->setObjectName("evaluationList");
    m_evaluationList->setToolTip(tr("Головне та вкладені оцінювання. Натисніть для переходу"));

    m_pages = new QTabWidget;
    m_pages->setObjectName("pages");
    m_modelPage = CreateModelPage();
    m_sourcePage = new SourcePage(m_document);
    m_sourcePage->setObjectName("sourcePage");
    m_correlationPage = new CorrelationPage(m_document);
    m_correlationPage->setObjectName("correlationPage");
    m_budgetPage = new BudgetPage;
    m_budgetPage->setObjectName("budgetPage");
    m_pages->addTab(m_modelPage, tr("Модель оцінювання"));
    m_pages->addTab(m_sourcePage, tr("Джерела(складові) невизначеності"));
    m_pages->addTab(m_correlationPage, tr("Кореляція"));
    m_pages->addTab(m_budgetPage, tr("Бюджет невизначеності"));
    ShowPageHints(
        *m_pages,
        {{m_sourcePage, "Джерела"}, {m_correlationPage, "Кореляція"}, {m_budgetPage, "Бюджет"}});

    m_splitter = new QSplitter(Qt::Horizontal);
    m_splitter->setObjectName("splitter");
    m_splitter->addWidget(m_evaluationList);
    m_splitter->addWidget(m_pages);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({170, 830});
    setCentralWidget(m_splitter);
    statusBar();

    m_history = new DocumentHistory(this);
    connect(m_history, &DocumentHistory::Restore, this, &MainWindow::RestoreState);
    CreateActions();
    CreateMenus();
    addActions(m_sourcePage->Actions());
    connect(m_correlationPage, &CorrelationPage::Shown, this,
            [this] { m_correlationPage->SetSourceNames(m_sourcePage->SourceNames()); });

    m_aboutDialog = new AboutDialog(this);
    m_optionsDialog = new OptionsDialog(this);
    m_paretoWindow = new ParetoWindow(this);
    m_calculateCommand = new CalculateCommand(
        {this, m_pages, m_modelPage, m_budgetPage, m_paretoWindow, m_resultName,
         [this]() -> Evaluation& { return m_document.Current(); }, [this] { StoreModelPage(); },
         // A formula error opens the formula editor with the faulty text selected.
         [this](int start, int length) { ShowFormulaEditor(start, length); }},
        this);
    m_monteCarloCommand = new MonteCarloCommand(*m_calculateCommand, this, this);
    m_conformityCommand = new ConformityCommand(*m_calculateCommand, this, this);
    m_formulaDialog = new FormulaDialog(m_document, this);
    connect(m_formulaDialog, &FormulaDialog::Confirmed, this,
            [this](const QString& name, const QString& formula, const QString& unit) {
                m_resultName->setText(name);
                m_formula->setText(formula);
                m_resultUnit->setText(unit);
                DrawFormula();
                RecordEdit();
            });
    m_exitDialog = new ExitDialog(this);
    m_exitTitle = m_exitDialog->windowTitle();
    ShowHintWhenShown(*m_formulaDialog, "Формула");
    ShowHintWhenShown(*m_optionsDialog, "Опції");
    ShowHintWhenShown(*m_paretoWindow, "Парето");
    new SourceCommands(*this); // the source page's commands and data dialogs
    connect(m_aboutAction, &QAction::triggered, m_aboutDialog, &AboutDialog::ShowBox);

    connect(m_evaluationList, &QListWidget::currentRowChanged, this,
            &MainWindow::onEvaluationSelected);
    connect(m_resultName, &QLineEdit::textChanged, this, &MainWindow::onResultNameEdited);
    // The texts that describe the result are printed as they stand, so the results hold;
    // the formula and the choices of the results panel are what the calculation reads.
    auto described = [this] {
        if (!m_showingDocument)
            SetModified(true);
    };
    auto calculated = [this] {
        if (!m_showingDocument) {
            SetModified(true);
            MarkResultsOutOfDate();
        }
    };
    for (QLineEdit* field : {m_resultName, m_resultUnit->Edit()})
        connect(field, &QLineEdit::textChanged, this, described);
    for (QPlainTextEdit* field : {m_description, m_modelDescription})
        connect(field, &QPlainTextEdit::textChanged, this, described);
    connect(m_formula, &QLineEdit::textChanged, this, calculated);
    connect(m_budgetPage, &BudgetPage::ChoicesEdited, this, calculated);
    connect(m_budgetPage, &BudgetPage::ChoicesSettled, this, &MainWindow::RecordEdit);
    connect(m_correlationPage, &CorrelationPage::CoefficientSet, this, &MainWindow::DocumentEdited);
    // The picture follows the formula typed on the page too, not only the dialog's.
    connect(m_formula, &QLineEdit::textChanged, this, [this] {
        if (isVisible())
            DrawFormula();
    });
    connect(m_editFormulaButton, &QPushButton::clicked, this, [this] { ShowFormulaEditor(); });
    m_equationPicture->installEventFilter(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &MainWindow::onFocusWindowChanged);
    // A typed text becomes a step of the undo history when its field is left.
    for (QWidget* field : std::initializer_list<QWidget*>{
             m_resultName, m_formula, m_resultUnit->Edit(), m_description, m_modelDescription})
        field->installEventFilter(this);
    setAcceptDrops(true);

    ResizeToScreen(*this, QSize(1100, 760));
    NewDocument();
    RestoreWindowState();
}

// The history's stack tells of its last change as it is destroyed, when this window is no
// longer whole.
MainWindow::~MainWindow()
{
    m_history->Stack().disconnect(this);
}

QWidget* MainWindow::CreateModelPage()
{
    auto* page = new QWidget;
    page->setObjectName("modelPage");

    m_description = NewTextField(
        "description", tr("У дане поле вводиться опис вимірювання та оцінювання невизначеності"),
        page);
    m_modelDescription =
        NewTextField("modelDescription",
                     tr("У дане поле вводиться текстовий опис математичної моделі вимірювання, "
                        "короткий опис змінних"),
                     page);

    m_formulaBox = new QGroupBox(tr("Формула математичної моделі:"), page);
    m_formulaBox->setObjectName("formulaBox");
    m_resultName = new QLineEdit(m_formulaBox);
    m_resultName->setObjectName("resultName");
    m_resultName->setMaximumWidth(160);
    auto* equalsSign = new QLabel("=", m_formulaBox);
    equalsSign->setObjectName("equalsSign");
    m_formula = new QLineEdit(m_formulaBox);
    m_formula->setObjectName("formula");
    m_editFormulaButton = new QPushButton(tr("Редагувати"), m_formulaBox);
    m_editFormulaButton->setObjectName("editFormulaButton");
    m_editFormulaButton->setToolTip(tr("Редагування формули математичної моделі"));
    m_resultUnit = new LabeledEdit("resultUnit", tr("Одиниця вимірювання результату:"),
                                   m_formulaBox, LabeledEdit::LabelPosition::Left);
    auto* formula = new QGridLayout(m_formulaBox);
    formula->addWidget(m_resultName, 0, 0);
    formula->addWidget(equalsSign, 0, 1);
    formula->addWidget(m_formula, 0, 2);
    formula->addWidget(m_editFormulaButton, 0, 3);
    formula->addWidget(m_resultUnit, 1, 0, 1, 3, Qt::AlignLeft);
    formula->setColumnStretch(2, 1);

    m_equationBox = new QGroupBox(tr("Математична модель вимірювання"), page);
    m_equationBox->setObjectName("equationBox");
    m_equationBox->setMinimumHeight(137);
    m_equationPicture = new QLabel(m_equationBox);
    m_equationPicture->setObjectName("equationPicture");
    m_equationPicture->setToolTip(tr("Натисніть для редагування"));
    m_equationPicture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_equationPicture->setCursor(Qt::PointingHandCursor);
    // The picture of a formula too long for the box scrolls inside it: as the label's own
    // size it would widen the window past the screen.
    auto* equationArea = new QScrollArea(m_equationBox);
    equationArea->setObjectName("equationArea");
    equationArea->setFrameShape(QFrame::NoFrame);
    equationArea->setWidgetResizable(true);
    equationArea->setWidget(m_equationPicture);
    (new QVBoxLayout(m_equationBox))->addWidget(equationArea);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(FieldLabel(tr("Опис оцінювання:"), m_description, page));
    layout->addWidget(m_description, 3);
    layout->addWidget(FieldLabel(tr("Опис моделі:"), m_modelDescription, page));
    layout->addWidget(m_modelDescription, 2);
    layout->addWidget(m_formulaBox);
    layout->addWidget(m_equationBox, 2);
    return page;
}

QAction* MainWindow::MakeAction(const QString& name, const QString& caption, const QString& hint,
                                const QKeySequence& shortcut, void (MainWindow::*handler)())
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    if (!hint.isEmpty()) {
        action->setToolTip(hint);
        action->setStatusTip(hint);
    }
    if (handler)
        connect(action, &QAction::triggered, this, handler);
    return action;
}

void MainWindow::CreateActions()
{
    m_newAction = MakeAction("newAction", tr("Новий"), tr("Створити новий файл оцінювання"),
                             QKeySequence(Qt::CTRL | Qt::Key_N), &MainWindow::onNew);
    m_openAction = MakeAction("openAction", tr("Відкрити..."), tr("Відкрити файл оцінювання"),
                              QKeySequence(Qt::CTRL | Qt::Key_O), &MainWindow::onOpen);
    m_saveAction = MakeAction("saveAction", tr("Зберегти"), tr("Зберегти дані у поточний файл"),
                              QKeySequence(Qt::CTRL | Qt::Key_S), &MainWindow::onSave);
    m_saveAsAction =
        MakeAction("saveAsAction", tr("Зберегти як..."), tr("Зберегти дані у новий файл"),
                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &MainWindow::onSaveAs);
    m_exitAction = MakeAction("exitAction", tr("Вийти"), {}, {}, &MainWindow::onExit);
    m_undoAction = MakeAction("undoAction", tr("Скасувати зміну"), tr("Скасувати останню зміну"),
                              QKeySequence::Undo, &MainWindow::onUndo);
    m_redoAction = MakeAction("redoAction", tr("Повторити зміну"), tr("Повторити скасовану зміну"),
                              {}, &MainWindow::onRedo);
    m_redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    QUndoStack& stack = m_history->Stack();
    m_undoAction->setEnabled(false);
    m_redoAction->setEnabled(false);
    connect(&stack, &QUndoStack::canUndoChanged, m_undoAction, &QAction::setEnabled);
    connect(&stack, &QUndoStack::canRedoChanged, m_redoAction, &QAction::setEnabled);
    // Undone or redone to the state last saved, the document is no longer modified.
    connect(&stack, &QUndoStack::indexChanged, this,
            [this] { SetModified(!m_history->AtSaved()); });
    m_calculateAction =
        MakeAction("calculateAction", tr("Обчислити"), {}, Qt::Key_F5, &MainWindow::onCalculate);
    m_monteCarloAction =
        MakeAction("monteCarloAction", tr("Метод Монте-Карло..."),
                   tr("Поширення розподілів методом Монте-Карло та перевірка результату GUM"),
                   Qt::Key_F7, &MainWindow::onMonteCarlo);
    m_conformityAction =
        MakeAction("conformityAction", tr("Відповідність допуску..."),
                   tr("Імовірність відповідності, рішення за правилом, межі приймання та ризики"),
                   Qt::Key_F8, &MainWindow::onConformity);
    m_reportAction = MakeAction("reportAction", tr("Друк звіту..."), {},
                                QKeySequence(Qt::CTRL | Qt::Key_P), &MainWindow::onReport);
    m_optionsAction = MakeAction("optionsAction", tr("Опції..."), {},
                                 QKeySequence(Qt::CTRL | Qt::Key_T), &MainWindow::onOptions);
    m_paretoAction =
        MakeAction("paretoAction", tr("Діаграма Парето..."), {}, Qt::Key_F6, &MainWindow::onPareto);
    SetHasResults(false);
}

void MainWindow::CreateMenus()
{
    auto makeMenu = [this](const QString& name, const QString& caption) {
        QMenu* menu = menuBar()->addMenu(caption);
        menu->setObjectName(name);
        menu->setToolTipsVisible(true);
        return menu;
    };
    auto addEntry = [](QMenu* menu, const QString& name, const QString& caption) {
        QAction* entry = menu->addAction(caption);
        entry->setObjectName(name);
        return entry;
    };

    m_examplesMenu = makeMenu("examplesMenu", tr("->Приклади<-"));
    for (int index = 0; index < int(std::size(kExamples)); ++index) {
        const auto& example = kExamples[index];
        QAction* entry = addEntry(m_examplesMenu, example.Name, tr(example.Caption));
        connect(entry, &QAction::triggered, this, [this, index] { onOpenExample(index); });
    }

    m_fileMenu = makeMenu("fileMenu", tr("Файл"));
    m_fileMenu->addActions({m_newAction, m_openAction, m_saveAction, m_saveAsAction});
    m_recentMenu = m_fileMenu->addMenu(tr("Останні файли"));
    m_recentMenu->setObjectName("recentMenu");
    // Filled as the file menu opens: another copy of the program may have added files since.
    connect(m_fileMenu, &QMenu::aboutToShow, this, &MainWindow::FillRecentMenu);
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(m_exitAction);

    m_editMenu = makeMenu("editMenu", tr("Редагування"));
    m_editMenu->addActions({m_undoAction, m_redoAction});

    m_workMenu = makeMenu("workMenu", tr("Робота"));
    m_workMenu->addActions({m_calculateAction, m_monteCarloAction, m_conformityAction,
                            m_paretoAction, m_reportAction, m_optionsAction});
    m_languageMenu = m_workMenu->addMenu(tr("Мова"));
    m_languageMenu->setObjectName("languageMenu");
    m_ukrainianAction = addEntry(m_languageMenu, "ukrainianAction", tr("Українська мова"));
    m_russianAction = addEntry(m_languageMenu, "russianAction", tr("Русский язык"));
    connect(m_ukrainianAction, &QAction::triggered, this, [this] { onLanguageChosen(true); });
    connect(m_russianAction, &QAction::triggered, this, [this] { onLanguageChosen(false); });
    m_ukrainianAction->setCheckable(true);
    m_russianAction->setCheckable(true);
    m_ukrainianAction->setChecked(UkrainianUi);
    m_russianAction->setChecked(!UkrainianUi);
    m_workMenu->addAction(CreateHintsItem(this));
    connect(m_workMenu, &QMenu::aboutToShow, this, [this] { SetHasResults(m_hasResults); });

    m_aboutAction = menuBar()->addAction(tr("Про програму"));
    m_aboutAction->setObjectName("aboutAction");
}

// ---- Document state --------------------------------------------------------------------

QString MainWindow::EntryText(int index) const
{
    const std::string& name = m_document.Evaluations.at(index)->OutName;
    if (index == 0 && name.empty())
        return MainPlaceholder(UkrainianUi);
    return FromUtf8(name);
}

void MainWindow::FillEvaluationList()
{
    const QSignalBlocker blocker(m_evaluationList);
    m_evaluationList->clear();
    for (int i = 0; i < int(m_document.Evaluations.size()); ++i)
        m_evaluationList->addItem(EntryText(i));
    m_evaluationList->setCurrentRow(m_document.CurrentEvaluation);
}

void MainWindow::SelectEntry(int index)
{
    const QSignalBlocker blocker(m_evaluationList);
    m_evaluationList->setCurrentRow(index);
}

// Pareto and the report need results; disabled actions keep their shortcuts quiet too.
void MainWindow::SetHasResults(bool hasResults)
{
    m_hasResults = hasResults;
    m_paretoAction->setEnabled(hasResults);
    m_reportAction->setEnabled(hasResults);
}

// Results that no longer belong to the document stay in sight for comparison, marked, but
// no chart or report is made of them.
void MainWindow::MarkResultsOutOfDate()
{
    m_budgetPage->MarkOutOfDate();
    SetHasResults(false);
}

// A command that left the document as it was (a source confirmed unchanged) is no edit: no
// step, and the results stay in force.
bool MainWindow::DocumentEdited()
{
    std::optional<DocumentState> state = CurrentState();
    if (state && !m_history->Record(std::move(*state)))
        return false;
    SetModified(!state || !m_history->AtSaved());
    MarkResultsOutOfDate();
    return true;
}

void MainWindow::DocumentRearranged()
{
    std::optional<DocumentState> state = CurrentState();
    if (state)
        m_history->Record(std::move(*state));
    SetModified(!state || !m_history->AtSaved());
}

void MainWindow::Inform(const QString& text)
{
    constexpr int kShownMilliseconds = 15000;
    statusBar()->showMessage(text, kShownMilliseconds);
}

void MainWindow::SetModified(bool modified)
{
    m_document.Modified = modified;
    ShowDocumentName();
}

void MainWindow::ShowDocumentName()
{
    const QString name = QFileInfo(m_currentFileName).fileName();
    setWindowTitle(name.isEmpty() ? "Tolvanta[*]" : name + "[*] — Tolvanta");
    setWindowModified(m_document.Modified);
}

// The three-button question of the exit dialog, under the command's caption, and only when
// there is work to lose. False when the user returns to the work, and when the work was to
// be saved but was not: a failed or cancelled save leaves the document in place.
bool MainWindow::MayReplaceDocument(const QString& command)
{
    if (!m_document.Modified)
        return true;
    m_exitDialog->setWindowTitle(QString(command).remove("..."));
    const int answer = ExecModal(*m_exitDialog);
    m_exitDialog->setWindowTitle(m_exitTitle);
    switch (answer) {
    case ExitDialog::SaveAndExit:
        return (m_currentFileName.isEmpty() ? SaveWithNewName() : SaveToCurrentFile()) ==
               SaveOutcome::Saved;
    case ExitDialog::ExitWithoutSaving:
        return true;
    default:
        return false;
    }
}

void MainWindow::ShowEvaluation(const Evaluation& eval)
{
    const QScopedValueRollback<bool> showing(m_showingDocument, true);
    m_modelDescription->setPlainText(ShownText(eval.ModelDescription));
    m_resultUnit->setText(FromUtf8(eval.OutUnit));
    m_description->setPlainText(ShownText(eval.Description));
    m_formula->setText(FromUtf8(eval.Formula));
    m_resultName->setText(FromUtf8(eval.OutName));
    m_sourcePage->ShowEvaluation(eval);
    m_correlationPage->ShowEvaluation(eval);
    m_budgetPage->ShowEvaluation(eval);
}

void MainWindow::StoreModelPage()
{
    Evaluation& eval = m_document.Current();
    eval.ModelDescription = StoredText(m_modelDescription);
    const std::string outName = ToUtf8(m_resultName->text());
    if (Evaluation* parent = ParentOf(m_document.Main(), m_document.CurrentPath()))
        RenameInTableOrder(*parent, eval.OutName, outName); // its row keeps its place
    eval.OutName = outName;
    eval.OutUnit = ToUtf8(m_resultUnit->text());
    eval.Description = StoredText(m_description);
    eval.Formula = ToUtf8(m_formula->text());
    m_correlationPage->StoreInto(eval);
    m_budgetPage->StoreInto(eval);
}

void MainWindow::LoadDocument(const QString& fileName)
{
    // Read into a tree of its own first: a damaged file leaves the document untouched.
    std::unique_ptr<Evaluation> main = ReadEvaluationFile(fileName.toStdString());
    const QScopedValueRollback<bool> showing(m_showingDocument, true);
    SetHasResults(false);
    m_monteCarloCommand->ForgetRuns();
    m_keptResults.clear();
    m_sourcePage->ClearForOpen();
    m_correlationPage->Clear();
    m_budgetPage->Clear();
    m_document.Reset(std::move(main));
    ShowEvaluation(m_document.Main());
    FillEvaluationList();
    m_pages->setCurrentWidget(m_modelPage);
    BeginHistory();
    SetModified(false);
}

bool MainWindow::SaveDocument(const QString& fileName)
{
    try {
        StoreModelPage();
        RecordEdit();
        WriteEvaluationFile(fileName.toStdString(), m_document.Main());
    } catch (const std::exception& error) {
        ShowError(this, error);
        return false;
    }
    m_history->MarkSaved();
    SetModified(false);
    Inform(FromUtf8(Msg("Успішно збережено!", "Успешно сохранено!")));
    return true;
}

// ---- Navigation ------------------------------------------------------------------------

// The results in sight go with the evaluation being left, as it was calculated: storing the
// page's choices replaces the distribution the calculation took by the choice.
void MainWindow::KeepResults(bool shown, bool outOfDate)
{
    const Evaluation& left = m_document.Current();
    if (shown)
        m_keptResults.insert_or_assign(&left,
                                       KeptResults{CalculationInputs(left), left, outOfDate});
    else
        m_keptResults.erase(&left);
}

void MainWindow::ShowKeptResults()
{
    Evaluation& shown = m_document.Current();
    const auto kept = m_keptResults.find(&shown);
    if (kept == m_keptResults.end() || kept->second.Inputs != CalculationInputs(shown))
        return;
    CopyCalculatedResults(kept->second.Calculated, shown);
    m_calculateCommand->ShowResultsOf(shown);
    if (kept->second.OutOfDate)
        MarkResultsOutOfDate();
    else
        SetHasResults(true);
}

void MainWindow::ShowMainEvaluation()
{
    SelectEntry(0);
    onEvaluationSelected();
}

void MainWindow::onEvaluationSelected()
{
    const int selected = m_evaluationList->currentRow();
    if (selected < 0)
        return;
    RecordEdit();
    const bool resultsShown = m_budgetPage->ResultsShown();
    const bool outOfDate = m_budgetPage->ResultsOutOfDate();
    m_budgetPage->ClearResults();
    SetHasResults(false);
    m_sourcePage->ResetEditor();
    try {
        StoreModelPage();
        KeepResults(resultsShown, outOfDate);
    } catch (const std::exception& error) {
        // The evaluation being left stays the current one, and so does its entry.
        SelectEntry(m_document.CurrentEvaluation);
        ShowError(this, error);
        return;
    }
    m_document.CurrentEvaluation = selected;
    ShowEvaluation(m_document.Current());
    m_pages->setCurrentWidget(m_modelPage);
    DrawFormula();
    ShowKeptResults();
    FollowInHistory();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        RestoreSplitterState();
        ShowMainEvaluation();
    }
}

// Coming back from another window of the program shows the main evaluation again, as the
// first showing does. Menus, modal dialogs and other applications do not count.
void MainWindow::onFocusWindowChanged(QWindow* window)
{
    if (!window)
        return;
    const QWindow* previous = m_lastFocusWindow;
    m_lastFocusWindow = window;
    const bool fromOwnWindow = previous && previous != window &&
                               previous->modality() == Qt::NonModal &&
                               (previous->type() == Qt::Window || previous->type() == Qt::Dialog);
    if (m_activated && window == windowHandle() && fromOwnWindow)
        ShowMainEvaluation();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_equationPicture && event->type() == QEvent::MouseButtonRelease)
        ShowFormulaEditor();
    if (watched == m_resultName && event->type() == QEvent::FocusIn)
        onResultNameEntered();
    if (watched == m_resultName && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            onResultNameLeft();
    }
    if (event->type() == QEvent::FocusOut && watched != m_equationPicture)
        RecordEdit();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::onResultNameEntered()
{
    m_nameBeforeEditing = m_resultName->text();
}

// A result name left empty becomes a visible placeholder; the list entry of the current
// evaluation follows the name.
void MainWindow::onResultNameLeft()
{
    if (m_resultName->text().isEmpty())
        m_resultName->setText(FromUtf8(Msg("<без назви>", "<без названия>")));
    if (m_resultName->text() != m_nameBeforeEditing)
        if (QListWidgetItem* entry = m_evaluationList->item(m_document.CurrentEvaluation))
            entry->setText(m_resultName->text());
}

void MainWindow::onResultNameEdited()
{
    if (isVisible())
        DrawFormula();
}

// ---- Model equation --------------------------------------------------------------------

void MainWindow::DrawFormula()
{
    QImage picture;
    RenderMainWindowFormula(picture, ToUtf8(m_resultName->text()), ToUtf8(m_formula->text()));
    // The picture is transparent: its white background shows the group box through.
    QPixmap pixmap = QPixmap::fromImage(picture);
    pixmap.setMask(pixmap.createMaskFromColor(Qt::white));
    m_equationPicture->setPixmap(pixmap);
}

void MainWindow::ShowFormulaEditor(int errorStart, int errorLength)
{
    m_nameBeforeEditing = m_resultName->text();
    m_formulaDialog->SetTexts(m_resultName->text(), m_formula->text(), m_resultUnit->text());
    if (errorStart > 0)
        m_formulaDialog->SelectInFormula(errorStart, errorLength);
    if (ExecModal(*m_formulaDialog) == QDialog::Accepted)
        onResultNameLeft();
}

// ---- Document commands -----------------------------------------------------------------

void MainWindow::onNew()
{
    if (MayReplaceDocument(m_newAction->text()))
        NewDocument();
}

void MainWindow::NewDocument()
{
    const QScopedValueRollback<bool> showing(m_showingDocument, true);
    SetHasResults(false);
    m_monteCarloCommand->ForgetRuns();
    m_keptResults.clear();
    m_currentFileName.clear();
    for (QPlainTextEdit* field : {m_description, m_modelDescription})
        field->clear();
    m_resultName->clear();
    m_formula->clear();
    m_resultUnit->clear();
    m_sourcePage->ClearForNew();
    m_correlationPage->Clear();
    m_budgetPage->Clear();
    m_document.Reset(NewEvaluation("", "", ""));
    FillEvaluationList();
    // The main evaluation takes the list's name at the next store of the model page.
    m_resultName->setText(EntryText(0));
    m_pages->setCurrentWidget(m_modelPage);
    BeginHistory();
    SetModified(false);
}

void MainWindow::onOpen()
{
    if (!MayReplaceDocument(m_openAction->text()))
        return;
    ShowHint("Завантажити");
    const QString fileName =
        ChooseOpenFile(this, {tr("Відкрити файл невизначеності"),
                              {tr("Файли невизначеності (*.tvl)"), tr("Будь-які файли (*)")},
                              "tvl"});
    if (!fileName.isEmpty() && OpenFile(fileName))
        ShowHint("Завантажено");
}

bool MainWindow::OpenFile(const QString& fileName)
{
    try {
        LoadDocument(fileName);
    } catch (const std::exception&) {
        ShowMessage(this, FromUtf8(Msg("Некорректний файл. Не можливо завантажити",
                                       "Некорректный файл. Невозможно загрузить")));
        return false;
    }
    m_currentFileName = fileName;
    ShowDocumentName();
    RememberRecentFile(fileName);
    return true;
}

void MainWindow::onSave()
{
    if (m_currentFileName.isEmpty())
        SaveWithNewName();
    else
        SaveToCurrentFile();
}

void MainWindow::onSaveAs()
{
    SaveWithNewName();
}

MainWindow::SaveOutcome MainWindow::SaveToCurrentFile()
{
    const QString fileName = m_currentFileName.endsWith(kExtension, Qt::CaseSensitive)
                                 ? m_currentFileName
                                 : m_currentFileName + kExtension;
    return SaveDocument(fileName) ? SaveOutcome::Saved : SaveOutcome::Failed;
}

MainWindow::SaveOutcome MainWindow::SaveWithNewName()
{
    const QString fileName = ChooseSaveFile(
        this, {tr("Зберегти файл невизначеності"), {tr("Файли невизначеності (*.tvl)")}, "tvl"});
    if (fileName.isEmpty())
        return SaveOutcome::Cancelled;
    return SaveUnderName(fileName);
}

// The typed name becomes the current file name as it stands, while the file written always
// has the extension ".tvl".
MainWindow::SaveOutcome MainWindow::SaveUnderName(const QString& fileName)
{
    if (fileName.trimmed().isEmpty())
        return SaveOutcome::Cancelled;
    if (!SaveDocument(WithTvlExtension(fileName)))
        return SaveOutcome::Failed;
    m_currentFileName = fileName;
    ShowDocumentName();
    RememberRecentFile(WithTvlExtension(fileName));
    return SaveOutcome::Saved;
}

void MainWindow::onExit()
{
    close();
}

bool MainWindow::ConfirmClose()
{
    if (!m_document.Modified) {
        m_closeAllowed = true;
        return true;
    }
    switch (ExecModal(*m_exitDialog)) {
    case ExitDialog::SaveAndExit: {
        // A failed save keeps the program open; a cancelled save dialog does not.
        const SaveOutcome outcome =
            m_currentFileName.isEmpty() ? SaveWithNewName() : SaveToCurrentFile();
        m_closeAllowed = outcome != SaveOutcome::Failed;
        break;
    }
    case ExitDialog::ExitWithoutSaving:
        m_closeAllowed = true;
        break;
    default: // "Повернутися", or the dialog closed without an answer
        m_closeAllowed = false;
        break;
    }
    return m_closeAllowed;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!ConfirmClose()) {
        event->ignore();
        return;
    }
    event->accept();
    SaveWindowState();
    ShowHint("Вихід", HintWait::UntilClosed);
    // The program ends with its main window, whatever other windows are open.
    QCoreApplication::quit();
}

// ---- Undo history ----------------------------------------------------------------------

// The document as Save would write it, the texts of the model page included. Nothing while
// a text cannot be stored (a correlation that is no number): it is refused where it is
// stored for real, and the history takes the change with the next edit.
std::optional<DocumentState> MainWindow::CurrentState()
{
    try {
        StoreModelPage();
    } catch (const std::exception&) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    WriteEvaluation(bytes, m_document.Main());
    const BudgetPage::TypedChoices choices = m_budgetPage->Typed();
    return DocumentState{std::move(bytes).str(), choices.Confidence, choices.OutDistribution,
                         m_document.CurrentPath()};
}

void MainWindow::BeginHistory()
{
    m_history->Begin(CurrentState().value_or(DocumentState{}));
}

void MainWindow::FollowInHistory()
{
    if (std::optional<DocumentState> state = CurrentState())
        m_history->Follow(std::move(*state));
}

// A text typed and typed back to what it was leaves the document unmodified.
void MainWindow::RecordEdit()
{
    if (m_showingDocument)
        return;
    if (std::optional<DocumentState> state = CurrentState()) {
        m_history->Record(std::move(*state));
        SetModified(!m_history->AtSaved());
    }
}

// The pages show the document as it was at that step; results shown stay in sight, marked
// as no longer belonging to it.
void MainWindow::RestoreState(const DocumentState& state)
{
    std::unique_ptr<Evaluation> main = ReadEvaluationBytes(state.Bytes);
    const QScopedValueRollback<bool> showing(m_showingDocument, true);
    m_monteCarloCommand->ForgetRuns();
    m_keptResults.clear();
    m_sourcePage->ClearForOpen();
    m_correlationPage->Clear();
    MarkResultsOutOfDate();
    m_document.Reset(std::move(main));
    m_document.SelectPath(state.CurrentPath);
    ShowEvaluation(m_document.Current());
    m_budgetPage->ShowTyped({state.Confidence, state.OutDistribution});
    FillEvaluationList();
    DrawFormula();
}

// A text being typed counts as a change before the step before it is undone.
void MainWindow::onUndo()
{
    RecordEdit();
    m_history->Stack().undo();
}

void MainWindow::onRedo()
{
    m_history->Stack().redo();
}

// ---- Recent files, dropped files, the window's place -----------------------------------

void MainWindow::FillRecentMenu()
{
    m_recentMenu->clear();
    const QStringList files = RecentFiles();
    for (int i = 0; i < files.size(); ++i) {
        const QString& file = files[i];
        // The number is the entry's key; the path tells files of the same name apart.
        QAction* entry = m_recentMenu->addAction(
            QString("&%1 %2").arg((i + 1) % 10).arg(QFileInfo(file).fileName()));
        entry->setObjectName(QString("recentFile%1").arg(i + 1));
        entry->setToolTip(file);
        entry->setStatusTip(file);
        connect(entry, &QAction::triggered, this, [this, file] { onOpenRecent(file); });
    }
    m_recentMenu->setEnabled(!files.isEmpty());
}

void MainWindow::onOpenRecent(const QString& fileName)
{
    if (!QFileInfo::exists(fileName)) {
        ForgetRecentFile(fileName);
        ShowMessage(this, FromUtf8(Msg("Файл не знайдено: ", "Файл не найден: ")) + fileName);
        return;
    }
    OpenReplacing(fileName);
}

// Open by a name known already: the work in hand is offered for saving first.
bool MainWindow::OpenReplacing(const QString& fileName)
{
    return MayReplaceDocument(m_openAction->text()) && OpenFile(fileName);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DraggedEvaluationFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QString fileName = DraggedEvaluationFile(event->mimeData());
    if (fileName.isEmpty())
        return;
    event->acceptProposedAction();
    // The drop ends before the questions and messages that opening may bring.
    QMetaObject::invokeMethod(
        this, [this, fileName] { OpenReplacing(fileName); }, Qt::QueuedConnection);
}

// Nothing stored yet, or something unreadable, leaves the window as it is. A place kept
// from a larger screen, or from one no longer there, is brought onto the screen in use.
void MainWindow::RestoreWindowState()
{
    if (restoreGeometry(ReadWindowState("Geometry")))
        KeepOnScreen(*this);
}

// Once the window has its size: restored earlier, the sizes would be scaled to whatever
// size the splitter had before the window was laid out.
void MainWindow::RestoreSplitterState()
{
    m_splitter->restoreState(ReadWindowState("Splitter"));
}

void MainWindow::SaveWindowState() const
{
    WriteWindowState("Geometry", saveGeometry());
    WriteWindowState("Splitter", m_splitter->saveState());
}

// ---- Examples, options, results, language ----------------------------------------------

void MainWindow::onOpenExample(int index)
{
    const auto& example = kExamples[index];
    if (!MayReplaceDocument(tr(example.Caption)))
        return;
    try {
        LoadDocument(DataFilePath(FromUtf8(Msg(example.Ukrainian, example.Russian))));
        // An example is not the user's file: saving it asks for a name.
        m_currentFileName.clear();
        ShowDocumentName();
    } catch (const std::exception& error) {
        ShowError(this, error);
    }
}

// The results in sight follow a changed number format at once; the dialog may have written
// the form even when it was closed after a refused digit count.
void MainWindow::onOptions()
{
    ExecModal(*m_optionsDialog);
    m_calculateCommand->ShowDisplaysAgain();
}

// A text still being typed is a change of its own; what the calculation stores of its
// settings is not.
void MainWindow::onCalculate()
{
    RecordEdit();
    if (m_calculateCommand->Run())
        SetHasResults(true);
    else
        MarkResultsOutOfDate();
    FollowInHistory();
}

void MainWindow::onMonteCarlo()
{
    RecordEdit();
    m_monteCarloCommand->Run();
    FollowInHistory();
}

// What the calculation stores of its settings is no step of its own; the settings assessed
// in the window, stored with the evaluation, are.
void MainWindow::onConformity()
{
    RecordEdit();
    const std::optional<conformity::Settings> assessed = m_conformityCommand->Run();
    FollowInHistory();
    if (assessed && m_document.Current().Conformity != assessed) {
        m_document.Current().Conformity = assessed;
        RecordEdit();
    }
}

// The report of the evaluation shown, with the model page's texts as they stand now.
void MainWindow::onReport()
{
    ShowHint("Роздрукувати");
    if (!AskReportDetails())
        return;
    Evaluation shown = m_document.Current();
    shown.ModelDescription = StoredText(m_modelDescription);
    shown.OutName = ToUtf8(m_resultName->text());
    shown.OutUnit = ToUtf8(m_resultUnit->text());
    shown.Description = StoredText(m_description);
    shown.Formula = ToUtf8(m_formula->text());
    // The file's digest ties the report to it only while the document is as saved there.
    ReportInput input;
    if (!m_currentFileName.isEmpty())
        input = m_document.Modified ? ReportInput{QFileInfo(m_currentFileName).fileName(), {}}
                                    : ReadReportInput(m_currentFileName);
    ShowEvaluationReport(this, shown, m_paretoWindow->Bars(),
                         m_budgetPage->AutomaticDistributionShown(),
                         m_monteCarloCommand->Record().Find(m_document.Current(), shown),
                         m_document.Main().Report, input);
}

// Details typed anew are kept in the document as a step of their own, after one for what
// was typed on the pages before; details confirmed as they were leave the document alone.
// Cancelling the dialog cancels the report.
bool MainWindow::AskReportDetails()
{
    ReportDetailsDialog dialog(m_document.Main().Report, this);
    if (ExecModal(dialog) != QDialog::Accepted)
        return false;
    const ReportDetails typed = dialog.Details();
    if (typed != m_document.Main().Report) {
        RecordEdit();
        m_document.Main().Report = typed;
        RecordEdit();
    }
    return true;
}

void MainWindow::onPareto()
{
    ExecModal(*m_paretoWindow);
}

void MainWindow::onLanguageChosen(bool ukrainian)
{
    ChooseInterfaceLanguage(ukrainian);
    m_ukrainianAction->setChecked(UkrainianUi);
    m_russianAction->setChecked(!UkrainianUi);
}

// The form texts are renewed for every window at once, the exit dialog's title among them,
// which is kept here to be put back after a command has lent the dialog its caption. The
// placeholder name of the main evaluation is this window's own text wherever it stands,
// stored or not: the user never typed it.
void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    m_exitTitle = m_exitDialog->windowTitle();
    const QString before = MainPlaceholder(!UkrainianUi);
    const QString after = MainPlaceholder(UkrainianUi);
    if (!m_document.Evaluations.empty() && FromUtf8(m_document.Main().OutName) == before)
        m_document.Main().OutName = ToUtf8(after);
    QListWidgetItem* mainEntry = m_evaluationList->item(0);
    if (mainEntry && mainEntry->text() == before)
        mainEntry->setText(after);
    if (m_document.CurrentEvaluation == 0 && m_resultName->text() == before) {
        const QScopedValueRollback showing(m_showingDocument, true);
        m_resultName->setText(after);
    }
    // The placeholder speaking the other language is no edit to undo.
    FollowInHistory();
}

} // namespace tolvanta
