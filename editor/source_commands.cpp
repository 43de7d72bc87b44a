#include "editor/source_commands.h"

#include "editor/calibration_data_dialog.h"
#include "editor/correlation_page.h"
#include "editor/count_dialog.h"
#include "ui/dialogs.h"
#include "editor/field_values.h"
#include "editor/fit_window.h"
#include "ui/labeled_edit.h"
#include "editor/main_window.h"
#include "editor/name_dialog.h"
#include "ui/qt_text.h"
#include "ui/settings.h"
#include "editor/source_page.h"
#include "editor/source_page_items.h"
#include "editor/source_search.h"
#include "editor/observations_dialog.h"
#include "model/errors.h"
#include "model/evaluation_file.h"
#include "model/language.h"
#include "model/number_format.h"
#include "model/sources.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace tolvanta {

namespace {

using namespace source_items;

// Grids this large would exhaust the memory before the user could fill them.
constexpr int kMostObservations = 100000;
constexpr int kMostCalibrationCells = 10000;

// A message pair, or one wording for both languages.
struct BilingualText {
    const char* Uk;
    const char* Ru;
    std::string Text() const { return Msg(Uk, Ru ? Ru : Uk); }
};

[[noreturn]] void Refuse(const BilingualText& reason)
{
    throw TolvantaError(reason.Text());
}

// The reasons whose wording depends on whether a source is added or applied.
struct RefusalReasons {
    BilingualText ObservationCount;
    BilingualText StandardDeviation;
    BilingualText InfiniteDegrees;
    BilingualText InfinityWord;
};

const RefusalReasons kAddReasons{
    {"Кількість спострежень вказана не вірно. Джерело не створено.", nullptr},
    {"Стандартне відхилення вказано не вірно. Джерело не створено.",
     "Стандартное отклонение указано не верно. Источник не создан."},
    {"Степінь свободи вважається рівною безмежності.",
     "Степень свободы считается равной бесконечности."},
    {"Безмежність", "Бесконечность"},
};

// The Russian word of infinity in the field carries a Latin "c" when a change is applied.
const RefusalReasons kApplyReasons{
    {"Кількість спострежень вказана не вірно. Зміни не зроблені.",
     "Количестко наблюдейний указано не верно. Изменения не сделаны."},
    {"Стандартне відхилення вказано не вірно. Зміни не зроблені.",
     "Стандартное отклонение указано неправильно. Изменения не сделаны."},
    {"Степінь свободи вважається рівною безмежності.",
     "Степень свободы считается равной бесконечности"},
    {"Безмежність", "Беcконечность"},
};

const RefusalReasons& Reasons(bool adding)
{
    return adding ? kAddReasons : kApplyReasons;
}

const BilingualText kNameTaken{"Така змінна вже є.Джерело не створено.",
                       "Такая переменная уже есть. Источник не создан."};
const BilingualText kNoDistribution{"Такого закону розподілу нема! Зміни не зроблені.",
                            "Такого закона распределения нет. Изменения не сделаны."};
const BilingualText kHalfWidth{"Півширина інтервалу не може бути менше або рівна нулю!",
                       "Полуширина интервала не может быть меньше или равна нулю!"};
const BilingualText kDegreesNotPositive{"Степені свободи менше або рівні нулю!",
                                "Степени свободы меньше или равны нулю!"};
const BilingualText kSuffix{" Зміни не зроблені.", " Изменения не сделаны."};

// A count typed where an integer is required.
std::int32_t IntegerField(const QString& text)
{
    if (const std::optional<std::int32_t> n = IntegerOf(text))
        return *n;
    throw ConvertError("'" + text.toStdString() + "' is not a valid integer value");
}

double ValueOf(const QString& text)
{
    return StrToValue(text.toStdString());
}

double ValueOf(const LabeledEdit* field)
{
    return ValueOf(field->text());
}

QString CellText(const QTableWidget* grid, int row)
{
    const QTableWidgetItem* item = grid->item(row, 0);
    return item ? item->text() : QString();
}

// Evaluations keep the line breaks of memo texts as CR LF; the memos show line feeds.
std::string MemoText(const QPlainTextEdit* memo)
{
    return ToCp1251(memo->toPlainText().replace("\n", "\r\n"));
}

QString MemoText(const std::string& cp1251)
{
    return FromCp1251(cp1251).replace("\r\n", "\n");
}

// A grid of one column emptied, with the given number of rows.
void EmptyColumn(QTableWidget* grid, int rows)
{
    grid->clearContents();
    grid->setRowCount(std::max(rows, 1));
}

} // namespace

