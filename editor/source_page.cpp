#include "editor/source_page.h"

#include "editor/field_checks.h"
#include "editor/field_values.h"
#include "ui/labeled_edit.h"
#include "ui/qt_text.h"
#include "editor/source_page_items.h"
#include "editor/source_search.h"
#include "model/document.h"
#include "model/errors.h"
#include "model/language.h"
#include "model/number_format.h"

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
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>
#include <iterator>

namespace tolvanta {

namespace {

using namespace source_items;

int DistributionItem(DistKind kind)
{
    for (int i = 0; i < int(std::size(kDistributions)); ++i)
        if (kDistributions[i] == kind)
            return i;
    return -1;
}

// A label of the parameters of a distribution in both languages.
struct FieldCaption {
    const char* Uk;
    const char* Ru;
    QString Text() const { return FromUtf8(Msg(Uk, Ru)); }
};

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
// The Russian wordings that the choice of a distribution and the showing of a stored
// source give these two labels.
constexpr FieldCaption kLowerOnChoice{"Нижня межа", "Нижня граница"};
constexpr FieldCaption kGainOfStored{"А(підсилення)", "А(усиление)"};

// The labels of LabeledEdit5, 6 and 7 (none: the field is hidden) and whether the mode
// selector is shown.
struct ParameterRows {
    const FieldCaption* Edit5;
    const FieldCaption* Edit6;
    const FieldCaption* Edit7;
    bool ModeShown;
};

ParameterRows ParameterLayout(DistKind kind, bool centreMode)
{
    switch (kind) {
    case DistKind::Normal:
        return centreMode ? ParameterRows{&kProbability, &kCentre, &kHalfWidth, true}
                          : ParameterRows{&kProbability, &kUpper, &kLower, true};
    case DistKind::Uniform:
    case DistKind::Triangular:
        return centreMode ? ParameterRows{&kCentre, &kHalfWidth, nullptr, true}
                          : ParameterRows{&kUpperOfInterval, &kLowerOfInterval, nullptr, true};
    case DistKind::Trapezoidal:
        return {&kCentre, &kA1, &kA2, false};
    case DistKind::UShaped:
        return {&kGain, nullptr, nullptr, false};
    default:
        return {nullptr, nullptr, nullptr, false};
    }
}

QLabel* CaptionLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

QComboBox* ItemList(const char* name, const QString& hint, const QStringList& items,
                    QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setToolTip(hint);
    box->addItems(items);
    return box;
}

QPushButton* Button(const char* name, const QString& caption, const QString& hint, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    if (!hint.isEmpty())
        button->setToolTip(hint);
    return button;
}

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
    auto* grid = new QTableWidget(1, 1, parent);
    grid->setObjectName(name);
    grid->horizontalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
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
    for (int row = std::max(n, 0); row < grid->rowCount(); ++row)
        delete grid->takeItem(row, 0);
    grid->setRowCount(std::max(n, 1));
}

void FillColumn(QTableWidget* grid, const DoubleArray& values, int count)
{
    SizeColumn(grid, 0);
    SizeColumn(grid, count);
    for (int row = 0; row < count && row < int(values.size()); ++row)
        grid->setItem(row, 0, new QTableWidgetItem(ShortestText(values[row])));
}

// Memos show plain line feeds; the evaluation keeps the CR LF of its files.
QString MemoText(const std::string& cp1251)
{
    return FromCp1251(cp1251).replace("\r\n", "\n");
}

} // namespace

