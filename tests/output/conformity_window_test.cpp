// The conformity command driven through the main window on the offscreen platform: the
// JCGM 106 example assessed in both languages, a refused field, and the settings stored
// with the evaluation as a step of the undo history.

#include "editor/main_window.h"
#include "model/sources.h"
#include "output/conformity_window.h"
#include "output/report.h"
#include "output/report_preview.h"
#include "tests/editor/window_test_support.h"
#include "ui/dialogs.h"
#include "ui/interface_language.h"

#include <QAbstractSeries>
#include <QAction>
#include <QChart>
#include <QComboBox>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace tolvanta;
using namespace tolvanta::window_test;

namespace {

// Y = X with X of standard uncertainty 1.8 at 13.6: JCGM 106 7.4.
Evaluation Jcgm106()
{
    Evaluation eval("", "Y", "");
    eval.Formula = "X";
    eval.AddA(MakeTypeA("", "X", "", 0, 1.8, {13.6}));
    return eval;
}

// Where the series of this name stands on the chart, at its first point.
QList<double> Positions(const QChart& chart, const char* name)
{
    QList<double> xs;
    for (QAbstractSeries* series : chart.series())
        if (series->objectName() == name)
            xs << static_cast<QLineSeries*>(series)->points().front().x();
    return xs;
}

// Saves a picture of the window where TOLVANTA_SHOTS points, for looking at it.
void Shoot(QWidget& window, const QString& name)
{
    const QByteArray folder = qgetenv("TOLVANTA_SHOTS");
    if (!folder.isEmpty())
        window.grab().save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
}

} // namespace

class ConformityWindowTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_folder;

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
        ChooseLanguageForNextStart(true);
    }

    void assessesTheJcgm106Example_data()
    {
        QTest::addColumn<bool>("ukrainian");
        QTest::addColumn<QString>("probability");
        QTest::addColumn<QString>("noLimits");
        QTest::newRow("uk") << true << "Імовірність відповідності p_c: 0.6626"
                            << "таких меж приймання немає";
        QTest::newRow("ru") << false << "Вероятность соответствия p_c: 0.6626"
                            << "таких границ приемки нет";
    }
    void assessesTheJcgm106Example()
    {
        QFETCH(bool, ukrainian);
        QFETCH(QString, probability);
        QFETCH(QString, noLimits);
        ChooseLanguageForNextStart(ukrainian);
        const InterfaceLanguage language;
        MainWindow form;
        DialogScript script;
        LoadAsDocument(form, Jcgm106(), m_folder);
        QCOMPARE(Control<QAction>(form, "conformityAction")->shortcut(), QKeySequence(Qt::Key_F8));

        QString results;
        QList<double> tolerance, acceptance;
        script.NextModal([&](QDialog& dialog) {
            auto& window = static_cast<ConformityWindow&>(dialog);
            SetText(window, "lowerLimit", "12,5");
            SetText(window, "upperLimit", "16.3");
            SetText(window, "requiredProbability", "0.95");
            Control<QComboBox>(window, "rule")->setCurrentIndex(1);    // guarded, w = U
            Control<QComboBox>(window, "process")->setCurrentIndex(2); // centred by ITP
            SetText(window, "inTolerance", "0.9");
            Control<QPushButton>(window, "assessButton")->click();
            results = Control<QPlainTextEdit>(window, "results")->toPlainText();
            tolerance = Positions(*window.Chart(), "toleranceSeries");
            acceptance = Positions(*window.Chart(), "acceptanceSeries");
            Shoot(window, ukrainian ? "conformity_uk" : "conformity_ru");
            Control<QPushButton>(window, "closeButton")->click();
        });
        Control<QAction>(form, "conformityAction")->trigger();

        QVERIFY2(results.contains(probability), qPrintable(results));
        QVERIFY2(results.contains(noLimits), qPrintable(results));
        QCOMPARE(tolerance, QList<double>({12.5, 16.3}));
        QVERIFY(acceptance.isEmpty()); // w = U = 3.6 crosses the limits: nothing is accepted
        const auto stored = form.document().Current().Conformity;
        QVERIFY(stored);
        QCOMPARE(stored->Tolerance.Lower, std::optional<double>(12.5));
        QCOMPARE(stored->Itp, std::optional<double>(0.9));

        // Storing them was an edit: undone and redone with the rest of the document.
        Control<QAction>(form, "undoAction")->trigger();
        QVERIFY(!form.document().Current().Conformity);
        Control<QAction>(form, "redoAction")->trigger();
        QCOMPARE(form.document().Current().Conformity, stored);
        // The window opens on what the evaluation holds, assessed at once.
        script.NextModal([&](QDialog& dialog) {
            QCOMPARE(Text(dialog, "upperLimit"), QString("16.3"));
            results = Control<QPlainTextEdit>(dialog, "results")->toPlainText();
        });
        Control<QAction>(form, "conformityAction")->trigger();
        QVERIFY2(results.contains(probability), qPrintable(results));
    }

    // The report of a document that holds limits ends with the assessment's sheet; one
    // without limits has none.
    void reportHasTheSheetWhenLimitsAreHeld()
    {
        const InterfaceLanguage language;
        MainWindow form;
        DialogScript script;
        LoadAsDocument(form, Jcgm106(), m_folder);
        Control<QAction>(form, "calculateAction")->trigger();
        auto lastSheet = [&] {
            QString text;
            NextReport(script, [&](QDialog& dialog) {
                auto* preview = qobject_cast<ReportPreview*>(&dialog);
                QVERIFY(preview);
                for (const PreparedItem& item : preview->Report().PreparedPages().back().Items)
                    text += item.Lines.join(' ') + "\n";
            });
            Control<QAction>(form, "reportAction")->trigger();
            return text;
        };
        QVERIFY(!lastSheet().contains("JCGM 106"));
        script.NextModal([](QDialog& dialog) {
            SetText(dialog, "lowerLimit", "12.5");
            SetText(dialog, "upperLimit", "16.3");
            Control<QComboBox>(dialog, "rule")->setCurrentIndex(2); // non-binary
            Control<QPushButton>(dialog, "assessButton")->click();
        });
        Control<QAction>(form, "conformityAction")->trigger();
        const QString sheet = lastSheet();
        QVERIFY2(sheet.contains("Оцінювання відповідності (JCGM 106, ILAC-G8)"), qPrintable(sheet));
        QVERIFY2(sheet.contains("Імовірність відповідності p_c\n0.6626"), qPrintable(sheet));
        QVERIFY2(sheet.contains("Висновок\nумовно відповідає"), qPrintable(sheet));
    }

    // The chart names its lines in the language it is filled in, whatever translator the
    // windows have: the report prints it in a language of its own.
    void chartIsWordedInTheLanguageItIsFilledIn_data()
    {
        QTest::addColumn<bool>("interfaceUkrainian");
        QTest::addColumn<bool>("ukrainian");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("ru chart, uk windows")
            << true << false
            << QStringList{"Распределение", "Границы допуска", "Границы приемки", "y"};
        QTest::newRow("uk chart, ru windows")
            << false << true << QStringList{"Розподіл", "Межі допуску", "Межі приймання", "y"};
    }
    void chartIsWordedInTheLanguageItIsFilledIn()
    {
        QFETCH(bool, interfaceUkrainian);
        QFETCH(bool, ukrainian);
        QFETCH(QStringList, names);
        ChooseLanguageForNextStart(interfaceUkrainian);
        const InterfaceLanguage language;
        conformity::Settings settings;
        settings.Tolerance = {12.5, 16.3};
        settings.DecisionRule = conformity::Rule::Guarded;
        settings.Guard = {false, 0.5};
        const conformity::Measured measured{14.4, 0.6, 1.2, 50};
        QChart chart;
        ConformityWindow::FillChart(chart, settings, conformity::Assess(settings, measured),
                                    measured, "mm", ukrainian);
        QStringList shown;
        for (QAbstractSeries* series : chart.series())
            if (!shown.contains(series->name()))
                shown << series->name();
        QCOMPARE(shown, names);
    }

    // A crossed tolerance is reported naming the limits, and nothing is assessed or stored.
    void refusesCrossedLimits()
    {
        const InterfaceLanguage language;
        MainWindow form;
        DialogScript script;
        LoadAsDocument(form, Jcgm106(), m_folder);
        QString results = "untouched";
        script.NextModal([&](QDialog& dialog) {
            SetText(dialog, "lowerLimit", "16.3");
            SetText(dialog, "upperLimit", "12.5");
            Control<QPushButton>(dialog, "assessButton")->click();
            results = Control<QPlainTextEdit>(dialog, "results")->toPlainText();
        });
        Control<QAction>(form, "conformityAction")->trigger();
        QCOMPARE(script.LastMessage(), "Межі допуску: нижня межа має бути меншою за верхню.");
        QVERIFY(results.isEmpty());
        QVERIFY(!form.document().Current().Conformity);
    }
};

QTEST_MAIN(ConformityWindowTest)
#include "conformity_window_test.moc"
