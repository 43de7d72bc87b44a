// The Monte Carlo command driven through the main window on the offscreen platform: the
// results window against the engine run straight on the stored evaluation, in both
// languages; the options checked and remembered; failing trials; a stopped run.

#include "editor/main_window.h"
#include "model/evaluation_file.h"
#include "model/language.h"
#include "model/monte_carlo.h"
#include "model/monte_carlo_table.h"
#include "model/sources.h"
#include "output/monte_carlo_command.h"
#include "output/monte_carlo_window.h"
#include "output/report.h"
#include "output/report_preview.h"
#include "tests/editor/window_test_support.h"
#include "ui/dialogs.h"
#include "ui/interface_language.h"
#include "ui/settings.h"

#include <QAbstractAxis>
#include <QAbstractSeries>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <bit>
#include <cstdlib>
#include <memory>

using namespace tolvanta;
using namespace tolvanta::window_test;

namespace {

// The options dialog set to a fixed number of trials and a fixed seed, then run.
Answer Choosing(int trials, const QString& seed)
{
    // Captures by value so the answer stays valid after Choosing returns. Each radio button is
    // clicked before its field is set, because the options test expects the trials and seed fields
    // to be disabled under the other choices.
    return [=](QDialog& dialog) {
        Control<QRadioButton>(dialog, "fixedTrials")->click();
        Control<QSpinBox>(dialog, "trials")->setValue(trials);
        Control<QRadioButton>(dialog, "fixedSeed")->click();
        Control<QLineEdit>(dialog, "seed")->setText(seed);
        Control<QPushButton>(dialog, "runButton")->click();
    };
}

void RunMonteCarloCommand(const MainWindow& form)
{
    // Any dialogs this opens are answered by the DialogScript answers queued before the call, in
    // the order they were queued.
    Control<QAction>(form, "monteCarloAction")->trigger();
}

const MonteCarloRecord& Record(const MainWindow& form)
{
    // The command keeps a record of runs; Find returns null when no run is kept for the given
    // evaluation.
    return Control<MonteCarloCommand>(form, "monteCarloCommand")->Record();
}

QStringList Cells(const QTableWidget& table)
{
    // Header texts first, then cells row by row, the same layout as the table overload gives, so
    // the two lists can be compared directly. Every cell must hold an item.
    QStringList cells;
    for (int c = 0; c < table.columnCount(); ++c)
        cells << table.horizontalHeaderItem(c)->text();
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < table.columnCount(); ++c)
            cells << table.item(r, c)->text();
    return cells;
}

QStringList Cells(const MonteCarloTable& table)
{
    QStringList cells;
    for (const std::string& cell : table.Header)
        cells << QString::fromStdString(cell);
    for (const MonteCarloRow& row : table.Rows)
        for (const std::string& cell : row)
            cells << QString::fromStdString(cell);
    return cells;
}

// The ends of an interval's bracket on the chart.
std::pair<double, double> BracketEnds(const QChart& chart, const char* name)
{
    // Series are found by object name; the bracket's ends are the x values of its first and last
    // points.
    for (QAbstractSeries* series : chart.series())
        if (series->objectName() == name) {
            const QList<QPointF> points = static_cast<QLineSeries*>(series)->points();
            return {points.front().x(), points.back().x()};
        }
    // Stops the test run when the series is missing; the return below is never reached.
    qFatal("no series %s", name);
    return {};
}

// Every text on the prepared sheets of the report previewed, one entry per sheet.
Answer ReadingReport(QStringList& sheets)
{
    // Captures the list by reference, so the list must outlive the script's answers. A failed
    // QVERIFY returns only from this lambda.
    return [&sheets](QDialog& dialog) {
        auto* preview = qobject_cast<ReportPreview*>(&dialog);
        QVERIFY(preview);
        for (const PreparedPage& sheet : preview->Report().PreparedPages()) {
            QStringList texts;
            for (const PreparedItem& item : sheet.Items)
                texts << item.Lines.join(' ');
            // One string per sheet: the lines of an item are joined by a space and the items by a
            // newline.
            sheets << texts.join('\n');
        }
    };
}

