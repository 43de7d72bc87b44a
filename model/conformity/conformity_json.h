#pragma once
// The conformity settings and results as JSON: the settings as the document stores them,
// the results as the batch tool prints them, and the keywords both use.

#include "model/conformity/assessment.h"
#include "model/evaluation_json.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace tolvanta::conformity {

// Keywords: methods "normal", "student", "mc"; rules "simple", "guarded", "non-binary";
// processes "normal", "gamma", "mc"; verdicts "pass", "conditional pass", "conditional fail",
// "fail".
std::string Keyword(Method method);
std::string Keyword(Rule rule);
std::string Keyword(ProcessKind process);
std::string Keyword(Verdict verdict);
std::optional<Method> MethodFromKeyword(const std::string& word);
std::optional<Rule> RuleFromKeyword(const std::string& word);
std::optional<ProcessKind> ProcessFromKeyword(const std::string& word);

// A stored settings object that cannot be read; what() is the key at fault.
class SettingsJsonError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Lower, Upper (null when absent), Method, Rule, then GuardFactor or Guard, and only those
// of Required, Process, ProcessMean, ProcessSd, Itp, MeasurementU, Acceptance ([AL|null,
// AU|null]), TargetPfa, Trials and Seed that are set.
Json SettingsToJson(const Settings& settings);
// The inverse; absent optional keys are unset. Throws SettingsJsonError for an unknown key,
// a value of the wrong kind or an unknown keyword.
Settings SettingsFromJson(const Json& json);

// [a|null, b|null].
Json IntervalJson(const Interval& interval);

// Limits, Method, Conformity {Probability, ConsumerRisk, ProducerRisk, Rule,
// AcceptanceLimits, Decision ("accept", "reject"; null under the non-binary rule), Verdict
// (null under a binary rule)}, Required {Probability, AcceptanceLimits or null} when asked,
// Global {Process, MeasurementU, AcceptanceLimits, GuardBand, PFA, PFR, ConditionalPFA,
// Note} when a process is given.
Json AssessmentToJson(const Settings& settings, const Assessment& assessment);

} // namespace tolvanta::conformity
