// The main window offers its hints at the moments of the work: pages, dialogs, opening a
// file, the report and the end of the program, and the hints switch of the "Робота" menu.

#include "editor/formula_dialog.h"
#include "editor/main_window.h"
#include "editor/options_dialog.h"
#include "model/codec.h"
#include "model/evaluation_file.h"
#include "model/language.h"
#include "output/hint_window.h"
#include "output/message_file.h"
#include "output/pareto_window.h"
#include "ui/data_files.h"
#include "ui/dialogs.h"
#include "ui/interface_language.h"
#include "ui/settings.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace tolvanta;

namespace {

// Records the text of every hint window shown, which is its key in the test's hint file,
// and closes the window as a user would.
class HintRecorder : public QObject {
  public:
    HintRecorder() { qApp->installEventFilter(this); }
    ~HintRecorder() override { qApp->removeEventFilter(this); }

    // The keys recorded since the last Take, which also forgets them.
    const QStringList& Recorded() const { return m_keys; }
    QStringList Take() { return std::exchange(m_keys, {}); }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* form = qobject_cast<HintWindow*>(object);
        if (form && event->type() == QEvent::Show) {
            m_keys << form->findChild<QLabel*>("message")->text();
            QTimer::singleShot(0, form, [form] { form->accept(); });
        }
        return false;
    }

  private:
    QStringList m_keys;
};

QStringList Keys(std::initializer_list<const char*> keys)
{
    QStringList list;
    for (const char* key : keys)
        list << QString::fromUtf8(key);
    return list;
}

} // namespace

class HintMomentsTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_folder;

  private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        SetSettingsFilePath(m_folder.filePath("test.INI"));
        SetDataFolder(m_folder.path());
        // Each message is its key, in the Russian file after "ru ".
        for (const auto& [name, prefix] : {std::pair{kHintFileUk, ""}, {kHintFileRu, "ru "}}) {
            std::string hints;
            for (const char* key : kHintKeys)
                hints += std::string("#") + key + "\n" + prefix + key + "\n%\n-1 -1 400 150\n";
            QFile file(m_folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray::fromStdString(Utf8ToCp1251(hints)));
        }
    }
    void init()
    {
        // A hint window of an earlier test, made for its hint alone, is gone before the next.
        delete HintWindow::Instance();
        UkrainianUi = true;
        HintsOn = true;
        HintFile.clear();
    }
    void cleanupTestCase() { SetDataFolder({}); }

    void pagesAndDialogsOfferTheirHints();
    void openingAndReportOfferTheirHints();
    void switchingHintsOffSilencesTheWindow();
    void dialogHintsStandOverTheirDialogAndGoWithIt();
    void anOpenHintFollowsTheLanguage();
    void hintLeavesTheKeysToTheMainWindow();
    void closingTheProgramOffersTheExitHint();
};

void HintMomentsTest::pagesAndDialogsOfferTheirHints()
{
    HintRecorder recorder;
    MainWindow form;
    form.show();
    auto* pages = form.findChild<QTabWidget*>("pages");
    for (const char* page : {"sourcePage", "correlationPage", "budgetPage", "modelPage"})
        pages->setCurrentWidget(form.findChild<QWidget*>(page));
    QCOMPARE(recorder.Take(), Keys({"Джерела", "Кореляція", "Бюджет"}));

    // Each dialog offers its hint once it is up, every time it is shown.
    const std::pair<QDialog*, const char*> dialogs[] = {
        {form.findChild<FormulaDialog*>(), "Формула"},
        {form.findChild<OptionsDialog*>(), "Опції"},
        {form.findChild<ParetoWindow*>(), "Парето"},
    };
    for (const auto& [dialog, key] : dialogs) {
        QVERIFY2(dialog, key);
        for (int showing = 0; showing < 2; ++showing) {
            dialog->show();
            QTRY_COMPARE(recorder.Recorded(), Keys({key})); // Take() would empty it between tries
            recorder.Take();
            dialog->hide();
        }
    }
}

void HintMomentsTest::openingAndReportOfferTheirHints()
{
    const QString good = m_folder.filePath("good.tvl");
    WriteEvaluationFile(good.toStdString(), Evaluation("", "Y", ""));
    const QString bad = m_folder.filePath("bad.tvl");
    QFile damaged(bad);
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("not an evaluation");
    damaged.close();

    HintRecorder recorder;
    MainWindow form;
    DialogScript script;
    script.NextFileName(good);
    script.NextFileName({}); // cancelled
    script.NextFileName(bad);
    for (int i = 0; i < 3; ++i)
        form.findChild<QAction*>("openAction")->trigger();
    QCOMPARE(recorder.Take(), Keys({"Завантажити", "Завантажено", "Завантажити", "Завантажити"}));

    // The report command as it stands after a calculation.
    auto* report = form.findChild<QAction*>("reportAction");
    report->setEnabled(true);
    report->trigger();
    QCOMPARE(recorder.Take().value(0), QString("Роздрукувати"));
}

