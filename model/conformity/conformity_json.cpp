/*
 * Converts conformity settings to and from JSON and writes assessment results as JSON.
 * Enumerations map to keywords through word arrays indexed by enumerator value, so each array must
 * list its words in enumerator order. Optional numbers and counts are driven by two member-pointer
 * tables that the writer and the reader both walk, so one table entry serves both directions.
 * Reading throws SettingsJsonError naming the key at fault for an unknown key, a value of the
 * wrong kind or an unknown keyword.
 */
#include "model/conformity/conformity_json.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace tolvanta::conformity {

namespace {

constexpr const char* kMethods[] = {"normal", "student", "mc"};
constexpr const char* kRules[] = {"simple", "guarded", "non-binary"};
constexpr const char* kProcesses[] = {"none", "normal", "gamma", "mc"};
constexpr const char* kVerdicts[] = {"pass", "conditional pass", "conditional fail", "fail"};

// Returns the enumerator whose value is the word's index in the array, or nullopt when absent;
// matching is exact and case-sensitive.
template <class E, size_t N>
std::optional<E> Find(const char* const (&words)[N], const std::string& word)
{
    auto it =
        std::find_if(std::begin(words), std::end(words), [&](const char* w) { return word == w; });
    if (it == std::end(words))
        return std::nullopt;
    return E(it - std::begin(words));
}

// An unset value becomes JSON null, which ReadEnd turns back into nullopt.
Json Number(const std::optional<double>& x)
{
    return x ? Json(*x) : Json();
}

// The optional keys of the stored settings, each with the field it fills.
struct OptionalNumber {
    const char* Key;
    std::optional<double> Settings::*Field;
};
constexpr OptionalNumber kNumbers[] = {
    {"Required", &Settings::Required},         {"ProcessMean", &Settings::ProcessMean},
    {"ProcessSd", &Settings::ProcessSd},       {"Itp", &Settings::Itp},
    {"MeasurementU", &Settings::MeasurementU}, {"TargetPfa", &Settings::TargetPfa},
};
// Counts are kept apart from numbers because they read back through a whole-number check.
struct OptionalCount {
    const char* Key;
    std::optional<std::uint64_t> Settings::*Field;
};
constexpr OptionalCount kCounts[] = {{"Trials", &Settings::Trials}, {"Seed", &Settings::Seed}};

double ReadNumber(const Json& value, const std::string& key)
{
    // Any JSON number is taken and converted to double; anything else, null included, throws.
    if (!value.is_number())
        throw SettingsJsonError(key);
    return value.get<double>();
}

std::optional<double> ReadEnd(const Json& value, const std::string& key)
{
    if (value.is_null())
        return std::nullopt;
    return ReadNumber(value, key);
}

Interval ReadInterval(const Json& value, const std::string& key)
{
    // Exactly two elements; each may be null for an absent end.
    if (!value.is_array() || value.size() != 2)
        throw SettingsJsonError(key);
    return {ReadEnd(value[0], key), ReadEnd(value[1], key)};
}

template <class E, size_t N>
E ReadKeyword(const Json& value, const char* const (&words)[N], const std::string& key)
{
    if (!value.is_string())
        throw SettingsJsonError(key);
    const auto found = Find<E>(words, value.get<std::string>());
    if (!found)
        throw SettingsJsonError(key);
    return *found;
}

} // namespace

std::string Keyword(Method method)
{
    // The enum value must lie inside the array, as there is no range check.
    return kMethods[int(method)];
}
std::string Keyword(Rule rule)
{
    return kRules[int(rule)];
}
std::string Keyword(ProcessKind process)
{
    return kProcesses[int(process)];
}
std::string Keyword(Verdict verdict)
{
    return kVerdicts[int(verdict)];
}

std::optional<Method> MethodFromKeyword(const std::string& word)
{
    return Find<Method>(kMethods, word);
}
std::optional<Rule> RuleFromKeyword(const std::string& word)
{
    return Find<Rule>(kRules, word);
}
std::optional<ProcessKind> ProcessFromKeyword(const std::string& word)
{
    // The word "none" is refused here, although SettingsFromJson accepts it.
    const auto kind = Find<ProcessKind>(kProcesses, word);
    return kind == ProcessKind::None ? std::nullopt : kind;
}

Json IntervalJson(const Interval& interval)
{
    return Json::array({Number(interval.Lower), Number(interval.Upper)});
}

Json SettingsToJson(const Settings& s)
{
    Json json = Json::object();
    json["Lower"] = Number(s.Tolerance.Lower);
    json["Upper"] = Number(s.Tolerance.Upper);
    json["Method"] = Keyword(s.ProbabilityMethod);
    json["Rule"] = Keyword(s.DecisionRule);
    // The key records whether Value is a factor of U or an absolute width; SettingsFromJson
    // recovers the flag from which key appears.
    json[s.Guard.IsFactor ? "GuardFactor" : "Guard"] = s.Guard.Value;
    if (s.Process != ProcessKind::None)
        json["Process"] = Keyword(s.Process);
    for (const auto& n : kNumbers)
        if (s.*n.Field)
            json[n.Key] = *(s.*n.Field);
    if (s.Acceptance)
        json["Acceptance"] = IntervalJson(*s.Acceptance);
    for (const auto& c : kCounts)
        if (s.*c.Field)
            json[c.Key] = *(s.*c.Field);
    return json;
}

