// The settings file and where it lives, the options dialog, the start screen's choice and
// the interface language, on the offscreen platform with a settings file of the test's own
// except where a case looks for the file the program would use.

#include "editor/formula_dialog.h"
#include "editor/main_window.h"
#include "editor/options_dialog.h"
#include "model/language.h"
#include "output/hint_window.h"
#include "output/report_command.h"
#include "output/start_screen.h"
#include "tests/editor/window_test_support.h"
#include "ui/data_files.h"
#include "ui/dialogs.h"
#include "ui/interface_language.h"
#include "ui/labeled_edit.h"
#include "ui/settings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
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

// A session of a user who has never run the program: a home of its own and the settings
// found by the program's own rule, not the test's file. Undone when it ends, even when a
// check fails half-way.
class FreshHome {
  public:
    FreshHome() : m_home(qgetenv("HOME")), m_config(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", m_folder.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", ConfigFolder().toLocal8Bit());
        m_testFile = SettingsFilePath();
        SetSettingsFilePath({});
    }
    ~FreshHome()
    {
        SetSettingsFilePath(m_testFile);
        QFile::remove(BesideProgram());
        qputenv("HOME", m_home);
        if (m_config.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_config);
    }
    FreshHome(const FreshHome&) = delete;
    FreshHome& operator=(const FreshHome&) = delete;

    bool IsValid() const { return m_folder.isValid(); }
    QString ConfigFolder() const { return m_folder.filePath(".config"); }
    static QString BesideProgram()
    {
        return IniPathForExecutable(QCoreApplication::applicationFilePath());
    }

  private:
    QTemporaryDir m_folder;
    QByteArray m_home;
    QByteArray m_config;
    QString m_testFile;
};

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

    // What a session writes lands in the user's configuration folder, and nothing is started
    // beside the executable; a file already there (a copy carried with the program) is read
    // and written instead, and the user's folder is left alone.
    void sessionSettingsLandWhereTheyBelong_data()
    {
        QTest::addColumn<bool>("portable");
        QTest::newRow("installed") << false;
        QTest::newRow("portable copy") << true;
    }
    void sessionSettingsLandWhereTheyBelong()
    {
        QFETCH(bool, portable);
        const FreshHome home;
        QVERIFY(home.IsValid());
        const QString beside = FreshHome::BesideProgram();
        QFile::remove(beside); // a copy left by an interrupted run of the portable case
        if (portable) {
            QSettings carried(beside, QSettings::IniFormat);
            carried.setValue("Language/Lang", "Russian");
        }
        QCOMPARE(ReadSetting("Language", "Lang", "unset"), portable ? "Russian" : "unset");

        {
            OptionsDialog dialog;
            dialog.show();
            Control<QRadioButton>(dialog, "ordinaryForm")->click();
            Control<LabeledEdit>(dialog, "ordinaryDigits")->setText("7");
            Control<QPushButton>(dialog, "confirmButton")->click();
            StartScreen first;
            Control<QCheckBox>(first, "dontShowAgain")->click();
        }

        const QString userFolder =
            QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        QVERIFY2(userFolder.startsWith(home.ConfigFolder()), qPrintable(userFolder));
        const QString landed =
            portable ? beside : QDir(userFolder).filePath(QFileInfo(beside).fileName());
        QCOMPARE(SettingsFilePath(), landed);
        const QSettings stored(landed, QSettings::IniFormat);
        QCOMPARE(stored.value("OutFormat/Format").toString(), "2");
        QCOMPARE(stored.value("OutFormat/Digits").toString(), "7");
        QCOMPARE(stored.value("StartScreen/Show").toString(), "0");
        QCOMPARE(QFile::exists(beside), portable);
        QCOMPARE(QFileInfo::exists(userFolder), !portable);
    }

    // The start screen is shown until the user asks otherwise; the answer is kept for every
    // later start, and anything but 0 keeps it shown.
    void startScreenCanBeTurnedOff_data()
    {
        QTest::addColumn<QString>("stored"); // empty: nothing stored
        QTest::addColumn<bool>("wanted");
        QTest::newRow("first start") << "" << true;
        QTest::newRow("turned off") << "0" << false;
        QTest::newRow("turned on again") << "1" << true;
        QTest::newRow("no number") << "ні" << true;
    }
    void startScreenCanBeTurnedOff()
    {
        QFETCH(QString, stored);
        QFETCH(bool, wanted);
        if (!stored.isEmpty())
            WriteSetting("StartScreen", "Show", stored);
        QCOMPARE(StartScreen::Wanted(), wanted);
        StartScreen first;
        auto* dontShow = Control<QCheckBox>(first, "dontShowAgain");
        QCOMPARE(dontShow->isChecked(), !wanted);

        dontShow->click();
        QCOMPARE(ReadSetting("StartScreen", "Show", "unset"), wanted ? "0" : "1");
        QCOMPARE(StartScreen::Wanted(), !wanted);
        StartScreen next;
        QCOMPARE(Control<QCheckBox>(next, "dontShowAgain")->isChecked(), wanted);
    }

    // The check box speaks the interface language and keeps clear of the start text and the
    // button.
    void startScreenCheckBoxInBothLanguages_data()
    {
        QTest::addColumn<bool>("ukrainian");
        QTest::addColumn<QString>("text");
        QTest::newRow("Ukrainian") << true << "Більше не показувати";
        QTest::newRow("Russian") << false << "Больше не показывать";
    }
    void startScreenCheckBoxInBothLanguages()
    {
        QFETCH(bool, ukrainian);
        QFETCH(QString, text);
        ChooseLanguageForNextStart(ukrainian);
        const InterfaceLanguage language;
        StartScreen first;
        first.show();
        first.LoadText();
        const auto* dontShow = Control<QCheckBox>(first, "dontShowAgain");
        QCOMPARE(dontShow->text(), text);
        const QRect box = dontShow->geometry();
        QVERIFY(first.rect().contains(box));
        QVERIFY(!box.intersects(Control<QPushButton>(first, "continueButton")->geometry()));
        QVERIFY(!box.intersects(Control<QLabel>(first, "startText")->geometry()));
        QVERIFY(!Control<QLabel>(first, "startText")->text().isEmpty());
    }

    // Without a settings file the dialog offers the ordinary form with 4 digits, the form
    // numbers are shown in; confirmed at once, it is accepted and they stay so.
    void optionsDialogWithoutSettingsShowsTheDefaultFormat()
    {
        DialogScript script;
        OptionsDialog dialog;
        dialog.show();
        QVERIFY(Control<QRadioButton>(dialog, "ordinaryForm")->isChecked());
        QCOMPARE(Control<LabeledEdit>(dialog, "ordinaryDigits")->text(), "4");
        QVERIFY(!Control<LabeledEdit>(dialog, "exponentialDigits")->isEnabled());
        QCOMPARE(FormatValue(3.14159265), "3.1416");
        Control<QPushButton>(dialog, "confirmButton")->click();
        QVERIFY(script.Messages.isEmpty());
        QVERIFY(!dialog.isVisible());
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
        QTest::newRow("default to Letter") << ""
                                           << "a4Paper"
                                           << "letterPaper"
                                           << "3"
                                           << "Letter";
        QTest::newRow("Letter to A4") << "Letter"
                                      << "letterPaper"
                                      << "a4Paper"
                                      << "3"
                                      << "A4";
        QTest::newRow("unknown reads as A4") << "Legal"
                                             << "a4Paper"
                                             << ""
                                             << "3"
                                             << "A4";
        QTest::newRow("digits refused") << ""
                                        << "a4Paper"
                                        << "letterPaper"
                                        << "0"
                                        << "Letter";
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
        Control<QRadioButton>(dialog, "exponentialForm")->click();
        Control<LabeledEdit>(dialog, "exponentialDigits")->setText(digits);
        Control<QPushButton>(dialog, "confirmButton")->click();
        QCOMPARE(ReadSetting("Report", "Paper", "unset"), written);
    }

    // The laboratory the reports name: shown as stored, written trimmed on confirming.
    void optionsDialogKeepsTheLaboratory()
    {
        WriteSetting("Report", "Laboratory", "ВЛ «Еталон»");
        DialogScript script;
        OptionsDialog dialog;
        dialog.show();
        QCOMPARE(Control<LabeledEdit>(dialog, "laboratory")->text(), QString("ВЛ «Еталон»"));
        QCOMPARE(Control<LabeledEdit>(dialog, "laboratoryAddress")->text(), QString());
        Control<LabeledEdit>(dialog, "laboratory")->setText(" Лабораторія маси ");
        Control<LabeledEdit>(dialog, "laboratoryAddress")->setText("вул. Метрологічна, 4");
        Control<QPushButton>(dialog, "confirmButton")->click();
        QCOMPARE(ReadSetting("Report", "Laboratory", {}), QString("Лабораторія маси"));
        QCOMPARE(CurrentLaboratory().Address, QString("вул. Метрологічна, 4"));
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

    // The language chosen applies at once, with no message about a restart, and is written
    // for the next start, which takes it.
    void languageMenuSwitchesNowAndForTheNextStart()
    {
        ChooseLanguageForNextStart(true);
        {
            const InterfaceLanguage language;
            MainWindow form;
            DialogScript script;
            Control<QAction>(form, "russianAction")->trigger();
            QVERIFY(script.Messages.isEmpty());
            QCOMPARE(ReadSetting("Language", "Lang", ""), "Russian");
            QVERIFY(!UkrainianUi);
            QVERIFY(!Control<QAction>(form, "ukrainianAction")->isChecked());
            QVERIFY(Control<QAction>(form, "russianAction")->isChecked());
            QCOMPARE(Control<QTabWidget>(form, "pages")->tabText(0), "Модель оценивания");
        }
        {
            const InterfaceLanguage language;
            QVERIFY(!UkrainianUi);
            MainWindow form;
            QCOMPARE(Control<QTabWidget>(form, "pages")->tabText(0), "Модель оценивания");
            DialogScript script;
            Control<QAction>(form, "ukrainianAction")->trigger();
            QVERIFY(script.Messages.isEmpty());
            QCOMPARE(ReadSetting("Language", "Lang", ""), "Ukrainian");
            QVERIFY(UkrainianUi);
            QCOMPARE(Control<QTabWidget>(form, "pages")->tabText(0), "Модель оцінювання");
        }
        QVERIFY(UkrainianUi);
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
