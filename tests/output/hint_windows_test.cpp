// The hint window, the hints switch, the start screen and the about box, driven as a user
// would drive them on the offscreen platform.

#include "model/codec.h"
#include "output/about_dialog.h"
#include "output/hint_window.h"
#include "output/message_file.h"
#include "output/start_screen.h"
#include "ui/build_info.h"
#include "ui/data_files.h"
#include "ui/interface_language.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

using namespace tolvanta;

namespace {

// What a shown hint window held; the window is closed by a key press right after.
struct ShownHint {
    QString text;
    QRect geometry;
    QRect label;
    QRect button;
};

// Watches every modal window the code under test opens: records hint windows and closes
// them, and any other modal window (a message box) it counts and closes.
class ModalWatcher : public QObject {
  public:
    ModalWatcher() { qApp->installEventFilter(this); }
    ~ModalWatcher() override { qApp->removeEventFilter(this); }

    QList<ShownHint> hints;
    int otherBoxes = 0;

  protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* window = qobject_cast<QWidget*>(object);
        if (event->type() != QEvent::Show || !window || !window->isWindow())
            return false;
        if (auto* form = qobject_cast<HintWindow*>(window)) {
            auto* label = form->findChild<QLabel*>("message");
            auto* button = form->findChild<QPushButton*>("closeButton");
            hints.append({label->text(), form->geometry(), label->geometry(), button->geometry()});
            // Any key closes the window, whichever control has the focus.
            QTimer::singleShot(0, form, [form] {
                QWidget* target = form->focusWidget() ? form->focusWidget() : form;
                QTest::keyClick(target, Qt::Key_A);
            });
        } else if (auto* box = qobject_cast<QMessageBox*>(window)) {
            ++otherBoxes;
            QTimer::singleShot(0, box, [box] { box->accept(); });
        }
        return false;
    }
};

void WriteCp1251(const QString& path, const char* utf8)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(Utf8ToCp1251(utf8)));
}

} // namespace

class HintWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void init()
    {
        UkrainianUi = true;
        HintsOn = true;
        HintFile.clear();
        SetDataFolder(m_folder.path());
    }
    void cleanupTestCase() { SetDataFolder({}); }

    void userMessageLaysOutTheWindow_data();
    void userMessageLaysOutTheWindow();
    void hintLeavesTheFocusWhereItWas_data();
    void hintLeavesTheFocusWhereItWas();
    void messageFromFileShowsOnlySoundRecords();
    void switchingHintsOffShowsTheSwitchRecordOnce();
    void pagesOfferTheirHintsWhenBroughtToTheFront();
    void windowsOfferTheirHintOnEachShowing();
    void deliveredHintsFitTheirWindows();
    void startScreenShowsItsTextAndLeadsToTheMainWindow();
    void startScreenReportsAMissingTextOnce();
    void deliveredStartTextsFitTheWindow();
    void aboutBoxIsAModelessBoxWithTheVersion();

  private:
    QTemporaryDir m_folder;
};

void HintWindowsTest::userMessageLaysOutTheWindow_data()
{
    QTest::addColumn<QRect>("asked");
    QTest::addColumn<QPoint>("buttonAt");
    QTest::newRow("centred") << QRect(-1, -1, 400, 150) << QPoint(159, 99);
    QTest::newRow("left negative centres") << QRect(-5, 40, 301, 120) << QPoint(109, 69);
    QTest::newRow("placed") << QRect(10, 20, 300, 200) << QPoint(109, 149);
}