// The record that a confirmed panel makes: exactly one of the kinds, by Kind.
struct SourceCommands::PanelRecord {
    int Kind = kTypeB;
    TypeASource A;
    TypeBSource B;
    CalibrationSource G;
    std::unique_ptr<Evaluation> C;
    bool FromFile = false;

    std::string Name() const
    {
        switch (Kind) {
        case kTypeA:
            return A.Name;
        case kComputed:
            return C->OutName;
        case kCalibration:
            return G.Name;
        default:
            return B.Name;
        }
    }
};

SourceCommands::SourceCommands(MainWindow& form)
    : QObject(&form), Form_(form), Page_(form.sourcePage()), Correlation_(form.correlationPage())
{
    setObjectName("SourceCommands");
    ListBox1 = form.evaluationList();
    PageControl1 = form.pages();

    NewDialog_ = new NameDialog(&form);
    ValuesF_ = new ObservationsDialog(&form);
    CalibM_ = new CalibrationDataDialog(&form);
    LSFF_ = new FitWindow(&form);
    OKBottomDlg1_ = new CountDialog(&form);

    ComboBox2 = Control<QComboBox>("ComboBox2");
    ComboBox1 = Control<QComboBox>("ComboBox1");
    ComboBox3 = Control<QComboBox>("ComboBox3");
    ComboBox4 = Control<QComboBox>("ComboBox4");
    ComboBox8 = Control<QComboBox>("ComboBox8");
    Memo2 = Control<QPlainTextEdit>("Memo2");
    Memo5 = Control<QPlainTextEdit>("Memo5");
    MakeChanges = Control<QAction>("MakeChanges");
    AddStBut = Control<QPushButton>("AddStBut");
    StringGrid1 = Control<QTableWidget>("StringGrid1");
    SG4 = Control<QTableWidget>("SG4");
    CheckBoxAppr = Control<QCheckBox>("CheckBoxAppr");
    LabeledEdit1 = Control<LabeledEdit>("LabeledEdit1");
    LabeledEdit2 = Control<LabeledEdit>("LabeledEdit2");
    LabeledEdit3 = Control<LabeledEdit>("LabeledEdit3");
    LabeledEdit4 = Control<LabeledEdit>("LabeledEdit4");
    LabeledEdit5 = Control<LabeledEdit>("LabeledEdit5");
    LabeledEdit6 = Control<LabeledEdit>("LabeledEdit6");
    LabeledEdit7 = Control<LabeledEdit>("LabeledEdit7");
    LabeledEdit12 = Control<LabeledEdit>("LabeledEdit12");
    LabeledEdit14 = Control<LabeledEdit>("LabeledEdit14");
    LE1 = Control<LabeledEdit>("LE1");
    LE2 = Control<LabeledEdit>("LE2");
    LE16 = Control<LabeledEdit>("LE16");

    LSFF_->SetSourceLookup([this] { return FindCalibration(LabeledEdit1->text()); });
    ConnectPage();
}

SourceCommands::~SourceCommands() = default;

template <class T> T* SourceCommands::Control(const char* name) const
{
    T* control = Form_.findChild<T*>(name);
    Q_ASSERT_X(control, "SourceCommands", name);
    return control;
}