SourcePage::SourcePage(Document& document, QWidget* parent)
    : QWidget(parent), Document_(document), Checks_(new FieldChecks(this))
{
    AddNewUNC = MakeAction("AddNewUNC", tr("Додати нову..."),
                           tr("Додання нового джерела невизначеності"), Qt::Key_F2);
    MakeChanges =
        MakeAction("MakeChanges", tr("Підтвердити зміни"),
                   tr("Підтвердження змін для поточного джерела невизначеності"), Qt::Key_F3);
    DeleteUnc =
        MakeAction("DeleteUnc", tr("Видалити"), tr("Видалення джерела невизначеності"), Qt::Key_F4);

    GroupBox1 = new QGroupBox(tr("Вибір змінної"), this);
    GroupBox1->setObjectName("GroupBox1");
    ComboBox2 = new QComboBox(GroupBox1);
    ComboBox2->setObjectName("ComboBox2");
    ComboBox2->setEditable(true);
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    // Names are compared exactly, letter case included.
    ComboBox2->completer()->setCaseSensitivity(Qt::CaseSensitive);
    ComboBox2->setToolTip(tr("Перелік існуючих джерел невизначеності."));
    ComboBox2->setMinimumWidth(220);
    auto* choice = new QHBoxLayout(GroupBox1);
    choice->addWidget(ComboBox2);
    choice->addStretch(1);

    GroupBox12 = new QGroupBox(tr("Керування джерелами(складовими)"), this);
    GroupBox12->setObjectName("GroupBox12");
    auto* commands = new QHBoxLayout(GroupBox12);
    commands->addWidget(MakeButton("Button1", AddNewUNC));
    commands->addWidget(MakeButton("Button6", MakeChanges));
    commands->addWidget(MakeButton("Button3", DeleteUnc));

    GroupBox2 = new QGroupBox(tr("Опис джерела"), this);
    GroupBox2->setObjectName("GroupBox2");
    GroupBox3 = CreateTypeAPanel();
    GroupBox4 = CreateTypeBPanel();
    GroupBox13 = CreateComputedPanel();
    GroupBox14 = CreateCalibrationPanel();
    auto* panels = new QVBoxLayout;
    // The panel shown takes the height of the page, so that long grids of values show whole.
    for (QGroupBox* panel : {GroupBox3, GroupBox4, GroupBox13, GroupBox14})
        panels->addWidget(panel, 1);
    auto* description = new QHBoxLayout(GroupBox2);
    description->addWidget(CreateDescription());
    description->addLayout(panels, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(GroupBox1, 1);
    top->addWidget(GroupBox12);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(GroupBox2, 1);

    ConnectHandlers();
    ClearForNew();
}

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

QToolButton* SourcePage::MakeButton(const QString& name, QAction* action)
{
    auto* button = new QToolButton(GroupBox12);
    button->setObjectName(name);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumWidth(130);
    return button;
}

QWidget* SourcePage::CreateDescription()
{
    auto* box = new QWidget(GroupBox2);
    Memo2 = new QPlainTextEdit(box);
    Memo2->setObjectName("Memo2");
    Memo2->setToolTip(tr("Текстовий опис джерела невизначеності"));
    Memo2->setTabChangesFocus(true);
    ComboBox1 = ItemList("ComboBox1", tr("Тип оцінювання невизначеності"),
                         {tr("Тип А"), tr("Тип В"), tr("обчислюється"), tr("калібрувальна")}, box);
    LabeledEdit1 = new LabeledEdit("LabeledEdit1", tr("Змінна:"), box);
    LabeledEdit1->setToolTip(tr("Позначення змінної джерела невизначеності"));
    LabeledEdit12 = new LabeledEdit("LabeledEdit12", tr("Одиниця вимірювання:"), box);

    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CaptionLabel(tr("Текстовий опис:"), Memo2, box));
    layout->addWidget(Memo2, 1);
    layout->addWidget(CaptionLabel(tr("Тип:"), ComboBox1, box));
    layout->addWidget(ComboBox1);
    layout->addWidget(LabeledEdit1);
    layout->addWidget(LabeledEdit12);
    layout->addStretch(1);
    box->setFixedWidth(250);
    return box;
}

