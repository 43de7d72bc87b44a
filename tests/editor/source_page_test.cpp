// The source page driven by its control names on the offscreen platform: every kind of
// stored source shown in its panel with its labels, the fallback to the first source, the
// choices of distribution and mode, and the checks made when a field is left.

#include "editor/field_values.h"
#include "editor/source_page.h"
#include "model/document.h"
#include "model/source_input.h"
#include "model/sources.h"
#include "tests/editor/window_test_support.h"
#include "ui/dialogs.h"
#include "ui/interface_language.h"
#include "ui/labeled_edit.h"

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

// One source of every kind and every distribution.
std::unique_ptr<Evaluation> Sources()
{
    // The evaluation has eleven sources, added kind by kind (A, B, C, G). That order is the one
    // listsTheSourcesInGlobalOrderWithNoneShown expects, so adding or moving a source here changes
    // that expectation.
    auto eval = std::make_unique<Evaluation>("", "y", "");
    // A1 has three observations and a zero fourth and fifth argument. The page shows it with the
    // experimental method (index 0), which hides the standard deviation and degrees fields.
    eval->AddA(MakeTypeA("опис А1", "A1", "g", 0, 0, {1, 2.5, 3}));
    // A2 gives a standard deviation of 0.5 with degrees 0. The page shows the 0 as the word for
    // infinity, and its method as the one with the deviation given.
    eval->AddA(MakeTypeA("", "A2", "", 0, 0.5, {10}));
    // A3 differs from A2 in its degrees. The 7 is shown as the number itself.
    eval->AddA(MakeTypeA("", "A3", "", 7, 0.25, {4, 5}));
    // BN uses the centre form (true), so the mode selector shows index 1. The three figures go to
    // probability, centre and half-width in that order. Degrees 0 are shown as infinity.
    eval->AddB(MakeTypeB("", "BN", "V", 0, true, 0.95, 10, 0.5, DistKind::Normal));
    // BNb uses the bounds form (false, mode index 0). Its figures are probability 0.9, upper bound
    // 3 and lower bound 1, and its degrees are 12.
    eval->AddB(MakeTypeB("", "BNb", "", 12, false, 0.9, 3, 1, DistKind::Normal));
    // The uniform source in bounds form has no probability: 4 and 2 land in the first two fields
    // and the third field is hidden.
    eval->AddB(MakeTypeB("", "BU", "", 0, false, 4, 2, 0, DistKind::Uniform));
    eval->AddB(MakeTypeB("", "BT", "", 0, true, 5, 0.5, 0, DistKind::Triangular));
    eval->AddB(MakeTypeB("", "BZ", "", 0, false, 1, 0.2, 0.3, DistKind::Trapezoidal));
    // The U-shaped source uses only its first figure. Its other two fields are hidden and read
    // back empty.
    eval->AddB(MakeTypeB("", "BS", "", 0, false, 0.7, 0, 0, DistKind::UShaped));
    // The nested evaluation becomes the computed source C1. Its description, name and unit are
    // what the read-only panel shows.
    Evaluation nested("модель C1", "C1", "kg");
    eval->AddC(nested);
    // With three rows of three values and a two-value sample, the page shows a repeat count of 2,
    // a standard count of 3 and a sample count of 2. The true flag ticks the quadratic box.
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
    // isVisibleTo is used rather than isVisible, so a field counts as shown even in tests that
    // never show the page window.
    LabeledEdit* field = Field(page, name);
    return field->isVisibleTo(&page) ? field->caption() : "-";
}

// The one panel shown.
QString Panel(const QWidget& page)
{
    // Every visible panel is collected, not just the first. If two panels show at once, or none,
    // the comparison with a single panel name fails.
    QStringList shown;
    for (const char* name : {"typeAPanel", "typeBPanel", "computedPanel", "calibrationPanel"})
        if (Control<QGroupBox>(page, name)->isVisibleTo(&page))
            shown << name;
    return shown.join(",");
}

QStringList Column(const QWidget& page, const char* name)
{
    auto* grid = Control<QTableWidget>(page, name);
    QStringList texts;
    // Rows added by resizing a grid have no item yet, so they read as an empty string.
    for (int row = 0; row < grid->rowCount(); ++row)
        texts << (grid->item(row, 0) ? grid->item(row, 0)->text() : QString());
    return texts;
}