void SourceCommands::ConnectPage()
{
    connect(Control<QAction>("AddNewUNC"), &QAction::triggered, this,
            &SourceCommands::Button1Click);
    connect(MakeChanges, &QAction::triggered, this, &SourceCommands::Button6Click);
    connect(Control<QAction>("DeleteUnc"), &QAction::triggered, this,
            &SourceCommands::Button3Click);
    connect(AddStBut, &QPushButton::clicked, this, &SourceCommands::AddStButClick);
    connect(Control<QPushButton>("EnterVal"), &QPushButton::clicked, this,
            &SourceCommands::EnterValClick);
    connect(Control<QPushButton>("CColon"), &QPushButton::clicked, this,
            &SourceCommands::CColonClick);
    connect(Control<QPushButton>("BMatrix"), &QPushButton::clicked, this,
            &SourceCommands::BMatrixClick);
    connect(Control<QPushButton>("LSFBtn"), &QPushButton::clicked, this,
            &SourceCommands::LSFBtnClick);

    connect(Page_, &SourcePage::DataGridsEmptied, this, &SourceCommands::EmptyDataGrids);
    connect(Page_, &SourcePage::ObservationsShown, this, &SourceCommands::ShowObservations);
    connect(Page_, &SourcePage::CalibrationShown, this, &SourceCommands::ShowCalibration);
}

bool SourceCommands::PageActive() const
{
    return PageControl1->currentWidget() == Page_;
}

Evaluation& SourceCommands::Current() const
{
    return Form_.document().Current();
}

// ---- Starting a new source ---------------------------------------------------------------

void SourceCommands::Button1Click()
{
    if (!PageActive())
        return;
    Memo5->hide();
    ChosenFile_.clear();
    AddStBut->setEnabled(true);
    for (LabeledEdit* field :
         {LE1, LE2, LE16, LabeledEdit1, LabeledEdit12, LabeledEdit2, LabeledEdit14, LabeledEdit3,
          LabeledEdit4, LabeledEdit5, LabeledEdit6, LabeledEdit7})
        field->clear();
    Memo2->clear();
    CheckBoxAppr->setChecked(false);

    // A type B source with the distribution and the mode chosen before.
    ComboBox1->setEnabled(true);
    ComboBox1->setCurrentIndex(kTypeB);
    Page_->ComboBox1Change();

    EmptyColumn(StringGrid1, 1);
    SG4->clearContents();
    ValuesF_->SetShape(1, 1);
    CalibM_->SetShape(1, 2);

    ExecModal(*NewDialog_);
    SetChoiceText(QString());
    LabeledEdit1->setText(NewDialog_->Name());
    NewDialog_->Clear();

    ShowMessage(&Form_, FromUtf8(Msg("Введіть параметри джерела(складової) невизначеності. Для "
                                     "підтвредження - кнопка \"Підтвердити зміни\"",
                                     "Введите параметры источника(составляющей) "
                                     "неопределенности. Для подтверждения - кнопка "
                                     "\"Подтвердить изменения\"")));
    for (QWidget* control : {static_cast<QWidget*>(Memo2), static_cast<QWidget*>(LabeledEdit1),
                             static_cast<QWidget*>(LabeledEdit12)})
        control->setEnabled(true);
    MakeChanges->setEnabled(true);
    LabeledEdit1->setFocus();
}

// ---- Reading the panel -------------------------------------------------------------------

SourceCommands::PanelRecord SourceCommands::ReadPanel(Operation operation)
{
    PanelRecord record;
    record.Kind = std::clamp(ComboBox1->currentIndex(), kTypeA, kCalibration);
    switch (record.Kind) {
    case kTypeA:
        ReadTypeA(record, operation);
        break;
    case kCalibration:
        ReadCalibration(record);
        break;
    case kTypeB:
        ReadTypeB(record, operation);
        break;
    case kComputed:
        ReadComputed(record);
        break;
    }
    return record;
}

