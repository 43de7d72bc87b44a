/*
 * Edits one uncertainty source of the current evaluation. The page holds a choice box of names,
 * three command actions, the source table and four panels, one per kind of source, with at most
 * one of them visible. It keeps no records of its own: choosing a name runs onSourceChoiceEdited,
 * which finds the source in Document::Current() and passes it by kind to ShowTypeA, ShowTypeB,
 * ShowComputed or ShowCalibration. What the user types leaves the page through Input() and through
 * signals such as AddSourceRequested, ConfirmRequested, InputEdited and DataGridsEmptied, and the
 * listeners answer through the public setters. Parameter captions depend on the distribution, the
 * form and the occasion stored in m_labelOccasion, so a language change can rebuild them.
 */
#include "editor/source_page.h"

#include "editor/field_checks.h"
#include "editor/field_values.h"
#include "editor/source_page_items.h"
#include "editor/source_table.h"
#include "model/budget.h"
#include "model/document.h"
#include "model/errors.h"
#include "model/figure_edit.h"
#include "model/source_input.h"
#include "model/source_order.h"
#include "model/source_search.h"
#include "ui/dialog_geometry.h"
#include "ui/interface_language.h"
#include "ui/labeled_edit.h"
#include "ui/qt_text.h"
#include "ui/settings.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>
#include <iterator>
#include <variant>

namespace tolvanta {

namespace {

using namespace source_items;

// A label of the parameters of a distribution in both languages.
struct FieldCaption {
    const char* Uk;
    const char* Ru;
    // Msg picks the wording of the interface language, and the chosen UTF-8 text becomes a
    // QString.
    QString Text() const { return FromUtf8(Msg(Uk, Ru)); }
};

// SetParameterLabels compares these captions by address, not by wording, so each row must point at
// one of these objects for the substitutions there to find it.
constexpr FieldCaption kProbability{"Імовірність", "Вероятность"};
constexpr FieldCaption kUpper{"Верхня межа", "Верхняя граница"};
constexpr FieldCaption kLower{"Нижня межа", "Нижняя граница"};
constexpr FieldCaption kCentre{"Центр інтервалу", "Центр интервала"};
constexpr FieldCaption kHalfWidth{"Півширина інтервалу", "Полуширина интервала"};
constexpr FieldCaption kUpperOfInterval{"Верхня межа інтервалу", "Верхняя граница интервала"};
constexpr FieldCaption kLowerOfInterval{"Нижня межа інтервалу", "Нижняя граница интервала"};
constexpr FieldCaption kA1{"а1", "а1"};
constexpr FieldCaption kA2{"а2", "а2"};
constexpr FieldCaption kGain{"А(підсилення)", "А(Усиление)"};
constexpr FieldCaption kCertificateValue{"Значення", "Значение"};
constexpr FieldCaption kExpanded{"Розширена невизначеність U", "Расширенная неопределенность U"};
constexpr FieldCaption kCoverage{"Коефіцієнт охоплення k", "Коэффициент охвата k"};
// The Russian wordings that the choice of a distribution and the showing of a stored
// source give these two labels.
constexpr FieldCaption kLowerOnChoice{"Нижня межа", "Нижня граница"};
constexpr FieldCaption kGainOfStored{"А(підсилення)", "А(усиление)"};

// The labels of the three parameter rows (none: the row is hidden) and whether the form of
// the bounds can be chosen.
struct ParameterRows {
    // A null caption hides its row, except the first row, which SetParameterLabels keeps visible
    // even without a caption.
    const FieldCaption* First;
    const FieldCaption* Second;
    const FieldCaption* Third;
    // Whether the choice of the parameter form and its label are visible.
    bool FormShown;
};

// Maps a distribution and a form to the captions of the three rows. For example, Normal with
// Bounds gives probability, upper bound and lower bound with the form shown, and Uniform with
// Centre gives centre and half-width with the third row hidden.
ParameterRows ParameterLayout(DistKind kind, ParameterForm form)
{
    // Every form other than Bounds counts as the centre form, so Coverage reaching a uniform or
    // triangular distribution falls back to centre and half-width.
    const bool centreMode = form != ParameterForm::Bounds;
    switch (kind) {
    case DistKind::Normal:
        if (form == ParameterForm::Coverage)
            return {&kCertificateValue, &kExpanded, &kCoverage, true};
        return centreMode ? ParameterRows{&kProbability, &kCentre, &kHalfWidth, true}
                          : ParameterRows{&kProbability, &kUpper, &kLower, true};
    case DistKind::Uniform:
    case DistKind::Triangular:
        return centreMode ? ParameterRows{&kCentre, &kHalfWidth, nullptr, true}
                          : ParameterRows{&kUpperOfInterval, &kLowerOfInterval, nullptr, true};
    // The trapezoid's rows have fixed meanings, so the form choice is hidden and the form is
    // ignored.
    case DistKind::Trapezoidal:
        return {&kCentre, &kA1, &kA2, false};
    case DistKind::UShaped:
        // ShowTypeB puts a stored U-shaped source's half-width into this single row.
        return {&kGain, nullptr, nullptr, false};
    default:
        // DistKind::None and any other kind get no captions, and SetParameterLabels leaves only
        // the uncaptioned first row visible.
        return {nullptr, nullptr, nullptr, false};
    }
}

// Making the widget the label's buddy lets the label's mnemonic move the focus to that widget.
QLabel* CaptionLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// The index of each item is what the page turns into a value through ValueOf and back through
// ItemOf, so the order of the given items carries meaning.
QComboBox* ItemList(const char* name, const QString& hint, const QStringList& items,
                    QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setToolTip(hint);
    box->addItems(items);
    return box;
}

// An empty hint leaves the button without a tooltip.
QPushButton* Button(const char* name, const QString& caption, const QString& hint, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    if (!hint.isEmpty())
        button->setToolTip(hint);
    return button;
}

// Read-only, unwrapped and unfocusable, so tabbing passes over it and its lines keep their breaks.
QPlainTextEdit* FixedText(const char* name, const QString& text, QWidget* parent)
{
    auto* memo = new QPlainTextEdit(text, parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setFocusPolicy(Qt::NoFocus);
    return memo;
}

// A grid of one column of values, one a row, without headers of its own but the row numbers.
QTableWidget* ValueColumn(const char* name, bool editable, QWidget* parent)
{
    // Starts with one row; SizeColumn, FillColumn and EmptyColumn resize it later, and each of
    // them keeps at least one row.
    auto* grid = new QTableWidget(1, 1, parent);
    grid->setObjectName(name);
    grid->horizontalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows take the font's height plus 6 pixels and cannot be resized by dragging.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setEditTriggers(editable ? QAbstractItemView::AllEditTriggers
                                   : QAbstractItemView::NoEditTriggers);
    grid->setMinimumWidth(120);
    return grid;
}

// Rows from n on are emptied; the grid keeps at least one row, and rows that appear are
// empty.
void SizeColumn(QTableWidget* grid, int n)
{
    // The items are deleted before the resize because the kept minimum row may still hold a value.
    // For example, n = 0 on a grid of four rows deletes all four items and leaves one empty row,
    // which setRowCount(1) alone would not empty.
    for (int row = std::max(n, 0); row < grid->rowCount(); ++row)
        delete grid->takeItem(row, 0);
    grid->setRowCount(std::max(n, 1));
}

// Shows the first count values, one per row. With count = 3 and only two values, the third row
// stays empty; count = 0 leaves one empty row.
void FillColumn(QTableWidget* grid, const DoubleArray& values, int count)
{
    // Emptying every row first keeps old values out of rows that the new count keeps.
    SizeColumn(grid, 0);
    SizeColumn(grid, count);
    for (int row = 0; row < count && row < int(values.size()); ++row)
        grid->setItem(row, 0, new QTableWidgetItem(ShortestText(values[row])));
}

// A grid of one column emptied, with the given number of rows.
void EmptyColumn(QTableWidget* grid, int rows)
{
    // clearContents deletes the items but keeps the rows, so the count is set afterwards, with a
    // minimum of one row.
    grid->clearContents();
    grid->setRowCount(std::max(rows, 1));
}

QString CellText(const QTableWidget* grid, int row)
{
    // A cell that was never filled has no item and reads as an empty string.
    const QTableWidgetItem* item = grid->item(row, 0);
    return item ? item->text() : QString();
}

// Memos show plain line feeds; the evaluation keeps the CR LF of its files.
QString MemoText(const std::string& text)
{
    return FromUtf8(text).replace("\r\n", "\n");
}

std::string MemoText(const QPlainTextEdit* memo)
{
    // Turns every line break the user typed back into CR LF, so the evaluation receives CR LF
    // whatever the memo held.
    return ToUtf8(memo->toPlainText().replace("\n", "\r\n"));
}

} // namespace

SourcePage::SourcePage(Document& document, QWidget* parent)
    : QWidget(parent), m_document(document), m_checks(new FieldChecks(this))
{
    // F2, F3 and F4 trigger these actions; Actions() returns all three, and ConnectHandlers turns
    // each trigger into a request signal.
    m_addSourceAction = MakeAction("addSourceAction", tr("Додати нову..."),
                                   tr("Додання нового джерела невизначеності"), Qt::Key_F2);
    m_confirmChangesAction =
        MakeAction("confirmChangesAction", tr("Підтвердити зміни"),
                   tr("Підтвердження змін для поточного джерела невизначеності"), Qt::Key_F3);
    m_deleteSourceAction = MakeAction("deleteSourceAction", tr("Видалити"),
                                      tr("Видалення джерела невизначеності"), Qt::Key_F4);

    m_choiceBox = new QGroupBox(tr("Вибір змінної"), this);
    m_choiceBox->setObjectName("choiceBox");
    m_sourceChoice = new QComboBox(m_choiceBox);
    m_sourceChoice->setObjectName("sourceChoice");
    // Editable so a name can be typed, but NoInsert keeps typed names out of the list; items come
    // only from ShowEvaluation and AddSourceName.
    m_sourceChoice->setEditable(true);
    m_sourceChoice->setInsertPolicy(QComboBox::NoInsert);
    // Names are compared exactly, letter case included.
    m_sourceChoice->completer()->setCaseSensitivity(Qt::CaseSensitive);
    m_sourceChoice->setToolTip(tr("Перелік існуючих джерел невизначеності."));
    m_sourceChoice->setMinimumWidth(220);
    auto* choice = new QHBoxLayout(m_choiceBox);
    choice->addWidget(m_sourceChoice);
    choice->addStretch(1);

    m_commandBox = new QGroupBox(tr("Керування джерелами(складовими)"), this);
    m_commandBox->setObjectName("commandBox");
    auto* commands = new QHBoxLayout(m_commandBox);
    commands->addWidget(MakeButton("addSourceButton", m_addSourceAction));
    commands->addWidget(MakeButton("confirmChangesButton", m_confirmChangesAction));
    commands->addWidget(MakeButton("deleteSourceButton", m_deleteSourceAction));

    m_descriptionBox = new QGroupBox(tr("Опис джерела"), this);
    m_descriptionBox->setObjectName("descriptionBox");
    m_typeAPanel = CreateTypeAPanel();
    m_typeBPanel = CreateTypeBPanel();
    m_computedPanel = CreateComputedPanel();
    m_calibrationPanel = CreateCalibrationPanel();
    // All four panels sit in the same layout; ShowPanel makes visible only the one that matches
    // the kind.
    auto* panels = new QVBoxLayout;
    // The panel shown takes the height of the page, so that long grids of values show whole.
    for (QGroupBox* panel : {m_typeAPanel, m_typeBPanel, m_computedPanel, m_calibrationPanel})
        panels->addWidget(panel, 1);
    auto* description = new QHBoxLayout(m_descriptionBox);
    description->addWidget(CreateDescription());
    description->addLayout(panels, 1);

    // Built before the outer layout because it also creates and connects the move buttons.
    QWidget* table = CreateSourceTable();

    auto* top = new QHBoxLayout;
    top->addWidget(m_choiceBox, 1);
    top->addWidget(m_commandBox);
    auto* layout = new QVBoxLayout(ScrolledContents(this));
    layout->addLayout(top);
    layout->addWidget(table);
    layout->addWidget(m_descriptionBox, 1);

    // ClearForNew runs last, once every field and panel exists, and leaves a type B source with
    // the first distribution chosen.
    ConnectHandlers();
    ClearForNew();
}

// Text, icon text, tooltip and status tip all come from the two strings, so the page's two
// wordings stay together.
QAction* SourcePage::MakeAction(const QString& name, const QString& caption, const QString& hint,
                                const QKeySequence& shortcut)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    action->setIconText(caption); // the buttons show the caption whole, "..." included
    action->setToolTip(hint);
    action->setStatusTip(hint);
    action->setShortcut(shortcut);
    return action;
}

