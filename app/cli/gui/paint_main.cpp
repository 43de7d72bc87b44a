// tolvanta-cli-paint: the commands of tolvanta-cli that paint with Qt, which tolvanta-cli
// hands over to it, so that the tool itself starts without loading Qt.

#include "app/cli/gui/gui_commands.h"

#include <iostream>

int main(int argc, char* argv[])
{
    tolvanta::cli::RegisterGuiCommands();
    return tolvanta::cli::RunCli({argv + 1, argv + argc}, std::cout, std::cerr);
}
