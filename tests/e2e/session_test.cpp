// Whole sessions in the main window on the offscreen platform, as a user works: a new
// document, sources of every kind typed through the source page and its data dialogs, a
// correlation on the correlation page, Calculate, the Pareto window, the report saved as PDF
// from its preview, Save As, New, Open, and Calculate again. The reopened document must give
// the same table and results, and the same numbers as the engine run on the file itself.

#include "editor/correlation_grid.h"
#include "editor/correlation_page.h"
#include "editor/main_window.h"
#include "editor/source_page.h"
#include "editor/source_table.h"
#include "model/calculation.h"
#include "model/evaluation_file.h"
#include "model/source_order.h"
#include "output/hint_window.h"
#include "output/pareto_window.h"
#include "output/report.h"
#include "output/report_preview.h"
#include "output/wrap_grid.h"
#include "tests/editor/window_test_support.h"
#include "ui/data_files.h"
#include "ui/dialogs.h"
#include "ui/interface_language.h"
#include "ui/labeled_edit.h"
#include "ui/settings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

using namespace tolvanta;
using namespace tolvanta::window_test;

namespace {

// What the user sees after Calculate and what the evaluation holds.
struct Seen {
    QString Table;
    QStringList Fields;
    double Value, StdUncert, CoverageFactor;
    int EffDegFree;
};

const char* const kResultFields[] = {"coverageFactor", "stdUncert", "expandedUncert",
                                     "relativeStdUncert", "relativeExpandedUncert"};

// The number of sheets in a PDF: its page objects.
int PdfPages(const QByteArray& pdf)
{
    static const QRegularExpression page("/Type\\s*/Page(?!s)");
    return int(QString::fromLatin1(pdf).count(page));
}

} // namespace

class SessionTest : public QObject {
    Q_OBJECT
    QTemporaryDir Folder;
    std::unique_ptr<DialogScript> Script;
    std::unique_ptr<MainWindow> Form;

    QString Path(const QString& name) const { return Folder.filePath(name); }
    QString Done() const { return UkrainianUi ? "Зміни зроблені." : "Изменения сделаны."; }

    void Trigger(const char* action) { Control<QAction>(*Form, action)->trigger(); }
    void Click(const char* button) { Control<QPushButton>(*Form, button)->click(); }
    void Set(const char* field, const QString& text) { SetText(*Form, field, text); }
    QString Field(const char* name) const { return Text(*Form, name); }
    void Choose(const char* box, int item)
    {
        auto* list = Control<QComboBox>(*Form, box);
        list->setCurrentIndex(item);
        emit list->activated(item);
    }
    void ShowPage(QWidget* page) { Control<QTabWidget>(*Form, "pages")->setCurrentWidget(page); }
    void Navigate(int entry)
    {
        Control<QListWidget>(*Form, "evaluationList")->setCurrentRow(entry);
    }
    QStringList Entries() const
    {
        QStringList entries;
        const auto* list = Control<QListWidget>(*Form, "evaluationList");
        for (int i = 0; i < list->count(); ++i)
            entries << list->item(i)->text();
        return entries;
    }

    // The model page of the evaluation shown.
    void TypeModel(const QString& name, const QString& formula, const QString& unit)
    {
        ShowPage(Control<QWidget>(*Form, "modelPage"));
        TypeAndLeave(*Form, "resultName", name); // entered, typed and left, as the user does
        Set("formula", formula);
        Set("resultUnit", unit);
    }

    // "Додати нову...": the name typed into the name dialog, the kind chosen.
    void StartNew(const QString& name, int kind)
    {
        ShowPage(Form->sourcePage());
        Script->NextModal(TypingName(name));
        Trigger("addSourceAction");
        Choose("sourceKind", kind);
    }