// Through the default action the button follows the action's enabled state, so SetTextsEnabled
// disabling the confirm action also disables its button.
QToolButton* SourcePage::MakeButton(const QString& name, QAction* action)
{
    auto* button = new QToolButton(m_commandBox);
    button->setObjectName(name);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumWidth(130);
    return button;
}

QWidget* SourcePage::CreateSourceTable()
{
    auto* box = new QWidget(this);
    m_sourceTable = new SourceTable(box);
    // Alt+Up and Alt+Down move the chosen row; the table itself decides which row that is.
    m_moveUpButton = Button("moveUpButton", "↑", tr("Перемістити рядок вище"), box);
    m_moveDownButton = Button("moveDownButton", "↓", tr("Перемістити рядок нижче"), box);
    m_moveUpButton->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Up));
    m_moveDownButton->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
    auto* moves = new QVBoxLayout;
    for (QPushButton* button : {m_moveUpButton, m_moveDownButton}) {
        // Width of the arrow glyph plus 24 pixels for the button frame.
        button->setFixedWidth(button->fontMetrics().horizontalAdvance("↑") + 24);
        moves->addWidget(button);
    }
    moves->addStretch(1);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_sourceTable, 1);
    layout->addLayout(moves);

    connect(m_moveUpButton, &QPushButton::clicked, this, [this] { m_sourceTable->MoveChosen(-1); });
    connect(m_moveDownButton, &QPushButton::clicked, this,
            [this] { m_sourceTable->MoveChosen(+1); });
    // Moves are passed on unchanged for the commands to carry out in the document's order.
    connect(m_sourceTable, &SourceTable::MoveRequested, this, &SourcePage::MoveRowRequested);
    connect(m_sourceTable, &SourceTable::CellEdited, this,
            [this](const QString& source, SourceTable::Column column, const QString& text) {
                emit CellEdited(source, column, text);
            });
    // An empty name stands for the table's new-source row. Any other name is set as the choice
    // text without blocking signals, so editTextChanged runs onSourceChoiceEdited and the page
    // shows that source.
    connect(m_sourceTable, &SourceTable::SourceChosen, this, [this](const QString& name) {
        if (name.isEmpty())
            emit NewRowChosen();
        else
            m_sourceChoice->setEditText(name);
    });
    return box;
}

