// The source commands in the main window on the offscreen platform, driven by control names:
// the data dialogs behind the panels' buttons, adding, applying and deleting sources of
// every kind, the refusals with their messages, and the correlation grid, the source choice,
// the list of evaluations and the evaluation list kept in step with the sources.

#include "editor/calibration_data_dialog.h"
#include "editor/correlation_grid.h"
#include "editor/correlation_page.h"
#include "editor/fit_window.h"
#include "editor/main_window.h"
#include "editor/observations_dialog.h"
#include "editor/source_commands.h"
#include "editor/source_page.h"
#include "model/evaluation_file.h"
#include "model/source_order.h"
#include "model/sources.h"
#include "tests/editor/window_test_support.h"
#include "ui/dialogs.h"
#include "ui/interface_language.h"
#include "ui/labeled_edit.h"
#include "ui/settings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>

using namespace tolvanta;
using namespace tolvanta::window_test;

namespace {

// Builds an evaluation with the given output name whose computed sources are the nested
// evaluations, added through AddC in list order; for example MakeEvaluation("M", {P holding Q, R})
// gives M with computed sources P and R, and the evaluation list then reads M, Q, P, R.
Evaluation MakeEvaluation(const char* name, std::initializer_list<Evaluation> nested = {})
{
    // Description first, name second, unit third, as the file test shows with ("from a file", "Z",
    // "m"); here description and unit stay empty.
    Evaluation eval("", name, "");
    // Children go in the order written, and that order decides both the order of M's computed
    // sources and that of the evaluation list entries.
    for (const Evaluation& child : nested)
        eval.AddC(child);
    return eval;
}

// Type A sources A1 (three observations), A2 (a standard deviation given, 5 degrees of
// freedom) and A3, and the type B source B1, with a coefficient for every pair.
Evaluation FourSources()
{
    // Output named "y", the first entry of the evaluation list once opened.
    Evaluation eval("", "y", "");
    eval.AddA(MakeTypeA("", "A1", "", 0, 0, {1, 2, 3}));
    // A2 carries the unit "g", a given standard deviation 0.5 and 5 degrees of freedom; the
    // applying test relies on the last two surviving an edit of the unit.
    eval.AddA(MakeTypeA("", "A2", "g", 5, 0.5, {10}));
    // Two observations, so the source table shows 1 degree of freedom (n − 1) for A3.
    eval.AddA(MakeTypeA("", "A3", "", 0, 0, {4, 6}));
    // B1 is uniform; a new source started after showing B1 inherits this distribution as index 1.
    eval.AddB(MakeTypeB("", "B1", "", 0, false, 4, 2, 0, DistKind::Uniform));
    // Rows and columns follow GlobalNames order A1, A2, A3, B1, symmetric with ones on the
    // diagonal; for example A1–B1 is row 0 column 3, 0.4, and A2–B1 is 0.5, which survives
    // deleting A3.
    eval.Correlation = {
        {1, 0.1, 0.2, 0.4}, {0.1, 1, 0.3, 0.5}, {0.2, 0.3, 1, 0.6}, {0.4, 0.5, 0.6, 1}};
    return eval;
}

// Status note of a confirmed change; success cases compare Confirm() to exactly this one entry.
const QString kDone = "Зміни зроблені.";
// Ukrainian suffix every refusal ends with, leading space included; the Russian suffix is written
// out in the refusals case.
const QString kSuffix = " Зміни не зроблені.";

} // namespace

