// The main window driven by its control names on the offscreen platform: the document
// commands, navigation between evaluations, the exit dialog and the examples menu.

#include "editor/main_window.h"
#include "model/evaluation_file.h"
#include "model/quantiles.h"
#include "model/sources.h"
#include "output/hint_window.h"
#include "tests/editor/window_test_support.h"
#include "ui/data_files.h"
#include "ui/dialogs.h"
#include "ui/interface_language.h"
#include "ui/labeled_edit.h"
#include "ui/settings.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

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

QStringList Entries(const MainWindow& form)
{
    QStringList entries;
    const auto* list = form.findChild<QListWidget*>("evaluationList");
    for (int i = 0; i < list->count(); ++i)
        entries << list->item(i)->text();
    return entries;
}

void Navigate(const QWidget& form, int entry)
{
    Control<QListWidget>(form, "evaluationList")->setCurrentRow(entry);
}

void Trigger(const QWidget& form, const char* action)
{
    Control<QAction>(form, action)->trigger();
}

const QString kSaved = QString::fromUtf8("Успішно збережено!");

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_folder;

    QString Path(const QString& name) const { return m_folder.filePath(name); }

    // M with the computed sources P (which has Q) and R; P's description has two lines.
    QString WriteNestedDocument(const QString& name, const char* mainName = "M")
    {
        Evaluation p = MakeEvaluation("P", {MakeEvaluation("Q")});
        p.Description = "first\r\nsecond";
        const Evaluation main = MakeEvaluation(mainName, {p, MakeEvaluation("R")});
        WriteEvaluationFile(Path(name).toStdString(), main);
        return Path(name);
    }

    // A small document written under the path and opened, which makes the path the current
    // file as the user's Open does.
    static bool OpenAsCurrentFile(MainWindow& form, const QString& path)
    {
        WriteEvaluationFile(path.toStdString(), MakeEvaluation("M"));
        return form.OpenFile(path) && form.currentFileName() == path;
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        UseOwnSettings(m_folder);
        UseDeliveredData(TOLVANTA_DATA_DIR);
    }

    // After New the main evaluation is listed as "<головна>" and takes that name when the
    // window is first shown; a main evaluation opened without a name keeps it empty.
    void mainEvaluationPlaceholderName()
    {
        MainWindow form;
        QCOMPARE(Entries(form), QStringList{"<головна>"});
        QCOMPARE(Text(form, "resultName"), "<головна>");
        form.show();
        QCOMPARE(form.document().Main().OutName, "<головна>");

        QVERIFY(form.OpenFile(WriteNestedDocument("unnamed.tvl", "")));
        QCOMPARE(Entries(form), (QStringList{"<головна>", "Q", "P", "R"}));
        QCOMPARE(Text(form, "resultName"), "");
        Navigate(form, 1);
        Navigate(form, 0);
        QCOMPARE(form.document().Main().OutName, "");
        QCOMPARE(Entries(form).first(), "<головна>");
    }

    // Tab in either description moves on to the next field instead of typing a tab.
    void tabLeavesTheDescriptions()
    {
        MainWindow form;
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        for (const char* name : {"description", "modelDescription"}) {
            auto* field = Control<QPlainTextEdit>(form, name);
            field->setPlainText("text");
            field->setFocus();
            QTRY_VERIFY(field->hasFocus());
            QTest::keyClick(field, Qt::Key_Tab);
            QVERIFY2(!field->hasFocus(), name);
            QCOMPARE(field->toPlainText(), "text");
        }
    }

    void openListsNestedEvaluationsInPostOrder()
    {
        MainWindow form;
        DialogScript script;
        SetText(form, "formula", "5");
        Trigger(form, "calculateAction");
        QVERIFY(form.hasResults());
        const QString path = WriteNestedDocument("nested.tvl");
        script.NextModal(Press("exitWithoutSavingButton")); // the formula typed is let go
        script.NextFileName(path);
        Trigger(form, "openAction");
        QVERIFY(script.ModalActions.empty());
        QCOMPARE(Entries(form), (QStringList{"M", "Q", "P", "R"}));
        QCOMPARE(form.currentFileName(), path);
        QVERIFY(!form.hasResults());
        QVERIFY(!Control<QAction>(form, "paretoAction")->isEnabled());
        QVERIFY(!Control<QAction>(form, "reportAction")->isEnabled());
        QCOMPARE(form.document().CurrentEvaluation, 0);
        QCOMPARE(Text(form, "resultName"), "M");
        QVERIFY(script.Messages.isEmpty());

        // The nested evaluation is the very one its parent owns, shown with its line breaks.
        Navigate(form, 2);
        QCOMPARE(form.document().CurrentEvaluation, 2);
        QCOMPARE(form.document().Evaluations[2], form.document().Main().NestedAt(0));
        QCOMPARE(Text(form, "resultName"), "P");
        QCOMPARE(Control<QPlainTextEdit>(form, "description")->toPlainText(), "first\nsecond");
        QCOMPARE(Control<QTabWidget>(form, "pages")->currentWidget()->objectName(), "modelPage");
    }

    void navigationStoresThePagesIntoTheEvaluationLeft()
    {
        MainWindow form;
        QVERIFY(form.OpenFile(WriteNestedDocument("navigate.tvl")));
        SetText(form, "resultName", "M2");
        SetText(form, "formula", "a+b");
        SetText(form, "resultUnit", "кг");
        Control<QPlainTextEdit>(form, "modelDescription")->setPlainText("one\ntwo");
        SetText(form, "confidence", "0,99");
        Control<QComboBox>(form, "outDistribution")->setCurrentIndex(1);
        Navigate(form, 3);

        const Evaluation& main = form.document().Main();
        QCOMPARE(main.OutName, "M2");
        QCOMPARE(main.Formula, "a+b");
        QCOMPARE(main.OutUnit, "кг");
        QCOMPARE(main.ModelDescription, "one\r\ntwo");
        QCOMPARE(main.Confidence, 0.99);
        QCOMPARE(main.OutDistribution, DistKind::Uniform);
        QCOMPARE(Text(form, "confidence"), "0.95"); // what R stores
        QCOMPARE(Control<QComboBox>(form, "outDistribution")->currentIndex(), 3);
        QCOMPARE(Text(form, "resultName"), "R");
    }

    // Each evaluation shows the level of confidence and the output distribution it stores;
    // looking at one changes nothing, Calculate and Save keep them, New starts at 0.9545
    // and the automatic choice.
    void evaluationsKeepTheirOwnLevelOfConfidenceAndDistribution()
    {
        Evaluation nested = MakeEvaluation("P");
        nested.Formula = "b";
        nested.AddB(MakeTypeB("", "b", "", 0, true, 1, 0.1, 0, DistKind::Uniform));
        nested.Confidence = 0.9;
        nested.OutDistribution = DistKind::Normal;
        Evaluation main = MakeEvaluation("M", {nested});
        main.Formula = "P";
        main.Confidence = 0.99;
        main.OutDistribution = DistKind::Student;
        WriteEvaluationFile(Path("own.tvl").toStdString(), main);

        MainWindow form;
        DialogScript script;
        QVERIFY(form.OpenFile(Path("own.tvl")));
        auto* distribution = Control<QComboBox>(form, "outDistribution");
        QCOMPARE(Text(form, "confidence"), "0.99");
        QCOMPARE(distribution->currentIndex(), 2);
        Navigate(form, 1);
        QCOMPARE(Text(form, "confidence"), "0.9");
        QCOMPARE(distribution->currentIndex(), 0);
        QVERIFY(!form.document().Modified);
        Navigate(form, 0);
        QCOMPARE(Text(form, "confidence"), "0.99");
        QCOMPARE(distribution->currentIndex(), 2);

        Trigger(form, "calculateAction");
        QVERIFY(form.hasResults());
        const Evaluation& calculated = form.document().Main();
        QCOMPARE(calculated.Confidence, 0.99);
        QCOMPARE(calculated.OutDistribution, DistKind::Student);
        QCOMPARE(calculated.UsedDistribution, DistKind::Student);
        QCOMPARE(calculated.CoverageFactor, StudentCoverage(kStudentLimit, 0.99));
        QCOMPARE(calculated.NestedAt(0)->Confidence, 0.9);
        QCOMPARE(distribution->currentIndex(), 2);

        Trigger(form, "saveAction");
        QCOMPARE(form.statusBar()->currentMessage(), kSaved);
        const std::unique_ptr<Evaluation> saved = ReadEvaluationFile(Path("own.tvl").toStdString());
        QCOMPARE(saved->Confidence, 0.99);
        QCOMPARE(saved->OutDistribution, DistKind::Student);
        QCOMPARE(saved->NestedAt(0)->Confidence, 0.9);
        QCOMPARE(saved->NestedAt(0)->OutDistribution, DistKind::Normal);

        Trigger(form, "newAction");
        QCOMPARE(Text(form, "confidence"), "0.9545");
        QCOMPARE(distribution->currentIndex(), 3);
        QCOMPARE(form.document().Main().Confidence, 0.9545);
        QCOMPARE(form.document().Main().OutDistribution, DistKind::None);
    }

    // A level of confidence that is no number stops navigation after the texts were stored;
    // the evaluation being left stays the current one, and its entry stays selected.
    void navigationStopsAtAConfidenceThatIsNoNumber()
    {
        MainWindow form;
        QVERIFY(form.OpenFile(WriteNestedDocument("stop.tvl")));
        DialogScript script;
        SetText(form, "formula", "x*2");
        SetText(form, "confidence", "abc");
        Navigate(form, 1);
        QCOMPARE(script.LastMessage(), "abc - не число! Помилка.");
        QCOMPARE(form.document().CurrentEvaluation, 0);
        QCOMPARE(Control<QListWidget>(form, "evaluationList")->currentRow(), 0);
        QCOMPARE(form.document().Main().Formula, "x*2");
        QCOMPARE(Text(form, "resultName"), "M");
    }

    void damagedFileKeepsTheDocument()
    {
        MainWindow form;
        const QString good = WriteNestedDocument("good.tvl");
        QVERIFY(form.OpenFile(good));
        Evaluation* main = &form.document().Main();
        QFile goodFile(good);
        QVERIFY(goodFile.open(QIODevice::ReadOnly));
        const QByteArray contents[] = {
            QByteArray("\x05\x00\x00\x00"
                       "abc",
                       7),
            // A sound record followed by an extension block whose text is no JSON object.
            goodFile.readAll() + QByteArray("\x89TVX\r\n\x1A\n"
                                            "\x01\0\0\0\x02\0\0\0[]",
                                            18),
        };
        for (const QByteArray& bytes : contents) {
            QFile damaged(Path("damaged.tvl"));
            QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
            damaged.write(bytes);
            damaged.close();

            DialogScript script;
            script.NextFileName(damaged.fileName());
            Trigger(form, "openAction");
            QCOMPARE(script.LastMessage(), "Некорректний файл. Не можливо завантажити");
            QCOMPARE(&form.document().Main(), main);
            QCOMPARE(Entries(form), (QStringList{"M", "Q", "P", "R"}));
            QCOMPARE(Text(form, "resultName"), "M");
            QCOMPARE(form.currentFileName(), good);
        }
    }

    // Save appends ".tvl" unless the name ends with exactly that; Save as writes the typed
    // name with its extension replaced but keeps the name as typed.
    void saveExtensionRules_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("written");
        QTest::newRow("lower case") << "doc.tvl"
                                    << "doc.tvl";
        QTest::newRow("upper case") << "doc.TVL"
                                    << "doc.TVL.tvl";
        QTest::newRow("no extension") << "plain"
                                      << "plain.tvl";
    }
    void saveExtensionRules()
    {
        QFETCH(QString, current);
        QFETCH(QString, written);
        MainWindow form;
        DialogScript script;
        QVERIFY(OpenAsCurrentFile(form, Path(current)));
        SetText(form, "formula", "a*b");
        Trigger(form, "saveAction");
        QVERIFY(script.Messages.isEmpty()); // a save that worked is told in the status bar
        QCOMPARE(form.statusBar()->currentMessage(), kSaved);
        QVERIFY(script.FileDialogs.isEmpty());
        QCOMPARE(form.currentFileName(), Path(current));
        QCOMPARE(ReadEvaluationFile(Path(written).toStdString())->Formula, "a*b");
    }

    void saveAsKeepsTheTypedName()
    {
        MainWindow form;
        DialogScript script;
        script.NextFileName(Path("report.txt"));
        Trigger(form, "saveAction"); // no current file: Save asks for a name
        QCOMPARE(script.FileDialogs, QStringList{"Зберегти файл невизначеності"});
        QVERIFY(QFile::exists(Path("report.tvl")));
        QVERIFY(!QFile::exists(Path("report.txt")));
        QCOMPARE(form.currentFileName(), Path("report.txt"));
        Trigger(form, "saveAction");
        QVERIFY(QFile::exists(Path("report.txt.tvl")));

        script.NextFileName(QString()); // a cancelled dialog changes nothing
        Trigger(form, "saveAsAction");
        QCOMPARE(form.currentFileName(), Path("report.txt"));
    }

    void saveIntoAMissingFolderFails()
    {
        MainWindow form;
        DialogScript script;
        script.NextFileName(Path("missing/x.tvl"));
        Trigger(form, "saveAsAction");
        QVERIFY(!script.LastMessage().isEmpty());
        QVERIFY(form.statusBar()->currentMessage() != kSaved);
        QVERIFY(form.currentFileName().isEmpty());
    }

    // Work not saved: the exit dialog decides.
    void exitDialogReturnThenLeaveWithoutSaving()
    {
        MainWindow form;
        form.show();
        SetText(form, "formula", "a+b");
        DialogScript script;
        script.NextModal(Press("returnToWorkButton"));
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());
        QVERIFY(!form.closeAllowed());
        script.NextModal({}); // closed without an answer: the work goes on
        QVERIFY(!form.close());
        script.NextModal(Press("exitWithoutSavingButton"));
        QVERIFY(form.close());
        QVERIFY(script.FileDialogs.isEmpty());
    }

    void exitDialogSave()
    {
        MainWindow unnamed;
        unnamed.show();
        SetText(unnamed, "formula", "a+b"); // work to save in every window here
        DialogScript script;
        script.NextModal(Press("saveAndExitButton"));
        script.NextFileName(QString()); // the save dialog cancelled: the program still closes
        QVERIFY(unnamed.close());
        QCOMPARE(script.FileDialogs.size(), 1);

        MainWindow named;
        named.show();
        QVERIFY(OpenAsCurrentFile(named, Path("exit"))); // saved as by Save: ".tvl" appended
        SetText(named, "formula", "a+b");
        script.NextModal(Press("saveAndExitButton"));
        QVERIFY(named.close());
        QVERIFY(QFile::exists(Path("exit.tvl")));

        MainWindow failing; // a save that fails keeps the program open
        failing.show();
        QVERIFY(QDir(m_folder.path()).mkpath("missing"));
        QVERIFY(OpenAsCurrentFile(failing, Path("missing/exit.tvl")));
        QVERIFY(QDir(Path("missing")).removeRecursively());
        SetText(failing, "formula", "a+b");
        script.NextModal(Press("saveAndExitButton"));
        QVERIFY(!failing.close());
        QVERIFY(failing.isVisible());
    }

    // Each example opens from the folder of the interface language; afterwards no file is
    // current, so saving asks for a name.
    void examplesOpenWithoutBecomingTheCurrentFile_data()
    {
        QTest::addColumn<bool>("ukrainian");
        QTest::newRow("Приклади") << true;
        QTest::newRow("Примеры") << false;
    }
    void examplesOpenWithoutBecomingTheCurrentFile()
    {
        QFETCH(bool, ukrainian);
        UkrainianUi = ukrainian;
        MainWindow form;
        DialogScript script;
        for (const char* entry : {"weighingExample", "currentExample", "standardSolutionExample",
                                  "cadmiumReleaseExample", "massCalibrationExample"}) {
            QVERIFY(OpenAsCurrentFile(form, Path("previous.tvl")));
            Trigger(form, entry);
            QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));
            QVERIFY(form.currentFileName().isEmpty());
            QVERIFY(!Text(form, "formula").isEmpty());
        }
        UkrainianUi = true;
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