void SourcePage::ShowSourceTable()
{
    // The table lists the current evaluation and marks the row of the name in the choice box.
    m_sourceTable->Show(m_document.Current(), ChosenName());
}

void SourcePage::ShowLiveRow(const SourceRef* record)
{
    // The chosen row shows the panel's name as typed, together with the figures of the given
    // record.
    m_sourceTable->ShowLive(ChosenName(), record, m_sourceName->text());
}

void SourcePage::MarkRefusedCell(const QString& source, int column, const QString& message)
{
    // The int column arrives from the commands and is cast back to the table's column type.
    m_sourceTable->MarkRefused(source, SourceTable::Column(column), message);
}

QWidget* SourcePage::CreateDescription()
{
    auto* box = new QWidget(m_descriptionBox);
    m_sourceDescription = new QPlainTextEdit(box);
    m_sourceDescription->setObjectName("sourceDescription");
    m_sourceDescription->setToolTip(tr("Текстовий опис джерела невизначеності"));
    m_sourceDescription->setTabChangesFocus(true);
    m_sourceKind =
        ItemList("sourceKind", tr("Тип оцінювання невизначеності"),
                 {tr("Тип А"), tr("Тип В"), tr("обчислюється"), tr("калібрувальна")}, box);
    m_sourceName = new LabeledEdit("sourceName", tr("Змінна:"), box);
    m_sourceName->setToolTip(tr("Позначення змінної джерела невизначеності"));
    m_sourceUnit = new LabeledEdit("sourceUnit", tr("Одиниця вимірювання:"), box);

    // What "Підтвердити зміни" will store, while the user types.
    m_liveFigures = new QLabel(box);
    m_liveFigures->setObjectName("liveFigures");
    m_liveFigures->setWordWrap(true);
    m_liveFigures->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = m_liveFigures->font();
    bold.setBold(true);
    m_liveFigures->setFont(bold);

    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CaptionLabel(tr("Текстовий опис:"), m_sourceDescription, box));
    layout->addWidget(m_sourceDescription, 1);
    layout->addWidget(CaptionLabel(tr("Тип:"), m_sourceKind, box));
    layout->addWidget(m_sourceKind);
    layout->addWidget(m_sourceName);
    layout->addWidget(m_sourceUnit);
    layout->addWidget(m_liveFigures);
    layout->addStretch(1);
    // A fixed width keeps the description column steady when panels of different widths are
    // swapped.
    box->setFixedWidth(250);
    return box;
}

QGroupBox* SourcePage::CreateTypeAPanel()
{
    auto* panel = new QGroupBox(tr("По типу А"), m_descriptionBox);
    panel->setObjectName("typeAPanel");
    // Not editable: observations reach this grid through ShowObservationTexts and through the data
    // dialogs.
    m_observations = ValueColumn("observations", false, panel);
    m_typeAMethod = ItemList("typeAMethod", tr("Спосіб оцінювання невизначеності за типом А"),
                             {tr("Експериментальне"), tr("Попередньо оцінене")}, panel);
    m_standardDeviation = new LabeledEdit("standardDeviation", tr("Стандартне відхилення:"), panel);
    m_enterValuesButton = Button("enterValuesButton", tr("Ввести значення"),
                                 tr("Натисніть для введення результатів спостережень"), panel);
    m_pasteObservationsButton =
        Button("pasteObservationsButton", tr("Вставити з буфера"),
               tr("Стовпчик чи рядок чисел з буфера обміну стає результатами спостережень; їх "
                  "кількість - кількістю спостережень"),
               panel);
    m_observationCount = new LabeledEdit("observationCount", tr("Кількість спостережень:"), panel);
    m_countButton = Button("countButton", tr("Підрахунок КУО"),
                           tr("Натисніть для введення підрахованої кількості"), panel);
    m_typeADegrees = new LabeledEdit("typeADegrees", tr("Степені свободи:"), panel);
    // Starts with the word for unlimited degrees of freedom; changeEvent rewrites that word when
    // the language changes.
    m_typeADegrees->setText(tr("Безмежність"));

    auto* layout = new QGridLayout(panel);
    layout->addWidget(CaptionLabel(tr("Результати:"), m_observations, panel), 0, 0);
    // The observations span eight grid rows of column 0, beside the controls in column 1.
    layout->addWidget(m_observations, 1, 0, 8, 1);
    layout->addWidget(CaptionLabel(tr("Оцінювання невизначеності:"), m_typeAMethod, panel), 0, 1);
    layout->addWidget(m_typeAMethod, 1, 1);
    layout->addWidget(m_observationCount, 2, 1);
    auto* values = new QHBoxLayout;
    values->addWidget(m_enterValuesButton);
    values->addWidget(m_pasteObservationsButton);
    layout->addLayout(values, 3, 1);
    layout->addWidget(m_countButton, 4, 1);
    layout->addWidget(m_standardDeviation, 5, 1);
    layout->addWidget(m_typeADegrees, 6, 1);
    layout->setRowStretch(7, 1);
    layout->setColumnStretch(2, 1);
    return panel;
}

QGroupBox* SourcePage::CreateTypeBPanel()
{
    auto* panel = new QGroupBox(tr("По типу В"), m_descriptionBox);
    panel->setObjectName("typeBPanel");
    m_distribution =
        ItemList("distribution", tr("Тип апріорного розподілу імовірностей джерела невизначеності"),
                 {tr("Нормальний"), tr("Рівномірний"), tr("Трикутний"), tr("Трапецеподібний"),
                  tr("U-розподіл")},
                 panel);
    // The third form, value with U and k, is enabled by SetParameterLabels only while the normal
    // distribution is chosen.
    m_parameterForm = ItemList(
        "parameterForm", tr("Спосіб задання параметрів розподілу"),
        {tr("Верхня/нижня межа"), tr("Центр/півширина"), tr("Значення, U і k (сертифікат)")},
        panel);
    m_parameterFormLabel = CaptionLabel(tr("Параметри розподілів:"), m_parameterForm, panel);
    m_parameterFormLabel->setObjectName("parameterFormLabel");

    m_parameterBox = new QGroupBox(tr("Параметри розподілу"), panel);
    m_parameterBox->setObjectName("parameterBox");
    // Captions start empty; SetParameterLabels gives each row its caption or hides it.
    m_firstParameter = new LabeledEdit("firstParameter", QString(), m_parameterBox);
    m_secondParameter = new LabeledEdit("secondParameter", QString(), m_parameterBox);
    m_thirdParameter = new LabeledEdit("thirdParameter", QString(), m_parameterBox);
    m_typeBDegrees = new LabeledEdit("typeBDegrees", tr("Степені свободи"), m_parameterBox);
    m_typeBDegrees->setText(tr("Безмежність"));
    auto* parameters = new QVBoxLayout(m_parameterBox);
    for (LabeledEdit* edit :
         {m_firstParameter, m_secondParameter, m_thirdParameter, m_typeBDegrees})
        parameters->addWidget(edit);

    auto* layout = new QGridLayout(panel);
    layout->addWidget(CaptionLabel(tr("Вид розподілу:"), m_distribution, panel), 0, 0);
    layout->addWidget(m_distribution, 1, 0);
    layout->addWidget(m_parameterFormLabel, 2, 0);
    layout->addWidget(m_parameterForm, 3, 0);
    layout->addWidget(m_parameterBox, 0, 1, 5, 1, Qt::AlignTop);
    layout->setRowStretch(4, 1);
    layout->setColumnStretch(2, 1);
    m_parameterBox->setMinimumWidth(220);
    return panel;
}

