// Developer tool: times the main window on a large document as a user meets it. It opens the
// file, shows every page, calculates (F5), shows every page again, each grid at its far end
// and back, and the Pareto window, and prints for each step the wall-clock and processor
// time until the window has handled every event the step caused and painted itself, the
// resident memory then and at its peak, and the window's size; last the least size the
// window asks for with this document.
//
// Usage: tolvanta_window_timing FILE.tvl [ROUNDS]
//
// The steps after the calculation run ROUNDS times (default 3): the first round pays for
// what a page builds on its first showing, the later ones for what it repeats. It runs on any
// platform; QT_QPA_PLATFORM=offscreen needs no display, xvfb-run shows what a real window
// server adds. A document of N correlated sources comes from bench/large_document.py:
//
//     python3 bench/large_document.py generate 1000 doc.json
//     build/app/tolvanta-cli import doc.json -o doc.tvl

#include "editor/main_window.h"
#include "output/hint_window.h"
#include "ui/interface_language.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>

#include <ctime>
#include <functional>
#include <iomanip>
#include <iostream>

using namespace tolvanta;

namespace {

// A field of /proc/self/status in megabytes, 0 where there is none.
double StatusMegabytes(const QByteArray& field)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').front().toDouble() / 1024;
    return 0;
}

double ProcessorSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Posted events (layouts, deferred updates, the tab switch's own) can post more, so a few
// rounds are needed before the window is still; the repaint then paints what is on screen
// now, as the window server would ask for it.
void Settle()
{
    for (int round = 0; round < 5; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->repaint();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The window's size goes beside each step: content that widens the window past the screen
// makes every later step paint more.
void Step(const QWidget& window, const QString& name, const std::function<void()>& action)
{
    QElapsedTimer wall;
    wall.start();
    const double cpu = ProcessorSeconds();
    action();
    Settle();
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    std::cout << std::left << std::setw(34) << name.toStdString() << std::right << std::fixed
              << std::setprecision(3) << std::setw(8) << seconds << " s" << std::setw(8)
              << ProcessorSeconds() - cpu << " s cpu" << std::setprecision(0) << std::setw(7)
              << StatusMegabytes("VmRSS") << " MB" << std::setw(7) << StatusMegabytes("VmHWM")
              << " MB peak  " << window.width() << "x" << window.height() << "\n"
              << std::flush;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: tolvanta_window_timing FILE.tvl [ROUNDS]\n";
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const int rounds = argc == 3 ? std::max(1, atoi(argv[2])) : 3;
    const InterfaceLanguage language;
    HintsOn = false; // a hint window would wait for an answer

    MainWindow form;
    auto* pages = form.findChild<QTabWidget*>("pages");
    auto* calculate = form.findChild<QAction*>("calculateAction");
    auto* pareto = form.findChild<QWidget*>("paretoWindow");
    auto* budget = form.findChild<QAbstractScrollArea*>("budgetGrid");
    auto* matrix = form.findChild<QAbstractScrollArea*>("matrixView");
    if (!pages || !calculate || !pareto || !budget || !matrix) {
        std::cerr << "the main window lacks its pages or commands\n";
        return 1;
    }
    std::cout << "step" << std::string(30, ' ')
              << "    wall         cpu    memory   peak     window\n";
    Step(form, "show the window", [&] { form.show(); });
    bool opened = false;
    Step(form, "open " + QFile(file).fileName().section('/', -1),
         [&] { opened = form.OpenFile(file); });
    if (!opened) {
        std::cerr << "cannot open " << argv[1] << "\n";
        return 1;
    }
    auto showPages = [&](const QString& when) {
        for (int i = 0; i < pages->count(); ++i)
            Step(form, when + " " + QString::number(i + 1) + " " + pages->widget(i)->objectName(),
                 [&] { pages->setCurrentIndex(i); });
    };
    showPages("before:");
    Step(form, "F5 (calculate)", [&] { calculate->trigger(); });
    if (!form.hasResults()) {
        std::cerr << "the calculation failed\n";
        return 1;
    }
    // A grid shown at its far end, and back at its start: a view that paints or measures
    // the cells before the ones in sight pays most here.
    auto scrollTo = [&](QAbstractScrollArea* grid, bool end) {
        QWidget* page = grid;
        while (page && pages->indexOf(page) < 0)
            page = page->parentWidget();
        pages->setCurrentWidget(page);
        for (QScrollBar* bar : {grid->horizontalScrollBar(), grid->verticalScrollBar()})
            bar->setValue(end ? bar->maximum() : bar->minimum());
    };
    for (int round = 1; round <= rounds; ++round) {
        showPages(QString("after %1:").arg(round));
        for (QAbstractScrollArea* grid : {budget, matrix}) {
            const QString name = QString("after %1: ").arg(round) + grid->objectName();
            Step(form, name + " at its end", [&] { scrollTo(grid, true); });
            Step(form, name + " at its start", [&] { scrollTo(grid, false); });
        }
        // Shown without its own event loop, so that the step ends when it has painted.
        Step(form, QString("after %1: Pareto window").arg(round), [&] { pareto->show(); });
        Step(form, QString("after %1: Pareto closed").arg(round), [&] { pareto->hide(); });
    }
    // A typed text becomes a step of the undo history when its field is left, and goes
    // again with an undo.
    auto* description = form.findChild<QPlainTextEdit*>("description");
    auto* undo = form.findChild<QAction*>("undoAction");
    Step(form, "description typed and left", [&] {
        description->setPlainText("typed");
        QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(description, &leaving);
    });
    Step(form, "Ctrl+Z (undo)", [&] { undo->trigger(); });
    // A second calculation replaces everything the first one built.
    Step(form, "F5 again", [&] { calculate->trigger(); });
    // The least room the window asks for with this document: what a small screen must hold.
    const QSize smallest = form.minimumSizeHint();
    std::cout << "smallest window " << smallest.width() << "x" << smallest.height() << "\n";
    form.hide();
    return 0;
}
