#include "editor/main_window.h"

#include "editor/exit_dialog.h"
#include "editor/correlation_page.h"
#include "ui/dialogs.h"
#include "editor/formula_dialog.h"
#include "ui/interface_language.h"
#include "ui/labeled_edit.h"
#include "editor/options_dialog.h"
#include "ui/qt_text.h"
#include "editor/source_commands.h"
#include "editor/source_page.h"
#include "model/evaluation_file.h"
#include "model/language.h"
#include "output/about_dialog.h"
#include "output/budget_page.h"
#include "output/calculate_command.h"
#include "output/data_files.h"
#include "output/hint_window.h"
#include "output/pareto_window.h"
#include "output/report_command.h"
#include "typeset/qt/formula_render.h"

#include <QAction>
#include <QApplication>
#include <QBitmap>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QWindow>

namespace tolvanta {

namespace {

// The example documents beside the program, by interface language.
const struct {
    const char* Ukrainian;
    const char* Russian;
} kExamples[] = {
    {"Приклади/Просте зважування.tvl", "Примеры/Простое взвешивание.tvl"},
    {"Приклади/РМГ_В.tvl", "Примеры/РМГ_В.tvl"},
    {"Приклади/Стандартний розчин.tvl", "Примеры/Стандартный раствор.tvl"},
    {"Приклади/А5_Вивільнення кадмію з керамічного посуду.tvl",
     "Примеры/А5_высвобождение кадмия из керамической посуды.tvl"},
};

const QString kExtension = ".tvl";

// Evaluations keep the line breaks of memo texts as CR LF, the form evaluation files carry;
// the memos show plain line feeds.
QString MemoText(const std::string& cp1251)
{
    return FromCp1251(cp1251).replace("\r\n", "\n");
}

std::string MemoText(const QPlainTextEdit* memo)
{
    return ToCp1251(memo->toPlainText().replace("\n", "\r\n"));
}

// The name with its extension replaced by ".tvl"; a name without extension gets ".tvl".
QString WithTvlExtension(const QString& fileName)
{
    const int dot = fileName.lastIndexOf('.');
    const bool hasExtension = dot > fileName.lastIndexOf('/');
    return (hasExtension ? fileName.left(dot) : fileName) + kExtension;
}

QPlainTextEdit* Memo(const QString& name, const QString& hint, QWidget* parent)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setToolTip(hint);
    return memo;
}

QLabel* MemoLabel(const QString& caption, QPlainTextEdit* memo, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setBuddy(memo);
    return label;
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("MainForm");
    setWindowTitle("Tolvanta");

    ListBox1 = new QListWidget;
    ListBox1->setObjectName("ListBox1");
    ListBox1->setToolTip(tr("Головне та вкладені оцінювання. Натисніть для переходу"));

    PageControl1 = new QTabWidget;
    PageControl1->setObjectName("PageControl1");
    TabSheet1 = CreateModelPage();
    TabSheet2 = new SourcePage(m_document);
    TabSheet2->setObjectName("TabSheet2");
    TabSheet4 = new CorrelationPage(m_document);
    TabSheet4->setObjectName("TabSheet4");
    TabSheet3 = new BudgetPage;
    TabSheet3->setObjectName("TabSheet3");
    PageControl1->addTab(TabSheet1, tr("Модель оцінювання"));
    PageControl1->addTab(TabSheet2, tr("Джерела(складові) невизначеності"));
    PageControl1->addTab(TabSheet4, tr("Кореляція"));
    PageControl1->addTab(TabSheet3, tr("Бюджет невизначеності"));
    ShowPageHints(*PageControl1,
                  {{TabSheet2, "Джерела"}, {TabSheet4, "Кореляція"}, {TabSheet3, "Бюджет"}});

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName("Splitter1");
    splitter->addWidget(ListBox1);
    splitter->addWidget(PageControl1);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({170, 830});
    setCentralWidget(splitter);
    statusBar();

    CreateActions();
    CreateMenus();
    addActions(TabSheet2->Actions());
    connect(TabSheet4, &CorrelationPage::Shown, this,
            [this] { TabSheet4->TabSheet4Show(TabSheet2->SourceNames()); });

    AboutBox = new AboutDialog(this);
    fmOptions = new OptionsDialog(this);
    ParetoForm = new ParetoWindow(this);
    m_calculateCommand = new CalculateCommand(
        {this, PageControl1, TabSheet1, TabSheet3, ParetoForm, Edit3,
         [this]() -> Evaluation& { return m_document.Current(); }, [this] { StoreModelPage(); },
         // A formula error opens the formula editor at the faulty character.
         [this](int position) { ShowFormulaEditor(position); }},
        this);
    Formula = new FormulaDialog(m_document, this);
    connect(Formula, &FormulaDialog::Confirmed, this,
            [this](const QString& name, const QString& formula, const QString& unit) {
                Edit3->setText(name);
                Edit4->setText(formula);
                LabeledEdit13->setText(unit);
                DrawFormula();
            });
    ConfirmDlg = new ExitDialog(this);
    ShowHintWhenShown(*Formula, "Формула");
    ShowHintWhenShown(*fmOptions, "Опції");
    ShowHintWhenShown(*ParetoForm, "Парето");
    new SourceCommands(*this); // the source page's commands and data dialogs
    connect(N6, &QAction::triggered, AboutBox, &AboutDialog::ShowBox);

    connect(ListBox1, &QListWidget::currentRowChanged, this, &MainWindow::ListBox1Click);
    connect(Edit3, &QLineEdit::textChanged, this, &MainWindow::Edit3Change);
    // The picture follows the formula typed on the page too, not only the dialog's.
    connect(Edit4, &QLineEdit::textChanged, this, [this] {
        if (isVisible())
            DrawFormula();
    });
    connect(bChange, &QPushButton::clicked, this, &MainWindow::bChangeClick);
    Image->installEventFilter(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &MainWindow::FocusWindowChanged);
    Edit3->installEventFilter(this);

    resize(1100, 760);
    N7Click();
}

MainWindow::~MainWindow() = default;

QWidget* MainWindow::CreateModelPage()
{
    auto* page = new QWidget;
    page->setObjectName("TabSheet1");

    Memo1 = Memo("Memo1", tr("У дане поле вводиться опис вимірювання та оцінювання невизначеності"),
                 page);
    Memo3 = Memo("Memo3",
                 tr("У дане поле вводиться текстовий опис математичної моделі вимірювання, "
                    "которкий опис змінних"),
                 page);

    FormulaBox = new QGroupBox(tr("Формула математичної моделі:"), page);
    FormulaBox->setObjectName("FormulaBox");
    Edit3 = new QLineEdit(FormulaBox);
    Edit3->setObjectName("Edit3");
    Edit3->setMaximumWidth(160);
    auto* equals = new QLabel("=", FormulaBox);
    equals->setObjectName("EqLabel");
    Edit4 = new QLineEdit(FormulaBox);
    Edit4->setObjectName("Edit4");
    bChange = new QPushButton(tr("Редагувати"), FormulaBox);
    bChange->setObjectName("bChange");
    bChange->setToolTip(tr("Редагування формули математичної моделі"));
    LabeledEdit13 = new LabeledEdit("LabeledEdit13", tr("Одиниця вимірювання результату:"),
                                     FormulaBox, LabeledEdit::LabelPosition::Left);
    auto* formula = new QGridLayout(FormulaBox);
    formula->addWidget(Edit3, 0, 0);
    formula->addWidget(equals, 0, 1);
    formula->addWidget(Edit4, 0, 2);
    formula->addWidget(bChange, 0, 3);
    formula->addWidget(LabeledEdit13, 1, 0, 1, 3, Qt::AlignLeft);
    formula->setColumnStretch(2, 1);

    // The typeset picture of the model equation.
    sGroupBox1 = new QGroupBox(tr("Метематична модель вимірювання"), page);
    sGroupBox1->setObjectName("sGroupBox1");
    sGroupBox1->setMinimumHeight(137);
    Image = new QLabel(sGroupBox1);
    Image->setObjectName("Image");
    Image->setToolTip(tr("Натисніть для редагування"));
    Image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image->setCursor(Qt::PointingHandCursor);
    (new QVBoxLayout(sGroupBox1))->addWidget(Image);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(MemoLabel(tr("Опис оцінювання:"), Memo1, page));
    layout->addWidget(Memo1, 3);
    layout->addWidget(MemoLabel(tr("Опис моделі:"), Memo3, page));
    layout->addWidget(Memo3, 2);
    layout->addWidget(FormulaBox);
    layout->addWidget(sGroupBox1, 2);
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
    New = MakeAction("New", tr("Новий"), tr("Створити новий файл оцінювання"),
                     QKeySequence(Qt::CTRL | Qt::Key_N), &MainWindow::N7Click);
    Open = MakeAction("Open", tr("Відкрити..."), tr("Відкрити файл оцінювання"),
                      QKeySequence(Qt::CTRL | Qt::Key_O), &MainWindow::N10Click);
    Save = MakeAction("Save", tr("Зберегти"), tr("Зберегти дані у поточний файл"),
                      QKeySequence(Qt::CTRL | Qt::Key_S), &MainWindow::N8Click);
    SaveAs = MakeAction("SaveAs", tr("Зберегти як..."), tr("Зберегти дані у новий файл"), {},
                        &MainWindow::N9Click);
    Exit = MakeAction("Exit", tr("Вийти"), {}, {}, &MainWindow::N11Click);
    Calculate = MakeAction("Calculate", tr("Обчислити"), {}, Qt::Key_F5, &MainWindow::N12Click);
    ShowReport = MakeAction("ShowReport", tr("Друк звіту..."), {},
                            QKeySequence(Qt::CTRL | Qt::Key_P), &MainWindow::N5Click);
    Options = MakeAction("Options", tr("Опції..."), {}, QKeySequence(Qt::CTRL | Qt::Key_T),
                         &MainWindow::N13Click);
    Pareto = MakeAction("Pareto", tr("Діаграма Парето..."), {}, Qt::Key_F6, &MainWindow::N14Click);
    // Results exist only after a calculation.
    ShowReport->setEnabled(false);
    Pareto->setEnabled(false);
}

void MainWindow::CreateMenus()
{
    auto makeMenu = [this](const QString& name, const QString& caption) {
        QMenu* menu = menuBar()->addMenu(caption);
        menu->setObjectName(name);
        menu->setToolTipsVisible(true);
        return menu;
    };
    auto addEntry = [this](QMenu* menu, const QString& name, const QString& caption,
                           void (MainWindow::*handler)()) {
        QAction* entry = menu->addAction(caption, this, handler);
        entry->setObjectName(name);
        return entry;
    };

    N3 = makeMenu("N3", tr("->Приклади<-"));
    addEntry(N3, "N19", tr("Просте зважування"), &MainWindow::N19Click);
    addEntry(N3, "N4320011", tr("Сила струму(додаток Б РМГ 43-2001)"), &MainWindow::N4320011Click);
    addEntry(N3, "N18", tr("Виготовлення стандартного розчину"), &MainWindow::N18Click);
    addEntry(N3, "A11", tr("Вивільнення кадмію з керамічного посуду"), &MainWindow::A11Click);

    N1 = makeMenu("N1", tr("Файл"));
    N1->addActions({New, Open, Save, SaveAs, Exit});

    N2 = makeMenu("N2", tr("Робота"));
    N2->addActions({Calculate, Pareto, ShowReport, Options});
    N4 = N2->addMenu(tr("Мова"));
    N4->setObjectName("N4");
    N15 = addEntry(N4, "N15", tr("Українська мова"), &MainWindow::N15Click);
    N16 = addEntry(N4, "N16", tr("Русский язык"), &MainWindow::N16Click);
    N15->setCheckable(true);
    N16->setCheckable(true);
    N15->setChecked(UkrainianUi);
    N16->setChecked(!UkrainianUi);
    N2->addAction(CreateHintsItem(this));
    connect(N2, &QMenu::aboutToShow, this, [this] {
        Pareto->setEnabled(HasResults);
        ShowReport->setEnabled(HasResults);
    });

    N6 = menuBar()->addAction(tr("Про програму"));
    N6->setObjectName("N6");
}

// ---- m_document state --------------------------------------------------------------------

QString MainWindow::EntryText(int index) const
{
    const std::string& name = m_document.Evaluations.at(index)->OutName;
    if (index == 0 && name.empty())
        return FromUtf8(Msg("<головна>", "<главная>"));
    return FromCp1251(name);
}

void MainWindow::FillEvaluationList()
{
    const QSignalBlocker blocker(ListBox1);
    ListBox1->clear();
    for (int i = 0; i < int(m_document.Evaluations.size()); ++i)
        ListBox1->addItem(EntryText(i));
    ListBox1->setCurrentRow(m_document.CurrentEvaluation);
}

void MainWindow::SelectEntry(int index)
{
    const QSignalBlocker blocker(ListBox1);
    ListBox1->setCurrentRow(index);
}

void MainWindow::ShowEvaluation(const Evaluation& eval)
{
    Memo3->setPlainText(MemoText(eval.ModelDescription));
    LabeledEdit13->setText(FromCp1251(eval.OutUnit));
    Memo1->setPlainText(MemoText(eval.Description));
    Edit4->setText(FromCp1251(eval.Formula));
    Edit3->setText(FromCp1251(eval.OutName));
    TabSheet2->ShowEvaluation(eval);
    TabSheet4->ShowEvaluation(eval);
}

void MainWindow::StoreModelPage()
{
    Evaluation& eval = m_document.Current();
    eval.ModelDescription = MemoText(Memo3);
    eval.OutName = ToCp1251(Edit3->text());
    eval.OutUnit = ToCp1251(LabeledEdit13->text());
    eval.Description = MemoText(Memo1);
    eval.Formula = ToCp1251(Edit4->text());
    TabSheet4->StoreInto(eval);
}

void MainWindow::LoadDocument(const QString& fileName)
{
    // Read into a tree of its own first: a damaged file leaves the document untouched.
    std::unique_ptr<Evaluation> main = ReadEvaluationFile(fileName.toStdString());
    HasResults = false;
    Pareto->setEnabled(false); // their shortcuts too, until the next Calculate
    ShowReport->setEnabled(false);
    TabSheet2->ClearForOpen();
    TabSheet4->Clear();
    TabSheet3->Clear();
    m_document.Reset(std::move(main));
    ShowEvaluation(m_document.Main());
    FillEvaluationList();
    PageControl1->setCurrentWidget(TabSheet1);
}

bool MainWindow::SaveDocument(const QString& fileName)
{
    try {
        StoreModelPage();
        WriteEvaluationFile(fileName.toStdString(), m_document.Main());
    } catch (const std::exception& error) {
        ShowError(this, error);
        return false;
    }
    ShowMessage(this, FromUtf8(Msg("Успішно збережено!", "Успешно сохранено!")));
    return true;
}

// ---- Navigation ------------------------------------------------------------------------

void MainWindow::FormActivate()
{
    SelectEntry(0);
    ListBox1Click();
}

void MainWindow::ListBox1Click()
{
    const int selected = ListBox1->currentRow();
    if (selected < 0)
        return;
    TabSheet3->ClearResults();
    TabSheet2->ResetEditor();
    try {
        StoreModelPage();
        TabSheet3->StoreInto(m_document.Current());
    } catch (const std::exception& error) {
        // The evaluation being left stays the current one, and so does its entry.
        SelectEntry(m_document.CurrentEvaluation);
        ShowError(this, error);
        return;
    }
    TabSheet3->ShowEvaluation(m_document.Current());
    m_document.CurrentEvaluation = selected;
    ShowEvaluation(m_document.Current());
    PageControl1->setCurrentWidget(TabSheet1);
    DrawFormula();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!Activated_) {
        Activated_ = true;
        FormActivate();
    }
}