QGroupBox* SourcePage::CreateComputedPanel()
{
    auto* panel = new QGroupBox(tr("Джерело невизначеності обчислюється"), m_descriptionBox);
    panel->setObjectName("computedPanel");
    m_computedNote = FixedText("computedNote",
                               tr("Це джерело невизначеності оцінюється згідно\n"
                                  "своєї математичної моделі та власних джерел\n"
                                  "невизначеності.\n"
                                  "Перемикатися між змінним можна за допомогою \n"
                                  "панелі зліва  \n"
                                  "<------------"),
                               panel);
    // The note has six lines, so its height is six line spacings plus 14 pixels for the frame.
    m_computedNote->setFixedHeight(m_computedNote->fontMetrics().lineSpacing() * 6 + 14);
    m_loadFileButton = Button("loadFileButton", tr("Завантажити стандартне з файлу..."),
                              tr("Завантажити вкладене оцінювання з файлу невизначеності"), panel);
    // Two lines of text and an empty third line, which ShowChosenFile fills with the file name;
    // hidden until a file is chosen.
    m_chosenFile = FixedText("chosenFile",
                             tr("Завантаження джерела невизначеності \n"
                                "відбудеться з наступного файлу:") +
                                 "\n",
                             panel);
    m_chosenFile->setFixedHeight(m_chosenFile->fontMetrics().lineSpacing() * 3 + 14);
    m_chosenFile->hide();

    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(m_computedNote);
    layout->addWidget(m_loadFileButton, 0, Qt::AlignLeft);
    layout->addWidget(m_chosenFile);
    layout->addStretch(1);
    return panel;
}

QGroupBox* SourcePage::CreateCalibrationPanel()
{
    auto* panel = new QGroupBox(tr("Невизначеність, що вноситься калібруванням"), m_descriptionBox);
    panel->setObjectName("calibrationPanel");
    m_repeatCount =
        new LabeledEdit("repeatCount", tr("кількість вимірювань для калібрування"), panel);
    m_standardCount = new LabeledEdit("standardCount",
                                      tr("кількість стандартних зразків для калібрування"), panel);
    m_calibrationDataButton =
        Button("calibrationDataButton", tr("задати дані калібрування"), QString(), panel);
    // Editable, unlike the observations: the sample values are typed here, and Input() reads every
    // row.
    m_sample = ValueColumn("sample", true, panel);
    m_sampleLabel = CaptionLabel(tr("Результати"), m_sample, panel);
    m_sampleLabel->setObjectName("sampleLabel");
    m_sampleCount = new LabeledEdit("sampleCount", tr("кількість вимірювань"), panel);
    m_sampleCount->setToolTip(
        tr("Кількість вимірювань зразку, невизначеність вимірювання якого оцінюється"));
    m_fitButton = Button("fitButton", tr("результат калібрування"),
                         tr("Графік калібрування, побудований за МНК"), panel);
    m_quadratic = new QCheckBox(tr("Квадратична апроксимація"), panel);
    m_quadratic->setObjectName("quadratic");
    m_quadratic->setToolTip(tr("Апроксимація квадратичною залежністю"));

    auto* layout = new QGridLayout(panel);
    layout->addWidget(m_repeatCount, 0, 0);
    layout->addWidget(m_standardCount, 1, 0);
    layout->addWidget(m_calibrationDataButton, 2, 0);
    layout->addWidget(m_sampleCount, 3, 0);
    layout->addWidget(m_fitButton, 4, 0);
    layout->addWidget(m_quadratic, 5, 0);
    auto* sample = new QVBoxLayout;
    sample->addWidget(m_sampleLabel);
    sample->addWidget(m_sample, 1);
    // The sample column spans the seven grid rows of the controls on its left.
    layout->addLayout(sample, 0, 1, 7, 1);
    layout->setRowStretch(6, 1);
    layout->setColumnStretch(2, 1);
    return panel;
}

void SourcePage::ConnectHandlers()
{
    connect(m_addSourceAction, &QAction::triggered, this, &SourcePage::AddSourceRequested);
    connect(m_confirmChangesAction, &QAction::triggered, this, &SourcePage::ConfirmRequested);
    connect(m_deleteSourceAction, &QAction::triggered, this, &SourcePage::DeleteRequested);
    // Each button click is passed on as a request signal; the page does none of that work itself.
    const std::pair<QPushButton*, void (SourcePage::*)()> requests[] = {
        {m_loadFileButton, &SourcePage::LoadFileRequested},
        {m_enterValuesButton, &SourcePage::EnterValuesRequested},
        {m_pasteObservationsButton, &SourcePage::PasteObservationsRequested},
        {m_countButton, &SourcePage::CountRequested},
        {m_calibrationDataButton, &SourcePage::CalibrationDataRequested},
        {m_fitButton, &SourcePage::FitRequested},
    };
    for (const auto& [button, request] : requests)
        connect(button, &QPushButton::clicked, this, request);

    connect(m_sourceChoice, &QComboBox::editTextChanged, this, &SourcePage::onSourceChoiceEdited);
    // The filter turns the combo box's focus-out into onSourceChoiceLeft.
    m_sourceChoice->installEventFilter(this);
    // Only the user's choices count; the page sets the selections itself when it shows.
    connect(m_sourceKind, &QComboBox::activated, this, &SourcePage::onKindChosen);
    connect(m_typeAMethod, &QComboBox::activated, this, &SourcePage::onTypeAMethodChosen);
    connect(m_distribution, &QComboBox::activated, this, &SourcePage::onDistributionChosen);
    connect(m_parameterForm, &QComboBox::activated, this, &SourcePage::onParameterFormChosen);

    // These handlers check a field when it is left.
    const std::pair<LabeledEdit*, void (SourcePage::*)()> checks[] = {
        {m_observationCount, &SourcePage::onObservationCountLeft},
        {m_firstParameter, &SourcePage::onFirstParameterLeft},
        {m_repeatCount, &SourcePage::onRepeatCountLeft},
        {m_standardCount, &SourcePage::onStandardCountLeft},
        {m_sampleCount, &SourcePage::onSampleCountLeft},
    };
    for (const auto& [field, handler] : checks)
        m_checks->Watch(field->Edit(), [this, handler = handler] { (this->*handler)(); });

    // Every typed change in these fields emits InputEdited, so listeners can redraw what the input
    // would give.
    for (LabeledEdit* field :
         {m_sourceName, m_sourceUnit, m_observationCount, m_standardDeviation, m_typeADegrees,
          m_firstParameter, m_secondParameter, m_thirdParameter, m_typeBDegrees})
        connect(field->Edit(), &QLineEdit::textChanged, this, &SourcePage::InputEdited);
    // currentIndexChanged fires for the page's own setCurrentIndex calls as well, unlike the
    // activated connections above, so programmatic selections also report InputEdited.
    for (QComboBox* list : {m_sourceKind, m_typeAMethod, m_distribution, m_parameterForm})
        connect(list, &QComboBox::currentIndexChanged, this, &SourcePage::InputEdited);
}

