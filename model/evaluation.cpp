/*
 * Evaluation owns four lists of sources: records of kinds A, B and G, and nested evaluations (C)
 * that act as computed sources. Its copy constructor copies every list element by element,
 * recursing through nested evaluations, so a copy shares no source with the original. The Add
 * methods append a copy only when no source of any kind already uses the name, matching nested
 * evaluations by OutName. DeleteSource removes at most one entry per call.
 */
#include "model/evaluation.h"

namespace tolvanta {

namespace {
template <class T>
std::vector<std::unique_ptr<T>> DeepCopy(const std::vector<std::unique_ptr<T>>& list)
{
    std::vector<std::unique_ptr<T>> copy;
    copy.reserve(list.size());
    for (const auto& item : list)
        copy.push_back(std::make_unique<T>(*item));
    return copy;
}

template <class T>
bool Contains(const std::vector<std::unique_ptr<T>>& list, const std::string& name)
{
    for (const auto& item : list)
        if (item->Name == name)
            return true;
    return false;
}

template <class T> T* Append(std::vector<std::unique_ptr<T>>& list, const T& record)
{
    list.push_back(std::make_unique<T>(record));
    // The pointer stays valid when the vector later grows, because the unique_ptr owns a separate
    // heap object; only erasing that entry ends it.
    return list.back().get();
}

// Index of the last entry bearing the name, or -1.
template <class T, class NameOf>
int LastMatch(const std::vector<std::unique_ptr<T>>& list, const std::string& name, NameOf nameOf)
{
    // An empty list starts at -1, so the loop is skipped and -1 is returned.
    for (int i = int(list.size()) - 1; i >= 0; --i)
        if (nameOf(*list[i]) == name)
            return i;
    return -1;
}
} // namespace

Evaluation::Evaluation(std::string modelDescription, std::string outName, std::string outUnit)
    : ModelDescription(std::move(modelDescription)), OutName(std::move(outName)),
      OutUnit(std::move(outUnit))
{
}

Evaluation::Evaluation(const Evaluation& o)
    : SourcesA(DeepCopy(o.SourcesA)), SourcesB(DeepCopy(o.SourcesB)),
      SourcesG(DeepCopy(o.SourcesG)), SourcesC(DeepCopy(o.SourcesC)), Description(o.Description),
      OutDistribution(o.OutDistribution), Formula(o.Formula), CoverageFactor(o.CoverageFactor),
      ModelDescription(o.ModelDescription), OutName(o.OutName), OutUnit(o.OutUnit), Value(o.Value),
      StdUncert(o.StdUncert), SensCoef(o.SensCoef), EffDegFree(o.EffDegFree),
      UsedDistribution(o.UsedDistribution), UnroundedEffDegFree(o.UnroundedEffDegFree),
      Confidence(o.Confidence), Correlation(o.Correlation), Conformity(o.Conformity),
      Report(o.Report), TableOrder(o.TableOrder)
{
}

// Copying into a temporary first and then move-assigning leaves *this unchanged if any copy throws
// partway through.
Evaluation& Evaluation::operator=(const Evaluation& other)
{
    if (this != &other)
        *this = Evaluation(other);
    return *this;
}

bool Evaluation::HasSourceNamed(const std::string& name) const
{
    if (Contains(SourcesA, name) || Contains(SourcesB, name) || Contains(SourcesG, name))
        return true;
    // A nested evaluation is known to its parent by OutName, not Name.
    for (const auto& c : SourcesC)
        if (c->OutName == name)
            return true;
    return false;
}

TypeASource* Evaluation::AddA(const TypeASource& r)
{
    // For example, AddB of a record named "L" returns nullptr and leaves every list unchanged when
    // an A source or a nested OutName is already "L".
    return HasSourceNamed(r.Name) ? nullptr : Append(SourcesA, r);
}

TypeBSource* Evaluation::AddB(const TypeBSource& r)
{
    return HasSourceNamed(r.Name) ? nullptr : Append(SourcesB, r);
}

Evaluation* Evaluation::AddC(const Evaluation& e)
{
    return HasSourceNamed(e.OutName) ? nullptr : Append(SourcesC, e);
}

CalibrationSource* Evaluation::AddG(const CalibrationSource& r)
{
    return HasSourceNamed(r.Name) ? nullptr : Append(SourcesG, r);
}

void Evaluation::DeleteSource(const std::string& name)
{
    auto byName = [](const SourceRecord& s) -> const std::string& { return s.Name; };
    // This lambda lets LastMatch compare nested evaluations by OutName, while records of kinds A,
    // B and G use Name.
    auto byOutName = [](const Evaluation& c) -> const std::string& { return c.OutName; };
    // The last match in the order A, B, C, G wins: look from G backwards.
    if (int i = LastMatch(SourcesG, name, byName); i >= 0)
        SourcesG.erase(SourcesG.begin() + i);
    else if (int i = LastMatch(SourcesC, name, byOutName); i >= 0)
        SourcesC.erase(SourcesC.begin() + i);
    else if (int i = LastMatch(SourcesB, name, byName); i >= 0)
        SourcesB.erase(SourcesB.begin() + i);
    else if (int i = LastMatch(SourcesA, name, byName); i >= 0)
        SourcesA.erase(SourcesA.begin() + i);
}

} // namespace tolvanta
