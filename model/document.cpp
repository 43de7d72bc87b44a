#include "model/document.h"

#include <algorithm>

namespace tolvanta {

void AppendNested(std::vector<Evaluation*>& list, Evaluation& eval)
{
    for (auto& nested : eval.SourcesC) {
        AppendNested(list, *nested);
        list.push_back(nested.get());
    }
}

void AppendSubtree(std::vector<Evaluation*>& list, Evaluation& eval)
{
    list.push_back(&eval);
    AppendNested(list, eval);
}

Document::Document()
{
    Reset(std::make_unique<Evaluation>("", "", ""));
}

void Document::Reset(std::unique_ptr<Evaluation> main)
{
    m_main = std::move(main);
    Evaluations.clear();
    Evaluations.push_back(m_main.get());
    AppendNested(Evaluations, *m_main);
    CurrentEvaluation = 0;
    Modified = false;
}

std::vector<Evaluation*> Document::AppendEntries(Evaluation& stored)
{
    std::vector<Evaluation*> added;
    AppendSubtree(added, stored);
    Evaluations.insert(Evaluations.end(), added.begin(), added.end());
    return added;
}

std::vector<int> Document::RemoveEntries(Evaluation& nested)
{
    std::vector<Evaluation*> subtree;
    AppendSubtree(subtree, nested);
    std::vector<int> removed;
    for (Evaluation* eval : subtree) {
        const auto entry = std::find(Evaluations.begin(), Evaluations.end(), eval);
        if (entry == Evaluations.end())
            continue;
        const int index = int(entry - Evaluations.begin());
        Evaluations.erase(entry);
        removed.push_back(index);
        if (index < CurrentEvaluation)
            --CurrentEvaluation;
    }
    return removed;
}

} // namespace tolvanta
