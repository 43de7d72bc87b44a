// conform: the conformity assessment of a calculated evaluation against tolerance limits,
// printed as text or JSON.

#include "app/cli/cli.h"

#include "model/codec.h"
#include "model/conformity/conformity_json.h"
#include "model/conformity/texts.h"
#include "model/errors.h"
#include "model/evaluation_json.h"
#include "model/language.h"
#include "model/monte_carlo.h"
#include "model/number_format.h"

#include <cmath>
#include <limits>

namespace tolvanta::cli {

namespace {

using namespace conformity;

std::optional<double> Number(const Args& args, const char* option)
{
    const std::string* text = args.Value(option);
    if (!text)
        return std::nullopt;
    return StrToValue(*text);
}

// "AL,AU" with either side empty for an absent end; the numbers take "." as separator.
Interval AcceptanceOption(const std::string& text)
{
    const size_t comma = text.find(',');
    if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos)
        throw UsageError(Msg("--acceptance: очікувалося AL,AU (порожня сторона — без межі).",
                             "--acceptance: ожидалось AL,AU (пустая сторона — без границы)."));
    auto end = [](const std::string& side) {
        return side.empty() ? std::nullopt : std::optional<double>(StrToValue(side));
    };
    return {end(text.substr(0, comma)), end(text.substr(comma + 1))};
}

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

GuardBand GuardOption(const Args& args, Rule rule, GuardBand otherwise)
{
    const auto w = Number(args, "--guard");
    const auto r = Number(args, "--guard-factor");
    if (!w && !r)
        return otherwise;
    if (w && r)
        throw UsageError(Msg("Задайте або --guard, або --guard-factor.",
                             "Задайте либо --guard, либо --guard-factor."));
    if (rule != Rule::Guarded)
        throw UsageError(Msg("Захисна смуга належить правилу --rule guarded.",
                             "Защитная полоса относится к правилу --rule guarded."));
    return r ? GuardBand{true, *r} : GuardBand{false, *w};
}

const char* OptionOf(Field field)
{
    static const char* const kOptions[] = {"--lower/--upper", "--required",      "--process",
                                           "--itp",           "--target-pfa",    "--process-mean",
                                           "--process-sd",    "--measurement-u", "--acceptance",
                                           "--guard",         "--trials",        "u"};
    return kOptions[int(field)];
}

void Refuse(const std::optional<Problem>& problem)
{
    if (problem)
        throw UsageError(ProblemText(*problem, OptionOf(problem->Where), UkrainianUi));
}

std::string Probability(double p)
{
    return FormatValue(p, {0, 4, 0, '.', ','});
}

void PrintText(std::ostream& out, const Evaluation& eval, const Settings& s, const Assessment& a,
               const std::optional<std::uint64_t>& seed)
{
    const bool uk = UkrainianUi;
    const NumberFormat format;
    const std::string unit = Cp1251ToUtf8(eval.OutUnit);
    auto number = [&](double x) { return FormatValue(x, format); };
    auto quantity = [&](double x) { return unit.empty() ? number(x) : number(x) + " " + unit; };
    auto interval = [&](const Interval& i) {
        auto end = [&](const std::optional<double>& x) {
            return x ? std::optional<std::string>(number(*x)) : std::nullopt;
        };
        const std::string text = IntervalText(end(i.Lower), end(i.Upper));
        return unit.empty() ? text : text + " " + unit;
    };
    auto line = [&](Caption c, const std::string& value) {
        out << CaptionText(c, uk) << ": " << value << "\n";
    };
    const double U = eval.CoverageFactor * eval.StdUncert;
    out << CaptionText(Caption::Title, uk) << " (JCGM 106), " << Cp1251ToUtf8(eval.OutName) << "\n";
    out << Msg("Оцінка вихідної величини", "Оценка выходной величины") << ": "
        << quantity(eval.Value) << "\n";
    out << Msg("Стандартна невизначеність", "Стандартная неопределенность") << ": "
        << quantity(eval.StdUncert) << "\n";
    out << Msg("Розширена невизначеність", "Расширенная неопределенность") << ": " << quantity(U)
        << " (k = " << number(eval.CoverageFactor) << ")\n";
    if (seed)
        out << Msg("Початкове число генератора", "Начальное число генератора") << ": " << *seed
            << "\n";
    line(Caption::Tolerance, interval(s.Tolerance));
    line(Caption::Method, MethodText(s.ProbabilityMethod, uk));
    line(Caption::Probability, Probability(a.Probability));
    line(Caption::ConsumerRisk, Probability(a.ConsumerRisk));
    line(Caption::ProducerRisk, Probability(a.ProducerRisk));
    line(Caption::Rule,
         RuleText(s.DecisionRule, s.Guard, number(s.Guard.Width(U)), number(s.Guard.Value), uk));
    const bool crossed =
        a.Acceptance.Lower && a.Acceptance.Upper && *a.Acceptance.Lower > *a.Acceptance.Upper;
    line(Caption::Acceptance,
         interval(a.Acceptance) + (crossed ? " — " + NothingAcceptedText(uk) : ""));
    if (a.Accepted)
        line(Caption::Decision, DecisionText(*a.Accepted, uk));
    if (a.NonBinary)
        line(Caption::Verdict, VerdictText(*a.NonBinary, uk));
    if (a.Required) {
        line(Caption::Required, Probability(a.Required->Probability));
        line(Caption::RequiredLimits,
             a.Required->Acceptance ? interval(*a.Required->Acceptance) : NoRequiredLimitsText(uk));
    }
    if (!a.Global)
        return;
    const GlobalResult& g = *a.Global;
    out << "\n" << CaptionText(Caption::Global, uk) << "\n";
    const bool normal = g.Kind == ProcessKind::Normal;
    line(Caption::Process,
         ProcessText(g, s.Itp.has_value(), number(normal ? g.Normal.Mean : g.Gamma.Mean),
                     number(normal ? g.Normal.Sd : g.Gamma.Sd), Probability(s.Itp.value_or(0)),
                     uk));
    line(Caption::MeasurementU, quantity(g.MeasurementU));
    line(Caption::Acceptance, interval(g.Acceptance));
    if (g.GuardBand)
        line(Caption::GuardBand,
             g.TargetMetWithoutGuard ? TargetMetText(uk) : quantity(*g.GuardBand));
    line(Caption::Pfa, Probability(g.Risks.Pfa));
    line(Caption::Pfr, Probability(g.Risks.Pfr));
    line(Caption::ConditionalPfa,
         g.Risks.ConditionalPfa ? Probability(*g.Risks.ConditionalPfa) : "—");
}

Json ConformJson(const Evaluation& eval, const Settings& s, const Assessment& a,
                 const std::optional<std::uint64_t>& seed)
{
    Json json = Json::object();
    json["OutName"] = Cp1251ToUtf8(eval.OutName);
    json["OutUnit"] = Cp1251ToUtf8(eval.OutUnit);
    json["Value"] = eval.Value;
    json["StdUncert"] = eval.StdUncert;
    json["ExpandedUncert"] = eval.CoverageFactor * eval.StdUncert;
    json["CoverageFactor"] = eval.CoverageFactor;
    json["Seed"] = seed ? Json(std::int64_t(*seed)) : Json();
    json.update(AssessmentToJson(s, a));
    return json;
}

} // namespace

