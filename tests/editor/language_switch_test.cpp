// The interface language switched from the menu while the program runs: every window, shown
// or hidden, takes the new language's texts at once, and the choice is kept for the next
// start. On the offscreen platform, with the delivered translations.

#include "editor/field_values.h"
#include "editor/main_window.h"
#include "editor/options_dialog.h"
#include "model/language.h"
#include "output/budget_page.h"
#include "output/wrap_grid.h"
#include "tests/editor/window_test_support.h"
#include "ui/dialogs.h"
#include "ui/interface_language.h"
#include "ui/labeled_edit.h"
#include "ui/settings.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>

using namespace tolvanta;
using namespace tolvanta::window_test;

namespace {

// One text of the main window or of a window it owns, and what it reads in each language.
struct Probe {
    const char* What;
    std::function<QString(const MainWindow&)> Read;
    QString Ukrainian;
    QString Russian;
};

QString Title(const MainWindow& form, const char* menu)
{
    return Control<QMenu>(form, menu)->title();
}

const Probe kProbes[] = {
    {"work menu", [](const MainWindow& f) { return Title(f, "workMenu"); }, "Робота", "Работа"},
    {"language menu", [](const MainWindow& f) { return Title(f, "languageMenu"); }, "Мова", "Язык"},
    {"examples menu entry",
     [](const MainWindow& f) { return Control<QAction>(f, "weighingExample")->text(); },
     "Просте зважування", "Простое взвешивание"},
    {"tab", [](const MainWindow& f) { return Control<QTabWidget>(f, "pages")->tabText(0); },
     "Модель оцінювання", "Модель оценивания"},
    {"source page box",
     [](const MainWindow& f) { return Control<QGroupBox>(f, "descriptionBox")->title(); },
     "Опис джерела", "Описание источника"},
    {"source page choice item",
     [](const MainWindow& f) { return Control<QComboBox>(f, "sourceKind")->itemText(2); },
     "обчислюється", "вычисляется"},
    {"source page button",
     [](const MainWindow& f) { return Control<QToolButton>(f, "addSourceButton")->text(); },
     "Додати нову...", "Добавить новую..."},
    {"source page status tip",
     [](const MainWindow& f) { return Control<QAction>(f, "deleteSourceAction")->statusTip(); },
     "Видалення джерела невизначеності", "Удаление источника неопределенности"},
    {"source table header",
     [](const MainWindow& f) {
         return Control<QTableWidget>(f, "sourceTable")->horizontalHeaderItem(6)->text();
     },
     "Одиниця", "Единица"},
    {"source table's new row",
     [](const MainWindow& f) {
         const auto* table = Control<QTableWidget>(f, "sourceTable");
         return table->item(table->rowCount() - 1, 0)->text();
     },
     "+ нове джерело", "+ новый источник"},
    {"distribution parameter label",
     [](const MainWindow& f) { return Control<LabeledEdit>(f, "firstParameter")->caption(); },
     "Імовірність", "Вероятность"},
    {"unlimited degrees of freedom",
     [](const MainWindow& f) { return Control<LabeledEdit>(f, "typeBDegrees")->text(); },
     "Безмежність", "Бесконечность"},
    {"formula dialog tool tip",
     [](const MainWindow& f) { return Control<QToolButton>(f, "zoomIn")->toolTip(); },
     "Формула крупніше", "Формула крупнее"},
    {"hidden dialog title",
     [](const MainWindow& f) { return f.findChild<OptionsDialog*>()->windowTitle(); }, "Опції",
     "Опции"},
    {"hidden dialog box of its own",
     [](const MainWindow& f) { return Control<QGroupBox>(f, "paperBox")->title(); }, "Папір звіту",
     "Бумага отчета"},
    {"results box of its own",
     [](const MainWindow& f) { return Control<QGroupBox>(f, "relativeBox")->title(); },
     "Результат оцінювання відносної невизначеності",
     "Результат оценивания относительной неопределенности"},
    {"hints entry", [](const MainWindow& f) { return Control<QAction>(f, "hintsAction")->text(); },
     "Виводити повідомлення", "Выводить сообщения"},
    {"main evaluation entry",
     [](const MainWindow& f) { return Control<QListWidget>(f, "evaluationList")->item(0)->text(); },
     "<головна>", "<главная>"},
    {"unnamed result",
     [](const MainWindow& f) { return Control<QLineEdit>(f, "resultName")->text(); }, "<головна>",
     "<главная>"},
};

// Every probe in one language; the failures named together, so that one run shows all the
// texts a switch missed.
QString Mismatches(const MainWindow& form, bool ukrainian)
{
    QStringList wrong;
    for (const Probe& probe : kProbes) {
        const QString shown = probe.Read(form);
        const QString wanted = ukrainian ? probe.Ukrainian : probe.Russian;
        if (shown != wanted)
            wrong << QString("%1: \"%2\" instead of \"%3\"").arg(probe.What, shown, wanted);
    }
    return wrong.join("; ");
}

// The windows hear of the switch through posted events, as they would in the running program.
void Choose(MainWindow& form, bool ukrainian)
{
    Control<QAction>(form, ukrainian ? "ukrainianAction" : "russianAction")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

} // namespace

class LanguageSwitchTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_folder;

