// tolvanta-cli: calculates, inspects and converts evaluation files without a window.

#include "app/cli/cli.h"
#ifdef TOLVANTA_CLI_GUI
#include "app/cli/gui/gui_commands.h"
#endif

#include <iostream>

int main(int argc, char* argv[])
{
#ifdef TOLVANTA_CLI_GUI
    tolvanta::cli::RegisterGuiCommands(); // render and other commands that paint
#endif
    return tolvanta::cli::RunCli({argv + 1, argv + argc}, std::cout, std::cerr);
}
