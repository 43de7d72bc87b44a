/*
 * Binds the command names render and report to their painting functions through SetRun.
 */
#include "app/cli/gui/gui_commands.h"

namespace tolvanta::cli {

void RegisterGuiCommands()
{
    SetRun("render", RunRender);
    SetRun("report", RunReport);
}

} // namespace tolvanta::cli
