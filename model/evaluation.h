#pragma once
// The evaluation record, its four kinds of source, and the operations that read,
// add and delete sources. Strings hold CP1251 bytes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tolvanta {

using TArrDouble = std::vector<double>;
using TMatDouble = std::vector<TArrDouble>; // a matrix by rows

// Distribution codes; the values are stored in evaluation files.
enum class TDistKind : std::uint8_t {
    None = 0, // output distribution chosen automatically
    Normal = 1,
    Triangular = 2,
    UShaped = 3,
    Trapezoidal = 4,
    Uniform = 5,
    Student = 6,
};

// The leading fields shared by the records of kinds A, B and G.
struct TUncertSource {
    std::string Description;
    std::string Name;
    std::string Unit;
    double Value = 0;
    double StdUncert = 0;
    double SensCoef = 0;
    std::int32_t DegFree = 0; // 0: not given
};

struct TUncertTypeA : TUncertSource {
    std::int32_t ObsCount = 0;
    bool SdGiven = false;
    double Sd = 0;
    TArrDouble Obs;
};

struct TUncertTypeB : TUncertSource {
    TDistKind Distribution = TDistKind::Normal;
    double Param1 = 0;
    double Param2 = 0;
    double Param3 = 0;
    bool CentreForm = false;
};

struct TUncertTypeG : TUncertSource {
    std::int32_t SampleCount = 0;
    TArrDouble Sample;
    std::int32_t RepeatCount = 0;   // M
    std::int32_t StandardCount = 0; // K
    double Intercept = 0;
    double Slope = 0;
    double QuadCoef = 0;
    bool Quadratic = false;
    TMatDouble CalibData; // row 0: reference values; rows 1..M: responses
};

// An evaluation; as a computed source of its parent, OutName is the source's name,
// Value and StdUncert its estimate and uncertainty, EffDegFree its degrees of freedom.
class TUncertCalc {
public:
    TUncertCalc() = default;
    TUncertCalc(std::string modelDescription, std::string outName, std::string outUnit);
    TUncertCalc(const TUncertCalc& other); // deep copy of the whole subtree
    TUncertCalc& operator=(const TUncertCalc& other);
    TUncertCalc(TUncertCalc&&) noexcept = default;
    TUncertCalc& operator=(TUncertCalc&&) noexcept = default;
    ~TUncertCalc() = default;

    std::vector<std::unique_ptr<TUncertTypeA>> SourcesA;
    std::vector<std::unique_ptr<TUncertTypeB>> SourcesB;
    std::vector<std::unique_ptr<TUncertTypeG>> SourcesG;
    std::vector<std::unique_ptr<TUncertCalc>> SourcesC;
    std::string Description;
    TDistKind OutDistribution = TDistKind::None;
    std::string Formula;
    double CoverageFactor = 0;
    std::string ModelDescription;
    std::string OutName;
    std::string OutUnit;
    double Value = 0;
    double StdUncert = 0;
    double SensCoef = 0;
    std::int32_t EffDegFree = 0; // 0: infinite or not computed
    double Confidence = 0.95;
    TMatDouble Correlation;

    int CountA() const { return int(SourcesA.size()); }
    int CountB() const { return int(SourcesB.size()); }
    int CountC() const { return int(SourcesC.size()); }
    int CountG() const { return int(SourcesG.size()); }
    int CountAll() const { return CountA() + CountB() + CountC() + CountG(); }

    // Copies of the i-th record of a kind (0-based), for callers that only read.
    TUncertTypeA GetA(int i) const { return *SourcesA.at(i); }
    TUncertTypeB GetB(int i) const { return *SourcesB.at(i); }
    TUncertCalc GetC(int i) const { return *SourcesC.at(i); }
    TUncertTypeG GetG(int i) const { return *SourcesG.at(i); }

    // The i-th nested evaluation itself, for navigation and calculation.
    TUncertCalc* NestedAt(int i) const { return SourcesC.at(i).get(); }

    // Append a copy unless any source of any kind already bears the name; returns the
    // stored copy, or nullptr when the name is taken.
    TUncertTypeA* AddA(const TUncertTypeA& record);
    TUncertTypeB* AddB(const TUncertTypeB& record);
    TUncertCalc* AddC(const TUncertCalc& evaluation);
    TUncertTypeG* AddG(const TUncertTypeG& record);

    // Removes the last source of that name found in the order A, B, C, G.
    void DeleteSource(const std::string& name);

    bool HasSourceNamed(const std::string& name) const;
};

} // namespace tolvanta
