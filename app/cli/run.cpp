// The whole command line: language, help, the command's own run, and the exit status.

#include "app/cli/cli.h"

#include "model/errors.h"
#include "model/language.h"

#include <algorithm>
#include <exception>

namespace tolvanta::cli {

namespace {

void PrintHelp(std::ostream& out, const Command* only, bool ukrainian)
{
    out << Msg(ukrainian, "Використання:\n", "Использование:\n");
    for (const Command& c : Commands())
        if (!only || only == &c)
            out << Msg(ukrainian, c.UsageUk, c.UsageRu);
    out << Msg(ukrainian,
               "Кожна команда приймає --lang uk|ru: мова повідомлень і текстів (типово uk).\n"
               "Коди завершення: 0 успіх, 1 обчислення не вдалося, 2 помилка у виклику або\n"
               "непридатний файл.\n",
               "Каждая команда принимает --lang uk|ru: язык сообщений и текстов (по умолчанию\n"
               "uk).\nКоды завершения: 0 успех, 1 вычисление не удалось, 2 ошибка в вызове или\n"
               "непригодный файл.\n");
}

// Takes "--lang" from anywhere on the line into ukrainian, so that even the errors of the
// line itself speak the language asked for; a value that is no language is refused in the
// language chosen before it.
void ChooseLanguage(const std::vector<std::string>& words, bool& ukrainian)
{
    for (size_t i = 0; i < words.size() && words[i] != "--"; ++i) {
        std::string value;
        if (words[i] == "--lang" && i + 1 < words.size())
            value = words[i + 1];
        else if (words[i].rfind("--lang=", 0) == 0)
            value = words[i].substr(7);
        else
            continue;
        if (value != "uk" && value != "ru")
            throw UsageError(
                Msg(ukrainian, "Мова має бути uk або ru.", "Язык должен быть uk или ru."));
        ukrainian = value == "uk";
    }
}

const Command* FindCommand(const std::string& name)
{
    for (const Command& c : Commands())
        if (name == c.Name)
            return &c;
    return nullptr;
}

// --json among the options, even on a line that fails before the command reads it.
bool WantsJson(const std::vector<std::string>& words)
{
    const auto options = std::find(words.begin(), words.end(), "--");
    return std::find(words.begin(), options, "--json") != options;
}

int RunWords(const std::vector<std::string>& words, bool ukrainian, std::ostream& out,
             std::ostream& err)
{
    const Command* command = words.empty() ? nullptr : FindCommand(words[0]);
    // Options end at "--"; what follows are operands, such as a formula "-h".
    const auto options = std::find(words.begin(), words.end(), "--");
    if (std::find_if(words.begin(), options,
                     [](const std::string& w) { return w == "--help" || w == "-h"; }) != options) {
        PrintHelp(out, command, ukrainian);
        return kExitOk;
    }
    if (!command)
        throw UsageError(
            words.empty()
                ? std::string(Msg(ukrainian, "Не вказано команду.", "Не указана команда."))
                : Msg(ukrainian, "Невідома команда ", "Неизвестная команда ") + words[0] + ".");
    Args args = ParseArgs(*command, {words.begin() + 1, words.end()}, ukrainian);
    args.Words = words;
    return command->Run(args, out, err);
}

} // namespace

int RunCli(const std::vector<std::string>& words, std::ostream& out, std::ostream& err)
{
    ErrorCode code = ErrorCode::Damaged;
    std::string message;
    bool ukrainian = true;
    try {
        ChooseLanguage(words, ukrainian);
        return RunWords(words, ukrainian, out, err);
    } catch (const UsageError& e) {
        code = e.Code;
        message = e.what();
        err << message << "\n"
            << Msg(ukrainian, "Довідка: tolvanta-cli --help\n", "Справка: tolvanta-cli --help\n");
    } catch (const CliError& e) {
        code = e.Code;
        message = e.what();
        err << message << "\n";
    } catch (const std::exception& e) { // refused input the command did not tell apart
        message = ErrorText(e, ukrainian);
        err << message << "\n";
    }
    if (WantsJson(words))
        out << ErrorLine(code, message, nullptr);
    return ExitStatus(code);
}

} // namespace tolvanta::cli