QGroupBox* SourcePage::CreateTypeAPanel()
{
    auto* panel = new QGroupBox(tr("По типу А"), GroupBox2);
    panel->setObjectName("GroupBox3");
    StringGrid1 = ValueColumn("StringGrid1", false, panel);
    ComboBox4 = ItemList("ComboBox4", tr("Спосіб оцінювання невизначеності за типом А"),
                         {tr("Експериментальне"), tr("Попередньо оцінене")}, panel);
    LabeledEdit2 = new LabeledEdit("LabeledEdit2", tr("Стандартне відхилення:"), panel);
    EnterVal = Button("EnterVal", tr("Ввести значення"),
                      tr("Натисніть для введення результатів спостережень"), panel);
    LabeledEdit3 = new LabeledEdit("LabeledEdit3", tr("Кількість спостережень:"), panel);
    CColon = Button("CColon", tr("Підрахунок КУО"),
                    tr("Натисніть для введення підрахованої кількості"), panel);
    LabeledEdit4 = new LabeledEdit("LabeledEdit4", tr("Степені свободи:"), panel);
    LabeledEdit4->setText(tr("Безмежність"));

    auto* layout = new QGridLayout(panel);
    layout->addWidget(CaptionLabel(tr("Результати:"), StringGrid1, panel), 0, 0);
    layout->addWidget(StringGrid1, 1, 0, 8, 1);
    layout->addWidget(CaptionLabel(tr("Оцінювання невизначеності:"), ComboBox4, panel), 0, 1);
    layout->addWidget(ComboBox4, 1, 1);
    layout->addWidget(LabeledEdit3, 2, 1);
    layout->addWidget(EnterVal, 3, 1);
    layout->addWidget(CColon, 4, 1);
    layout->addWidget(LabeledEdit2, 5, 1);
    layout->addWidget(LabeledEdit4, 6, 1);
    layout->setRowStretch(7, 1);
    layout->setColumnStretch(2, 1);
    return panel;
}

QGroupBox* SourcePage::CreateTypeBPanel()
{
    auto* panel = new QGroupBox(tr("По типу В"), GroupBox2);
    panel->setObjectName("GroupBox4");
    ComboBox3 =
        ItemList("ComboBox3", tr("Тип апріорного розподілу імовірностей джерела невизначеності"),
                 {tr("Нормальний"), tr("Рівномірний"), tr("Трикутний"), tr("Трапецеподібний"),
                  tr("U-розподіл")},
                 panel);
    ComboBox8 = ItemList("ComboBox8", tr("Спосіб задання параметрів розподілу"),
                         {tr("Верхня/нижня межа"), tr("Центр/півширина")}, panel);
    Label15 = CaptionLabel(tr("Параметри розподілів:"), ComboBox8, panel);
    Label15->setObjectName("Label15");

    GroupBox15 = new QGroupBox(tr("Параметри розподілу"), panel);
    GroupBox15->setObjectName("GroupBox15");
    LabeledEdit5 = new LabeledEdit("LabeledEdit5", QString(), GroupBox15);
    LabeledEdit6 = new LabeledEdit("LabeledEdit6", QString(), GroupBox15);
    LabeledEdit7 = new LabeledEdit("LabeledEdit7", QString(), GroupBox15);
    LabeledEdit14 = new LabeledEdit("LabeledEdit14", tr("Степені свободи"), GroupBox15);
    LabeledEdit14->setText(tr("Безмежність"));
    auto* parameters = new QVBoxLayout(GroupBox15);
    for (LabeledEdit* edit : {LabeledEdit5, LabeledEdit6, LabeledEdit7, LabeledEdit14})
        parameters->addWidget(edit);

    auto* layout = new QGridLayout(panel);
    layout->addWidget(CaptionLabel(tr("Вид розподілу:"), ComboBox3, panel), 0, 0);
    layout->addWidget(ComboBox3, 1, 0);
    layout->addWidget(Label15, 2, 0);
    layout->addWidget(ComboBox8, 3, 0);
    layout->addWidget(GroupBox15, 0, 1, 5, 1, Qt::AlignTop);
    layout->setRowStretch(4, 1);
    layout->setColumnStretch(2, 1);
    GroupBox15->setMinimumWidth(220);
    return panel;
}

