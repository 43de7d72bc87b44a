/*
 * Finds the symbols a model formula never refers to by parsing the formula and walking its tree
 * for variable leaves. UnusedSources applies this to an evaluation's global source names, and
 * UnusedSourcesLine turns the result into the captioned line of the results page.
 */
#include "model/unused_sources.h"

#include "model/errors.h"
#include "model/language.h"
#include "model/source_order.h"

#include <algorithm>
#include <unordered_set>

namespace tolvanta {

std::vector<std::string> UnusedNames(const std::string& formula, const SymbolTable& symbols)
{
    std::unique_ptr<FormulaNode> tree;
    try {
        tree = ParseFormula(formula, symbols);
    } catch (const FormulaError&) {
        // A parse error yields no names instead of propagating, so the unused-source line stays
        // hidden for a broken formula.
        return {};
    }
    // By name, not by index: a name listed twice is resolved to its first place only, yet
    // the formula uses it all the same.
    std::unordered_set<std::string> used;
    std::vector<const FormulaNode*> pending{tree.get()}; // no recursion: trees may be deep
    while (!pending.empty()) {
        const FormulaNode* node = pending.back();
        pending.pop_back();
        if (node->Op == FormulaNode::OpCode::Leaf && node->VarIndex >= 0)
            used.insert(symbols[node->VarIndex]);
        for (const FormulaNode* child : {node->Left.get(), node->Right.get()})
            if (child)
                pending.push_back(child);
    }
    // Example: symbols {a, b, b} and formula a*2 give used {a}; the find keeps the repeated b from
    // being listed twice, so the result is {b}.
    std::vector<std::string> unused;
    for (const std::string& name : symbols)
        if (!used.count(name) && std::find(unused.begin(), unused.end(), name) == unused.end())
            unused.push_back(name);
    return unused;
}

std::vector<std::string> UnusedSources(const Evaluation& eval)
{
    return UnusedNames(eval.Formula, GlobalNames(eval));
}

std::string UnusedSourcesLine(const std::vector<std::string>& names, bool ukrainian)
{
    if (names.empty())
        return {};
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    return std::string(Msg(ukrainian, "Джерела, яких немає у формулі моделі: ",
                           "Источники, которых нет в формуле модели: ")) +
           list;
}

} // namespace tolvanta
