#include "app/cli/gui/gui_session.h"

#include <QGuiApplication>

namespace tolvanta::cli {

namespace {
// QGuiApplication keeps references to these for its whole life.
int Argc = 1;
char ProgramName[] = "tolvanta-cli";
char* Argv[] = {ProgramName, nullptr};
} // namespace

GuiSession::GuiSession()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App_ = std::make_unique<QGuiApplication>(Argc, Argv);
}

GuiSession::~GuiSession() = default;

} // namespace tolvanta::cli