void SourceCommands::ReadTypeA(PanelRecord& record, Operation operation)
{
    const RefusalReasons& reasons = Reasons(operation == Operation::Add);
    const std::int32_t n = IntegerField(LabeledEdit3->text());
    if (n < 1)
        Refuse(reasons.ObservationCount);
    DoubleArray obs;
    for (int k = 0; k < n; ++k)
        obs.push_back(ValueOf(ValuesF_->SlotText(k)));
    WriteObservations(n);

    double sd = 0;
    std::int32_t degFree = 0;
    if (ComboBox4->currentIndex() == kSdGiven) {
        sd = ValueOf(LabeledEdit2);
        if (!(sd > 0))
            Refuse(reasons.StandardDeviation);
        const std::optional<std::int32_t> typed = IntegerOf(LabeledEdit4->text());
        if (!typed) {
            ShowMessage(&Form_, FromUtf8(reasons.InfiniteDegrees.Text().c_str()));
            LabeledEdit4->setText(FromUtf8(reasons.InfinityWord.Text().c_str()));
        } else if (*typed <= 0) {
            Refuse(kDegreesNotPositive);
        } else {
            degFree = *typed;
        }
    }
    record.A = MakeTypeA(MemoText(Memo2), ToCp1251(LabeledEdit1->text()),
                         ToCp1251(LabeledEdit12->text()), degFree, sd, obs);
}

void SourceCommands::ReadCalibration(PanelRecord& record)
{
    const std::int32_t repeats = IntegerField(LE1->text());
    if (repeats < 1)
        Refuse({"Кількість вимірів для калібрування вказана не вірно. Зміни не зроблені.",
                "Количество измерений для калибровки указана не верно. Изменения не сделаны."});
    const std::int32_t standards = IntegerField(LE2->text());
    if (standards < 1)
        Refuse({"Кількість калібровочних стандартів вказана не вірно. Зміни не зроблені.",
                "Количество калибровочных стандартов указано не правильно. Изменения не "
                "сделаны."});
    // Row by row, so that a count beyond the grid fails at its first empty cell.
    DoubleMatrix calib;
    for (int m = 0; m <= repeats; ++m) {
        DoubleArray row;
        for (int k = 0; k < standards; ++k)
            row.push_back(ValueOf(CalibM_->Cell(m, k + 1)));
        calib.push_back(std::move(row));
    }
    const std::int32_t n = IntegerField(LE16->text());
    if (n < 1)
        Refuse({"Кількість вимірів вказана не вірно. Зміни не зроблені.",
                "Количество измерений укащано не верно. Изменения не сделаны."});
    DoubleArray sample;
    for (int row = 0; row < n; ++row)
        sample.push_back(ValueOf(CellText(SG4, row)));
    record.G =
        MakeTypeG(MemoText(Memo2), ToCp1251(LabeledEdit1->text()), ToCp1251(LabeledEdit12->text()),
                  0, CheckBoxAppr->isChecked(), sample, calib);
}

void SourceCommands::ReadTypeB(PanelRecord& record, Operation operation)
{
    const int item = ComboBox3->currentIndex();
    if (item < 0 || item >= int(std::size(kDistributions)))
        Refuse(kNoDistribution);
    TypeBSource b;
    b.Distribution = kDistributions[item];
    b.CentreForm = ComboBox8->currentIndex() != kBoundsMode;
    // Each parameter from the field the panel shows it in; in the centre mode the
    // half-width must be positive.
    switch (b.Distribution) {
    case DistKind::Normal:
        b.Param1 = ValueOf(LabeledEdit6);
        b.Param2 = ValueOf(LabeledEdit7);
        b.Param3 = ValueOf(LabeledEdit5);
        if (b.CentreForm && !(b.Param2 > 0))
            Refuse(kHalfWidth);
        break;
    case DistKind::Uniform:
    case DistKind::Triangular:
        b.Param1 = ValueOf(LabeledEdit5);
        b.Param2 = ValueOf(LabeledEdit6);
        if (b.CentreForm && !(b.Param2 > 0))
            Refuse(kHalfWidth);
        break;
    case DistKind::Trapezoidal:
        b.Param1 = ValueOf(LabeledEdit6);
        b.Param2 = ValueOf(LabeledEdit7);
        b.Param3 = ValueOf(LabeledEdit5);
        break;
    default: // U-shaped
        b.Param3 = ValueOf(LabeledEdit5);
        break;
    }
    b.DegFree = ReadDegreesOfFreedom(LabeledEdit14, operation);
    b.Description = MemoText(Memo2);
    b.Name = ToCp1251(LabeledEdit1->text());
    b.Unit = ToCp1251(LabeledEdit12->text());
    record.B = RemakeTypeB(b);
}