bool SourcePage::eventFilter(QObject* watched, QEvent* event)
{
    // Focus moving to the box's popup or the window losing activation does not count as leaving
    // the box; only other focus changes check the choice.
    if (watched == m_sourceChoice && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            onSourceChoiceLeft();
    }
    // The base filter returns false, so the focus event still reaches the combo box.
    return QWidget::eventFilter(watched, event);
}

QList<QAction*> SourcePage::Actions() const
{
    return {m_addSourceAction, m_confirmChangesAction, m_deleteSourceAction};
}

// ---- The main window's calls -------------------------------------------------------------

void SourcePage::ClearForNew()
{
    // ClearForOpen empties the choice and the texts; the calibration fields, the type A method and
    // the distribution are reset as well.
    ClearForOpen();
    EmptyFields({m_repeatCount, m_standardCount, m_sampleCount});
    SizeColumn(m_sample, 0);
    m_quadratic->setChecked(false);
    // The experimental method hides the standard deviation and the degrees of freedom, which
    // ShowStandardDeviation(false) keeps in step.
    m_typeAMethod->setCurrentIndex(ItemOf(kTypeAMethods, TypeAMethod::Experimental));
    ShowStandardDeviation(false);
    m_distribution->setCurrentIndex(0);
    SetParameterLabels(LabelOccasion::Plain);
    // Selecting type B also shows the type B panel and enables the kind list.
    SelectKind(SourceKind::B);
}

void SourcePage::ClearForOpen()
{
    {
        // Without the blocker, clearing would fire editTextChanged, and onSourceChoiceEdited would
        // try to show a source.
        const QSignalBlocker blocker(m_sourceChoice);
        m_sourceChoice->clear();
        m_sourceChoice->clearEditText();
    }
    m_sourceDescription->clear();
    EmptyFields({m_sourceName, m_standardDeviation, m_observationCount, m_typeADegrees,
                 m_firstParameter, m_secondParameter, m_thirdParameter, m_sourceUnit,
                 m_typeBDegrees});
    SizeColumn(m_observations, 0);
}

void SourcePage::ResetEditor()
{
    // Re-enables the texts and the kind list, which showing a computed source disables.
    m_sourceDescription->clear();
    EmptyFields({m_sourceName, m_sourceUnit});
    SetTextsEnabled(true);
    SelectKind(SourceKind::B);
    m_sourceKind->setEnabled(true);
}

void SourcePage::ShowEvaluation(const Evaluation& eval)
{
    // The blocker lasts to the end, so filling and clearing the box show no source; the page ends
    // with no name chosen.
    const QSignalBlocker blocker(m_sourceChoice);
    m_sourceChoice->clear();
    for (const std::string& name : GlobalNames(eval))
        m_sourceChoice->addItem(FromUtf8(name));
    m_sourceChoice->setCurrentIndex(-1);
    m_sourceChoice->clearEditText();
    // The table is refreshed for the newly shown evaluation, now with an empty chosen name.
    ShowSourceTable();
}

QStringList SourcePage::SourceNames() const
{
    // The names in list order, which is not necessarily the evaluation's own.
    QStringList names;
    for (int i = 0; i < m_sourceChoice->count(); ++i)
        names << m_sourceChoice->itemText(i);
    return names;
}

QStringList SourcePage::Observations() const
{
    // One text per row, an empty one for each empty cell.
    QStringList texts;
    for (int row = 0; row < m_observations->rowCount(); ++row)
        texts << CellText(m_observations, row);
    return texts;
}

// ---- The source commands' calls ----------------------------------------------------------

SourceInput SourcePage::Input() const
{
    SourceInput input;
    // Every panel's fields are read, not just the shown kind's; which of them count is left to the
    // model.
    input.Kind = ShownKind();
    input.Description = MemoText(m_sourceDescription);
    input.Name = ToUtf8(m_sourceName->text());
    input.Unit = ToUtf8(m_sourceUnit->text());

    input.ObservationCount = m_observationCount->text().toStdString();
    // An index outside the method table reads as Experimental.
    input.Method = ValueOf(kTypeAMethods, m_typeAMethod->currentIndex(), TypeAMethod::Experimental);
    input.StandardDeviation = m_standardDeviation->text().toStdString();
    input.TypeADegrees = m_typeADegrees->text().toStdString();

    // An index outside the distribution table reads as DistKind::None.
    input.Distribution = ValueOf(kDistributions, m_distribution->currentIndex(), DistKind::None);
    input.Form = ValueOf(kParameterForms, m_parameterForm->currentIndex(), ParameterForm::Bounds);
    input.Parameters = {m_firstParameter->text().toStdString(),
                        m_secondParameter->text().toStdString(),
                        m_thirdParameter->text().toStdString()};
    input.TypeBDegrees = m_typeBDegrees->text().toStdString();

    input.RepeatCount = m_repeatCount->text().toStdString();
    input.StandardCount = m_standardCount->text().toStdString();
    input.SampleCount = m_sampleCount->text().toStdString();
    // Every row is read, empty rows included, so the sample has as many entries as the column has
    // rows.
    for (int row = 0; row < m_sample->rowCount(); ++row)
        input.Sample.push_back(CellText(m_sample, row).toStdString());
    input.Quadratic = m_quadratic->isChecked();
    return input;
}

QString SourcePage::ChosenName() const
{
    // The edit text, which may be a typed name that is not in the list.
    return m_sourceChoice->currentText();
}

QString SourcePage::SourceName() const
{
    return m_sourceName->text();
}

void SourcePage::StartNewSource()
{
    // Hides any previously chosen file and re-enables the load button that ShowComputed disables.
    HideChosenFile();
    m_loadFileButton->setEnabled(true);
    EmptyFields({m_repeatCount, m_standardCount, m_sampleCount, m_sourceName, m_sourceUnit,
                 m_standardDeviation, m_typeBDegrees, m_observationCount, m_typeADegrees,
                 m_firstParameter, m_secondParameter, m_thirdParameter});
    m_sourceDescription->clear();
    m_quadratic->setChecked(false);
    SelectKind(SourceKind::B);
    // One empty observation row; m_sample only loses its contents and keeps its row count.
    EmptyColumn(m_observations, 1);
    m_sample->clearContents();
}

void SourcePage::SetSourceName(const QString& name)
{
    m_sourceName->setText(name);
}

void SourcePage::SetSourceUnit(const QString& unit)
{
    m_sourceUnit->setText(unit);
}

