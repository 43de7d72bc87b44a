// export and import: evaluation files to JSON and back.

#include "app/cli/cli.h"

#include "model/errors.h"
#include "model/evaluation_file.h"
#include "model/evaluation_json.h"
#include "model/language.h"

#include <string_view>

namespace tolvanta::cli {

int RunExport(const Args& args, std::ostream& out, std::ostream&)
{
    ExportJson(out, *ReadEvaluationFile(args.Operands[0]));
    return kExitOk;
}

int RunImport(const Args& args, std::ostream&, std::ostream&)
{
    const std::string* target = args.Value("-o");
    if (!target)
        throw UsageError(
            Msg("Вкажіть вихідний файл: -o ФАЙЛ.tvl.", "Укажите выходной файл: -o ФАЙЛ.tvl."));
    const std::string& source = args.Operands[0];
    const FileBytes bytes(source);
    std::string_view text = bytes.View();
    if (text.starts_with("\xEF\xBB\xBF")) // a byte-order mark some editors write
        text.remove_prefix(3);
    std::unique_ptr<Evaluation> eval;
    try {
        eval = ImportJson(text);
    } catch (const TolvantaError& e) {
        throw TolvantaError(source + ": " + e.what());
    }
    WriteEvaluationFile(*target, *eval);
    return kExitOk;
}

} // namespace tolvanta::cli
