// The main window driven by its control names on the offscreen platform: the document
// commands, navigation between evaluations, the exit dialog and the examples menu.

#include "ui/dialogs.h"
#include "ui/labeled_edit.h"
#include "editor/main_window.h"
#include "ui/settings.h"
#include "model/codec.h"
#include "model/evaluation_file.h"
#include "model/language.h"
#include "output/data_files.h"
#include "output/hint_window.h"
#include "tests/editor/window_test_support.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace tolvanta;
using namespace tolvanta::window_test;

namespace {

Evaluation MakeEvaluation(const char* name, std::initializer_list<Evaluation> nested = {})
{
    Evaluation eval("", Utf8ToCp1251(name), "");
    for (const Evaluation& child : nested)
        eval.AddC(child);
    return eval;
}

QStringList Entries(const MainWindow& form)
{
    QStringList entries;
    const auto* list = form.findChild<QListWidget*>("ListBox1");
    for (int i = 0; i < list->count(); ++i)
        entries << list->item(i)->text();
    return entries;
}

void Navigate(const QWidget& form, int entry)
{
    Control<QListWidget>(form, "ListBox1")->setCurrentRow(entry);
}

void Trigger(const QWidget& form, const char* action)
{
    Control<QAction>(form, action)->trigger();
}

const QString kSaved = QString::fromUtf8("Успішно збережено!");

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
    QTemporaryDir Folder;

    QString Path(const QString& name) const { return Folder.filePath(name); }

    // M with the computed sources P (which has Q) and R; P's description has two lines.
    QString WriteNestedDocument(const QString& name, const char* mainName = "M")
    {
        Evaluation p = MakeEvaluation("P", {MakeEvaluation("Q")});
        p.Description = "first\r\nsecond";
        const Evaluation main = MakeEvaluation(mainName, {p, MakeEvaluation("R")});
        WriteEvaluationFile(Path(name).toStdString(), main);
        return Path(name);
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(Folder.isValid());
        UseOwnSettings(Folder);
        UseDeliveredData(TOLVANTA_DATA_DIR);
    }

    // After New the main evaluation is listed as "<головна>" and takes that name at the next
    // navigation; a main evaluation opened without a name keeps it empty.
    void mainEvaluationPlaceholderName()
    {
        MainWindow form;
        QCOMPARE(Entries(form), QStringList{"<головна>"});
        QCOMPARE(Text(form, "Edit3"), "<головна>");
        form.FormActivate();
        QCOMPARE(form.document().Main().OutName, Utf8ToCp1251("<головна>"));

        QVERIFY(form.OpenFile(WriteNestedDocument("unnamed.tvl", "")));
        QCOMPARE(Entries(form), (QStringList{"<головна>", "Q", "P", "R"}));
        QCOMPARE(Text(form, "Edit3"), "");
        Navigate(form, 1);
        Navigate(form, 0);
        QCOMPARE(form.document().Main().OutName, "");
        QCOMPARE(Entries(form).first(), "<головна>");
    }

    void openListsNestedEvaluationsInPostOrder()
    {
        MainWindow form;
        form.HasResults = true;
        DialogScript script;
        const QString path = WriteNestedDocument("nested.tvl");
        script.NextFileName(path);
        Trigger(form, "Open");
        QCOMPARE(Entries(form), (QStringList{"M", "Q", "P", "R"}));
        QCOMPARE(form.CurrentFileName, path);
        QVERIFY(!form.HasResults);
        QCOMPARE(form.document().CurrentEvaluation, 0);
        QCOMPARE(Text(form, "Edit3"), "M");
        QVERIFY(script.Messages.isEmpty());

        // The nested evaluation is the very one its parent owns, shown with its line breaks.
        Navigate(form, 2);
        QCOMPARE(form.document().CurrentEvaluation, 2);
        QCOMPARE(form.document().Evaluations[2], form.document().Main().NestedAt(0));
        QCOMPARE(Text(form, "Edit3"), "P");
        QCOMPARE(Control<QPlainTextEdit>(form, "Memo1")->toPlainText(), "first\nsecond");
        QCOMPARE(Control<QTabWidget>(form, "PageControl1")->currentWidget()->objectName(),
                 "TabSheet1");
    }

    void navigationStoresThePagesIntoTheEvaluationLeft()
    {
        MainWindow form;
        QVERIFY(form.OpenFile(WriteNestedDocument("navigate.tvl")));
        SetText(form, "Edit3", "M2");
        SetText(form, "Edit4", "a+b");
        SetText(form, "LabeledEdit13", "кг");
        Control<QPlainTextEdit>(form, "Memo3")->setPlainText("one\ntwo");
        SetText(form, "LabeledEdit8", "0,99");
        Control<QComboBox>(form, "ComboBox7")->setCurrentIndex(1);
        Navigate(form, 3);

        const Evaluation& main = form.document().Main();
        QCOMPARE(main.OutName, "M2");
        QCOMPARE(main.Formula, "a+b");
        QCOMPARE(main.OutUnit, Utf8ToCp1251("кг"));
        QCOMPARE(main.ModelDescription, "one\r\ntwo");
        QCOMPARE(main.Confidence, 0.99);
        QCOMPARE(main.OutDistribution, DistKind::Uniform);
        QCOMPARE(Text(form, "LabeledEdit8"), "0.9545");
        QCOMPARE(Control<QComboBox>(form, "ComboBox7")->currentIndex(), 3);
        QCOMPARE(Text(form, "Edit3"), "R");
    }