    // "Підтвердити зміни" must succeed, saying so in the status bar and in no box.
    void Confirm()
    {
        Script->Messages.clear();
        Trigger("confirmChangesAction");
        QCOMPARE(Script->Messages, QStringList());
        QVERIFY2(Form->statusBar()->currentMessage().startsWith(Done()),
                 qPrintable(Form->statusBar()->currentMessage()));
    }

    void AddTypeA(const QString& name, const QString& unit, const QStringList& values)
    {
        StartNew(name, 0);
        Set("sourceUnit", unit);
        Set("observationCount", QString::number(values.size()));
        Script->NextModal(TypingObservations(values));
        Click("enterValuesButton");
        Confirm();
    }

    // A type B source: value, half-width, probability and degrees of freedom typed.
    void AddTypeB(const QString& name, const QString& unit)
    {
        StartNew(name, 1);
        Set("sourceUnit", unit);
        Choose("distribution", 3);
        Set("firstParameter", "1");
        Set("secondParameter", "0.2");
        Set("thirdParameter", "0.1");
        Set("typeBDegrees", "8");
        Confirm();
    }

    // 2 repeated measurements of 3 standards, and a sample of two readings.
    void AddCalibration(const QString& name)
    {
        StartNew(name, 3);
        const DoubleMatrix data = {{0, 1, 2}, {0.1, 1, 2.1}, {0, 1.1, 1.9}};
        Set("repeatCount", QString::number(data.size() - 1));
        Set("standardCount", QString::number(data[0].size()));
        Script->NextModal(TypingCalibration(data));
        Click("calibrationDataButton");
        Set("sampleCount", "2");
        auto* sample = Control<QTableWidget>(*Form, "sample");
        sample->setRowCount(2);
        sample->setItem(0, 0, new QTableWidgetItem("1.5"));
        sample->setItem(1, 0, new QTableWidgetItem("1.6"));
        Confirm();
    }

    // The pair chosen on the correlation page and its coefficient set.
    void Correlate(const QString& first, const QString& second, const QString& r)
    {
        ShowPage(Form->correlationPage());
        Control<QComboBox>(*Form, "firstSource")->setEditText(first);
        Control<QComboBox>(*Form, "secondSource")->setEditText(second);
        Set("coefficient", r);
        Click("setCoefficientButton");
    }

    Seen Calculate()
    {
        Script->Messages.clear();
        Trigger("calculateAction");
        if (!Script->Messages.isEmpty())
            qFatal("Calculate said: %s", qPrintable(Script->LastMessage()));
        if (!Form->hasResults())
            qFatal("Calculate showed no results");
        Seen seen{Control<WrapGrid>(*Form, "budgetGrid")->TabSeparatedText(), {}, 0, 0, 0, 0};
        for (const char* name : kResultFields)
            seen.Fields << Field(name);
        const Evaluation& main = Form->document().Main();
        seen.Value = main.Value;
        seen.StdUncert = main.StdUncert;
        seen.CoverageFactor = main.CoverageFactor;
        seen.EffDegFree = main.EffDegFree;
        return seen;
    }

    // The Pareto window as it opens: its bar labels; the shares add up to 100 %.
    QStringList ParetoLabels()
    {
        QStringList labels;
        double total = 0;
        Script->NextModal([&](QDialog& dialog) {
            for (const ParetoBar& bar : static_cast<ParetoWindow&>(dialog).Bars()) {
                labels << bar.Label;
                total += bar.Height;
            }
        });
        Trigger("paretoAction");
        if (std::abs(total - 100) > 1e-9)
            qFatal("the Pareto shares add up to %g", total);
        return labels;
    }