// Coming back from another window of the program shows the main evaluation again, as the
// first showing does. Menus, modal dialogs and other applications do not count.
void MainWindow::FocusWindowChanged(QWindow* window)
{
    if (!window)
        return;
    const QWindow* previous = LastFocusWindow_;
    LastFocusWindow_ = window;
    const bool fromOwnWindow = previous && previous != window &&
                               previous->modality() == Qt::NonModal &&
                               (previous->type() == Qt::Window || previous->type() == Qt::Dialog);
    if (Activated_ && window == windowHandle() && fromOwnWindow)
        FormActivate();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image && event->type() == QEvent::MouseButtonRelease)
        ImageClick();
    if (watched == Edit3 && event->type() == QEvent::FocusIn)
        Edit3Enter();
    if (watched == Edit3 && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            Edit3Exit();
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::Edit3Enter()
{
    OldName = Edit3->text();
}

// A result name left empty becomes a visible placeholder; the list entry of the current
// evaluation follows the name.
void MainWindow::Edit3Exit()
{
    if (Edit3->text().isEmpty())
        Edit3->setText(FromUtf8(Msg("<без назви>", "<без названия>")));
    if (Edit3->text() != OldName)
        if (QListWidgetItem* entry = ListBox1->item(m_document.CurrentEvaluation))
            entry->setText(Edit3->text());
}

void MainWindow::Edit3Change()
{
    if (isVisible())
        DrawFormula();
}

// ---- Model equation ----------------------------------------------------------------------

void MainWindow::DrawFormula()
{
    QImage picture;
    RenderMainWindowFormula(picture, ToCp1251(Edit3->text()), ToCp1251(Edit4->text()));
    // The picture is transparent: its white background shows the group box through.
    QPixmap pixmap = QPixmap::fromImage(picture);
    pixmap.setMask(pixmap.createMaskFromColor(Qt::white));
    Image->setPixmap(pixmap);
}

void MainWindow::bChangeClick()
{
    ShowFormulaEditor();
}

void MainWindow::ImageClick()
{
    ShowFormulaEditor();
}

void MainWindow::ShowFormulaEditor(int errorPosition)
{
    OldName = Edit3->text();
    Formula->SetTexts(Edit3->text(), Edit4->text(), LabeledEdit13->text());
    if (errorPosition > 0)
        Formula->SelectInFormula(errorPosition);
    if (ExecModal(*Formula) == QDialog::Accepted)
        Edit3Exit();
}

// ---- m_document commands -----------------------------------------------------------------

void MainWindow::N7Click()
{
    HasResults = false;
    Pareto->setEnabled(false); // their shortcuts too, until the next Calculate
    ShowReport->setEnabled(false);
    CurrentFileName.clear();
    for (QPlainTextEdit* memo : {Memo1, Memo3})
        memo->clear();
    Edit3->clear();
    Edit4->clear();
    LabeledEdit13->clear();
    TabSheet2->ClearForNew();
    TabSheet4->Clear();
    TabSheet3->Clear();
    m_document.Reset(std::make_unique<Evaluation>("", "", ""));
    FillEvaluationList();
    // The main evaluation takes the list's name at the next store of the model page.
    Edit3->setText(EntryText(0));
    PageControl1->setCurrentWidget(TabSheet1);
}

void MainWindow::N10Click()
{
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
    CurrentFileName = fileName;
    return true;
}

void MainWindow::N8Click()
{
    if (CurrentFileName.isEmpty())
        SaveWithNewName();
    else
        SaveToCurrentFile();
}

void MainWindow::N9Click()
{
    SaveWithNewName();
}

MainWindow::SaveOutcome MainWindow::SaveToCurrentFile()
{
    const QString fileName = CurrentFileName.endsWith(kExtension, Qt::CaseSensitive)
                                 ? CurrentFileName
                                 : CurrentFileName + kExtension;
    return SaveDocument(fileName) ? SaveOutcome::Saved : SaveOutcome::Failed;
}

MainWindow::SaveOutcome MainWindow::SaveWithNewName()
{
    const QString fileName = ChooseSaveFile(
        this, {tr("Зберегти файл невизначеності"), {tr("Файли невизначеності (*.tvl)")}, "tvl"});
    if (fileName.isEmpty())
        return SaveOutcome::Cancelled;
    return SaveDialog1CanClose(fileName);
}

// The typed name becomes the current file name as it stands, while the file written always
// has the extension ".tvl".
MainWindow::SaveOutcome MainWindow::SaveDialog1CanClose(const QString& fileName)
{
    if (fileName.trimmed().isEmpty())
        return SaveOutcome::Cancelled;
    if (!SaveDocument(WithTvlExtension(fileName)))
        return SaveOutcome::Failed;
    CurrentFileName = fileName;
    return SaveOutcome::Saved;
}

void MainWindow::N11Click()
{
    close();
}

bool MainWindow::FormCloseQuery()
{
    switch (ExecModal(*ConfirmDlg)) {
    case ExitDialog::SaveAndExit: {
        // A failed save keeps the program open; a cancelled save dialog does not.
        const SaveOutcome outcome =
            CurrentFileName.isEmpty() ? SaveWithNewName() : SaveToCurrentFile();
        CloseAllowed = outcome != SaveOutcome::Failed;
        break;
    }
    case ExitDialog::ExitWithoutSaving:
        CloseAllowed = true;
        break;
    default: // "Повернутися", or the dialog closed without an answer
        CloseAllowed = false;
        break;
    }
    return CloseAllowed;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    ShowHint("Вихід");
    // The program ends with its main window, whatever other windows are open.
    QCoreApplication::quit();
}

// ---- Examples, options, language -------------------------------------------------------

void MainWindow::OpenExample(int index)
{
    const auto& example = kExamples[index];
    try {
        LoadDocument(DataFilePath(FromUtf8(Msg(example.Ukrainian, example.Russian))));
        // An example is not the user's file: saving it asks for a name.
        CurrentFileName.clear();
    } catch (const std::exception& error) {
        ShowError(this, error);
    }
}

void MainWindow::N19Click()
{
    OpenExample(0);
}

void MainWindow::N4320011Click()
{
    OpenExample(1);
}

void MainWindow::N18Click()
{
    OpenExample(2);
}

void MainWindow::A11Click()
{
    OpenExample(3);
}

void MainWindow::N13Click()
{
    ExecModal(*fmOptions);
}

void MainWindow::N12Click()
{
    if (!m_calculateCommand->Run())
        return;
    HasResults = true;
    Pareto->setEnabled(true);
    ShowReport->setEnabled(true);
}

// The report of the evaluation shown, with the model page's texts as they stand now.
void MainWindow::N5Click()
{
    ShowHint("Роздрукувати");
    Evaluation shown = m_document.Current();
    shown.ModelDescription = MemoText(Memo3);
    shown.OutName = ToCp1251(Edit3->text());
    shown.OutUnit = ToCp1251(LabeledEdit13->text());
    shown.Description = MemoText(Memo1);
    shown.Formula = ToCp1251(Edit4->text());
    ShowEvaluationReport(this, shown, *ParetoForm);
}

void MainWindow::N14Click()
{
    ExecModal(*ParetoForm);
}

void MainWindow::N15Click()
{
    ChooseLanguage(true);
}

void MainWindow::N16Click()
{
    ChooseLanguage(false);
}

// The language applies from the next start; until then the menu keeps its check marks. The
// message speaks the language chosen.
void MainWindow::ChooseLanguage(bool ukrainian)
{
    ChooseLanguageForNextStart(ukrainian);
    N15->setChecked(UkrainianUi);
    N16->setChecked(!UkrainianUi);
    ShowMessage(this, FromUtf8(ukrainian ? "Мову буде змінено на українську після наступного "
                                           "запуску програми"
                                         : "Язык будет изменен на русский после следующего запуска "
                                           "программы"));
}

} // namespace tolvanta
