// The source page driven by its control names on the offscreen platform: every kind of
// stored source shown in its panel with its labels, the fallback to the first source, the
// choices of distribution and mode, and the checks made when a field is left.

#include "ui/dialogs.h"
#include "ui/labeled_edit.h"
#include "editor/source_page.h"
#include "model/codec.h"
#include "model/document.h"
#include "model/language.h"
#include "model/sources.h"
#include "tests/editor/window_test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

using namespace tolvanta;
using namespace tolvanta::window_test;

namespace {

std::string Cp(const char* utf8)
{
    return Utf8ToCp1251(utf8);
}

// One source of every kind and every distribution.
std::unique_ptr<Evaluation> Sources()
{
    auto eval = std::make_unique<Evaluation>("", "y", "");
    eval->AddA(MakeTypeA(Cp("опис А1"), "A1", "g", 0, 0, {1, 2.5, 3}));
    eval->AddA(MakeTypeA("", "A2", "", 0, 0.5, {10}));
    eval->AddA(MakeTypeA("", "A3", "", 7, 0.25, {4, 5}));
    eval->AddB(MakeTypeB("", "BN", "V", 0, true, 0.95, 10, 0.5, DistKind::Normal));
    eval->AddB(MakeTypeB("", "BNb", "", 12, false, 0.9, 3, 1, DistKind::Normal));
    eval->AddB(MakeTypeB("", "BU", "", 0, false, 4, 2, 0, DistKind::Uniform));
    eval->AddB(MakeTypeB("", "BT", "", 0, true, 5, 0.5, 0, DistKind::Triangular));
    eval->AddB(MakeTypeB("", "BZ", "", 0, false, 1, 0.2, 0.3, DistKind::Trapezoidal));
    eval->AddB(MakeTypeB("", "BS", "", 0, false, 0.7, 0, 0, DistKind::UShaped));
    Evaluation nested(Cp("модель C1"), "C1", "kg");
    eval->AddC(nested);
    eval->AddG(MakeTypeG("", "G1", "mg", 0, true, {1.5, 2.5},
                         {{1, 2, 3}, {1.1, 2.1, 2.9}, {0.9, 1.9, 3.1}}));
    return eval;
}

LabeledEdit* Field(const QWidget& page, const char* name)
{
    return Control<LabeledEdit>(page, name);
}

// The caption of a parameter field, or "-" when the field is hidden.
QString Caption(const QWidget& page, const char* name)
{
    LabeledEdit* field = Field(page, name);
    return field->isVisibleTo(&page) ? field->caption() : "-";
}

// The one panel shown.
QString Panel(const QWidget& page)
{
    QStringList shown;
    for (const char* name : {"GroupBox3", "GroupBox4", "GroupBox13", "GroupBox14"})
        if (Control<QGroupBox>(page, name)->isVisibleTo(&page))
            shown << name;
    return shown.join(",");
}

QStringList Column(const QWidget& page, const char* name)
{
    auto* grid = Control<QTableWidget>(page, name);
    QStringList texts;
    for (int row = 0; row < grid->rowCount(); ++row)
        texts << (grid->item(row, 0) ? grid->item(row, 0)->text() : QString());
    return texts;
}

void ShowNamed(const QWidget& page, const QString& name)
{
    Control<QComboBox>(page, "ComboBox2")->setEditText(name);
}

// A choice of the user in a drop-down list.
void Choose(const QWidget& page, const char* name, int item)
{
    auto* box = Control<QComboBox>(page, name);
    box->setCurrentIndex(item);
    emit box->activated(item);
}

} // namespace

class SourcePageTest : public QObject {
    Q_OBJECT
    Document m_document;
    std::unique_ptr<SourcePage> Page;

    void ShowPage()
    {
        Page->show();
        QApplication::setActiveWindow(Page.get());
        QVERIFY(QTest::qWaitForWindowActive(Page.get()));
    }

    // Types the text into the field and moves on to the next one; the field's check runs.
    void Leave(const char* name, const QString& text, const char* next)
    {
        QLineEdit* edit = Field(*Page, name)->Edit();
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        edit->setText(text);
        Field(*Page, next)->Edit()->setFocus();
        QCoreApplication::processEvents();
    }

    bool HasFocus(const char* name) const { return Field(*Page, name)->Edit()->hasFocus(); }

  private slots:
    void init()
    {
        UkrainianUi = true;
        m_document.Reset(Sources());
        Page = std::make_unique<SourcePage>(m_document);
        Page->ShowEvaluation(m_document.Current());
    }
    void cleanup()
    {
        Page.reset();
        UkrainianUi = true;
    }