    // The report previewed and saved as PDF with the preview's own command; the number of
    // sheets prepared, checked against the pages of the file.
    int SaveReportPdf(const QString& fileName)
    {
        const QString saveCaption = UkrainianUi ? "Зберегти як PDF..." : "Сохранить как PDF...";
        int sheets = 0;
        bool saved = false;
        Script->NextFileName(Path(fileName));
        NextReport(*Script, [&](QDialog& dialog) {
            auto* preview = qobject_cast<ReportPreview*>(&dialog);
            if (!preview)
                return;
            sheets = int(preview->Report().PreparedPages().size());
            for (QAction* action : preview->findChildren<QAction*>())
                if (action->text() == saveCaption) {
                    action->trigger();
                    saved = true;
                }
        });
        Script->Messages.clear();
        Trigger("reportAction");
        if (!Script->Messages.isEmpty())
            qFatal("the report said: %s", qPrintable(Script->LastMessage()));
        if (!saved)
            qFatal("the preview has no PDF command");
        QFile pdf(Path(fileName));
        if (!pdf.open(QIODevice::ReadOnly))
            qFatal("no PDF written");
        const QByteArray bytes = pdf.readAll();
        if (!bytes.startsWith("%PDF-") || !bytes.trimmed().endsWith("%%EOF"))
            qFatal("the PDF is not complete");
        if (PdfPages(bytes) != sheets)
            qFatal("the PDF has %d pages for %d sheets", PdfPages(bytes), sheets);
        return sheets;
    }

    // Save As, then a new document, then Open of the saved file.
    void SaveAndReopen(const QString& fileName)
    {
        Script->NextFileName(Path(fileName));
        Trigger("saveAsAction");
        QCOMPARE(Form->statusBar()->currentMessage(),
                 UkrainianUi ? "Успішно збережено!" : "Успешно сохранено!");
        QCOMPARE(Form->currentFileName(), Path(fileName));
        Trigger("newAction");
        QCOMPARE(Form->document().Main().CountAll(), 0);
        Script->Messages.clear();
        Script->NextFileName(Path(fileName));
        Trigger("openAction");
        QVERIFY2(Script->Messages.isEmpty(), qPrintable(Script->LastMessage()));
        QCOMPARE(Form->currentFileName(), Path(fileName));
        // No results until the next Calculate: their commands, shortcuts included, are off.
        QVERIFY(!Form->hasResults());
        QVERIFY(!Control<QAction>(*Form, "reportAction")->isEnabled());
        QVERIFY(!Control<QAction>(*Form, "paretoAction")->isEnabled());
    }

    // The reopened document calculated in the window shows what was shown before saving,
    // and the engine run on the file itself gives the same numbers.
    void ExpectSameResults(const Seen& before, const QString& fileName)
    {
        const Seen after = Calculate();
        QCOMPARE(after.Table, before.Table);
        QCOMPARE(after.Fields, before.Fields);
        std::unique_ptr<Evaluation> read = ReadEvaluationFile(Path(fileName).toStdString());
        CalculateEvaluation(*read);
        for (const Seen* seen : {&before, &after}) {
            QCOMPARE(seen->Value, read->Value);
            QCOMPARE(seen->StdUncert, read->StdUncert);
            QCOMPARE(seen->CoverageFactor, read->CoverageFactor);
            QCOMPARE(seen->EffDegFree, read->EffDegFree);
        }
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(Folder.isValid());
        UseOwnSettings(Folder);
    }
    void init()
    {
        UkrainianUi = true;
        UseDeliveredData(TOLVANTA_DATA_DIR);
        QLocale::setDefault(QLocale::c());
        Script = std::make_unique<DialogScript>();
        Form = std::make_unique<MainWindow>();
        Form->show();
    }
    void cleanup()
    {
        Form.reset();
        Script.reset();
        UkrainianUi = true;
    }

