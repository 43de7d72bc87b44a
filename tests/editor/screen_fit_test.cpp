// Every window within a small screen: the smallest a user is expected to have is a laptop at
// 1366 × 768 or a large screen scaled 150 %, 1280 × 720 logical pixels. The offscreen screen
// (800 × 800) is narrower and taller than that, so a window is held to the part they share.

#include "editor/calibration_data_dialog.h"
#include "editor/count_dialog.h"
#include "editor/exit_dialog.h"
#include "editor/fit_window.h"
#include "editor/formula_dialog.h"
#include "editor/main_window.h"
#include "editor/name_dialog.h"
#include "editor/observations_dialog.h"
#include "editor/options_dialog.h"
#include "output/about_dialog.h"
#include "output/monte_carlo_dialog.h"
#include "output/pareto_window.h"
#include "output/start_screen.h"
#include "tests/editor/window_test_support.h"
#include "ui/dialogs.h"
#include "ui/interface_language.h"
#include "ui/settings.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace tolvanta;
using namespace tolvanta::window_test;

namespace {

// Neither the size the window takes nor the least it can be made reaches past the screen's
// free area, nor past 1280 × 720.
bool Fits(QWidget& window, QString* why)
{
    window.show();
    QApplication::processEvents();
    const QSize room = window.screen()->availableGeometry().size().boundedTo(QSize(1280, 720));
    const QSize least = window.minimumSize().expandedTo(window.minimumSizeHint());
    auto within = [&room](QSize size) {
        return size.width() <= room.width() && size.height() <= room.height();
    };
    *why = QString("%1: %2x%3, at least %4x%5 of %6x%7")
               .arg(window.objectName())
               .arg(window.width())
               .arg(window.height())
               .arg(least.width())
               .arg(least.height())
               .arg(room.width())
               .arg(room.height());
    return within(window.size()) && within(least);
}

} // namespace

class ScreenFitTest : public QObject {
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

    // Each window on its own, in both languages, the data dialogs with the largest grids
    // they show.
    void windowsOnTheirOwn_data()
    {
        QTest::addColumn<bool>("ukrainian");
        QTest::newRow("uk") << true;
        QTest::newRow("ru") << false;
    }
    void windowsOnTheirOwn()
    {
        QFETCH(bool, ukrainian);
        UkrainianUi = ukrainian;
        MainWindow form;
        std::vector<std::unique_ptr<QWidget>> windows;
        windows.emplace_back(new FormulaDialog(form.document()));
        windows.emplace_back(new OptionsDialog);
        windows.emplace_back(new MonteCarloDialog);
        windows.emplace_back(new FitWindow);
        auto* observations = new ObservationsDialog;
        observations->LayoutObservationGrid(5000);
        windows.emplace_back(observations);
        auto* calibration = new CalibrationDataDialog;
        calibration->Prepare(100, 100);
        windows.emplace_back(calibration);
        windows.emplace_back(new CountDialog);
        windows.emplace_back(new NameDialog);
        windows.emplace_back(new ExitDialog);
        windows.emplace_back(new ParetoWindow);
        windows.emplace_back(new AboutDialog);
        windows.emplace_back(new StartScreen);
        for (auto& window : windows) {
            QString why;
            QVERIFY2(Fits(*window, &why), qPrintable(why));
            window->hide();
        }
    }

    // The main window on every page of the largest example after a calculation, and the
    // windows of its commands with their results in them.
    void mainWindowAndItsCommands()
    {
        MainWindow form;
        form.show(); // the first showing names the new document's result, which is an edit
        DialogScript script;
        Control<QAction>(form, "cadmiumReleaseExample")->trigger();
        Control<QAction>(form, "calculateAction")->trigger();
        QVERIFY2(script.Messages.isEmpty(), qPrintable(script.LastMessage()));
        auto* pages = Control<QTabWidget>(form, "pages");
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            QString why;
            QVERIFY2(Fits(form, &why), qPrintable(QString("page %1: %2").arg(page).arg(why)));
        }