void SourcePage::ShowFigureEdit(const FigureEdit& edit)
{
    // Only the rows the edit supplies are overwritten; the others keep what was typed.
    LabeledEdit* const rows[] = {m_firstParameter, m_secondParameter, m_thirdParameter};
    for (int row = 0; row < 3; ++row)
        if (edit.Parameters[row])
            rows[row]->setText(ShortestText(*edit.Parameters[row]));
    if (edit.StandardDeviation)
        m_standardDeviation->setText(ShortestText(*edit.StandardDeviation));
}

void SourcePage::NameNewSource(const QString& name)
{
    // The choice is emptied with signals blocked, so the name is set without showing a source.
    ClearChoice();
    m_sourceName->setText(name);
}

void SourcePage::OpenForEditing()
{
    SetTextsEnabled(true);
    m_sourceName->setFocus();
}

// Disabling the confirm action here also disables its button, so a computed source cannot be
// confirmed from the page.
void SourcePage::SetTextsEnabled(bool enabled)
{
    m_sourceDescription->setEnabled(enabled);
    m_sourceName->setEnabled(enabled);
    m_sourceUnit->setEnabled(enabled);
    m_confirmChangesAction->setEnabled(enabled);
}

void SourcePage::EnableEditing()
{
    SetTextsEnabled(true);
    m_sourceKind->setEnabled(true);
}

void SourcePage::ShowObservationTexts(const QStringList& texts)
{
    // Sized to the texts, with at least one row.
    EmptyColumn(m_observations, int(texts.size()));
    for (int k = 0; k < int(texts.size()); ++k)
        m_observations->setItem(k, 0, new QTableWidgetItem(texts[k]));
    // Filling grid items does not emit InputEdited through any connection, so it is emitted here.
    emit InputEdited();
}

void SourcePage::ShowObservationCount(int n)
{
    m_observationCount->setText(QString::number(n));
    // setCurrentIndex does not emit activated, so the handler is called directly to hide the
    // standard deviation and the degrees of freedom.
    m_typeAMethod->setCurrentIndex(ItemOf(kTypeAMethods, TypeAMethod::Experimental));
    onTypeAMethodChosen();
}

void SourcePage::ShowLiveFigures(const QString& text)
{
    m_liveFigures->setText(text);
}

void SourcePage::ShowDegreesWord(const QString& word)
{
    (ShownKind() == SourceKind::A ? m_typeADegrees : m_typeBDegrees)->setText(word);
}

void SourcePage::ShowCount(const QString& standardDeviation, const QString& infinity)
{
    m_observationCount->setText("1");
    m_typeAMethod->setCurrentIndex(ItemOf(kTypeAMethods, TypeAMethod::SdGiven));
    // The handler empties both fields, so it has to run before they are filled; the other order
    // would erase the values.
    onTypeAMethodChosen(); // shows the standard deviation and the degrees of freedom
    m_standardDeviation->setText(standardDeviation);
    m_typeADegrees->setText(infinity);
}

void SourcePage::ShowStoredComputed(const Evaluation& stored, bool fromFile)
{
    // A computed source's texts and kind are locked.
    SetTextsEnabled(false);
    m_sourceKind->setEnabled(false);
    if (fromFile) {
        m_sourceUnit->setText(FromUtf8(stored.OutUnit));
        // appendPlainText adds the stored description to what the memo already holds rather than
        // replacing it.
        m_sourceDescription->appendPlainText(MemoText(stored.ModelDescription));
        m_sourceName->setText(FromUtf8(stored.OutName));
    }
}

void SourcePage::AddSourceName(const QString& name)
{
    // Blocked so that setting the edit text does not show the source through onSourceChoiceEdited.
    const QSignalBlocker blocker(m_sourceChoice);
    m_sourceChoice->addItem(name);
    m_sourceChoice->setEditText(name);
}

void SourcePage::RemoveSourceName(const QString& name)
{
    const QSignalBlocker blocker(m_sourceChoice);
    // Removing an item can change the edit text, so the text is saved and put back afterwards.
    const QString text = m_sourceChoice->currentText();
    // Exact, case-sensitive matching, the same rule the completer uses.
    const int item = m_sourceChoice->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (item >= 0)
        m_sourceChoice->removeItem(item);
    m_sourceChoice->setEditText(text);
}

void SourcePage::ClearChoice()
{
    const QSignalBlocker blocker(m_sourceChoice);
    m_sourceChoice->setCurrentIndex(-1);
    m_sourceChoice->setEditText(QString());
}

void SourcePage::EmptyAfterDeletion()
{
    // The kind and its panel stay as they were; only the fields, the choice and the observations
    // are emptied.
    m_sourceDescription->clear();
    EmptyFields({m_sourceName, m_sourceUnit, m_standardDeviation, m_typeBDegrees,
                 m_observationCount, m_typeADegrees, m_firstParameter, m_secondParameter,
                 m_thirdParameter});
    ClearChoice();
    EmptyColumn(m_observations, 1);
    m_quadratic->setChecked(false);
}

// The note keeps its first two lines; the third names the file.
void SourcePage::ShowChosenFile(const QString& fileName)
{
    // For example, the note "line one\nline two:\n" splits into two lines and an empty one; the
    // first two are kept and the name becomes the third, so a second choice replaces the earlier
    // name.
    QStringList lines = m_chosenFile->toPlainText().split('\n');
    lines = lines.mid(0, 2);
    // Pads the note when it has fewer than two lines, so the name always lands on the third.
    while (lines.size() < 2)
        lines << QString();
    lines << fileName;
    m_chosenFile->setPlainText(lines.join('\n'));
    m_chosenFile->show();
}

void SourcePage::HideChosenFile()
{
    m_chosenFile->hide();
}

bool SourcePage::ChosenFileShown() const
{
    // isHidden reflects only an explicit hide, so the answer does not depend on whether the page
    // itself is visible.
    return !m_chosenFile->isHidden();
}

// ---- Showing a source --------------------------------------------------------------------

QString SourcePage::FirstItem() const
{
    // Empty when the list is empty.
    return m_sourceChoice->count() > 0 ? m_sourceChoice->itemText(0) : QString();
}

void SourcePage::SetChoiceText(const QString& text)
{
    // Blocked so that setting the text does not re-enter onSourceChoiceEdited.
    const QSignalBlocker blocker(m_sourceChoice);
    m_sourceChoice->setEditText(text);
}

void SourcePage::onSourceChoiceEdited()
{
    // A name of no source gives way to the first item; should that name no source either
    // (the list and the evaluation out of step), nothing is shown.
    for (int round = 0; round < 2; ++round) {
        // An empty choice falls back to the first name in the list.
        if (m_sourceChoice->currentText().isEmpty() && !FirstItem().isEmpty())
            SetChoiceText(FirstItem());
        // The grids are emptied before each search, so a search that finds nothing leaves the page
        // emptied.
        PrepareForShowing();
        const Evaluation& eval = m_document.Current();
        // Example: the text "X" names no source and the first item is "A". Round 0 fails and sets
        // "A"; round 1 finds "A" and shows it. If "A" also fails, the loop ends with "A" in the
        // box and nothing shown.
        if (const auto found = FindSource(eval, ToUtf8(m_sourceChoice->currentText()))) {
            ShowSource(found->Source);
            // Keeps the table's selection on the row of the shown source.
            m_sourceTable->Select(m_sourceChoice->currentText());
            return;
        }
        if (FirstItem().isEmpty()) {
            SetChoiceText(QString());
            return;
        }
        SetChoiceText(FirstItem());
    }
}