// Each case gets a fresh window and dialog script from init and drops them in cleanup, so no
// document or queued answer leaks from one case into the next.
class SourceCommandsTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_folder;
    // Answers to modal dialogs and file choosers are queued here before the action that opens
    // them, and the messages the program shows are collected here.
    std::unique_ptr<DialogScript> m_script;
    std::unique_ptr<MainWindow> m_window;

    // Files live in the folder kept for the whole run; Open writes "doc.tvl" again each time,
    // overwriting the previous case's copy.
    QString Path(const QString& name) const { return m_folder.filePath(name); }
    // Looked up by object name as a child of the window, so it breaks if that object name changes.
    SourceCommands& Commands() const
    {
        return *Control<SourceCommands>(*m_window, "sourceCommands");
    }
    // A reference into the document's current evaluation; it follows navigation, so it is read
    // again after every Navigate rather than kept.
    Evaluation& Current() const { return m_window->document().Current(); }

    // The source commands do nothing while another page is active, as the last cases show, so
    // every helper that changes the document returns to this page.
    void OpenSourcePage()
    {
        Control<QTabWidget>(*m_window, "pages")->setCurrentWidget(m_window->sourcePage());
    }

    // The evaluation written into a file and opened as the document.
    QString Open(const Evaluation& eval, const QString& name = "doc.tvl")
    {
        // The document is written to disk and opened through the window, the same path a user
        // takes; a failed open aborts the run, since no later check means anything without the
        // document.
        WriteEvaluationFile(Path(name).toStdString(), eval);
        if (!m_window->OpenFile(Path(name)))
            qFatal("could not open the document");
        OpenSourcePage();
        return Path(name);
    }

    // Selecting a row chooses the evaluation edited: with entries M, Q, P, R, row 2 makes P
    // current.
    void Navigate(int entry)
    {
        Control<QListWidget>(*m_window, "evaluationList")->setCurrentRow(entry);
        OpenSourcePage();
    }

    // Triggers the named action synchronously; a modal dialog it opens is answered by what was
    // queued before.
    void Trigger(const char* action) { Control<QAction>(*m_window, action)->trigger(); }
    void Click(const char* button) { Control<QPushButton>(*m_window, button)->click(); }
    void Set(const char* field, const QString& text)
    {
        Control<LabeledEdit>(*m_window, field)->setText(text);
    }
    QString Text(const char* field) const { return Control<LabeledEdit>(*m_window, field)->text(); }
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // the signal is sent by hand to run the handlers a real choice would.
    void Choose(const char* box, int item)
    {
        auto* list = Control<QComboBox>(*m_window, box);
        list->setCurrentIndex(item);
        emit list->activated(item);
    }
    // A source is brought up by writing its name into the editable source choice; the checks that
    // follow rely on the page showing that source's fields.
    void Show(const QString& name)
    {
        Control<QComboBox>(*m_window, "sourceChoice")->setEditText(name);
    }

    // "Додати нову..." with the name typed into the name dialog, then the kind chosen.
    void StartNew(const QString& name, int kind)
    {
        // Queued before the trigger because the action opens the name dialog and waits for it
        // inside trigger().
        m_script->NextModal(TypingName(name));
        Trigger("addSourceAction");
        // Kind indexes as used throughout: 0 type A, 1 type B, 2 computed from a file, 3
        // calibration.
        Choose("sourceKind", kind);
    }

    // "Підтвердити зміни"; the messages it showed.
    QStringList Confirm()
    {
        // Both the boxes and the status note are cleared first, so Told() reports only what this
        // confirmation produced.
        m_script->Messages.clear();
        m_window->statusBar()->clearMessage();
        Trigger("confirmChangesAction");
        return Told();
    }
    // The messages in boxes, then the note in the status bar.
    QStringList Told() const
    {
        // Boxes come first and the status note last, so shown.last() in the refusals case is the
        // status note when there is one and the last box otherwise.
        QStringList told = m_script->Messages;
        if (const QString note = m_window->statusBar()->currentMessage(); !note.isEmpty())
            told << note;
        return told;
    }

    // The observation dialog laid out for the values and filled, as "Ввести значення" does.
    void EnterValues(const QStringList& values)
    {
        // The count goes in first because the dialog is laid out for that many slots.
        Set("observationCount", QString::number(values.size()));
        m_script->NextModal(TypingObservations(values));
        Click("enterValuesButton");
    }

    // The calibration data typed into the dialog, one row of K values per column m.
    void EnterCalibration(const DoubleMatrix& data)
    {
        // The first row holds the standards and each later row one repetition; for the 4 × 4
        // matrix of the calibration case this gives repeatCount 3 and standardCount 4.
        Set("repeatCount", QString::number(data.size() - 1));
        Set("standardCount", QString::number(data[0].size()));
        m_script->NextModal(TypingCalibration(data));
        Click("calibrationDataButton");
    }

    // The sample is written straight into the page's grid, with no dialog; the count field is set
    // to match the rows written.
    void EnterSample(const QStringList& values)
    {
        Set("sampleCount", QString::number(values.size()));
        auto* grid = Control<QTableWidget>(*m_window, "sample");
        grid->setRowCount(values.size());
        for (int row = 0; row < values.size(); ++row)
            grid->setItem(row, 0, new QTableWidgetItem(values[row]));
    }

    // Order of the page's source choice, which can differ from the evaluation's: after applying A2
    // it reads A1, A3, B1, A2 while the evaluation reads A1, A3, A2, B1.
    QStringList Names() const { return m_window->sourcePage()->SourceNames(); }
    QStringList Entries() const
    {
        QStringList entries;
        const auto* list = Control<QListWidget>(*m_window, "evaluationList");
        for (int i = 0; i < list->count(); ++i)
            entries << list->item(i)->text();
        return entries;
    }
    const CorrelationGrid& Grid() const { return m_window->correlationPage()->Grid(); }
    // Row 0 of the grid holds the names from column 1 on; cell (0, 0) is the corner and is
    // skipped.
    QStringList Headers() const
    {
        QStringList names;
        for (int i = 1; i < Grid().Size(); ++i)
            names << Grid().Cell(0, i);
        return names;
    }
    // The coefficient of a pair by the names in the grid's headers.
    QString Coefficient(const QString& a, const QString& b) const
    {
        // indexOf gives −1 for a missing name, so adding 1 leaves 0 exactly when it is missing and
        // otherwise offsets past the header row and column; with headers A1, A3, A2, B1, ("A1",
        // "A3") reads cell (1, 2).
        const int i = Headers().indexOf(a) + 1, j = Headers().indexOf(b) + 1;
        if (i == 0 || j == 0)
            qFatal("no such source in the grid");
        // Both halves are checked so one returned value stands for the pair whichever way it is
        // asked.
        if (Grid().Cell(i, j) != Grid().Cell(j, i))
            qFatal("the grid is not symmetric");
        return Grid().Cell(i, j);
    }
    // The evaluation's own order, from GlobalNames, which the grid headers are expected to match.
    QStringList NamesInOrder() const
    {
        QStringList names;
        for (const std::string& name : GlobalNames(Current()))
            names << QString::fromStdString(name);
        return names;
    }

    // What a refusal must leave as it was.
    struct SavedState {
        // Everything a refused confirmation must leave untouched: the evaluation's names, the
        // page's choice, the grid headers, the evaluation list and the number of evaluations.
        QStringList Sources, Names, Headers, Entries;
        std::size_t Evaluations;
        // The defaulted comparison compares each field in turn, so one == covers the whole
        // snapshot.
        bool operator==(const SavedState&) const = default;
    };
    SavedState State() const
    {
        return {NamesInOrder(), Names(), Headers(), Entries(),
                m_window->document().Evaluations.size()};
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        // Settings go to a file in the case folder, so the window reads no earlier run's format,
        // language or paper.
        UseOwnSettings(m_folder);
    }
    void init()
    {
        // Ukrainian is set before the window exists, since the refusals and infinity cases switch
        // to Russian and the window takes its texts at construction.
        UkrainianUi = true;
        m_script = std::make_unique<DialogScript>();
        m_window = std::make_unique<MainWindow>();
        OpenSourcePage();
    }
    void cleanup()
    {
        // The window goes before the script, the reverse of their creation, and the language is
        // set back for whatever runs next.
        m_window.reset();
        m_script.reset();
        UkrainianUi = true;
    }

    // The typed observations keep their slots when the count grows; when it shrinks, only
    // the first slots carry labels and values.
    void observationSlotsSurviveNewLayouts()
    {
        // A type A source with ten observations typed, so the next layout has values to carry
        // over.
        StartNew("x", 0);
        EnterValues({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
        QStringList seen;
        Set("observationCount", "12");
        // Laid out for 12 slots, the dialog should show the ten values in their slots with labels
        // 1–10 and two empty slots labelled 11 and 12, which the test then fills.
        m_script->NextModal([&seen](QDialog& dialog) {
            auto& grid = static_cast<ObservationsDialog&>(dialog);
            for (int k = 0; k < 12; ++k)
                seen << grid.SlotLabel(k) + "=" + grid.SlotText(k);
            grid.SetSlotText(10, "11");
            grid.SetSlotText(11, "12");
        });
        Click("enterValuesButton");
        // Each entry is "label=text": "11=" means the slot is labelled but empty.
        QCOMPARE(seen, QStringList({"1=1", "2=2", "3=3", "4=4", "5=5", "6=6", "7=7", "8=8", "9=9",
                                    "10=10", "11=", "12="}));

        seen.clear();
        Set("observationCount", "5");
        // Shrinking to 5 reads every slot the dialog has, not just five, to see what lies beyond
        // the count.
        m_script->NextModal([&seen](QDialog& dialog) {
            auto& grid = static_cast<ObservationsDialog&>(dialog);
            for (int k = 0; k < grid.SlotCount(); ++k)
                seen << grid.SlotLabel(k) + "=" + grid.SlotText(k);
        });
        Click("enterValuesButton");
        // Six slots are expected: five labelled and filled, and a sixth with neither label nor
        // text; only the first five reach the page.
        QCOMPARE(seen, QStringList({"1=1", "2=2", "3=3", "4=4", "5=5", "="}));
        QCOMPARE(m_window->sourcePage()->Observations(), QStringList({"1", "2", "3", "4", "5"}));

        QCOMPARE(Confirm(), QStringList{kDone});
        const TypeASource& a = *Current().SourcesA.at(0);
        // The confirmed source keeps exactly the five shown observations and computes its
        // deviation from them rather than taking one given.
        QCOMPARE(a.Obs, DoubleArray({1, 2, 3, 4, 5}));
        QVERIFY(!a.SdGiven);
    }

    void enteringValuesNeedsAPositiveCount()
    {
        StartNew("x", 0);
        // A non-number and zero are refused alike, with the same message, before any dialog is
        // opened.
        for (const char* count : {"abc", "0"}) {
            Set("observationCount", count);
            Click("enterValuesButton");
            QCOMPARE(m_script->LastMessage(),
                     "Кількість спостережень задано некоректно. Змініть значення.");
        }
        QVERIFY(m_script->ModalActions.empty());
    }

    // The observations arrive with their count, none typed first: pasted on the page or in
    // the dialog, read from a file, or typed into the first grid the dialog offers; the texts
    // stay as written.
    void observationsArriveWithTheirCount_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("pasted on the page") << "page";
        QTest::newRow("pasted in the dialog") << "dialog";
        QTest::newRow("read from a file") << "file";
        QTest::newRow("typed into the first grid") << "typed";
    }
    void observationsArriveWithTheirCount()
    {
        QFETCH(QString, way);
        // The texts as the user gave them, a comma as decimal separator in the first; the page
        // must keep them unchanged while the stored numbers read the comma as a point.
        const QStringList values = {"10,000102", "10.000098", "10.000105", "9.999990"};
        // Tab, CRLF and LF separators mixed in one text, so every way of splitting is exercised at
        // once.
        const QString pasted = "10,000102\t10.000098\r\n10.000105\n9.999990\n";
        QApplication::clipboard()->setText(pasted);
        QTemporaryDir folder;
        QFile file(folder.filePath("readings.csv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file adds a header line "U, V" that must not become an observation.
        file.write("U, V\n" + pasted.toLatin1());
        file.close();

        StartNew("U", 0);
        // No count typed: the count must come from the data that arrives.
        QCOMPARE(Text("observationCount"), QString());
        int slotsOffered = 0;
        // Queues the dialog's action, records how many slots the dialog offered, then opens the
        // dialog.
        auto inDialog = [&](const std::function<void(ObservationsDialog&)>& action) {
            // The action is copied into the queued lambda while the other locals are captured by
            // reference, since they outlive the click.
            m_script->NextModal([&, action](QDialog& dialog) {
                auto& grid = static_cast<ObservationsDialog&>(dialog);
                slotsOffered = grid.SlotCount();
                action(grid);
            });
            Click("enterValuesButton");
        };
        if (way == "page") {
            Click("pasteObservationsButton");
        } else if (way == "dialog") {
            inDialog([](ObservationsDialog& grid) {
                Control<QPushButton>(grid, "pasteButton")->click();
            });
        } else if (way == "file") {
            m_script->NextFileName(file.fileName());
            inDialog([](ObservationsDialog& grid) {
                Control<QPushButton>(grid, "fileButton")->click();
            });
        } else {
            inDialog([&](ObservationsDialog& grid) {
                for (int k = 0; k < values.size(); ++k)
                    grid.SetSlotText(k, values[k]);
            });
            // With no count typed, the first grid offered holds at least ten slots.
            QVERIFY(slotsOffered >= 10);
        }
        QVERIFY2(m_script->Messages.isEmpty(), qPrintable(m_script->LastMessage()));
        // Four values arrived, so the page's count becomes 4 without the user typing it.
        QCOMPARE(Text("observationCount"), "4");
        QCOMPARE(m_window->sourcePage()->Observations(), values);
        QCOMPARE(Confirm(), QStringList{kDone});
        QCOMPARE(Current().SourcesA.at(0)->Obs,
                 DoubleArray({10.000102, 10.000098, 10.000105, 9.999990}));
    }

    // The count 400 makes a pre-evaluated source of one observation with the standard
    // deviation 20 and infinite degrees of freedom; a refused count changes nothing.
    void countedNumber()
    {
        StartNew("N", 0);
        // Answers the count dialog with the typed text and presses its OK button, then opens it
        // from the page.
        auto count = [this](const QString& typed) {
            m_script->NextModal([typed](QDialog& dialog) {
                Control<LabeledEdit>(dialog, "count")->setText(typed);
                Control<QPushButton>(dialog, "okButton")->click();
            });
            Click("countButton");
        };
        count("0");
        // Zero is refused and the observation count stays empty.
        QCOMPARE(m_script->LastMessage(), "Ви повинні ввести ціле додатнє число!");
        QCOMPARE(Text("observationCount"), QString());
        // A counted number of 400 becomes one observation with standard deviation √400 = 20,
        // method index 1 (deviation given) and the infinity word in the degrees field, which is
        // shown on the page.
        count("400");
        QCOMPARE(Text("observationCount"), "1");
        QCOMPARE(Control<QComboBox>(*m_window, "typeAMethod")->currentIndex(), 1);
        QCOMPARE(Text("standardDeviation"), "20");
        QCOMPARE(Text("typeADegrees"), "Безмежність");
        QVERIFY(
            Control<LabeledEdit>(*m_window, "typeADegrees")->isVisibleTo(m_window->sourcePage()));

        // The word of infinity is in the field already: nothing more to tell.
        QCOMPARE(Confirm(), QStringList{kDone});
        const TypeASource& a = *Current().SourcesA.at(0);
        // With one observation the standard uncertainty equals the deviation, 20 / √1 = 20;
        // DegFree 0 is how infinite degrees are stored.
        QCOMPARE(a.ObsCount, 1);
        QCOMPARE(a.Obs, DoubleArray{400});
        QVERIFY(a.SdGiven);
        QCOMPARE(a.Sd, 20.0);
        QCOMPARE(a.StdUncert, 20.0);
        QCOMPARE(a.DegFree, 0);
    }

    // 3 repeated measurements of 4 standards; the grid shows the stored data again when the
    // source is shown, and the fit window draws it.
    void calibrationSource()
    {
        StartNew("G", 3);
        // A count that is no number refuses the data dialog before it opens.
        Set("repeatCount", "x");
        Click("calibrationDataButton");
        QCOMPARE(m_script->LastMessage(), "Помилка. Невірно задана кількість вимірювань або "
                                          "стандартних зразків.");

        // First row: the four standards; then three repetitions, so the fit has 3 × 4 = 12 points.
        const DoubleMatrix data = {
            {1, 2, 3, 4}, {1.1, 2, 3.1, 4}, {0.9, 2.1, 2.9, 4.2}, {1, 1.9, 3, 3.9}};
        EnterCalibration(data);
        const CalibrationDataDialog& grid = *Commands().calibrationDataDialog();
        QCOMPARE(grid.ColumnCount(), 4);
        // Four columns and five rows for this 4 × 4 data; the cells checked are labels and values
        // at fixed places.
        QCOMPARE(grid.RowCount(), 5);
        QCOMPARE(grid.Cell(0, 0), "Ст. зразки");
        QCOMPARE(grid.Cell(3, 0), "3");
        EnterSample({"2.5", "2.7"});
        QCOMPARE(Confirm(), QStringList{kDone});
        const CalibrationSource& g = *Current().SourcesG.at(0);
        QCOMPARE(g.CalibData, data);
        QCOMPARE(g.Sample, DoubleArray({2.5, 2.7}));
        QVERIFY(!g.Quadratic);

        // Starting another source empties the grid; showing G again must bring its stored data
        // back.
        StartNew("other", 1); // empties the grid
        QCOMPARE(grid.Cell(2, 3), QString());
        Show("G");
        QCOMPARE(grid.Cell(2, 3), "2.9");
        QCOMPARE(grid.Cell(0, 4), "4");

        QString caption;
        int points = 0;
        m_script->NextModal([&](QDialog& dialog) {
            caption = dialog.windowTitle();
            // The fit window is a modal dialog, so its caption and point count are read while it
            // is open.
            points = static_cast<FitWindow&>(dialog).DataPoints().size();
        });
        Click("fitButton");
        QCOMPARE(caption,
                 "Пряма, побудована за методом найменших квадратів з результатів калібрування");
        QCOMPARE(points, 12);
    }

    // The changed source goes to the end of its kind, in the evaluation, in the grid and in
    // the source choice; its coefficients start again at 0 while the others keep their pairs.
    void applyingMovesTheSourceToTheEndOfItsKind()
    {
        // Only the unit of A2 changes, yet applying removes A2 and adds it again at the end of the
        // type A sources.
        Open(FourSources());
        Show("A2");
        Set("sourceUnit", "kg");
        QCOMPARE(Confirm(), QStringList{kDone});
        // Evaluation order and grid headers put A2 after A3 but before B1; the page's choice puts
        // it after everything.
        QCOMPARE(NamesInOrder(), QStringList({"A1", "A3", "A2", "B1"}));
        QCOMPARE(Headers(), QStringList({"A1", "A3", "A2", "B1"}));
        QCOMPARE(Names(), QStringList({"A1", "A3", "B1", "A2"}));
        QCOMPARE(Control<QComboBox>(*m_window, "sourceChoice")->currentText(), "A2");
        // Pairs not involving A2 keep their original coefficients from FourSources: A1–A3 0.2,
        // A1–B1 0.4, A3–B1 0.6.
        QCOMPARE(Coefficient("A1", "A3"), "0.2");
        QCOMPARE(Coefficient("A1", "B1"), "0.4");
        QCOMPARE(Coefficient("A3", "B1"), "0.6");
        for (const char* other : {"A1", "A3", "B1"})
            QCOMPARE(Coefficient("A2", other), "0");
        QCOMPARE(Coefficient("A2", "A2"), "1");
        const TypeASource& a2 = *Current().SourcesA.at(2);
        QCOMPARE(a2.Unit, std::string("kg"));
        // Deviation and degrees come from the page's fields, which still show the values read from
        // the file.
        QCOMPARE(a2.Sd, 0.5);
        QCOMPARE(a2.DegFree, 5);
    }

    void changingTypeBIntoTypeA()
    {
        Open(FourSources());
        Show("B1");
        // Kind and method are chosen before the values, since the observation fields belong to the
        // type A panel.
        Choose("sourceKind", 0);
        Choose("typeAMethod", 0);
        EnterValues({"7", "8", "9"});
        QCOMPARE(Confirm(), QStringList{kDone});
        QCOMPARE(Current().CountB(), 0);
        // B1 becomes the last type A source, which is also the last place overall, so the order
        // does not move.
        QCOMPARE(NamesInOrder(), QStringList({"A1", "A2", "A3", "B1"}));
        QCOMPARE(Headers(), NamesInOrder());
        // The value is the mean of 7, 8 and 9.
        QCOMPARE(Current().SourcesA.at(3)->Value, 8.0);
        QCOMPARE(Coefficient("A1", "A3"), "0.2");
        // As with any applied source, B1's coefficients start again at 0 while A1–A3 keeps 0.2.
        QCOMPARE(Coefficient("B1", "A1"), "0");
    }

    // Each refusal shows its reason with the suffix and leaves the evaluation, the grid,
    // the source choice, the list of evaluations and the evaluation list as they were.
    void refusals_data()
    {
        QTest::addColumn<bool>("ukrainian");
        // An existing source is shown and changed; an empty text starts a new one named "N".
        QTest::addColumn<QString>("source"); // the source changed; empty: a new one
        QTest::addColumn<int>("kind");
        // A combo box gets the item index after "=", any other field the text; "distribution=-1"
        // leaves no distribution chosen.
        QTest::addColumn<QStringList>("fields"); // "field=text", or "list=item"
        QTest::addColumn<QStringList>("values"); // observations, for type A
        QTest::addColumn<QString>("message");
        using L = QStringList;
        const L three{"1", "2", "3"};
        // Taken name for a new source; the message and the suffix are checked together.
        QTest::newRow("taken name") << true << "" << 1 << L{"sourceName=B1"} << L{}
                                    << "Така змінна вже є.Джерело не створено.";
        QTest::newRow("ru taken name") << false << "" << 1 << L{"sourceName=B1"} << L{}
                                       << "Такая переменная уже есть. Источник не создан.";
        QTest::newRow("no name") << true << "" << 1 << L{"sourceName="} << L{}
                                 << "Змінна повинна мати назву.";
        QTest::newRow("ru blank name computed")
            << false << "" << 2 << L{"sourceName=  "} << L{} << "Переменная должна иметь название.";
        // Applying to A2 with its name emptied is refused like a new source without a name.
        QTest::newRow("apply: name emptied")
            << true << "A2" << 0 << L{"sourceName="} << L{} << "Змінна повинна мати назву.";
        QTest::newRow("apply: name of another source")
            << true << "A1" << 0 << L{"sourceName=A3"} << L{}
            << "Така змінна вже є.Джерело не створено.";
        QTest::newRow("A: no observations")
            << true << "" << 0 << L{"observationCount=0"} << L{}
            << "Кількість спострежень вказана не вірно. Джерело не створено.";
        QTest::newRow("apply A: no observations")
            << true << "A1" << 0 << L{"observationCount=0"} << L{}
            << "Кількість спострежень вказана не вірно. Зміни не зроблені.";
        QTest::newRow("ru apply A: no observations")
            << false << "A1" << 0 << L{"observationCount=0"} << L{}
            << "Количестко наблюдейний указано не верно. Изменения не сделаны.";
        QTest::newRow("A: count no integer") << true << "" << 0 << L{"observationCount=2,5"} << L{}
                                             << "\"2,5\" - не ціле число! Помилка.";
        QTest::newRow("A: observation no number")
            << true << "" << 0 << L{} << L{"1", "x"} << "x - не число! Помилка.";
        // One observation with the deviation computed gives a floating-point message, and nothing
        // is stored.
        QTest::newRow("A: one observation, no deviation")
            << true << "" << 0 << L{"typeAMethod=0"} << L{"5"}
            << "Недопустима операція з плаваючою комою";
        QTest::newRow("A: deviation 0")
            << true << "" << 0 << L{"typeAMethod=1", "standardDeviation=0"} << three
            << "Стандартне відхилення вказано не вірно. Джерело не створено.";
        QTest::newRow("ru apply A: deviation 0")
            << false << "A2" << 0 << L{"standardDeviation=-1"} << L{}
            << "Стандартное отклонение указано неправильно. Изменения не сделаны.";
        QTest::newRow("apply A: degrees of freedom -3")
            << true << "A2" << 0 << L{"typeADegrees=-3"} << L{}
            << "Степені свободи менше або рівні нулю!";
        // Calibration counts of zero, whether repetitions or standards, are each refused with
        // their own message.
        QTest::newRow("G: no repeats")
            << true << "" << 3 << L{"repeatCount=0", "standardCount=2"} << L{}
            << "Кількість вимірів для калібрування вказана не вірно. "
               "Зміни не зроблені.";
        QTest::newRow("G: no standards")
            << true << "" << 3 << L{"repeatCount=1", "standardCount=0"} << L{}
            << "Кількість калібровочних стандартів вказана не "
               "вірно. Зміни не зроблені.";
        QTest::newRow("G: empty data cell")
            << true << "" << 3 << L{"repeatCount=1", "standardCount=2"} << L{}
            << "\" \" - не число! Помилка.";
        QTest::newRow("B: no distribution") << true << "" << 1 << L{"distribution=-1"} << L{}
                                            << "Такого закону розподілу нема! Зміни не зроблені.";
        // Uniform with the centre form and a half-width of 0 is refused before any bound is
        // stored.
        QTest::newRow("B: half-width 0")
            << true << "" << 1
            << L{"distribution=1", "parameterForm=1", "firstParameter=3", "secondParameter=0"}
            << L{} << "Півширина інтервалу не може бути менше або рівна нулю!";
        // A probability of 1 for a normal source in the bounds form is refused; it must lie
        // strictly between 0 and 1.
        QTest::newRow("B: probability 1")
            << true << "" << 1 << L{"distribution=0",    "parameterForm=0",  "firstParameter=1",
                                    "secondParameter=2", "thirdParameter=1", "typeBDegrees=3"}
            << L{} << "Ймовірність повинна бути більшою за 0 і меншою за 1";
    }
    void refusals()
    {
        QFETCH(bool, ukrainian);
        QFETCH(QString, source);
        QFETCH(int, kind);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, values);
        QFETCH(QString, message);
        UkrainianUi = ukrainian;
        Open(FourSources());
        // A1 is shown first as the page does on opening, so a new source is started from a page
        // already showing a source.
        Show("A1"); // the first source shown, as the page does
        if (source.isEmpty())
            StartNew("N", kind);
        else
            Show(source);
        // The kind is chosen again even for an existing source, so each row ends on the panel its
        // fields belong to.
        Choose("sourceKind", kind);
        // Observations go in before the fields, so a field such as the count can still override
        // what EnterValues set.
        if (!values.isEmpty())
            EnterValues(values);
        for (const QString& field : fields) {
            const QString name = field.section('=', 0, 0);
            const QString text = field.section('=', 1);
            // Combo boxes are told from edits by looking the name up as a QComboBox among the
            // window's children.
            if (m_window->findChild<QComboBox*>(name))
                Choose(name.toLatin1().constData(), text.toInt());
            else
                Set(name.toLatin1().constData(), text);
        }
        // Snapshot taken after every field is set and just before confirming, so only the
        // confirmation itself can change it.
        const SavedState before = State();
        // A2 is copied, not referenced, because a refused apply must leave its deviation and
        // degrees as they were.
        const TypeASource oldA2 = Current().GetA(1);

        const QStringList shown = Confirm();
        QVERIFY(!shown.isEmpty());
        // The last thing shown is the reason followed by the suffix in the language of the row.
        QCOMPARE(shown.last(), message + (ukrainian ? kSuffix : QString(" Изменения не сделаны.")));
        QVERIFY(State() == before);
        QCOMPARE(Current().GetA(1).Sd, oldA2.Sd);
        QCOMPARE(Current().GetA(1).DegFree, oldA2.DegFree);
    }

    // Infinite degrees of freedom for a field without an integer: the message, the word in
    // the field, 0 stored; a lower bound of 0 is a bound like any other.
    void emptyDegreesOfFreedomAreInfinite_data()
    {
        QTest::addColumn<bool>("ukrainian");
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("word");
        // Adding a source with empty degrees: the note and the word written into the field, in
        // each language.
        QTest::newRow("add") << true << true << "Степінь свободи вважається рівною безмежності."
                             << "Безмежність";
        QTest::newRow("ru add") << false << true
                                << "Степень свободы считается равной бесконечности."
                                << "Бесконечность";
        // Applying writes the Russian word with a Latin "c".
        QTest::newRow("ru apply") << false << false
                                  << "Степень свободы считается равной бесконечности"
                                  << QString("Бе") + QChar('c') + "конечность";
    }
    void emptyDegreesOfFreedomAreInfinite()
    {
        QFETCH(bool, ukrainian);
        QFETCH(bool, adding);
        QFETCH(QString, message);
        QFETCH(QString, word);
        UkrainianUi = ukrainian;
        Open(FourSources());
        if (adding)
            StartNew("B9", 1);
        else
            Show("B1");
        // Normal distribution, probability form: probability 0.95 and bounds 2 and 0; the value
        // checked below is 1, the midpoint of 0 and 2.
        Choose("distribution", 0);
        Choose("parameterForm", 0);
        Set("firstParameter", "0.95");
        Set("secondParameter", "2");
        Set("thirdParameter", "0");
        Set("typeBDegrees", "");
        // A note beside the outcome, in the status bar: the word in the field tells it too.
        const QStringList shown = Confirm();
        // Exactly one entry: the status note, with no box; the infinity message is its ending.
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().endsWith(" " + message), qPrintable(shown.first()));
        QCOMPARE(Text("typeBDegrees"), word);
        const TypeBSource& b = *Current().SourcesB.back();
        // Infinite degrees are stored as 0; a lower bound of 0 is kept as given, not read as
        // empty.
        QCOMPARE(b.DegFree, 0);
        QCOMPARE(std::get<Bounds>(b.Range).Lower, 0.0);
        QCOMPARE(b.Value, 1.0);
    }

    // The figures of the source stand on the page as the user types, the very ones the
    // confirmed source has: "Підтвердити зміни" shows nothing new.
    void figuresFollowTheTyping()
    {
        // Reads the page's live figures label, which must change while fields are typed, before
        // any confirmation.
        auto figures = [this] { return Control<QLabel>(*m_window, "liveFigures")->text(); };
        Open(FourSources());
        QApplication::clipboard()->setText("10.000102\n10.000098\n10.000105\n9.999990");
        StartNew("U", 0);
        Set("sourceUnit", "В");
        QCOMPARE(figures(), QString());
        // Four values pasted: mean 10.00007375, s ≈ 0.0000559, u = s/√4 = s/2 ≈ 0.0000280, ν = 4 −
        // 1 = 3; u goes to two significant digits and the mean to one place finer.
        Click("pasteObservationsButton");
        // Mean 10.00007375, s = 0.0000559, u = s/2 = 0.0000280: u to two digits, the mean one
        // finer.
        const QString typed = figures();
        QVERIFY2(typed.startsWith("x̄ = 10.000073"), qPrintable(typed));
        QVERIFY2(typed.endsWith(" В\ns = 0.000056 В\nu = 0.000028 В\nν = 3"), qPrintable(typed));
        QCOMPARE(Confirm(), QStringList{kDone});
        Show("B1");
        QVERIFY(figures().startsWith("u = "));
        Show("U");
        // Shown again after confirming, the figures of U are the very text seen while typing.
        QCOMPARE(figures(), typed);

        StartNew("dU", 1);
        Choose("distribution", 1); // uniform
        Choose("parameterForm", 1);
        Set("firstParameter", "0");
        Set("secondParameter", "0.000098");
        Set("typeBDegrees", "Безмежність");
        // Uniform half-width 0.000098 gives u = 0.000098 / √3 ≈ 0.0000566, shown as 0.000057.
        QCOMPARE(figures(), "u = 0.000057"); // 0.000098 / √3
        QCOMPARE(Confirm(), QStringList{kDone});
        QCOMPARE(figures(), "u = 0.000057");
    }

    // Every source in one table, in the evaluation's order: a row chosen shows its source, a
    // source added is a row, one deleted goes, and the rows sort by their numbers. The last
    // row is for a new source.
    void allSourcesInOneTable()
    {
        auto* table = Control<QTableWidget>(*m_window, "sourceTable");
        // Every row but the last, which stands for a new source.
        auto names = [table] {
            QStringList shown;
            for (int row = 0; row + 1 < table->rowCount(); ++row)
                shown << table->item(row, 0)->text();
            return shown;
        };
        Open(FourSources());
        QCOMPARE(names(), QStringList({"A1", "A2", "A3", "B1"}));
        // Column 1 holds the kind, 4 the degrees, 5 the distribution and 6 the unit; A3's two
        // observations give 1 degree.
        QCOMPARE(table->item(1, 1)->text(), "Тип А");
        QCOMPARE(table->item(3, 5)->text(), "Рівномірний");
        QCOMPARE(table->item(2, 4)->text(), "1"); // two observations
        QCOMPARE(table->item(1, 6)->text(), "g");

        // Selecting a row shows its source on the page, as the source choice and the count field
        // confirm.
        table->selectRow(2);
        QCOMPARE(Control<QComboBox>(*m_window, "sourceChoice")->currentText(), "A3");
        QCOMPARE(Text("observationCount"), "2");

        StartNew("B2", 1);
        Choose("distribution", 1);
        Choose("parameterForm", 1);
        Set("firstParameter", "0");
        Set("secondParameter", "3");
        Set("typeBDegrees", "Безмежність");
        QCOMPARE(Confirm(), QStringList{kDone});
        QCOMPARE(names(), QStringList({"A1", "A2", "A3", "B1", "B2"}));

        QHeaderView* header = table->horizontalHeader();
        // Sorting by column 3 puts A2 (u = 0.5) first and B2 (3/√3 = √3) last; descending reverses
        // that.
        header->setSortIndicator(3, Qt::AscendingOrder); // standard uncertainty: 0.5 ... √3
        QCOMPARE(names().first(), "A2");
        QCOMPARE(names().last(), "B2");
        header->setSortIndicator(3, Qt::DescendingOrder);
        QCOMPARE(names().first(), "B2");

        Show("A2");
        // Deleting the shown source removes its row, leaving four sources and the new-source row.
        Trigger("deleteSourceAction");
        QVERIFY(!names().contains("A2"));
        QCOMPARE(names().size(), 4);
    }

    // A calibration certificate's value, U and k make a normal source whose u is U/k; the
    // other distributions do not offer the form.
    void normalSourceFromACertificate()
    {
        Open(FourSources());
        StartNew("Uref", 1);
        Choose("distribution", 0);
        // Form 2 is the certificate form; its fields are captioned as value and coverage factor.
        Choose("parameterForm", 2);
        QCOMPARE(Control<LabeledEdit>(*m_window, "firstParameter")->caption(), "Значення");
        QCOMPARE(Control<LabeledEdit>(*m_window, "thirdParameter")->caption(),
                 "Коефіцієнт охоплення k");
        Set("firstParameter", "10.00002");
        Set("secondParameter", "0.000040");
        Set("thirdParameter", "2");
        Set("typeBDegrees", "Безмежність");
        // u = U / k = 0.000040 / 2 = 0.000020, shown before confirming.
        QCOMPARE(Control<QLabel>(*m_window, "liveFigures")->text(), "u = 0.000020");
        QCOMPARE(Confirm(), QStringList{kDone});
        const TypeBSource& b = *Current().SourcesB.back();
        QCOMPARE(b.Value, 10.00002);
        QVERIFY(std::fabs(b.StdUncert - 0.00002) < 1e-10);

        // A uniform distribution has no certificate form, so the current form falls back to index
        // 1 and item 2 is disabled.
        Choose("distribution", 1);
        auto* forms = Control<QComboBox>(*m_window, "parameterForm");
        QCOMPARE(forms->currentIndex(), 1); // the centre form instead
        QVERIFY(!static_cast<QStandardItemModel*>(forms->model())->item(2)->isEnabled());
    }

    // What the source commands tell without asking goes to the status bar, and no box stops
    // the work: starting a source, confirming it (the word of infinity typed needs no note),
    // confirming it unchanged, deleting it.
    void commandsTellInTheStatusBar()
    {
        Open(FourSources());
        // Each step pairs a command with the status note it must leave, and no box may appear for
        // any of them.
        const struct {
            std::function<void()> Command;
            QString Told;
        } steps[] = {
            {[&] { StartNew("B9", 1); },
             "Введіть параметри джерела(складової) невизначеності. Для підтвредження - кнопка "
             "\"Підтвердити зміни\""},
            {[&] {
                 Choose("distribution", 0);
                 Choose("parameterForm", 0);
                 Set("firstParameter", "0.95");
                 Set("secondParameter", "2");
                 Set("thirdParameter", "0");
                 Set("typeBDegrees", "Безмежність");
                 Trigger("confirmChangesAction");
             },
             kDone},
            {[&] {
                 // Confirming B9 again with nothing changed gives its own note and no change.
                 Show("B9");
                 Trigger("confirmChangesAction");
             },
             "Змін немає: джерело таке, як було."},
            {[&] { Trigger("deleteSourceAction"); }, "Змінну видалено."},
        };
        // The status bar is cleared before each step, so each note is checked on its own.
        for (const auto& step : steps) {
            m_window->statusBar()->clearMessage();
            step.Command();
            QVERIFY2(m_script->Messages.isEmpty(), qPrintable(m_script->LastMessage()));
            QCOMPARE(m_window->statusBar()->currentMessage(), step.Told);
        }
    }

    // The inner computed source goes first, from its parent's evaluation, which stays the
    // one being edited though its entry moves up; then the outer one goes.
    void deletingNestedComputedSourcesInnerFirst()
    {
        Open(
            MakeEvaluation("M", {MakeEvaluation("P", {MakeEvaluation("Q")}), MakeEvaluation("R")}));
        // Nested evaluations are listed before their parent: Q ahead of P, then R.
        QCOMPARE(Entries(), QStringList({"M", "Q", "P", "R"}));
        Show("P");
        Trigger("deleteSourceAction");
        // P still holds Q, so deleting P is refused and the list stays as it was.
        QCOMPARE(m_script->LastMessage(),
                 "Ця змінна включає в себе змінні, що обчислюються(вкладені оцінювання).Для її "
                 "видалення необхідно спочатку видалити ці змінні. Нічого не видалено");
        QCOMPARE(Entries(), QStringList({"M", "Q", "P", "R"}));

        // Row 2 is P; Q is deleted from P's own evaluation.
        Navigate(2);
        QCOMPARE(Current().OutName, std::string("P"));
        Show("Q");
        m_script->Messages.clear();
        Trigger("deleteSourceAction");
        QCOMPARE(Told(), QStringList{"Змінну видалено."});
        QCOMPARE(Entries(), QStringList({"M", "P", "R"}));
        // P's entry moves from row 2 to row 1, and the current evaluation and the list's selection
        // move with it.
        QCOMPARE(m_window->document().CurrentEvaluation, 1);
        QCOMPARE(Current().OutName, std::string("P"));
        QCOMPARE(Control<QListWidget>(*m_window, "evaluationList")->currentRow(), 1);
        // P has no sources left once Q is gone.
        QCOMPARE(Names(), QStringList());

        Navigate(0);
        Show("P");
        Trigger("deleteSourceAction");
        QCOMPARE(Entries(), QStringList({"M", "R"}));
        QCOMPARE(NamesInOrder(), QStringList{"R"});
        QCOMPARE(m_window->document().Evaluations.size(), std::size_t(2));
        // The remaining second evaluation is M's first nested one, R, now M's only computed
        // source.
        QCOMPARE(m_window->document().Evaluations[1], Current().NestedAt(0));
    }

    void deletingRefusals()
    {
        Open(FourSources());
        // Nothing shown: the refusal names no source and deletes nothing.
        Trigger("deleteSourceAction");
        QCOMPARE(m_script->LastMessage(), "Не вказана змінна. Нічого не видалено");
        Show("A1");
        // A name typed that no source has is refused with its own message.
        Set("sourceName", "nobody");
        Trigger("deleteSourceAction");
        QCOMPARE(m_script->LastMessage(), "Такої змінної немає. Нічого не видалено.");
        Show("A3");
        Trigger("deleteSourceAction");
        QCOMPARE(NamesInOrder(), QStringList({"A1", "A2", "B1"}));
        QCOMPARE(Headers(), NamesInOrder());
        // Deleting A3 keeps the other pairs: A2–B1 stays 0.5 from the original matrix, and the
        // name field and source choice are emptied.
        QCOMPARE(Coefficient("A2", "B1"), "0.5");
        QCOMPARE(Text("sourceName"), QString());
        QCOMPARE(Control<QComboBox>(*m_window, "sourceChoice")->currentText(), QString());
    }

    // A computed source read from another file brings its nested evaluations into the
    // list; a damaged file and the current file are refused.
    void computedSourceFromAFile()
    {
        // A file whose main evaluation "Z" has unit "m" and one nested evaluation "Z1".
        Evaluation other("from a file", "Z", "m");
        other.AddC(MakeEvaluation("Z1"));
        WriteEvaluationFile(Path("other.tvl").toStdString(), other);
        QFile damaged(Path("damaged.tvl"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        // Text that is no evaluation file, for the refusal.
        damaged.write("no evaluation");
        damaged.close();
        const QString current = Open(FourSources());

        StartNew("W", 2);
        m_script->NextFileName(Path("damaged.tvl"));
        Click("loadFileButton");
        // The chosen file's name is shown as soon as one is picked, whether or not it can be read.
        QVERIFY(!Control<QPlainTextEdit>(*m_window, "chosenFile")->isHidden());
        const SavedState before = State();
        // Reading the damaged file fails only on confirming, with one message ending in the suffix
        // and nothing changed.
        const QStringList refused = Confirm();
        QCOMPARE(refused.size(), 1);
        QVERIFY(refused.first().endsWith(kSuffix));
        QVERIFY(State() == before);

        m_script->NextFileName(Path("other.tvl"));
        Click("loadFileButton");
        QVERIFY(Control<QPlainTextEdit>(*m_window, "chosenFile")
                    ->toPlainText()
                    .endsWith("\nother.tvl"));
        QCOMPARE(Confirm(), QStringList{kDone});
        // A source read from a file takes the name, unit and description of the file's main
        // evaluation, not the name typed.
        QCOMPARE(Text("sourceName"), "Z");
        QCOMPARE(Text("sourceUnit"), "m");
        QVERIFY(Control<QPlainTextEdit>(*m_window, "sourceDescription")
                    ->toPlainText()
                    .endsWith("from a file"));
        QCOMPARE(NamesInOrder(), QStringList({"A1", "A2", "A3", "B1", "Z"}));
        QCOMPARE(Headers(), NamesInOrder());
        // Z's nested evaluation Z1 joins the list after Z.
        QCOMPARE(Entries(), QStringList({"y", "Z", "Z1"}));
        QCOMPARE(m_window->document().Evaluations.at(1), Current().NestedAt(0));
        // After a successful confirmation there is nothing left to confirm.
        QVERIFY(!Control<QAction>(*m_window, "confirmChangesAction")->isEnabled());

        // The same file again: its name is taken now.
        StartNew("W", 2);
        m_script->NextFileName(Path("other.tvl"));
        Click("loadFileButton");
        // The second read of the same file gives the name "Z" again, which is now taken.
        QCOMPARE(Confirm().last(), "Така змінна вже є.Джерело не створено." + kSuffix);
        QCOMPARE(Entries(), QStringList({"y", "Z", "Z1"}));

        // The current file cannot be used: the source becomes an empty evaluation.
        StartNew("E", 2);
        // The file the document itself was opened from is refused at once, on choosing.
        m_script->NextFileName(current);
        Click("loadFileButton");
        QCOMPARE(m_script->LastMessage(),
                 "Вибраний Вами файл є поточним. Його не можна використовувати.");
        QVERIFY(Control<QPlainTextEdit>(*m_window, "chosenFile")->isHidden());
        QCOMPARE(Confirm(), QStringList{kDone});
        QCOMPARE(Entries(), QStringList({"y", "Z", "Z1", "E"}));
        // The source E still becomes a computed source, as an evaluation with no sources.
        QCOMPARE(Current().NestedAt(1)->CountAll(), 0);
    }

    // A new source starts on the type B panel with the distribution chosen before and empty
    // parameters; the commands do nothing while another page is active.
    void newSourceKeepsTheDistribution()
    {
        Open(FourSources());
        Show("B1");
        StartNew("B2", 1);
        // B1 is uniform, so the new source keeps index 1 while its parameters start empty.
        QCOMPARE(Control<QComboBox>(*m_window, "distribution")->currentIndex(), 1);
        QCOMPARE(Text("sourceName"), "B2");
        QCOMPARE(Text("firstParameter"), QString());
        QCOMPARE(Control<QComboBox>(*m_window, "sourceChoice")->currentText(), QString());

        // Page 0 is not the source page: confirming there shows nothing and adds no type B source.
        Control<QTabWidget>(*m_window, "pages")->setCurrentIndex(0);
        QCOMPARE(Confirm(), QStringList());
        QCOMPARE(Current().CountB(), 1);
    }

    // A document built with the commands is saved and opened with the same sources.
    void builtDocumentSurvivesSavingAndOpening()
    {
        StartNew("a", 0);
        // Three observations, mean 10.1.
        EnterValues({"10.1", "10.3", "9.9"});
        QCOMPARE(Confirm(), QStringList{kDone});
        StartNew("b", 1);
        // Distribution index 3 with three parameters and 8 degrees of freedom, a kind not used by
        // any other case.
        Choose("distribution", 3);
        Set("firstParameter", "1");
        Set("secondParameter", "0.2");
        Set("thirdParameter", "0.1");
        Set("typeBDegrees", "8");
        QCOMPARE(Confirm(), QStringList{kDone});
        StartNew("g", 3);
        // Two repetitions of three standards; the quadratic box is checked so the quadratic
        // coefficient is saved too.
        EnterCalibration({{0, 1, 2}, {0.1, 1, 2.1}, {0, 1.1, 1.9}});
        Control<QCheckBox>(*m_window, "quadratic")->setChecked(true);
        EnterSample({"1.5"});
        QCOMPARE(Confirm(), QStringList{kDone});

        // Copied before opening, since opening replaces the document Current() refers to.
        const Evaluation built = Current();
        QVERIFY(m_window->SaveDocument(Path("built.tvl")));
        QVERIFY(m_window->OpenFile(Path("built.tvl")));
        const Evaluation& opened = m_window->document().Main();
        // Three sources come back, one of each kind, with values, uncertainties and coefficients
        // equal to those built.
        QCOMPARE(opened.CountAll(), 3);
        QCOMPARE(opened.GetA(0).Value, built.GetA(0).Value);
        QCOMPARE(opened.GetA(0).StdUncert, built.GetA(0).StdUncert);
        QCOMPARE(opened.GetB(0).StdUncert, built.GetB(0).StdUncert);
        QCOMPARE(opened.GetB(0).DegFree, 8);
        QCOMPARE(opened.GetG(0).QuadCoef, built.GetG(0).QuadCoef);
        QCOMPARE(opened.GetG(0).StdUncert, built.GetG(0).StdUncert);
    }
};

// Creates the application and runs every private slot in order; the moc file is included because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(SourceCommandsTest)
#include "source_commands_test.moc"