void HintWindowsTest::userMessageLaysOutTheWindow()
{
    QFETCH(QRect, asked);
    QFETCH(QPoint, buttonAt);
    ModalWatcher watcher;
    HintWindow form;
    QVERIFY(UserMessage("Перший рядок\n\rДругий рядок", asked.x(), asked.y(), asked.width(),
                        asked.height()));
    QCOMPARE(watcher.hints.size(), 1);
    const ShownHint& shown = watcher.hints.first();
    QCOMPARE(shown.geometry.size(), asked.size());
    QPoint expectedAt = asked.topLeft();
    if (asked.x() < 0 || asked.y() < 0) {
        const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
        expectedAt = desktop.topLeft() + QPoint((desktop.width() - asked.width()) / 2,
                                                (desktop.height() - asked.height()) / 2);
    }
    QCOMPARE(shown.geometry.topLeft(), expectedAt);
    QCOMPARE(shown.button, QRect(buttonAt, QSize(83, 21)));
    QCOMPARE(shown.label.topLeft(), QPoint(5, 7));
    QCOMPARE(shown.text, QString("Перший рядок\nДругий рядок"));
    QVERIFY(form.isVisible()); // the call returned with the hint up beside the work
    QTRY_VERIFY(!form.isVisible());
}

// The hint comes up beside the window the user works in, or above the modal dialog in front,
// and leaves the focus where it was; a key pressed next goes to that window, not the hint.
// Over a modal dialog, the hint's own button still answers.
void HintWindowsTest::hintLeavesTheFocusWhereItWas_data()
{
    QTest::addColumn<bool>("modalInFront");
    QTest::newRow("plain window") << false;
    QTest::newRow("modal dialog in front") << true;
}

void HintWindowsTest::hintLeavesTheFocusWhereItWas()
{
    QFETCH(bool, modalInFront);
    QWidget work;
    auto* field = new QLineEdit(&work);
    QDialog options(&work);
    auto* optionsField = new QLineEdit(&options);
    work.show();
    QWidget* front = &work;
    QLineEdit* typing = field;
    if (modalInFront) {
        options.open();
        front = &options;
        typing = optionsField;
    }
    front->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(front));
    typing->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), typing);

    HintWindow form;
    QVERIFY(UserMessage("Підказка", -1, -1, 300, 120));
    QVERIFY(form.isVisible());
    QCoreApplication::processEvents(); // an activation the window system would hand over
    QCOMPARE(QApplication::activeWindow(), front);
    QCOMPARE(QApplication::focusWidget(), typing);
    QCOMPARE(form.windowHandle()->transientParent(), front->windowHandle());

    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_A); // typed where the focus is
    QCOMPARE(typing->text(), QString("a"));
    QVERIFY(form.isVisible()); // the hint may stay beside the work

    QTest::mouseClick(form.findChild<QPushButton*>("closeButton"), Qt::LeftButton);
    QVERIFY(!form.isVisible());
}

void HintWindowsTest::messageFromFileShowsOnlySoundRecords()
{
    const QString path = m_folder.filePath("hints.txt");
    WriteCp1251(path, "#Бюджет  \nБюджет готовий\n%\n-1 -1 400 150\n"
                      "#Зламаний\nбез кінця\n%\n1 2\n");
    ModalWatcher watcher;
    QVERIFY(MessageFromFile("Бюджет", path));
    QVERIFY(!MessageFromFile("Парето", path));
    QVERIFY(!MessageFromFile("Зламаний", path));
    QVERIFY(!MessageFromFile("Бюджет", m_folder.filePath("absent.txt")));
    QCOMPARE(watcher.hints.size(), 1);
    QCOMPARE(watcher.hints.first().text, QString("Бюджет готовий"));

    // No path: the default hint file of the program's folder.
    WriteCp1251(m_folder.filePath(kHintFileUk), "#Парето\nза замовчуванням\n%\n-1 -1 400 150\n");
    QVERIFY(MessageFromFile("Парето", {}));
    QCOMPARE(watcher.hints.last().text, QString("за замовчуванням"));
}

