// export and import: documents to JSON and to evaluation files.

#include "app/cli/cli.h"

#include "model/errors.h"
#include "model/evaluation_file.h"
#include "model/evaluation_json.h"
#include "model/language.h"

namespace tolvanta::cli {

// Only the first operand is read, and its parsed main evaluation is written to out as JSON.
int RunExport(const Args& args, std::ostream& out, std::ostream&)
{
    ExportJson(out, *ReadInput(args.Operands[0], args.Ukrainian).Main);
    return kExitOk;
}

int RunImport(const Args& args, std::ostream& out, std::ostream&)
{
    const std::string* target = args.Value("-o");
    if (!target)
        throw UsageError(Msg(args.Ukrainian, "Вкажіть вихідний файл: -o ФАЙЛ.tvl.",
                             "Укажите выходной файл: -o ФАЙЛ.tvl."));
    const std::string& source = args.Operands[0];
    std::unique_ptr<Evaluation> eval;
    try {
        eval = ReadInput(source, args.Ukrainian).Main;
    } catch (const CliError& e) {
        // Rethrown with the same code, with the source file's name put in front of the message.
        throw CliError(e.Code, source + ": " + ErrorText(e, args.Ukrainian));
    }
    // With -o - the file goes to standard output; otherwise a failed write becomes Unwritable.
    if (*target == "-") {
        WriteEvaluation(out, *eval);
        return kExitOk;
    }
    try {
        WriteEvaluationFile(*target, *eval);
    } catch (const TolvantaError& e) {
        throw CliError(ErrorCode::Unwritable, ErrorText(e, args.Ukrainian));
    }
    return kExitOk;
}

} // namespace tolvanta::cli
