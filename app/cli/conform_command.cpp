// conform: the conformity assessment of a calculated evaluation against tolerance limits,
// printed as text or JSON.

#include "app/cli/cli.h"

#include "model/conformity/conformity_json.h"
#include "model/conformity/texts.h"
#include "model/errors.h"
#include "model/evaluation_json.h"
#include "model/language.h"
#include "model/monte_carlo.h"
#include "model/number_format.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace tolvanta::cli {

namespace {

using namespace conformity;

// An absent option gives nullopt; otherwise its text is converted by StrToValue.
std::optional<double> Number(const Args& args, const char* option)
{
    const std::string* text = args.Value(option);
    if (!text)
        return std::nullopt;
    return StrToValue(*text);
}

// "AL,AU" with either side empty for an absent end; the numbers take "." as separator.
Interval AcceptanceOption(const std::string& text, bool ukrainian)
{
    // Exactly one comma is required: "1.5," gives a lower end only, ",2" an upper end only, "1,2"
    // both, while "1" or "1,2,3" are refused.
    const size_t comma = text.find(',');
    if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos)
        throw UsageError(Msg(ukrainian,
                             "--acceptance: очікувалося AL,AU (порожня сторона — без межі).",
                             "--acceptance: ожидалось AL,AU (пустая сторона — без границы)."));
    // An empty side becomes an absent end, not zero.
    auto end = [](const std::string& side) {
        return side.empty() ? std::nullopt : std::optional<double>(StrToValue(side));
    };
    return {end(text.substr(0, comma)), end(text.substr(comma + 1))};
}

// Maps a keyword option through its parser. An absent option returns otherwise, the stored value.
// A word the parser rejects raises a UsageError whose text is the option name joined to message,
// which is why each message starts with a space.
template <class E>
E KeywordOption(const Args& args, const char* option, std::optional<E> (*parse)(const std::string&),
                const char* message, E otherwise)
{
    const std::string* word = args.Value(option);
    if (!word)
        return otherwise;
    if (const auto found = parse(*word))
        return *found;
    throw UsageError(option + std::string(message));
}

// Neither option keeps the stored band, and both together are refused. Either one alone needs the
// guarded rule. The value of --guard-factor is stored with true, that of --guard with false.
GuardBand GuardOption(const Args& args, Rule rule, GuardBand otherwise)
{
    const auto w = Number(args, "--guard");
    const auto r = Number(args, "--guard-factor");
    if (!w && !r)
        return otherwise;
    if (w && r)
        throw UsageError(Msg(args.Ukrainian, "Задайте або --guard, або --guard-factor.",
                             "Задайте либо --guard, либо --guard-factor."));
    // Relies on Overridden having already switched the rule to guarded when a band is given
    // without --rule.
    if (rule != Rule::Guarded)
        throw UsageError(Msg(args.Ukrainian, "Захисна смуга належить правилу --rule guarded.",
                             "Защитная полоса относится к правилу --rule guarded."));
    return r ? GuardBand{true, *r} : GuardBand{false, *w};
}

// Indexed by the Field's numeric value, so the array's order must follow Field's declaration
// order. The last entry is the result's own u rather than an option.
const char* OptionOf(Field field)
{
    static const char* const kOptions[] = {"--lower/--upper", "--required",      "--process",
                                           "--itp",           "--target-pfa",    "--process-mean",
                                           "--process-sd",    "--measurement-u", "--acceptance",
                                           "--guard",         "--trials",        "u"};
    return kOptions[int(field)];
}

// Turns a problem found by Check into a UsageError that names the option to blame; does nothing
// when Check found none.
void Refuse(const std::optional<Problem>& problem, bool ukrainian)
{
    if (problem)
        throw UsageError(ProblemText(*problem, OptionOf(problem->Where), ukrainian));
}

