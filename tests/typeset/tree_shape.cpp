/*
 * Turns a typeset tree into one line of text without measuring it, for tests to compare with an
 * expected shape. Shape picks the text for one element by trying dynamic_cast against each known
 * element type in a fixed order. The first match wins, so an element that is several of these
 * types gets the earliest tag. ListShape joins a sibling list with spaces, and the container cases
 * print their child lists inside parentheses, separated by "; " or " / ". An element of a type
 * matched nowhere shows as "?", and one whose dynamic type is exactly Expr shows as "nil".
 */
#include "tests/typeset/tree_shape.h"

#include "typeset/expr_at_value.h"
#include "typeset/expr_brackets.h"
#include "typeset/expr_cap.h"
#include "typeset/expr_case.h"
#include "typeset/expr_functions.h"
#include "typeset/expr_group_op.h"
#include "typeset/expr_index.h"
#include "typeset/expr_matrix.h"
#include "typeset/expr_number.h"
#include "typeset/expr_ratio.h"
#include "typeset/expr_root.h"
#include "typeset/expr_stand.h"
#include "typeset/expr_strokes.h"
#include "typeset/expr_symbols.h"
#include "typeset/expr_text.h"

#include <typeinfo>

namespace tolvanta {

namespace {

// Encodes one UTF-16 unit into one to three UTF-8 bytes; 0x3B1 becomes 0xC0|0x0E and 0x80|0x31. A
// surrogate unit is encoded alone as three bytes, with no pairing.
std::string Utf8(char16_t c)
{
    std::string s;
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xC0 | (c >> 6));
        s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xE0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
    return s;
}

// The symbol a sign shows; the small codes are drawn from pieces.
std::string SignText(char16_t code)
{
    // These sign codes get their symbol from this table; any other code is shown as the character
    // it encodes.
    switch (code) {
    case SignCode::MuchLess:
        return "≪";
    case SignCode::MuchGreater:
        return "≫";
    case SignCode::LessSimilar:
        return "≲";
    case SignCode::GreaterSimilar:
        return "≳";
    case SignCode::PlusMinus:
        return "±";
    case SignCode::MinusPlus:
        return "∓";
    case SignCode::EqualSimilar:
        return "≃";
    case SignCode::Parallel:
        return "∥";
    case SignCode::Perpendicular:
        return "⊥";
    case SignCode::Angle:
        return "∠";
    }
    return Utf8(code);
}

std::string Shape(Expr* e);

std::string ListShape(Expr* first)
{
    // An empty list shows as "-", which also marks an absent index or bound in the container
    // shapes.
    if (!first)
        return "-";
    std::string s;
    for (Expr* e = first; e; e = e->Next.get())
        s += (s.empty() ? "" : " ") + Shape(e);
    return s;
}

std::string Kinds(const ExprBracketed& b)
{
    static const char Chars[] = "0([{|";
    static const char Closing[] = "0)]}|";
    // Both bracket kinds are looked up by their number, so kind 0 shows as '0' and kinds 5 and
    // above as '?'.
    return std::string(1, int(b.LeftKind) < 5 ? Chars[int(b.LeftKind)] : '?') +
           (int(b.RightKind) < 5 ? Closing[int(b.RightKind)] : '?');
}

std::string BracketedShape(ExprBracketed& b)
{
    const std::string members = "(" + ListShape(b.Child.get()) + ")";
    // Arguments, bases and round brackets hide a round pair; a plain bracketed element always
    // shows its pair, as in "Br()(b + c)".
    const bool round = b.LeftKind == BracketShape::Round && b.RightKind == BracketShape::Round;
    const std::string kinds = round ? "" : Kinds(b);
    if (auto* a = dynamic_cast<ExprArgument*>(&b))
        return "Arg" + kinds + (a->Forced ? "!" : "") + members;
    if (dynamic_cast<ExprBase*>(&b))
        return "Base" + kinds + members;
    if (dynamic_cast<ExprRound*>(&b))
        return "Round" + kinds + members;
    return "Br" + Kinds(b) + members;
}

std::string GroupShape(ExprGroupOp& g)
{
    // Any group operation that is not a sum, product or circulation is tagged "Int"; an integral
    // then appends its Count.
    std::string tag = dynamic_cast<ExprSumma*>(&g)  ? "Sum"
                      : dynamic_cast<ExprProd*>(&g) ? "Prod"
                      : dynamic_cast<ExprCirc*>(&g) ? "Circ"
                                                    : "Int";
    if (auto* i = dynamic_cast<ExprIntegral*>(&g))
        tag += std::to_string(i->Count);
    return tag + "(" + ListShape(g.Child.get()) + "; " + ListShape(g.Lower.get()) + "; " +
           ListShape(g.Upper.get()) + ")";
}

std::string Shape(Expr* e)
{
    if (auto* v = dynamic_cast<ExprVar*>(e))
        return v->Text;
    if (auto* f = dynamic_cast<ExprFuncName*>(e))
        return "fn:" + f->Text;
    if (dynamic_cast<ExprAsterix*>(e))
        return "asterix";
    if (auto* t = dynamic_cast<ExprSimple*>(e))
        return "'" + t->Text + "'";
    if (auto* n = dynamic_cast<ExprNumber*>(e)) {
        // The exponent follows an "E" only when present; the subtype ExprExpNumber is marked with
        // "num:".
        const std::string text = n->Mantissa + (n->Exponent.empty() ? "" : "E" + n->Exponent);
        return dynamic_cast<ExprExpNumber*>(e) ? "num:" + text : text;
    }
    if (dynamic_cast<ExprComma*>(e))
        return ",";
    if (auto* s = dynamic_cast<ExprSign*>(e))
        return SignText(s->Code);
    if (dynamic_cast<ExprPlank*>(e))
        return "plank";
    if (dynamic_cast<ExprLambda*>(e))
        return "lambda";
    if (dynamic_cast<ExprNabla*>(e))
        return "nabla";
    if (auto* s = dynamic_cast<ExprExtSymbol*>(e))
        return "sym:" + Utf8(s->Code);
    if (auto* s = dynamic_cast<ExprSpace*>(e))
        return "sp" + std::to_string(s->Count);
    if (dynamic_cast<ExprEmpty*>(e))
        return "empty";
    if (auto* s = dynamic_cast<ExprStrokes*>(e))
        return "strokes" + std::to_string(s->Count);
    if (auto* b = dynamic_cast<ExprBracketed*>(e))
        return BracketedShape(*b);
    if (auto* r = dynamic_cast<ExprRatio*>(e))
        return "Frac(" + ListShape(r->Child.get()) + " / " + ListShape(r->Second.get()) + ")";
    // A root with a second list shows both lists as "Root"; without one it is a square root.
    if (auto* r = dynamic_cast<ExprRoot*>(e))
        return r->Second
                   ? "Root(" + ListShape(r->Child.get()) + "; " + ListShape(r->Second.get()) + ")"
                   : "Sqrt(" + ListShape(r->Child.get()) + ")";
    if (auto* i = dynamic_cast<ExprIndex*>(e))
        return "Ind(" + ListShape(i->Child.get()) + "; " + ListShape(i->Lower.get()) + "; " +
               ListShape(i->Upper.get()) + ")";
    if (auto* f = dynamic_cast<ExprCommonFunc*>(e))
        return "Func(" + ListShape(f->Child.get()) + "; " + ListShape(f->Second.get()) + ")";
    if (auto* l = dynamic_cast<ExprLim*>(e))
        return "Lim(" + ListShape(l->Child.get()) + ")";
    if (auto* a = dynamic_cast<ExprAtValue*>(e))
        return "At(" + ListShape(a->Child.get()) + "; " + ListShape(a->Second.get()) + ")";
    if (auto* c = dynamic_cast<ExprCap*>(e)) {
        static const char* const Styles[] = {"dots", "arrow", "hat", "tilde", "bar"};
        // Style numbers beyond the table show as "?", and only the dots style appends its count.
        const std::string style = int(c->Style) < 5 ? Styles[int(c->Style)] : "?";
        return "Cap:" + style + (c->Style == CapStyle::Dots ? std::to_string(c->Count) : "") + "(" +
               ListShape(c->Child.get()) + ")";
    }
    if (auto* s = dynamic_cast<ExprStand*>(e))
        return "Stand" + std::to_string(int(s->Align)) + "(" + ListShape(s->Child.get()) + ")";
    if (auto* m = dynamic_cast<ExprMatrix*>(e))
        return "Matrix" + std::to_string(m->Columns) + "x" + std::to_string(m->Rows) + "(" +
               ListShape(m->Child.get()) + ")";
    if (auto* c = dynamic_cast<ExprCase*>(e))
        return "Case(" + ListShape(c->Child.get()) + ")";
    if (auto* g = dynamic_cast<ExprGroupOp*>(e))
        return GroupShape(*g);
    if (auto* c = dynamic_cast<ExprChain*>(e))
        return "[" + ListShape(c->Child.get()) + "]";
    // typeid of *e needs e non-null; ListShape calls Shape only for non-null elements.
    if (typeid(*e) == typeid(Expr))
        return "nil";
    return "?";
}

} // namespace

std::string TreeShape(Expr* root)
{
    // A null root gives "-", the same text as an empty list.
    return root ? ListShape(root) : "-";
}

} // namespace tolvanta
