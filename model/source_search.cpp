/*
 * Finds a source by exact name, scanning backwards so that the last match wins.
 */
#include "model/source_search.h"

namespace tolvanta {

std::optional<FoundSource> FindSource(const Evaluation& eval, const std::string& name)
{
    const std::vector<SourceRef> sources = GlobalSources(eval);
    for (int g = int(sources.size()) - 1; g >= 0; --g)
        if (sources[g].Name() == name)
            return FoundSource{sources[g], g};
    return std::nullopt;
}

const TypeASource* FindTypeA(const Evaluation& eval, const std::string& name)
{
    // Scans in reverse, so a repeated name resolves to the last type A source bearing it, as in
    // FindSource.
    for (auto a = eval.SourcesA.rbegin(); a != eval.SourcesA.rend(); ++a)
        if ((*a)->Name == name)
            return a->get();
    return nullptr;
}

} // namespace tolvanta
