#pragma once
// Finding a source of an evaluation by its name, as the editor's pages and the rules of its
// source panel do.

#include "model/source_order.h"

#include <optional>
#include <string>

namespace tolvanta {

// A source together with its position in the global order.
struct FoundSource {
    SourceRef Source;
    int GlobalIndex;
};

// The source whose Name (for a computed source its OutName) equals name exactly; the kinds
// are searched in the order A, B, C, G and where several match, the last one wins.
std::optional<FoundSource> FindSource(const Evaluation& eval, const std::string& name);

// The same, among the type A sources only.
const TypeASource* FindTypeA(const Evaluation& eval, const std::string& name);

} // namespace tolvanta
