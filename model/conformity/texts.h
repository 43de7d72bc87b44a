#pragma once
// The words of the conformity assessment in Ukrainian and Russian, for the batch tool, the
// window and the report alike; the language is given by the caller. Numbers come in
// already formatted, so each caller keeps its own number format.

#include "model/conformity/assessment.h"
#include "model/number_format.h"

#include <string>
#include <vector>

namespace tolvanta::conformity {

enum class Caption {
    Title,          // the heading of the section
    Tolerance,      // tolerance limits
    Method,         // how p_c is found
    Probability,    // p_c
    ConsumerRisk,   // specific, if accepted
    ProducerRisk,   // specific, if rejected
    Rule,           // the decision rule
    Acceptance,     // acceptance limits
    Decision,       // of a binary rule
    Verdict,        // of the non-binary rule
    Required,       // required p_c
    RequiredLimits, // acceptance limits for it
    Global,         // the heading of the global risks
    Process,        // process distribution
    MeasurementU,   // u_m
    GuardBand,      // w
    Pfa,
    Pfr,
    ConditionalPfa,
};

std::string CaptionText(Caption caption, bool ukrainian);

std::string MethodText(Method method, bool ukrainian);

// The rule stated in words; w and r are the guard band and its factor as shown.
std::string RuleText(Rule rule, const GuardBand& guard, const std::string& w, const std::string& r,
                     bool ukrainian);

std::string DecisionText(bool accepted, bool ukrainian);
std::string VerdictText(Verdict verdict, bool ukrainian);

// The process; mean, sd, itp and values as shown.
std::string ProcessText(const GlobalResult& global, bool centred, const std::string& mean,
                        const std::string& sd, const std::string& itp, bool ukrainian);

// Said instead of acceptance limits that do not exist.
std::string NoRequiredLimitsText(bool ukrainian);
// Said instead of a guard band for a target PFA that the tolerance itself meets.
std::string TargetMetText(bool ukrainian);
// Said when the acceptance limits cross.
std::string NothingAcceptedText(bool ukrainian);

// The problem, naming the field as the caller calls it.
std::string ProblemText(const Problem& problem, const std::string& field, bool ukrainian);

// "[a; b]" with an absent end written as "−∞" or "+∞".
std::string IntervalText(const std::optional<std::string>& lower,
                         const std::optional<std::string>& upper);

// One line of the results: a caption and its value, or a heading alone (empty value).
struct Line {
    std::string Caption;
    std::string Value;
};

// The results as the batch tool, the window and the report show them: the tolerance, the
// method, p_c and the specific risks, the rule in words with its acceptance limits and the
// decision or verdict, the limits for a required p_c, then the global risks under their
// heading. Values and limits in format with unit after them, probabilities to 4 significant
// digits.
std::vector<Line> AssessmentLines(const Settings& settings, const Assessment& assessment,
                                  const Measured& measured, const std::string& unit,
                                  const NumberFormat& format, bool ukrainian);

// A probability as AssessmentLines shows it.
std::string ProbabilityText(double p, const NumberFormat& format);

} // namespace tolvanta::conformity
