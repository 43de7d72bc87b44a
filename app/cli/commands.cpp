/*
 * Keeps the table of the batch tool's commands and turns a command line into Args by one row of
 * that table. CommandTable builds the rows once, each with its value options, flags, operand
 * count, usage text in Ukrainian and Russian, and the function that runs it. Commands hands the
 * table out read-only, while SetRun rewrites a row's function in place; this is how render and
 * report, first bound to RunPainter, get their drawing functions. ParseArgs checks each word
 * against one row and fills Args, whose Value then finds an option by its full name, such as
 * "--confidence".
 */
#include "app/cli/cli.h"

#include "model/language.h"

#include <algorithm>

namespace tolvanta::cli {

// Returns a pointer into Values, or null when the option was not given. "--x=" yields a pointer to
// an empty string, not null. The pointer stays valid while the Args lives and Values is unchanged.
const std::string* Args::Value(const std::string& option) const
{
    auto it = Values.find(option);
    return it == Values.end() ? nullptr : &it->second;
}

namespace {
// The built-in commands, then those added by RegisterCommand.
std::vector<Command>& CommandTable()
{
    // The table is built on the first call and kept for the life of the process. Each row gives,
    // in order: the name, value options, flags, operand count, Ukrainian usage, Russian usage and
    // run function. "--lang" appears in no row because ParseArgs accepts it for every command.
    // "--version" is itself a row name, so it is looked up like any command word.
    static std::vector<Command> commands = {
        {"calc",
         {"--evaluation", "--confidence", "--distribution", "--format", "--precision", "--digits"},
         {"--json"},
         kFiles,
         "  tolvanta-cli calc ФАЙЛ... [--evaluation ІМ'Я] [--confidence P]\n"
         "               [--distribution auto|normal|uniform|student] [--format Ф]\n"
         "               [--precision N] [--digits N] [--json]\n"
         "      Обчислює оцінювання, як команда «Обчислити», і друкує бюджет невизначеності\n"
         "      та результати кожного файлу (.tvl або JSON; - стандартний ввід).\n"
         "      --evaluation ІМ'Я  вкладене оцінювання з цією вихідною величиною\n"
         "                         (типово головне)\n"
         "      --confidence P     рівень довіри, більший за 0 і менший за 1 (типово той,\n"
         "                         що збережено в оцінюванні)\n"
         "      --distribution Р   розподіл вихідної величини (типово збережений\n"
         "                         в оцінюванні)\n"
         "      --format Ф         вигляд чисел: general, scientific, fixed, number\n"
         "                         (типово fixed)\n"
         "      --precision N      значущих цифр (типово 5)\n"
         "      --digits N         цифр після коми; цифр порядку в scientific (типово 4)\n"
         "      --json             результати файлу одним рядком JSON, помилка — об'єктом\n"
         "                         Error\n",
         "  tolvanta-cli calc ФАЙЛ... [--evaluation ИМЯ] [--confidence P]\n"
         "               [--distribution auto|normal|uniform|student] [--format Ф]\n"
         "               [--precision N] [--digits N] [--json]\n"
         "      Вычисляет оценивание, как команда «Вычислить», и печатает бюджет\n"
         "      неопределенности и результаты каждого файла (.tvl или JSON; - стандартный\n"
         "      ввод).\n"
         "      --evaluation ИМЯ   вложенное оценивание с этой выходной величиной\n"
         "                         (по умолчанию главное)\n"
         "      --confidence P     уровень доверия, больше 0 и меньше 1 (по умолчанию\n"
         "                         сохраненный в оценивании)\n"
         "      --distribution Р   распределение выходной величины (по умолчанию\n"
         "                         сохраненное в оценивании)\n"
         "      --format Ф         вид чисел: general, scientific, fixed, number\n"
         "                         (по умолчанию fixed)\n"
         "      --precision N      значащих цифр (по умолчанию 5)\n"
         "      --digits N         цифр после запятой; цифр порядка в scientific\n"
         "                         (по умолчанию 4)\n"
         "      --json             результаты файла одной строкой JSON, ошибка — объектом\n"
         "                         Error\n",
         RunCalc},
        {"mc",
         {"--evaluation", "--trials", "--adaptive", "--seed", "--threads", "--confidence",
          "--distribution", "--histogram", "--format", "--precision", "--digits"},
         {"--json"},
         kFiles,
         "  tolvanta-cli mc ФАЙЛ... [--evaluation ІМ'Я] [--trials N | --adaptive ЦИФРИ]\n"
         "               [--seed S] [--threads N] [--confidence P] [--distribution Р]\n"
         "               [--histogram ВИХІДНИЙ.csv] [--format Ф] [--precision N] [--digits N]\n"
         "               [--json]\n"
         "      Поширює розподіли методом Монте-Карло (JCGM 101) і перевіряє ним результат\n"
         "      GUM того самого оцінювання.\n"
         "      --trials N         кількість випробувань (типово 1000000)\n"
         "      --adaptive ЦИФРИ   адаптивна процедура: блоки щонайменше по 10000 випробувань,\n"
         "                         доки результати не стануть сталими до 1 або 2 значущих\n"
         "                         цифр стандартної невизначеності\n"
         "      --seed S           початкове число генератора від 0 до 2^53-1 (типово\n"
         "                         випадкове; друкується, щоб розрахунок можна було\n"
         "                         повторити)\n"
         "      --threads N        потоків (типово всі ядра); на результат не впливає\n"
         "      --confidence P     рівень довіри (типово збережений в оцінюванні)\n"
         "      --distribution Р   розподіл вихідної величини для результату GUM (типово\n"
         "                         збережений в оцінюванні)\n"
         "      --histogram Ф.csv  гістограма: нижня межа, верхня межа, кількість (лише\n"
         "                         з одним файлом)\n"
         "      --json             результати файлу одним рядком JSON\n"
         "      --evaluation, --format, --precision, --digits — як у calc.\n",
         "  tolvanta-cli mc ФАЙЛ... [--evaluation ИМЯ] [--trials N | --adaptive ЦИФРЫ]\n"
         "               [--seed S] [--threads N] [--confidence P] [--distribution Р]\n"
         "               [--histogram ВЫХОДНОЙ.csv] [--format Ф] [--precision N] [--digits N]\n"
         "               [--json]\n"
         "      Распространяет распределения методом Монте-Карло (JCGM 101) и проверяет им\n"
         "      результат GUM того же оценивания.\n"
         "      --trials N         количество испытаний (по умолчанию 1000000)\n"
         "      --adaptive ЦИФРЫ   адаптивная процедура: блоки не менее чем по 10000\n"
         "                         испытаний, пока результаты не станут устойчивыми до 1 или\n"
         "                         2 значащих цифр стандартной неопределенности\n"
         "      --seed S           начальное число генератора от 0 до 2^53-1 (по умолчанию\n"
         "                         случайное; печатается, чтобы расчет можно было повторить)\n"
         "      --threads N        потоков (по умолчанию все ядра); на результат не влияет\n"
         "      --confidence P     уровень доверия (по умолчанию сохраненный в оценивании)\n"
         "      --distribution Р   распределение выходной величины для результата GUM\n"
         "                         (по умолчанию сохраненное в оценивании)\n"
         "      --histogram Ф.csv  гистограмма: нижняя граница, верхняя граница, количество\n"
         "                         (только с одним файлом)\n"
         "      --json             результаты файла одной строкой JSON\n"
         "      --evaluation, --format, --precision, --digits — как в calc.\n",
         RunMc},
        {"conform",
         {"--evaluation", "--lower", "--upper", "--method", "--rule", "--guard", "--guard-factor",
          "--required", "--process", "--process-mean", "--process-sd", "--itp", "--measurement-u",
          "--acceptance", "--target-pfa", "--trials", "--seed", "--confidence"},
         {"--json"},
         1,
         "  tolvanta-cli conform ФАЙЛ [--evaluation ІМ'Я] [--lower TL] [--upper TU]\n"
         "               [--method normal|student|mc] [--rule simple|guarded|non-binary]\n"
         "               [--guard W | --guard-factor R] [--required P]\n"
         "               [--process normal|gamma|mc] [--process-mean M] [--process-sd S]\n"
         "               [--itp P] [--measurement-u U] [--acceptance AL,AU] [--target-pfa R]\n"
         "               [--trials N] [--seed S] [--confidence P] [--json]\n"
         "      Оцінює відповідність результату межам допуску (JCGM 106, ILAC-G8):\n"
         "      імовірність відповідності, рішення за правилом, ризики.\n"
         "      --lower, --upper   межі допуску; потрібна хоча б одна\n"
         "      --method М         як знайти p_c: normal N(y, u) (типово), student\n"
         "                         (Y − y)/u ~ t(ν_eff), mc — частка значень Монте-Карло\n"
         "      --rule П           simple (типово), guarded — межі звужено на захисну\n"
         "                         смугу, non-binary — чотири висновки за U\n"
         "      --guard W          захисна смуга в одиницях величини;\n"
         "      --guard-factor R   або w = R·U (типово R = 1)\n"
         "      --required P       межі приймання, за яких p_c не менша за P\n"
         "      --process Р        розподіл процесу для глобальних ризиків PFA і PFR:\n"
         "                         normal (--process-mean, --process-sd або --itp —\n"
         "                         імовірність у допуску, центровано), gamma\n"
         "                         (--process-mean, --process-sd), mc — значення\n"
         "                         Монте-Карло моделі\n"
         "      --measurement-u U  стандартна невизначеність вимірювання (типово u)\n"
         "      --acceptance AL,AU межі приймання для глобальних ризиків (типово за правилом)\n"
         "      --target-pfa R     захисна смуга, за якої PFA дорівнює R\n"
         "      --trials N, --seed S  випробування Монте-Карло (типово 1000000)\n"
         "      --confidence P     рівень довіри для U (типово збережений в оцінюванні)\n"
         "      --json             результати одним об'єктом JSON\n",
         "  tolvanta-cli conform ФАЙЛ [--evaluation ИМЯ] [--lower TL] [--upper TU]\n"
         "               [--method normal|student|mc] [--rule simple|guarded|non-binary]\n"
         "               [--guard W | --guard-factor R] [--required P]\n"
         "               [--process normal|gamma|mc] [--process-mean M] [--process-sd S]\n"
         "               [--itp P] [--measurement-u U] [--acceptance AL,AU] [--target-pfa R]\n"
         "               [--trials N] [--seed S] [--confidence P] [--json]\n"
         "      Оценивает соответствие результата границам допуска (JCGM 106, ILAC-G8):\n"
         "      вероятность соответствия, решение по правилу, риски.\n"
         "      --lower, --upper   границы допуска; нужна хотя бы одна\n"
         "      --method М         как найти p_c: normal N(y, u) (по умолчанию), student\n"
         "                         (Y − y)/u ~ t(ν_eff), mc — доля значений Монте-Карло\n"
         "      --rule П           simple (по умолчанию), guarded — границы сужены на\n"
         "                         защитную полосу, non-binary — четыре заключения по U\n"
         "      --guard W          защитная полоса в единицах величины;\n"
         "      --guard-factor R   или w = R·U (по умолчанию R = 1)\n"
         "      --required P       границы приемки, при которых p_c не меньше P\n"
         "      --process Р        распределение процесса для глобальных рисков PFA и PFR:\n"
         "                         normal (--process-mean, --process-sd или --itp —\n"
         "                         вероятность в допуске, центрировано), gamma\n"
         "                         (--process-mean, --process-sd), mc — значения\n"
         "                         Монте-Карло модели\n"
         "      --measurement-u U  стандартная неопределенность измерения (по умолчанию u)\n"
         "      --acceptance AL,AU границы приемки для глобальных рисков (по умолчанию по\n"
         "                         правилу)\n"
         "      --target-pfa R     защитная полоса, при которой PFA равна R\n"
         "      --trials N, --seed S  испытания Монте-Карло (по умолчанию 1000000)\n"
         "      --confidence P     уровень доверия для U (по умолчанию сохраненный\n"
         "                         в оценивании)\n"
         "      --json             результаты одним объектом JSON\n",
         RunConform},
        {"export",
         {},
         {},
         1,
         "  tolvanta-cli export ФАЙЛ\n"
         "      Друкує документ як JSON: лише введені дані, як їх зберігає файл.\n",
         "  tolvanta-cli export ФАЙЛ\n"
         "      Печатает документ как JSON: только введенные данные, как их хранит файл.\n",
         RunExport},
        {"import",
         {"-o"},
         {},
         1,
         "  tolvanta-cli import ФАЙЛ.json -o ВИХІДНИЙ.tvl\n"
         "      Записує файл оцінювання з документа JSON (у формі, яку друкує export);\n"
         "      -o - пише його у стандартний вивід.\n",
         "  tolvanta-cli import ФАЙЛ.json -o ВЫХОДНОЙ.tvl\n"
         "      Записывает файл оценивания из документа JSON (в форме, которую печатает\n"
         "      export); -o - пишет его в стандартный вывод.\n",
         RunImport},
        {"render",
         {"-o", "--size", "--fit", "--unit"},
         {},
         2,
         "  tolvanta-cli render ІМ'Я ФОРМУЛА -o ФАЙЛ.png [--size N | --fit main|report]\n"
         "               [--unit ОДИНИЦЯ]\n"
         "      Малює рівняння ІМ'Я = ФОРМУЛА, як його показує головне вікно (--fit main,\n"
         "      типово) або звіт (--fit report, з одиницею), у файл PNG (-o - у\n"
         "      стандартний вивід).\n"
         "      --size N           розмір шрифту в пунктах замість підбору (1..200)\n"
         "      --fit main         найбільший розмір від 13 до 2, за якого рисунок вужчий\n"
         "                         за 753 і нижчий за 121 піксель\n"
         "      --fit report       найбільший розмір від 14 до 2, за якого рисунок уміщається\n"
         "                         в поле звіту 740 x 166\n"
         "      --unit ОДИНИЦЯ     одиниця після формули, як у звіті\n",
         "  tolvanta-cli render ИМЯ ФОРМУЛА -o ФАЙЛ.png [--size N | --fit main|report]\n"
         "               [--unit ЕДИНИЦА]\n"
         "      Рисует уравнение ИМЯ = ФОРМУЛА, как его показывает главное окно (--fit main,\n"
         "      по умолчанию) или отчет (--fit report, с единицей), в файл PNG (-o - в\n"
         "      стандартный вывод).\n"
         "      --size N           размер шрифта в пунктах вместо подбора (1..200)\n"
         "      --fit main         наибольший размер от 13 до 2, при котором рисунок уже\n"
         "                         753 и ниже 121 пикселя\n"
         "      --fit report       наибольший размер от 14 до 2, при котором рисунок\n"
         "                         помещается в поле отчета 740 x 166\n"
         "      --unit ЕДИНИЦА     единица после формулы, как в отчете\n",
         RunPainter},
        {"report",
         {"-o", "--evaluation", "--confidence", "--distribution", "--format", "--precision",
          "--digits", "--paper", "--lab", "--report-number", "--customer", "--item",
          "--measured-on", "--performed-by", "--approved-by", "--lower", "--upper", "--method",
          "--rule", "--guard", "--guard-factor", "--required", "--process", "--process-mean",
          "--process-sd", "--itp", "--measurement-u", "--acceptance", "--target-pfa", "--trials",
          "--seed", "--adaptive"},
         {"--mc"},
         1,
         "  tolvanta-cli report ФАЙЛ -o ЗВІТ.pdf [--evaluation ІМ'Я] [--confidence P]\n"
         "               [--distribution auto|normal|uniform|student] [--format Ф]\n"
         "               [--precision N] [--digits N] [--paper a4|letter]\n"
         "               [--lab ТЕКСТ] [--report-number ТЕКСТ] [--customer ТЕКСТ]\n"
         "               [--item ТЕКСТ] [--measured-on ДАТА] [--performed-by ІМ'Я]\n"
         "               [--approved-by ІМ'Я] [--mc [--trials N | --adaptive ЦИФРИ] [--seed S]]\n"
         "      Обчислює оцінювання, як calc, і записує його звіт, як «Друк звіту...»,\n"
         "      у файл PDF (-o - у стандартний вивід). Параметри ті самі, що в calc.\n"
         "      --paper a4|letter  аркуші A4 (типово) або Letter; поля ті самі в мм\n"
         "      --lab, --report-number, --customer, --item, --measured-on,\n"
         "      --performed-by, --approved-by\n"
         "                         лабораторія, номер звіту, замовник, об'єкт, дата\n"
         "                         вимірювання, хто виконав і хто затвердив: на першій\n"
         "                         сторінці, номер звіту й лабораторія на кожній\n"
         "      --mc               ще й метод Монте-Карло, як mc, на окремому аркуші; коли\n"
         "                         він не підтверджує результат GUM, результатом на\n"
         "                         першій сторінці стає результат Монте-Карло\n"
         "      --lower, --upper, ... --seed  параметри conform: аркуш оцінювання\n"
         "                         відповідності (без них — за межами, збереженими в документі)\n",
         "  tolvanta-cli report ФАЙЛ -o ОТЧЕТ.pdf [--evaluation ИМЯ] [--confidence P]\n"
         "               [--distribution auto|normal|uniform|student] [--format Ф]\n"
         "               [--precision N] [--digits N] [--paper a4|letter]\n"
         "               [--lab ТЕКСТ] [--report-number ТЕКСТ] [--customer ТЕКСТ]\n"
         "               [--item ТЕКСТ] [--measured-on ДАТА] [--performed-by ИМЯ]\n"
         "               [--approved-by ИМЯ] [--mc [--trials N | --adaptive ЦИФРЫ] [--seed S]]\n"
         "      Вычисляет оценивание, как calc, и записывает его отчет, как «Печать\n"
         "      отчета...», в файл PDF (-o - в стандартный вывод). Параметры те же, что\n"
         "      в calc.\n"
         "      --paper a4|letter  листы A4 (по умолчанию) или Letter; поля те же в мм\n"
         "      --lab, --report-number, --customer, --item, --measured-on,\n"
         "      --performed-by, --approved-by\n"
         "                         лаборатория, номер отчета, заказчик, объект, дата\n"
         "                         измерения, кто выполнил и кто утвердил: на первой\n"
         "                         странице, номер отчета и лаборатория на каждой\n"
         "      --mc               еще и метод Монте-Карло, как mc, на отдельном листе; когда\n"
         "                         он не подтверждает результат GUM, результатом на первой\n"
         "                         странице становится результат Монте-Карло\n"
         "      --lower, --upper, ... --seed  параметры conform: лист оценивания\n"
         "                         соответствия (без них — по границам, сохраненным в документе)\n",
         RunPainter},
        {"--version",
         {},
         {},
         0,
         "  tolvanta-cli --version\n"
         "      Друкує назву програми та її версію.\n",
         "  tolvanta-cli --version\n"
         "      Печатает название программы и ее версию.\n",
         RunVersion},
    };
    // Returned by reference, so SetRun's changes reach the same rows that Commands returns.
    // Operand counts in the rows: calc and mc take kFiles, meaning one or more documents; conform,
    // export, import and report take one; render takes two, the name and the formula; --version
    // takes none. render and report keep RunPainter until SetRun replaces it.
    return commands;
}
} // namespace

// Ignores its arguments and err and returns kExitOk. The two macros sit between string literals,
// so they must expand to string literals that the compiler joins into one.
int RunVersion(const Args&, std::ostream& out, std::ostream&)
{
    out << "tolvanta-cli (" TOLVANTA_PRODUCT ") " TOLVANTA_VERSION "\n";
    return kExitOk;
}

// The const reference lets callers read the rows but not change them, which leaves SetRun as the
// only writer.
const std::vector<Command>& Commands()
{
    return CommandTable();
}

// Compares the C string Name by content and updates every row with that name. A name that matches
// no row is ignored without error, so a misspelt name leaves the old function, such as RunPainter,
// in place.
void SetRun(const std::string& name, int (*run)(const Args&, std::ostream&, std::ostream&))
{
    for (Command& c : CommandTable())
        if (name == c.Name)
            c.Run = run;
}

Args ParseArgs(const Command& command, const std::vector<std::string>& argv, bool ukrainian)
{
    // Exact, case-sensitive test of whether a name is in one of the row's option lists.
    auto listed = [](const std::vector<std::string>& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    Args args;
    // The language is set before parsing, so every UsageError below uses it.
    args.Ukrainian = ukrainian;
    bool operandsOnly = false; // after "--", so that an operand may begin with "-"
    // Walks argv by index because a value option written without "=" also consumes the next word,
    // moving i past it.
    for (size_t i = 0; i < argv.size(); ++i) {
        // Copied because an inline "=value" is cut off the word below.
        std::string word = argv[i];
        // Only the first "--" ends option parsing; a later "--" is taken as an operand.
        if (word == "--" && !operandsOnly) {
            operandsOnly = true;
            continue;
        }
        // The empty word and a lone "-" (standard input) are operands, as is every word after "--"
        // and every word not starting with "-". So "calc - --json" reads standard input.
        if (operandsOnly || word.size() < 2 || word[0] != '-') {
            args.Operands.push_back(word);
            continue;
        }
        std::string value;
        bool inlineValue = false;
        // Only words starting with "--" may carry "=value", split at the first "=":
        // "--acceptance=1,2" gives "1,2", and "--x=a=b" gives "a=b". A short option such as "-o=x"
        // keeps its "=" and is then unknown.
        if (size_t eq = word.find('='); word.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = word.substr(eq + 1);
            word.resize(eq);
            inlineValue = true;
        }
        // The repeat check runs after "=" is stripped, so "--seed 1 --seed=2" is refused. A
        // repeated flag is refused the same way.
        if (args.Values.count(word) || args.Flags.count(word))
            throw UsageError(Msg(ukrainian, "Параметр ", "Параметр ") + word +
                             Msg(ukrainian, " задано двічі.", " задан дважды."));
        if (word == "--lang" || listed(command.ValueOptions, word)) {
            if (!inlineValue) {
                // Guards the read of argv[i + 1], since a value option as the last word has no
                // value. The next word is taken whatever it looks like: "--confidence -0.5" gives
                // "-0.5" and "-o -" gives "-", and neither is read as an option.
                if (i + 1 == argv.size())
                    throw UsageError(Msg(ukrainian, "Після ", "После ") + word +
                                     Msg(ukrainian, " бракує значення.", " не хватает значения."));
                value = argv[++i];
            }
            args.Values[word] = value;
        } else if (listed(command.FlagOptions, word) && !inlineValue) {
            args.Flags.insert(word);
        } else {
            throw UsageError(Msg(ukrainian, "Невідомий параметр ", "Неизвестный параметр ") + word +
                             Msg(ukrainian, " команди ", " команды ") + command.Name + ".");
        }
    }
    // kFiles needs at least one operand; other rows need exactly their count. So "render NAME"
    // without the formula is refused, and so is "export a b", while "calc a.tvl b.tvl" passes.
    if (command.Operands == kFiles ? args.Operands.empty()
                                   : args.Operands.size() != command.Operands)
        throw UsageError(Msg(ukrainian, "Неправильна кількість аргументів команди ",
                             "Неправильное количество аргументов команды ") +
                         std::string(command.Name) + ".");
    // For "calc a.tvl --confidence=0.9 --json" the result has Operands {"a.tvl"}, Values
    // {"--confidence": "0.9"} and Flags {"--json"}. Words is left empty here.
    return args;
}

} // namespace tolvanta::cli
