#pragma once
// The batch tool's commands. Each command is one row of the table in commands.cpp: its
// name, the options it takes, its usage lines and the function that runs it; adding a
// command means adding a row and its function.

#include "model/conformity/assessment.h"
#include "model/document.h"
#include "model/monte_carlo.h"
#include "model/evaluation_json.h"
#include "model/number_format.h"

#include <cstdint>
#include <map>
#include <memory>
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

// What went wrong, for a program that reads the error object of --json; the exit status
// follows from it.
enum class ErrorCode {
    Options,     // a command line that does not fit the command
    Unreadable,  // a file that cannot be opened or read
    Damaged,     // bytes that are no document
    Formula,     // a model formula that cannot be parsed
    Calculation, // a calculation that failed
    Unwritable,  // an output file that cannot be written
    Unavailable, // a command this installation cannot run
};

// The stable word of the error object: "options", "unreadable", ...
const char* CodeWord(ErrorCode code);
int ExitStatus(ErrorCode code);

// A failure with its code; the message is UTF-8 in the interface language.
class CliError : public std::runtime_error {
  public:
    CliError(ErrorCode code, const std::string& message) : std::runtime_error(message), Code(code)
    {
    }
    ErrorCode Code;
};

// A command line that does not fit the command.
class UsageError : public CliError {
  public:
    explicit UsageError(const std::string& message) : CliError(ErrorCode::Options, message) {}
};

// The arguments after the command name, split into operands, options with a value and
// flags.
struct Args {
    std::vector<std::string> Words; // the whole command line, the command's name first
    std::vector<std::string> Operands;
    std::map<std::string, std::string> Values; // "--confidence" -> "0.95"
    std::set<std::string> Flags;               // "--json"
    bool Ukrainian = true;                     // the language of --lang

    const std::string* Value(const std::string& option) const;
    bool Has(const std::string& flag) const { return Flags.count(flag) > 0; }
};

struct Command {
    const char* Name;
    std::vector<std::string> ValueOptions; // options followed by a value
    std::vector<std::string> FlagOptions;  // options standing alone
    size_t Operands;                       // number of operands required, or kFiles
    const char* UsageUk;                   // usage lines, Ukrainian
    const char* UsageRu;                   // usage lines, Russian
    int (*Run)(const Args& args, std::ostream& out, std::ostream& err);
};

// Command::Operands of a command that takes one or more documents.
inline constexpr size_t kFiles = size_t(-1);

// The table of commands.
const std::vector<Command>& Commands();

// Commands that paint need Qt, whose libraries take longer to load than a calculation
// takes, so tolvanta-cli links none of them: its table runs render and report by RunPainter,
// which hands the command line to the program tolvanta-cli-paint beside it. That program
// links the library tolvanta_cli_gui, whose RegisterGuiCommands puts the real functions in
// place with SetRun; tests that link the library do the same. A command that paints creates
// its application with GuiSession (cli/gui/gui_session.h), which chooses the offscreen
// platform unless QT_QPA_PLATFORM is set, so no display is needed.
void SetRun(const std::string& name, int (*run)(const Args&, std::ostream&, std::ostream&));

// Replaces the process by tolvanta-cli-paint from the folder of the running program, with
// the same command line, so that its output and exit status are the tool's own. Returns only
// by throwing CliError (Unavailable) when that program cannot be started.
int RunPainter(const Args& args, std::ostream& out, std::ostream& err);

