// tolvanta-cli: calculates, inspects and converts evaluation files without a window.

#include "app/cli/cli.h"

#include <iostream>

int main(int argc, char* argv[])
{
    return tolvanta::cli::RunCli({argv + 1, argv + argc}, std::cout, std::cerr);
}
