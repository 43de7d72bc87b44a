// The correlation page driven by its control names on the offscreen platform: the grid
// filled from the matrix and rebuilt into it, the grid operations of the source commands,
// the pair editor with its messages, and coefficients computed from observations.

#include "editor/correlation_grid.h"
#include "editor/correlation_page.h"
#include "editor/main_window.h"
#include "model/document.h"
#include "model/errors.h"
#include "model/evaluation_file.h"
#include "model/sources.h"
#include "tests/editor/window_test_support.h"
#include "ui/dialogs.h"
#include "ui/interface_language.h"
#include "ui/settings.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace tolvanta;
using namespace tolvanta::window_test;

namespace {

// Builds a type A source that carries only a name and its observations. The other arguments are
// empty or zero, and these tests look at nothing else of the source.
TypeASource TypeA(const char* name, const DoubleArray& obs)
{
    return MakeTypeA("", name, "", 0, 0, obs);
}

// Builds a type B source with a name and the fixed remaining arguments shown. The tests here read
// only its name.
TypeBSource TypeB(const char* name)
{
    return MakeTypeB("", name, "", 0, false, 2, 1, 0, DistKind::Uniform);
}

// The grid as rows of texts, the header row first.
QStringList Rows(const CorrelationGrid& grid)
{
    // Size() counts the header row and column too, so two sources give Size() 3 and three rows of
    // three cells. With no sources Size() is 1 and the single empty corner cell gives {""}.
    QStringList rows;
    for (int row = 0; row < grid.Size(); ++row) {
        QStringList cells;
        // Cell takes the column first and the row second, so each joined line is one grid row read
        // from left to right.
        for (int col = 0; col < grid.Size(); ++col)
            cells << grid.Cell(col, row);
        rows << cells.join("|");
    }
    return rows;
}

} // namespace