  private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        UseOwnSettings(m_folder);
        UseDeliveredData(TOLVANTA_DATA_DIR);
    }
    void cleanup() { UkrainianUi = true; }

    void everyWindowFollowsTheSwitch_data()
    {
        QTest::addColumn<bool>("startUkrainian");
        QTest::newRow("started in Ukrainian") << true;
        QTest::newRow("started in Russian") << false;
    }
    void everyWindowFollowsTheSwitch()
    {
        QFETCH(bool, startUkrainian);
        ChooseLanguageForNextStart(startUkrainian);
        const InterfaceLanguage language;
        MainWindow form;
        form.show();
        // A type B source with a normal distribution: its parameter labels and the word for
        // unlimited degrees of freedom are the page's own pairs of texts, not form texts.
        Control<QComboBox>(form, "sourceKind")->setCurrentIndex(1);
        Control<QComboBox>(form, "distribution")->setCurrentIndex(1);
        Control<QComboBox>(form, "distribution")->setCurrentIndex(0);
        // As a stored source with unlimited degrees of freedom shows them.
        Control<LabeledEdit>(form, "typeBDegrees")->setText(DegFreeText(0));
        QCOMPARE(Mismatches(form, startUkrainian), QString());

        for (const bool ukrainian : {!startUkrainian, startUkrainian}) {
            Choose(form, ukrainian);
            QCOMPARE(UkrainianUi, ukrainian);
            QCOMPARE(ReadSetting("Language", "Lang", ""), ukrainian ? "Ukrainian" : "Russian");
            QCOMPARE(Control<QAction>(form, "ukrainianAction")->isChecked(), ukrainian);
            QCOMPARE(Control<QAction>(form, "russianAction")->isChecked(), !ukrainian);
            QCOMPARE(Mismatches(form, ukrainian), QString());
            QVERIFY(!form.isWindowModified());
        }
    }

    // Results in sight are built again in the new language from the same calculation; the
    // figures stay as they were.
    void resultsInSightFollowTheSwitch_data()
    {
        QTest::addColumn<bool>("startUkrainian");
        QTest::newRow("started in Ukrainian") << true;
        QTest::newRow("started in Russian") << false;
    }
    void resultsInSightFollowTheSwitch()
    {
        QFETCH(bool, startUkrainian);
        ChooseLanguageForNextStart(startUkrainian);
        const InterfaceLanguage language;
        MainWindow form;
        form.show();
        DialogScript script;
        Control<QAction>(form, "weighingExample")->trigger();
        Control<QAction>(form, "calculateAction")->trigger();
        const WrapGrid& budget = *form.budgetPage()->BudgetGrid();
        const auto expanded = [&form] { return Text(form, "expandedUncert"); };
        const QString figure = expanded();
        QVERIFY(!figure.isEmpty());
        for (const bool ukrainian : {!startUkrainian, startUkrainian}) {
            Choose(form, ukrainian);
            QCOMPARE(budget.Cell(0, 0), ukrainian ? "Змінна" : "Переменная");
            QCOMPARE(expanded(), figure);
            QVERIFY(!form.budgetPage()->ResultsOutOfDate());
        }
        QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));
    }

    // The toolkit's own texts come along: a standard button made before the switch speaks
    // the new language after it, in the words of the toolkit's translation.
    void standardButtonsFollowTheSwitch()
    {
        ChooseLanguageForNextStart(true);
        const InterfaceLanguage language;
        MainWindow form;
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &form);
        const QString ukrainian = buttons->button(QDialogButtonBox::Cancel)->text();
        Choose(form, false);
        const QString russian = buttons->button(QDialogButtonBox::Cancel)->text();
        QCOMPARE(russian, QCoreApplication::translate("QPlatformTheme", "Cancel"));
        QVERIFY(russian != ukrainian);
        Choose(form, true);
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), ukrainian);
    }

    // A text the user typed is never taken for a form text, even when it reads the same.
    void userTextsStayAsTyped()
    {
        ChooseLanguageForNextStart(true);
        const InterfaceLanguage language;
        MainWindow form;
        auto* name = Control<LabeledEdit>(form, "sourceName");
        name->setText("Опис джерела");
        auto* choice = Control<QComboBox>(form, "sourceChoice");
        choice->addItem("Видалити");
        Choose(form, false);
        QCOMPARE(name->text(), "Опис джерела");
        QCOMPARE(choice->itemText(choice->count() - 1), "Видалити");
    }
};

QTEST_MAIN(LanguageSwitchTest)
#include "language_switch_test.moc"
