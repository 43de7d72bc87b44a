/*
 * Keeps the user's row order as names in TableOrder and resolves them against the global order
 * whenever it is read. The other functions turn that order into global indices for a file, rebuild
 * it from indices or a row move, and rename its entries.
 */
#include "model/table_order.h"

#include <algorithm>

namespace tolvanta {

std::vector<SourceRef> TableSources(const Evaluation& eval)
{
    std::vector<SourceRef> rest = GlobalSources(eval);
    std::vector<SourceRef> rows;
    rows.reserve(rest.size());
    for (const std::string& name : eval.TableOrder) {
        const auto found = std::find_if(rest.begin(), rest.end(),
                                        [&](const SourceRef& s) { return s.Name() == name; });
        // A found source is erased from rest, so each name claims one source per occurrence; names
        // no longer present are skipped.
        if (found != rest.end()) {
            rows.push_back(*found);
            rest.erase(found);
        }
    }
    rows.insert(rows.end(), rest.begin(), rest.end());
    return rows;
}

std::vector<int> TableOrderIndices(const Evaluation& eval)
{
    std::vector<int> indices;
    for (const SourceRef& s : TableSources(eval))
        indices.push_back(GlobalIndex(eval, s.Kind, s.Index));
    // Example: sources A1, B1 with TableOrder {B1} give rows B1, A1 and indices {1, 0}, which are
    // kept; an empty TableOrder gives {0, 1}, which is sorted and returned as empty.
    if (std::is_sorted(indices.begin(), indices.end()))
        return {};
    return indices;
}

bool SetTableOrder(Evaluation& eval, const std::vector<int>& indices)
{
    const std::vector<std::string> names = GlobalNames(eval);
    std::vector<bool> seen(names.size(), false);
    std::vector<std::string> order;
    if (indices.size() != names.size())
        return false;
    for (int i : indices) {
        // seen rejects a repeated index; eval is written only after every index passes.
        if (i < 0 || i >= int(names.size()) || seen[i])
            return false;
        seen[i] = true;
        order.push_back(names[i]);
    }
    eval.TableOrder = std::move(order);
    return true;
}

void MoveTableRow(Evaluation& eval, int from, int to)
{
    std::vector<std::string> order;
    // Built from the rows as shown, so stale names drop out and unlisted sources become fixed.
    // Example: rows P, Q, R with from 0 and to 2 give Q, R, P.
    for (const SourceRef& s : TableSources(eval))
        order.push_back(s.Name());
    if (from < 0 || to < 0 || from >= int(order.size()) || to >= int(order.size()))
        return;
    std::string moved = std::move(order[from]);
    order.erase(order.begin() + from);
    order.insert(order.begin() + to, std::move(moved));
    eval.TableOrder = std::move(order);
}

void RenameInTableOrder(Evaluation& eval, const std::string& from, const std::string& to)
{
    // Every entry equal to from is replaced.
    std::replace(eval.TableOrder.begin(), eval.TableOrder.end(), from, to);
}

} // namespace tolvanta