void SourcePage::onSourceChoiceLeft()
{
    // Only an empty box is filled on leaving; an unknown name that was typed is left as it is.
    if (m_sourceChoice->currentText().isEmpty() && !FirstItem().isEmpty()) {
        SetChoiceText(FirstItem());
        onSourceChoiceEdited();
    }
}

void SourcePage::PrepareForShowing()
{
    // Re-enables the texts that a computed source disabled, before any kind is shown.
    SetTextsEnabled(true);
    // Listeners empty the data grids in their dialogs before the new source fills them.
    emit DataGridsEmptied();
    SizeColumn(m_observations, 0);
}

void SourcePage::ShowSource(const SourceRef& source)
{
    // Record is cast to the type that matches the kind; a computed source is shown from its Nested
    // evaluation instead.
    switch (source.Kind) {
    case SourceKind::A:
        ShowTypeA(*static_cast<const TypeASource*>(source.Record));
        break;
    case SourceKind::B:
        ShowTypeB(*static_cast<const TypeBSource*>(source.Record));
        break;
    case SourceKind::C:
        ShowComputed(*source.Nested);
        break;
    case SourceKind::G:
        ShowCalibration(*static_cast<const CalibrationSource*>(source.Record));
        break;
    }
}

void SourcePage::ShowTexts(const std::string& description, const std::string& name,
                           const std::string& unit)
{
    // setPlainText replaces the memo's text, unlike the append in ShowStoredComputed.
    m_sourceDescription->setPlainText(MemoText(description));
    m_sourceName->setText(FromUtf8(name));
    m_sourceUnit->setText(FromUtf8(unit));
}

void SourcePage::ShowTypeA(const TypeASource& a)
{
    ShowTexts(a.Description, a.Name, a.Unit);
    SelectKind(SourceKind::A);
    m_observationCount->setText(QString::number(a.ObsCount));
    // Fills as many rows as the stored count says, empty rows included if fewer values are stored.
    FillColumn(m_observations, a.Obs, a.ObsCount);
    // Emitted after the grid is filled, so listeners see the observations.
    emit ObservationsShown();
    const TypeAMethod method = a.SdGiven ? TypeAMethod::SdGiven : TypeAMethod::Experimental;
    m_typeAMethod->setCurrentIndex(ItemOf(kTypeAMethods, method));
    // Without a given standard deviation the two fields are hidden but keep their old texts.
    ShowStandardDeviation(a.SdGiven);
    if (a.SdGiven) {
        m_standardDeviation->setText(ShortestText(a.Sd));
        m_typeADegrees->setText(DegFreeText(a.DegFree));
    }
}

void SourcePage::ShowCalibration(const CalibrationSource& g)
{
    ShowTexts(g.Description, g.Name, g.Unit);
    SelectKind(SourceKind::G);
    m_repeatCount->setText(QString::number(g.RepeatCount));
    m_standardCount->setText(QString::number(g.StandardCount));
    m_sampleCount->setText(QString::number(g.SampleCount));
    FillColumn(m_sample, g.Sample, g.SampleCount);
    m_quadratic->setChecked(g.Quadratic);
    // The record goes with the signal so that listeners can fill the calibration data.
    emit CalibrationShown(g);
}

void SourcePage::ShowTypeB(const TypeBSource& b)
{
    ShowTexts(b.Description, b.Name, b.Unit);
    // The degrees of freedom are written before the kind is selected; both belong to the type B
    // panel.
    m_typeBDegrees->setText(DegFreeText(b.DegFree));
    SelectKind(SourceKind::B);
    m_distribution->setCurrentIndex(ItemOf(kDistributions, b.Distribution));
    // Only these three distributions have a form choice; the others keep the previous form index,
    // which ParameterLayout ignores for them.
    const bool hasForm = b.Distribution == DistKind::Normal ||
                         b.Distribution == DistKind::Uniform ||
                         b.Distribution == DistKind::Triangular;
    if (hasForm) {
        // A stored source is shown as either centre or bounds; the coverage form is never chosen
        // here.
        const ParameterForm form = b.CentreForm() ? ParameterForm::Centre : ParameterForm::Bounds;
        m_parameterForm->setCurrentIndex(ItemOf(kParameterForms, form));
    }
    // SourceShown may replace the U-shaped caption with its stored-source wording.
    SetParameterLabels(LabelOccasion::SourceShown);

    // Each parameter goes back into the row it was read from.
    EmptyFields({m_firstParameter, m_secondParameter, m_thirdParameter});
    auto show = [](LabeledEdit* field, double value) { field->setText(ShortestText(value)); };
    // Range holds either centre and half-width or bounds, which fill two rows in the
    // upper-then-lower order of their captions.
    auto showRange = [&](LabeledEdit* first, LabeledEdit* second) {
        if (const auto* c = std::get_if<CentreAndHalfWidth>(&b.Range)) {
            show(first, c->Centre);
            show(second, c->HalfWidth);
        } else {
            show(first, std::get<Bounds>(b.Range).Upper);
            show(second, std::get<Bounds>(b.Range).Lower);
        }
    };
    switch (b.Distribution) {
    case DistKind::Normal:
        show(m_firstParameter, b.Probability);
        showRange(m_secondParameter, m_thirdParameter);
        break;
    case DistKind::Uniform:
    case DistKind::Triangular:
        showRange(m_firstParameter, m_secondParameter);
        break;
    case DistKind::Trapezoidal:
        show(m_firstParameter, b.Centre);
        show(m_secondParameter, b.HalfWidth1);
        show(m_thirdParameter, b.HalfWidth2);
        break;
    case DistKind::UShaped:
        show(m_firstParameter, b.HalfWidth);
        break;
    default:
        break;
    }
}

// A computed source is changed on its own evaluation, reached through the list of
// evaluations: here it is only shown.
void SourcePage::ShowComputed(const Evaluation& c)
{
    ShowTexts(c.ModelDescription, c.OutName, c.OutUnit);
    SelectKind(SourceKind::C);
    // SelectKind enables the kind list, so it is disabled again only after SelectKind has run.
    m_sourceKind->setEnabled(false);
    m_loadFileButton->setEnabled(false);
    m_chosenFile->hide();
    // Also disables the confirm action, so the shown computed source cannot be applied from the
    // page.
    SetTextsEnabled(false);
}

SourceKind SourcePage::ShownKind() const
{
    // The kind comes from the list's index, not from the source that was shown.
    return KindOf(m_sourceKind->currentIndex());
}

void SourcePage::SelectKind(SourceKind kind)
{
    // Enables the list; callers that want it locked disable it afterwards.
    m_sourceKind->setEnabled(true);
    m_sourceKind->setCurrentIndex(ItemOf(kKinds, kind));
    ShowPanel(kind);
}

void SourcePage::ShowPanel(SourceKind kind)
{
    // A kind other than these four hides every panel.
    m_typeAPanel->setVisible(kind == SourceKind::A);
    m_typeBPanel->setVisible(kind == SourceKind::B);
    m_computedPanel->setVisible(kind == SourceKind::C);
    m_calibrationPanel->setVisible(kind == SourceKind::G);
}

