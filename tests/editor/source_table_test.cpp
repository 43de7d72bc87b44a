// The table of sources on the source page, in the main window on the offscreen platform: the
// user's order (moved, undone, saved and reopened, given back after sorting), the row of the
// source being edited following the panel, names, units and figures typed into the cells as
// steps of their own, and the last row that starts a new source.

#include "editor/document_history.h"
#include "editor/main_window.h"
#include "editor/source_page.h"
#include "editor/source_table.h"
#include "model/evaluation_file.h"
#include "model/sources.h"
#include "model/table_order.h"
#include "tests/editor/window_test_support.h"
#include "ui/dialogs.h"
#include "ui/interface_language.h"
#include "ui/labeled_edit.h"
#include "ui/settings.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <cmath>

using namespace tolvanta;
using namespace tolvanta::window_test;

namespace {

// Type A sources A1 (three observations) and A2 (a standard deviation of 0.5 given for one
// observation), and the type B sources B1 (uniform, 2 to 5) and B2 (normal from a certificate,
// U = 0.2 with k = 2).
Evaluation Sources()
{
    Evaluation eval("", "y", "");
    eval.Formula = "A1+A2+B1+B2";
    eval.AddA(MakeTypeA("", "A1", "", 0, 0, {1, 2, 3}));
    eval.AddA(MakeTypeA("", "A2", "g", 0, 0.5, {10}));
    eval.AddB(MakeTypeB("", "B1", "", 0, false, 5, 2, 0, DistKind::Uniform));
    eval.AddB(
        MakeTypeB("", "B2", "", 0, true, std::erf(2 / std::sqrt(2.0)), 7, 0.2, DistKind::Normal));
    return eval;
}

} // namespace

class SourceTableTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_folder;
    std::unique_ptr<DialogScript> m_script;
    std::unique_ptr<MainWindow> m_window;

    SourceTable* Table() const { return Control<SourceTable>(*m_window, "sourceTable"); }
    Evaluation& Current() const { return m_window->document().Current(); }
    QString Path(const QString& name) const { return m_folder.filePath(name); }

    void Open(const Evaluation& eval)
    {
        WriteEvaluationFile(Path("doc.tvl").toStdString(), eval);
        QVERIFY(m_window->OpenFile(Path("doc.tvl")));
        Control<QTabWidget>(*m_window, "pages")->setCurrentWidget(m_window->sourcePage());
    }

    // The first column from the top: the names, then the new row's text.
    QStringList Rows() const
    {
        QStringList rows;
        for (int row = 0; row < Table()->rowCount(); ++row)
            rows << Table()->item(row, SourceTable::Name)->text();
        return rows;
    }
    // The row of a source; the new row for none.
    int Row(const QString& source) const
    {
        return source.isEmpty() ? Table()->rowCount() - 1 : Table()->RowOf(source);
    }
    QString Cell(const QString& source, SourceTable::Column column) const
    {
        return Table()->item(Row(source), column)->text();
    }
    void Choose(const QString& source) { Table()->selectRow(Row(source)); }
    // A cell typed into as the user does: its editor opened, filled and closed with Enter.
    void TypeInto(const QString& source, SourceTable::Column column, const QString& text)
    {
        Choose(source);
        QTableWidgetItem* cell = Table()->item(Row(source), column);
        QVERIFY2(cell->flags() & Qt::ItemIsEditable, qPrintable(source));
        Table()->setCurrentItem(cell);
        Table()->editItem(cell);
        auto* editor = Table()->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor commits its text, and the table tells it, each by a queued call.
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    int Steps() const { return m_window->history().Stack().index(); }
    void Trigger(const char* action) { Control<QAction>(*m_window, action)->trigger(); }

  private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        UseOwnSettings(m_folder);
    }
    void init()
    {
        UkrainianUi = true;
        m_script = std::make_unique<DialogScript>();
        m_window = std::make_unique<MainWindow>();
        m_window->show();
    }
    void cleanup()
    {
        m_window.reset();
        m_script.reset();
    }

    // Rows moved are steps of their own that keep the results; the order is the document's,
    // saved and read back, while sorting by a header is only a view that a third click, or a
    // move, gives back.
    void theUsersOrder()
    {
        Open(Sources());
        QAbstractItemModelTester tester(Table()->model());
        const QString invitation = Rows().last();
        QCOMPARE(Rows(), QStringList({"A1", "A2", "B1", "B2", invitation}));
        Choose("B2");
        Control<QPushButton>(*m_window, "moveUpButton")->click();
        Control<QPushButton>(*m_window, "moveUpButton")->click();
        QCOMPARE(Rows(), QStringList({"A1", "B2", "A2", "B1", invitation}));
        QCOMPARE(Table()->currentRow(), 1); // the moved row stays chosen
        QCOMPARE(Steps(), 2);
        QVERIFY(m_window->isWindowModified());
        QCOMPARE(GlobalNames(Current()), (std::vector<std::string>{"A1", "A2", "B1", "B2"}));

        Trigger("undoAction");
        QCOMPARE(Rows().mid(0, 4), QStringList({"A1", "A2", "B2", "B1"}));
        Trigger("undoAction");
        QCOMPARE(Rows().mid(0, 4), QStringList({"A1", "A2", "B1", "B2"}));
        QVERIFY(!m_window->isWindowModified());
        Trigger("redoAction");
        Trigger("redoAction");
        QCOMPARE(Rows().mid(0, 4), QStringList({"A1", "B2", "A2", "B1"}));

        // The header: ascending, descending, then the user's order; the new row stays last.
        QHeaderView* header = Table()->horizontalHeader();
        header->setSortIndicator(SourceTable::Uncertainty, Qt::AscendingOrder);
        QCOMPARE(Rows(), QStringList({"B2", "A2", "A1", "B1", invitation}));
        header->setSortIndicator(-1, Qt::AscendingOrder);
        QCOMPARE(Rows().mid(0, 4), QStringList({"A1", "B2", "A2", "B1"}));
        header->setSortIndicator(SourceTable::Name, Qt::DescendingOrder);
        Choose("A1");
        Control<QPushButton>(*m_window, "moveDownButton")->click();
        QCOMPARE(header->sortIndicatorSection(), -1);
        QCOMPARE(Rows().mid(0, 4), QStringList({"B2", "A1", "A2", "B1"}));

        m_script->NextFileName(Path("ordered.tvl"));
        Trigger("saveAsAction");
        QVERIFY(m_window->OpenFile(Path("ordered.tvl")));
        QCOMPARE(Rows().mid(0, 4), QStringList({"B2", "A1", "A2", "B1"}));
        QCOMPARE(TableOrderIndices(*ReadEvaluationFile(Path("ordered.tvl").toStdString())),
                 (std::vector<int>{3, 0, 1, 2}));
    }

    // A nested evaluation renamed on its own model page keeps its row in its parent's table.
    void aRenamedNestedEvaluationKeepsItsRow()
    {
        Evaluation eval = Sources();
        eval.AddC(Evaluation("", "C1", ""));
        MoveTableRow(eval, 4, 0);
        Open(eval);
        QCOMPARE(Rows().first(), "C1");
        auto* pages = Control<QTabWidget>(*m_window, "pages");
        Control<QListWidget>(*m_window, "evaluationList")->setCurrentRow(1);
        pages->setCurrentWidget(Control<QWidget>(*m_window, "modelPage"));
        TypeAndLeave(*m_window, "resultName", "C9");
        Control<QListWidget>(*m_window, "evaluationList")->setCurrentRow(0);
        pages->setCurrentWidget(m_window->sourcePage());
        QCOMPARE(Rows().mid(0, 5), QStringList({"C9", "A1", "A2", "B1", "B2"}));
    }

    // The row of the source in the panel follows the typing before any confirmation, and
    // shows the stored source again once another row is chosen.
    void theRowFollowsThePanel()
    {
        Open(Sources());
        Choose("A2");
        QCOMPARE(Cell("A2", SourceTable::Uncertainty), "0.50");
        SetText(*m_window, "standardDeviation", "0.25");
        SetText(*m_window, "sourceUnit", "kg");
        QCOMPARE(Cell("A2", SourceTable::Uncertainty), "0.25");
        QCOMPARE(Cell("A2", SourceTable::Unit), "kg");
        SetText(*m_window, "standardDeviation", "x");
        QCOMPARE(Cell("A2", SourceTable::Uncertainty), QString());
        Choose("B1");
        QCOMPARE(Cell("A2", SourceTable::Uncertainty), "0.50");
        QCOMPARE(Cell("A2", SourceTable::Unit), "g");
        QCOMPARE(Current().GetA(1).Sd, 0.5);
    }

    // A cell typed into changes its source through "Підтвердити зміни": one step each, undone
    // as one; the row keeps its place. A refused text is told once and its cell marked.
    void typingIntoCells_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown"); // the source's row after the edit
        QTest::addColumn<QString>("refusal");
        const int name = SourceTable::Name, unit = SourceTable::Unit,
                  estimate = SourceTable::Estimate, u = SourceTable::Uncertainty;
        QTest::newRow("name") << "B1" << name << "B9"
                              << "B9|3.50|0.866|"
                              << "";
        QTest::newRow("unit") << "A1" << unit << "kg"
                              << "A1|2.00|0.5774|kg"
                              << "";
        QTest::newRow("bounds moved") << "B1" << estimate << "5"
                                      << "B1|5.00|0.866|"
                                      << "";
        QTest::newRow("bounds spread") << "B1" << u << "1"
                                       << "B1|3.5|1.0|"
                                       << "";
        QTest::newRow("certificate value") << "B2" << estimate << "6.5"
                                           << "B2|6.50|0.10|"
                                           << "";
        QTest::newRow("certificate U") << "B2" << u << "0,3"
                                       << "B2|7.00|0.30|"
                                       << "";
        QTest::newRow("deviation given") << "A2" << u << "0.2"
                                         << "A2|10.00|0.20|g"
                                         << "";
        QTest::newRow("name taken") << "B1" << name << "A1"
                                    << ""
                                    << "Така змінна вже є";
        QTest::newRow("no number") << "B1" << estimate << "5x"
                                   << ""
                                   << "5x - не число";
        QTest::newRow("u not above 0") << "B2" << u << "0"
                                       << ""
                                       << "повинна бути більше нуля";
    }
    void typingIntoCells()
    {
        QFETCH(QString, source);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(QString, refusal);
        Evaluation eval = Sources();
        MoveTableRow(eval, 3, 0); // B2 first: an edit keeps the row where the user put it
        Open(eval);
        const QStringList before = Rows();
        TypeInto(source, SourceTable::Column(column), text);
        if (!refusal.isEmpty()) {
            QCOMPARE(m_script->Messages.size(), 1);
            QVERIFY2(m_script->LastMessage().contains(refusal),
                     qPrintable(m_script->LastMessage()));
            QCOMPARE(Steps(), 0);
            const int row = Table()->RowOf(source);
            QCOMPARE(Table()->item(row, column)->toolTip(), m_script->LastMessage());
            QCOMPARE(Table()->item(row, column)->text(), text);
            return;
        }
        QCOMPARE(m_script->Messages, QStringList());
        QCOMPARE(Steps(), 1);
        const QStringList cells = shown.split('|');
        const QString name = cells[0];
        QCOMPARE(Rows().indexOf(name), before.indexOf(source));
        QCOMPARE(QStringList({Cell(name, SourceTable::Name), Cell(name, SourceTable::Estimate),
                              Cell(name, SourceTable::Uncertainty), Cell(name, SourceTable::Unit)}),
                 cells);
        Trigger("undoAction");
        QCOMPARE(Rows(), before);
        QVERIFY(!m_window->isWindowModified());
    }

    // Cells that are results, not inputs, take no typing.
    void resultsAreNotTyped()
    {
        Open(Sources());
        const std::pair<const char*, SourceTable::Column> fixed[] = {
            {"A1", SourceTable::Estimate},     {"A1", SourceTable::Uncertainty},
            {"A2", SourceTable::Estimate},     {"B1", SourceTable::Degrees},
            {"B1", SourceTable::Distribution}, {"B1", SourceTable::Kind},
        };
        for (const auto& [source, column] : fixed)
            QVERIFY2(!(Table()->item(Table()->RowOf(source), column)->flags() & Qt::ItemIsEditable),
                     source);
    }

    // The last row starts a new source without the name dialog: its name, figures and unit
    // typed into the row, the kind and the distribution chosen in the panel, the row following
    // them; "Підтвердити зміни" makes it a source and the last row invites the next one.
    void aNewSourceIsARow()
    {
        Open(Sources());
        Choose("B1");
        const QString invitation = Rows().last();
        Choose(QString());
        QCOMPARE(m_window->sourcePage()->ChosenName(), QString());
        QCOMPARE(Text(*m_window, "sourceName"), QString());
        TypeInto(QString(), SourceTable::Name, "d_res");
        QCOMPARE(Rows().last(), "d_res");
        QCOMPARE(Text(*m_window, "sourceName"), "d_res");
        auto* distribution = Control<QComboBox>(*m_window, "distribution");
        distribution->setCurrentIndex(1); // uniform
        emit distribution->activated(1);
        TypeInto(QString(), SourceTable::Estimate, "0");
        TypeInto(QString(), SourceTable::Uncertainty, "0.5");
        TypeInto(QString(), SourceTable::Unit, "V");
        QCOMPARE(Cell(QString(), SourceTable::Uncertainty), "0.50");
        QCOMPARE(Cell(QString(), SourceTable::Unit), "V");
        QCOMPARE(Steps(), 0); // nothing stored before the confirmation
        QCOMPARE(m_script->Messages, QStringList());

        Trigger("confirmChangesAction");
        QCOMPARE(Rows(), QStringList({"A1", "A2", "B1", "B2", "d_res", invitation}));
        const TypeBSource& added = *Current().SourcesB.back();
        QCOMPARE(added.Distribution, DistKind::Uniform);
        QVERIFY(std::fabs(added.StdUncert - 0.5) < 1e-15);
        QCOMPARE(added.Unit, "V");
        QCOMPARE(Steps(), 1);
    }
};

QTEST_MAIN(SourceTableTest)
#include "source_table_test.moc"