void ShowNamed(const QWidget& page, const QString& name)
{
    // Setting the edit text alone makes the page show the named source. The tests never press
    // Enter or leave the box after it.
    Control<QComboBox>(page, "sourceChoice")->setEditText(name);
}

// A choice of the user in a drop-down list.
void Choose(const QWidget& page, const char* name, int item)
{
    auto* box = Control<QComboBox>(page, name);
    // setCurrentIndex emits no activated signal, so it is emitted by hand. The page then handles
    // the change the way it handles a user's pick.
    box->setCurrentIndex(item);
    emit box->activated(item);
}

} // namespace

// init gives each test function a fresh document and page, and cleanup destroys the page.
class SourcePageTest : public QObject {
    Q_OBJECT
    Document m_document;
    // Declared after m_document, so on destruction the page goes before the document it was built
    // from.
    std::unique_ptr<SourcePage> m_page;

    void ShowPage()
    {
        // Focus only moves inside an active window, so the tests that check focus or send keys
        // call this first. A failed QVERIFY here returns from this helper only, not from the
        // calling test.
        m_page->show();
        QApplication::setActiveWindow(m_page.get());
        QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
    }

    // Types the text into the field and moves on to the next one; the field's check runs.
    void Leave(const char* name, const QString& text, const char* next)
    {
        QLineEdit* edit = Field(*m_page, name)->Edit();
        // Focus arrives through events, so QTRY_VERIFY waits for it before typing.
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        // setText alone runs no check. The check runs when the focus moves to the next field.
        edit->setText(text);
        Field(*m_page, next)->Edit()->setFocus();
        // Lets any events posted by the check run before the caller inspects messages and focus.
        QCoreApplication::processEvents();
    }

    // Asks the inner line edit, since that is the widget that holds the focus, not the labeled
    // wrapper.
    bool HasFocus(const char* name) const { return Field(*m_page, name)->Edit()->hasFocus(); }

  private slots:
    void init()
    {
        // The language flag is set before the page is built, so labels made in its constructor are
        // Ukrainian.
        UkrainianUi = true;
        m_document.Reset(Sources());
        m_page = std::make_unique<SourcePage>(m_document);
        // No source is chosen after this, which is the starting state the first test checks.
        m_page->ShowEvaluation(m_document.Current());
    }
    void cleanup()
    {
        m_page.reset();
        // Several tests switch to Russian, so the flag is restored here.
        UkrainianUi = true;
    }

    void listsTheSourcesInGlobalOrderWithNoneShown()
    {
        QCOMPARE(m_page->SourceNames(),
                 QStringList({"A1", "A2", "A3", "BN", "BNb", "BU", "BT", "BZ", "BS", "C1", "G1"}));
        QCOMPARE(Control<QComboBox>(*m_page, "sourceChoice")->currentText(), QString());
        // With nothing chosen the page shows the type B panel, the same panel ClearForNew leaves.
        QCOMPARE(Panel(*m_page), "typeBPanel");
    }

    // Tab in the description moves on to the next field instead of typing a tab.
    void tabLeavesTheDescription()
    {
        ShowPage();
        ShowNamed(*m_page, "A1");
        auto* description = Control<QPlainTextEdit>(*m_page, "sourceDescription");
        description->setFocus();
        QTRY_VERIFY(description->hasFocus());
        // A QPlainTextEdit inserts a tab by default. The unchanged text proves the key moved the
        // focus and typed nothing.
        QTest::keyClick(description, Qt::Key_Tab);
        QVERIFY(!description->hasFocus());
        QCOMPARE(description->toPlainText(), "опис А1");
    }