// Degrees of freedom of a type B source: a text that is no integer, or an integer of 0 or
// less, is infinity, said in a message and written into the field.
std::int32_t SourceCommands::ReadDegreesOfFreedom(LabeledEdit* field, Operation operation)
{
    const std::optional<std::int32_t> typed = IntegerOf(field->text());
    if (typed && *typed > 0)
        return *typed;
    const RefusalReasons& reasons = Reasons(operation == Operation::Add);
    ShowMessage(&Form_, FromUtf8(reasons.InfiniteDegrees.Text().c_str()));
    field->setText(FromUtf8(reasons.InfinityWord.Text().c_str()));
    return 0;
}

void SourceCommands::ReadComputed(PanelRecord& record)
{
    const QString& currentFile = Form_.currentFileName();
    const bool fileChosen =
        !Memo5->isHidden() && !ChosenFile_.isEmpty() && ChosenFile_ != currentFile;
    if (fileChosen) {
        record.C = ReadEvaluationFile(ChosenFile_.toStdString());
        record.FromFile = true;
    } else {
        record.C = std::make_unique<Evaluation>(MemoText(Memo2), ToCp1251(LabeledEdit1->text()),
                                                 ToCp1251(LabeledEdit12->text()));
    }
}

void SourceCommands::WriteObservations(int n)
{
    EmptyColumn(StringGrid1, n);
    for (int k = 0; k < n; ++k)
        StringGrid1->setItem(k, 0, new QTableWidgetItem(ValuesF_->SlotText(k)));
}

// ---- Adding and applying -----------------------------------------------------------------

void SourceCommands::Button6Click()
{
    if (!PageActive())
        return;
    if (ComboBox2->currentText().isEmpty())
        Button2Click();
    else
        Button5Click();
}

void SourceCommands::Button2Click()
{
    for (QWidget* control : {static_cast<QWidget*>(Memo2), static_cast<QWidget*>(LabeledEdit1),
                             static_cast<QWidget*>(LabeledEdit12)})
        control->setEnabled(true);
    try {
        if (Current().HasSourceNamed(ToCp1251(LabeledEdit1->text())))
            Refuse(kNameTaken);
        PanelRecord record = ReadPanel(Operation::Add);
        // A computed source read from a file takes the name the file gives it.
        if (record.FromFile && Current().HasSourceNamed(record.Name()))
            Refuse(kNameTaken);
        AddRecord(record);
    } catch (const std::exception& error) {
        ShowMessage(&Form_, FromUtf8(error.what()) + FromUtf8(kSuffix.Text().c_str()));
        return;
    }
    ShowMessage(&Form_, FromUtf8(Msg("Зміни зроблені.", "Изменения сделаны.")));
}

void SourceCommands::Button5Click()
{
    try {
        const QString oldName = ComboBox2->currentText();
        if (oldName.isEmpty())
            Refuse({"Не вказана змінна.Зміни не зроблені",
                    "Не указана переменная. Изменения не сделаны"});
        const std::optional<FoundSource> old = FindSource(Current(), ToCp1251(oldName));
        if (!old)
            Refuse({"Такої змінної немає. Зміни не зроблені.",
                    "Такой переменной не существует. Изменения не сделаны."});
        // Another source may not bear the new name; the source itself keeps its own.
        auto takenByAnother = [&](const std::string& name) {
            return name != old->Source.Name() && Current().HasSourceNamed(name);
        };
        if (takenByAnother(ToCp1251(LabeledEdit1->text())))
            Refuse(kNameTaken);
        PanelRecord record = ReadPanel(Operation::Apply);
        if (record.FromFile && takenByAnother(record.Name()))
            Refuse(kNameTaken);

        // Nothing was changed until here; now the old source goes and the new one comes.
        RemoveSource(old->Source.Name(), old->GlobalIndex, old->Source.Nested);
        AddRecord(record);
    } catch (const std::exception& error) {
        ShowMessage(&Form_, FromUtf8(error.what()) + FromUtf8(kSuffix.Text().c_str()));
        return;
    }
    ShowMessage(&Form_, FromUtf8(Msg("Зміни зроблені.", "Изменения сделаны")));
}