        QStringList failures;
        QStringList shownNames;
        auto check = [&failures, &shownNames](QDialog& shown) {
            shownNames << shown.objectName();
            QString why;
            if (!Fits(shown, &why))
                failures << why;
            // Every button whole in sight, none cut by the window's edge or left to scroll to.
            for (const QPushButton* button : shown.findChildren<QPushButton*>())
                if (button->isVisible() && button->visibleRegion() != QRegion(button->rect()))
                    failures << shown.objectName() + ": " + button->objectName() + " cut";
        };
        script.NextModal([&](QDialog& dialog) {
            check(dialog);
            Control<QPushButton>(dialog, "okButton")->click();
        });
        script.NextModal(check); // the preview
        QVERIFY(Control<QAction>(form, "reportAction")->isEnabled());
        Control<QAction>(form, "reportAction")->trigger();
        script.NextModal([&](QDialog& dialog) {
            check(dialog);
            auto* trials = Control<QSpinBox>(dialog, "trials");
            trials->setValue(trials->minimum());
            Control<QPushButton>(dialog, "runButton")->click();
        });
        script.NextModal(check); // the results
        Control<QAction>(form, "monteCarloAction")->trigger();
        script.NextModal(check);
        Control<QAction>(form, "conformityAction")->trigger();
        QVERIFY2(script.ModalActions.empty(), qPrintable(QString("%1 windows did not come up; %2")
                                                             .arg(script.ModalActions.size())
                                                             .arg(shownNames.join(", "))));
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("; ")));
    }

    // Tab goes through the source page from control to control, the scroll area no stop of
    // its own, and the page scrolls to each control that takes the focus.
    void tabGoesThroughControlsAndScrolls()
    {
        MainWindow form;
        form.show();
        form.resize(form.minimumSizeHint());
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        Control<QTabWidget>(form, "pages")->setCurrentIndex(1);
        auto* area = Control<QWidget>(form, "sourcePage")->findChild<QScrollArea*>();
        QVERIFY(area);
        QWidget* first = Control<QWidget>(form, "sourceChoice");
        first->setFocus();
        QTRY_VERIFY(first->hasFocus());
        int inArea = 0;
        for (int step = 0; step < 40; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused);
            QVERIFY(!qobject_cast<QScrollArea*>(focused));
            if (!area->isAncestorOf(focused))
                continue;
            ++inArea;
            const QRect shown(focused->mapTo(area->viewport(), QPoint()), focused->size());
            QVERIFY2(area->viewport()->rect().intersects(shown), qPrintable(focused->objectName()));
        }
        QVERIFY(inArea > 5);
    }

    // The main window's place kept from another screen: whatever reached past this one is
    // brought whole onto it (800 × 800 here), a place that fits stays as it was.
    void keptPlaceIsBroughtOntoTheScreen_data()
    {
        QTest::addColumn<QRect>("kept");
        QTest::addColumn<bool>("stays");
        QTest::newRow("fits") << QRect(40, 60, 600, 500) << true;
        QTest::newRow("larger than the screen") << QRect(0, 30, 1600, 1000) << false;
        QTest::newRow("partly past the right and bottom") << QRect(500, 450, 600, 500) << false;
        QTest::newRow("far past the screen") << QRect(3000, 2500, 600, 500) << false;
        QTest::newRow("above and left of it") << QRect(-300, -200, 600, 500) << false;
    }
    void keptPlaceIsBroughtOntoTheScreen()
    {
        QFETCH(QRect, kept);
        QFETCH(bool, stays);
        QWidget elsewhere;
        elsewhere.setGeometry(kept);
        WriteSetting("MainWindow", "Geometry",
                     QString::fromLatin1(elsewhere.saveGeometry().toBase64()));
        MainWindow form;
        RemoveSetting("MainWindow", "Geometry");
        const QRect room = form.screen()->availableGeometry();
        QVERIFY2(room.contains(form.geometry()), qPrintable(QString("%1,%2 %3x%4")
                                                                .arg(form.x())
                                                                .arg(form.y())
                                                                .arg(form.width())
                                                                .arg(form.height())));
        if (stays)
            QCOMPARE(form.geometry(), kept);
    }

    // What does not fit scrolls instead of being cut off: a dialog larger than the screen
    // can be made as small as the screen and still reach every control.
    void largeContentsScroll()
    {
        CalibrationDataDialog dialog;
        dialog.Prepare(100, 100);
        QString why;
        QVERIFY2(Fits(dialog, &why), qPrintable(why));
        auto* area = dialog.findChild<QScrollArea*>("scrolledContents");
        QVERIFY(area);
        const QSize room = dialog.screen()->availableGeometry().size();
        const QSize contents = area->widget()->size();
        QVERIFY(contents.width() > room.width());
        QVERIFY(area->horizontalScrollBar()->maximum() > 0);
        QCOMPARE(area->verticalScrollBar()->maximum() > 0, contents.height() > area->height());
    }
};

QTEST_MAIN(ScreenFitTest)
#include "screen_fit_test.moc"
