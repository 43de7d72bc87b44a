#pragma once
// The order of the editor's table of sources. The user may put the rows in an order of their
// own; it is kept with the evaluation (TableOrder, by name) and stored in its file as the
// global index of each row. Everything else (the correlation matrix, the calculation, the
// budget) keeps the global order: this order is the table's alone.

#include "model/source_order.h"

#include <string>
#include <vector>

namespace tolvanta {

// The rows of the table: the sources TableOrder names, in its order, then the others in
// global order, so that a source added since the user last ordered the rows comes last.
std::vector<SourceRef> TableSources(const Evaluation& eval);

// The global index of each row; empty while the rows are in the global order, which a file
// then need not hold.
std::vector<int> TableOrderIndices(const Evaluation& eval);

// The rows put in the order of global indices read from a file. Returns false, leaving the
// order as it was, unless the indices name every source of the evaluation exactly once.
[[nodiscard]] bool SetTableOrder(Evaluation& eval, const std::vector<int>& indices);

// The source in row from moved to row to (both within the table); the other rows keep their
// order.
void MoveTableRow(Evaluation& eval, int from, int to);

// A source renamed keeps its row.
void RenameInTableOrder(Evaluation& eval, const std::string& from, const std::string& to);

} // namespace tolvanta