void SourcePage::ShowStandardDeviation(bool shown)
{
    m_standardDeviation->setVisible(shown);
    m_typeADegrees->setVisible(shown);
}

void SourcePage::EmptyFields(std::initializer_list<LabeledEdit*> fields)
{
    for (LabeledEdit* field : fields)
        field->clear();
}

// ---- Choices -----------------------------------------------------------------------------

void SourcePage::onKindChosen()
{
    // Only the panel changes; the fields keep their texts, and Input() reads all of them.
    ShowPanel(ShownKind());
}

void SourcePage::onTypeAMethodChosen()
{
    // An index outside the table counts as a given standard deviation.
    const TypeAMethod method =
        ValueOf(kTypeAMethods, m_typeAMethod->currentIndex(), TypeAMethod::SdGiven);
    const bool given = method == TypeAMethod::SdGiven;
    ShowStandardDeviation(given);
    // Choosing a given deviation empties both fields for fresh values; choosing the experimental
    // method only hides them.
    if (given)
        EmptyFields({m_standardDeviation, m_typeADegrees});
}

void SourcePage::onDistributionChosen()
{
    const bool normal =
        ValueOf(kDistributions, m_distribution->currentIndex(), DistKind::None) == DistKind::Normal;
    // Coverage belongs to the normal distribution only, so another distribution moves a coverage
    // form to centre and half-width.
    if (!normal &&
        m_parameterForm->currentIndex() == ItemOf(kParameterForms, ParameterForm::Coverage))
        m_parameterForm->setCurrentIndex(ItemOf(kParameterForms, ParameterForm::Centre));
    // The rows change meaning with the distribution, so their values are dropped.
    EmptyFields({m_firstParameter, m_secondParameter, m_thirdParameter});
    SetParameterLabels(LabelOccasion::DistributionChosen);
}

void SourcePage::onParameterFormChosen()
{
    SetParameterLabels(LabelOccasion::Plain);
}

// The word for unlimited degrees of freedom is the program's, not a number the user typed:
// it follows the language as the labels do.
void SourcePage::changeEvent(QEvent* event)
{
    // The base runs first; only a language change needs anything more.
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    // The captions are rebuilt for the occasion that last set them, so their wording still follows
    // that occasion.
    SetParameterLabels(m_labelOccasion);
    // The code takes InfinityText(!UkrainianUi) as the word of the language being left; a field
    // holding that word is rewritten with DegFreeText(0), while typed numbers stay untouched.
    for (LabeledEdit* field : {m_typeADegrees, m_typeBDegrees})
        if (field->text() == QString::fromStdString(InfinityText(!UkrainianUi)))
            field->setText(DegFreeText(0));
    // The kinds, distributions and infinite degrees of freedom of the table in the new
    // language, the row being edited still following the panel.
    ShowSourceTable();
    // Emitted again so the live figures are redrawn in the new language.
    emit InputEdited();
}

void SourcePage::SetParameterLabels(LabelOccasion occasion)
{
    // Remembered so that changeEvent can repeat the same occasion.
    m_labelOccasion = occasion;
    const DistKind kind = ValueOf(kDistributions, m_distribution->currentIndex(), DistKind::None);
    const ParameterForm form =
        ValueOf(kParameterForms, m_parameterForm->currentIndex(), ParameterForm::Bounds);
    // Example: Uniform with Bounds gives the interval's upper and lower bounds in rows one and
    // two, hides row three and shows the form.
    ParameterRows layout = ParameterLayout(kind, form);
    // U and k are a normal distribution's; the other distributions offer their bounds only.
    auto* forms = static_cast<QStandardItemModel*>(m_parameterForm->model());
    forms->item(ItemOf(kParameterForms, ParameterForm::Coverage))
        ->setEnabled(kind == DistKind::Normal);
    // Swaps in the other wordings only on the occasions named in the captions' comment above.
    if (occasion == LabelOccasion::DistributionChosen && layout.Third == &kLower)
        layout.Third = &kLowerOnChoice;
    if (occasion == LabelOccasion::SourceShown && layout.First == &kGain)
        layout.First = &kGainOfStored;

    const std::pair<LabeledEdit*, const FieldCaption*> rows[] = {{m_firstParameter, layout.First},
                                                                 {m_secondParameter, layout.Second},
                                                                 {m_thirdParameter, layout.Third}};
    for (const auto& [field, caption] : rows) {
        // The first row stays visible even without a caption, for example under DistKind::None.
        field->setVisible(caption != nullptr || field == m_firstParameter);
        field->setCaption(caption ? caption->Text() : QString());
    }
    m_parameterFormLabel->setVisible(layout.FormShown);
    m_parameterForm->setVisible(layout.FormShown);
}

// ---- Field checks ------------------------------------------------------------------------

void SourcePage::onObservationCountLeft()
{
    try {
        // A valid count resizes the observation grid to it; a refused count leaves the grid as it
        // was, and the refusal is given in the interface language.
        SizeColumn(m_observations, CheckObservationCount(m_observationCount->text().toStdString()));
    } catch (const TolvantaError& error) {
        m_checks->Refuse(m_observationCount, QString::fromStdString(ErrorText(error, UkrainianUi)));
    }
}

void SourcePage::onFirstParameterLeft()
{
    // Under the coverage form the kind passed is None, so the certificate's value is not checked
    // as a probability.
    try {
        // The value of a certificate is no probability.
        const bool certificate = ValueOf(kParameterForms, m_parameterForm->currentIndex(),
                                         ParameterForm::Bounds) == ParameterForm::Coverage;
        const DistKind kind =
            certificate ? DistKind::None
                        : ValueOf(kDistributions, m_distribution->currentIndex(), DistKind::None);
        CheckFirstParameter(m_firstParameter->text().toStdString(), kind);
    } catch (const TolvantaError& error) {
        m_checks->Refuse(m_firstParameter, QString::fromStdString(ErrorText(error, UkrainianUi)));
    }
}

void SourcePage::onRepeatCountLeft()
{
    try {
        // Only checked; the count returned is not used here.
        CheckCalibrationCount(m_repeatCount->text().toStdString(), CalibrationCount::Repeats);
    } catch (const TolvantaError& error) {
        m_checks->Refuse(m_repeatCount, QString::fromStdString(ErrorText(error, UkrainianUi)));
    }
}

void SourcePage::onStandardCountLeft()
{
    try {
        // Only checked, like the repeat count.
        CheckCalibrationCount(m_standardCount->text().toStdString(), CalibrationCount::Standards);
    } catch (const TolvantaError& error) {
        m_checks->Refuse(m_standardCount, QString::fromStdString(ErrorText(error, UkrainianUi)));
    }
}

// The sample column follows the count even when the count is refused.
void SourcePage::onSampleCountLeft()
{
    try {
        // A valid count gives the sample column that many rows.
        SizeColumn(m_sample, CheckCalibrationCount(m_sampleCount->text().toStdString(),
                                                   CalibrationCount::Sample));
    } catch (const TolvantaError& error) {
        m_checks->Refuse(m_sampleCount, QString::fromStdString(ErrorText(error, UkrainianUi)));
        // A refused count leaves a single empty row.
        SizeColumn(m_sample, 0);
    }
}

} // namespace tolvanta
