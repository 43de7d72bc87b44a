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
    return list.back().get();
}

// Index of the last entry bearing the name, or -1.
template <class T, class NameOf>
int LastMatch(const std::vector<std::unique_ptr<T>>& list, const std::string& name, NameOf nameOf)
{
    for (int i = int(list.size()) - 1; i >= 0; --i)
        if (nameOf(*list[i]) == name)
            return i;
    return -1;
}
} // namespace

TUncertCalc::TUncertCalc(std::string modelDescription, std::string outName, std::string outUnit)
    : ModelDescription(std::move(modelDescription)), OutName(std::move(outName)),
      OutUnit(std::move(outUnit))
{
}

TUncertCalc::TUncertCalc(const TUncertCalc& o)
    : SourcesA(DeepCopy(o.SourcesA)), SourcesB(DeepCopy(o.SourcesB)),
      SourcesG(DeepCopy(o.SourcesG)), SourcesC(DeepCopy(o.SourcesC)), Description(o.Description),
      OutDistribution(o.OutDistribution), Formula(o.Formula), CoverageFactor(o.CoverageFactor),
      ModelDescription(o.ModelDescription), OutName(o.OutName), OutUnit(o.OutUnit), Value(o.Value),
      StdUncert(o.StdUncert), SensCoef(o.SensCoef), EffDegFree(o.EffDegFree),
      Confidence(o.Confidence), Correlation(o.Correlation)
{
}

TUncertCalc& TUncertCalc::operator=(const TUncertCalc& other)
{
    if (this != &other)
        *this = TUncertCalc(other);
    return *this;
}

bool TUncertCalc::HasSourceNamed(const std::string& name) const
{
    if (Contains(SourcesA, name) || Contains(SourcesB, name) || Contains(SourcesG, name))
        return true;
    for (const auto& c : SourcesC)
        if (c->OutName == name)
            return true;
    return false;
}

TUncertTypeA* TUncertCalc::AddA(const TUncertTypeA& r)
{
    return HasSourceNamed(r.Name) ? nullptr : Append(SourcesA, r);
}

TUncertTypeB* TUncertCalc::AddB(const TUncertTypeB& r)
{
    return HasSourceNamed(r.Name) ? nullptr : Append(SourcesB, r);
}

TUncertCalc* TUncertCalc::AddC(const TUncertCalc& e)
{
    return HasSourceNamed(e.OutName) ? nullptr : Append(SourcesC, e);
}

TUncertTypeG* TUncertCalc::AddG(const TUncertTypeG& r)
{
    return HasSourceNamed(r.Name) ? nullptr : Append(SourcesG, r);
}

void TUncertCalc::DeleteSource(const std::string& name)
{
    auto byName = [](const TUncertSource& s) -> const std::string& { return s.Name; };
    auto byOutName = [](const TUncertCalc& c) -> const std::string& { return c.OutName; };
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