    void showsTypeASources()
    {
        ShowNamed(*m_page, "A1");
        QCOMPARE(Panel(*m_page), "typeAPanel");
        // Index 0 of the kind list is type A. The same indices select panels in
        // choicesOfKindAndMethodShowTheirFields.
        QCOMPARE(Control<QComboBox>(*m_page, "sourceKind")->currentIndex(), 0);
        QCOMPARE(Control<QPlainTextEdit>(*m_page, "sourceDescription")->toPlainText(), "опис А1");
        QCOMPARE(Text(*m_page, "sourceName"), "A1");
        QCOMPARE(Text(*m_page, "sourceUnit"), "g");
        QCOMPARE(Text(*m_page, "observationCount"), "3");
        QCOMPARE(Column(*m_page, "observations"), QStringList({"1", "2.5", "3"}));
        QCOMPARE(Control<QComboBox>(*m_page, "typeAMethod")->currentText(), "Експериментальне");
        // Caption gives "-" for a hidden field, so these two checks assert that the experimental
        // method hides both fields.
        QCOMPARE(Caption(*m_page, "standardDeviation"), "-");
        QCOMPARE(Caption(*m_page, "typeADegrees"), "-");

        // A standard deviation given, degrees of freedom infinite and finite.
        ShowNamed(*m_page, "A2");
        QCOMPARE(Control<QComboBox>(*m_page, "typeAMethod")->currentText(), "Попередньо оцінене");
        QCOMPARE(Text(*m_page, "standardDeviation"), "0.5");
        QCOMPARE(Text(*m_page, "typeADegrees"), "Безмежність");
        QVERIFY(Field(*m_page, "typeADegrees")->isVisibleTo(m_page.get()));
        QCOMPARE(Column(*m_page, "observations"), QStringList({"10"}));
        ShowNamed(*m_page, "A3");
        QCOMPARE(Text(*m_page, "typeADegrees"), "7");
        // The language is switched after the page was built. Showing A2 again yields the Russian
        // word, so that word is picked each time a source is shown.
        UkrainianUi = false;
        ShowNamed(*m_page, "A2");
        QCOMPARE(Text(*m_page, "typeADegrees"), "Бесконечность");
    }

    // Each distribution with its panel, labels, hidden fields and parameters back in the
    // fields they were typed into.
    void showsTypeBSources_data()
    {
        QTest::addColumn<bool>("ukrainian");
        QTest::addColumn<QString>("name");
        // Mode index 1 is the centre form and index 0 the bounds form.
        QTest::addColumn<int>("mode"); // -1: the mode selector is hidden
        // Each list is in the order first, second and third parameter, with "-" for a hidden
        // field.
        QTest::addColumn<QStringList>("captions");
        // Hidden fields are expected to read back empty.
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
        // Trapezoidal sources show no mode selector. Their second and third fields carry a1 and
        // a2.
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
        // Starting from the type A panel makes the page switch panels and relabel, rather than
        // inherit the panel left by init.
        ShowNamed(*m_page, "A1"); // another panel first
        ShowNamed(*m_page, name);
        QCOMPARE(Panel(*m_page), "typeBPanel");
        QCOMPARE(Control<QComboBox>(*m_page, "sourceKind")->currentIndex(), 1);
        QCOMPARE(Text(*m_page, "sourceName"), name);
        auto* modes = Control<QComboBox>(*m_page, "parameterForm");
        // The selector and its label must hide and show together.
        QCOMPARE(modes->isVisibleTo(m_page.get()), mode >= 0);
        QCOMPARE(Control<QLabel>(*m_page, "parameterFormLabel")->isVisibleTo(m_page.get()),
                 mode >= 0);
        // The mode index is compared only when the selector is shown.
        if (mode >= 0)
            QCOMPARE(modes->currentIndex(), mode);
        QCOMPARE(
            (QStringList{Caption(*m_page, "firstParameter"), Caption(*m_page, "secondParameter"),
                         Caption(*m_page, "thirdParameter")}),
            captions);
        // Hidden fields are compared too, so a value left over from the previous source would fail
        // here.
        QCOMPARE((QStringList{Text(*m_page, "firstParameter"), Text(*m_page, "secondParameter"),
                              Text(*m_page, "thirdParameter")}),
                 texts);
    }

    void showsTypeBDegreesOfFreedom()
    {
        ShowNamed(*m_page, "BN");
        // BN was made with degrees 0, which is shown as infinity; BNb's 12 is shown as the number.
        QCOMPARE(Text(*m_page, "typeBDegrees"), "Безмежність");
        ShowNamed(*m_page, "BNb");
        QCOMPARE(Text(*m_page, "typeBDegrees"), "12");
    }