// Writes the header lines, then the assessment lines. The header gives the estimate, standard and
// expanded uncertainty with k, and the seed only when Monte Carlo ran. An assessment line with an
// empty value is a section heading and is preceded by a blank line.
void PrintText(std::ostream& out, const Evaluation& eval, const Settings& s, const Assessment& a,
               const Measured& m, const std::optional<std::uint64_t>& seed, bool ukrainian)
{
    const bool uk = ukrainian;
    const NumberFormat format;
    const std::string unit = eval.OutUnit;
    // The unit is appended after a space only when the evaluation has one.
    auto quantity = [&](const std::string& number) {
        return unit.empty() ? number : number + " " + unit;
    };
    out << CaptionText(Caption::Title, uk) << " (JCGM 106), " << eval.OutName << "\n";
    out << Msg(ukrainian, "Оцінка вихідної величини", "Оценка выходной величины") << ": "
        << quantity(FormatEstimate(m.Value, m.StdUncert, format)) << "\n";
    out << Msg(ukrainian, "Стандартна невизначеність", "Стандартная неопределенность") << ": "
        << quantity(FormatUncertainty(m.StdUncert, format)) << "\n";
    out << Msg(ukrainian, "Розширена невизначеність", "Расширенная неопределенность") << ": "
        << quantity(FormatUncertainty(m.ExpandedUncert, format))
        << " (k = " << FormatNumber(eval.CoverageFactor, format) << ")\n";
    if (seed)
        out << Msg(ukrainian, "Початкове число генератора", "Начальное число генератора") << ": "
            << *seed << "\n";
    for (const Line& line : AssessmentLines(s, a, m, unit, format, uk))
        if (line.Value.empty())
            out << "\n" << line.Caption << "\n";
        else
            out << line.Caption << ": " << line.Value << "\n";
}

// Holds the evaluation's figures, with Seed null when no Monte Carlo run took place. The
// assessment's members are then merged in by update.
Json ConformJson(const Evaluation& eval, const Settings& s, const Assessment& a,
                 const std::optional<std::uint64_t>& seed)
{
    Json json = Json::object();
    json["OutName"] = eval.OutName;
    json["OutUnit"] = eval.OutUnit;
    json["Value"] = eval.Value;
    json["StdUncert"] = eval.StdUncert;
    // Derived as k times u: with k = 2 and u = 0.05 this gives 0.1.
    json["ExpandedUncert"] = eval.CoverageFactor * eval.StdUncert;
    json["CoverageFactor"] = eval.CoverageFactor;
    json["Seed"] = seed ? Json(std::int64_t(*seed)) : Json();
    json.update(AssessmentToJson(s, a));
    return json;
}

} // namespace

// Looks each conformity option up in Args and stops at the first one given. --json is not in the
// list, so it alone does not count.
bool UsesConformOptions(const Args& args)
{
    static const char* const kOptions[] = {
        "--lower",        "--upper",        "--method",   "--rule",
        "--guard",        "--guard-factor", "--required", "--process",
        "--process-mean", "--process-sd",   "--itp",      "--measurement-u",
        "--acceptance",   "--target-pfa",   "--trials",   "--seed"};
    return std::any_of(std::begin(kOptions), std::end(kOptions),
                       [&](const char* option) { return args.Value(option) != nullptr; });
}

