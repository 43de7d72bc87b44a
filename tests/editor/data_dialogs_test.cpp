// The data dialogs on their own on the offscreen platform: the slot layout of the observation
// dialog, the count dialog's answers, the calibration data grid, the fit window's points,
// curve and caption, and the name dialog that insists on a name.

#include "editor/calibration_data_dialog.h"
#include "editor/count_dialog.h"
#include "editor/fit_window.h"
#include "editor/name_dialog.h"
#include "editor/observations_dialog.h"
#include "model/sources.h"
#include "tests/editor/window_test_support.h"
#include "ui/dialogs.h"
#include "ui/interface_language.h"
#include "ui/labeled_edit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace tolvanta;
using namespace tolvanta::window_test;

namespace {

// The labels of all slots, in slot order, with the empty ones left out at the end.
QStringList Labels(const ObservationsDialog& values)
{
    QStringList labels;
    for (int k = 0; k < values.SlotCount(); ++k)
        labels << values.SlotLabel(k);
    while (!labels.isEmpty() && labels.last().isEmpty())
        labels.removeLast();
    return labels;
}

QStringList Numbers(int from, int to)
{
    QStringList numbers;
    for (int i = from; i <= to; ++i)
        numbers << QString::number(i);
    return numbers;
}

} // namespace

class DataDialogsTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { UkrainianUi = true; }

    // Rows and column pairs for n values, and exactly n labels once the last pair is cut.
    void observationGridLayout_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pairs");
        QTest::newRow("1") << 1 << 2 << 1;
        QTest::newRow("7") << 7 << 8 << 1;
        QTest::newRow("10") << 10 << 11 << 1;
        QTest::newRow("12") << 12 << 7 << 2;
        QTest::newRow("50") << 50 << 17 << 3;
        QTest::newRow("100") << 100 << 21 << 5;
        QTest::newRow("101") << 101 << 21 << 5;
        QTest::newRow("250") << 250 << 50 << 5;
    }
    void observationGridLayout()
    {
        QFETCH(int, n);
        QFETCH(int, rows);
        QFETCH(int, pairs);
        ObservationsDialog values;
        values.LayoutObservationGrid(n);
        auto* grid = Control<QTableWidget>(values, "valueGrid");
        QCOMPARE(grid->rowCount(), rows);
        QCOMPARE(grid->columnCount(), 2 * pairs);
        values.EmptyBelow(n);
        QCOMPARE(Labels(values), Numbers(1, n));
        // Slot k sits in column pair k div rows, row k mod rows.
        QCOMPARE(grid->item((n - 1) % rows, 2 * ((n - 1) / rows))->text(), QString::number(n));
    }

    // Every slot is in sight up to 100 values; beyond, the grid scrolls.
    void observationGridShowsAllSlotsUpTo100()
    {
        ObservationsDialog values;
        auto* grid = Control<QTableWidget>(values, "valueGrid");
        values.LayoutObservationGrid(100);
        values.show();
        QVERIFY(QTest::qWaitForWindowExposed(&values));
        QVERIFY(grid->visualItemRect(grid->item(20, 9)).bottom() <= grid->viewport()->height());
        QVERIFY(grid->visualItemRect(grid->item(20, 9)).right() <= grid->viewport()->width());
        values.LayoutObservationGrid(500);
        QCoreApplication::processEvents();
        QVERIFY(grid->visualItemRect(grid->item(19, 9)).right() <= grid->viewport()->width());
        QVERIFY(grid->visualItemRect(grid->item(99, 9)).top() > grid->viewport()->height());
    }

    // Only a value cell whose slot has a label can be chosen or typed into.
    void onlyLabelledValueCellsAreSelectable()
    {
        ObservationsDialog values;
        values.LayoutObservationGrid(7);
        values.EmptyBelow(7);
        QVERIFY(values.IsSelectableCell(1, 0));
        QVERIFY(values.IsSelectableCell(1, 6));
        QVERIFY(!values.IsSelectableCell(1, 7)); // the eighth row has no label
        QVERIFY(!values.IsSelectableCell(0, 0)); // a label
        auto* grid = Control<QTableWidget>(values, "valueGrid");
        QVERIFY(grid->item(0, 1)->flags() & Qt::ItemIsEditable);
        QVERIFY(!(grid->item(7, 1)->flags() & Qt::ItemIsEditable));
        QVERIFY(!(grid->item(0, 0)->flags() & Qt::ItemIsSelectable));
    }

    void countDialog_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("count");
        QTest::newRow("400") << "400" << true << 400;
        QTest::newRow("blanks around") << " 9 " << true << 9;
        QTest::newRow("0") << "0" << false << 0;
        QTest::newRow("-4") << "-4" << false << 0;
        QTest::newRow("abc") << "abc" << false << 0;
        QTest::newRow("2.5") << "2.5" << false << 0;
    }
    void countDialog()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(int, count);
        CountDialog dialog;
        DialogScript script;
        script.NextModal([&](QDialog& shown) {
            QCOMPARE(Control<LabeledEdit>(shown, "count")->text(), QString());
            Control<LabeledEdit>(shown, "count")->setText(typed);
            Control<QPushButton>(shown, "okButton")->click();
        });
        QCOMPARE(ExecModal(dialog) == QDialog::Accepted, accepted);
        QVERIFY(!dialog.isVisible()); // closed after "ОК" either way
        if (accepted)
            QCOMPARE(dialog.Count(), count);
        else
            QCOMPARE(script.Messages, QStringList{"Ви повинні ввести ціле додатнє число!"});
    }

    void countDialogRussianMessageAndCancel()
    {
        UkrainianUi = false;
        CountDialog dialog;
        DialogScript script;
        script.NextModal([](QDialog& shown) {
            Control<LabeledEdit>(shown, "count")->setText("x");
            Control<QPushButton>(shown, "okButton")->click();
        });
        ExecModal(dialog);
        QCOMPARE(script.LastMessage(), "Вы должны ввести целое число!");
        script.NextModal([](QDialog& shown) {
            Control<LabeledEdit>(shown, "count")->setText("5");
            Control<QPushButton>(shown, "cancelButton")->click();
        });
        QCOMPARE(ExecModal(dialog), int(QDialog::Rejected));
    }

    // 3 repeated measurements and 4 standards: 4 columns and 5 rows under the header; the
    // cells the data of a source covers take its values, the others keep theirs.
    void calibrationGrid()
    {
        CalibrationDataDialog dialog;
        dialog.SetCell(0, 0, "x"); // outside the shape of one column and two rows: ignored
        dialog.Prepare(3, 4);
        QCOMPARE(dialog.ColumnCount(), 4);
        QCOMPARE(dialog.RowCount(), 5);
        QCOMPARE((QStringList{dialog.Cell(0, 0), dialog.Cell(1, 0), dialog.Cell(2, 0),
                              dialog.Cell(3, 0)}),
                 (QStringList{"Ст. зразки", "1", "2", "3"}));
        auto* grid = Control<QTableWidget>(dialog, "dataGrid");
        QVERIFY(!(grid->item(0, 1)->flags() & Qt::ItemIsEditable));

        dialog.SetCell(3, 4, "kept");
        const CalibrationSource g =
            MakeTypeG("", "G", "", 0, false, {1}, {{1, 2, 3}, {1.5, 2.5, 3.5}, {0.5, 2, 3.25}});
        dialog.Fill(g);
        QCOMPARE(dialog.Cell(0, 3), "3");
        QCOMPARE(dialog.Cell(2, 3), "3.25");
        QCOMPARE(dialog.Cell(3, 4), "kept");

        UkrainianUi = false;
        dialog.Prepare(1, 2);
        QCOMPARE(dialog.Cell(0, 0), "Ст.образцы");
        QCOMPARE(dialog.Cell(2, 3), QString()); // outside the new shape
    }

    // A straight line: the caption, every response as a point and the curve over the range
    // of the points plus one step, on the fitted line; the observed axis swaps them.
    void fitWindowStraightLine()
    {
        const CalibrationSource g =
            MakeTypeG("", "G", "", 0, false, {2}, {{0, 10, 20}, {1, 21, 39}, {-1, 19, 41}});
        FitWindow window;
        window.Draw(g);
        QCOMPARE(window.windowTitle(),
                 "Пряма, побудована за методом найменших квадратів з результатів калібрування");
        QCOMPARE(window.DataPoints().size(), 6);
        QVERIFY(window.DataPoints().contains(QPointF(20, 41)));
        const QList<QPointF> curve = window.CurvePoints();
        QCOMPARE(curve.size(), 102);
        QCOMPARE(curve.first().x(), 0.0);
        QVERIFY(qFuzzyCompare(curve.last().x(), 20.2));
        for (const QPointF& p : curve)
            QVERIFY(std::abs(p.y() - (g.Intercept + g.Slope * p.x())) < 1e-9);

        window.SetMeasuredOnHorizontal(false);
        window.Draw(g);
        QVERIFY(window.DataPoints().contains(QPointF(41, 20)));
        QCOMPARE(window.CurvePoints().first().y(), 0.0);
        QVERIFY(qFuzzyCompare(window.CurvePoints().last().y(), 20.2));
    }

    void fitWindowQuadratic()
    {
        UkrainianUi = false;
        const CalibrationSource g = MakeTypeG(
            "", "G", "", 0, true, {2}, {{0, 1, 2, 3}, {0.1, 1.2, 4.1, 9.0}, {0, 0.9, 3.9, 9.1}});
        FitWindow window;
        window.Draw(g);
        QVERIFY(g.QuadCoef != 0);
        QCOMPARE(window.windowTitle(), "Квадратичная зависимость, построенная методом наименьших "
                                       "квадратов по результатам калибровки");
        const QPointF middle = window.CurvePoints().at(50);
        QVERIFY(std::abs(middle.y() - (g.Intercept + g.Slope * 1.5 + g.QuadCoef * 2.25)) < 1e-9);
    }

    // Without a source to draw the chart keeps what it showed.
    void fitWindowWithoutSourceKeepsTheChart()
    {
        const CalibrationSource g = MakeTypeG("", "G", "", 0, false, {2}, {{0, 1, 2}, {0, 1, 2}});
        FitWindow window;
        const CalibrationSource* source = &g;
        window.SetSourceLookup([&] { return source; });
        window.Redraw();
        QCOMPARE(window.DataPoints().size(), 3);
        source = nullptr;
        window.SetMeasuredOnHorizontal(false);
        window.Redraw();
        QCOMPARE(window.DataPoints().size(), 3);
    }

    // "OK" closes the dialog only with a name; Escape does not close it.
    void nameDialogInsistsOnAName()
    {
        NameDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* ok = Control<QPushButton>(dialog, "okButton");
        ok->click();
        QVERIFY(dialog.isVisible());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        Control<QLineEdit>(dialog, "name")->setText("x1");
        ok->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Name(), "x1");
    }
};

QTEST_MAIN(DataDialogsTest)
#include "data_dialogs_test.moc"
