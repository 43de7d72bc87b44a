// export and import: evaluation files to JSON and back.

#include "app/cli/cli.h"

#include "model/errors.h"
#include "model/evaluation_file.h"
#include "model/evaluation_json.h"
#include "model/json.h"
#include "model/language.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace tolvanta::cli {

namespace {
std::string ReadText(const std::string& path)
{
    std::ifstream in(std::filesystem::path(std::u8string(path.begin(), path.end())),
                     std::ios::binary);
    if (!in)
        throw FileError(Msg("Не вдалося відкрити файл «", "Не удалось открыть файл «") + path +
                         "».");
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) // a byte-order mark some editors write
        text.erase(0, 3);
    return text;
}
} // namespace

int RunExport(const Args& args, std::ostream& out, std::ostream&)
{
    out << WriteJson(EvaluationToJson(*ReadEvaluationFile(args.Operands[0])));
    return kExitOk;
}

int RunImport(const Args& args, std::ostream&, std::ostream&)
{
    const std::string* target = args.Value("-o");
    if (!target)
        throw UsageError(
            Msg("Вкажіть вихідний файл: -o ФАЙЛ.tvl.", "Укажите выходной файл: -o ФАЙЛ.tvl."));
    const std::string& source = args.Operands[0];
    std::unique_ptr<Evaluation> eval;
    try {
        eval = EvaluationFromJson(ParseJson(ReadText(source)));
    } catch (const FileError&) {
        throw;
    } catch (const TolvantaError& e) {
        throw TolvantaError(source + ": " + e.what());
    }
    WriteEvaluationFile(*target, *eval);
    return kExitOk;
}

} // namespace tolvanta::cli
