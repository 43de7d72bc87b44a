// The settings file, the options dialog and the interface language, on the offscreen
// platform with a settings file of the test's own.

#include "editor/formula_dialog.h"
#include "editor/main_window.h"
#include "editor/options_dialog.h"
#include "model/language.h"
#include "output/hint_window.h"
#include "tests/editor/window_test_support.h"
#include "ui/data_files.h"
#include "ui/dialogs.h"
#include "ui/interface_language.h"
#include "ui/labeled_edit.h"
#include "ui/settings.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace tolvanta;
using namespace tolvanta::window_test;

namespace {

QString Setting(const char* key)
{
    return ReadSetting("OutFormat", key, "unset");
}

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_folder;

    void ForgetSettings() { QFile::remove(SettingsFilePath()); }

  private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        UseOwnSettings(m_folder);
        UseDeliveredData(TOLVANTA_DATA_DIR);
    }
    void init() { ForgetSettings(); }

    void settingsFileIsNamedAfterTheExecutable()
    {
        QCOMPARE(IniPathForExecutable("app/tolvanta"), "app/tolvanta.INI");
        QCOMPARE(IniPathForExecutable("dir/Tolvanta.exe"), "dir/Tolvanta.INI");
    }

    // Without a settings file the dialog offers the exponential form with 0 digits, while
    // numbers are shown in the ordinary form.
    void optionsDialogWithoutSettings()
    {
        OptionsDialog dialog;
        dialog.show();
        QVERIFY(Control<QRadioButton>(dialog, "exponentialForm")->isChecked());
        QCOMPARE(Control<LabeledEdit>(dialog, "exponentialDigits")->text(), "0");
        QVERIFY(!Control<LabeledEdit>(dialog, "ordinaryDigits")->isEnabled());
        QCOMPARE(FormatValue(3.14159265), "3.1416");
    }

    // What confirming writes for each form and digit count, and the message of a refused
    // count; the form (and for the exponential form its exponent digits) is written first.
    void optionsDialogWrites_data()
    {
        QTest::addColumn<bool>("exponential");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("written"); // Format, Digits, Precision
        const QString range = "Кількість знаків не може бути менщим за 1, чи більшим 18!!";
        QTest::newRow("ordinary 7") << false << "7"
                                    << "" << QStringList{"2", "7", "6"};
        QTest::newRow("exponential 3") << true << "3"
                                       << "" << QStringList{"1", "2", "4"};
        QTest::newRow("ordinary 19")
            << false << "19" << range << QStringList{"2", "unset", "unset"};
        QTest::newRow("exponential 0") << true << "0" << range << QStringList{"1", "2", "unset"};
        QTest::newRow("no integer")
            << false << "2,5"
            << "Не правильно ввели число знаків!!" << QStringList{"2", "unset", "unset"};
    }
    void optionsDialogWrites()
    {
        QFETCH(bool, exponential);
        QFETCH(QString, digits);
        QFETCH(QString, message);
        QFETCH(QStringList, written);
        DialogScript script;
        OptionsDialog dialog;
        dialog.show();
        Control<QRadioButton>(dialog, exponential ? "exponentialForm" : "ordinaryForm")->click();
        Control<LabeledEdit>(dialog, exponential ? "exponentialDigits" : "ordinaryDigits")
            ->setText(digits);
        Control<QPushButton>(dialog, "confirmButton")->click();

        QCOMPARE(script.LastMessage(), message);
        QCOMPARE(dialog.isVisible(), !message.isEmpty());
        QCOMPARE((QStringList{Setting("Format"), Setting("Digits"), Setting("Precision")}),
                 written);
        if (!message.isEmpty())
            return;
        dialog.show(); // shown again, the dialog reads back what it wrote
        QVERIFY(Control<QRadioButton>(dialog, "exponentialForm")->isChecked() == exponential);
        QCOMPARE(Control<LabeledEdit>(dialog, exponential ? "exponentialDigits" : "ordinaryDigits")
                     ->text(),
                 digits);
    }

    // The report's paper: A4 unless "Letter" is stored, written on confirming even when the
    // digit count is refused.
    void optionsDialogChoosesThePaper_data()
    {
        QTest::addColumn<QString>("stored"); // empty: nothing stored
        QTest::addColumn<QString>("shown");  // the radio button checked on showing
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("written");
        QTest::newRow("default to Letter") << "" << "a4Paper" << "letterPaper" << "3" << "Letter";
        QTest::newRow("Letter to A4") << "Letter" << "letterPaper" << "a4Paper" << "3" << "A4";
        QTest::newRow("unknown reads as A4") << "Legal" << "a4Paper" << "" << "3" << "A4";
        QTest::newRow("digits refused") << "" << "a4Paper" << "letterPaper" << "0" << "Letter";
    }
    void optionsDialogChoosesThePaper()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, clicked);
        QFETCH(QString, digits);
        QFETCH(QString, written);
        if (!stored.isEmpty())
            WriteSetting("Report", "Paper", stored);
        DialogScript script;
        OptionsDialog dialog;
        dialog.show();
        QVERIFY(Control<QRadioButton>(dialog, shown.toLatin1().constData())->isChecked());
        if (!clicked.isEmpty())
            Control<QRadioButton>(dialog, clicked.toLatin1().constData())->click();
        Control<LabeledEdit>(dialog, "exponentialDigits")->setText(digits);
        Control<QPushButton>(dialog, "confirmButton")->click();
        QCOMPARE(ReadSetting("Report", "Paper", "unset"), written);
    }

    // The options command shows the dialog; a confirmed format applies to the next number.
    void optionsCommandChangesTheNextNumberShown()
    {
        MainWindow form;
        DialogScript script;
        script.NextModal([](QDialog& dialog) {
            Control<QRadioButton>(dialog, "ordinaryForm")->click();
            Control<LabeledEdit>(dialog, "ordinaryDigits")->setText("2");
            Control<QPushButton>(dialog, "confirmButton")->click();
        });
        Control<QAction>(form, "optionsAction")->trigger();
        QVERIFY(script.ModalActions.empty());
        QCOMPARE(FormatValue(3.14159265), "3.14");
    }

    // The language chosen applies from the next start: the message speaks it, nothing else
    // changes now.
    void languageMenuWritesForTheNextStart()
    {
        MainWindow form;
        DialogScript script;
        Control<QAction>(form, "russianAction")->trigger();
        QCOMPARE(script.LastMessage(),
                 "Язык будет изменен на русский после следующего запуска программы");
        QCOMPARE(ReadSetting("Language", "Lang", ""), "Russian");
        QVERIFY(UkrainianUi);
        QVERIFY(Control<QAction>(form, "ukrainianAction")->isChecked());
        QVERIFY(!Control<QAction>(form, "russianAction")->isChecked());
        QCOMPARE(Control<QTabWidget>(form, "pages")->tabText(0), "Модель оцінювання");

        Control<QAction>(form, "ukrainianAction")->trigger();
        QCOMPARE(script.LastMessage(),
                 "Мову буде змінено на українську після наступного запуску програми");
        QCOMPARE(ReadSetting("Language", "Lang", ""), "Ukrainian");
    }

    void russianStart()
    {
        ChooseLanguageForNextStart(false);
        {
            const InterfaceLanguage language;
            QVERIFY(language.FormTextsLoaded());
            QVERIFY(!UkrainianUi);
            MainWindow form;
            QCOMPARE(Control<QTabWidget>(form, "pages")->tabText(0), "Модель оценивания");
            QCOMPARE(Control<QListWidget>(form, "evaluationList")->item(0)->text(), "<главная>");
            QVERIFY(Control<QAction>(form, "russianAction")->isChecked());
            QCOMPARE(Control<QToolButton>(*form.formulaDialog(), "zoomIn")->text(), "  Крупнее");
            QVERIFY(!Control<QAction>(form, "ukrainianAction")->isChecked());
            // The texts the program compares are exactly these.
            const auto* distribution = Control<QComboBox>(form, "outDistribution");
            QCOMPARE(distribution->itemText(0), "Нормальное");
            QCOMPARE(distribution->itemText(1), "Равномерное");
            QCOMPARE(distribution->itemText(2), "Распределение Стюдента");
        }
        QVERIFY(UkrainianUi);

        // Only the exact word switches the language.
        WriteSetting("Language", "Lang", "russian");
        const InterfaceLanguage language;
        QVERIFY(UkrainianUi);
        MainWindow form;
        QCOMPARE(Control<QTabWidget>(form, "pages")->tabText(0), "Модель оцінювання");
    }
};

QTEST_MAIN(SettingsTest)
#include "settings_test.moc"