QGroupBox* SourcePage::CreateComputedPanel()
{
    auto* panel = new QGroupBox(tr("Джерело невизначеності обчислюється"), GroupBox2);
    panel->setObjectName("GroupBox13");
    Memo4 = FixedText("Memo4",
                      tr("Це джерело невизначеності оцінюється згідно\n"
                         "своєї математичної моделі та власних джерел\n"
                         "невизначеності.\n"
                         "Перемикатися між змінним можна за допомогою \n"
                         "панелі зліва  \n"
                         "<------------"),
                      panel);
    Memo4->setFixedHeight(Memo4->fontMetrics().lineSpacing() * 6 + 14);
    AddStBut = Button("AddStBut", tr("Завантажити стандартне з файлу..."),
                      tr("Завантажити вкладене оцінювання з файлу невизначеності"), panel);
    Memo5 = FixedText("Memo5",
                      tr("Завантаження джерела невизначеності \n"
                         "відбудеться з наступного файлу:") +
                          "\n",
                      panel);
    Memo5->setFixedHeight(Memo5->fontMetrics().lineSpacing() * 3 + 14);
    Memo5->hide();

    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(Memo4);
    layout->addWidget(AddStBut, 0, Qt::AlignLeft);
    layout->addWidget(Memo5);
    layout->addStretch(1);
    return panel;
}

QGroupBox* SourcePage::CreateCalibrationPanel()
{
    auto* panel = new QGroupBox(tr("Невизначеність, що вноситься калібруванням"), GroupBox2);
    panel->setObjectName("GroupBox14");
    LE1 = new LabeledEdit("LE1", tr("кількість вимірювань для калібрування"), panel);
    LE2 = new LabeledEdit("LE2", tr("кількість стандартних зразків для калібрування"), panel);
    BMatrix = Button("BMatrix", tr("задати дані калібрування"), QString(), panel);
    SG4 = ValueColumn("SG4", true, panel);
    Label14 = CaptionLabel(tr("Результати"), SG4, panel);
    Label14->setObjectName("Label14");
    LE16 = new LabeledEdit("LE16", tr("кількість вимірювань"), panel);
    LE16->setToolTip(
        tr("Кількість вимірювань зразку, невизначеність вимірювання якого оцінюється"));
    LSFBtn = Button("LSFBtn", tr("результат калібрування"),
                    tr("Графік калібрування, побудований за МНК"), panel);
    CheckBoxAppr = new QCheckBox(tr("Квадратична апроксимація"), panel);
    CheckBoxAppr->setObjectName("CheckBoxAppr");
    CheckBoxAppr->setToolTip(tr("Апроксимація квадратичною залежністю"));

    auto* layout = new QGridLayout(panel);
    layout->addWidget(LE1, 0, 0);
    layout->addWidget(LE2, 1, 0);
    layout->addWidget(BMatrix, 2, 0);
    layout->addWidget(LE16, 3, 0);
    layout->addWidget(LSFBtn, 4, 0);
    layout->addWidget(CheckBoxAppr, 5, 0);
    auto* sample = new QVBoxLayout;
    sample->addWidget(Label14);
    sample->addWidget(SG4, 1);
    layout->addLayout(sample, 0, 1, 7, 1);
    layout->setRowStretch(6, 1);
    layout->setColumnStretch(2, 1);
    return panel;
}

void SourcePage::ConnectHandlers()
{
    connect(ComboBox2, &QComboBox::editTextChanged, this, &SourcePage::ComboBox2Change);
    ComboBox2->installEventFilter(this);
    // Only the user's choices count; the page sets the selections itself when it shows.
    connect(ComboBox1, &QComboBox::activated, this, &SourcePage::ComboBox1Change);
    connect(ComboBox4, &QComboBox::activated, this, &SourcePage::ComboBox4Change);
    connect(ComboBox3, &QComboBox::activated, this, &SourcePage::ComboBox3Change);
    connect(ComboBox8, &QComboBox::activated, this, &SourcePage::ComboBox8Change);

    const std::pair<LabeledEdit*, void (SourcePage::*)()> checks[] = {
        {LabeledEdit3, &SourcePage::LabeledEdit3Exit},
        {LabeledEdit5, &SourcePage::LabeledEdit5Change},
        {LE1, &SourcePage::LE1Exit},
        {LE2, &SourcePage::LE2Exit},
        {LE16, &SourcePage::LE16Exit},
    };
    for (const auto& [field, handler] : checks)
        Checks_->Watch(field->Edit(), [this, handler = handler] { (this->*handler)(); });
}