void HintMomentsTest::switchingHintsOffSilencesTheWindow()
{
    HintRecorder recorder;
    MainWindow form;
    auto* hintsItem = form.findChild<QAction*>("hintsAction");
    QVERIFY(hintsItem);
    QVERIFY(hintsItem->isCheckable() && hintsItem->isChecked());
    QVERIFY(form.findChild<QMenu*>("workMenu")->actions().contains(hintsItem));

    hintsItem->trigger();
    QCOMPARE(recorder.Take(), Keys({"Виводити повідомлення"}));
    QVERIFY(!HintsWantedAtStart()); // the next start keeps them off
    auto* pages = form.findChild<QTabWidget*>("pages");
    pages->setCurrentWidget(form.findChild<QWidget*>("sourcePage"));
    QVERIFY(recorder.Take().isEmpty());

    hintsItem->trigger();
    QVERIFY(recorder.Take().isEmpty());
    pages->setCurrentWidget(form.findChild<QWidget*>("budgetPage"));
    QCOMPARE(recorder.Take(), Keys({"Бюджет"}));
    QVERIFY(HintsWantedAtStart());
}

// The hint of a dialog stands over that dialog, not over the main window behind it, and
// goes when the dialog closes.
void HintMomentsTest::dialogHintsStandOverTheirDialogAndGoWithIt()
{
    HintWindow hint;
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (QDialog* dialog : std::initializer_list<QDialog*>{form.findChild<FormulaDialog*>(),
                                                           form.findChild<OptionsDialog*>(),
                                                           form.findChild<ParetoWindow*>()}) {
        QVERIFY(dialog);
        dialog->show();
        QTRY_VERIFY2(hint.isVisible(), qPrintable(dialog->objectName()));
        QCOMPARE(hint.windowHandle()->transientParent(), dialog->windowHandle());
        dialog->hide();
        QVERIFY2(!hint.isVisible(), qPrintable(dialog->objectName()));
    }
}

// A hint that is up when the language switches says the same in the new language.
void HintMomentsTest::anOpenHintFollowsTheLanguage()
{
    HintWindow hint;
    const InterfaceLanguage language;
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.findChild<QTabWidget*>("pages")->setCurrentWidget(form.findChild<QWidget*>("sourcePage"));
    auto* message = hint.findChild<QLabel*>("message");
    QVERIFY(hint.isVisible());
    QCOMPARE(message->text(), "Джерела");
    ChooseInterfaceLanguage(false);
    QVERIFY(hint.isVisible());
    QCOMPARE(message->text(), "ru Джерела");
    ChooseInterfaceLanguage(true);
    QCOMPARE(message->text(), "Джерела");
    hint.accept();
}

// A hint comes up beside the work and leaves the focus in the main window: F5 pressed while
// it is up calculates.
void HintMomentsTest::hintLeavesTheKeysToTheMainWindow()
{
    MainWindow form;
    DialogScript script; // the calculation of an empty document ends in a message
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* pages = form.findChild<QTabWidget*>("pages");
    pages->setCurrentWidget(form.findChild<QWidget*>("sourcePage"));
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused && focused->window() == &form);
    QVERIFY(HintWindow::Instance() && HintWindow::Instance()->isVisible());

    QCoreApplication::processEvents(); // an activation the window system would hand over
    QCOMPARE(QApplication::activeWindow(), &form);
    QCOMPARE(QApplication::focusWidget(), focused);
    QSignalSpy calculated(form.findChild<QAction*>("calculateAction"), &QAction::triggered);
    // Where the focus is, as the user presses it.
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_F5);
    QCOMPARE(calculated.count(), 1);
    HintWindow::Instance()->accept();
}

// Last of all: closing the main window ends the application's event loops.
void HintMomentsTest::closingTheProgramOffersTheExitHint()
{
    HintRecorder recorder;
    MainWindow form;
    form.findChild<QLineEdit*>("formula")->setText("a+b"); // work not saved
    DialogScript script;
    auto click = [](const char* button) {
        return [button](QDialog& dialog) { dialog.findChild<QPushButton*>(button)->click(); };
    };
    // The exit dialog comes first; "Повернутися" keeps the program and offers nothing.
    script.NextModal(click("returnToWorkButton"));
    QVERIFY(!form.close());
    QVERIFY(recorder.Take().isEmpty());
    script.NextModal(click("exitWithoutSavingButton"));
    QVERIFY(form.close());
    QCOMPARE(recorder.Take(), Keys({"Вихід"}));
}

QTEST_MAIN(HintMomentsTest)
#include "hint_moments_test.moc"
