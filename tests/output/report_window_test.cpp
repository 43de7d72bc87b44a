// The report command of the main window on the offscreen platform: enabled by a
// calculation, previewing the evaluation shown with the model page's texts as they stand,
// and a missing template reported in a message box.

#include "ui/dialogs.h"
#include "editor/main_window.h"
#include "ui/settings.h"
#include "model/codec.h"
#include "model/evaluation_file.h"
#include "model/language.h"
#include "model/sources.h"
#include "ui/data_files.h"
#include "output/hint_window.h"
#include "output/report.h"
#include "output/report_preview.h"
#include "tests/editor/window_test_support.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace tolvanta;
using namespace tolvanta::window_test;

namespace {

// y = 2a + b with one type A source of given deviation and one of observations.
Evaluation SampleEvaluation()
{
    Evaluation eval("", "y", Utf8ToCp1251("м"));
    eval.Description = Utf8ToCp1251("Опис із файлу");
    eval.Formula = "2*a+b";
    eval.AddA(MakeTypeA("", "a", Utf8ToCp1251("м"), 0, 0.25, {1.5}));
    eval.AddA(MakeTypeA("", "b", Utf8ToCp1251("м"), 0, 0, {1, 2, 3, 4}));
    return eval;
}

// Every text placed on the prepared sheets.
QStringList Texts(const BandedReport& report)
{
    QStringList texts;
    for (const PreparedPage& sheet : report.PreparedPages())
        for (const PreparedItem& item : sheet.Items)
            texts << item.Lines.join(' ');
    return texts;
}

} // namespace

class ReportWindowTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_folder;

    void Load(MainWindow& form)
    {
        const QString path = m_folder.filePath("doc.tvl");
        WriteEvaluationFile(path.toStdString(), SampleEvaluation());
        form.LoadDocument(path);
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        UseOwnSettings(m_folder);
    }

    // The data folder again for every test, since one of them moves it.
    void init()
    {
        UkrainianUi = true;
        UseDeliveredData(TOLVANTA_DATA_DIR);
    }

    void previewsTheEvaluationShown()
    {
        MainWindow form;
        DialogScript script;
        Load(form);
        QAction* report = Control<QAction>(form, "reportAction");
        QVERIFY(!report->isEnabled());
        Control<QAction>(form, "calculateAction")->trigger();
        QVERIFY(report->isEnabled());
        QCOMPARE(report->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        // Typed after the calculation, printed all the same.
        Control<QPlainTextEdit>(form, "description")
            ->setPlainText("Опис, набраний після обчислення");
        auto* selector = Control<QComboBox>(form, "sourceChoice");
        selector->setEditText("b");
        QStringList texts;
        int sheets = 0;
        script.NextModal([&](QDialog& dialog) {
            auto* preview = qobject_cast<ReportPreview*>(&dialog);
            QVERIFY(preview);
            sheets = int(preview->Report().PreparedPages().size());
            texts = Texts(preview->Report());
        });
        report->trigger();
        QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));
        QCOMPARE(sheets, 5); // title, type A, correlation, budget, chart
        QVERIFY(texts.contains("Опис, набраний після обчислення"));
        QVERIFY(!texts.contains("Опис із файлу"));
        QVERIFY(texts.contains("  Значення, м"));
        // The source editor keeps its selection, the document its own description until
        // it is stored.
        QCOMPARE(selector->currentText(), QString("b"));
        QCOMPARE(form.document().Current().Description, Utf8ToCp1251("Опис із файлу"));
    }

    void missingTemplateIsReported()
    {
        QTemporaryDir empty;
        MainWindow form;
        DialogScript script;
        Load(form);
        Control<QAction>(form, "calculateAction")->trigger();
        SetDataFolder(empty.path());
        Control<QAction>(form, "reportAction")->trigger();
        QVERIFY2(script.LastMessage().startsWith("Не знайдено шаблон звіту"),
                 qPrintable(script.LastMessage()));
    }
};

QTEST_MAIN(ReportWindowTest)
#include "report_window_test.moc"
