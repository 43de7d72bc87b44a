// The Calculate command driven through the main window on the offscreen platform: the
// budget table, the results panel, the Pareto window, the failure paths, a stopped long
// calculation, and the example documents against the batch tool.

#include "app/cli/cli.h"
#include "editor/main_window.h"
#include "model/calculation.h"
#include "model/evaluation_file.h"
#include "model/sources.h"
#include "output/budget_page.h"
#include "output/calculate_command.h"
#include "output/hint_window.h"
#include "output/pareto_window.h"
#include "output/wrap_grid.h"
#include "tests/editor/window_test_support.h"
#include "ui/data_files.h"
#include "ui/dialogs.h"
#include "ui/interface_language.h"
#include "ui/labeled_edit.h"
#include "ui/settings.h"

#include <QAction>
#include <QApplication>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStackedBarSeries>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <iterator>
#include <memory>
#include <sstream>

using namespace tolvanta;
using namespace tolvanta::window_test;

namespace {

WrapGrid* Grid(const QObject& form)
{
    return Control<WrapGrid>(form, "budgetGrid");
}

QStringList Row(const QObject& form, int row)
{
    QStringList cells;
    for (int c = 0; c < Grid(form)->columnCount(); ++c)
        cells << Grid(form)->Cell(row, c);
    return cells;
}

QStringList Column(const QObject& form, int col)
{
    QStringList cells;
    for (int r = 0; r < Grid(form)->rowCount(); ++r)
        cells << Grid(form)->Cell(r, col);
    return cells;
}

void Calculate(const QObject& form)
{
    Control<QAction>(form, "calculateAction")->trigger();
}

// A type A source whose standard deviation is given: its estimate and standard uncertainty
// are exactly value and u.
TypeASource Known(const char* name, double value, double u, const char* unit = "м")
{
    return MakeTypeA("", name, unit, 0, u, {value});
}

Evaluation Model(const char* outName, const char* formula,
                 const std::vector<TypeASource>& sources = {}, const char* unit = "м")
{
    Evaluation eval("", outName, unit);
    eval.Formula = formula;
    for (const TypeASource& s : sources)
        eval.AddA(s);
    return eval;
}

ParetoWindow& Pareto(const QObject& form)
{
    return *Control<ParetoWindow>(form, "paretoWindow");
}

} // namespace

class BudgetWindowTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_folder;

    void Load(MainWindow& form, const Evaluation& main) { LoadAsDocument(form, main, m_folder); }

  private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        UseOwnSettings(m_folder);
        UseDeliveredData(TOLVANTA_DATA_DIR);
    }

    void init() { QLocale::setDefault(QLocale::c()); }

    // Without sources: the header and the result row, no bars, results shown; Student's
    // distribution is picked with infinite degrees of freedom.
    void evaluationWithoutSources()
    {
        MainWindow form;
        DialogScript script;
        Load(form, Model("y", "5"));
        Calculate(form);
        QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));
        QVERIFY(form.hasResults());
        QVERIFY(Control<QAction>(form, "paretoAction")->isEnabled());
        QVERIFY(Grid(form)->isVisibleTo(&form));
        QCOMPARE(Grid(form)->rowCount(), 2);
        QCOMPARE(Row(form, 0), (QStringList{"Змінна", "Приписане значення", "Станд. невизначеність",
                                            "Розподіл імовір.", "Ст. свободи", "Коеф. чутливості",
                                            "Вклад в невизначеність", "Частка дисперсії, %"}));
        QCOMPARE(Row(form, 1), (QStringList{"y", "5 м", "0 м", "", "", "", "", ""}));
        QCOMPARE(Control<QTabWidget>(form, "pages")->currentWidget(),
                 Control<QWidget>(form, "budgetPage"));
        QCOMPARE(Control<CalculateCommand>(form, "calculateCommand")->ContributionSum(), 0.0);
        QVERIFY(Pareto(form).Bars().empty());
        QCOMPARE(Pareto(form).BarSeries()->count(), 0);
        QVERIFY(Control<LabeledEdit>(form, "effDegFree")->isVisibleTo(&form));
        QCOMPARE(Text(form, "effDegFree"), "Безмежність");
        QVERIFY(Control<QLabel>(form, "distributionSentence")->text().contains("Ст'юдента"));
        QVERIFY(!Control<QLabel>(form, "progressLabel")->isVisibleTo(&form));
        QVERIFY(!Control<QWidget>(form, "progressBar")->isVisibleTo(&form));
    }

    // The source rows in both languages: units (one trailing space without one), degrees
    // of freedom ("infinite" for a given standard deviation, n - 1 otherwise), the normal
    // distribution, sensitivity and contribution without unit; the Russian table is wider
    // at the left and taller at the top.
    void sourceRows_data()
    {
        QTest::addColumn<bool>("ukrainian");
        QTest::newRow("uk") << true;
        QTest::newRow("ru") << false;
    }
    void sourceRows()
    {
        QFETCH(bool, ukrainian);
        UkrainianUi = ukrainian;
        MainWindow form;
        QCOMPARE(Grid(form)->ColWidth(0), ukrainian ? 64 : 67);
        QCOMPARE(Grid(form)->ColWidth(6), ukrainian ? 135 : 132);
        QCOMPARE(Grid(form)->RowHeight(0), ukrainian ? 24 : 33);
        DialogScript script;
        Load(form, Model("y", "2*a+b",
                         {Known("a", 1.5, 0.25),
                          MakeTypeA("", "b", "", 0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10})}));
        Calculate(form);
        QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));
        const QString normal = ukrainian ? "Нормальний" : "Нормальное";
        QCOMPARE(Row(form, 1),
                 (QStringList{"a", "1.50 м", "0.25 м", normal,
                              ukrainian ? "Безмежність" : "Бесконечность", "2.0", "0.50", "21.4"}));
        QCOMPARE(Row(form, 2),
                 (QStringList{"b", "5.50 ", "0.9574 ", normal, "9", "1.0", "0.9574", "78.6"}));
        // The estimate reaches the second significant digit of the uncertainty beside it.
        QCOMPARE(Row(form, 3).mid(0, 3), (QStringList{"y", "8.5 м", "1.0801 м"}));
        QCOMPARE(Grid(form)->Cell(0, 0), ukrainian ? "Змінна" : "Переменная");
        // The sizes grow to the font in use: every word fits its column, never less than
        // designed.
        const QFontMetrics metrics(Grid(form)->font());
        for (int c = 0; c < Grid(form)->columnCount(); ++c) {
            QVERIFY(Grid(form)->ColWidth(c) >= 64);
            for (const QString& cell : Column(form, c))
                for (const QString& word : cell.split(' '))
                    QVERIFY2(metrics.horizontalAdvance(word) < Grid(form)->ColWidth(c),
                             qPrintable(word));
        }
        QVERIFY(Grid(form)->RowHeight(0) >= (ukrainian ? 24 : 33));
        QVERIFY(Grid(form)->RowHeight(0) >= 2 * metrics.height()); // two-line headers
        QCOMPARE(Grid(form)->RowHeight(1), 24);
        UkrainianUi = true;
    }

    // A nested evaluation selected in the list is calculated on its own.
    void nestedEvaluationOnItsOwn()
    {
        Evaluation nested = Model("n", "3*c", {Known("c", 2, 0.1)}, "кг");
        Evaluation main = Model("y", "n+d", {Known("d", 1, 0.1)});
        main.AddC(nested);
        MainWindow form;
        DialogScript script;
        Load(form, main);
        Control<QListWidget>(form, "evaluationList")->setCurrentRow(1);
        Calculate(form);
        QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));
        QCOMPARE(Column(form, 0), (QStringList{"Змінна", "c", "n"}));
        QCOMPARE(Row(form, 2).mid(0, 3), (QStringList{"n", "6.00 кг", "0.30 кг"}));
        QCOMPARE(form.document().Main().Value, 0.0); // the main evaluation was not calculated
    }

    // The relative uncertainties: u_c = 0.05 with y = 2 and y = -2 in two locales, and y = 0,
    // where they cannot be formed while every other result is shown.
    void relativeUncertainties_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("stdUncert");
        const QLocale comma(QLocale::Ukrainian, QLocale::Ukraine);
        QTest::newRow("y = 2") << "x" << QLocale::c() << "2.5%"
                               << "0.050 м";
        QTest::newRow("y = 2, decimal comma") << "x" << comma << "2,5%"
                                              << "0,050 м";
        QTest::newRow("y = -2") << "-x" << QLocale::c() << "-2.5%"
                                << "0.050 м";
        QTest::newRow("y = 0") << "x-2" << QLocale::c() << "Неможливо обчислити"
                               << "0.050 м";
    }
    void relativeUncertainties()
    {
        QFETCH(QString, formula);
        QFETCH(QLocale, locale);
        QFETCH(QString, relative);
        QFETCH(QString, stdUncert);
        QLocale::setDefault(locale);
        MainWindow form;
        DialogScript script;
        Load(form, Model("y", formula.toUtf8().constData(), {Known("x", 2, 0.05)}));
        Control<QComboBox>(form, "outDistribution")->setCurrentIndex(0); // normal
        Calculate(form);
        QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));
        QCOMPARE(Text(form, "relativeStdUncert"), relative);
        QCOMPARE(Text(form, "stdUncert"), stdUncert);
        QVERIFY(!Text(form, "expandedUncert").isEmpty());
        QVERIFY(!Text(form, "coverageFactor").isEmpty());
        if (relative.startsWith("Н"))
            QCOMPARE(Text(form, "relativeExpandedUncert"), relative);
        QVERIFY(!Control<LabeledEdit>(form, "effDegFree")->isVisibleTo(&form));
        QVERIFY(Control<QLabel>(form, "distributionSentence")->text().contains("нормального"));
        QVERIFY(form.hasResults());
    }

    // P = V^2/(R + dR) with V from five readings. The statement, in the locale's decimal
    // separator, and Welch-Satterthwaite's degrees of freedom are shown whatever the output
    // distribution, read-only but selectable; the caution stands beside the results only
    // when the automatic choice took the normal distribution.
    void statementAndCoverageCaution_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("distribution"); // item of the output distribution list
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("degrees");
        QTest::addColumn<QString>("caution");
        const QLocale comma(QLocale::Ukrainian, QLocale::Ukraine);
        const int normal = 0, automatic = 3;
        QTest::newRow("automatic")
            << QLocale::c() << automatic << "P = (1.000 ± 0.029) Вт, k = 2.00, p = 0.9545"
            << "4.3"
            << "Увага: ефективне число ступенів свободи мале (ν_eff ≈ 4.3): "
               "автоматично обрано k = 2.00, а за розподілом Ст'юдента "
               "k = 2.87 і U = 0.041 Вт.";
        QTest::newRow("automatic, decimal comma")
            << comma << automatic << "P = (1,000 ± 0,029) Вт, k = 2,00, p = 0,9545"
            << "4,3"
            << "Увага: ефективне число ступенів свободи мале (ν_eff ≈ 4,3): автоматично обрано "
               "k = 2,00, а за розподілом Ст'юдента k = 2,87 і U = 0,041 Вт.";
        QTest::newRow("normal chosen")
            << QLocale::c() << normal << "P = (1.000 ± 0.029) Вт, k = 2.00, p = 0.9545"
            << "4.3"
            << "";
    }
    void statementAndCoverageCaution()
    {
        QFETCH(QLocale, locale);
        QFETCH(int, distribution);
        QFETCH(QString, statement);
        QFETCH(QString, degrees);
        QFETCH(QString, caution);
        QLocale::setDefault(locale);
        Evaluation eval("", "P", "Вт");
        eval.Formula = "V^2/(R+dR)";
        eval.AddA(MakeTypeA("", "V", "V", 0, 0, {10.0, 10.1, 9.9, 10.2, 9.8}));
        eval.AddB(MakeTypeB("", "R", "Ohm", 0, true, 0.9545, 100, 0.4, DistKind::Normal));
        eval.AddB(MakeTypeB("", "dR", "Ohm", 0, true, 0, 0.32, 0, DistKind::Uniform));
        eval.Confidence = 0.9545;
        MainWindow form;
        DialogScript script;
        Load(form, eval);
        Control<QComboBox>(form, "outDistribution")->setCurrentIndex(distribution);
        Calculate(form);
        QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));
        QCOMPARE(Text(form, "statement"), statement);
        QCOMPARE(Text(form, "welchSatterthwaite"), degrees);
        QVERIFY(Control<LabeledEdit>(form, "statement")->Edit()->isReadOnly());
        auto* label = Control<QLabel>(form, "coverageWarning");
        QCOMPARE(label->text(), caution);
        QCOMPARE(label->isVisibleTo(&form), !caution.isEmpty());
        QVERIFY(label->textInteractionFlags() & Qt::TextSelectableByMouse);

        // Another document opened empties them all.
        Load(form, Model("y", "5"));
        QVERIFY(Text(form, "statement").isEmpty());
        QVERIFY(Text(form, "welchSatterthwaite").isEmpty());
        QVERIFY(!label->isVisibleTo(&form));
    }

    // Sources the formula leaves out are named in a line under the results, with no
    // message box, in the interface language, which it follows when that changes; the
    // numbers are those without them.
    void unusedSourcesLine_data()
    {
        QTest::addColumn<bool>("ukrainian");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("unused");
        QTest::newRow("all used") << true << "a*ab+b"
                                  << "";
        QTest::newRow("one left out") << true << "a*ab"
                                      << "b";
        QTest::newRow("prefix names, Russian") << false << "b"
                                               << "a, ab";
    }
    void unusedSourcesLine()
    {
        QFETCH(bool, ukrainian);
        QFETCH(QString, formula);
        QFETCH(QString, unused);
        const bool saved = UkrainianUi;
        UkrainianUi = ukrainian;
        const auto restore = qScopeGuard([saved] { UkrainianUi = saved; });
        auto line = [&unused](bool inUkrainian) {
            if (unused.isEmpty())
                return QString();
            return (inUkrainian ? "Джерела, яких немає у формулі моделі: "
                                : "Источники, которых нет в формуле модели: ") +
                   unused;
        };
        const std::vector<TypeASource> sources = {Known("a", 2, 0.1), Known("ab", 3, 0.2),
                                                  Known("b", 5, 0.3)};
        MainWindow form;
        DialogScript script;
        Load(form, Model("y", "a*ab", sources));
        Calculate(form);
        const QString usedOnly = Text(form, "stdUncert");

        Load(form, Model("y", formula.toUtf8().constData(), sources));
        Calculate(form);
        QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));
        auto* label = Control<QLabel>(form, "unusedSources");
        QCOMPARE(label->text(), line(ukrainian));
        QCOMPARE(label->isVisibleTo(&form), !unused.isEmpty());
        if (formula == "a*ab")
            QCOMPARE(Text(form, "stdUncert"), usedOnly);

        UkrainianUi = !ukrainian;
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(form.budgetPage(), &change);
        QCOMPARE(label->text(), line(!ukrainian));

        // Another document opened takes the line away with the results.
        Load(form, Model("y", "5"));
        QVERIFY(label->text().isEmpty());
        QVERIFY(!label->isVisibleTo(&form));
    }

    // A formula error, in the evaluation itself or in a nested one: the message, then the
    // formula editor with the formula shown and the faulty text selected (an unknown name
    // whole, and named in the message), then the model page; nothing is displayed as a
    // result.
    void formulaErrorSelectsTheFaultyCharacter_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("nested");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("told");
        QTest::newRow("own formula") << "a+10)"
                                     << ""
                                     << ")"
                                     << " 5.";
        QTest::newRow("nested formula") << "n*2+a"
                                        << "a+10)"
                                        << "a"
                                        << " 5.";
        QTest::newRow("unknown name") << "a+zz*2"
                                      << ""
                                      << "zz"
                                      << "(змінну): zz.";
    }
    void formulaErrorSelectsTheFaultyCharacter()
    {
        QFETCH(QString, formula);
        QFETCH(QString, nested);
        QFETCH(QString, selected);
        QFETCH(QString, told);
        Evaluation main = Model("y", formula.toUtf8().constData(), {Known("a", 1, 0.1)});
        if (!nested.isEmpty())
            main.AddC(Model("n", nested.toUtf8().constData(), {Known("a", 1, 0.1)}));
        MainWindow form;
        DialogScript script;
        Load(form, main);
        QString edited, inEditor;
        script.NextModal([&](QDialog& editor) {
            auto* field = Control<QLineEdit>(editor, "formula");
            edited = field->text();
            inEditor = field->text().mid(field->selectionStart(), field->selectedText().size());
        });
        Calculate(form);
        QCOMPARE(script.Messages.size(), 1);
        QVERIFY2(script.LastMessage().contains(told), qPrintable(script.LastMessage()));
        QCOMPARE(edited, formula);
        QCOMPARE(inEditor, selected);
        QCOMPARE(Control<QTabWidget>(form, "pages")->currentWidget(),
                 Control<QWidget>(form, "modelPage"));
        QVERIFY(!form.hasResults());
        QVERIFY(!Grid(form)->isVisibleTo(&form));
    }

    // Looking at a nested evaluation and coming back keeps the results of the evaluation left
    // while its inputs stay as they were, marked out of date if they were; a change of the
    // nested model changes the parent's inputs, and its results are gone.
    void resultsKeptPerEvaluation_data()
    {
        QTest::addColumn<QString>("parentFormula");
        QTest::addColumn<QString>("nestedFormula");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("inForce");
        QTest::newRow("nothing changed") << ""
                                         << "" << true << true;
        QTest::newRow("parent edited before") << "a-n"
                                              << "" << true << false;
        QTest::newRow("nested model changed") << ""
                                              << "3*b" << false << false;
    }
    void resultsKeptPerEvaluation()
    {
        QFETCH(QString, parentFormula);
        QFETCH(QString, nestedFormula);
        QFETCH(bool, kept);
        QFETCH(bool, inForce);
        Evaluation main = Model("y", "a+n", {Known("a", 1, 0.1)});
        main.AddC(Model("n", "2*b", {Known("b", 3, 0.2)}));
        MainWindow form;
        DialogScript script;
        Load(form, main);
        Calculate(form);
        const QString table = Grid(form)->TabSeparatedText();
        const QString u = Text(form, "stdUncert");
        if (!parentFormula.isEmpty())
            SetText(form, "formula", parentFormula);
        auto* page = Control<BudgetPage>(form, "budgetPage");
        auto* list = Control<QListWidget>(form, "evaluationList");
        list->setCurrentRow(1);
        QVERIFY(!page->ResultsShown());
        QVERIFY(!form.hasResults());
        if (!nestedFormula.isEmpty())
            SetText(form, "formula", nestedFormula);
        list->setCurrentRow(0);
        QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));
        QCOMPARE(page->ResultsShown(), kept);
        QCOMPARE(form.hasResults(), inForce);
        if (!kept)
            return;
        QCOMPARE(Grid(form)->TabSeparatedText(), table);
        QCOMPARE(Text(form, "stdUncert"), u);
        QCOMPARE(page->ResultsOutOfDate(), !inForce);
    }

    // A number format confirmed in the options shows the results in sight in it at once,
    // the budget and the results panel alike.
    void numberFormatChangedReformatsTheResults()
    {
        MainWindow form;
        DialogScript script;
        Load(form, Model("y", "x", {Known("x", 2, 0.05)}));
        Calculate(form);
        QCOMPARE(Text(form, "stdUncert"), "0.050 м");
        const auto defaultFormat = qScopeGuard([] {
            for (const char* key : {"Format", "Digits", "Precision"})
                RemoveSetting("OutFormat", key);
        });
        script.NextModal([](QDialog& options) {
            Control<QRadioButton>(options, "exponentialForm")->click();
            SetText(options, "exponentialDigits", "3");
            Control<QPushButton>(options, "confirmButton")->click();
        });
        Control<QAction>(form, "optionsAction")->trigger();
        QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));
        QCOMPARE(Text(form, "stdUncert"), "5.000·10⁻² м");
        QCOMPARE(Row(form, 1).mid(1, 2), QStringList({"2.000·10⁰ м", "5.000·10⁻² м"}));
        QVERIFY(form.hasResults());
    }

    // The other failures stop the command with their message and show nothing.
    void failuresLeaveTheResults_data()
    {
        QTest::addColumn<QString>("outName");
        QTest::addColumn<QString>("confidence");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty result name")
            << ""
            << "0.9545"
            << "3*x"
            << "Помилка. У вихідної змінної в формулі моделі повинна бути назва.";
        QTest::newRow("confidence no number") << "y"
                                              << "abc"
                                              << "3*x"
                                              << "abc - не число! Помилка.";
        // An evaluation error names the operation, its operand and where it stands.
        QTest::newRow("logarithm of a negative")
            << "y"
            << "0.9545"
            << "3*ln(x-3)"
            << "Недопустима операція з плаваючою комою: ln(-1), позиція 3";
    }
    void failuresLeaveTheResults()
    {
        QFETCH(QString, outName);
        QFETCH(QString, confidence);
        QFETCH(QString, formula);
        QFETCH(QString, message);
        MainWindow form;
        DialogScript script;
        Load(form, Model("y", "x", {Known("x", 2, 0.05)}));
        Calculate(form);
        const QString before = Grid(form)->TabSeparatedText();
        SetText(form, "resultName", outName);
        SetText(form, "confidence", confidence);
        SetText(form, "formula", formula);
        Calculate(form);
        QCOMPARE(script.Messages, QStringList{message});
        QCOMPARE(Grid(form)->TabSeparatedText(), before);
        QCOMPARE(Text(form, "stdUncert"), "0.050 м");
        QCOMPARE(form.document().Main().Value, 2.0);
        QVERIFY(!Control<QWidget>(form, "progressBar")->isVisibleTo(&form));
    }

    // Leaving the level of confidence: a decimal comma is accepted, 1, 0 and -0.5 are
    // refused, a text that is no number gives the conversion error; the text stays.
    void confidenceCheckOnLeaving_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString range = "Значення рівня довіри повинне бути від 0 до 1!";
        QTest::newRow("0,9545") << "0,9545"
                                << "";
        QTest::newRow("1") << "1" << range;
        QTest::newRow("0") << "0" << range;
        QTest::newRow("-0.5") << "-0.5" << range;
        QTest::newRow("p") << "p"
                           << "p - не число! Помилка.";
    }
    void confidenceCheckOnLeaving()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        MainWindow form;
        DialogScript script;
        TypeAndLeave(form, "confidence", text);
        QCOMPARE(script.Messages, message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(Text(form, "confidence"), text);
    }

    // The items of the output distribution list stand for their kinds in order, the last
    // and default one for the automatic choice.
    void outDistributionItemsNameTheirKinds()
    {
        BudgetPage page;
        auto* list = Control<QComboBox>(page, "outDistribution");
        const DistKind kinds[] = {DistKind::Normal, DistKind::Uniform, DistKind::Student,
                                  DistKind::None};
        QCOMPARE(list->count(), int(std::size(kinds)));
        QCOMPARE(page.Settings().OutDistribution, DistKind::None);
        for (int item = 0; item < list->count(); ++item) {
            list->setCurrentIndex(item);
            QCOMPARE(page.Settings().OutDistribution, kinds[item]);
        }
        SetText(page, "confidence", "0,99");
        QCOMPARE(page.Settings().Confidence, 0.99);
    }

    // Contributions 1, 3 and 2 give bars 3, 2, 1 with their shares as marks; equal
    // contributions keep the global order; names are cut to 50 characters.
    void paretoOrderAndShares()
    {
        const std::string longName(60, 'L');
        MainWindow form;
        DialogScript script;
        Load(form, Model("y", ("p+q+r+" + longName + "+t").c_str(),
                         {Known("p", 0, 1), Known("q", 0, 3), Known("r", 0, 2),
                          MakeTypeA("", longName, "", 0, 1e-3, {0}), Known("t", 0, 1e-3)}));
        Calculate(form);
        QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));
        const auto& bars = Pareto(form).Bars();
        QStringList labels;
        for (const ParetoBar& bar : bars)
            labels << bar.Label;
        QCOMPARE(labels, (QStringList{"q", "r", "p", QString(50, 'L'), "t"}));
        const double sum = 6.002;
        QCOMPARE(bars[0].Height, 300 / sum);
        QCOMPARE(bars[2].Height, 100 / sum);
        QCOMPARE(Pareto(form).MarkTexts(),
                 (QStringList{"49.98 %", "33.32 %", "16.66 %", "0.02 %", "0.02 %"}));
        QCOMPARE(ParetoMarkText(100.0 / 3), "33.33 %");
        QCOMPARE(ParetoMarkText(50), "50 %");
        QLocale::setDefault(QLocale(QLocale::Ukrainian));
        QCOMPARE(ParetoMarkText(100.0 / 6), "16,67 %");

        auto* series = Pareto(form).BarSeries();
        QCOMPARE(series->count(), 5);
        QCOMPARE(series->barSets()[0]->at(0), bars[0].Height);
        QCOMPARE(series->barSets()[0]->at(1), 0.0);
        QCOMPARE(series->barSets()[1]->color(), QColor(135, 177, 222));
    }

    // The colours of the first and the ninth bar; the components wrap modulo 256.
    void paretoColours()
    {
        QCOMPARE(ParetoColor(0), QColor(16, 114, 85));
        QCOMPARE(ParetoColor(7), QColor(81, 43, 20));
        QCOMPARE(ParetoColor(8), QColor(200, 106, 157));

        std::vector<TypeASource> sources;
        const char* names[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
        for (int i = 0; i < 9; ++i)
            sources.push_back(Known(names[i], 0, 9.0 - i));
        MainWindow form;
        DialogScript script;
        Load(form, Model("y", "a+b+c+d+e+f+g+h+i", sources));
        Calculate(form);
        const QList<QBarSet*> sets = Pareto(form).BarSeries()->barSets();
        QCOMPARE(sets.size(), 9);
        QCOMPARE(sets[0]->color(), QColor(16, 114, 85));
        QCOMPARE(sets[8]->color(), QColor(200, 106, 157));
        QCOMPARE(sets[8]->label(), "i");
        const QImage image = Pareto(form).ChartImage();
        QCOMPARE(image.size(), QSize(800, 500));
        QVERIFY(Pareto(form).SaveChartBitmap(m_folder.filePath("pareto.bmp")));
        QCOMPARE(QImage(m_folder.filePath("pareto.bmp")).size(), QSize(800, 500));
    }

    // The names stand under the bars, those equal after cutting kept apart; when the bars
    // are too many for a letter each, every bar and its mark stays but no name is given.
    void paretoNamesTheBarsWhileTheyHaveRoom_data()
    {
        QTest::addColumn<int>("sources");
        QTest::addColumn<bool>("named");
        QTest::newRow("few") << 3 << true;
        QTest::newRow("too many") << 400 << false;
    }
    void paretoNamesTheBarsWhileTheyHaveRoom()
    {
        QFETCH(int, sources);
        QFETCH(bool, named);
        const std::string common(50, 'L');
        std::vector<TypeASource> list;
        std::string formula;
        for (int i = 0; i < sources; ++i) {
            const std::string name = i < 2 ? common + char('a' + i) : "x" + std::to_string(i);
            list.push_back(MakeTypeA("", name, "", 0, 1.0 + i, {0}));
            formula += (i ? "+" : "") + name;
        }
        MainWindow form;
        DialogScript script;
        Load(form, Model("y", formula.c_str(), list));
        Calculate(form);
        QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));
        QCOMPARE(Pareto(form).BarSeries()->count(), sources);
        QCOMPARE(Pareto(form).MarkTexts().size(), sources);
        auto* view = Control<QChartView>(Pareto(form), "chartView");
        auto* axis = qobject_cast<QCategoryAxis*>(view->chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(axis);
        if (!named) {
            QVERIFY(axis->categoriesLabels().isEmpty());
            return;
        }
        // Tallest first: the last source, then the two cut to the same 50 letters.
        QCOMPARE(axis->categoriesLabels(), (QStringList{"x2", QString(common.c_str()),
                                                        QString(common.c_str()) + QChar(0x200B)}));
        // Each name under its own bar: the bars share the category [-0.5, 0.5] evenly.
        QCOMPARE(axis->endValue("x2"), -0.5 + 1.0 / 3);
        QCOMPARE(axis->endValue(QString(common.c_str()) + QChar(0x200B)), 0.5);
    }

    // Sources whose contributions sum to 0 leave the chart empty without an error.
    void paretoWithoutContributions()
    {
        MainWindow form;
        DialogScript script;
        Load(form, Model("y", "0*x", {Known("x", 1, 0.1)}));
        Calculate(form);
        QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));
        QVERIFY(form.hasResults());
        QVERIFY(Pareto(form).Bars().empty());
    }

    // A long Student integration shows a progress dialog that moves; stopping it leaves
    // the results shown before and the evaluation's results as they were, and says so.
    void stoppedCalculationKeepsThePreviousResults()
    {
        MainWindow form;
        DialogScript script;
        // Two observations: one degree of freedom, the slowest integration.
        Load(form, Model("y", "x", {MakeTypeA("", "x", "", 0, 0, {1, 2})}));
        Control<QComboBox>(form, "outDistribution")->setCurrentIndex(0); // normal: quick
        Calculate(form);
        QVERIFY(form.hasResults());
        const QString table = Grid(form)->TabSeparatedText();
        const QString coverage = Text(form, "coverageFactor");
        const double k = form.document().Main().CoverageFactor;

        Control<QComboBox>(form, "outDistribution")->setCurrentIndex(2); // Student
        SetText(form, "confidence", "0.99999");
        int seenProgress = -1;
        std::function<void()> stopWhenMoving = [&] {
            auto* dialog = form.findChild<QProgressDialog*>("calculationProgress");
            if (dialog && dialog->isVisible() && dialog->value() > 0) {
                seenProgress = dialog->value();
                Control<QPushButton>(*dialog, "")->click();
                return;
            }
            QTimer::singleShot(20, stopWhenMoving);
        };
        QTimer::singleShot(0, stopWhenMoving);
        Calculate(form);
        QVERIFY(seenProgress > 0);
        QCOMPARE(script.Messages.size(), 1);
        QVERIFY(script.LastMessage().startsWith("Обчислення перервано"));
        QCOMPARE(Grid(form)->TabSeparatedText(), table);
        QCOMPARE(Text(form, "coverageFactor"), coverage);
        QCOMPARE(form.document().Main().CoverageFactor, k);
        QVERIFY(!Control<QWidget>(form, "progressBar")->isVisibleTo(&form));
    }

    // A Student integration in the window gives the same bits as the engine run directly.
    void longCalculationMatchesTheEngine()
    {
        MainWindow form;
        DialogScript script;
        Load(form, Model("y", "x", {MakeTypeA("", "x", "", 0, 0, {1, 2})}));
        Control<QComboBox>(form, "outDistribution")->setCurrentIndex(2);
        SetText(form, "confidence", "0.995");
        Calculate(form);
        QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));
        Evaluation direct = form.document().Main();
        direct.CoverageFactor = 0;
        CalculateEvaluation(direct);
        QVERIFY(direct.CoverageFactor > 100);
        QVERIFY(form.document().Main().CoverageFactor == direct.CoverageFactor);
        QCOMPARE(form.document().Main().EffDegFree, 1);
    }

    // The table copies as tab-separated text, rows by lines.
    void budgetCopiesAsTabSeparatedText()
    {
        MainWindow form;
        DialogScript script;
        Load(form, Model("y", "x", {Known("x", 2, 0.05)}));
        Calculate(form);
        const QStringList lines = Grid(form)->TabSeparatedText().split('\n');
        QCOMPARE(lines.size(), 4); // three rows and the final line break
        QCOMPARE(lines[1].split('\t').size(), 8);
        QVERIFY(lines[1].startsWith("x\t2.000 м\t0.050 м\t"));
        Control<QAction>(*Grid(form), "copyBudget")->trigger();
        QCOMPARE(QApplication::clipboard()->text(), Grid(form)->TabSeparatedText());
    }

    // Word wrapping: a word that does not fit starts the next line at the left edge, even
    // the first word of a cell; fixed cells take the fixed colour.
    void cellTextWraps_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<bool>>("inkOnLines"); // lines 0, 1, 2
        QTest::newRow("fits") << "ab cd" << 200 << QList<bool>{true, false, false};
        QTest::newRow("second word wraps")
            << "abcdef ghijkl" << 60 << QList<bool>{true, true, false};
        QTest::newRow("too wide goes down")
            << "WWWWWWWWWWWW" << 30 << QList<bool>{false, true, false};
        QTest::newRow("three lines")
            << "abcdef ghijkl mnopqr" << 60 << QList<bool>{true, true, true};
    }
    void cellTextWraps()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QList<bool>, inkOnLines);
        QImage image(300, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QFont font;
        font.setPointSize(8);
        painter.setFont(font);
        painter.setPen(Qt::black);
        WrapGrid::DrawCell(painter, QRect(0, 0, width, 100), text, false, Qt::white);
        painter.end();
        const int lineHeight = QFontMetrics(font).height();
        for (int line = 0; line < 3; ++line) {
            bool ink = false;
            for (int y = line * lineHeight; y < (line + 1) * lineHeight; ++y)
                for (int x = 0; x < image.width(); ++x)
                    ink = ink || qGray(image.pixel(x, y)) < 128;
            QCOMPARE(ink, inkOnLines[line]);
        }
        QImage fixed(10, 10, QImage::Format_RGB32);
        QPainter fixedPainter(&fixed);
        WrapGrid::DrawCell(fixedPainter, fixed.rect(), "", true, Qt::white);
        fixedPainter.end();
        QCOMPARE(QColor(fixed.pixel(5, 5)), QColor(216, 215, 222));
    }

    // The scroll ranges follow every change of the sizes and counts: rows added at the
    // default height, removed ones with their heights, the fixed row outside the range.
    void gridScrollRangesFollowTheSizes()
    {
        WrapGrid grid(1, 2);
        grid.resize(300, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.setRowCount(40);
        grid.SetRowHeight(5, 60);
        grid.SetRowHeight(35, 90);
        grid.setRowCount(20);
        grid.setRowCount(30);
        grid.SetRowHeight(0, 30);
        grid.SetColWidth(1, 500);
        // Rows 1 to 29 at 24 pixels and row 5 at 60, each with its grid line below.
        QCOMPARE(grid.verticalScrollBar()->maximum(),
                 28 * 25 + 61 - (grid.viewport()->height() - 31));
        QCOMPARE(grid.horizontalScrollBar()->maximum(), 501 - (grid.viewport()->width() - 65));
        grid.setColumnCount(1);
        grid.setRowCount(1);
        QCOMPARE(grid.verticalScrollBar()->maximum(), 0);
        QCOMPARE(grid.horizontalScrollBar()->maximum(), 0);
        QCOMPARE(grid.sizeHint().height(), 31 + 2 * grid.frameWidth());
    }

    // A line is dragged in the fixed row or column where it is drawn, whatever the scroll;
    // a line whose column is scrolled under the fixed one cannot be taken.
    void gridLinesAreDraggedWhereTheyAre_data()
    {
        QTest::addColumn<int>("scroll");
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<bool>("column");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("size");
        // Columns of 64 and rows of 24 pixels, each with a grid line of 1.
        QTest::newRow("fixed column") << 0 << QPoint(64, 5) << true << 0 << 84;
        QTest::newRow("first scrolled column") << 0 << QPoint(129, 5) << true << 1 << 84;
        QTest::newRow("within reach") << 0 << QPoint(131, 5) << true << 1 << 86;
        QTest::newRow("fifth column") << 0 << QPoint(389, 5) << true << 5 << 84;
        QTest::newRow("scrolled") << 100 << QPoint(94, 5) << true << 2 << 84;
        QTest::newRow("under the fixed column") << 100 << QPoint(29, 5) << true << -1 << 0;
        QTest::newRow("first scrolled row") << 0 << QPoint(10, 49) << false << 1 << 44;
        QTest::newRow("scrolled row") << 30 << QPoint(10, 44) << false << 2 << 44;
        QTest::newRow("between lines") << 0 << QPoint(100, 5) << true << -1 << 0;
    }
    void gridLinesAreDraggedWhereTheyAre()
    {
        QFETCH(int, scroll);
        QFETCH(QPoint, press);
        QFETCH(bool, column);
        QFETCH(int, index);
        QFETCH(int, size);
        WrapGrid grid(40, 12);
        grid.resize(500, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        (column ? grid.horizontalScrollBar() : grid.verticalScrollBar())->setValue(scroll);
        const QPoint along = column ? QPoint(20, 0) : QPoint(0, 20);
        QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, press);
        QTest::mouseMove(grid.viewport(), press + along);
        QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, press + along);
        for (int c = 0; c < grid.columnCount(); ++c)
            QCOMPARE(grid.ColWidth(c), column && c == index ? size : 64);
        for (int r = 0; r < grid.rowCount(); ++r)
            QCOMPARE(grid.RowHeight(r), !column && r == index ? size : 24);
    }

    // Scrolled far down, the grid looks as a grid holding only the last rows does: the
    // rows out of sight above are neither drawn over the ones in sight nor missing from
    // the one partly in sight.
    void gridScrolledFarLooksAsItsLastRows()
    {
        auto filled = [](int rows, int first) {
            auto grid = std::make_unique<WrapGrid>(rows + 1, 3);
            grid->SetCell(0, 1, "Значення");
            for (int r = 1; r <= rows; ++r) {
                grid->SetCell(r, 0, QString("x%1").arg(first + r));
                grid->SetCell(r, 1, QString("%1 В").arg((first + r) * 0.25));
                grid->SetCell(r, 2, "Нормальний");
            }
            grid->resize(300, 200);
            grid->show();
            return grid;
        };
        const auto all = filled(200, 0);
        const auto last = filled(50, 150);
        QVERIFY(QTest::qWaitForWindowExposed(all.get()));
        QVERIFY(QTest::qWaitForWindowExposed(last.get()));
        for (const int intoRow : {0, 13}) {
            all->verticalScrollBar()->setValue(150 * 25 + intoRow);
            last->verticalScrollBar()->setValue(intoRow);
            const QImage picture = all->viewport()->grab().toImage();
            QCOMPARE(picture, last->viewport()->grab().toImage());
            // The line under the first row in sight, below the fixed row of 24 + 1 pixels.
            QCOMPARE(picture.pixelColor(100, 25 + 24 - intoRow), QColor(160, 160, 160));
        }
        all->verticalScrollBar()->setValue(all->verticalScrollBar()->maximum());
        last->verticalScrollBar()->setValue(last->verticalScrollBar()->maximum());
        QCOMPARE(all->viewport()->grab().toImage(), last->viewport()->grab().toImage());
    }

    // Each example calculates in the window to what the batch tool prints for it.
    void examplesMatchTheBatchTool_data()
    {
        QTest::addColumn<bool>("ukrainian");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("file");
        const char* entries[] = {"weighingExample", "currentExample", "standardSolutionExample",
                                 "cadmiumReleaseExample", "massCalibrationExample"};
        const char* uk[] = {"Просте зважування", "РМГ_В", "Стандартний розчин",
                            "А5_Вивільнення кадмію з керамічного посуду",
                            "JCGM101_Калібрування маси"};
        const char* ru[] = {"Простое взвешивание", "РМГ_В", "Стандартный раствор",
                            "А5_высвобождение кадмия из керамической посуды",
                            "JCGM101_Калибровка массы"};
        for (int i = 0; i < int(std::size(entries)); ++i) {
            QTest::addRow("uk %s", entries[i])
                << true << entries[i] << QString("Приклади/%1.tvl").arg(uk[i]);
            QTest::addRow("ru %s", entries[i])
                << false << entries[i] << QString("Примеры/%1.tvl").arg(ru[i]);
        }
    }
    void examplesMatchTheBatchTool()
    {
        QFETCH(bool, ukrainian);
        QFETCH(QString, entry);
        QFETCH(QString, file);
        UkrainianUi = ukrainian;
        MainWindow form;
        DialogScript script;
        Control<QAction>(form, entry.toUtf8().constData())->trigger();
        Calculate(form);
        QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));

        std::ostringstream out, err;
        const int status = cli::RunCli(
            {"calc", DataFilePath(file).toStdString(), "--lang", ukrainian ? "uk" : "ru"}, out,
            err);
        QCOMPARE(status, 0);
        // The tool prints the table with " | " between cells, a rule under the header and
        // above the result row, then one "caption: value" line per result.
        QStringList lines = QString::fromStdString(out.str()).split('\n');
        QStringList tableRows;
        for (const QString& line : lines) {
            if (line.isEmpty())
                break;
            if (!line.startsWith("---"))
                tableRows << line;
        }
        QCOMPARE(tableRows.size(), Grid(form)->rowCount());
        for (int r = 0; r < tableRows.size(); ++r) {
            QStringList printed = tableRows[r].split('|');
            for (QString& cell : printed)
                cell = cell.trimmed();
            while (printed.size() < 7)
                printed << "";
            QStringList shown = Row(form, r);
            for (QString& cell : shown)
                cell = cell.trimmed();
            QCOMPARE(shown, printed);
        }
        const QString results = QString::fromStdString(out.str());
        for (const char* name : {"coverageFactor", "stdUncert", "expandedUncert",
                                 "relativeStdUncert", "relativeExpandedUncert"})
            QVERIFY2(results.contains(": " + Text(form, name) + "\n"), name);
        if (Control<LabeledEdit>(form, "effDegFree")->isVisibleTo(&form))
            QVERIFY(results.contains(": " + Text(form, "effDegFree") + "\n"));
        QVERIFY(results.contains(Control<QLabel>(form, "distributionSentence")->text()));
        UkrainianUi = true;
    }
};

QTEST_MAIN(BudgetWindowTest)
#include "budget_window_test.moc"
