/*
 * Computes each source's position in the global order by offsetting its index within its kind by
 * the counts of the kinds listed before it, and builds the ordered list of sources and their names
 * from the four source lists.
 */
#include "model/source_order.h"

namespace tolvanta {

int GlobalIndex(const Evaluation& eval, SourceKind kind, int i)
{
    switch (kind) {
    case SourceKind::A:
        return i;
    case SourceKind::B:
        // With 2 type A sources, the third type B source (i = 2) gets global index 2 + 2 = 4.
        return eval.CountA() + i;
    case SourceKind::C:
        return eval.CountA() + eval.CountB() + i;
    case SourceKind::G:
        return eval.CountA() + eval.CountB() + eval.CountC() + i;
    }
    // Only a kind value outside the four enumerators reaches here.
    return -1;
}

std::vector<SourceRef> GlobalSources(const Evaluation& eval)
{
    std::vector<SourceRef> refs;
    refs.reserve(eval.CountAll());
    for (int i = 0; i < eval.CountA(); ++i)
        refs.push_back({SourceKind::A, i, eval.SourcesA[i].get(), nullptr});
    for (int i = 0; i < eval.CountB(); ++i)
        refs.push_back({SourceKind::B, i, eval.SourcesB[i].get(), nullptr});
    for (int i = 0; i < eval.CountC(); ++i)
        refs.push_back({SourceKind::C, i, nullptr, eval.SourcesC[i].get()});
    for (int i = 0; i < eval.CountG(); ++i)
        refs.push_back({SourceKind::G, i, eval.SourcesG[i].get(), nullptr});
    return refs;
}

std::vector<std::string> GlobalNames(const Evaluation& eval)
{
    std::vector<std::string> names;
    for (const SourceRef& s : GlobalSources(eval))
        names.push_back(s.Name());
    return names;
}

char KindLetter(SourceKind kind)
{
    static constexpr char letters[] = {'A', 'B', 'C', 'G'};
    // Indexes by the enumerator's underlying value, so the letters must follow the declaration
    // order A, B, C, G.
    return letters[int(kind)];
}

} // namespace tolvanta