    // A computed source is shown read-only; showing another source makes the texts and
    // confirming available again.
    void showsComputedSourcesReadOnly()
    {
        ShowNamed(*m_page, "C1");
        QCOMPARE(Panel(*m_page), "computedPanel");
        auto* kinds = Control<QComboBox>(*m_page, "sourceKind");
        // Index 2 of the kind list is the computed kind. The list is disabled so the kind of a
        // nested evaluation cannot be switched here.
        QCOMPARE(kinds->currentIndex(), 2);
        QVERIFY(!kinds->isEnabled());
        QCOMPARE(Control<QPlainTextEdit>(*m_page, "sourceDescription")->toPlainText(), "модель C1");
        QCOMPARE(Text(*m_page, "sourceName"), "C1");
        QCOMPARE(Text(*m_page, "sourceUnit"), "kg");
        QVERIFY(!Control<QPlainTextEdit>(*m_page, "sourceDescription")->isEnabled());
        QVERIFY(!Field(*m_page, "sourceName")->isEnabled());
        QVERIFY(!Field(*m_page, "sourceUnit")->isEnabled());
        QVERIFY(!Control<QAction>(*m_page, "confirmChangesAction")->isEnabled());
        // File loading is disabled for a computed source, and the chosen file label is hidden, not
        // just disabled.
        QVERIFY(!Control<QWidget>(*m_page, "loadFileButton")->isEnabled());
        QVERIFY(!Control<QWidget>(*m_page, "chosenFile")->isVisibleTo(m_page.get()));

        ShowNamed(*m_page, "BU");
        // Showing a type B source afterwards must enable again every control the computed source
        // disabled.
        QVERIFY(kinds->isEnabled());
        QVERIFY(Field(*m_page, "sourceName")->isEnabled());
        QVERIFY(Control<QAction>(*m_page, "confirmChangesAction")->isEnabled());
    }

    void showsCalibrationSources()
    {
        // The spy is attached before showing, so the count of 1 means one emission for one show of
        // G1.
        QSignalSpy calibration(m_page.get(), &SourcePage::CalibrationShown);
        ShowNamed(*m_page, "G1");
        QCOMPARE(Panel(*m_page), "calibrationPanel");
        // Index 3 of the kind list is the calibration kind.
        QCOMPARE(Control<QComboBox>(*m_page, "sourceKind")->currentIndex(), 3);
        QCOMPARE(Text(*m_page, "repeatCount"), "2");
        QCOMPARE(Text(*m_page, "standardCount"), "3");
        QCOMPARE(Text(*m_page, "sampleCount"), "2");
        QCOMPARE(Column(*m_page, "sample"), QStringList({"1.5", "2.5"}));
        QVERIFY(Control<QCheckBox>(*m_page, "quadratic")->isChecked());
        QCOMPARE(calibration.count(), 1);
    }

    // A text that names no source shows the first source; with no sources the text goes.
    void unknownNamesFallBackToTheFirstSource()
    {
        auto* names = Control<QComboBox>(*m_page, "sourceChoice");
        ShowNamed(*m_page, "BZ");
        // A text naming no source does not keep BZ shown: the page falls back to the first source
        // in the list, which here is A1.
        ShowNamed(*m_page, "a1"); // names are compared with their letter case
        QCOMPARE(names->currentText(), "A1");
        QCOMPARE(Panel(*m_page), "typeAPanel");
        QCOMPARE(Text(*m_page, "sourceName"), "A1");

        ShowNamed(*m_page, "BZ");
        // An empty text falls back to the first source just as an unknown name does.
        ShowNamed(*m_page, "");
        QCOMPARE(names->currentText(), "A1");

        // With an evaluation that has no sources there is nothing to fall back to, so the choice
        // text is cleared.
        m_document.Reset(std::make_unique<Evaluation>("", "", ""));
        m_page->ShowEvaluation(m_document.Current());
        ShowNamed(*m_page, "X");
        QCOMPARE(names->currentText(), QString());
    }

    void leavingAnEmptyChoiceShowsTheFirstSource()
    {
        ShowPage();
        auto* names = Control<QComboBox>(*m_page, "sourceChoice");
        names->setFocus();
        QTRY_VERIFY(names->hasFocus());
        // Moving the focus out of the empty choice box is what shows the first source. The
        // comparisons right after rely on that handling having run within setFocus in the active
        // window.
        Field(*m_page, "sourceName")->setFocus();
        QCOMPARE(names->currentText(), "A1");
        QCOMPARE(Text(*m_page, "sourceName"), "A1");
    }

