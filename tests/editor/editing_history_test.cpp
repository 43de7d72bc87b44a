// What a user of a desktop editor relies on around the document: every change can be undone
// and redone to the very same document, recent files reopen, a dropped file opens, and the
// window comes back at its size.

#include "editor/correlation_page.h"
#include "editor/document_history.h"
#include "editor/main_window.h"
#include "editor/source_page.h"
#include "model/evaluation_file.h"
#include "model/sources.h"
#include "tests/editor/window_test_support.h"
#include "ui/dialogs.h"
#include "ui/interface_language.h"
#include "ui/recent_files.h"

#include <QAction>
#include <QComboBox>
#include <QDropEvent>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sstream>

using namespace tolvanta;
using namespace tolvanta::window_test;

namespace {

Evaluation MakeEvaluation(const char* name, std::initializer_list<Evaluation> nested = {})
{
    Evaluation eval("", name, "");
    for (const Evaluation& child : nested)
        eval.AddC(child);
    return eval;
}

// M = A + B + P with a type B source each and the computed source P (which has Q), A and B
// correlated.
Evaluation NestedDocument()
{
    Evaluation main = MakeEvaluation("M", {MakeEvaluation("P", {MakeEvaluation("Q")})});
    main.Formula = "A+B+P";
    for (const char* name : {"A", "B"})
        main.AddB(MakeTypeB("", name, "", 0, false, 2, 1, 0, DistKind::Uniform));
    main.Correlation = {{1, 0, 0}, {0, 1, 0.2}, {0, 0.2, 1}};
    return main;
}

// The document as Save would write it now.
std::string Bytes(MainWindow& window)
{
    window.StoreModelPage();
    std::ostringstream bytes;
    WriteEvaluation(bytes, window.document().Main());
    return std::move(bytes).str();
}

void Trigger(const QWidget& window, const char* action)
{
    Control<QAction>(window, action)->trigger();
}

// A drag of the files onto the window, dropped; false when the window refused the drag.
bool Drop(MainWindow& window, const QStringList& files)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& file : files)
        urls << QUrl::fromLocalFile(file);
    data.setUrls(urls);
    const QPoint centre = window.rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
    QCoreApplication::processEvents();
    return true;
}

} // namespace

class EditingHistoryTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_folder;
    std::unique_ptr<DialogScript> m_script;

    QString Path(const QString& name) const { return m_folder.filePath(name); }

    QString Write(const QString& name, const Evaluation& eval = NestedDocument())
    {
        WriteEvaluationFile(Path(name).toStdString(), eval);
        return Path(name);
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        UseOwnSettings(m_folder);
        UseDeliveredData(TOLVANTA_DATA_DIR);
    }
    void init() { m_script = std::make_unique<DialogScript>(); }
    void cleanup()
    {
        m_script.reset();
        UkrainianUi = true;
    }

    void undoAndRedoReturnTheSameBytes_data()
    {
        QTest::addColumn<bool>("ukrainian");
        QTest::newRow("Ukrainian") << true;
        QTest::newRow("Russian") << false;
    }

    // Texts, the formula, a correlation, a source deleted, a nested evaluation's source
    // deleted: each undo gives back the bytes before that change, each redo the bytes after.
    void undoAndRedoReturnTheSameBytes()
    {
        QFETCH(bool, ukrainian);
        UkrainianUi = ukrainian;
        MainWindow window;
        window.show();
        QVERIFY(window.OpenFile(Write("history.tvl")));
        auto* pages = Control<QTabWidget>(window, "pages");
        auto* list = Control<QListWidget>(window, "evaluationList");
        // Each change: where the user goes first, then what the user changes there.
        const struct {
            std::function<void()> Go, Change;
        } edits[] = {
            {[] {}, [&] { TypeAndLeave(window, "formula", "A+B"); }},
            {[] {},
             [&] {
                 auto* description = Control<QPlainTextEdit>(window, "description");
                 description->setPlainText("Зважування\nдругий рядок");
                 QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
                 QCoreApplication::sendEvent(description, &leaving);
             }},
            {[&] { pages->setCurrentWidget(window.correlationPage()); },
             [&] {
                 Control<QComboBox>(window, "firstSource")->setCurrentText("A");
                 Control<QComboBox>(window, "secondSource")->setCurrentText("B");
                 Control<QLineEdit>(window, "coefficient")->setText("0.7");
                 Control<QPushButton>(window, "setCoefficientButton")->click();
             }},
            {[&] { pages->setCurrentWidget(window.sourcePage()); },
             [&] {
                 Control<QComboBox>(window, "sourceChoice")->setEditText("A");
                 Trigger(window, "deleteSourceAction");
             }},
            {[&] {
                 list->setCurrentRow(2); // P, which holds Q
                 pages->setCurrentWidget(window.sourcePage());
             },
             [&] {
                 Control<QComboBox>(window, "sourceChoice")->setEditText("Q");
                 Trigger(window, "deleteSourceAction");
             }},
        };
        std::vector<std::pair<std::string, std::string>> states;
        for (const auto& edit : edits) {
            edit.Go();
            const std::string before = Bytes(window);
            edit.Change();
            states.emplace_back(before, Bytes(window));
            QVERIFY(states.back().first != states.back().second);
        }
        QVERIFY(window.isWindowModified());

        for (int step = int(states.size()) - 1; step >= 0; --step) {
            Trigger(window, "undoAction");
            QVERIFY2(Bytes(window) == states[step].first, qPrintable(QString::number(step)));
        }
        QVERIFY(!Control<QAction>(window, "undoAction")->isEnabled());
        QVERIFY(!window.isWindowModified());
        for (int step = 0; step < int(states.size()); ++step) {
            Trigger(window, "redoAction");
            QVERIFY2(Bytes(window) == states[step].second, qPrintable(QString::number(step)));
        }
        // The last change was made in P, and redoing it shows P with Q gone.
        QCOMPARE(window.document().Current().OutName, std::string("P"));
        QCOMPARE(list->currentRow(), window.document().CurrentEvaluation);
        QCOMPARE(list->count(), 2);
        QVERIFY(!Control<QAction>(window, "redoAction")->isEnabled());

        // A new change after an undo drops what could be redone.
        Trigger(window, "undoAction");
        list->setCurrentRow(0);
        TypeAndLeave(window, "formula", "B");
        QVERIFY(!Control<QAction>(window, "redoAction")->isEnabled());
    }

    // Undone back to what was saved, the document is unmodified; the title names the file
    // and carries the mark while the document differs from it.
    void savedStateIsUnmodified()
    {
        MainWindow window;
        window.show();
        QVERIFY(window.OpenFile(Write("saved.tvl")));
        QCOMPARE(window.windowTitle(), "saved.tvl[*] — Tolvanta");
        TypeAndLeave(window, "formula", "A");
        QVERIFY(window.isWindowModified());
        QVERIFY(window.SaveDocument(Path("saved.tvl")));
        QVERIFY(!window.isWindowModified());
        TypeAndLeave(window, "formula", "B");
        QVERIFY(window.isWindowModified());
        Trigger(window, "undoAction");
        QVERIFY(!window.isWindowModified());
        QCOMPARE(Text(window, "formula"), "A");
        Trigger(window, "undoAction");
        QVERIFY(window.isWindowModified());
        QCOMPARE(Text(window, "formula"), "A+B+P");
    }

    // The level of confidence and the output distribution are steps like any other change:
    // after an undo they drop what could be redone, and undone they come back, so that the
    // mark "modified" and the question on closing follow what differs from the file.
    void resultsPanelChoicesAreSteps_data()
    {
        QTest::addColumn<QString>("confidence");
        QTest::addColumn<int>("distribution");
        QTest::newRow("level of confidence") << "0.99" << 3; // automatic
        // the level the document stores, typed again: no change
        QTest::newRow("output distribution") << "0.95" << 2; // Student's
    }
    void resultsPanelChoicesAreSteps()
    {
        QFETCH(QString, confidence);
        QFETCH(int, distribution);
        auto choose = [&](MainWindow& w) {
            TypeAndLeave(w, "confidence", confidence);
            Control<QComboBox>(w, "outDistribution")->setCurrentIndex(distribution);
        };
        MainWindow window;
        window.show();
        QVERIFY(window.OpenFile(Write("choices.tvl")));
        auto chosen = [&window] {
            return std::pair(Text(window, "confidence"),
                             Control<QComboBox>(window, "outDistribution")->currentIndex());
        };
        const auto defaults = chosen();
        TypeAndLeave(window, "formula", "A");
        Trigger(window, "undoAction");
        QVERIFY(!window.isWindowModified());
        choose(window);
        QVERIFY(window.isWindowModified());
        QVERIFY(!Control<QAction>(window, "redoAction")->isEnabled());
        QCOMPARE(Text(window, "formula"), "A+B+P");

        Trigger(window, "undoAction");
        QCOMPARE(chosen(), defaults);
        QVERIFY(!window.isWindowModified());
        Trigger(window, "redoAction");
        QCOMPARE(chosen(), std::pair(confidence, distribution));
        QVERIFY(window.isWindowModified());
        m_script->NextModal(Press("returnToWorkButton"));
        QVERIFY(!window.close());
        QVERIFY(m_script->ModalActions.empty());
        QVERIFY(window.SaveDocument(Path("choices.tvl")));
        QVERIFY(!window.isWindowModified());
        Trigger(window, "undoAction");
        QVERIFY(window.isWindowModified()); // the file has the choice now
    }

    // "Підтвердити зміни" on a source left as it is changes nothing: no step, so what could
    // be redone stays what it was, the document stays unmodified and the results in force.
    void unchangedSourceConfirmedIsNoStep()
    {
        Evaluation sum = MakeEvaluation("S");
        sum.Formula = "A+B";
        for (const char* name : {"A", "B"})
            sum.AddB(MakeTypeB("", name, "", 0, false, 2, 1, 0, DistKind::Uniform));
        MainWindow window;
        window.show();
        QVERIFY(window.OpenFile(Write("unchanged.tvl", sum)));
        Control<QTabWidget>(window, "pages")->setCurrentWidget(window.sourcePage());
        auto* choice = Control<QComboBox>(window, "sourceChoice");
        choice->setCurrentIndex(choice->findText("B"));
        emit choice->activated(choice->currentIndex());
        Trigger(window, "calculateAction");
        QVERIFY(window.hasResults());
        Control<QTabWidget>(window, "pages")->setCurrentWidget(window.sourcePage());
        Trigger(window, "confirmChangesAction");
        QVERIFY(!Control<QAction>(window, "undoAction")->isEnabled());
        QVERIFY(!window.isWindowModified());
        QVERIFY(window.hasResults());
    }

    // Opened and saved files lead the list, newest first, ten at most, each once; an entry
    // reopens its file, and a file gone since leaves the list with a message.
    void recentFilesReopen()
    {
        for (int i = 0; i < 12; ++i)
            RememberRecentFile(Path(QString("old%1.tvl").arg(i)));
        QCOMPARE(RecentFiles().size(), kRecentFileCount);
        QCOMPARE(RecentFiles().first(), Path("old11.tvl"));
        QCOMPARE(RecentFiles().last(), Path("old2.tvl"));

        MainWindow window;
        const QString first = Write("first.tvl"), second = Write("second.tvl");
        QVERIFY(window.OpenFile(first));
        QVERIFY(window.OpenFile(second));
        QVERIFY(window.OpenFile(first));
        QCOMPARE(RecentFiles().mid(0, 3), QStringList({first, second, Path("old11.tvl")}));

        auto* menu = Control<QMenu>(window, "recentMenu");
        emit Control<QMenu>(window, "fileMenu")->aboutToShow();
        QCOMPARE(menu->actions().size(), kRecentFileCount);
        Trigger(window, "recentFile2");
        QCOMPARE(window.currentFileName(), second);
        QCOMPARE(Text(window, "resultName"), "M");

        QFile::remove(first);
        emit Control<QMenu>(window, "fileMenu")->aboutToShow();
        Trigger(window, "recentFile2");
        QCOMPARE(window.currentFileName(), second);
        QVERIFY(m_script->LastMessage().contains(first));
        QVERIFY(!RecentFiles().contains(first));
        // The place it leaves at the end goes from the settings file too.
        QCOMPARE(RecentFiles().size(), kRecentFileCount - 1);
        QCOMPARE(ReadSetting("RecentFiles", "File10", "none"), "none");
    }

    // A .tvl dropped on the window opens as Open would; other drops are refused, and work in
    // hand is offered for saving first.
    void droppedFileOpens()
    {
        MainWindow window;
        window.show();
        const QString file = Write("dropped.tvl");
        QFile::copy(file, Path("dropped.txt"));
        QVERIFY(!Drop(window, {Path("dropped.txt")}));
        QVERIFY(!Drop(window, {file, file}));

        TypeAndLeave(window, "formula", "x");
        m_script->NextModal(Press("returnToWorkButton"));
        QVERIFY(Drop(window, {file}));
        QCOMPARE(window.currentFileName(), QString());

        m_script->NextModal(Press("exitWithoutSavingButton"));
        QVERIFY(Drop(window, {file}));
        QCOMPARE(window.currentFileName(), file);
        QCOMPARE(window.windowTitle(), "dropped.tvl[*] — Tolvanta");
        QCOMPARE(Text(window, "formula"), "A+B+P");
    }

    // The size of the window and the share of the evaluation list come back at the next
    // start.
    void windowPlaceRemembered()
    {
        {
            MainWindow window;
            window.show();
            window.resize(760, 700); // within the test's screen of 800 × 800
            QCoreApplication::processEvents();
            Control<QSplitter>(window, "splitter")->setSizes({260, 496});
            QVERIFY(window.close());
        }
        MainWindow window;
        window.show();
        QCoreApplication::processEvents();
        QCOMPARE(window.size(), QSize(760, 700));
        QCOMPARE(Control<QSplitter>(window, "splitter")->sizes().first(), 260);
    }
};

QTEST_MAIN(EditingHistoryTest)
#include "editing_history_test.moc"
