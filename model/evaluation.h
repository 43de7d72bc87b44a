#pragma once
// The evaluation record, its four kinds of source, and the operations that read,
// add and delete sources. Texts are UTF-8.

#include "model/conformity/settings.h"
#include "model/report_identity.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tolvanta {

using DoubleArray = std::vector<double>;
using DoubleMatrix = std::vector<DoubleArray>; // a matrix by rows

// Distribution codes; the values are stored in evaluation files.
enum class DistKind : std::uint8_t {
    None = 0, // output distribution chosen automatically
    Normal = 1,
    Triangular = 2,
    UShaped = 3,
    Trapezoidal = 4,
    Uniform = 5,
    Student = 6,
};

// The leading fields shared by the records of kinds A, B and G.
struct SourceRecord {
    std::string Description;
    std::string Name;
    std::string Unit;
    double Value = 0;
    double StdUncert = 0;
    double SensCoef = 0;
    std::int32_t DegFree = 0; // 0: not given
};

struct TypeASource : SourceRecord {
    std::int32_t ObsCount = 0;
    bool SdGiven = false;
    double Sd = 0;
    DoubleArray Obs;
};

// An interval by its two bounds as the user typed them; they may come in either order.
struct Bounds {
    double Upper = 0;
    double Lower = 0;
    bool operator==(const Bounds&) const = default;
};

// An interval by its centre and half-width.
struct CentreAndHalfWidth {
    double Centre = 0;
    double HalfWidth = 0;
    bool operator==(const CentreAndHalfWidth&) const = default;
};

using TypeBInterval = std::variant<Bounds, CentreAndHalfWidth>;

// The parameters a distribution does not use are 0.
struct TypeBSource : SourceRecord {
    DistKind Distribution = DistKind::Normal;
    // Normal, uniform and triangular: the interval the value lies within. The form it was
    // entered in is kept for the other distributions too, as the files store it for all.
    TypeBInterval Range;
    // Normal: the probability that the value lies within Range.
    double Probability = 0;
    // Trapezoidal, the combination of two rectangular distributions: its centre and the
    // half-widths of the two.
    double Centre = 0;
    double HalfWidth1 = 0;
    double HalfWidth2 = 0;
    // U-shaped: the half-width about zero, where the distribution is centred.
    double HalfWidth = 0;

    bool CentreForm() const { return std::holds_alternative<CentreAndHalfWidth>(Range); }
};

struct CalibrationSource : SourceRecord {
    std::int32_t SampleCount = 0;
    DoubleArray Sample;
    std::int32_t RepeatCount = 0;   // M
    std::int32_t StandardCount = 0; // K
    double Intercept = 0;
    double Slope = 0;
    double QuadCoef = 0;
    bool Quadratic = false;
    DoubleMatrix CalibData; // row 0: reference values; rows 1..M: responses
};

// An evaluation; as a computed source of its parent, OutName is the source's name,
// Value and StdUncert its estimate and uncertainty, EffDegFree its degrees of freedom.
class Evaluation {
  public:
    Evaluation() = default;
    Evaluation(std::string modelDescription, std::string outName, std::string outUnit);
    Evaluation(const Evaluation& other); // deep copy of the whole subtree
    Evaluation& operator=(const Evaluation& other);
    Evaluation(Evaluation&&) noexcept = default;
    Evaluation& operator=(Evaluation&&) noexcept = default;
    ~Evaluation() = default;

    std::vector<std::unique_ptr<TypeASource>> SourcesA;
    std::vector<std::unique_ptr<TypeBSource>> SourcesB;
    std::vector<std::unique_ptr<CalibrationSource>> SourcesG;
    std::vector<std::unique_ptr<Evaluation>> SourcesC;
    std::string Description;
    DistKind OutDistribution = DistKind::None; // the author's choice; None: automatic
    std::string Formula;
    double CoverageFactor = 0;
    std::string ModelDescription;
    std::string OutName;
    std::string OutUnit;
    double Value = 0;
    double StdUncert = 0;
    double SensCoef = 0;
    std::int32_t EffDegFree = 0; // 0: infinite or not computed
    // The distribution the last calculation's coverage factor rests on (normal, uniform or
    // Student), which an automatic choice picks anew at every calculation.
    DistKind UsedDistribution = DistKind::None;
    // Welch-Satterthwaite's nu_eff unrounded, whatever the output distribution; what the
    // evaluation carries into its parent as a computed source. Infinite when no input has
    // finite degrees of freedom.
    double UnroundedEffDegFree = std::numeric_limits<double>::infinity();
    double Confidence = 0.95;
    DoubleMatrix Correlation;
    // The tolerance limits and the choices of its conformity assessment, when given.
    std::optional<conformity::Settings> Conformity;
    // Of the main evaluation: what its report names beyond the records (number, customer, ...).
    ReportDetails Report;
    // The rows of the editor's table of sources as the user ordered them, by source name;
    // empty while the user keeps the global order (model/table_order).
    std::vector<std::string> TableOrder;

    int CountA() const { return int(SourcesA.size()); }
    int CountB() const { return int(SourcesB.size()); }
    int CountC() const { return int(SourcesC.size()); }
    int CountG() const { return int(SourcesG.size()); }
    int CountAll() const { return CountA() + CountB() + CountC() + CountG(); }

    // Copies of the i-th record of a kind (0-based), for callers that only read.
    TypeASource GetA(int i) const { return *SourcesA.at(i); }
    TypeBSource GetB(int i) const { return *SourcesB.at(i); }
    Evaluation GetC(int i) const { return *SourcesC.at(i); }
    CalibrationSource GetG(int i) const { return *SourcesG.at(i); }

    // The i-th nested evaluation itself, for navigation and calculation.
    Evaluation* NestedAt(int i) const { return SourcesC.at(i).get(); }

    // Append a copy unless any source of any kind already bears the name; returns the
    // stored copy, or nullptr when the name is taken.
    TypeASource* AddA(const TypeASource& record);
    TypeBSource* AddB(const TypeBSource& record);
    Evaluation* AddC(const Evaluation& evaluation);
    CalibrationSource* AddG(const CalibrationSource& record);

    // Removes the last source of that name found in the order A, B, C, G.
    void DeleteSource(const std::string& name);

    bool HasSourceNamed(const std::string& name) const;
};

} // namespace tolvanta