    // Choosing a distribution empties the parameters; choosing a mode keeps them. The
    // Russian lower bound reads "Нижня граница" only after a choice of distribution.
    void choicesOfDistributionAndModeSetTheLabels()
    {
        UkrainianUi = false;
        ShowNamed(*m_page, "BU");
        // Index 0 of the distribution list is normal. Choosing it, even from a filled uniform
        // source, empties the parameters.
        Choose(*m_page, "distribution", 0);
        QCOMPARE(Text(*m_page, "firstParameter"), QString());
        QCOMPARE(Text(*m_page, "secondParameter"), QString());
        QCOMPARE(Caption(*m_page, "thirdParameter"), "Нижня граница");
        // A value typed before switching the mode must survive the switch, unlike a distribution
        // change.
        Field(*m_page, "secondParameter")->setText("7");
        Choose(*m_page, "parameterForm", 1);
        QCOMPARE(Caption(*m_page, "secondParameter"), "Центр интервала");
        QCOMPARE(Caption(*m_page, "thirdParameter"), "Полуширина интервала");
        QCOMPARE(Text(*m_page, "secondParameter"), "7");
        // Going back to the bounds form gives the lower-bound caption its spelling as shown when a
        // source is displayed.
        Choose(*m_page, "parameterForm", 0);
        QCOMPARE(Caption(*m_page, "thirdParameter"), "Нижняя граница");
        // Index 4 is the U-shaped distribution, which hides the mode selector. The caption set by
        // this choice is compared with its own letter case, unlike the one shown for a stored
        // U-shaped source.
        Choose(*m_page, "distribution", 4);
        QCOMPARE(Caption(*m_page, "firstParameter"), "А(Усиление)");
        QVERIFY(!Control<QComboBox>(*m_page, "parameterForm")->isVisibleTo(m_page.get()));
    }

    void choicesOfKindAndMethodShowTheirFields()
    {
        ShowNamed(*m_page, "A2");
        // Choosing the experimental method hides both fields, even though A2 stored a deviation.
        Choose(*m_page, "typeAMethod", 0);
        QVERIFY(!Field(*m_page, "standardDeviation")->isVisibleTo(m_page.get()));
        QVERIFY(!Field(*m_page, "typeADegrees")->isVisibleTo(m_page.get()));
        // Switching back shows the fields empty: the stored 0.5 and infinity are not restored by a
        // choice of method.
        Choose(*m_page, "typeAMethod", 1);
        QVERIFY(Field(*m_page, "standardDeviation")->isVisibleTo(m_page.get()));
        QCOMPARE(Text(*m_page, "standardDeviation"), QString());
        QCOMPARE(Text(*m_page, "typeADegrees"), QString());

        const char* panels[] = {"typeAPanel", "typeBPanel", "computedPanel", "calibrationPanel"};
        // Kind indices 0 to 3 map in order to the four panels. Each choice swaps the panel without
        // reloading the source.
        for (int kind = 0; kind < 4; ++kind) {
            Choose(*m_page, "sourceKind", kind);
            QCOMPARE(Panel(*m_page), panels[kind]);
        }
        QCOMPARE(Text(*m_page, "sourceName"), "A2"); // the texts stay
    }