    // A level of confidence that is no number stops navigation after the texts were stored;
    // the evaluation being left stays the current one, and its entry stays selected.
    void navigationStopsAtAConfidenceThatIsNoNumber()
    {
        MainWindow form;
        QVERIFY(form.OpenFile(WriteNestedDocument("stop.tvl")));
        DialogScript script;
        SetText(form, "Edit4", "x*2");
        SetText(form, "LabeledEdit8", "abc");
        Navigate(form, 1);
        QCOMPARE(script.LastMessage(), "abc - не число! Помилка.");
        QCOMPARE(form.document().CurrentEvaluation, 0);
        QCOMPARE(Control<QListWidget>(form, "ListBox1")->currentRow(), 0);
        QCOMPARE(form.document().Main().Formula, "x*2");
        QCOMPARE(Text(form, "Edit3"), "M");
    }

    void damagedFileKeepsTheDocument()
    {
        MainWindow form;
        const QString good = WriteNestedDocument("good.tvl");
        QVERIFY(form.OpenFile(good));
        Evaluation* main = &form.document().Main();
        QFile damaged(Path("damaged.tvl"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("\x05\x00\x00\x00"
                      "abc",
                      7);
        damaged.close();

        DialogScript script;
        script.NextFileName(damaged.fileName());
        Trigger(form, "Open");
        QCOMPARE(script.LastMessage(), "Некорректний файл. Не можливо завантажити");
        QCOMPARE(&form.document().Main(), main);
        QCOMPARE(Entries(form), (QStringList{"M", "Q", "P", "R"}));
        QCOMPARE(Text(form, "Edit3"), "M");
        QCOMPARE(form.CurrentFileName, good);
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
        form.CurrentFileName = Path(current);
        SetText(form, "Edit4", "a*b");
        Trigger(form, "Save");
        QCOMPARE(script.LastMessage(), kSaved);
        QVERIFY(script.FileDialogs.isEmpty());
        QCOMPARE(form.CurrentFileName, Path(current));
        QCOMPARE(ReadEvaluationFile(Path(written).toStdString())->Formula, "a*b");
    }

    void saveAsKeepsTheTypedName()
    {
        MainWindow form;
        DialogScript script;
        script.NextFileName(Path("report.txt"));
        Trigger(form, "Save"); // no current file: Save asks for a name
        QCOMPARE(script.FileDialogs, QStringList{"Зберегти файл невизначеності"});
        QVERIFY(QFile::exists(Path("report.tvl")));
        QVERIFY(!QFile::exists(Path("report.txt")));
        QCOMPARE(form.CurrentFileName, Path("report.txt"));
        Trigger(form, "Save");
        QVERIFY(QFile::exists(Path("report.txt.tvl")));

        script.NextFileName(QString()); // a cancelled dialog changes nothing
        Trigger(form, "SaveAs");
        QCOMPARE(form.CurrentFileName, Path("report.txt"));
    }

    void saveIntoAMissingFolderFails()
    {
        MainWindow form;
        DialogScript script;
        script.NextFileName(Path("missing/x.tvl"));
        Trigger(form, "SaveAs");
        QVERIFY(!script.LastMessage().isEmpty());
        QVERIFY(script.LastMessage() != kSaved);
        QVERIFY(form.CurrentFileName.isEmpty());
    }

    void exitDialogReturnThenLeaveWithoutSaving()
    {
        MainWindow form;
        form.show();
        DialogScript script;
        script.NextModal(Press("Button1"));
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());
        QVERIFY(!form.CloseAllowed);
        script.NextModal({}); // closed without an answer: the work goes on
        QVERIFY(!form.close());
        script.NextModal(Press("CancelBtn"));
        QVERIFY(form.close());
        QVERIFY(script.FileDialogs.isEmpty());
    }

    void exitDialogSave()
    {
        MainWindow unnamed;
        unnamed.show();
        DialogScript script;
        script.NextModal(Press("OKBtn"));
        script.NextFileName(QString()); // the save dialog cancelled: the program still closes
        QVERIFY(unnamed.close());
        QCOMPARE(script.FileDialogs.size(), 1);

        MainWindow named;
        named.show();
        named.CurrentFileName = Path("exit"); // saved as by Save: ".tvl" appended
        script.NextModal(Press("OKBtn"));
        QVERIFY(named.close());
        QVERIFY(QFile::exists(Path("exit.tvl")));

        MainWindow failing; // a save that fails keeps the program open
        failing.show();
        failing.CurrentFileName = Path("missing/exit.tvl");
        script.NextModal(Press("OKBtn"));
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
        for (const char* entry : {"N19", "N4320011", "N18", "A11"}) {
            form.CurrentFileName = Path("previous.tvl");
            Trigger(form, entry);
            QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));
            QVERIFY(form.CurrentFileName.isEmpty());
            QVERIFY(!Text(form, "Edit4").isEmpty());
        }
        UkrainianUi = true;
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