    // y = a + b + n - g with n = 2·c a nested evaluation and g a calibration, a and b
    // correlated, at a level of confidence of 0.99.
    void wholeSession()
    {
        Trigger("newAction");
        Control<QPlainTextEdit>(*Form, "description")->setPlainText("Вимірювання маси зразка");
        TypeModel("y", "a+b+n-g", "мг");
        AddTypeA("a", "мг", {"10.1", "10.3", "9.9", "10.0"});
        AddTypeB("b", "мг");
        StartNew("n", 2);
        Confirm();
        AddCalibration("g");
        QCOMPARE(Entries(), QStringList({"y", "n"}));

        // The nested evaluation is edited on its own entry.
        Navigate(1);
        QCOMPARE(Control<QLineEdit>(*Form, "resultName")->text(), "n");
        TypeModel("n", "2*c", "мг");
        AddTypeA("c", "мг", {"0.51", "0.49", "0.50"});
        Navigate(0);
        QCOMPARE(Form->document().Current().NestedAt(0)->Formula, std::string("2*c"));

        Correlate("a", "b", "0.5");
        QCOMPARE(Form->correlationPage()->Grid().Cell(1, 2), "0.5");
        QCOMPARE(Form->correlationPage()->Grid().Cell(2, 1), "0.5");
        Set("confidence", "0.99");

        const Seen before = Calculate();
        // The header, four sources, the correlations' share of the variance, the result.
        QCOMPARE(Control<WrapGrid>(*Form, "budgetGrid")->rowCount(), 7);
        QCOMPARE(Control<WrapGrid>(*Form, "budgetGrid")->Cell(5, 0), "кореляції");
        QCOMPARE(Form->document().Main().Confidence, 0.99);
        QCOMPARE(Form->document().Main().NestedAt(0)->Value, 1.0);
        QVERIFY(before.StdUncert > 0);
        QStringList labels = ParetoLabels();
        labels.sort();
        QCOMPARE(labels, QStringList({"a", "b", "g", "n"}));
        QVERIFY(SaveReportPdf("сесія.pdf") >= 5);

        SaveAndReopen("сесія.tvl");
        QCOMPARE(Entries(), QStringList({"y", "n"}));
        const Evaluation& main = Form->document().Main();
        QCOMPARE(main.Description, "Вимірювання маси зразка");
        QCOMPARE(main.OutUnit, "мг");
        QCOMPARE(main.Correlation.at(0).at(1), 0.5);
        QCOMPARE(main.Confidence, 0.99);
        QCOMPARE(main.NestedAt(0)->CountA(), 1);
        // The results page shows the level of confidence the file holds.
        QCOMPARE(Field("confidence"), "0.99");
        ExpectSameResults(before, "сесія.tvl");
        QCOMPARE(ParetoLabels().size(), 4);
    }