Settings ConformSettings(const Args& args, Settings s)
{
    if (const auto lower = Number(args, "--lower"))
        s.Tolerance.Lower = lower;
    if (const auto upper = Number(args, "--upper"))
        s.Tolerance.Upper = upper;
    s.ProbabilityMethod = KeywordOption(
        args, "--method", MethodFromKeyword,
        Msg(" має бути normal, student або mc.", " должен быть normal, student или mc."),
        s.ProbabilityMethod);
    s.DecisionRule = KeywordOption(args, "--rule", RuleFromKeyword,
                                   Msg(" має бути simple, guarded або non-binary.",
                                       " должно быть simple, guarded или non-binary."),
                                   s.DecisionRule);
    // A guard band alone asks for the guarded rule.
    if (!args.Value("--rule") && (args.Value("--guard") || args.Value("--guard-factor")))
        s.DecisionRule = Rule::Guarded;
    s.Guard = GuardOption(args, s.DecisionRule, s.Guard);
    s.Process = KeywordOption(
        args, "--process", ProcessFromKeyword,
        Msg(" має бути normal, gamma або mc.", " должен быть normal, gamma или mc."), s.Process);
    const std::pair<const char*, std::optional<double> Settings::*> numbers[] = {
        {"--required", &Settings::Required},          {"--process-mean", &Settings::ProcessMean},
        {"--process-sd", &Settings::ProcessSd},       {"--itp", &Settings::Itp},
        {"--measurement-u", &Settings::MeasurementU}, {"--target-pfa", &Settings::TargetPfa},
    };
    for (const auto& [option, field] : numbers)
        if (const auto x = Number(args, option))
            s.*field = x;
    if (const std::string* text = args.Value("--acceptance"))
        s.Acceptance = AcceptanceOption(*text);
    if (args.Value("--trials"))
        s.Trials = WholeOption(args, "--trials", 2, 1'000'000'000, 0);
    if (args.Value("--seed"))
        s.Seed = WholeOption(args, "--seed", 0, kLargestSeed, 0);
    Refuse(Check(s, 1)); // all but the result's own u, before the calculation
    return s;
}

Assessment AssessChosen(const Evaluation& eval, const Settings& s,
                        std::optional<std::uint64_t>& seed)
{
    Refuse(Check(s, eval.StdUncert));
    Measured m;
    m.Value = eval.Value;
    m.StdUncert = eval.StdUncert;
    m.ExpandedUncert = eval.CoverageFactor * eval.StdUncert;
    m.DegreesOfFreedom =
        eval.EffDegFree > 0 ? double(eval.EffDegFree) : std::numeric_limits<double>::infinity();
    if (s.UsesMonteCarlo()) {
        MonteCarloSettings mc;
        if (s.Trials)
            mc.Trials = *s.Trials;
        mc.Seed = s.Seed;
        mc.KeepValues = true;
        try {
            MonteCarloResults r = RunMonteCarlo(eval, mc);
            seed = r.Seed;
            m.McValues = std::move(r.Values);
        } catch (const TolvantaError& e) {
            throw CliError(ErrorCode::Calculation, e.what());
        }
    }
    return Assess(s, m);
}

namespace {

Json ConformDocument(Document& doc, const Args& args, std::ostream& out)
{
    const Settings settings = ConformSettings(args, Settings{});
    const Evaluation& eval = CalculateChosen(doc, args);
    std::optional<std::uint64_t> seed;
    const Assessment assessment = AssessChosen(eval, settings, seed);
    if (args.Has("--json"))
        return ConformJson(eval, settings, assessment, seed);
    PrintText(out, eval, settings, assessment, seed);
    return {};
}

} // namespace

int RunConform(const Args& args, std::ostream& out, std::ostream& err)
{
    // Options wrong for every document are refused before any is read.
    ConformSettings(args, Settings{});
    return RunOnEachDocument(args, out, err, ConformDocument);
}

} // namespace tolvanta::cli
