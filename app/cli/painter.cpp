// The commands that paint, handed to the program beside this one that links Qt.

#include "app/cli/cli.h"

#include "model/language.h"

#include <filesystem>
#include <iostream>

#include <unistd.h>

namespace tolvanta::cli {

namespace {
// The name of the painting program, looked up in the directory of the running executable.
constexpr const char* kPainter = "tolvanta-cli-paint";
}

int RunPainter(const Args& args, std::ostream& out, std::ostream&)
{
    std::error_code ec;
    // On Linux, /proc/self/exe is a link to the running executable, so its parent is the directory
    // where this program is installed.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string painter = (self.parent_path() / kPainter).string();
    // The painter path is argv[0], followed by the whole original command line, command name
    // included. The array ends with the null entry that execv requires.
    std::vector<char*> argv{const_cast<char*>(painter.c_str())};
    for (const std::string& word : args.Words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    // Output is flushed first because execv replaces the process image, which would discard
    // anything still buffered.
    out.flush();
    std::cout.flush();
    ::execv(painter.c_str(), argv.data());
    // execv returns only when it fails, so control reaches this line only if the painter could not
    // be started.
    throw CliError(ErrorCode::Unavailable, Msg(args.Ukrainian, "Команда ", "Команда ") +
                                               args.Words.front() +
                                               Msg(args.Ukrainian, " малює засобами Qt програмою «",
                                                   " рисует средствами Qt программой «") +
                                               painter +
                                               Msg(args.Ukrainian, "», а її не вдалося запустити.",
                                                   "», а ее не удалось запустить."));
}

} // namespace tolvanta::cli