    // A 10 V voltmeter calibrated against a reference, by the quickest path a newcomer finds:
    // every source begun in the table's last row, ten readings pasted from a spreadsheet, the
    // reference from its certificate as U and k, resolution and drift as half-widths. Every
    // click, typed text and key press is counted; no box is met on the way, and the combined
    // uncertainty is worked out independently: u_A = 0.957 µV, u_ref = 20 µV, 5/√3 and 20/√3 µV.
    void voltmeterWithoutBoxes_data()
    {
        QTest::addColumn<bool>("ukrainian");
        QTest::newRow("uk") << true;
        QTest::newRow("ru") << false;
    }
    void voltmeterWithoutBoxes()
    {
        QFETCH(bool, ukrainian);
        UkrainianUi = ukrainian;
        Form = std::make_unique<MainWindow>();
        Form->show();
        int actions = 0;
        // A field clicked and typed into; a list opened and an item picked: two actions each.
        auto type = [&](const char* field, const QString& text) {
            Set(field, text);
            actions += 2;
        };
        auto pick = [&](const char* box, int item) {
            Choose(box, item);
            actions += 2;
        };
        // The table's last row clicked and the name typed into it; the next click commits it.
        auto newRow = [&](const QString& name) {
            auto* table = Control<SourceTable>(*Form, "sourceTable");
            table->selectRow(table->rowCount() - 1);
            auto* cell = table->item(table->rowCount() - 1, SourceTable::Name);
            table->setCurrentItem(cell);
            table->editItem(cell);
            auto* editor = table->viewport()->findChild<QLineEdit*>();
            QVERIFY(editor);
            editor->setText(name);
            QTest::keyClick(editor, Qt::Key_Return);
            for (int round = 0; round < 3; ++round)
                QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            actions += 2;
        };
        auto press = [&](const char* action) {
            Script->Messages.clear();
            Trigger(action);
            QCOMPARE(Script->Messages, QStringList());
            ++actions;
        };

        ShowPage(Control<QWidget>(*Form, "modelPage"));
        TypeAndLeave(*Form, "resultName", "dU");
        type("formula", "U_ind-U_ref+d_res+d_drift");
        type("resultUnit", "В");
        actions += 2;
        ShowPage(Form->sourcePage());
        ++actions;

        newRow("U_ind");
        pick("sourceKind", 0);
        type("sourceUnit", "В");
        QApplication::clipboard()->setText("10.000102\n10.000098\n10.000105\n10.000101\n"
                                           "10.000097\n10.000103\n10.000099\n10.000100\n"
                                           "10.000104\n10.000096\n");
        Click("pasteObservationsButton");
        ++actions;
        press("confirmChangesAction");

        newRow("U_ref");
        pick("parameterForm", 2); // the value, U and k of the certificate
        type("firstParameter", "10");
        type("secondParameter", "0,000040");
        type("thirdParameter", "2");
        type("sourceUnit", "В");
        press("confirmChangesAction");

        for (const auto& [name, halfWidth] :
             {std::pair{"d_res", "0.000005"}, {"d_drift", "0.00002"}}) {
            newRow(name);
            if (QString(name) == "d_res") { // the drift's are kept from the resolution
                pick("distribution", 1);
                pick("parameterForm", 1);
            }
            type("firstParameter", "0");
            type("secondParameter", halfWidth);
            type("sourceUnit", "В");
            press("confirmChangesAction");
        }
        press("calculateAction");
        Script->NextFileName(Path(ukrainian ? "вольтметр.tvl" : "вольтметр_ru.tvl"));
        press("saveAsAction");
        actions += 2; // the name typed into the file dialog and Enter
        qInfo("The voltmeter task took %d actions.", actions);

        QVERIFY2(Script->Messages.isEmpty(), qPrintable(Script->LastMessage()));
        QVERIFY(Form->hasResults());
        const Evaluation& main = Form->document().Main();
        QCOMPARE(GlobalNames(main),
                 (std::vector<std::string>{"U_ind", "U_ref", "d_res", "d_drift"}));
        QVERIFY(std::fabs(main.Value - 0.0001005) < 1e-12);
        QVERIFY2(std::fabs(main.StdUncert - 2.32934e-5) < 1e-9,
                 qPrintable(QString::number(main.StdUncert)));
        QVERIFY(!Form->isWindowModified());
        QCOMPARE(actions, 54);
    }

    // The same in Russian, shorter: two correlated sources.
    void sessionInRussian()
    {
        UkrainianUi = false;
        Form = std::make_unique<MainWindow>(); // built in the language chosen
        Form->show();
        Trigger("newAction");
        TypeModel("z", "a*b", "м");
        AddTypeA("a", "м", {"2.01", "1.99", "2.02", "1.98", "2.00"});
        AddTypeB("b", "");
        Correlate("a", "b", "-0.3");

        const Seen before = Calculate();
        QVERIFY(before.Table.startsWith("Переменная\t"));
        QCOMPARE(ParetoLabels().size(), 2);
        QVERIFY(SaveReportPdf("отчёт.pdf") >= 4);

        SaveAndReopen("сессия.tvl");
        QCOMPARE(Form->document().Main().Correlation.at(1).at(0), -0.3);
        ExpectSameResults(before, "сессия.tvl");
    }
};

QTEST_MAIN(SessionTest)
#include "session_test.moc"
