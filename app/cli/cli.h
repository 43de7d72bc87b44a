#pragma once
// The batch tool's commands. Each command is one row of the table in commands.cpp: its
// name, the options it takes, its usage lines and the function that runs it; adding a
// command means adding a row and its function.

#include "model/conformity/assessment.h"
#include "model/document.h"
#include "model/number_format.h"

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace tolvanta::cli {

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitCalculationFailed = 1;
inline constexpr int kExitUsage = 2; // also unreadable or damaged input

// A command line that does not fit the command; its message is UTF-8.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The arguments after the command name, split into operands, options with a value and
// flags.
struct Args {
    std::vector<std::string> Operands;
    std::map<std::string, std::string> Values; // "--confidence" -> "0.95"
    std::set<std::string> Flags;               // "--json"

    const std::string* Value(const std::string& option) const;
    bool Has(const std::string& flag) const { return Flags.count(flag) > 0; }
};

struct Command {
    const char* Name;
    std::vector<std::string> ValueOptions; // options followed by a value
    std::vector<std::string> FlagOptions;  // options standing alone
    size_t Operands;                       // number of operands required
    const char* UsageUk;                   // usage lines, Ukrainian
    const char* UsageRu;                   // usage lines, Russian
    int (*Run)(const Args& args, std::ostream& out, std::ostream& err);
};

// The table of commands.
const std::vector<Command>& Commands();

// Adds a command to the table; call before RunCli. Commands that need Qt (pictures,
// reports) live in a library of their own that only the tolvanta-cli executable links:
// the library offers a function that registers its commands, and cli/main.cpp calls it
// when the build has Qt (TOLVANTA_CLI_GUI). The tolvanta_cli library itself stays free
// of Qt. A command that paints creates its application with GuiSession
// (cli/gui/gui_session.h), which chooses the offscreen platform unless QT_QPA_PLATFORM is
// set, so no display is needed.
void RegisterCommand(Command command);

// Runs a whole command line (the words after the program name) and returns the exit
// status; every error is reported on err.
int RunCli(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

// Splits argv (after the command name) by the command's options; "--lang" is understood
// by every command. Throws UsageError for an unknown option, a missing value or a wrong
// number of operands.
Args ParseArgs(const Command& command, const std::vector<std::string>& argv);

// calc's work before it prints: reads the file of the first operand into doc, chooses the
// evaluation by --evaluation and calculates it with --confidence and --distribution (or their
// defaults). Throws UsageError for a bad option and the reader's error for a bad file; a
// failed calculation is reported on err and gives null.
Evaluation* CalculateChosen(Document& doc, const Args& args, std::ostream& err);

// The display format of --format, --precision and --digits, the window's defaults otherwise.
NumberFormat Format(const Args& args);

// An integer option from low to high, otherwise when absent; UsageError when it is none.
std::uint64_t WholeOption(const Args& args, const char* option, std::uint64_t low,
                          std::uint64_t high, std::uint64_t otherwise);

// Seeds are printed and read back by scripts, whose JSON numbers are doubles.
inline constexpr std::uint64_t kLargestSeed = (std::uint64_t(1) << 53) - 1;

// The conformity options of conform and report laid over the settings the document holds.
// Throws UsageError for a bad option and for settings that cannot be assessed.
conformity::Settings ConformSettings(const Args& args, conformity::Settings stored);

// An assessed result: what was measured (with the Monte Carlo values the settings needed),
// the assessment, and the seed of the Monte Carlo run when there was one.
struct Assessed {
    conformity::Measured Result;
    conformity::Assessment Assessment;
    std::optional<std::uint64_t> Seed;
};

// The assessment of the calculated evaluation. Throws UsageError when the result cannot be
// assessed (u = 0); a failed Monte Carlo run is reported on err and gives nullopt.
std::optional<Assessed> AssessChosen(const Evaluation& eval, const conformity::Settings& settings,
                                     std::ostream& err);

// The commands' own functions.
int RunCalc(const Args& args, std::ostream& out, std::ostream& err);
int RunMc(const Args& args, std::ostream& out, std::ostream& err);
int RunConform(const Args& args, std::ostream& out, std::ostream& err);
int RunExport(const Args& args, std::ostream& out, std::ostream& err);
int RunImport(const Args& args, std::ostream& out, std::ostream& err);
// "--version": the program's name and the version of the build.
int RunVersion(const Args& args, std::ostream& out, std::ostream& err);

} // namespace tolvanta::cli
