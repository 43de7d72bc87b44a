/*
 * Builds a text dump of a measured expression tree. DumpOne writes one line per element, indented
 * two spaces per level, then recurses through DumpList into each child list the element holds, so
 * the lines follow a depth-first pre-order walk. Class names come from run-time type information
 * and contents from a chain of dynamic_casts. An element that matches none of them shows only its
 * class, size and midline.
 */
#include "typeset/tree_dump.h"

#include "typeset/expr_brackets.h"
#include "typeset/expr_number.h"
#include "typeset/expr_symbols.h"
#include "typeset/expr_text.h"

#include <cstdio>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace tolvanta {

namespace {

// The Itanium ABI demangler allocates with malloc, so the unique_ptr frees its buffer with
// std::free. If demangling fails, the raw type name is used. Only the part after the last "::" is
// kept.
std::string ClassName(const Expr& e)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status), std::free);
    std::string s = status == 0 ? name.get() : typeid(e).name();
    const auto colon = s.rfind("::");
    return colon == std::string::npos ? s : s.substr(colon + 2);
}

std::string Content(Expr& e)
{
    char buf[32];
    if (auto* t = dynamic_cast<ExprSimple*>(&e))
        return " \"" + t->Text + "\"";
    if (auto* n = dynamic_cast<ExprNumber*>(&e))
        return " \"" + n->Mantissa + (n->Exponent.empty() ? "" : "*10^" + n->Exponent) + "\"";
    if (auto* s = dynamic_cast<ExprExtSymbol*>(&e)) {
        std::snprintf(buf, sizeof buf, " U+%04X", unsigned(s->Code));
        return buf;
    }
    if (auto* b = dynamic_cast<ExprBracketed*>(&e)) {
        static const char* const kinds = " ([{|";
        // Kind values of 5 or more fall outside the five-character table and show as '?'.
        const char l = int(b->LeftKind) < 5 ? kinds[int(b->LeftKind)] : '?';
        const char r = int(b->RightKind) < 5 ? kinds[int(b->RightKind)] : '?';
        return std::string(" ") + l + r + (b->BracketsShown() ? "" : " hidden");
    }
    return "";
}

void DumpList(Expr* first, int depth, std::string& out);

void DumpOne(Expr& e, int depth, std::string& out)
{
    char buf[96];
    // The line ends with width x height, then the midline rise and drop.
    std::snprintf(buf, sizeof buf, " %dx%d mid %d/%d\n", e.Width(), e.Height(), e.MidLineUp(),
                  e.MidLineDn());
    out += std::string(2 * depth, ' ') + ClassName(e) + Content(e) + buf;
    // The casts are not exclusive. Each one that succeeds dumps its lists, in the order Child,
    // Second, Lower, Upper.
    if (auto* p = dynamic_cast<ExprParent*>(&e))
        DumpList(p->Child.get(), depth + 1, out);
    if (auto* p = dynamic_cast<ExprBigParent*>(&e))
        DumpList(p->Second.get(), depth + 1, out);
    if (auto* p = dynamic_cast<ExprTwinParent*>(&e)) {
        DumpList(p->Lower.get(), depth + 1, out);
        DumpList(p->Upper.get(), depth + 1, out);
    }
}

void DumpList(Expr* first, int depth, std::string& out)
{
    // Follows Next until null; a null first pointer writes nothing.
    for (Expr* e = first; e; e = e->Next.get())
        DumpOne(*e, depth, out);
}

} // namespace

std::string DumpTree(Expr& root)
{
    std::string out;
    // DumpOne rather than DumpList, so any siblings of the root are left out.
    DumpOne(root, 0, out);
    return out;
}

} // namespace tolvanta
