// Developer tool: shows the start screen, every hint and the about box of one interface
// language and saves a picture of each, to look at them without clicking through the program,
// and one of the whole screen with it ("_screen"). A window that reaches past the screen's free
// area, or cannot be made small enough to fit it, is named on stderr: run it on a small
// virtual screen (1366x768, or 1920x1080 with QT_SCALE_FACTOR=1.5).
//
// Usage: tolvanta_window_shots <folder for the pictures> uk|ru

#include "output/about_dialog.h"
#include "output/hint_window.h"
#include "output/message_file.h"
#include "output/start_screen.h"
#include "ui/interface_language.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>

#include <iostream>

using namespace tolvanta;

namespace {

// Saves a picture of the window once it has been painted, then runs next.
void SaveLater(QWidget* window, const QString& path, std::function<void()> next)
{
    QTimer::singleShot(300, window, [window, path, next] {
        if (!window->grab().save(path))
            std::cerr << "cannot write " << path.toStdString() << "\n";
        QScreen* screen = window->screen();
        QString screenPath = path;
        screenPath.insert(screenPath.lastIndexOf('.'), "_screen");
        if (!screen->grabWindow(0).save(screenPath))
            std::cerr << "cannot write " << screenPath.toStdString() << "\n";
        const QRect room = screen->availableGeometry();
        const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint());
        if (!room.contains(window->frameGeometry()))
            std::cerr << path.toStdString() << ": the window reaches past the screen\n";
        if (least.width() > room.width() || least.height() > room.height())
            std::cerr << path.toStdString() << ": the window cannot be made small enough\n";
        next();
    });
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::cerr << "usage: tolvanta_window_shots <folder> uk|ru\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QString lang = QString::fromLocal8Bit(argv[2]);
    UkrainianUi = lang != "ru";

    StartScreen first;
    HintWindow hints;
    AboutDialog about;

    first.show();
    SaveLater(&first, folder.filePath(QString("start_%1.png").arg(lang)), [&] {
        first.hide();
        // Each hint waits until closed: its picture is taken from inside its loop.
        int shown = 0;
        for (const char* key : kHintKeys) {
            const QString path = folder.filePath(QString("hint_%1_%2.png").arg(lang).arg(shown));
            SaveLater(&hints, path, [&] { hints.accept(); });
            if (ShowHint(key, HintWait::UntilClosed))
                ++shown;
            else
                std::cerr << "no hint for " << key << "\n";
        }
        about.ShowBox();
        SaveLater(&about, folder.filePath(QString("about_%1.png").arg(lang)), [&] { app.quit(); });
    });
    return app.exec();
}