bool SourcePage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ComboBox2 && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            ComboBox2Exit();
    }
    return QWidget::eventFilter(watched, event);
}

QList<QAction*> SourcePage::Actions() const
{
    return {AddNewUNC, MakeChanges, DeleteUnc};
}

// ---- The main window's calls -------------------------------------------------------------

void SourcePage::ClearForNew()
{
    ClearForOpen();
    EmptyFields({LE1, LE2, LE16});
    SizeColumn(SG4, 0);
    CheckBoxAppr->setChecked(false);
    ComboBox4->setCurrentIndex(kExperimental);
    ShowStandardDeviation(false);
    ComboBox3->setCurrentIndex(0);
    SetParameterLabels(LabelOccasion::Plain);
    SelectKind(kTypeB);
}

void SourcePage::ClearForOpen()
{
    {
        const QSignalBlocker blocker(ComboBox2);
        ComboBox2->clear();
        ComboBox2->clearEditText();
    }
    Memo2->clear();
    EmptyFields({LabeledEdit1, LabeledEdit2, LabeledEdit3, LabeledEdit4, LabeledEdit5, LabeledEdit6,
                 LabeledEdit7, LabeledEdit12, LabeledEdit14});
    SizeColumn(StringGrid1, 0);
}

void SourcePage::ResetEditor()
{
    Memo2->clear();
    EmptyFields({LabeledEdit1, LabeledEdit12});
    SetTextsEnabled(true);
    SelectKind(kTypeB);
    ComboBox1->setEnabled(true);
}

void SourcePage::ShowEvaluation(const Evaluation& eval)
{
    const QSignalBlocker blocker(ComboBox2);
    ComboBox2->clear();
    for (const std::string& name : GlobalNames(eval))
        ComboBox2->addItem(FromCp1251(name));
    ComboBox2->setCurrentIndex(-1);
    ComboBox2->clearEditText();
}

QStringList SourcePage::SourceNames() const
{
    QStringList names;
    for (int i = 0; i < ComboBox2->count(); ++i)
        names << ComboBox2->itemText(i);
    return names;
}

QStringList SourcePage::Observations() const
{
    QStringList texts;
    for (int row = 0; row < StringGrid1->rowCount(); ++row) {
        const QTableWidgetItem* item = StringGrid1->item(row, 0);
        texts << (item ? item->text() : QString());
    }
    return texts;
}

// ---- Showing a source --------------------------------------------------------------------

QString SourcePage::FirstItem() const
{
    return ComboBox2->count() > 0 ? ComboBox2->itemText(0) : QString();
}

void SourcePage::SetChoiceText(const QString& text)
{
    const QSignalBlocker blocker(ComboBox2);
    ComboBox2->setEditText(text);
}

void SourcePage::ComboBox2Change()
{
    // A name of no source gives way to the first item; should that name no source either
    // (the list and the evaluation out of step), nothing is shown.
    for (int round = 0; round < 2; ++round) {
        if (ComboBox2->currentText().isEmpty() && !FirstItem().isEmpty())
            SetChoiceText(FirstItem());
        PrepareForShowing();
        const Evaluation& eval = Document_.Current();
        if (const auto found = FindSource(eval, ToCp1251(ComboBox2->currentText()))) {
            ShowSource(found->Source);
            return;
        }
        if (FirstItem().isEmpty()) {
            SetChoiceText(QString());
            return;
        }
        SetChoiceText(FirstItem());
    }
}

void SourcePage::ComboBox2Exit()
{
    if (ComboBox2->currentText().isEmpty() && !FirstItem().isEmpty()) {
        SetChoiceText(FirstItem());
        ComboBox2Change();
    }
}

void SourcePage::PrepareForShowing()
{
    SetTextsEnabled(true);
    emit DataGridsEmptied();
    SizeColumn(StringGrid1, 0);
}

