#include "model/document.h"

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
    Main_ = std::move(main);
    Evaluations.clear();
    Evaluations.push_back(Main_.get());
    AppendNested(Evaluations, *Main_);
    CurrentEvaluation = 0;
}

} // namespace tolvanta
