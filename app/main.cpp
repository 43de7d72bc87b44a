// The program: the start screen first, then the main window with one document, opened from
// the command line if a file is named there.

#include "editor/interface_language.h"
#include "editor/main_form.h"
#include "output/form_first.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tolvanta");
    const tolvanta::TInterfaceLanguage language;

    tolvanta::TFirstForm firstForm;
    tolvanta::TMainForm mainForm;
    firstForm.SetMainWindow(&mainForm);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        mainForm.OpenFile(arguments.at(1));
    firstForm.show();
    return app.exec();
}