// Runs a whole command line (the words after the program name) and returns the exit
// status; every error is reported on err and, when the line has --json, as an error object
// on out.
int RunCli(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

// Splits argv (after the command name) by the command's options; "--lang" is understood
// by every command, whose language the caller has already taken from the line. Throws
// UsageError, in that language, for an unknown or repeated option, a missing value or a
// wrong number of operands.
Args ParseArgs(const Command& command, const std::vector<std::string>& argv, bool ukrainian);

// A document as read: the operand as given ("-" for standard input), the SHA-256 of its
// bytes and its main evaluation.
struct Input {
    std::string File;
    std::string Sha256;
    std::unique_ptr<Evaluation> Main;
};

// The Monte Carlo run of --trials or --adaptive, --seed and --threads. Throws UsageError for
// a value out of range and for --trials with --adaptive.
MonteCarloSettings McSettings(const Args& args);

// Reads a .tvl or JSON document, told apart by content. Throws CliError: Unreadable when
// the bytes cannot be had, Damaged when they are no document.
Input ReadInput(const std::string& operand, bool ukrainian);

// The result of one document for --json: Program (Name, Version) and Input (File, Sha256)
// before the members of result.
Json Identified(const Input& input, const Json& result);

// What a command does with one document once it is read into doc: returns its result as
// JSON for --json, otherwise prints its text on out. Throws CliError.
using DocumentJob = Json (*)(Document& doc, const Args& args, std::ostream& out);

// Runs job on every operand in turn. A failing document gives its message on err (after the
// operand's name when there are several) and, with --json, its error object on out; the
// others still run. With --json each result is one line; as text, several results are each
// headed by "==> FILE <==". Returns the worst exit status.
int RunOnEachDocument(const Args& args, std::ostream& out, std::ostream& err, DocumentJob job);

// The error object of --json, one line: {"Error": {"Code", "Message", "File"}}; File is null
// for a failure that belongs to no document.
std::string ErrorLine(ErrorCode code, const std::string& message, const std::string* file);

// The calculation of the Calculate command on the document in doc: chooses the evaluation
// by --evaluation and calculates it with --confidence and --distribution (or the level of
// confidence and the output distribution it stores). Throws UsageError for a bad option,
// CliError (Formula or Calculation) when the calculation fails.
Evaluation& CalculateChosen(Document& doc, const Args& args);

// The level of confidence of --confidence, nothing when not given; throws UsageError.
std::optional<double> Confidence(const Args& args);
// The output distribution of --distribution, None for the automatic choice, nothing when not
// given. Throws UsageError.
std::optional<DistKind> OutDistribution(const Args& args);

// The display format of --format, --precision and --digits, the window's defaults otherwise.
NumberFormat Format(const Args& args);

// An integer option from low to high, otherwise when absent; UsageError when it is none.
std::uint64_t WholeOption(const Args& args, const char* option, std::uint64_t low,
                          std::uint64_t high, std::uint64_t otherwise);

// Seeds are printed and read back by scripts, whose JSON numbers are doubles.
inline constexpr std::uint64_t kLargestSeed = (std::uint64_t(1) << 53) - 1;

// Whether any option of the conformity assessment is on the line.
bool UsesConformOptions(const Args& args);

// The conformity options of conform and report laid over the settings the document holds.
// Throws UsageError for a bad option and for settings that cannot be assessed (the result's
// own u aside).
conformity::Settings ConformSettings(const Args& args, conformity::Settings stored);

// An assessed result: what was measured (with the Monte Carlo values the settings needed),
// the assessment, and the seed of the Monte Carlo run when there was one.
struct Assessed {
    conformity::Measured Result;
    conformity::Assessment Assessment;
    std::optional<std::uint64_t> Seed;
};

// The assessment of the calculated evaluation. Throws UsageError when the result cannot be
// assessed (u = 0), CliError (Calculation) when the Monte Carlo run fails.
Assessed AssessChosen(const Evaluation& eval, const conformity::Settings& settings, bool ukrainian);

// The commands' own functions.
int RunCalc(const Args& args, std::ostream& out, std::ostream& err);
int RunMc(const Args& args, std::ostream& out, std::ostream& err);
int RunConform(const Args& args, std::ostream& out, std::ostream& err);
int RunExport(const Args& args, std::ostream& out, std::ostream& err);
int RunImport(const Args& args, std::ostream& out, std::ostream& err);
// "--version": the program's name and the version of the build.
int RunVersion(const Args& args, std::ostream& out, std::ostream& err);

} // namespace tolvanta::cli