// init builds a fresh page for every test and cleanup destroys it. The document lives across
// tests, but each Show replaces its evaluation.
class CorrelationPageTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_folder;
    // Document shared by every page built in init; Show and the navigation test replace what it
    // holds.
    Document m_document;
    // Rebuilt in init and destroyed in cleanup, so no grid text or field state passes from one
    // test to the next.
    std::unique_ptr<CorrelationPage> m_page;
    // Watches the matrix view's model during the whole test, so any inconsistent row, column or
    // header signal fails the running test.
    std::unique_ptr<QAbstractItemModelTester> m_tester;

    // The evaluation the document currently holds, which is the one Show last installed.
    Evaluation& Eval() { return m_document.Current(); }
    const CorrelationGrid& Grid() const { return m_page->Grid(); }

    // The document's evaluation gets the sources, and the page shows it.
    void Show(std::initializer_list<TypeASource> a, std::initializer_list<TypeBSource> b = {})
    {
        // Type A sources are added before type B ones, and the grid lists them in that order: A1
        // comes before B1 whatever order the lists are given in.
        auto eval = std::make_unique<Evaluation>("", "y", "");
        for (const TypeASource& source : a)
            eval->AddA(source);
        for (const TypeBSource& source : b)
            eval->AddB(source);
        // The page is told to show the new evaluation only after Reset, so the grid is filled from
        // the installed object and not from the local pointer.
        m_document.Reset(std::move(eval));
        m_page->ShowEvaluation(Eval());
    }

    void SelectPair(const QString& first, const QString& second)
    {
        // Sets the editable text instead of choosing an item, so a name that is not in the list
        // (for example "nope" or "b1") can reach the page's checks.
        Control<QComboBox>(*m_page, "firstSource")->setEditText(first);
        Control<QComboBox>(*m_page, "secondSource")->setEditText(second);
    }

    void SetCoefficient(const QString& first, const QString& second, const QString& text)
    {
        SelectPair(first, second);
        // Types the coefficient and clicks the set button. Any refusal appears as a message, which
        // a DialogScript created beforehand collects.
        Control<QLineEdit>(*m_page, "coefficient")->setText(text);
        QTest::mouseClick(Control<QPushButton>(*m_page, "setCoefficientButton"), Qt::LeftButton);
    }

    QString Coefficient() const { return Control<QLineEdit>(*m_page, "coefficient")->text(); }
    bool CanCalculate() const
    {
        // The page enables this button according to the pair selected; the test reads it right
        // after SelectPair.
        return Control<QPushButton>(*m_page, "calculateButton")->isEnabled();
    }

  private slots:
    void initTestCase()
    {
        // The temporary folder must exist before UseOwnSettings is pointed at it, and this happens
        // once, before any page is built.
        QVERIFY(m_folder.isValid());
        UseOwnSettings(m_folder);
    }
    void init()
    {
        // Ukrainian is the default for every test; a data row that switches to Russian is undone
        // in cleanup, so the next test still starts in Ukrainian.
        UkrainianUi = true;
        m_page = std::make_unique<CorrelationPage>(m_document);
        // QtTest reporting mode turns any model rule the tester finds broken into a failure of the
        // running test instead of an abort.
        m_tester = std::make_unique<QAbstractItemModelTester>(
            Control<QTableView>(*m_page, "matrixView")->model(),
            QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    void cleanup()
    {
        // The tester is reset before the page because it holds the page's model, and that model is
        // destroyed along with the page.
        m_tester.reset();
        m_page.reset();
        UkrainianUi = true;
    }

    void fillsTheGridFromTheMatrix()
    {
        Show({TypeA("A1", {1, 2})}, {TypeB("B1"), TypeB("B2")});
        // The matrix is set after Show, so ShowEvaluation is called again to refill the grid. The
        // numbers are written as their shortest texts: 0.25, 0 and -0.1.
        Eval().Correlation = {{1, 0.25, 0}, {0.25, 1, -0.1}, {0, -0.1, 1}};
        m_page->ShowEvaluation(Eval());
        QCOMPARE(Rows(Grid()),
                 QStringList({"|A1|B1|B2", "A1|1|0.25|0", "B1|0.25|1|-0.1", "B2|0|-0.1|1"}));
        auto* view = Control<QTableView>(*m_page, "matrixView");
        // Headers are visible once there are sources. They cannot be moved, so grid order always
        // matches source order.
        QVERIFY(!view->horizontalHeader()->isHidden());
        QVERIFY(!view->horizontalHeader()->sectionsMovable());
        QVERIFY(!view->verticalHeader()->sectionsMovable());
        // The view's model leaves out the grid's header row and column. Its vertical header 2 is
        // the third source, B2, and index(0, 1) is the pair A1, B1, holding 0.25.
        QCOMPARE(view->model()->headerData(2, Qt::Vertical).toString(), "B2");
        QCOMPARE(view->model()->data(view->model()->index(0, 1)).toString(), "0.25");
    }

    // A matrix smaller than the sources (from a damaged file) gives new pairs their start.
    void fillsMissingCoefficientsAsForNewSources()
    {
        Show({TypeA("A1", {1, 2}), TypeA("A2", {1, 2})});
        // An empty matrix stands for one shorter than the two sources. The fill treats every pair
        // as new: 1 on the diagonal and 0 elsewhere.
        Eval().Correlation.clear();
        m_page->ShowEvaluation(Eval());
        QCOMPARE(Rows(Grid()), QStringList({"|A1|A2", "A1|1|0", "A2|0|1"}));
    }

    void anEvaluationWithoutSourcesIsOneEmptyCell()
    {
        // With no sources the grid is only its corner cell. Both headers are hidden, and the model
        // still reports one row.
        Show({});
        QCOMPARE(Rows(Grid()), QStringList({""}));
        auto* view = Control<QTableView>(*m_page, "matrixView");
        QVERIFY(view->horizontalHeader()->isHidden());
        QVERIFY(view->verticalHeader()->isHidden());
        QCOMPARE(view->model()->rowCount(), 1);
        // Storing a grid with no sources leaves the evaluation's matrix empty, not 1 by 1.
        m_page->StoreInto(Eval());
        QVERIFY(Eval().Correlation.empty());
    }

    // Adding A2 to A1, B1 puts it between them; the coefficient of A1 and B1 stays with its
    // pair, and removing A2 again gives the grid as it was.
    void insertedSourcesKeepTheCoefficientsWithTheirPairs()
    {
        Show({TypeA("A1", {1, 2})}, {TypeB("B1")});
        // The page writes the coefficient into both mirror cells, A1/B1 and B1/A1.
        SetCoefficient("A1", "B1", "0.5");
        QCOMPARE(Rows(Grid()), QStringList({"|A1|B1", "A1|1|0.5", "B1|0.5|1"}));

        // The source is added to the evaluation and to the grid separately. Index 1 counts in
        // source order, so A2 goes after A1 and before B1.
        Eval().AddA(TypeA("A2", {3, 4}));
        m_page->InsertGridSource(1, "A2");
        // The new row and column get 1 on the diagonal and 0 elsewhere, while 0.5 moves with B1 to
        // the fourth column.
        QCOMPARE(Rows(Grid()), QStringList({"|A1|A2|B1", "A1|1|0|0.5", "A2|0|1|0", "B1|0.5|0|1"}));
        // StoreInto reads the grid back into a 3 by 3 matrix, in the same order as the grid.
        m_page->StoreInto(Eval());
        QCOMPARE(Eval().Correlation, DoubleMatrix({{1, 0, 0.5}, {0, 1, 0}, {0.5, 0, 1}}));

        // Only the grid is compared here. The evaluation still holds A2, since RemoveGridSource
        // changes nothing but the grid.
        m_page->RemoveGridSource(1);
        QCOMPARE(Rows(Grid()), QStringList({"|A1|B1", "A1|1|0.5", "B1|0.5|1"}));
    }

    void insertingIntoAndRemovingFromAnEmptyGrid()
    {
        Show({});
        // On an empty grid index 0 is the only place to insert, and it gives a 1 by 1 matrix with
        // 1 on the diagonal.
        m_page->InsertGridSource(0, "B1");
        QCOMPARE(Rows(Grid()), QStringList({"|B1", "B1|1"}));
        m_page->InsertGridSource(0, "A1"); // a source before all others
        QCOMPARE(Rows(Grid()), QStringList({"|A1|B1", "A1|1|0", "B1|0|1"}));
        m_page->InsertGridSource(3, "X"); // no such place: nothing changes
        // Index 2 is one past the last source, so the removal is ignored in the same way as the
        // insert at 3.
        m_page->RemoveGridSource(2);
        QCOMPARE(Rows(Grid()), QStringList({"|A1|B1", "A1|1|0", "B1|0|1"}));
        m_page->RemoveGridSource(1);
        m_page->RemoveGridSource(0);
        // Removing the last source returns the grid to the single empty corner cell, and the
        // headers are hidden again.
        QCOMPARE(Rows(Grid()), QStringList({""}));
        QVERIFY(Control<QTableView>(*m_page, "matrixView")->horizontalHeader()->isHidden());
    }

    // The text typed is kept as it stands and read as a number only when the matrix is
    // rebuilt.
    void aCoefficientWithACommaIsKeptAsTypedAndReadAsANumber()
    {
        Show({TypeA("A1", {1, 2}), TypeA("A2", {1, 3})});
        // The pair is given as A2, A1, yet both mirror cells get the text, so the order of the two
        // names does not matter.
        SetCoefficient("A2", "A1", "0,3");
        QCOMPARE(Grid().Cell(1, 2), "0,3");
        QCOMPARE(Grid().Cell(2, 1), "0,3");
        m_page->StoreInto(Eval());
        // The comma text, still stored as typed, is read as 0.3 only here, when StoreInto rebuilds
        // the matrix.
        QCOMPARE(Eval().Correlation, DoubleMatrix({{1, 0.3}, {0.3, 1}}));

        // Selecting the pair again shows its text.
        SelectPair("A1", "A2");
        // The pair reversed still finds the cell, and the field gets the typed text "0,3", not a
        // reformatted number.
        QCOMPARE(Coefficient(), "0,3");
    }

    // Cells left empty, and cells a short grid lacks, are 0.
    void emptyCellsAreZero()
    {
        Evaluation eval("", "y", "");
        eval.AddA(TypeA("A1", {1, 2}));
        eval.AddA(TypeA("A2", {1, 3}));
        // The grid used without a page, so the page's own checks on typed text do not apply.
        CorrelationGrid grid;
        grid.Fill(eval);
        // Clears the cell in column A2, row A1; its mirror cell still holds its text.
        grid.SetCell(2, 1, "");
        // Asking for size 3 from a grid of two sources fills the missing third row and column with
        // 0, its diagonal included.
        QCOMPARE(grid.Matrix(3), DoubleMatrix({{1, 0, 0}, {0, 1, 0}, {0, 0, 0}}));
    }

    // Texts set into cells stay with their pairs while sources come and go, and go with
    // the row or column of their source.
    void typedTextsMoveWithTheirPairs()
    {
        Evaluation eval("", "y", "");
        eval.AddA(TypeA("A1", {1, 2}));
        eval.AddB(TypeB("B1"));
        eval.Correlation = {{1, 0.25}, {0.25, 1}};
        CorrelationGrid grid;
        grid.Fill(eval);
        // SetCell writes a single cell, unlike the page's set button: column A1, row B1 becomes
        // "0,3" while its mirror keeps 0.25. The diagonal of B1 gets the text "1.0".
        grid.SetCell(1, 2, "0,3");
        grid.SetCell(2, 2, "1.0");
        QVERIFY(grid.InsertSource(1, "A2"));
        // Inserting A2 shifts B1 to the fourth row and column, and the typed texts go with it.
        QCOMPARE(Rows(grid), QStringList({"|A1|A2|B1", "A1|1|0|0.25", "A2|0|1|0", "B1|0,3|0|1.0"}));
        // Matrix is indexed by column, then row: "0,3" in column A1, row B1 gives matrix[0][2] =
        // 0.3, and 0.25 in column B1, row A1 gives matrix[2][0].
        QCOMPARE(grid.Matrix(3), DoubleMatrix({{1, 0, 0.3}, {0, 1, 0}, {0.25, 0, 1}}));
        // Removing A1 drops its row and column together with the "0,3" text. B1's typed diagonal
        // "1.0" stays.
        QVERIFY(grid.RemoveSource(0));
        QCOMPARE(Rows(grid), QStringList({"|A2|B1", "A2|1|0", "B1|0|1.0"}));
        QVERIFY(grid.RemoveSource(1));
        QCOMPARE(Rows(grid), QStringList({"|A2", "A2|1"}));
        QCOMPARE(grid.Matrix(1), DoubleMatrix({{1}}));
    }

    // The rebuild reads the cells column by column and names the first one that is no
    // number, whether typed or stored without a decimal text (an infinity from a damaged
    // file); cells past the size asked for are not read.
    void theFirstCellThatIsNoNumberIsNamed_data()
    {
        // An infinity stored in the matrix has no decimal text, so the rebuild names it with the
        // text it has.
        const double inf = std::numeric_limits<double>::infinity();
        QTest::addColumn<DoubleMatrix>("stored");
        QTest::addColumn<QString>("typedIntoColumn1Row2");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("message");
        // matrix[1][0] is column 2, row 1. The typed cell in column 1, row 2 is read before it, so
        // the typed text is named.
        QTest::newRow("typed before stored")
            << DoubleMatrix{{1, 0}, {inf, 1}} << "0.4x" << 2 << "0.4x - не число! Помилка.";
        // matrix[0][0] is column 1, row 1, read before the typed cell in the same column, so the
        // stored infinity is named.
        QTest::newRow("stored before typed")
            << DoubleMatrix{{inf, 0}, {0, 1}} << "0.4x" << 2 << "inf - не число! Помилка.";
        // The typed "0.5" replaces the stored infinity in column 1, row 2, so nothing is refused
        // and matrix[0][1] is 0.5.
        QTest::newRow("typed over stored") << DoubleMatrix{{1, inf}, {0, 1}} << "0.5" << 2 << "";
        // With size 1 only column 1, row 1 is read, and neither the typed text nor the infinity is
        // reached.
        QTest::newRow("past the size") << DoubleMatrix{{1, 0}, {inf, 1}} << "0.4x" << 1 << "";
    }
    void theFirstCellThatIsNoNumberIsNamed()
    {
        QFETCH(DoubleMatrix, stored);
        QFETCH(QString, typedIntoColumn1Row2);
        QFETCH(int, size);
        QFETCH(QString, message);
        Evaluation eval("", "y", "");
        eval.AddA(TypeA("A1", {1, 2}));
        eval.AddA(TypeA("A2", {1, 3}));
        eval.Correlation = stored;
        CorrelationGrid grid;
        grid.Fill(eval);
        grid.SetCell(1, 2, typedIntoColumn1Row2);
        // Matrix either returns or throws ConvertError. Rows with an empty message must not throw,
        // and QVERIFY2 fails them if they do.
        try {
            const DoubleMatrix matrix = grid.Matrix(size);
            QVERIFY2(message.isEmpty(), "no error");
            QCOMPARE(int(matrix.size()), size);
            QCOMPARE(matrix[0][0], 1.0);
            if (size == 2) // typed over a stored infinity
                QCOMPARE(matrix[0][1], 0.5);
        } catch (const ConvertError& error) {
            QCOMPARE(QString::fromUtf8(error.what()), message);
        }
    }

    // A cell that is no number stops the rebuild with the parser's message.
    void aBadCellLeavesTheMatrixAsItWas()
    {
        Show({TypeA("A1", {1, 2}), TypeA("A2", {1, 3})});
        Eval().Correlation = {{1, 0.2}, {0.2, 1}};
        m_page->ShowEvaluation(Eval());
        // The page refuses such a text; the grid itself holds what it is given.
        auto* grid = m_page->findChild<CorrelationGrid*>();
        // The grid is taken directly so that text the page would refuse can still be placed into
        // it.
        QVERIFY(grid);
        // Both mirror cells get the bad text, so the error does not depend on which of them is
        // read first.
        grid->SetCell(1, 2, "0.4x");
        grid->SetCell(2, 1, "0.4x");
        try {
            // StoreInto must throw before it writes anything; the check after the catch shows the
            // old matrix is kept.
            m_page->StoreInto(Eval());
            QFAIL("no error");
        } catch (const ConvertError& error) {
            QCOMPARE(QString::fromUtf8(error.what()), "0.4x - не число! Помилка.");
        }
        QCOMPARE(Eval().Correlation, DoubleMatrix({{1, 0.2}, {0.2, 1}}));
    }

    void storingACoefficientNeedsAValueAndTwoSources_data()
    {
        // Each row gives the language, the pair, the coefficient text and the exact single message
        // expected; every refusal leaves the grid unchanged.
        QTest::addColumn<bool>("ukrainian");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("coefficient");
        QTest::addColumn<QString>("message");
        QTest::newRow("no value") << true << "A1"
                                  << "B1"
                                  << ""
                                  << "Коефіцієнт не задано.";
        QTest::newRow("no first") << true << ""
                                  << "B1"
                                  << "0.1"
                                  << "Змінну не задано.";
        QTest::newRow("no second") << true << "A1"
                                   << ""
                                   << "0.1"
                                   << "Змінну не задано.";
        // "b1" differs from B1 only in case and is refused as unknown, so names are matched with
        // case counted.
        QTest::newRow("unknown") << true << "A1"
                                 << "b1"
                                 << "0.1"
                                 << "Такої змінної немає.";
        QTest::newRow("ru no value") << false << "A1"
                                     << "B1"
                                     << ""
                                     << "Коэффициент не задан.";
        QTest::newRow("ru no first") << false << ""
                                     << "B1"
                                     << "0.1"
                                     << "Переменная не задана.";
        QTest::newRow("ru unknown") << false << "X"
                                    << "B1"
                                    << "0.1"
                                    << "Такой переменной нет.";
        // A coefficient the field refuses is refused by "Змінити" too, before the grid.
        QTest::newRow("out of range") << true << "A1"
                                      << "B1"
                                      << "1.5"
                                      << "Значення коефіцієнту кореляції повинне бути значення "
                                         "від -1 до 1!";
        // The pair given as B1, A1 reaches the number check just as A1, B1 does; the typed comma
        // text is named as it stands.
        QTest::newRow("no number") << true << "B1"
                                   << "A1"
                                   << "0,5x"
                                   << "0,5x - не число! Помилка.";
        QTest::newRow("ru out of range") << false << "A1"
                                         << "B1"
                                         << "-2"
                                         << "Значение коэффициента корреляции должно быть от -1 "
                                            "до 1!";
        // A source paired with itself is refused for any value but 1. The next test shows that 1
        // passes without a message.
        QTest::newRow("diagonal")
            << true << "B1"
            << "B1"
            << "0.9"
            << "Коефіцієнт кореляції змінної з самою собою завжди дорівнює 1.";
        QTest::newRow("ru diagonal") << false << "A1"
                                     << "A1"
                                     << "0"
                                     << "Коэффициент корреляции переменной с самой собой всегда "
                                        "равен 1.";
    }
    void storingACoefficientNeedsAValueAndTwoSources()
    {
        QFETCH(bool, ukrainian);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, coefficient);
        QFETCH(QString, message);
        // The page was built in Ukrainian in init, and the Russian rows still expect Russian
        // messages, so the language is read when the message is shown.
        UkrainianUi = ukrainian;
        Show({TypeA("A1", {1, 2})}, {TypeB("B1")});
        const QStringList before = Rows(Grid());
        // Created after Show, so only messages from SetCoefficient are collected, and each row
        // expects exactly one.
        DialogScript script;
        SetCoefficient(first, second, coefficient);
        QCOMPARE(script.Messages, QStringList({message}));
        // Every refusal leaves the grid text exactly as it was before.
        QCOMPARE(Rows(Grid()), before);
    }

    // A source correlates with itself by 1: setting that is no change and no error, and
    // the coefficients of the pairs are written on both sides of the diagonal.
    void aSourceWithItselfKeepsItsDiagonalAtOne()
    {
        Show({TypeA("A1", {1, 2})}, {TypeB("B1")});
        DialogScript script;
        // Setting 1 for B1 with itself shows no message and changes nothing, since its diagonal is
        // already 1.
        SetCoefficient("B1", "B1", "1");
        QCOMPARE(script.Messages, QStringList());
        QCOMPARE(Rows(Grid()), QStringList({"|A1|B1", "A1|1|0", "B1|0|1"}));
        // The negative comma text is written as typed on both sides of the diagonal.
        SetCoefficient("B1", "A1", "-0,25");
        QCOMPARE(Rows(Grid()), QStringList({"|A1|B1", "A1|1|-0,25", "B1|-0,25|1"}));
    }

    // "Вирахувати" only for two type A sources with equal counts of observations.
    void calculatingNeedsTwoTypeASourcesOfEqualCounts()
    {
        // A5 and C5 have five observations each and A6 has six. B1 is type B and has none to
        // compare.
        Show({TypeA("A5", {1, 2, 3, 4, 5}), TypeA("A6", {1, 2, 3, 4, 5, 6}),
              TypeA("C5", {5, 3, 4, 1, 1})},
             {TypeB("B1")});
        const struct {
            const char* First;
            const char* Second;
            bool Enabled;
        } pairs[] = {{"A5", "B1", false}, {"B1", "A5", false},   {"A5", "A6", false},
                     {"A5", "C5", true},  {"A5", "nope", false}, {"A5", "A5", true}};
        // Enabled only for A5 with C5 (equal counts) and A5 with itself. A type B source in either
        // position, unequal counts or an unknown name disable it.
        for (const auto& pair : pairs) {
            SelectPair(pair.First, pair.Second);
            // A failure names the second source of the pair, which tells the rows apart.
            QVERIFY2(CanCalculate() == pair.Enabled, pair.Second);
        }
    }

    void calculatesTheCoefficientFromObservations_data()
    {
        QTest::addColumn<QVector<double>>("first");
        QTest::addColumn<QVector<double>>("second");
        QTest::addColumn<QString>("coefficient");
        // Proportional observations give 1 and reversed ones give -1, written as the shortest
        // texts "1" and "-1".
        QTest::newRow("proportional")
            << QVector<double>{1, 2, 3} << QVector<double>{2, 4, 6} << "1";
        QTest::newRow("reversed") << QVector<double>{1, 2, 3} << QVector<double>{3, 2, 1} << "-1";
        // First mean 2.5, deviations -1.5, -0.5, 0.5, 1.5; second mean 0, values 1, -1, -1, 1.
        // Their products sum to -1.5 + 0.5 - 0.5 + 1.5 = 0, so the result is "0".
        QTest::newRow("unrelated")
            << QVector<double>{1, 2, 3, 4} << QVector<double>{1, -1, -1, 1} << "0";
    }
    void calculatesTheCoefficientFromObservations()
    {
        QFETCH(QVector<double>, first);
        QFETCH(QVector<double>, second);
        QFETCH(QString, coefficient);
        Show({TypeA("X", DoubleArray(first.begin(), first.end())),
              TypeA("Y", DoubleArray(second.begin(), second.end()))});
        SelectPair("X", "Y");
        QVERIFY(CanCalculate());
        QTest::mouseClick(Control<QPushButton>(*m_page, "calculateButton"), Qt::LeftButton);
        // The result goes only into the coefficient field as text.
        QCOMPARE(Coefficient(), coefficient);
        // The grid waits for "Змінити".
        QCOMPARE(Grid().Cell(1, 2), "0");
    }

    // Observations that all equal their mean leave nothing to correlate: the error is shown
    // and the coefficient field keeps its text.
    void constantObservationsGiveTheMathError()
    {
        // X equals its mean everywhere, so its deviations are all zero and the coefficient's
        // denominator is zero.
        Show({TypeA("X", {2, 2, 2}), TypeA("Y", {1, 2, 3})});
        SelectPair("X", "Y");
        Control<QLineEdit>(*m_page, "coefficient")->setText("0.5");
        DialogScript script;
        // The script collects the page's floating-point error message, and the field keeps the
        // "0.5" typed before.
        QTest::mouseClick(Control<QPushButton>(*m_page, "calculateButton"), Qt::LeftButton);
        QCOMPARE(script.Messages, QStringList({"Недопустима операція з плаваючою комою"}));
        QCOMPARE(Coefficient(), "0.5");
    }

    // Leaving the coefficient field checks the range; a refused value keeps the focus.
    void leavingTheCoefficientChecksItsRange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString range = "Значення коефіцієнту кореляції повинне бути значення від -1 до 1!";
        QTest::newRow("1.5") << "1.5" << range;
        QTest::newRow("-1.01") << "-1.01" << range;
        // -1 is on the range's bound and is accepted, as is "0,7" with a comma; "abc" is refused
        // as no number before the range is checked.
        QTest::newRow("-1") << "-1"
                            << "";
        QTest::newRow("0,7") << "0,7"
                             << "";
        QTest::newRow("abc") << "abc"
                             << "abc - не число! Помилка.";
    }
    void leavingTheCoefficientChecksItsRange()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        // The page is shown and made active so that moving the focus delivers focus events on the
        // offscreen platform.
        m_page->show();
        QApplication::setActiveWindow(m_page.get());
        QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
        auto* edit = Control<QLineEdit>(*m_page, "coefficient");
        edit->setFocus();
        // Focus arrives through events, so the test waits for it instead of checking at once.
        QTRY_VERIFY(edit->hasFocus());
        edit->setText(text);
        // Created after the text is set, so only the check made on leaving the field is collected.
        DialogScript script;
        // Moving the focus away, then processing events, runs the check made on leaving the field.
        Control<QComboBox>(*m_page, "firstSource")->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(script.Messages, message.isEmpty() ? QStringList() : QStringList{message});
        // A refused value keeps the focus in the field; an accepted one lets it move to
        // firstSource.
        QCOMPARE(edit->hasFocus(), !message.isEmpty());
    }

    // A refused coefficient is told once: left again as it stands, the field lets the user
    // go and stays marked; another text is checked afresh, and an accepted one clears the mark.
    void aRefusedCoefficientIsToldOnceAndMarked()
    {
        m_page->show();
        QApplication::setActiveWindow(m_page.get());
        QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
        auto* edit = Control<QLineEdit>(*m_page, "coefficient");
        auto* elsewhere = Control<QComboBox>(*m_page, "firstSource");
        const QString range = "Значення коефіцієнту кореляції повинне бути значення від -1 до 1!";
        // 1.5 is refused and marked. Leaving twice more without a change tells nothing, lets the
        // focus go and keeps the mark. A new refused text, 2, is told again, and 0.5 clears the
        // mark.
        const struct {
            const char* Typed; // nullptr: left as it stands
            bool Told;
            bool Marked;
        } steps[] = {
            {"1.5", true, true}, {nullptr, false, true}, {nullptr, false, true},
            {"2", true, true},   {"0.5", false, false},
        };
        for (const auto& step : steps) {
            // Each step focuses the field again, since a step that is not told leaves the focus in
            // firstSource.
            edit->setFocus();
            QTRY_VERIFY(edit->hasFocus());
            if (step.Typed)
                edit->setText(step.Typed);
            DialogScript script;
            elsewhere->setFocus();
            QCoreApplication::processEvents();
            const QString at = step.Typed ? step.Typed : "again";
            QCOMPARE(script.Messages, step.Told ? QStringList{range} : QStringList());
            QVERIFY2(edit->hasFocus() == step.Told, qPrintable(at));
            // The mark is the "refused" property together with the range message as tooltip; both
            // are checked on every step.
            QVERIFY2(edit->property("refused").toBool() == step.Marked, qPrintable(at));
            QCOMPARE(edit->toolTip() == range, step.Marked);
        }
    }

    void showingThePageOffersTheNamesOfTheSourcePage()
    {
        Show({TypeA("A1", {1, 2})});
        auto* first = Control<QComboBox>(*m_page, "firstSource");
        first->setEditText("A1");
        // The item lists of both boxes are replaced with the names given, while the edit text
        // already typed, A1, stays.
        m_page->SetSourceNames({"A1", "N1"});
        QCOMPARE(first->count(), 2);
        QCOMPARE(first->itemText(1), "N1");
        QCOMPARE(first->currentText(), "A1");
        QCOMPARE(Control<QComboBox>(*m_page, "secondSource")->count(), 2);
    }

    // Through the main window: a coefficient set on the main evaluation is stored into its
    // matrix on navigation and shown again on the way back.
    void coefficientsSurviveNavigation()
    {
        // The main evaluation holds A1, B1 and a nested evaluation N, with a 3 by 3 identity
        // matrix, so N is the third grid source.
        Evaluation main("", "y", "");
        main.AddA(TypeA("A1", {1, 2}));
        main.AddB(TypeB("B1"));
        main.AddC(Evaluation("", "N", ""));
        main.Correlation = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        const QString file = m_folder.filePath("pair.tvl");
        // The evaluation is written to a file and loaded by the main window, so the page is filled
        // the way it is after opening a file.
        WriteEvaluationFile(file.toStdString(), main);

        MainWindow form;
        form.LoadDocument(file);
        auto* page = form.findChild<CorrelationPage*>("correlationPage");
        auto* grid = page->findChild<QTableView*>("matrixView");
        page->findChild<QComboBox*>("firstSource")->setEditText("A1");
        page->findChild<QComboBox*>("secondSource")->setEditText("B1");
        page->findChild<QLineEdit*>("coefficient")->setText("0.5");
        // The coefficient is set on the main evaluation's page before any navigation.
        page->findChild<QPushButton*>("setCoefficientButton")->click();
        auto* list = form.findChild<QListWidget*>("evaluationList");
        // Switching to the nested evaluation stores the grid into the main matrix, as
        // Correlation[0][1] equal to 0.5 shows.
        list->setCurrentRow(1);
        QCOMPARE(form.document().CurrentEvaluation, 1);
        QCOMPARE(form.document().Main().Correlation[0][1], 0.5);
        // Returning to the main evaluation refills the grid from its stored matrix, so both mirror
        // cells read 0.5.
        list->setCurrentRow(0);
        QCOMPARE(page->Grid().Cell(2, 1), "0.5");
        QCOMPARE(page->Grid().Cell(1, 2), "0.5");
        // Horizontal header 2 is the third source, the nested evaluation named N, after A1 and B1.
        QCOMPARE(grid->model()->headerData(2, Qt::Horizontal).toString(), "N");
    }
};

// Runs each private slot as a test, with init before and cleanup after each one, and each data
// function's rows separately.
QTEST_MAIN(CorrelationPageTest)
#include "correlation_page_test.moc"
