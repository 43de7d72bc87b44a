// The program: the start screen first unless the user turned it off, then the main window
// with one document, opened from the command line if a file is named there.

#include "editor/main_window.h"
#include "output/hint_window.h"
#include "output/program_picture.h"
#include "output/start_screen.h"
#include "ui/interface_language.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tolvanta");
    // The installed menu entry, whose icon the desktop shows for the program's windows.
    QApplication::setDesktopFileName("tolvanta");
    QApplication::setWindowIcon(QIcon::fromTheme("tolvanta", QIcon(tolvanta::ProgramPicture(64))));
    const tolvanta::InterfaceLanguage language;
    tolvanta::HintsOn = tolvanta::HintsWantedAtStart();

    tolvanta::StartScreen startScreen;
    tolvanta::MainWindow mainWindow;
    startScreen.SetMainWindow(&mainWindow);
    tolvanta::HintWindow hintWindow; // every hint of the run is shown in this one window
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        mainWindow.OpenFile(arguments.at(1));
    if (tolvanta::StartScreen::Wanted())
        startScreen.show();
    else
        mainWindow.show();
    return app.exec();
}
