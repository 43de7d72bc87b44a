// mc: propagation of distributions by the Monte Carlo method on a file, with the GUM result
// of the same evaluation checked against it, printed as text or JSON.

#include "app/cli/cli.h"

#include "model/document.h"
#include "model/errors.h"
#include "model/evaluation_json.h"
#include "model/language.h"
#include "model/monte_carlo.h"
#include "model/monte_carlo_table.h"
#include "model/number_format.h"

#include <filesystem>
#include <fstream>

namespace tolvanta::cli {

namespace {

// An empty unit leaves the number bare, with no trailing space; otherwise one space joins them, so
// "1.23" and "mV" give "1.23 mV".
std::string WithUnit(const std::string& number, const std::string& unit)
{
    return unit.empty() ? number : number + " " + unit;
}

// Prints one "label: value" line per item in the language chosen by ukrainian: the Monte Carlo
// results first, then a blank line, then the GUM comparison only when r.Gum.Available, and the
// notes last in every case.
void PrintText(std::ostream& out, const Evaluation& eval, const MonteCarloResults& r,
               const NumberFormat& format, bool ukrainian)
{
    const std::string unit = eval.OutUnit;
    // Estimates and interval ends down to the standard uncertainty of their own method.
    auto quantity = [&](double x, double u) {
        return WithUnit(FormatEstimate(x, u, format), unit);
    };
    auto uncertainty = [&](double x) { return WithUnit(FormatUncertainty(x, format), unit); };
    // A tolerance is half a unit of a decimal place: written in full, whatever the format.
    auto tolerance = [&](double x) {
        return WithUnit(FormatNumber(x, {0, 15, 0, '.', ","}), unit);
    };
    auto interval = [&](const CoverageInterval& i) {
        // Both ends are rounded to the Monte Carlo standard uncertainty r.StdUncert, not the GUM
        // one, and the unit follows the closing bracket once, so the interval reads like "[9.98;
        // 10.02] V".
        std::string text(1, '[');
        text.append(FormatEstimate(i.Low, r.StdUncert, format))
            .append("; ")
            .append(FormatEstimate(i.High, r.StdUncert, format))
            .append("]");
        return WithUnit(text, unit);
    };
    auto line = [&](const std::string& uk, const std::string& ru, const std::string& value) {
        out << Msg(ukrainian, uk.c_str(), ru.c_str()) << ": " << value << "\n";
    };
    out << Msg(ukrainian, "Метод Монте-Карло", "Метод Монте-Карло") << " (JCGM 101), "
        << eval.OutName << "\n";
    line("Випробувань", "Испытаний", std::to_string(r.Trials));
    // Block size and block count appear only for an adaptive run; a fixed run prints just the
    // trial count above.
    if (r.Adaptive)
        line("Адаптивна процедура, блоків по " + std::to_string(r.BlockSize) + " випробувань",
             "Адаптивная процедура, блоков по " + std::to_string(r.BlockSize) + " испытаний",
             std::to_string(r.Blocks));
    line("Невдалих випробувань", "Неудачных испытаний", std::to_string(r.FailedTrials));
    line("Початкове число генератора", "Начальное число генератора", std::to_string(r.Seed));
    line("Оцінка вихідної величини", "Оценка выходной величины", quantity(r.Value, r.StdUncert));
    line("Стандартна невизначеність", "Стандартная неопределенность", uncertainty(r.StdUncert));
    // The level of confidence uses the same fixed settings as the tolerance, so the user's number
    // format does not round it.
    line("Рівень довіри", "Уровень доверия", FormatValue(r.Confidence, {0, 15, 0, '.', ","}));
    line("Імовірнісно симетричний інтервал охоплення", "Вероятностно симметричный интервал охвата",
         interval(r.Symmetric));
    line("Найкоротший інтервал охоплення", "Кратчайший интервал охвата", interval(r.Shortest));
    // Only the label depends on r.Digits, and any value other than 1 takes the two-digit wording;
    // the tolerance value is formatted the same either way.
    line(r.Digits == 1 ? "Числовий допуск (1 значуща цифра u)"
                       : "Числовий допуск (2 значущі цифри u)",
         r.Digits == 1 ? "Числовой допуск (1 значащая цифра u)"
                       : "Числовой допуск (2 значащие цифры u)",
         tolerance(r.Tolerance));
    out << "\n";
    // Without a GUM result the whole comparison, verdict included, is left out, while the notes
    // below are still printed.
    if (r.Gum.Available) {
        line("Оцінка за GUM", "Оценка по GUM", quantity(r.Gum.Value, r.Gum.StdUncert));
        line("Стандартна невизначеність за GUM", "Стандартная неопределенность по GUM",
             uncertainty(r.Gum.StdUncert));
        line("Коефіцієнт охоплення за GUM", "Коэффициент охвата по GUM",
             FormatNumber(r.Gum.CoverageFactor, format));
        line("Розширена невизначеність за GUM", "Расширенная неопределенность по GUM",
             uncertainty(r.Gum.ExpandedUncert));
        line("d_low", "d_low", uncertainty(r.Gum.DLow));
        line("d_high", "d_high", uncertainty(r.Gum.DHigh));
        line(r.Digits == 1 ? "Допуск u за GUM (1 значуща цифра)"
                           : "Допуск u за GUM (2 значущі цифри)",
             r.Digits == 1 ? "Допуск u по GUM (1 значащая цифра)"
                           : "Допуск u по GUM (2 значащие цифры)",
             tolerance(r.Gum.Tolerance));
        out << ValidationVerdict(r, ukrainian) << "\n";
    }
    for (const Message& note : r.Notes)
        out << MessageText(note, ukrainian) << "\n";
}

Json Pair(const CoverageInterval& i)
{
    return Json::array({i.Low, i.High});
}

// Values go in unformatted, because no NumberFormat reaches this function; the --format options
// therefore shape only the text output.
Json McJson(const Evaluation& eval, const MonteCarloResults& r, bool ukrainian)
{
    Json json = Json::object();
    json["OutName"] = eval.OutName;
    json["OutUnit"] = eval.OutUnit;
    json["Trials"] = std::int64_t(r.Trials);
    json["FailedTrials"] = std::int64_t(r.FailedTrials);
    json["Seed"] = std::int64_t(r.Seed);
    json["Adaptive"] = r.Adaptive;
    // For a fixed run BlockSize and Blocks hold an empty Json value instead of a number, so these
    // keys are written whether or not the run was adaptive.
    json["BlockSize"] = r.Adaptive ? Json(std::int64_t(r.BlockSize)) : Json();
    json["Blocks"] = r.Adaptive ? Json(std::int64_t(r.Blocks)) : Json();
    json["Value"] = r.Value;
    json["StdUncert"] = r.StdUncert;
    json["Confidence"] = r.Confidence;
    json["Symmetric"] = Pair(r.Symmetric);
    json["Shortest"] = Pair(r.Shortest);
    json["Digits"] = r.Digits;
    json["Tolerance"] = r.Tolerance;
    // When no GUM result exists, DLow, DHigh and Gum are empty Json values, but GumValidated is
    // still written from r.Gum.Validated.
    const bool gum = r.Gum.Available;
    json["DLow"] = gum ? Json(r.Gum.DLow) : Json();
    json["DHigh"] = gum ? Json(r.Gum.DHigh) : Json();
    json["GumValidated"] = r.Gum.Validated;
    Json g = Json::object();
    g["Value"] = r.Gum.Value;
    g["StdUncert"] = r.Gum.StdUncert;
    g["CoverageFactor"] = r.Gum.CoverageFactor;
    g["ExpandedUncert"] = r.Gum.ExpandedUncert;
    g["Tolerance"] = r.Gum.Tolerance;
    json["Gum"] = gum ? g : Json();
    Json histogram = Json::object();
    histogram["Edges"] = r.Histogram.Edges;
    Json counts = Json::array();
    // Each bin count is converted from std::uint64_t to std::int64_t before it is stored.
    for (std::uint64_t c : r.Histogram.Counts)
        counts.push_back(std::int64_t(c));
    histogram["Counts"] = std::move(counts);
    histogram["Below"] = std::int64_t(r.Histogram.Below);
    histogram["Above"] = std::int64_t(r.Histogram.Above);
    json["Histogram"] = std::move(histogram);
    Json notes = Json::array();
    for (const Message& note : r.Notes)
        notes.push_back(MessageText(note, ukrainian));
    json["Notes"] = std::move(notes);
    return json;
}

// One line a bin: low edge, high edge, count, numbers in the shortest exact form.
void WriteHistogram(const std::string& path, const OutputHistogram& h, bool ukrainian)
{
    // Building the path from a std::u8string treats the bytes of the option as UTF-8. Binary mode
    // stops "\n" from being translated into another line ending.
    std::ofstream out(std::filesystem::path(std::u8string(path.begin(), path.end())),
                      std::ios::binary);
    out << "low,high,count\n";
    // Edges holds one more value than Counts, and bin i runs from Edges[i] to Edges[i + 1]; edges
    // {0, 1, 2} with counts {5, 7} give the lines "0,1,5" and "1,2,7".
    for (std::size_t i = 0; i < h.Counts.size(); ++i)
        out << ShortestNumber(h.Edges[i]) << "," << ShortestNumber(h.Edges[i + 1]) << ","
            << h.Counts[i] << "\n";
    // Closing before the check means a failure in the final flush is caught too; a failed open or
    // write likewise ends as Unwritable.
    out.close();
    if (!out)
        throw CliError(ErrorCode::Unwritable,
                       Msg(ukrainian, "Не вдалося записати файл «", "Не удалось записать файл «") +
                           path + "».");
}

// RunOnEachDocument calls this once per document. It returns the JSON object under --json;
// otherwise it prints the text and returns an empty Json.
Json McDocument(Document& doc, const Args& args, std::ostream& out)
{
    Evaluation& eval = CalculateChosen(doc, args);
    MonteCarloResults results;
    try {
        // A calculation error from the Monte Carlo run becomes a CliError with
        // ErrorCode::Calculation, its text in the chosen language.
        results = RunMonteCarlo(eval, McSettings(args));
    } catch (const TolvantaError& e) {
        throw CliError(ErrorCode::Calculation, ErrorText(e, args.Ukrainian));
    }
    // The histogram file is written before either form of output, so a write failure stops this
    // document before anything is printed for it.
    if (const std::string* path = args.Value("--histogram"))
        WriteHistogram(*path, results.Histogram, args.Ukrainian);
    if (args.Has("--json"))
        return McJson(eval, results, args.Ukrainian);
    PrintText(out, eval, results, Format(args), args.Ukrainian);
    return {};
}

} // namespace

// Starts from the defaults of MonteCarloSettings and overrides only the options given. RunMc and
// the report command both call it early, only to refuse bad values before reading a document.
MonteCarloSettings McSettings(const Args& args)
{
    MonteCarloSettings s;
    // A fixed trial count and an adaptive run are mutually exclusive.
    if (args.Value("--trials") && args.Value("--adaptive"))
        throw UsageError(Msg(args.Ukrainian, "Задайте або --trials, або --adaptive.",
                             "Задайте либо --trials, либо --adaptive."));
    // WholeOption gets the bounds 2 and 1 000 000 000 000 here, with s.Trials as the value when
    // --trials is absent.
    s.Trials = WholeOption(args, "--trials", 2, 1'000'000'000'000, s.Trials);
    if (args.Value("--adaptive")) {
        s.Adaptive = true;
        // The value of --adaptive sets Digits, between 1 and 2 inclusive; the same call gets 2 as
        // its last argument.
        s.Digits = int(WholeOption(args, "--adaptive", 1, 2, 2));
    }
    // The seed is assigned only when --seed is given, so the default seed of MonteCarloSettings
    // stays otherwise.
    if (args.Value("--seed"))
        s.Seed = WholeOption(args, "--seed", 0, kLargestSeed, 0);
    s.Threads = unsigned(WholeOption(args, "--threads", 1, 1024, 0));
    return s;
}

int RunMc(const Args& args, std::ostream& out, std::ostream& err)
{
    // Options wrong for every document are refused before any is read.
    McSettings(args);
    Format(args);
    Confidence(args);
    OutDistribution(args);
    // With more than one file, every document would write the histogram to the same path, and each
    // write would replace the one before.
    if (args.Value("--histogram") && args.Operands.size() > 1)
        throw UsageError(Msg(args.Ukrainian, "--histogram можна задати лише для одного файлу.",
                             "--histogram можно задать только для одного файла."));
    return RunOnEachDocument(args, out, err, McDocument);
}

} // namespace tolvanta::cli
