// The report command of the main window on the offscreen platform: enabled by a
// calculation, previewing the evaluation shown with the model page's texts as they stand,
// on the paper of the settings, and a missing template reported in a message box.

#include "editor/main_window.h"
#include "model/evaluation_file.h"
#include "model/sources.h"
#include "output/hint_window.h"
#include "output/report.h"
#include "output/report_preview.h"
#include "tests/editor/window_test_support.h"
#include "ui/data_files.h"
#include "ui/dialogs.h"
#include "ui/interface_language.h"
#include "ui/settings.h"

#include <QAction>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace tolvanta;
using namespace tolvanta::window_test;

namespace {

// y = 2a + b with one type A source of given deviation and one of observations.
Evaluation SampleEvaluation()
{
    Evaluation eval("", "y", "м");
    eval.Description = "Опис із файлу";
    eval.Formula = "2*a+b";
    eval.AddA(MakeTypeA("", "a", "м", 0, 0.25, {1.5}));
    eval.AddA(MakeTypeA("", "b", "м", 0, 0, {1, 2, 3, 4}));
    return eval;
}

// P = V^2/(R + dR) with V from five readings: the automatic choice takes the normal
// distribution although the effective degrees of freedom are near four.
Evaluation Wattage()
{
    Evaluation eval("", "P", "Вт");
    eval.Formula = "V^2/(R+dR)";
    eval.AddA(MakeTypeA("", "V", "V", 0, 0, {10.0, 10.1, 9.9, 10.2, 9.8}));
    eval.AddB(MakeTypeB("", "R", "Ohm", 0, true, 0.9545, 100, 0.4, DistKind::Normal));
    eval.AddB(MakeTypeB("", "dR", "Ohm", 0, true, 0, 0.32, 0, DistKind::Uniform));
    eval.Confidence = 0.9545;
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

    void Load(MainWindow& form, const Evaluation& eval = SampleEvaluation())
    {
        LoadAsDocument(form, eval, m_folder);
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
        NextReport(script, [&](QDialog& dialog) {
            auto* preview = qobject_cast<ReportPreview*>(&dialog);
            QVERIFY(preview);
            sheets = int(preview->Report().PreparedPages().size());
            texts = Texts(preview->Report());
        });
        report->trigger();
        QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));
        QCOMPARE(sheets, 3); // title with the type A sheet, budget, chart
        QVERIFY(texts.contains("Опис, набраний після обчислення"));
        QVERIFY(!texts.contains("Опис із файлу"));
        QVERIFY(texts.contains("  Значення, м"));
        // The source editor keeps its selection, the document its own description until
        // it is stored.
        QCOMPARE(selector->currentText(), QString("b"));
        QCOMPARE(form.document().Current().Description, "Опис із файлу");
    }

    // The laboratory of the settings and the details kept in the document on the sheets;
    // the foot names the file with its digest while the document is as saved.
    void previewNamesTheLaboratoryTheDetailsAndTheFile()
    {
        WriteSetting("Report", "Laboratory", "ВЛ «Еталон»");
        Evaluation eval = SampleEvaluation();
        eval.Report.ReportNumber = "12/26";
        eval.Report.Customer = "ТОВ «Агроваги»";
        MainWindow form;
        DialogScript script;
        const QString path = m_folder.filePath("doc.tvl");
        WriteEvaluationFile(path.toStdString(), eval);
        QVERIFY(form.OpenFile(path));
        Control<QAction>(form, "calculateAction")->trigger();
        QStringList texts;
        NextReport(script, [&](QDialog& dialog) {
            if (auto* preview = qobject_cast<ReportPreview*>(&dialog))
                texts = Texts(preview->Report());
        });
        Control<QAction>(form, "reportAction")->trigger();
        QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));
        QVERIFY(texts.contains("ВЛ «Еталон»"));
        QVERIFY(texts.contains("№ 12/26"));
        QVERIFY(texts.contains("ТОВ «Агроваги»"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString digest = QString::fromLatin1(
            QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex().left(12));
        const QString foot = texts.filter("Tolvanta").value(0);
        QVERIFY2(foot.contains("файл doc.tvl") && foot.contains("SHA-256 " + digest) &&
                     foot.contains("звіт № 12/26"),
                 qPrintable(foot));
        WriteSetting("Report", "Laboratory", "");
    }

    // The details are asked before the preview, starting from the document's: cancelling
    // cancels the report, confirming them unchanged leaves the document as saved, and those
    // typed are printed on page 1 and kept in the document, an undoable step, for the file.
    void detailsAskedBeforeThePreviewAreKept()
    {
        Evaluation eval = SampleEvaluation();
        eval.Report.Customer = "ТОВ «Агроваги»";
        MainWindow form;
        DialogScript script;
        const QString path = m_folder.filePath("details.tvl");
        WriteEvaluationFile(path.toStdString(), eval);
        QVERIFY(form.OpenFile(path));
        Control<QAction>(form, "calculateAction")->trigger();
        QAction* report = Control<QAction>(form, "reportAction");

        QString offered;
        bool previewed = false;
        script.NextModal([&](QDialog& dialog) {
            offered = Text(dialog, "customer");
            SetText(dialog, "reportNumber", "не збережеться");
            Press("cancelButton")(dialog);
        });
        script.NextModal([&](QDialog&) { previewed = true; });
        report->trigger();
        QCOMPARE(offered, QString("ТОВ «Агроваги»"));
        QVERIFY(!previewed);
        script.ModalActions.clear();
        NextReport(script, [&](QDialog&) { previewed = true; });
        report->trigger();
        QVERIFY(previewed);
        QVERIFY(!form.isWindowModified());
        QVERIFY(form.document().Main().Report == eval.Report);

        QStringList firstPage;
        script.NextModal([](QDialog& dialog) {
            SetText(dialog, "reportNumber", "7/26");
            SetText(dialog, "item", "Ваги ВЛ-210");
            SetText(dialog, "approvedBy", "О. Коваль");
            Press("okButton")(dialog);
        });
        script.NextModal([&](QDialog& dialog) {
            if (auto* preview = qobject_cast<ReportPreview*>(&dialog))
                for (const PreparedItem& item : preview->Report().PreparedPages().at(0).Items)
                    firstPage << item.Lines.join(' ');
        });
        report->trigger();
        QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));
        for (const char* printed : {"№ 7/26", "ТОВ «Агроваги»", "Ваги ВЛ-210", "О. Коваль"})
            QVERIFY2(firstPage.contains(printed), printed);
        QVERIFY(form.isWindowModified());
        QVERIFY(Control<QAction>(form, "undoAction")->isEnabled());

        QVERIFY(form.SaveDocument(path));
        const ReportDetails saved = ReadEvaluationFile(path.toStdString())->Report;
        QCOMPARE(saved.ReportNumber, std::string("7/26"));
        QCOMPARE(saved.Customer, std::string("ТОВ «Агроваги»"));
        QCOMPARE(saved.Item, std::string("Ваги ВЛ-210"));
        QCOMPARE(saved.ApprovedBy, std::string("О. Коваль"));
        Control<QAction>(form, "undoAction")->trigger();
        QVERIFY(form.document().Main().Report == eval.Report);
    }

    // The paper of the settings; the caution about the coverage factor when the calculation
    // left the output distribution to the program.
    void previewFollowsThePaperAndTheCalculatedChoice_data()
    {
        QTest::addColumn<QString>("paper");      // the setting; empty: none
        QTest::addColumn<int>("calculatedWith"); // item of the output distribution list
        QTest::addColumn<int>("expectedPaper");
        QTest::addColumn<bool>("caution");
        const int normal = 0, automatic = 3;
        QTest::newRow("no setting, automatic") << "" << automatic << int(PaperSize::A4) << true;
        QTest::newRow("Letter, normal") << "Letter" << normal << int(PaperSize::Letter) << false;
        QTest::newRow("A4, automatic") << "A4" << automatic << int(PaperSize::A4) << true;
    }
    void previewFollowsThePaperAndTheCalculatedChoice()
    {
        QFETCH(QString, paper);
        QFETCH(int, calculatedWith);
        QFETCH(int, expectedPaper);
        QFETCH(bool, caution);
        QFile::remove(SettingsFilePath());
        if (!paper.isEmpty())
            WriteSetting("Report", "Paper", paper);
        MainWindow form;
        DialogScript script;
        Load(form, Wattage());
        auto* distribution = Control<QComboBox>(form, "outDistribution");
        distribution->setCurrentIndex(calculatedWith);
        Control<QAction>(form, "calculateAction")->trigger();
        std::vector<PaperSize> papers;
        QStringList texts;
        NextReport(script, [&](QDialog& dialog) {
            auto* preview = qobject_cast<ReportPreview*>(&dialog);
            QVERIFY(preview);
            for (const PreparedPage& sheet : preview->Report().PreparedPages())
                papers.push_back(sheet.Paper);
            texts = Texts(preview->Report());
        });
        Control<QAction>(form, "reportAction")->trigger();
        QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));
        QVERIFY(!papers.empty());
        for (PaperSize sheetPaper : papers)
            QCOMPARE(int(sheetPaper), expectedPaper);
        QVERIFY(texts.contains("P = (1.000 ± 0.029) Вт, k = 2.00, p = 0.9545"));
        QCOMPARE(texts.filter("Увага: ефективне число ступенів свободи мале").size(),
                 caution ? 2 : 0); // under the statement and in the notes
        QFile::remove(SettingsFilePath());
    }

    void missingTemplateIsReported()
    {
        QTemporaryDir empty;
        MainWindow form;
        DialogScript script;
        Load(form);
        Control<QAction>(form, "calculateAction")->trigger();
        SetDataFolder(empty.path());
        script.NextModal(Press("okButton")); // the details
        Control<QAction>(form, "reportAction")->trigger();
        QVERIFY2(script.LastMessage().startsWith("Не знайдено шаблон звіту"),
                 qPrintable(script.LastMessage()));
    }
};

QTEST_MAIN(ReportWindowTest)
#include "report_window_test.moc"