void HintWindowsTest::switchingHintsOffShowsTheSwitchRecordOnce()
{
    UkrainianUi = false; // the Russian file is chosen by the language
    WriteCp1251(m_folder.filePath(kHintFileRu),
                "#Виводити повідомлення\nПодсказки отключены\n%\n-1 -1 400 150\n"
                "#Бюджет\nБюджет\n%\n-1 -1 400 150\n");
    ModalWatcher watcher;
    std::unique_ptr<QAction> hintsItem(CreateHintsItem(nullptr));
    QCOMPARE(hintsItem->objectName(), QString("hintsAction"));
    QVERIFY(hintsItem->isChecked());

    hintsItem->trigger(); // off
    QVERIFY(!HintsOn);
    QVERIFY(!hintsItem->isChecked());
    QCOMPARE(watcher.hints.size(), 1);
    QCOMPARE(watcher.hints.first().text, QString("Подсказки отключены"));
    QVERIFY(!ShowHint("Бюджет"));

    hintsItem->trigger(); // on again, silently
    QVERIFY(HintsOn);
    QVERIFY(hintsItem->isChecked());
    QCOMPARE(watcher.hints.size(), 1);
    QVERIFY(ShowHint("Бюджет"));
    QCOMPARE(watcher.hints.size(), 2);
}

void HintWindowsTest::pagesOfferTheirHintsWhenBroughtToTheFront()
{
    WriteCp1251(m_folder.filePath(kHintFileUk), "#Джерела\nджерела\n%\n-1 -1 400 150\n"
                                                "#Бюджет\nбюджет\n%\n-1 -1 400 150\n");
    ModalWatcher watcher;
    QTabWidget pages;
    QWidget model, sources, budget;
    pages.addTab(&model, "model");
    pages.addTab(&sources, "sources");
    pages.addTab(&budget, "budget");
    ShowPageHints(pages, {{&sources, "Джерела"}, {&budget, "Бюджет"}});

    pages.setCurrentWidget(&budget);
    pages.setCurrentWidget(&model); // a page without a key offers nothing
    pages.setCurrentWidget(&sources);
    pages.setCurrentWidget(&sources); // no change, no hint
    QCOMPARE(watcher.hints.size(), 2);
    QCOMPARE(watcher.hints.at(0).text, QString("бюджет"));
    QCOMPARE(watcher.hints.at(1).text, QString("джерела"));
}

void HintWindowsTest::windowsOfferTheirHintOnEachShowing()
{
    WriteCp1251(m_folder.filePath(kHintFileUk), "#Опції\nопції\n%\n-1 -1 400 150\n");
    ModalWatcher watcher;
    QDialog options;
    ShowHintWhenShown(options, "Опції");

    options.show(); // the hint comes once the window is up, over it
    QCOMPARE(watcher.hints.size(), 0);
    QTRY_COMPARE(watcher.hints.size(), 1);
    QVERIFY(options.isVisible());

    options.hide();
    options.show();
    QTRY_COMPARE(watcher.hints.size(), 2);

    options.hide(); // shown and hidden again before the hint was due: none
    options.show();
    options.hide();
    QTest::qWait(50);
    QCOMPARE(watcher.hints.size(), 2);
}

// Every delivered hint is shown whole: its text stays clear of the close button.
void HintWindowsTest::deliveredHintsFitTheirWindows()
{
    ModalWatcher watcher;
    for (const char* file : {kHintFileUk, kHintFileRu}) {
        const QString path = QString(TOLVANTA_DATA_DIR) + '/' + file;
        for (const char* key : kHintKeys) {
            QVERIFY2(MessageFromFile(key, path), key);
            const ShownHint& shown = watcher.hints.last();
            QVERIFY2(shown.label.bottom() + 4 < shown.button.top(),
                     qPrintable(QString("%1 %2: text to %3, button from %4")
                                    .arg(file, key)
                                    .arg(shown.label.bottom())
                                    .arg(shown.button.top())));
        }
    }
}