void SourceCommands::AddRecord(PanelRecord& record)
{
    Evaluation& eval = Current();
    const std::string name = record.Name();
    switch (record.Kind) {
    case kTypeA:
        eval.AddA(record.A);
        break;
    case kTypeB:
        eval.AddB(record.B);
        break;
    case kCalibration:
        eval.AddG(record.G);
        break;
    case kComputed: {
        Evaluation* stored = eval.AddC(*record.C);
        if (!stored)
            Refuse(kNameTaken);
        for (QWidget* control :
             {static_cast<QWidget*>(Memo2), static_cast<QWidget*>(ComboBox1),
              static_cast<QWidget*>(LabeledEdit1), static_cast<QWidget*>(LabeledEdit12)})
            control->setEnabled(false);
        MakeChanges->setEnabled(false);
        if (record.FromFile) {
            LabeledEdit12->setText(FromCp1251(stored->OutUnit));
            Memo2->appendPlainText(MemoText(stored->ModelDescription));
            LabeledEdit1->setText(FromCp1251(stored->OutName));
        }
        AppendEntries(*stored);
        break;
    }
    }
    AddName(FromCp1251(name));
    if (const std::optional<FoundSource> added = FindSource(eval, name))
        Correlation_->InsertGridSource(added->GlobalIndex, FromCp1251(name));
}

void SourceCommands::RemoveSource(std::string name, int globalIndex, Evaluation* nested)
{
    RemoveName(FromCp1251(name));
    Correlation_->RemoveGridSource(globalIndex);
    if (nested)
        RemoveEntries(*nested);
    Current().DeleteSource(name);
}

// The stored evaluation and its nested ones, as the list of evaluations takes them.
void SourceCommands::AppendEntries(Evaluation& stored)
{
    std::vector<Evaluation*> added;
    AppendSubtree(added, stored);
    for (Evaluation* eval : added) {
        Form_.document().Evaluations.push_back(eval);
        const QSignalBlocker blocker(ListBox1);
        ListBox1->addItem(FromCp1251(eval->OutName));
    }
}

// The entries of a nested evaluation's subtree go from the list of evaluations and from
// ListBox1. The evaluation being edited keeps its designation when entries before it go.
void SourceCommands::RemoveEntries(Evaluation& nested)
{
    std::vector<Evaluation*> subtree;
    AppendSubtree(subtree, nested);
    std::vector<Evaluation*>& list = Form_.document().Evaluations;
    int& current = Form_.document().CurrentEvaluation;
    const QSignalBlocker blocker(ListBox1);
    for (Evaluation* eval : subtree) {
        const auto entry = std::find(list.begin(), list.end(), eval);
        if (entry == list.end())
            continue;
        const int index = int(entry - list.begin());
        list.erase(entry);
        delete ListBox1->takeItem(index);
        if (index < current)
            --current;
    }
    ListBox1->setCurrentRow(current);
}

void SourceCommands::AddName(const QString& name)
{
    const QSignalBlocker blocker(ComboBox2);
    ComboBox2->addItem(name);
    ComboBox2->setEditText(name);
}

void SourceCommands::RemoveName(const QString& name)
{
    const QSignalBlocker blocker(ComboBox2);
    const QString text = ComboBox2->currentText();
    const int item = ComboBox2->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (item >= 0)
        ComboBox2->removeItem(item);
    ComboBox2->setEditText(text);
}

