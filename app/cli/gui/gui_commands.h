#pragma once
// Commands of the batch tool that paint with Qt. Only the tolvanta-cli executable links
// them; see RegisterCommand in cli.h.

#include "app/cli/cli.h"

namespace tolvanta::cli {

// Adds every command below to the command table.
void RegisterGuiCommands();

int RunRender(const Args& args, std::ostream& out, std::ostream& err);
int RunReport(const Args& args, std::ostream& out, std::ostream& err);

} // namespace tolvanta::cli