void SourcePage::ShowSource(const SourceRef& source)
{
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
    Memo2->setPlainText(MemoText(description));
    LabeledEdit1->setText(FromCp1251(name));
    LabeledEdit12->setText(FromCp1251(unit));
}

void SourcePage::ShowTypeA(const TypeASource& a)
{
    ShowTexts(a.Description, a.Name, a.Unit);
    SelectKind(kTypeA);
    LabeledEdit3->setText(QString::number(a.ObsCount));
    FillColumn(StringGrid1, a.Obs, a.ObsCount);
    emit ObservationsShown();
    ComboBox4->setCurrentIndex(a.SdGiven ? kSdGiven : kExperimental);
    ShowStandardDeviation(a.SdGiven);
    if (a.SdGiven) {
        LabeledEdit2->setText(ShortestText(a.Sd));
        LabeledEdit4->setText(DegFreeText(a.DegFree));
    }
}

void SourcePage::ShowCalibration(const CalibrationSource& g)
{
    ShowTexts(g.Description, g.Name, g.Unit);
    SelectKind(kCalibration);
    LE1->setText(QString::number(g.RepeatCount));
    LE2->setText(QString::number(g.StandardCount));
    LE16->setText(QString::number(g.SampleCount));
    FillColumn(SG4, g.Sample, g.SampleCount);
    CheckBoxAppr->setChecked(g.Quadratic);
    emit CalibrationShown(g);
}