void SourceCommands::SetChoiceText(const QString& text)
{
    const QSignalBlocker blocker(ComboBox2);
    ComboBox2->setCurrentIndex(-1);
    ComboBox2->setEditText(text);
}

// ---- Deleting ----------------------------------------------------------------------------

void SourceCommands::Button3Click()
{
    for (QWidget* control :
         {static_cast<QWidget*>(Memo2), static_cast<QWidget*>(LabeledEdit1),
          static_cast<QWidget*>(LabeledEdit12), static_cast<QWidget*>(ComboBox1)})
        control->setEnabled(true);
    MakeChanges->setEnabled(true);
    if (!PageActive())
        return;
    try {
        if (ComboBox2->currentText().isEmpty()) {
            ShowMessage(&Form_, FromUtf8("Не вказана змінна. Нічого не видалено"));
            return;
        }
        const std::optional<FoundSource> found =
            FindSource(Current(), ToCp1251(LabeledEdit1->text()));
        if (!found) {
            ShowMessage(&Form_, FromUtf8("Такої змінної немає. Нічого не видалено."));
            return;
        }
        Evaluation* nested = found->Source.Nested;
        if (nested && nested->CountC() > 0) {
            ShowMessage(&Form_,
                        FromUtf8(Msg("Ця змінна включає в себе змінні, що обчислюються(вкладені "
                                     "оцінювання).Для її видалення необхідно спочатку видалити "
                                     "ці змінні. Нічого не видалено",
                                     "Эта переменная включает в себя переменные, которые "
                                     "вычисляются(вложенные оценивания). Для ее удаления "
                                     "необходимо сперва удалить эти переменные. Ничего не "
                                     "удалено")));
            return;
        }
        RemoveSource(found->Source.Name(), found->GlobalIndex, nested);
    } catch (const std::exception& error) {
        ShowError(&Form_, error);
        return;
    }

    Memo2->clear();
    for (LabeledEdit* field :
         {LabeledEdit1, LabeledEdit12, LabeledEdit2, LabeledEdit14, LabeledEdit3, LabeledEdit4,
          LabeledEdit5, LabeledEdit6, LabeledEdit7})
        field->clear();
    SetChoiceText(QString());
    EmptyColumn(StringGrid1, 1);
    CheckBoxAppr->setChecked(false);
    ShowMessage(&Form_, FromUtf8(Msg("Змінну видалено.", "Переменная удалена.")));
}

// ---- Choosing a file for a computed source -----------------------------------------------

void SourceCommands::AddStButClick()
{
    const QString fileName =
        ChooseOpenFile(&Form_, {tr("Відкрити файл невизначеності"),
                                {tr("Файли невизначеності (*.tvl)"), tr("Будь-які файли (*)")},
                                "tvl"});
    Memo5->hide();
    ChosenFile_.clear();
    if (fileName.isEmpty())
        return;
    const QString& currentFile = Form_.currentFileName();
    if (!currentFile.isEmpty() &&
        (fileName == currentFile || QFileInfo(fileName) == QFileInfo(currentFile))) {
        ShowMessage(&Form_, FromUtf8(Msg("Вибраний Вами файл є поточним. Його не можна "
                                         "використовувати.",
                                         "Выбранный Вами файл является поточным. Его нельзя "
                                         "использовать")));
        return;
    }
    ChosenFile_ = fileName;
    QStringList lines = Memo5->toPlainText().split('\n');
    lines = lines.mid(0, 2);
    while (lines.size() < 2)
        lines << QString();
    lines << QFileInfo(fileName).fileName();
    Memo5->setPlainText(lines.join('\n'));
    Memo5->show();
}

// ---- The data dialogs --------------------------------------------------------------------