    // Each check with its message; a refused field gets the focus back.
    void fieldChecksOnLeaving_data()
    {
        // The source is shown first, so the panel and the field being left belong to it.
        QTest::addColumn<QString>("source"); // the source shown first
        // A distribution index to set before typing, or -1 to leave the shown one.
        QTest::addColumn<int>("distribution");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message"); // empty: accepted
        // For the normal distribution both 0 and 1 are refused, while 0,9 with a comma as
        // separator is accepted.
        const QString range = "Повинне бути значення від 0 до 1!";
        QTest::newRow("probability 1, normal") << "BN" << 0 << "firstParameter"
                                               << "1" << range;
        QTest::newRow("probability 0, normal") << "BN" << 0 << "firstParameter"
                                               << "0" << range;
        QTest::newRow("probability 0,9, normal") << "BN" << 0 << "firstParameter"
                                                 << "0,9"
                                                 << "";
        // The uniform first field is a bound, so 1 is accepted without the probability range.
        QTest::newRow("1, uniform") << "BU" << 1 << "firstParameter"
                                    << "1"
                                    << "";
        // An empty text is refused with a message that quotes a space, not the empty text.
        QTest::newRow("empty, uniform") << "BU" << 1 << "firstParameter"
                                        << ""
                                        << "\" \" - не число! Помилка.";
        QTest::newRow("no number, U-shaped") << "BS" << 4 << "firstParameter"
                                             << "x"
                                             << "x - не число! Помилка.";
        QTest::newRow("observations 0")
            << "A1" << -1 << "observationCount"
            << "0"
            << "Кількість спостережень задано некоректно. Змініть значення.";
        QTest::newRow("observations abc") << "A1" << -1 << "observationCount"
                                          << "abc"
                                          << "Не число. Змініть значення.";
        QTest::newRow("observations 4") << "A1" << -1 << "observationCount"
                                        << "4"
                                        << "";
        // Both a zero and a fractional repeat count are refused with the same message.
        QTest::newRow("repeats 0") << "G1" << -1 << "repeatCount"
                                   << "0"
                                   << "Занадто мало вимірів";
        QTest::newRow("repeats 2.5") << "G1" << -1 << "repeatCount"
                                     << "2.5"
                                     << "Занадто мало вимірів";
        QTest::newRow("standards -1") << "G1" << -1 << "standardCount"
                                      << "-1"
                                      << "Занадто мало стандартів";
        QTest::newRow("standards 3") << "G1" << -1 << "standardCount"
                                     << "3"
                                     << "";
        QTest::newRow("sample 0") << "G1" << -1 << "sampleCount"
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
        // The page must be active for the focus checks at the end.
        ShowPage();
        ShowNamed(*m_page, source);
        if (distribution >= 0)
            Control<QComboBox>(*m_page, "distribution")->setCurrentIndex(distribution);
        // Created after the source is shown, so it records only messages raised by leaving the
        // field.
        DialogScript script;
        // The QByteArray keeps the field name alive while its char pointer is passed to Leave and
        // HasFocus.
        const QByteArray name = field.toUtf8();
        Leave(name, text, "sourceUnit");
        QCOMPARE(script.Messages, message.isEmpty() ? QStringList() : QStringList{message});
        // A refused field takes the focus back. An accepted one lets it reach sourceUnit, so
        // exactly one of the two has it.
        QCOMPARE(HasFocus(name), !message.isEmpty());
        QCOMPARE(HasFocus("sourceUnit"), message.isEmpty());
    }

    void messagesFollowTheLanguage()
    {
        UkrainianUi = false;
        ShowPage();
        ShowNamed(*m_page, "A1");
        DialogScript script;
        // After this refusal the focus returns to observationCount, so the second Leave starts
        // from the same field.
        Leave("observationCount", "-2", "sourceUnit");
        // An empty count is refused as not a number, a different message from the one for a
        // negative count.
        Leave("observationCount", "", "sourceUnit");
        QCOMPARE(script.Messages,
                 QStringList({"Количество наблюдений указано некоректно. Измените значение.",
                              "Не число. Измените значение."}));
    }

    // A valid count sizes the grid of observations; the rows that appear are empty.
    void observationCountSizesTheGrid()
    {
        ShowPage();
        ShowNamed(*m_page, "A1");
        // Growing from three to five keeps the stored values and adds empty rows.
        Leave("observationCount", "5", "sourceUnit");
        QCOMPARE(Column(*m_page, "observations"), QStringList({"1", "2.5", "3", "", ""}));
        // Shrinking to two drops the value 3. Growing back to three adds an empty row rather than
        // restoring it.
        Leave("observationCount", "2", "sourceUnit");
        Leave("observationCount", "3", "sourceUnit");
        QCOMPARE(Column(*m_page, "observations"), QStringList({"1", "2.5", ""}));
    }