void SourcePage::ShowTypeB(const TypeBSource& b)
{
    ShowTexts(b.Description, b.Name, b.Unit);
    LabeledEdit14->setText(DegFreeText(b.DegFree));
    SelectKind(kTypeB);
    ComboBox3->setCurrentIndex(DistributionItem(b.Distribution));
    const bool hasMode = b.Distribution == DistKind::Normal ||
                         b.Distribution == DistKind::Uniform ||
                         b.Distribution == DistKind::Triangular;
    if (hasMode)
        ComboBox8->setCurrentIndex(b.CentreForm ? kCentreMode : kBoundsMode);
    SetParameterLabels(LabelOccasion::SourceShown);

    // Each parameter goes back into the field it was read from.
    EmptyFields({LabeledEdit5, LabeledEdit6, LabeledEdit7});
    auto show = [](LabeledEdit* field, double value) { field->setText(ShortestText(value)); };
    switch (b.Distribution) {
    case DistKind::Normal:
    case DistKind::Trapezoidal:
        show(LabeledEdit6, b.Param1);
        show(LabeledEdit7, b.Param2);
        show(LabeledEdit5, b.Param3);
        break;
    case DistKind::Uniform:
    case DistKind::Triangular:
        show(LabeledEdit5, b.Param1);
        show(LabeledEdit6, b.Param2);
        break;
    case DistKind::UShaped:
        show(LabeledEdit5, b.Param3);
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
    SelectKind(kComputed);
    ComboBox1->setEnabled(false);
    AddStBut->setEnabled(false);
    Memo5->hide();
    SetTextsEnabled(false);
}

void SourcePage::SelectKind(int kind)
{
    ComboBox1->setEnabled(true);
    ComboBox1->setCurrentIndex(kind);
    ShowPanel(kind);
}

void SourcePage::ShowPanel(int kind)
{
    const int panel = std::clamp(kind, kTypeA, kCalibration);
    GroupBox3->setVisible(panel == kTypeA);
    GroupBox4->setVisible(panel == kTypeB);
    GroupBox13->setVisible(panel == kComputed);
    GroupBox14->setVisible(panel == kCalibration);
}

void SourcePage::SetTextsEnabled(bool enabled)
{
    Memo2->setEnabled(enabled);
    LabeledEdit1->setEnabled(enabled);
    LabeledEdit12->setEnabled(enabled);
    MakeChanges->setEnabled(enabled);
}

void SourcePage::ShowStandardDeviation(bool shown)
{
    LabeledEdit2->setVisible(shown);
    LabeledEdit4->setVisible(shown);
}

void SourcePage::EmptyFields(std::initializer_list<LabeledEdit*> fields)
{
    for (LabeledEdit* field : fields)
        field->clear();
}

// ---- Choices -----------------------------------------------------------------------------

void SourcePage::ComboBox1Change()
{
    ShowPanel(ComboBox1->currentIndex());
}

void SourcePage::ComboBox4Change()
{
    const bool given = ComboBox4->currentIndex() != kExperimental;
    ShowStandardDeviation(given);
    if (given)
        EmptyFields({LabeledEdit2, LabeledEdit4});
}

void SourcePage::ComboBox3Change()
{
    EmptyFields({LabeledEdit5, LabeledEdit6, LabeledEdit7});
    SetParameterLabels(LabelOccasion::DistributionChosen);
}

void SourcePage::ComboBox8Change()
{
    SetParameterLabels(LabelOccasion::Plain);
}

void SourcePage::SetParameterLabels(LabelOccasion occasion)
{
    const int item = ComboBox3->currentIndex();
    const DistKind kind = item >= 0 ? kDistributions[item] : DistKind::None;
    const bool centreMode = ComboBox8->currentIndex() == kCentreMode;
    ParameterRows layout = ParameterLayout(kind, centreMode);
    if (occasion == LabelOccasion::DistributionChosen && layout.Edit7 == &kLower)
        layout.Edit7 = &kLowerOnChoice;
    if (occasion == LabelOccasion::SourceShown && layout.Edit5 == &kGain)
        layout.Edit5 = &kGainOfStored;

    const std::pair<LabeledEdit*, const FieldCaption*> fields[] = {
        {LabeledEdit5, layout.Edit5}, {LabeledEdit6, layout.Edit6}, {LabeledEdit7, layout.Edit7}};
    for (const auto& [field, caption] : fields) {
        field->setVisible(caption != nullptr || field == LabeledEdit5);
        field->setCaption(caption ? caption->Text() : QString());
    }
    Label15->setVisible(layout.ModeShown);
    ComboBox8->setVisible(layout.ModeShown);
}

// ---- Field checks ------------------------------------------------------------------------

void SourcePage::LabeledEdit3Exit()
{
    const std::optional<std::int32_t> n = IntegerOf(LabeledEdit3->text());
    if (!n) {
        Checks_->Refuse(LabeledEdit3, FromUtf8(Msg("Не число. Змініть значення.",
                                                   "Не число. Измените значение.")));
        return;
    }
    if (*n <= 0) {
        Checks_->Refuse(
            LabeledEdit3,
            FromUtf8(Msg("Кількість спостережень задано некоректно. Змініть значення.",
                         "Количество наблюдений указано некоректно. Измените значение.")));
        return;
    }
    SizeColumn(StringGrid1, *n);
}

void SourcePage::LabeledEdit5Change()
{
    try {
        const double p = StrToValue(LabeledEdit5->text().toStdString());
        const bool normal = ComboBox3->currentIndex() == DistributionItem(DistKind::Normal);
        if (normal && (p <= 0 || p >= 1))
            Checks_->Refuse(LabeledEdit5, FromUtf8(Msg("Повинне бути значення від 0 до 1!",
                                                       "Должно быть значение от 0 до 1!")));
    } catch (const ConvertError& error) {
        Checks_->Refuse(LabeledEdit5, FromUtf8(error.what()));
    }
}

bool SourcePage::CheckCount(LabeledEdit* field, const char* uk, const char* ru)
{
    const std::optional<std::int32_t> n = IntegerOf(field->text());
    if (n && *n > 0)
        return true;
    Checks_->Refuse(field, FromUtf8(Msg(uk, ru)));
    return false;
}

void SourcePage::LE1Exit()
{
    CheckCount(LE1, "Занадто мало вимірів", "Слишком мало измерений");
}

void SourcePage::LE2Exit()
{
    CheckCount(LE2, "Занадто мало стандартів", "Слишком мало стандартов");
}

void SourcePage::LE16Exit()
{
    const bool valid = CheckCount(LE16, "Занадто мало вимірювань", "Слишком мало измерений");
    SizeColumn(SG4, valid ? *IntegerOf(LE16->text()) : 0);
}

} // namespace tolvanta