    void listsTheSourcesInGlobalOrderWithNoneShown()
    {
        QCOMPARE(Page->SourceNames(),
                 QStringList({"A1", "A2", "A3", "BN", "BNb", "BU", "BT", "BZ", "BS", "C1", "G1"}));
        QCOMPARE(Control<QComboBox>(*Page, "ComboBox2")->currentText(), QString());
        QCOMPARE(Panel(*Page), "GroupBox4");
    }

    void showsTypeASources()
    {
        ShowNamed(*Page, "A1");
        QCOMPARE(Panel(*Page), "GroupBox3");
        QCOMPARE(Control<QComboBox>(*Page, "ComboBox1")->currentIndex(), 0);
        QCOMPARE(Control<QPlainTextEdit>(*Page, "Memo2")->toPlainText(), "опис А1");
        QCOMPARE(Text(*Page, "LabeledEdit1"), "A1");
        QCOMPARE(Text(*Page, "LabeledEdit12"), "g");
        QCOMPARE(Text(*Page, "LabeledEdit3"), "3");
        QCOMPARE(Column(*Page, "StringGrid1"), QStringList({"1", "2.5", "3"}));
        QCOMPARE(Control<QComboBox>(*Page, "ComboBox4")->currentText(), "Експериментальне");
        QCOMPARE(Caption(*Page, "LabeledEdit2"), "-");
        QCOMPARE(Caption(*Page, "LabeledEdit4"), "-");

        // A standard deviation given, degrees of freedom infinite and finite.
        ShowNamed(*Page, "A2");
        QCOMPARE(Control<QComboBox>(*Page, "ComboBox4")->currentText(), "Попередньо оцінене");
        QCOMPARE(Text(*Page, "LabeledEdit2"), "0.5");
        QCOMPARE(Text(*Page, "LabeledEdit4"), "Безмежність");
        QVERIFY(Field(*Page, "LabeledEdit4")->isVisibleTo(Page.get()));
        QCOMPARE(Column(*Page, "StringGrid1"), QStringList({"10"}));
        ShowNamed(*Page, "A3");
        QCOMPARE(Text(*Page, "LabeledEdit4"), "7");
        UkrainianUi = false;
        ShowNamed(*Page, "A2");
        QCOMPARE(Text(*Page, "LabeledEdit4"), "Бесконечность");
    }

