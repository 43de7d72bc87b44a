// The documents a command reads, one after another, and how each one's result or failure is
// told: as text, or as one JSON line that names the program and the bytes it read.

#include "app/cli/cli.h"

#include "model/document_bytes.h"
#include "model/errors.h"
#include "model/evaluation_file.h"
#include "model/language.h"
#include "model/sha256.h"

#include <algorithm>
#include <optional>

namespace tolvanta::cli {

namespace {

// One row per error code: the word written in JSON error lines and the exit status the code
// causes.
struct CodeRow {
    ErrorCode Code;
    const char* Word;
    int Status;
};

constexpr CodeRow kCodes[] = {
    {ErrorCode::Options, "options", kExitUsage},
    {ErrorCode::Unreadable, "unreadable", kExitUsage},
    {ErrorCode::Damaged, "damaged", kExitUsage},
    {ErrorCode::Formula, "formula", kExitCalculationFailed},
    {ErrorCode::Calculation, "calculation", kExitCalculationFailed},
    {ErrorCode::Unwritable, "unwritable", kExitUsage},
    {ErrorCode::Unavailable, "unavailable", kExitUsage},
};

const CodeRow& Row(ErrorCode code)
{
    // The search result is dereferenced without a check, so every ErrorCode passed here must have
    // a row in kCodes.
    return *std::find_if(std::begin(kCodes), std::end(kCodes),
                         [code](const CodeRow& row) { return row.Code == code; });
}

// Standard input can be read once only.
void RefuseStandardInputTwice(const std::vector<std::string>& operands, bool ukrainian)
{
    // Counts operands that are exactly "-". One is allowed; two or more refuse the whole run
    // before any file is read.
    if (std::count(operands.begin(), operands.end(), "-") > 1)
        throw UsageError(Msg(ukrainian, "Стандартний ввід (-) можна прочитати лише раз.",
                             "Стандартный ввод (-) можно прочитать только раз."));
}

} // namespace

const char* CodeWord(ErrorCode code)
{
    return Row(code).Word;
}

int ExitStatus(ErrorCode code)
{
    return Row(code).Status;
}

// Reads the operand's bytes, with "-" read from /dev/stdin, hashes them with SHA-256 and then
// parses them. A read failure becomes Unreadable and a parse failure Damaged. The hash is taken
// from the same bytes that are parsed.
Input ReadInput(const std::string& operand, bool ukrainian)
{
    std::optional<FileBytes> bytes;
    try {
        bytes.emplace(operand == "-" ? "/dev/stdin" : operand);
    } catch (const TolvantaError& e) {
        throw CliError(ErrorCode::Unreadable, ErrorText(e, ukrainian));
    }
    Input input{operand, Sha256Hex(bytes->View()), nullptr};
    try {
        input.Main = ReadDocumentBytes(bytes->View());
    } catch (const TolvantaError& e) {
        throw CliError(ErrorCode::Damaged, ErrorText(e, ukrainian));
    }
    return input;
}

// Program and Input are set first, and then each result member is assigned by key, so a result
// member named Program or Input would replace them.
Json Identified(const Input& input, const Json& result)
{
    Json json = Json::object();
    json["Program"] = {{"Name", "tolvanta-cli"}, {"Version", TOLVANTA_VERSION}};
    json["Input"] = {{"File", input.File}, {"Sha256", input.Sha256}};
    for (auto member = result.begin(); member != result.end(); ++member)
        json[member.key()] = member.value();
    return json;
}

// Builds one line of the form {"Error": {"Code", "Message", "File"}}, with File null when no file
// is given.
std::string ErrorLine(ErrorCode code, const std::string& message, const std::string* file)
{
    Json error = Json::object();
    error["Code"] = CodeWord(code);
    error["Message"] = message;
    error["File"] = file ? Json(*file) : Json();
    return WriteJsonLine({{"Error", error}});
}

// Runs job on each operand in order. A CliError from one document is written to err, prefixed with
// the file name when there are several. With --json it is also written as an error line on out,
// and the loop moves on. The status returned is the worst seen, so one damaged file among good
// ones still ends with kExitUsage.
int RunOnEachDocument(const Args& args, std::ostream& out, std::ostream& err, DocumentJob job)
{
    RefuseStandardInputTwice(args.Operands, args.Ukrainian);
    const bool json = args.Has("--json");
    const bool several = args.Operands.size() > 1;
    int worst = kExitOk;
    for (const std::string& file : args.Operands) {
        if (several && !json)
            out << (&file == &args.Operands.front() ? "" : "\n") << "==> " << file << " <==\n";
        try {
            Input input = ReadInput(file, args.Ukrainian);
            Document doc;
            doc.Reset(std::move(input.Main));
            const Json result = job(doc, args, out);
            if (json)
                out << WriteJsonLine(Identified(input, result));
        } catch (const CliError& e) {
            err << (several ? file + ": " : "") << e.what() << "\n";
            if (json)
                out << ErrorLine(e.Code, e.what(), &file);
            worst = std::max(worst, ExitStatus(e.Code));
        }
    }
    return worst;
}

} // namespace tolvanta::cli
