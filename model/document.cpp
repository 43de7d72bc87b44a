/*
 * Keeps the flat Evaluations list in step with the tree of nested evaluations below the owned main
 * one. Reset rebuilds the list as the main evaluation followed by its nested ones in post-order.
 * AppendEntries and RemoveEntries add or drop the subtree of one computed source. CurrentPath and
 * SelectPath turn the current entry into a route of child indices and back.
 */
#include "model/document.h"

#include "model/confidence.h"

#include <algorithm>

namespace tolvanta {

// Recursing before push_back gives post-order: for main M with child A, whose own child is B, the
// list gets B and then A.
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
    Reset(NewEvaluation("", "", ""));
}

std::unique_ptr<Evaluation> NewEvaluation(const std::string& modelDescription,
                                          const std::string& outName, const std::string& outUnit)
{
    auto eval = std::make_unique<Evaluation>(modelDescription, outName, outUnit);
    eval->Confidence = kDefaultConfidence;
    return eval;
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
    // Each member is searched for afresh because earlier erasures shift the positions, and a
    // member already absent is skipped. Only removals before the current entry move
    // CurrentEvaluation down.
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

namespace {

// Depth-first search. Each child index is pushed before descending and popped on a dead end, so a
// top-level call leaves the route to the target in path, or leaves path empty when the target is
// not found.
bool FindPath(const Evaluation& from, const Evaluation* target, std::vector<int>& path)
{
    if (&from == target)
        return true;
    for (int i = 0; i < from.CountC(); ++i) {
        path.push_back(i);
        if (FindPath(*from.NestedAt(i), target, path))
            return true;
        path.pop_back();
    }
    return false;
}

} // namespace

std::vector<int> Document::CurrentPath() const
{
    std::vector<int> path;
    FindPath(*m_main, &Current(), path);
    return path;
}

void Document::SelectPath(const std::vector<int>& path)
{
    const Evaluation* eval = m_main.get();
    for (int i : path) {
        // An index out of range discards the whole path rather than stopping at the deepest valid
        // level.
        if (i < 0 || i >= eval->CountC()) {
            eval = m_main.get();
            break;
        }
        eval = eval->NestedAt(i);
    }
    const auto entry = std::find(Evaluations.begin(), Evaluations.end(), eval);
    CurrentEvaluation = entry == Evaluations.end() ? 0 : int(entry - Evaluations.begin());
}

} // namespace tolvanta
