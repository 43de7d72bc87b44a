#include "typeset/equation.h"

#include "typeset/expr_parents.h"
#include "typeset/expr_text.h"

namespace tolvanta {

ExprPtr BuildEquation(const std::string& name, const std::string& formulaText, RgbColor nameColor,
                      const std::string* suffix, const ExprBuilder::ErrorHook& onError)
{
    ExprPtr left = ExprBuilder().BuildExpr(name);
    left->AddNext(std::make_unique<ExprSimple>(" = "));
    auto head = std::make_unique<ExprChain>(std::move(left));
    head->Color = nameColor;
    // The builder gets the text with a space appended, so it is never empty.
    head->AddNext(ExprBuilder(onError).BuildExpr(formulaText + " "));
    if (suffix)
        head->AddNext(std::make_unique<ExprSimple>(*suffix));
    return std::make_unique<ExprChain>(std::move(head));
}

} // namespace tolvanta