    // The sample grid follows the count even when the count is refused: 0 leaves one empty
    // row.
    void sampleCountSizesTheSampleGrid()
    {
        ShowPage();
        ShowNamed(*m_page, "G1");
        DialogScript script;
        Leave("sampleCount", "3", "sourceUnit");
        QCOMPARE(Column(*m_page, "sample"), QStringList({"1.5", "2.5", ""}));
        // The count 0 is refused with a message, yet the grid is still resized. It then holds one
        // empty row, the same shape ClearForNew leaves.
        Leave("sampleCount", "0", "sourceUnit");
        QCOMPARE(script.Messages, QStringList({"Занадто мало вимірювань"}));
        QCOMPARE(Column(*m_page, "sample"), QStringList({""}));
    }

    // Two refused fields one after the other: the focus returns to the first without the
    // second being checked on the way.
    void aRefusedFieldKeepsTheFocusWithoutCheckingTheNext()
    {
        ShowPage();
        ShowNamed(*m_page, "G1");
        // The standard count is emptied first, so it would raise its own message if it were
        // checked.
        Field(*m_page, "standardCount")->setText("");
        DialogScript script;
        // The focus goes from the refused repeat count straight into the emptied standard count.
        Leave("repeatCount", "0", "standardCount");
        // Gives a possible check of the second field time to run, so the single message proves it
        // was skipped.
        QCoreApplication::processEvents();
        QCOMPARE(script.Messages, QStringList({"Занадто мало вимірів"}));
        QVERIFY(HasFocus("repeatCount"));
    }

