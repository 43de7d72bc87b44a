// What a user relies on in the main window, tried on the offscreen platform as a new user
// works: a calculation that cannot be done says so and leaves no results in force; results
// never outlive the document they were calculated from; modified work is offered for saving
// before it is replaced, and only then; a refused edit stores nothing; the options open with
// the format in force; an estimate carries the decimals of the uncertainty beside it; and
// each evaluation shows its own results or none.

#include "editor/correlation_grid.h"
#include "editor/correlation_page.h"
#include "editor/main_window.h"
#include "editor/source_page.h"
#include "model/evaluation_file.h"
#include "model/sources.h"
#include "output/budget_page.h"
#include "output/report.h"
#include "output/report_preview.h"
#include "output/wrap_grid.h"
#include "tests/editor/window_test_support.h"
#include "ui/dialogs.h"
#include "ui/interface_language.h"
#include "ui/labeled_edit.h"
#include "ui/settings.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <string>

using namespace tolvanta;
using namespace tolvanta::window_test;

namespace {

// A type A source whose standard deviation is given: its estimate and standard uncertainty
// are exactly value and u.
TypeASource Known(const char* name, double value, double u)
{
    return MakeTypeA("", name, "м", 0, u, {value});
}

// y = x + b with x known to 0.05 and b uniform on [0, 1].
Evaluation TwoSources()
{
    Evaluation eval("", "y", "м");
    eval.Formula = "x+b";
    eval.AddA(Known("x", 2, 0.05));
    eval.AddB(MakeTypeB("", "b", "м", 0, false, 0, 1, 0, DistKind::Uniform));
    eval.Correlation = {{1, 0}, {0, 1}};
    return eval;
}

// y = x + b + n with the computed source n = nestedFormula of c, c known to u.
Evaluation WithNestedSource(const char* nestedFormula, double c, double u)
{
    Evaluation main = TwoSources();
    main.Formula = "x+b+n";
    Evaluation nested("", "n", "м");
    nested.Formula = nestedFormula;
    nested.AddA(Known("c", c, u));
    main.AddC(nested);
    return main;
}

// The evaluation with another formula.
Evaluation WithFormula(Evaluation eval, std::string formula)
{
    eval.Formula = std::move(formula);
    return eval;
}

void Trigger(const QObject& form, const char* action)
{
    Control<QAction>(form, action)->trigger();
}

void Calculate(const QObject& form)
{
    Trigger(form, "calculateAction");
}

BudgetPage& Budget(const MainWindow& form)
{
    return *form.budgetPage();
}

// Results the document can rely on: shown, not marked, with Pareto and the report offered.
bool ResultsInForce(const MainWindow& form)
{
    return form.hasResults() && !Budget(form).ResultsOutOfDate() &&
           !Control<QLabel>(form, "outOfDateNotice")->isVisibleTo(form.budgetPage()) &&
           Control<WrapGrid>(form, "budgetGrid")->isEnabled() &&
           Control<QAction>(form, "paretoAction")->isEnabled() &&
           Control<QAction>(form, "reportAction")->isEnabled();
}

// Results still in sight for comparison, greyed under the notice, and nothing made of them.
bool ResultsMarkedOutOfDate(const MainWindow& form)
{
    return !form.hasResults() && Budget(form).ResultsOutOfDate() &&
           Control<QLabel>(form, "outOfDateNotice")->isVisibleTo(form.budgetPage()) &&
           !Control<WrapGrid>(form, "budgetGrid")->isEnabled() &&
           !Control<LabeledEdit>(form, "stdUncert")->isEnabled() &&
           !Control<QAction>(form, "paretoAction")->isEnabled() &&
           !Control<QAction>(form, "reportAction")->isEnabled();
}

// Whether the report command made a report: its preview would be the next modal window.
bool ReportMade(const QObject& form, DialogScript& script)
{
    bool previewed = false;
    NextReport(script, [&](QDialog& dialog) {
        previewed = qobject_cast<ReportPreview*>(&dialog) != nullptr;
    });
    Trigger(form, "reportAction");
    if (!previewed)
        script.ModalActions.clear();
    return previewed;
}

QString ProgressShown(const QWidget& form)
{
    return Control<QWidget>(form, "progressBar")->isVisibleTo(&form) ? "progress shown" : "";
}

} // namespace

class TrustTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_folder;

    QString Path(const QString& name) const { return m_folder.filePath(name); }

    // The evaluation written under the name and opened as the user's file.
    QString Open(MainWindow& form, const Evaluation& eval, const QString& name = "doc.tvl")
    {
        WriteEvaluationFile(Path(name).toStdString(), eval);
        if (!form.OpenFile(Path(name)))
            qFatal("could not open %s", qPrintable(name));
        return Path(name);
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        UseOwnSettings(m_folder);
        UseDeliveredData(TOLVANTA_DATA_DIR);
    }
    void init()
    {
        QLocale::setDefault(QLocale::c());
        QFile::remove(SettingsFilePath());
    }
    void cleanup() { UkrainianUi = true; }

    // F5 with a level of confidence the field itself refuses, typed and not yet left: the
    // field's message, nothing calculated, the results before marked out of date; with no
    // results before, none appear.
    void calculateChecksTheLevelOfConfidence_data()
    {
        QTest::addColumn<bool>("ukrainian");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("message");
        const QString uk = "Значення рівня довіри повинне бути від 0 до 1!";
        QTest::newRow("1.5") << true << "1.5" << uk;
        QTest::newRow("1") << true << "1" << uk;
        QTest::newRow("0") << true << "0" << uk;
        QTest::newRow("-0,5") << true << "-0,5" << uk;
        QTest::newRow("ru 1.5") << false << "1.5"
                                << "Значения уровня доверия должно быть от 0 до 1!";
    }
    void calculateChecksTheLevelOfConfidence()
    {
        QFETCH(bool, ukrainian);
        QFETCH(QString, level);
        QFETCH(QString, message);
        UkrainianUi = ukrainian;
        MainWindow form;
        DialogScript script;
        Open(form, TwoSources());
        Calculate(form);
        QVERIFY(ResultsInForce(form));
        const double k = form.document().Main().CoverageFactor;
        const QString shownK = Text(form, "coverageFactor");

        SetText(form, "confidence", level);
        Calculate(form);
        QCOMPARE(script.Messages, QStringList{message});
        QCOMPARE(form.document().Main().CoverageFactor, k);
        QCOMPARE(form.document().Main().Confidence, 0.95); // as stored and shown before
        QCOMPARE(Text(form, "coverageFactor"), shownK);
        QVERIFY(ResultsMarkedOutOfDate(form));
        QCOMPARE(ProgressShown(form), QString());

        MainWindow fresh;
        script.Messages.clear();
        SetText(fresh, "formula", "5");
        SetText(fresh, "confidence", level);
        Calculate(fresh);
        QCOMPARE(script.Messages, QStringList{message});
        QVERIFY(!fresh.hasResults());
        QCOMPARE(Text(fresh, "coverageFactor"), QString());
        QVERIFY(!Control<WrapGrid>(fresh, "budgetGrid")->isVisibleTo(&fresh));
    }

    // A calculation that fails after the formula or the result name was changed: its
    // message, and then no result of the document as it was is offered as one of the
    // document as it is, neither on the page nor in Pareto or the report; the progress
    // display is gone. The next calculation that completes puts everything back in force.
    void failedCalculationLeavesNoResultsInForce_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("message");
        QTest::newRow("division by zero at the estimates")
            << "P"
            << "V^2/(R-100)"
            << "Ділення на нуль при операції з плаваючою комою: 100 / 0, позиція 4";
        QTest::newRow("formula error") << "P"
                                       << "V^2/(R-100"
                                       << "";
        QTest::newRow("no result name")
            << ""
            << "V^2/R"
            << "Помилка. У вихідної змінної в формулі моделі повинна бути назва.";
    }
    void failedCalculationLeavesNoResultsInForce()
    {
        QFETCH(QString, name);
        QFETCH(QString, formula);
        QFETCH(QString, message);
        Evaluation wattage("", "P", "Вт");
        wattage.Formula = "V^2/R";
        wattage.AddA(Known("V", 10, 0.1));
        wattage.AddA(Known("R", 100, 0.2));
        MainWindow form;
        DialogScript script;
        Open(form, wattage);
        Calculate(form);
        QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));
        QVERIFY(ResultsInForce(form));
        const QString table = Control<WrapGrid>(form, "budgetGrid")->TabSeparatedText();

        SetText(form, "resultName", name);
        SetText(form, "formula", formula);
        QCOMPARE(ResultsInForce(form), formula == "V^2/R"); // a new name alone leaves them
        QString progressAtEditor = "no formula editor";
        script.NextModal([&](QDialog&) { progressAtEditor = ProgressShown(form); });
        Calculate(form);
        QCOMPARE(script.Messages.size(), 1);
        if (!message.isEmpty())
            QCOMPARE(script.LastMessage(), message);
        else // the formula editor opens at the error, with no calculation going on
            QCOMPARE(progressAtEditor, QString());
        script.ModalActions.clear();
        QVERIFY(ResultsMarkedOutOfDate(form));
        QCOMPARE(Control<WrapGrid>(form, "budgetGrid")->TabSeparatedText(), table);
        QVERIFY(!ReportMade(form, script));
        QCOMPARE(ProgressShown(form), QString());

        SetText(form, "resultName", "P");
        SetText(form, "formula", "V^2/R");
        script.Messages.clear();
        Calculate(form);
        QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));
        QVERIFY(ResultsInForce(form));
        QVERIFY(ReportMade(form, script));
    }

    // Stopping a calculation of the very document whose results are shown: they stay, as the
    // message says, but out of date, since no calculation of the document as it now stands
    // completed.
    void stoppedCalculationMarksTheResultsOutOfDate()
    {
        MainWindow form;
        DialogScript script;
        // Two observations: one degree of freedom, a long Student integration.
        Evaluation eval("", "y", "");
        eval.AddA(MakeTypeA("", "x", "", 0, 0, {1, 2}));
        Open(form, WithFormula(eval, "x"));
        Control<QComboBox>(form, "outDistribution")->setCurrentIndex(2); // Student
        SetText(form, "confidence", "0.999");                            // about two seconds
        Calculate(form);
        QVERIFY(ResultsInForce(form));
        const QString table = Control<WrapGrid>(form, "budgetGrid")->TabSeparatedText();
        const double k = form.document().Main().CoverageFactor;

        QTimer stopper;
        connect(&stopper, &QTimer::timeout, this, [&] {
            auto* dialog = form.findChild<QProgressDialog*>("calculationProgress");
            if (dialog && dialog->isVisible()) {
                stopper.stop();
                Control<QPushButton>(*dialog, "")->click();
            }
        });
        stopper.start(10);
        Calculate(form);
        stopper.stop();
        QCOMPARE(script.Messages.size(), 1);
        QVERIFY(script.LastMessage().startsWith("Обчислення перервано"));
        QCOMPARE(form.document().Main().CoverageFactor, k);
        QCOMPARE(Control<WrapGrid>(form, "budgetGrid")->TabSeparatedText(), table);
        QVERIFY(ResultsMarkedOutOfDate(form));
        QCOMPARE(ProgressShown(form), QString());
    }

    // Every way the user changes the document marks it modified, in the window title too;
    // a change of what the calculation reads marks the results shown out of date, while
    // the texts that describe them are printed as they stand. Saving clears the modified
    // mark but makes no results.
    void everyEditMarksTheDocument_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("outdates");
        for (const char* edit : {"description", "model description", "result name", "result unit"})
            QTest::newRow(edit) << QString(edit) << false;
        for (const char* edit : {"formula", "formula editor", "level of confidence",
                                 "output distribution", "source added", "nested evaluation added",
                                 "source changed", "source deleted", "correlation"})
            QTest::newRow(edit) << QString(edit) << true;
    }
    void everyEditMarksTheDocument()
    {
        QFETCH(QString, edit);
        QFETCH(bool, outdates);
        MainWindow form;
        DialogScript script;
        Open(form, TwoSources());
        QCOMPARE(form.windowTitle(), "doc.tvl[*] — Tolvanta");
        Calculate(form);
        QVERIFY(ResultsInForce(form));
        QVERIFY(!form.document().Modified);
        QVERIFY(!form.isWindowModified());

        auto sourcePage = [&] {
            Control<QTabWidget>(form, "pages")->setCurrentWidget(form.sourcePage());
        };
        auto confirm = [&] {
            script.Messages.clear();
            Trigger(form, "confirmChangesAction");
            QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));
            QVERIFY2(form.statusBar()->currentMessage().startsWith("Зміни зроблені"),
                     qPrintable(form.statusBar()->currentMessage()));
        };
        if (edit == "description")
            Control<QPlainTextEdit>(form, "description")->setPlainText("Зважування");
        else if (edit == "model description")
            Control<QPlainTextEdit>(form, "modelDescription")->setPlainText("m = x + b");
        else if (edit == "result name")
            TypeAndLeave(form, "resultName", "z");
        else if (edit == "formula")
            SetText(form, "formula", "x-b");
        else if (edit == "result unit")
            SetText(form, "resultUnit", "кг");
        else if (edit == "formula editor") {
            script.NextModal([](QDialog& dialog) {
                Control<QLineEdit>(dialog, "formula")->setText("x*b");
                Control<QToolButton>(dialog, "okButton")->click();
            });
            Control<QPushButton>(form, "editFormulaButton")->click();
            QCOMPARE(Text(form, "formula"), "x*b");
        } else if (edit == "level of confidence")
            SetText(form, "confidence", "0.99");
        else if (edit == "output distribution")
            Control<QComboBox>(form, "outDistribution")->setCurrentIndex(0);
        else if (edit == "source added" || edit == "nested evaluation added") {
            sourcePage();
            script.NextModal(TypingName("c"));
            Trigger(form, "addSourceAction");
            auto* kind = Control<QComboBox>(form, "sourceKind");
            const int item = edit == "source added" ? 0 : 2;
            kind->setCurrentIndex(item);
            emit kind->activated(item);
            if (item == 0) {
                SetText(form, "observationCount", "2");
                script.NextModal(TypingObservations({"1", "2"}));
                Control<QPushButton>(form, "enterValuesButton")->click();
            }
            confirm();
            QCOMPARE(form.document().Main().CountAll(), 3);
        } else if (edit == "source changed") {
            sourcePage();
            Control<QComboBox>(form, "sourceChoice")->setEditText("b");
            SetText(form, "sourceUnit", "кг");
            confirm();
            QCOMPARE(form.document().Main().GetB(0).Unit, "кг");
        } else if (edit == "source deleted") {
            sourcePage();
            Control<QComboBox>(form, "sourceChoice")->setEditText("b");
            Trigger(form, "deleteSourceAction");
            QCOMPARE(form.document().Main().CountAll(), 1);
        } else if (edit == "correlation") {
            CorrelationPage* page = form.correlationPage();
            Control<QTabWidget>(form, "pages")->setCurrentWidget(page);
            Control<QComboBox>(*page, "firstSource")->setEditText("x");
            Control<QComboBox>(*page, "secondSource")->setEditText("b");
            Control<QLineEdit>(*page, "coefficient")->setText("0.5");
            Control<QPushButton>(*page, "setCoefficientButton")->click();
            QCOMPARE(page->Grid().Cell(1, 2), "0.5");
        }
        QVERIFY(form.document().Modified);
        QVERIFY(form.isWindowModified());
        QCOMPARE(ResultsMarkedOutOfDate(form), outdates);
        QCOMPARE(ResultsInForce(form), !outdates);

        script.Messages.clear();
        Trigger(form, "saveAction");
        QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));
        QCOMPARE(form.statusBar()->currentMessage(), "Успішно збережено!");
        QVERIFY(!form.document().Modified);
        QVERIFY(!form.isWindowModified());
        QCOMPARE(ResultsMarkedOutOfDate(form), outdates);
    }

    // Looking, calculating and moving between evaluations change nothing of the document;
    // New and an example start unmodified, without a file name in the title.
    void viewingLeavesTheDocumentUnmodified()
    {
        const Evaluation main = WithNestedSource("2*c", 1, 0.01);
        MainWindow form;
        form.show();
        DialogScript script;
        Open(form, main);
        auto* pages = Control<QTabWidget>(form, "pages");
        for (int page = 0; page < pages->count(); ++page)
            pages->setCurrentIndex(page);
        Calculate(form);
        Trigger(form, "paretoAction");
        Control<QListWidget>(form, "evaluationList")->setCurrentRow(1);
        Calculate(form);
        Control<QListWidget>(form, "evaluationList")->setCurrentRow(0);
        Trigger(form, "optionsAction");
        QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));
        QVERIFY(!form.document().Modified);
        QVERIFY(!form.isWindowModified());

        Trigger(form, "newAction");
        QCOMPARE(form.windowTitle(), "Tolvanta[*]");
        QVERIFY(!form.document().Modified);
        Trigger(form, "weighingExample");
        QCOMPARE(form.windowTitle(), "Tolvanta[*]");
        QVERIFY(!form.document().Modified);
    }

    // A new document saved at the question, but its save dialog cancelled: New leaves the
    // work where it was.
    void cancelledSaveKeepsTheWork()
    {
        MainWindow form;
        DialogScript script;
        SetText(form, "formula", "a+b");
        QVERIFY(form.document().Modified);
        QCOMPARE(form.windowTitle(), "Tolvanta[*]");
        QVERIFY(form.isWindowModified());
        script.NextModal(Press("saveAndExitButton"));
        script.NextFileName({});
        Trigger(form, "newAction");
        QCOMPARE(script.FileDialogs.size(), 1);
        QCOMPARE(Text(form, "formula"), "a+b");
        QVERIFY(form.document().Modified);
    }

    // "Додати нову..." under a name that exists is refused; the name field then emptied is
    // refused too, with its own message: no nameless source anywhere.
    void sourceWithoutANameIsRefused_data()
    {
        QTest::addColumn<bool>("ukrainian");
        QTest::newRow("uk") << true;
        QTest::newRow("ru") << false;
    }
    void sourceWithoutANameIsRefused()
    {
        QFETCH(bool, ukrainian);
        UkrainianUi = ukrainian;
        MainWindow form;
        DialogScript script;
        Open(form, TwoSources());
        Control<QTabWidget>(form, "pages")->setCurrentWidget(form.sourcePage());
        script.NextModal(TypingName("x"));
        Trigger(form, "addSourceAction");
        script.Messages.clear();
        Trigger(form, "confirmChangesAction");
        QCOMPARE(script.Messages, QStringList{ukrainian ? "Така змінна вже є.Джерело не створено. "
                                                          "Зміни не зроблені."
                                                        : "Такая переменная уже есть. Источник не "
                                                          "создан. Изменения не сделаны."});
        SetText(form, "sourceName", "");
        script.Messages.clear();
        Trigger(form, "confirmChangesAction");
        QCOMPARE(script.Messages,
                 QStringList{ukrainian ? "Змінна повинна мати назву. Зміни не зроблені."
                                       : "Переменная должна иметь название. Изменения не "
                                         "сделаны."});
        QCOMPARE(form.document().Main().CountAll(), 2);
        QCOMPARE(form.correlationPage()->Grid().Size(), 3);
        QVERIFY(!form.document().Modified);
    }

    // A coefficient refused on the correlation page never reaches the matrix: nothing is
    // modified, the results stay in force and the next calculation runs.
    void refusedCoefficientChangesNothing_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("coefficient");
        QTest::addColumn<QString>("message");
        const QString range = "Значення коефіцієнту кореляції повинне бути значення від -1 до 1!";
        QTest::newRow("1.5") << "x"
                             << "b"
                             << "1.5" << range;
        QTest::newRow("-1.01") << "b"
                               << "x"
                               << "-1.01" << range;
        QTest::newRow("no number") << "x"
                                   << "b"
                                   << "abc"
                                   << "abc - не число! Помилка.";
        QTest::newRow("diagonal")
            << "x"
            << "x"
            << "0.5"
            << "Коефіцієнт кореляції змінної з самою собою завжди дорівнює 1.";
        QTest::newRow("diagonal at 1") << "b"
                                       << "b"
                                       << "1"
                                       << "";
    }
    void refusedCoefficientChangesNothing()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, coefficient);
        QFETCH(QString, message);
        MainWindow form;
        DialogScript script;
        Open(form, TwoSources());
        Calculate(form);
        CorrelationPage* page = form.correlationPage();
        Control<QTabWidget>(form, "pages")->setCurrentWidget(page);
        const CorrelationGrid& grid = page->Grid();
        auto cells = [&] {
            QStringList all;
            for (int row = 0; row < grid.Size(); ++row)
                for (int col = 0; col < grid.Size(); ++col)
                    all << grid.Cell(col, row);
            return all;
        };
        const QStringList before = cells();
        Control<QComboBox>(*page, "firstSource")->setEditText(first);
        Control<QComboBox>(*page, "secondSource")->setEditText(second);
        Control<QLineEdit>(*page, "coefficient")->setText(coefficient);
        Control<QPushButton>(*page, "setCoefficientButton")->click();
        QCOMPARE(script.Messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(cells(), before);
        QVERIFY(!form.document().Modified);
        QVERIFY(ResultsInForce(form));
        script.Messages.clear();
        Calculate(form);
        QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));
        QCOMPARE(form.document().Main().Correlation, DoubleMatrix({{1, 0}, {0, 1}}));
    }

    // Ctrl+T opens with the format numbers are shown in, so confirming it at once is
    // accepted and keeps the numbers as they were.
    void optionsOpenWithTheFormatInForce_data()
    {
        QTest::addColumn<QStringList>("stored"); // Format, Digits, Precision; empty: none
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("digits");
        QTest::newRow("no settings") << QStringList{} << "ordinaryForm"
                                     << "4";
        QTest::newRow("ordinary 2") << QStringList{"2", "2", "6"} << "ordinaryForm"
                                    << "2";
        QTest::newRow("exponential 3") << QStringList{"1", "2", "4"} << "exponentialForm"
                                       << "3";
    }
    void optionsOpenWithTheFormatInForce()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, form);
        QFETCH(QString, digits);
        const char* keys[] = {"Format", "Digits", "Precision"};
        for (int i = 0; i < stored.size(); ++i)
            WriteSetting("OutFormat", keys[i], stored[i]);
        const QString shown = FormatValue(3.14159265);
        MainWindow window;
        DialogScript script;
        QString checked, typed;
        int result = -1;
        script.NextModal([&](QDialog& dialog) {
            checked = Control<QRadioButton>(dialog, "ordinaryForm")->isChecked()
                          ? "ordinaryForm"
                          : "exponentialForm";
            typed = Control<LabeledEdit>(dialog, checked == "ordinaryForm" ? "ordinaryDigits"
                                                                           : "exponentialDigits")
                        ->text();
            Control<QPushButton>(dialog, "confirmButton")->click();
            result = dialog.result();
        });
        Trigger(window, "optionsAction");
        QCOMPARE(checked, form);
        QCOMPARE(typed, digits);
        QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(FormatValue(3.14159265), shown);
    }

    // The weighing example: the estimate 10 000.025 g beside its uncertainties keeps their
    // decimals in the budget's result row and the report's result line, and the relative
    // uncertainties keep two significant digits.
    void estimateCarriesTheDecimalsOfItsUncertainty_data()
    {
        QTest::addColumn<bool>("ukrainian");
        QTest::addColumn<QString>("statement");
        QTest::newRow("uk") << true << "Результат вимірювання: m_X = (10000.025 ± 0.059) г";
        QTest::newRow("ru") << false << "Результат измерения: m_X = (10000.025 ± 0.059) г";
    }
    void estimateCarriesTheDecimalsOfItsUncertainty()
    {
        QFETCH(bool, ukrainian);
        QFETCH(QString, statement);
        UkrainianUi = ukrainian;
        MainWindow form;
        DialogScript script;
        Trigger(form, "weighingExample");
        Calculate(form);
        QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));
        WrapGrid* grid = Control<WrapGrid>(form, "budgetGrid");
        const int last = grid->rowCount() - 1;
        QCOMPARE(grid->Cell(last, 1), "10000.025 г");
        QCOMPARE(grid->Cell(last, 2), "0.0293 г");
        QCOMPARE(Text(form, "relativeStdUncert"), "0.00029%");
        QCOMPARE(Text(form, "relativeExpandedUncert"), "0.00059%");
        QVERIFY2(Text(form, "statement").startsWith(statement.section(": ", 1)),
                 qPrintable(Text(form, "statement")));

        QStringList items;
        NextReport(script, [&](QDialog& dialog) {
            if (auto* preview = qobject_cast<ReportPreview*>(&dialog))
                for (const PreparedPage& sheet : preview->Report().PreparedPages())
                    for (const PreparedItem& item : sheet.Items)
                        items << item.Lines.join(' ');
        });
        Trigger(form, "reportAction");
        const QString printed = items.join(' ');
        QVERIFY2(printed.contains("2.0001 * 0.02926 г = 0.0585 г"), qPrintable(items.join(" | ")));
        QVERIFY(printed.contains(statement.section(": ", 1)));
        QVERIFY(!printed.contains("10000 +/-"));
    }

    // After a calculation of the main evaluation, a nested one shows none of its parent's
    // results, and no Pareto or report is offered for it until it is calculated itself.
    void eachEvaluationShowsItsOwnResultsOrNone()
    {
        const Evaluation main = WithNestedSource("3*c", 2, 0.1);
        MainWindow form;
        DialogScript script;
        Open(form, main);
        Calculate(form);
        QVERIFY(ResultsInForce(form));
        QVERIFY(!Text(form, "relativeStdUncert").isEmpty());

        Control<QListWidget>(form, "evaluationList")->setCurrentRow(1);
        for (const char* result :
             {"coverageFactor", "stdUncert", "expandedUncert", "relativeStdUncert",
              "relativeExpandedUncert", "welchSatterthwaite", "statement"})
            QVERIFY2(Text(form, result).isEmpty(), result);
        QCOMPARE(Control<QLabel>(form, "distributionSentence")->text(), QString());
        QVERIFY(!Control<LabeledEdit>(form, "effDegFree")->isVisibleTo(&form));
        QCOMPARE(Control<WrapGrid>(form, "budgetGrid")->Cell(1, 0), QString());
        QVERIFY(!form.hasResults());
        QVERIFY(!Control<QAction>(form, "reportAction")->isEnabled());
        QVERIFY(!Control<QAction>(form, "paretoAction")->isEnabled());

        Calculate(form);
        QVERIFY(ResultsInForce(form));
        QCOMPARE(Text(form, "relativeStdUncert"), "5%"); // u = 0.3 of n = 6
        QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));
    }

    // Last of all, since a window closed ends the application's event loops: New, Open, an
    // example and Exit ask the three-button question under their own caption when, and only
    // when, the document was modified: "Повернутися" keeps the work as it is,
    // "Ні" lets it go, "Так" saves it first.
    void replacingTheDocumentAsksOnlyForModifiedWork_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("answer"); // empty: the document was not modified
        const std::pair<const char*, const char*> commands[] = {
            {"newAction", "Новий"},
            {"openAction", "Відкрити"},
            {"weighingExample", "Просте зважування"},
            {"exit", "Вихід"}};
        for (const auto& [command, caption] : commands)
            for (const char* answer :
                 {"", "returnToWorkButton", "exitWithoutSavingButton", "saveAndExitButton"})
                QTest::addRow("%s %s", command, *answer ? answer : "unmodified")
                    << command << caption << answer;
    }
    void replacingTheDocumentAsksOnlyForModifiedWork()
    {
        QFETCH(QString, command);
        QFETCH(QString, caption);
        QFETCH(QString, answer);
        WriteEvaluationFile(Path("other.tvl").toStdString(), WithFormula(TwoSources(), "b"));
        MainWindow form;
        form.show();
        DialogScript script;
        const QString path = Open(form, TwoSources());
        if (!answer.isEmpty())
            SetText(form, "formula", "x*2");

        QString asked;
        script.NextModal([&](QDialog& dialog) {
            asked = dialog.windowTitle();
            if (!answer.isEmpty())
                Control<QPushButton>(dialog, answer.toLatin1().constData())->click();
        });
        script.NextFileName(Path("other.tvl"));
        bool replaced = false;
        if (command == "exit") {
            replaced = form.close();
        } else {
            Trigger(form, command.toLatin1().constData());
            replaced = Text(form, "formula") != (answer.isEmpty() ? "x+b" : "x*2");
        }
        QCOMPARE(asked, answer.isEmpty() ? QString() : caption);
        QCOMPARE(replaced, answer != "returnToWorkButton");
        if (answer == "returnToWorkButton") {
            QVERIFY(form.document().Modified);
            QCOMPARE(form.currentFileName(), path);
        } else if (command != "exit") {
            QVERIFY(!form.document().Modified);
            QVERIFY(!form.isWindowModified());
        }
        const bool saved = ReadEvaluationFile(path.toStdString())->Formula == "x*2";
        QCOMPARE(saved, answer == "saveAndExitButton");
        if (command == "exit")
            QCOMPARE(form.closeAllowed(), replaced);
        if (command == "openAction" && replaced)
            QCOMPARE(form.windowTitle(), "other.tvl[*] — Tolvanta");
    }
};

QTEST_MAIN(TrustTest)
#include "trust_test.moc"