void SourceCommands::EnterValClick()
{
    QStringList kept;
    for (int k = 0; k < ValuesF_->SlotCount(); ++k)
        kept << ValuesF_->SlotText(k).left(49);

    const QString text = LabeledEdit3->text();
    const std::optional<std::int32_t> n = IntegerOf(text);
    if (!n) {
        ShowMessage(&Form_, "'" + text + "' is not a valid integer value");
        return;
    }
    if (*n <= 0 || *n > kMostObservations) {
        ShowMessage(&Form_, FromUtf8(Msg("Кількість спостережень задано некоректно. Змініть "
                                         "значення.",
                                         "Количество наблюдений указано некоректно. Измените "
                                         "значение.")));
        return;
    }
    ValuesF_->LayoutObservationGrid(*n);
    for (int k = 0; k < int(kept.size()) && k < ValuesF_->SlotCount(); ++k)
        ValuesF_->SetSlotText(k, kept[k]);
    ValuesF_->EmptyBelow(*n);

    ExecModal(*ValuesF_);
    WriteObservations(*n);
}

void SourceCommands::CColonClick()
{
    if (ExecModal(*OKBottomDlg1_) != QDialog::Accepted)
        return;
    const std::int32_t count = OKBottomDlg1_->Count();
    LabeledEdit3->setText("1");
    ComboBox4->setCurrentIndex(kSdGiven);
    Page_->ComboBox4Change(); // shows the standard deviation and the degrees of freedom
    LabeledEdit2->setText(FormatValue(std::sqrt(double(count))));
    LabeledEdit4->setText(FromUtf8(Msg("Безмежність", "Бесконечность")));
    if (ValuesF_->SlotCount() < 1)
        ValuesF_->LayoutObservationGrid(1);
    ValuesF_->SetSlotText(0, OKBottomDlg1_->CountText().trimmed());
}

void SourceCommands::pr1()
{
    const std::int32_t repeats = IntegerField(LE1->text());
    const std::int32_t standards = IntegerField(LE2->text());
    if (repeats > kMostCalibrationCells || standards > kMostCalibrationCells)
        throw ConvertError("calibration grid too large");
    CalibM_->Prepare(repeats, standards);
    if (const CalibrationSource* source = FindCalibration(ComboBox2->currentText()))
        CalibM_->Fill(*source);
}

void SourceCommands::BMatrixClick()
{
    try {
        pr1();
    } catch (const ConvertError&) {
        ShowMessage(&Form_,
                    FromUtf8(Msg("Помилка. Невірно задана кількість вимірювань або стандартних "
                                 "зразків.",
                                 "Ошибка. Неправильно задано количество измерений или "
                                 "стандартных образцов.")));
        return;
    }
    ExecModal(*CalibM_);
}

void SourceCommands::LSFBtnClick()
{
    LSFF_->RG1Click();
    ExecModal(*LSFF_);
}

const CalibrationSource* SourceCommands::FindCalibration(const QString& name) const
{
    const std::string wanted = ToCp1251(name);
    const auto& list = Current().SourcesG;
    for (auto g = list.rbegin(); g != list.rend(); ++g)
        if ((*g)->Name == wanted)
            return g->get();
    return nullptr;
}

// Showing a source on the page empties both data grids; a type A source then lays the
// observation grid out for its observations, a calibration source fills the data grid.
void SourceCommands::EmptyDataGrids()
{
    ValuesF_->EmptyCells();
    CalibM_->EmptyCells();
}

void SourceCommands::ShowObservations()
{
    const int n = std::clamp(IntegerOf(LabeledEdit3->text()).value_or(0), 0, kMostObservations);
    ValuesF_->LayoutObservationGrid(n);
    ValuesF_->EmptyBelow(n);
    const QStringList observations = Page_->Observations();
    for (int k = 0; k < ValuesF_->SlotCount() && k < observations.size(); ++k)
        ValuesF_->SetSlotText(k, observations[k]);
}

void SourceCommands::ShowCalibration(const CalibrationSource& source)
{
    CalibM_->Prepare(source.RepeatCount, source.StandardCount);
    CalibM_->Fill(source);
}

} // namespace tolvanta