    // A shown source reads back as it is stored: each list's item means the same value when
    // the page shows a source and when the commands read the panel.
    void aShownSourceReadsBackAsStored_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("distribution");
        QTest::addColumn<bool>("centre");
        QTest::addColumn<QStringList>("rows");
        using L = QStringList;
        // Kinds and distributions are compared as ints, so the data rows can carry enum values.
        const int a = int(SourceKind::A), b = int(SourceKind::B);
        const int normal = int(DistKind::Normal);
        // BS is shown before each row, so for kinds other than B the distribution selector and
        // parameter fields still hold the U-shaped choice and its 0.7.
        QTest::newRow("type A") << "A2" << a << int(DistKind::UShaped) << false << L{"0.7", "", ""};
        QTest::newRow("normal") << "BN" << b << normal << true << L{"0.95", "10", "0.5"};
        QTest::newRow("uniform") << "BU" << b << int(DistKind::Uniform) << false << L{"4", "2", ""};
        QTest::newRow("triangular")
            << "BT" << b << int(DistKind::Triangular) << true << L{"5", "0.5", ""};
        QTest::newRow("trapezoidal")
            << "BZ" << b << int(DistKind::Trapezoidal) << false << L{"1", "0.2", "0.3"};
        QTest::newRow("U-shaped") << "BS" << b << int(DistKind::UShaped) << false
                                  << L{"0.7", "", ""};
        QTest::newRow("computed") << "C1" << int(SourceKind::C) << int(DistKind::UShaped) << false
                                  << L{"0.7", "", ""};
        QTest::newRow("calibration")
            << "G1" << int(SourceKind::G) << int(DistKind::UShaped) << false << L{"0.7", "", ""};
    }
    void aShownSourceReadsBackAsStored()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QFETCH(int, distribution);
        QFETCH(bool, centre);
        QFETCH(QStringList, rows);
        ShowNamed(*m_page, "BS"); // the U-shaped distribution stays chosen for other kinds
        ShowNamed(*m_page, name);
        // Input reads the panel as the commands do, with every figure kept as text.
        const SourceInput input = m_page->Input();
        QCOMPARE(int(input.Kind), kind);
        QCOMPARE(QString::fromStdString(input.Name), name);
        QCOMPARE(int(input.Distribution), distribution);
        QCOMPARE(input.Form == ParameterForm::Centre, centre);
        QCOMPARE((QStringList{QString::fromStdString(input.Parameters[0]),
                              QString::fromStdString(input.Parameters[1]),
                              QString::fromStdString(input.Parameters[2])}),
                 rows);
        if (kind == int(SourceKind::A)) {
            // A2 reads back with its method as deviation given and the deviation as the text
            // "0.5".
            QCOMPARE(input.Method, TypeAMethod::SdGiven);
            QCOMPARE(input.StandardDeviation, std::string("0.5"));
        }
        if (kind == int(SourceKind::G)) {
            QCOMPARE(input.RepeatCount, std::string("2"));
            QCOMPARE(input.Sample, std::vector<std::string>({"1.5", "2.5"}));
            QVERIFY(input.Quadratic);
        }
        // What the page shows makes the record it came from.
        if (kind == int(SourceKind::B)) {
            // The stored B source is found by name through its index into SourcesB.
            const TypeBSource& stored = *m_document.Current().SourcesB.at(
                FindSource(m_document.Current(), name.toStdString())->Source.Index);
            // Building a source from the panel with Apply must reproduce every stored figure.
            const TypeBSource made = MakePanelSource(input, SourceOperation::Apply).B;
            // Range is compared with ==, while the QCOMPARE calls on doubles below use Qt Test's
            // fuzzy comparison.
            QVERIFY(made.Range == stored.Range);
            QCOMPARE(made.Probability, stored.Probability);
            QCOMPARE(made.Centre, stored.Centre);
            QCOMPARE(made.HalfWidth1, stored.HalfWidth1);
            QCOMPARE(made.HalfWidth2, stored.HalfWidth2);
            QCOMPARE(made.HalfWidth, stored.HalfWidth);
            QCOMPARE(made.StdUncert, stored.StdUncert);
        }
    }

    // Stored values come back as a user types them: every digit that tells the double, and
    // no exponent for the sizes measurements have.
    void valuesShownAsTyped()
    {
        const struct {
            double Value;
            const char* Shown;
        } cases[] = {
            {10.000102, "10.000102"}, {0.000098, "0.000098"}, {9.8e-5, "0.000098"},
            {-2.5, "-2.5"},           {1000, "1000"},         {0, "0"},
            {1e-12, "1e-12"},         {3.5e20, "3.5e+20"},    {0.1 + 0.2, "0.30000000000000004"},
        };
        for (const auto& c : cases)
            QCOMPARE(ShortestText(c.Value), c.Shown);
        Evaluation eval("", "V", "");
        // A separate evaluation replaces the one from init, so only U and dU exist for the rest of
        // this test.
        eval.AddA(MakeTypeA("", "U", "", 0, 0, {10.000102, 9.999998, 10.0001}));
        eval.AddB(MakeTypeB("", "dU", "", 0, false, 0.000098, 0, 0, DistKind::Uniform));
        m_document.Reset(std::make_unique<Evaluation>(eval));
        m_page->ShowEvaluation(m_document.Current());
        ShowNamed(*m_page, "U");
        QCOMPARE(Column(*m_page, "observations"),
                 QStringList({"10.000102", "9.999998", "10.0001"}));
        ShowNamed(*m_page, "dU");
        // The figure also reads back through Input in the same text, not only in the field.
        QCOMPARE(QString::fromStdString(m_page->Input().Parameters[0]), "0.000098");
    }

    // New shows the type B panel with the normal distribution and empties every field.
    void clearingForNewRestoresTheDefaults()
    {
        ShowNamed(*m_page, "G1");
        // ClearForNew runs from the calibration panel, so every reset below has something to undo.
        m_page->ClearForNew();
        QCOMPARE(Panel(*m_page), "typeBPanel");
        QCOMPARE(Control<QComboBox>(*m_page, "distribution")->currentIndex(), 0);
        QCOMPARE(Control<QComboBox>(*m_page, "typeAMethod")->currentIndex(), 0);
        // The choice list is emptied, not just its text.
        QCOMPARE(Control<QComboBox>(*m_page, "sourceChoice")->count(), 0);
        for (const char* field : {"sourceName", "repeatCount", "sampleCount", "typeBDegrees"})
            QCOMPARE(Text(*m_page, field), QString());
        QVERIFY(!Control<QCheckBox>(*m_page, "quadratic")->isChecked());
        QCOMPARE(Column(*m_page, "sample"), QStringList({""}));
        // Normal distribution in bounds form puts the lower-bound caption on the third field, here
        // in Ukrainian.
        QCOMPARE(Caption(*m_page, "thirdParameter"), "Нижня межа");
    }
};

// Builds the application object and runs each private slot as a test, with init and cleanup around
// each one. The moc include that follows is needed because the Q_OBJECT class is defined in this
// file.
QTEST_MAIN(SourcePageTest)
#include "source_page_test.moc"