std::uint64_t Bits(double x)
{
    // Comparing the bit patterns demands the identical double, which is stricter than QCOMPARE's
    // fuzzy comparison of floating-point values.
    return std::bit_cast<std::uint64_t>(x);
}

Evaluation Model(const char* formula, double value, double u)
{
    // An output y computed by the given formula from a single type A source x. MakeTypeA gets one
    // observation, value, and u for the uncertainty.
    Evaluation eval("", "y", "");
    eval.Formula = formula;
    eval.AddA(MakeTypeA("", "x", "", 0, u, {value}));
    return eval;
}

} // namespace

// All tests share one temporary folder, which holds the settings, the loaded documents and the
// saved charts.
class MonteCarloWindowTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_folder;

    void Load(MainWindow& form, const Evaluation& main) { LoadAsDocument(form, main, m_folder); }

  private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        // Settings go to the temporary folder, so the options remembered by one run can be read
        // back by a later test.
        UseOwnSettings(m_folder);
        UseDeliveredData(TOLVANTA_DATA_DIR);
    }

    void init()
    {
        // With the C locale, numbers use a point. Ukrainian is chosen before every test; tests
        // that need Russian choose it themselves before they build InterfaceLanguage.
        QLocale::setDefault(QLocale::c());
        ChooseLanguageForNextStart(true);
    }

    // The example of the menu run with a fixed seed: the window shows, and copies, what the
    // engine gives for the evaluation as the command stored it, to the last bit; the chart
    // marks the intervals of the run; the GUM result is not validated.
    void windowShowsTheEnginesRun_data()
    {
        QTest::addColumn<bool>("ukrainian");
        QTest::newRow("uk") << true;
        QTest::newRow("ru") << false;
    }
    void windowShowsTheEnginesRun()
    {
        QFETCH(bool, ukrainian);
        // The choice must come before InterfaceLanguage is built. The object lives to the end of
        // the test, so the window is built in that language.
        ChooseLanguageForNextStart(ukrainian);
        const InterfaceLanguage language;
        MainWindow form;
        DialogScript script;
        Control<QAction>(form, "massCalibrationExample")->trigger();
        QCOMPARE(Control<QAction>(form, "monteCarloAction")->shortcut(), QKeySequence(Qt::Key_F7));

        QStringList cells, legend;
        QString verdict, copied;
        std::pair<double, double> symmetric, shortest;
        QImage onScreen;
        // Two answers, in order: the options dialog with 20000 trials and seed 7, then the results
        // window. The results window is modal, so everything it shows is captured inside the
        // answer.
        script.NextModal(Choosing(20000, "7"));
        script.NextModal([&](QDialog& dialog) {
            auto& window = static_cast<MonteCarloWindow&>(dialog);
            cells = Cells(*Control<QTableWidget>(window, "resultsTable"));
            verdict = Control<QLabel>(window, "verdict")->text();
            // The clipboard is cleared before each copy, so old content cannot make a check pass.
            QApplication::clipboard()->clear();
            Control<QPushButton>(window, "copyButton")->click();
            copied = QApplication::clipboard()->text();
            QApplication::clipboard()->clear();
            // The window must be active before Ctrl+C, or the key press would not reach it.
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QTest::keyClick(window.windowHandle(), Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QApplication::clipboard()->text(), copied);
            for (QAbstractSeries* series : window.Chart()->series())
                legend << series->name();
            symmetric = BracketEnds(*window.Chart(), "symmetricSeries");
            shortest = BracketEnds(*window.Chart(), "shortestSeries");
            // A grab of the screen image, compared later with the saved PNG.
            onScreen = Control<QWidget>(window, "chartView")->grab().toImage();
            // Each click of the save button takes the next queued file name: first the PNG, then
            // the PDF.
            for (const char* name : {"chart.png", "chart.pdf"}) {
                script.NextFileName(m_folder.filePath(name));
                Control<QPushButton>(window, "saveChartButton")->click();
            }
        });
        RunMonteCarloCommand(form);
        // No message boxes appeared, and every queued answer was used.
        QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));
        QVERIFY(script.ModalActions.empty());

        const Evaluation& stored = form.document().Main();
        QCOMPARE(stored.Confidence, 0.95); // the document's own, shown and taken by Calculate
        MonteCarloSettings settings;
        settings.Trials = 20000;
        settings.Seed = 7;
        // A direct run with the same trials and seed must reproduce the window's numbers bit for
        // bit. This shows the command ran on the stored evaluation with no other hidden settings.
        const MonteCarloResults direct = RunMonteCarlo(stored, settings);
        const MonteCarloResults* kept = Record(form).Find(stored);
        QVERIFY(kept);
        for (auto [window, engine] : {std::pair{kept->Value, direct.Value},
                                      {kept->StdUncert, direct.StdUncert},
                                      {kept->Symmetric.Low, direct.Symmetric.Low},
                                      {kept->Shortest.High, direct.Shortest.High}})
            QCOMPARE(Bits(window), Bits(engine));
        // The table is built from the direct run in the test's language and the current output
        // format. Both the window's cells and the copied text must match it.
        const MonteCarloTable table =
            BuildMonteCarloTable(stored, direct, CurrentOutFormat(), ukrainian);
        QCOMPARE(cells, Cells(table));
        QCOMPARE(copied, QString::fromStdString(MonteCarloTableText(table)));
        // The copied text is tab-separated; the trials row has nothing in the GUM column.
        QVERIFY(copied.startsWith(ukrainian ? "Величина\tМетод Монте-Карло\tGUM\n"
                                              "Кількість випробувань M\t20000\t\n"
                                            : "Величина\tМетод Монте-Карло\tGUM\n"
                                              "Количество испытаний M\t20000\t\n"));
        // At 20000 trials this example does not validate the GUM result. The verdict is also part
        // of the copied text.
        QVERIFY2(verdict.startsWith(ukrainian ? "Результат GUM не підтверджено"
                                              : "Результат GUM не подтвержден"),
                 qPrintable(verdict));
        QVERIFY(copied.contains(verdict));
        // Each bracket drawn on the chart spans exactly its interval from the engine.
        QCOMPARE(symmetric, std::pair(direct.Symmetric.Low, direct.Symmetric.High));
        QCOMPARE(shortest, std::pair(direct.Shortest.Low, direct.Shortest.High));
        const QStringList uk = {"Метод Монте-Карло", "GUM: Нормальний", "Симетричний інтервал",
                                "Найкоротший інтервал", "GUM: y ± U_p"};
        const QStringList ru = {"Метод Монте-Карло", "GUM: Нормальное", "Симметричный интервал",
                                "Кратчайший интервал", "GUM: y ± U_p"};
        // The legend in series order: histogram, GUM distribution, the two intervals and the GUM
        // expanded interval.
        QCOMPARE(legend, ukrainian ? uk : ru);
        // The picture twice as fine as the chart on the screen; the drawing a PDF page.
        const QImage picture(m_folder.filePath("chart.png"));
        // The saved PNG must be at least 1400 by 920 pixels.
        QVERIFY(picture.width() >= 2 * 700 && picture.height() >= 2 * 460);
        // The whole chart as the screen shows it, not a part of it enlarged.
        const QImage small =
            picture.scaled(onScreen.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The PNG is scaled down to the grabbed size and compared pixel by pixel in grey. The mean
        // absolute difference must stay under 8 of 255 levels; an enlarged part of the chart would
        // differ far more.
        double difference = 0;
        for (int y = 0; y < small.height(); ++y)
            for (int x = 0; x < small.width(); ++x)
                difference += std::abs(qGray(small.pixel(x, y)) - qGray(onScreen.pixel(x, y)));
        QVERIFY2(difference / (small.width() * small.height()) < 8,
                 qPrintable(QString::number(difference / (small.width() * small.height()))));
        QFile drawing(m_folder.filePath("chart.pdf"));
        QVERIFY(drawing.open(QIODevice::ReadOnly));
        // A PDF file starts with these five bytes.
        QVERIFY(drawing.read(5) == "%PDF-");
        QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));
    }

    // The chart names its lines and its count axis in the language it is filled in, whatever
    // translator the windows have: the report prints it in a language of its own.
    void chartIsWordedInTheLanguageItIsFilledIn_data()
    {
        QTest::addColumn<bool>("interfaceUkrainian");
        QTest::addColumn<bool>("ukrainian");
        QTest::addColumn<QStringList>("names");
        // Each row sets the window language opposite to the chart language, so only the chart
        // language can explain the expected names.
        QTest::newRow("ru chart, uk windows")
            << true << false
            << QStringList{"Метод Монте-Карло", "Симметричный интервал", "Кратчайший интервал",
                           "Испытаний в столбце"};
        QTest::newRow("uk chart, ru windows")
            << false << true
            << QStringList{"Метод Монте-Карло", "Симетричний інтервал", "Найкоротший інтервал",
                           "Випробувань у стовпчику"};
    }
    void chartIsWordedInTheLanguageItIsFilledIn()
    {
        QFETCH(bool, interfaceUkrainian);
        QFETCH(bool, ukrainian);
        QFETCH(QStringList, names);
        ChooseLanguageForNextStart(interfaceUkrainian);
        const InterfaceLanguage language;
        const Evaluation eval = Model("x", 10, 1);
        MonteCarloSettings settings;
        settings.Trials = 10000;
        settings.Seed = 1;
        QChart chart;
        // FillChart is called on a bare chart, with no window and no command.
        MonteCarloWindow::FillChart(chart, eval, RunMonteCarlo(eval, settings), ukrainian);
        QStringList shown;
        // Names are taken in a fixed order by object name, whatever order the chart holds its
        // series in. The count axis is taken as the first vertical axis.
        for (const char* name : {"histogramSeries", "symmetricSeries", "shortestSeries"})
            for (QAbstractSeries* series : chart.series())
                if (series->objectName() == name)
                    shown << series->name();
        shown << chart.axes(Qt::Vertical).front()->titleText();
        QCOMPARE(shown, names);
    }

    // The report of an evaluation with a run has the run's sheet after the others: its
    // table, verdict and chart; once the model has changed, the run is no longer its own.
    void reportHasTheRunWhileTheModelStays()
    {
        MainWindow form;
        DialogScript script;
        Control<QAction>(form, "massCalibrationExample")->trigger();
        Control<QAction>(form, "calculateAction")->trigger();
        QStringList before, with, after;
        // Each NextReport is queued before the report action that opens the preview.
        NextReport(script, ReadingReport(before));
        Control<QAction>(form, "reportAction")->trigger();
        script.NextModal(Choosing(5000, "2"));
        // The results window is closed without looking at it.
        script.NextModal([](QDialog&) {});
        RunMonteCarloCommand(form);
        NextReport(script, ReadingReport(with));
        Control<QAction>(form, "reportAction")->trigger();
        const MonteCarloResults* kept = Record(form).Find(form.document().Main());
        QVERIFY(kept);
        const MonteCarloTable table =
            BuildMonteCarloTable(form.document().Main(), *kept, CurrentOutFormat(), true);
        // A changed formula gives a different model; once it is recalculated, the kept run no
        // longer belongs to it.
        SetText(form, "formula", "(m_Rc+dm_Rc)*(1+(ra-1.2)*(1/rW-1/rR))-99999");
        Control<QAction>(form, "calculateAction")->trigger();
        NextReport(script, ReadingReport(after));
        Control<QAction>(form, "reportAction")->trigger();
        QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));

        // The run's sheet comes last; page 1, which states an unconfirmed run's result, may
        // push the sheets before it onto one more page.
        QVERIFY(with.size() > before.size());
        // The run leaves the coverage factor explained as the calculation explained it.
        const QString explained = "Де k - Коефіцієнт охоплення підрахований виходячи із "
                                  "нормального розподілу";
        QVERIFY(before.join('\n').contains(explained));
        QVERIFY(with.join('\n').contains(explained));
        const QString sheet = with.last();
        // The sheet must hold its title, the verdict, the chart caption and the first row's label
        // and value as consecutive items. It must also hold the last row's GUM column.
        for (const QString& text :
             {QString("Оцінювання невизначеності методом Монте-Карло"),
              QString::fromStdString(table.Verdict),
              QString::fromStdString(table.Rows[0][0]) + "\n" +
                  QString::fromStdString(table.Rows[0][1]),
              QString::fromStdString(table.Rows.back()[2]),
              QString("Гістограма вихідної величини, розподіл за GUM та інтервали охоплення")})
            QVERIFY2(sheet.contains(text), qPrintable(text));
        // Without a run of its own, the report has the same number of sheets as before the run.
        QCOMPARE(after.size(), before.size());
        QVERIFY(!Record(form).Find(form.document().Main()));
    }

    // A seed that is no whole number in range keeps the dialog open and runs nothing; the
    // choices of a run are shown again the next time.
    void optionsAreCheckedAndRemembered()
    {
        MainWindow form;
        DialogScript script;
        Control<QAction>(form, "massCalibrationExample")->trigger();
        const Evaluation& main = form.document().Main();
        // A seed that is not a number, a negative one, and 2^53, one above the largest seed the
        // message allows.
        for (const char* seed : {"12x", "-1", "9007199254740992"}) {
            bool stillOpen = false;
            script.NextModal([&](QDialog& dialog) {
                Control<QRadioButton>(dialog, "fixedSeed")->click();
                Control<QLineEdit>(dialog, "seed")->setText(seed);
                Control<QPushButton>(dialog, "runButton")->click();
                // Read right after the click, while the dialog either stays open or has been
                // accepted.
                stillOpen = dialog.isVisible() && dialog.result() != QDialog::Accepted;
            });
            RunMonteCarloCommand(form);
            QVERIFY2(stillOpen, seed);
            // The message is in Ukrainian because init chose Ukrainian.
            QCOMPARE(script.LastMessage(), "Початкове число генератора має бути цілим числом "
                                           "від 0 до 9007199254740991.");
            QVERIFY(!Record(form).Find(main));
        }

        // An adaptive run with a new seed. The text "99" in the seed field must be kept even
        // though the new-seed choice disables the field.
        script.NextModal([](QDialog& dialog) {
            Control<QRadioButton>(dialog, "adaptiveTrials")->click();
            Control<QSpinBox>(dialog, "digits")->setValue(1);
            Control<QRadioButton>(dialog, "newSeed")->click();
            Control<QLineEdit>(dialog, "seed")->setText("99");
            Control<QPushButton>(dialog, "runButton")->click();
        });
        script.NextModal([](QDialog&) {}); // the results window, closed
        RunMonteCarloCommand(form);
        const MonteCarloResults* kept = Record(form).Find(main);
        QVERIFY(kept);
        QVERIFY(kept->Adaptive);
        QCOMPARE(kept->Digits, 1);
        // An adaptive run counts whole blocks, so its trials are always blocks times block size.
        QCOMPARE(kept->Trials, kept->Blocks * kept->BlockSize);

        bool shownAgain = false;
        // The dialog opened again must show every choice of the last run, with the trials and seed
        // fields disabled.
        script.NextModal([&](QDialog& dialog) {
            shownAgain = Control<QRadioButton>(dialog, "adaptiveTrials")->isChecked() &&
                         !Control<QSpinBox>(dialog, "trials")->isEnabled() &&
                         Control<QSpinBox>(dialog, "digits")->value() == 1 &&
                         Control<QRadioButton>(dialog, "newSeed")->isChecked() &&
                         Control<QLineEdit>(dialog, "seed")->text() == "99" &&
                         !Control<QLineEdit>(dialog, "seed")->isEnabled();
            Control<QPushButton>(dialog, "cancelButton")->click();
        });
        // The seed of the kept run. After the cancel, the same seed shows that no new run replaced
        // it.
        const std::uint64_t seed = kept->Seed;
        RunMonteCarloCommand(form);
        QVERIFY(shownAgain);
        QCOMPARE(Record(form).Find(main)->Seed, seed); // cancelled: nothing ran
    }

    // Trials in which the model cannot be evaluated are counted and said; when none
    // succeeds the model's error ends the run and nothing is shown.
    void failedTrials_data()
    {
        QTest::addColumn<double>("mean");
        QTest::addColumn<bool>("shown");
        // ln needs a positive x. A mean of 0.5 with uncertainty 0.5 lets some trials fall at or
        // below zero; a mean of -5 is expected to leave none above it.
        QTest::newRow("some fail") << 0.5 << true;
        QTest::newRow("all fail") << -5.0 << false;
    }
    void failedTrials()
    {
        QFETCH(double, mean);
        QFETCH(bool, shown);
        MainWindow form;
        DialogScript script;
        Load(form, Model("ln(x)", mean, 0.5));
        QString failed, notes;
        script.NextModal(Choosing(10000, "3"));
        script.NextModal([&](QDialog& dialog) {
            // Row 1, column 1 of the results table holds the count of failed trials.
            failed = Control<QTableWidget>(dialog, "resultsTable")->item(1, 1)->text();
            notes = Control<QLabel>(dialog, "notes")->text();
        });
        RunMonteCarloCommand(form);
        const MonteCarloResults* kept = Record(form).Find(form.document().Main());
        QCOMPARE(kept != nullptr, shown);
        if (!shown) {
            // When every trial fails, only the options answer is used and one message box, the
            // model's error, is shown; the results answer stays queued.
            QCOMPARE(script.ModalActions.size(), std::size_t(1));
            QCOMPARE(script.Messages.size(), 1);
            return;
        }
        QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));
        QVERIFY(kept->FailedTrials > 0 && !kept->Clean());
        QCOMPARE(failed, QString::number(kept->FailedTrials));
        QVERIFY2(
            notes.startsWith(
                QString("У %1 з 10000 випробувань модель не обчислюється").arg(kept->FailedTrials)),
            qPrintable(notes));
    }

    // A long run shows the progress dialog; stopping it says so, shows no results and keeps
    // no run for the evaluation.
    void stoppedRunLeavesNoResults()
    {
        MainWindow form;
        DialogScript script;
        // A costly formula with 20 million trials keeps the run going long enough for the progress
        // dialog to appear.
        Load(form, Model("exp(sin(x))*cos(x)+ln(2+sin(x))+sqrt(3+cos(x))", 1, 0.1));
        int seenProgress = -1;
        // Polls every 20 ms until the progress dialog is visible and has moved, then clicks its
        // button. It captures itself by reference, so it must stay alive while its timers are
        // pending, which it does until the test ends.
        std::function<void()> stopWhenMoving = [&] {
            auto* dialog = form.findChild<QProgressDialog*>("calculationProgress");
            if (dialog && dialog->isVisible() && dialog->value() > 0) {
                seenProgress = dialog->value();
                Control<QPushButton>(*dialog, "")->click();
                return;
            }
            QTimer::singleShot(20, stopWhenMoving);
        };
        script.NextModal([&](QDialog& dialog) {
            // Started from the options answer, so the first poll runs once the run is under way
            // and the event loop turns.
            QTimer::singleShot(0, stopWhenMoving);
            Choosing(20'000'000, "5")(dialog);
        });
        // This answer stays unused unless results are shown; if they are, the test fails.
        script.NextModal([](QDialog&) { QFAIL("the results of a stopped run were shown"); });
        RunMonteCarloCommand(form);
        QVERIFY(seenProgress > 0);
        QCOMPARE(script.Messages.size(), 1);
        QVERIFY(script.LastMessage().startsWith("Обчислення перервано"));
        QVERIFY(!Record(form).Find(form.document().Main()));
        // The progress bar of the main window must be hidden again once the run stops.
        QVERIFY(!Control<QWidget>(form, "progressBar")->isVisibleTo(&form));
    }
};

// The class is declared in this file, so the moc output for Q_OBJECT is included here.
QTEST_MAIN(MonteCarloWindowTest)
#include "monte_carlo_window_test.moc"