    // Each distribution with its panel, labels, hidden fields and parameters back in the
    // fields they were typed into.
    void showsTypeBSources_data()
    {
        QTest::addColumn<bool>("ukrainian");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mode"); // -1: the mode selector is hidden
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("texts");
        using L = QStringList;
        QTest::newRow("normal, centre")
            << true << "BN" << 1 << L{"Імовірність", "Центр інтервалу", "Півширина інтервалу"}
            << L{"0.95", "10", "0.5"};
        QTest::newRow("normal, bounds")
            << true << "BNb" << 0 << L{"Імовірність", "Верхня межа", "Нижня межа"}
            << L{"0.9", "3", "1"};
        QTest::newRow("uniform, bounds")
            << true << "BU" << 0 << L{"Верхня межа інтервалу", "Нижня межа інтервалу", "-"}
            << L{"4", "2", ""};
        QTest::newRow("triangular, centre")
            << true << "BT" << 1 << L{"Центр інтервалу", "Півширина інтервалу", "-"}
            << L{"5", "0.5", ""};
        QTest::newRow("trapezoidal")
            << true << "BZ" << -1 << L{"Центр інтервалу", "а1", "а2"} << L{"1", "0.2", "0.3"};
        QTest::newRow("U-shaped") << true << "BS" << -1 << L{"А(підсилення)", "-", "-"}
                                  << L{"0.7", "", ""};
        QTest::newRow("ru normal, bounds")
            << false << "BNb" << 0 << L{"Вероятность", "Верхняя граница", "Нижняя граница"}
            << L{"0.9", "3", "1"};
        QTest::newRow("ru uniform, bounds")
            << false << "BU" << 0 << L{"Верхняя граница интервала", "Нижняя граница интервала", "-"}
            << L{"4", "2", ""};
        QTest::newRow("ru triangular, centre")
            << false << "BT" << 1 << L{"Центр интервала", "Полуширина интервала", "-"}
            << L{"5", "0.5", ""};
        QTest::newRow("ru U-shaped")
            << false << "BS" << -1 << L{"А(усиление)", "-", "-"} << L{"0.7", "", ""};
    }
    void showsTypeBSources()
    {
        QFETCH(bool, ukrainian);
        QFETCH(QString, name);
        QFETCH(int, mode);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, texts);
        UkrainianUi = ukrainian;
        ShowNamed(*Page, "A1"); // another panel first
        ShowNamed(*Page, name);
        QCOMPARE(Panel(*Page), "GroupBox4");
        QCOMPARE(Control<QComboBox>(*Page, "ComboBox1")->currentIndex(), 1);
        QCOMPARE(Text(*Page, "LabeledEdit1"), name);
        auto* modes = Control<QComboBox>(*Page, "ComboBox8");
        QCOMPARE(modes->isVisibleTo(Page.get()), mode >= 0);
        QCOMPARE(Control<QLabel>(*Page, "Label15")->isVisibleTo(Page.get()), mode >= 0);
        if (mode >= 0)
            QCOMPARE(modes->currentIndex(), mode);
        QCOMPARE((QStringList{Caption(*Page, "LabeledEdit5"), Caption(*Page, "LabeledEdit6"),
                              Caption(*Page, "LabeledEdit7")}),
                 captions);
        QCOMPARE((QStringList{Text(*Page, "LabeledEdit5"), Text(*Page, "LabeledEdit6"),
                              Text(*Page, "LabeledEdit7")}),
                 texts);
    }

    void showsTypeBDegreesOfFreedom()
    {
        ShowNamed(*Page, "BN");
        QCOMPARE(Text(*Page, "LabeledEdit14"), "Безмежність");
        ShowNamed(*Page, "BNb");
        QCOMPARE(Text(*Page, "LabeledEdit14"), "12");
    }

    // A computed source is shown read-only; showing another source makes the texts and
    // confirming available again.
    void showsComputedSourcesReadOnly()
    {
        ShowNamed(*Page, "C1");
        QCOMPARE(Panel(*Page), "GroupBox13");
        auto* kinds = Control<QComboBox>(*Page, "ComboBox1");
        QCOMPARE(kinds->currentIndex(), 2);
        QVERIFY(!kinds->isEnabled());
        QCOMPARE(Control<QPlainTextEdit>(*Page, "Memo2")->toPlainText(), "модель C1");
        QCOMPARE(Text(*Page, "LabeledEdit1"), "C1");
        QCOMPARE(Text(*Page, "LabeledEdit12"), "kg");
        QVERIFY(!Control<QPlainTextEdit>(*Page, "Memo2")->isEnabled());
        QVERIFY(!Field(*Page, "LabeledEdit1")->isEnabled());
        QVERIFY(!Field(*Page, "LabeledEdit12")->isEnabled());
        QVERIFY(!Control<QAction>(*Page, "MakeChanges")->isEnabled());
        QVERIFY(!Control<QWidget>(*Page, "AddStBut")->isEnabled());
        QVERIFY(!Control<QWidget>(*Page, "Memo5")->isVisibleTo(Page.get()));

        ShowNamed(*Page, "BU");
        QVERIFY(kinds->isEnabled());
        QVERIFY(Field(*Page, "LabeledEdit1")->isEnabled());
        QVERIFY(Control<QAction>(*Page, "MakeChanges")->isEnabled());
    }

    void showsCalibrationSources()
    {
        QSignalSpy calibration(Page.get(), &SourcePage::CalibrationShown);
        ShowNamed(*Page, "G1");
        QCOMPARE(Panel(*Page), "GroupBox14");
        QCOMPARE(Control<QComboBox>(*Page, "ComboBox1")->currentIndex(), 3);
        QCOMPARE(Text(*Page, "LE1"), "2");
        QCOMPARE(Text(*Page, "LE2"), "3");
        QCOMPARE(Text(*Page, "LE16"), "2");
        QCOMPARE(Column(*Page, "SG4"), QStringList({"1.5", "2.5"}));
        QVERIFY(Control<QCheckBox>(*Page, "CheckBoxAppr")->isChecked());
        QCOMPARE(calibration.count(), 1);
    }

    // A text that names no source shows the first source; with no sources the text goes.
    void unknownNamesFallBackToTheFirstSource()
    {
        auto* names = Control<QComboBox>(*Page, "ComboBox2");
        ShowNamed(*Page, "BZ");
        ShowNamed(*Page, "a1"); // names are compared with their letter case
        QCOMPARE(names->currentText(), "A1");
        QCOMPARE(Panel(*Page), "GroupBox3");
        QCOMPARE(Text(*Page, "LabeledEdit1"), "A1");

        ShowNamed(*Page, "BZ");
        ShowNamed(*Page, "");
        QCOMPARE(names->currentText(), "A1");

        m_document.Reset(std::make_unique<Evaluation>("", "", ""));
        Page->ShowEvaluation(m_document.Current());
        ShowNamed(*Page, "X");
        QCOMPARE(names->currentText(), QString());
    }

    void leavingAnEmptyChoiceShowsTheFirstSource()
    {
        ShowPage();
        auto* names = Control<QComboBox>(*Page, "ComboBox2");
        names->setFocus();
        QTRY_VERIFY(names->hasFocus());
        Field(*Page, "LabeledEdit1")->setFocus();
        QCOMPARE(names->currentText(), "A1");
        QCOMPARE(Text(*Page, "LabeledEdit1"), "A1");
    }

    // Choosing a distribution empties the parameters; choosing a mode keeps them. The
    // Russian lower bound reads "Нижня граница" only after a choice of distribution.
    void choicesOfDistributionAndModeSetTheLabels()
    {
        UkrainianUi = false;
        ShowNamed(*Page, "BU");
        Choose(*Page, "ComboBox3", 0);
        QCOMPARE(Text(*Page, "LabeledEdit5"), QString());
        QCOMPARE(Text(*Page, "LabeledEdit6"), QString());
        QCOMPARE(Caption(*Page, "LabeledEdit7"), "Нижня граница");
        Field(*Page, "LabeledEdit6")->setText("7");
        Choose(*Page, "ComboBox8", 1);
        QCOMPARE(Caption(*Page, "LabeledEdit6"), "Центр интервала");
        QCOMPARE(Caption(*Page, "LabeledEdit7"), "Полуширина интервала");
        QCOMPARE(Text(*Page, "LabeledEdit6"), "7");
        Choose(*Page, "ComboBox8", 0);
        QCOMPARE(Caption(*Page, "LabeledEdit7"), "Нижняя граница");
        Choose(*Page, "ComboBox3", 4);
        QCOMPARE(Caption(*Page, "LabeledEdit5"), "А(Усиление)");
        QVERIFY(!Control<QComboBox>(*Page, "ComboBox8")->isVisibleTo(Page.get()));
    }

    void choicesOfKindAndMethodShowTheirFields()
    {
        ShowNamed(*Page, "A2");
        Choose(*Page, "ComboBox4", 0);
        QVERIFY(!Field(*Page, "LabeledEdit2")->isVisibleTo(Page.get()));
        QVERIFY(!Field(*Page, "LabeledEdit4")->isVisibleTo(Page.get()));
        Choose(*Page, "ComboBox4", 1);
        QVERIFY(Field(*Page, "LabeledEdit2")->isVisibleTo(Page.get()));
        QCOMPARE(Text(*Page, "LabeledEdit2"), QString());
        QCOMPARE(Text(*Page, "LabeledEdit4"), QString());

        const char* panels[] = {"GroupBox3", "GroupBox4", "GroupBox13", "GroupBox14"};
        for (int kind = 0; kind < 4; ++kind) {
            Choose(*Page, "ComboBox1", kind);
            QCOMPARE(Panel(*Page), panels[kind]);
        }
        QCOMPARE(Text(*Page, "LabeledEdit1"), "A2"); // the texts stay
    }

    // Each check with its message; a refused field gets the focus back.
    void fieldChecksOnLeaving_data()
    {
        QTest::addColumn<QString>("source"); // the source shown first
        QTest::addColumn<int>("distribution");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message"); // empty: accepted
        const QString range = "Повинне бути значення від 0 до 1!";
        QTest::newRow("probability 1, normal") << "BN" << 0 << "LabeledEdit5"
                                               << "1" << range;
        QTest::newRow("probability 0, normal") << "BN" << 0 << "LabeledEdit5"
                                               << "0" << range;
        QTest::newRow("probability 0,9, normal") << "BN" << 0 << "LabeledEdit5"
                                                 << "0,9"
                                                 << "";
        QTest::newRow("1, uniform") << "BU" << 1 << "LabeledEdit5"
                                    << "1"
                                    << "";
        QTest::newRow("empty, uniform") << "BU" << 1 << "LabeledEdit5"
                                        << ""
                                        << "\" \" - не число! Помилка.";
        QTest::newRow("no number, U-shaped") << "BS" << 4 << "LabeledEdit5"
                                             << "x"
                                             << "x - не число! Помилка.";
        QTest::newRow("observations 0")
            << "A1" << -1 << "LabeledEdit3"
            << "0"
            << "Кількість спостережень задано некоректно. Змініть значення.";
        QTest::newRow("observations abc") << "A1" << -1 << "LabeledEdit3"
                                          << "abc"
                                          << "Не число. Змініть значення.";
        QTest::newRow("observations 4") << "A1" << -1 << "LabeledEdit3"
                                        << "4"
                                        << "";
        QTest::newRow("repeats 0") << "G1" << -1 << "LE1"
                                   << "0"
                                   << "Занадто мало вимірів";
        QTest::newRow("repeats 2.5") << "G1" << -1 << "LE1"
                                     << "2.5"
                                     << "Занадто мало вимірів";
        QTest::newRow("standards -1") << "G1" << -1 << "LE2"
                                      << "-1"
                                      << "Занадто мало стандартів";
        QTest::newRow("standards 3") << "G1" << -1 << "LE2"
                                     << "3"
                                     << "";
        QTest::newRow("sample 0") << "G1" << -1 << "LE16"
                                  << "0"
                                  << "Занадто мало вимірювань";
    }
    void fieldChecksOnLeaving()
    {
        QFETCH(QString, source);
        QFETCH(int, distribution);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        ShowPage();
        ShowNamed(*Page, source);
        if (distribution >= 0)
            Control<QComboBox>(*Page, "ComboBox3")->setCurrentIndex(distribution);
        DialogScript script;
        const QByteArray name = field.toUtf8();
        Leave(name, text, "LabeledEdit12");
        QCOMPARE(script.Messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(HasFocus(name), !message.isEmpty());
        QCOMPARE(HasFocus("LabeledEdit12"), message.isEmpty());
    }

    void messagesFollowTheLanguage()
    {
        UkrainianUi = false;
        ShowPage();
        ShowNamed(*Page, "A1");
        DialogScript script;
        Leave("LabeledEdit3", "-2", "LabeledEdit12");
        Leave("LabeledEdit3", "", "LabeledEdit12");
        QCOMPARE(script.Messages,
                 QStringList({"Количество наблюдений указано некоректно. Измените значение.",
                              "Не число. Измените значение."}));
    }

    // A valid count sizes the grid of observations; the rows that appear are empty.
    void observationCountSizesTheGrid()
    {
        ShowPage();
        ShowNamed(*Page, "A1");
        Leave("LabeledEdit3", "5", "LabeledEdit12");
        QCOMPARE(Column(*Page, "StringGrid1"), QStringList({"1", "2.5", "3", "", ""}));
        Leave("LabeledEdit3", "2", "LabeledEdit12");
        Leave("LabeledEdit3", "3", "LabeledEdit12");
        QCOMPARE(Column(*Page, "StringGrid1"), QStringList({"1", "2.5", ""}));
    }

    // The sample grid follows the count even when the count is refused: 0 leaves one empty
    // row.
    void sampleCountSizesTheSampleGrid()
    {
        ShowPage();
        ShowNamed(*Page, "G1");
        DialogScript script;
        Leave("LE16", "3", "LabeledEdit12");
        QCOMPARE(Column(*Page, "SG4"), QStringList({"1.5", "2.5", ""}));
        Leave("LE16", "0", "LabeledEdit12");
        QCOMPARE(script.Messages, QStringList({"Занадто мало вимірювань"}));
        QCOMPARE(Column(*Page, "SG4"), QStringList({""}));
    }

    // Two refused fields one after the other: the focus returns to the first without the
    // second being checked on the way.
    void aRefusedFieldKeepsTheFocusWithoutCheckingTheNext()
    {
        ShowPage();
        ShowNamed(*Page, "G1");
        Field(*Page, "LE2")->setText("");
        DialogScript script;
        Leave("LE1", "0", "LE2");
        QCoreApplication::processEvents();
        QCOMPARE(script.Messages, QStringList({"Занадто мало вимірів"}));
        QVERIFY(HasFocus("LE1"));
    }

    // New shows the type B panel with the normal distribution and empties every field.
    void clearingForNewRestoresTheDefaults()
    {
        ShowNamed(*Page, "G1");
        Page->ClearForNew();
        QCOMPARE(Panel(*Page), "GroupBox4");
        QCOMPARE(Control<QComboBox>(*Page, "ComboBox3")->currentIndex(), 0);
        QCOMPARE(Control<QComboBox>(*Page, "ComboBox4")->currentIndex(), 0);
        QCOMPARE(Control<QComboBox>(*Page, "ComboBox2")->count(), 0);
        for (const char* field : {"LabeledEdit1", "LE1", "LE16", "LabeledEdit14"})
            QCOMPARE(Text(*Page, field), QString());
        QVERIFY(!Control<QCheckBox>(*Page, "CheckBoxAppr")->isChecked());
        QCOMPARE(Column(*Page, "SG4"), QStringList({""}));
        QCOMPARE(Caption(*Page, "LabeledEdit7"), "Нижня межа");
    }
};

QTEST_MAIN(SourcePageTest)
#include "source_page_test.moc"
