#pragma once
// The global source order: all type A sources, then type B, then computed (nested
// evaluations), then calibration, each kind in list order. The correlation matrix, the
// calculation, the budget, the Pareto diagram and the report all number sources this way;
// none of them counts on its own.

#include "model/evaluation.h"

#include <string>
#include <vector>

namespace tolvanta {

enum class SourceKind { A, B, C, G };

// One source seen through the fields every kind has. Exactly one of Record and Nested is set.
struct SourceRef {
    SourceKind Kind;
    int Index;            // position in its kind's list
    SourceRecord* Record; // kinds A, B, G
    Evaluation* Nested;   // kind C

    const std::string& Name() const { return Record ? Record->Name : Nested->OutName; }
    const std::string& Unit() const { return Record ? Record->Unit : Nested->OutUnit; }
    const std::string& Description() const
    {
        return Record ? Record->Description : Nested->ModelDescription;
    }
    double Value() const { return Record ? Record->Value : Nested->Value; }
    double StdUncert() const { return Record ? Record->StdUncert : Nested->StdUncert; }
    double& SensCoef() const { return Record ? Record->SensCoef : Nested->SensCoef; }
    // Stored degrees of freedom: DegFree of a record, EffDegFree of a nested evaluation.
    std::int32_t DegFree() const { return Record ? Record->DegFree : Nested->EffDegFree; }
};

// The global index of the i-th source of a kind.
int GlobalIndex(const Evaluation& eval, SourceKind kind, int i);

// All sources of the evaluation in global order.
std::vector<SourceRef> GlobalSources(const Evaluation& eval);

// The names of all sources in global order (OutName for nested evaluations).
std::vector<std::string> GlobalNames(const Evaluation& eval);

// The letter of a kind: "A", "B", "C" or "G".
char KindLetter(SourceKind kind);

} // namespace tolvanta