void HintWindowsTest::startScreenShowsItsTextAndLeadsToTheMainWindow()
{
    WriteCp1251(m_folder.filePath(kStartTextUk), "Перший\nДругий\nТретій\n");
    WriteCp1251(m_folder.filePath(kStartTextRu), "Первая\n");
    QWidget mainWindow;
    StartScreen first;
    first.SetMainWindow(&mainWindow);
    auto* label = first.findChild<QLabel*>("startText");
    auto* button = first.findChild<QPushButton*>("continueButton");

    first.show();
    first.LoadText();
    QCOMPARE(first.size(), QSize(492, 366));
    QCOMPARE(label->pos(), QPoint(32, 16));
    QCOMPARE(label->text(), QString("Перший\nДругий\nТретій\n"));
    QCOMPARE(button->text(), QString("Продовжити"));

    // The button, a key press and closing the window all lead to the main window.
    const std::function<void()> ways[] = {
        [&] { QTest::mouseClick(button, Qt::LeftButton); },
        [&] { QTest::keyClick(&first, Qt::Key_Escape); },
        [&] { first.close(); },
    };
    for (const auto& leave : ways) {
        mainWindow.hide();
        first.show();
        leave();
        QVERIFY(!first.isVisible());
        QVERIFY(mainWindow.isVisible());
    }

    UkrainianUi = false;
    first.show();
    first.LoadText();
    QCOMPARE(label->text(), QString("Первая\n"));
    QCOMPARE(button->text(), QString("Продолжить"));

    // When the main window closes, the start screen closes for good.
    mainWindow.hide();
    first.CloseProgram();
    QVERIFY(!first.isVisible());
    QVERIFY(!mainWindow.isVisible());
}

// Each activation refills the text; a missing file is reported once, not again when the
// closed message box hands the activation back to the start screen.
void HintWindowsTest::startScreenReportsAMissingTextOnce()
{
    QFile::remove(m_folder.filePath(kStartTextUk));
    ModalWatcher watcher;
    StartScreen first;
    first.LoadText();
    first.LoadText();
    QCOMPARE(watcher.otherBoxes, 1);
    QVERIFY(first.findChild<QLabel*>("startText")->text().isEmpty());

    WriteCp1251(m_folder.filePath(kStartTextUk), "Є текст\n");
    first.LoadText();
    QCOMPARE(first.findChild<QLabel*>("startText")->text(), QString("Є текст\n"));
}

// The delivered start texts end clear of the button, in both languages.
void HintWindowsTest::deliveredStartTextsFitTheWindow()
{
    SetDataFolder(TOLVANTA_DATA_DIR);
    StartScreen first;
    for (const bool ukrainian : {true, false}) {
        UkrainianUi = ukrainian;
        first.LoadText();
        const QRect label = first.findChild<QLabel*>("startText")->geometry();
        const QRect button = first.findChild<QPushButton*>("continueButton")->geometry();
        QVERIFY(!first.findChild<QLabel*>("startText")->text().isEmpty());
        QVERIFY2(label.bottom() + 4 < button.top(),
                 qPrintable(
                     QString("text to %1, button from %2").arg(label.bottom()).arg(button.top())));
        QVERIFY(label.right() < first.width());
    }
}

void HintWindowsTest::aboutBoxIsAModelessBoxWithTheVersion()
{
    AboutDialog about;
    about.ShowBox();
    QVERIFY(about.isVisible());
    QVERIFY(!about.isModal());
    QCOMPARE(about.windowTitle(), QString("Про програму"));
    QCOMPARE(about.size(), QSize(442, 225));
    QVERIFY(!(about.windowFlags() & Qt::WindowCloseButtonHint));
    const QString text = about.findChild<QTextEdit*>("aboutText")->toPlainText();
    QVERIFY(text.contains(kVersion));
    QVERIFY(text.contains("Tolvanta developers"));

    about.ShowBox(); // again while open: the same box stays
    QVERIFY(about.isVisible());
    QTest::mouseClick(about.findChild<QPushButton*>("closeButton"), Qt::LeftButton);
    QVERIFY(!about.isVisible());

    UkrainianUi = false;
    about.ShowBox();
    QCOMPARE(about.windowTitle(), QString("О программе"));
    QVERIFY(about.findChild<QTextEdit*>("aboutText")->toPlainText().contains("Версия"));
}

QTEST_MAIN(HintWindowsTest)
#include "hint_windows_test.moc"