namespace {

// The options laid over s, each checked on its own.
Settings Overridden(const Args& args, Settings s)
{
    // Only options actually given replace stored values. Each is converted and checked by itself
    // here; combinations of settings are left to Check.
    if (const auto lower = Number(args, "--lower"))
        s.Tolerance.Lower = lower;
    if (const auto upper = Number(args, "--upper"))
        s.Tolerance.Upper = upper;
    s.ProbabilityMethod = KeywordOption(args, "--method", MethodFromKeyword,
                                        Msg(args.Ukrainian, " має бути normal, student або mc.",
                                            " должен быть normal, student или mc."),
                                        s.ProbabilityMethod);
    s.DecisionRule = KeywordOption(args, "--rule", RuleFromKeyword,
                                   Msg(args.Ukrainian, " має бути simple, guarded або non-binary.",
                                       " должно быть simple, guarded или non-binary."),
                                   s.DecisionRule);
    // A guard band alone asks for the guarded rule.
    if (!args.Value("--rule") && (args.Value("--guard") || args.Value("--guard-factor")))
        s.DecisionRule = Rule::Guarded;
    // Must come after the rule is settled above, because GuardOption refuses a band unless the
    // rule is already guarded.
    s.Guard = GuardOption(args, s.DecisionRule, s.Guard);
    s.Process = KeywordOption(args, "--process", ProcessFromKeyword,
                              Msg(args.Ukrainian, " має бути normal, gamma або mc.",
                                  " должен быть normal, gamma или mc."),
                              s.Process);
    // Member pointers let one loop apply every optional numeric option. A given value replaces the
    // stored one; an absent option leaves it as it was.
    const std::pair<const char*, std::optional<double> Settings::*> numbers[] = {
        {"--required", &Settings::Required},          {"--process-mean", &Settings::ProcessMean},
        {"--process-sd", &Settings::ProcessSd},       {"--itp", &Settings::Itp},
        {"--measurement-u", &Settings::MeasurementU}, {"--target-pfa", &Settings::TargetPfa},
    };
    for (const auto& [option, field] : numbers)
        if (const auto x = Number(args, option))
            s.*field = x;
    // The whole parsed interval replaces the stored acceptance, including any absent end.
    if (const std::string* text = args.Value("--acceptance"))
        s.Acceptance = AcceptanceOption(*text, args.Ukrainian);
    // Bounds passed to WholeOption: trials from 2 to 1'000'000'000, seeds from 0 to kLargestSeed.
    if (args.Value("--trials"))
        s.Trials = WholeOption(args, "--trials", 2, 1'000'000'000, 0);
    if (args.Value("--seed"))
        s.Seed = WholeOption(args, "--seed", 0, kLargestSeed, 0);
    return s;
}

} // namespace

// Overrides the stored settings, then runs Check with 1 in place of the evaluation's uncertainty.
// Every check not tied to that value can therefore fail before anything is calculated.
Settings ConformSettings(const Args& args, Settings stored)
{
    const Settings s = Overridden(args, std::move(stored));
    Refuse(Check(s, 1), args.Ukrainian); // all but the result's own u
    return s;
}

// Checks the settings again, now with the evaluation's real standard uncertainty, and builds the
// measured result. When the settings call for Monte Carlo it runs the simulation and keeps its
// seed and sampled values for Assess. A TolvantaError from the run becomes a CliError with the
// Calculation code.
Assessed AssessChosen(const Evaluation& eval, const Settings& s, bool ukrainian)
{
    Refuse(Check(s, eval.StdUncert), ukrainian);
    Assessed result;
    result.Result = MeasuredOf(eval);
    if (s.UsesMonteCarlo()) {
        try {
            MonteCarloResults r = RunMonteCarlo(eval, MonteCarloFor(s));
            result.Seed = r.Seed;
            result.Result.McValues = std::move(r.Values);
        } catch (const TolvantaError& e) {
            throw CliError(ErrorCode::Calculation, ErrorText(e, ukrainian));
        }
    }
    result.Assessment = Assess(s, result.Result);
    return result;
}

namespace {

// The job run for each document. It calculates the chosen evaluation and takes its stored
// conformity settings, or defaults when it has none, then overrides them with the options and
// assesses. With --json it returns the object for RunOnEachDocument to print. Otherwise it prints
// text itself and returns an empty Json.
Json ConformDocument(Document& doc, const Args& args, std::ostream& out)
{
    const Evaluation& eval = CalculateChosen(doc, args);
    const Settings settings =
        ConformSettings(args, eval.Conformity.value_or(conformity::Settings{}));
    const Assessed assessed = AssessChosen(eval, settings, args.Ukrainian);
    if (args.Has("--json"))
        return ConformJson(eval, settings, assessed.Assessment, assessed.Seed);
    PrintText(out, eval, settings, assessed.Assessment, assessed.Result, assessed.Seed,
              args.Ukrainian);
    return {};
}

} // namespace

// The settings Overridden returns are thrown away; the call exists only for its UsageError. Checks
// that need a document's stored settings or its u still happen per document in ConformDocument.
int RunConform(const Args& args, std::ostream& out, std::ostream& err)
{
    // Options wrong for every document are refused before any is read.
    Overridden(args, Settings{});
    return RunOnEachDocument(args, out, err, ConformDocument);
}

} // namespace tolvanta::cli
