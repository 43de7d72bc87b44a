#include "model/document.h"

namespace tolvanta {

void AppendNested(std::vector<TUncertCalc*>& list, TUncertCalc& eval)
{
    for (auto& nested : eval.SourcesC) {
        AppendNested(list, *nested);
        list.push_back(nested.get());
    }
}

void AppendSubtree(std::vector<TUncertCalc*>& list, TUncertCalc& eval)
{
    list.push_back(&eval);
    AppendNested(list, eval);
}

TDocument::TDocument()
{
    Reset(std::make_unique<TUncertCalc>("", "", ""));
}

void TDocument::Reset(std::unique_ptr<TUncertCalc> main)
{
    Main_ = std::move(main);
    Evaluations.clear();
    Evaluations.push_back(Main_.get());
    AppendNested(Evaluations, *Main_);
    CurrentEvaluation = 0;
}

} // namespace tolvanta