Settings SettingsFromJson(const Json& json)
{
    if (!json.is_object())
        throw SettingsJsonError("Conformity");
    Settings s;
    // Keys may come in any order; each sets its own field, and a key absent from the object leaves
    // the default-constructed value.
    for (const auto& member : json.items()) {
        // Named, not bound: a lambda below captures the key.
        const std::string& key = member.key();
        const Json& value = member.value();
        if (key == "Lower" || key == "Upper") {
            (key == "Lower" ? s.Tolerance.Lower : s.Tolerance.Upper) = ReadEnd(value, key);
        } else if (key == "Method") {
            s.ProbabilityMethod = ReadKeyword<Method>(value, kMethods, key);
        } else if (key == "Rule") {
            s.DecisionRule = ReadKeyword<Rule>(value, kRules, key);
        } else if (key == "Guard" || key == "GuardFactor") {
            // Guard and GuardFactor set the same field, so if both appear the one read later
            // replaces the other.
            s.Guard = {key == "GuardFactor", ReadNumber(value, key)};
        } else if (key == "Process") {
            s.Process = ReadKeyword<ProcessKind>(value, kProcesses, key);
        } else if (key == "Acceptance") {
            s.Acceptance = ReadInterval(value, key);
        } else if (auto n = std::find_if(std::begin(kNumbers), std::end(kNumbers),
                                         [&](const auto& n) { return key == n.Key; });
                   n != std::end(kNumbers)) {
            s.*n->Field = ReadNumber(value, key);
        } else if (auto c = std::find_if(std::begin(kCounts), std::end(kCounts),
                                         [&](const auto& c) { return key == c.Key; });
                   c != std::end(kCounts)) {
            // Written as numbers, whole ones may come back in a shorter exponent form.
            const double count = ReadNumber(value, key);
            // The range test also fails for NaN; up to 2^53 - 1 every whole number is exact as a
            // double, so the cast loses nothing. Example: 1e3 reads as 1000, while 2.5 and -1
            // throw.
            if (!(count >= 0 && count <= 9007199254740991.0) || count != std::floor(count))
                throw SettingsJsonError(key);
            s.*c->Field = std::uint64_t(count);
        } else {
            // Unknown keys are refused rather than ignored.
            throw SettingsJsonError(key);
        }
    }
    return s;
}

Json AssessmentToJson(const Settings& s, const Assessment& a)
{
    Json json = Json::object();
    json["Limits"] = IntervalJson(s.Tolerance);
    json["Method"] = Keyword(s.ProbabilityMethod);
    Json c = Json::object();
    c["Probability"] = a.Probability;
    c["ConsumerRisk"] = a.ConsumerRisk;
    c["ProducerRisk"] = a.ProducerRisk;
    c["Rule"] = Keyword(s.DecisionRule);
    c["AcceptanceLimits"] = IntervalJson(a.Acceptance);
    // Both keys are written, one of them null, since Assess sets exactly one of Accepted and
    // NonBinary.
    c["Decision"] = a.Accepted ? Json(*a.Accepted ? "accept" : "reject") : Json();
    c["Verdict"] = a.NonBinary ? Json(Keyword(*a.NonBinary)) : Json();
    json["Conformity"] = std::move(c);
    if (a.Required) {
        Json r = Json::object();
        r["Probability"] = a.Required->Probability;
        r["AcceptanceLimits"] =
            a.Required->Acceptance ? IntervalJson(*a.Required->Acceptance) : Json();
        json["Required"] = std::move(r);
    }
    if (a.Global) {
        const GlobalResult& g = *a.Global;
        Json process = Json::object();
        process["Kind"] = Keyword(g.Kind);
        // Normal covers centred processes too, whose derived mean and sd go out with the Itp they
        // came from. Any other kind here is Monte Carlo, since Global exists only with a process,
        // and reports its sample count.
        if (g.Kind == ProcessKind::Normal || g.Kind == ProcessKind::Gamma) {
            const bool normal = g.Kind == ProcessKind::Normal;
            process["Mean"] = normal ? g.Normal.Mean : g.Gamma.Mean;
            process["Sd"] = normal ? g.Normal.Sd : g.Gamma.Sd;
            if (s.Itp)
                process["Itp"] = *s.Itp;
        } else {
            process["Values"] = std::uint64_t(g.Values);
        }
        Json global = Json::object();
        global["Process"] = std::move(process);
        global["MeasurementU"] = g.MeasurementU;
        global["AcceptanceLimits"] = IntervalJson(g.Acceptance);
        // Null when explicit acceptance limits were given.
        global["GuardBand"] = Number(g.GuardBand);
        global["PFA"] = g.Risks.Pfa;
        global["PFR"] = g.Risks.Pfr;
        global["ConditionalPFA"] = Number(g.Risks.ConditionalPfa);
        // Set only when a target PFA already held without any guard band.
        global["Note"] =
            g.TargetMetWithoutGuard ? Json("target already met without a guard band") : Json();
        json["Global"] = std::move(global);
    }
    return json;
}

} // namespace tolvanta::conformity
