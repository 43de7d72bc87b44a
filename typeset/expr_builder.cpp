/*
 * Turns formula markup into a tree of typeset elements. PreprocessMarkup folds two-character
 * operators and the spaced ampersand into single control codes. BuildExpr then decodes the result
 * to UTF-32, appends a space, and parses it by recursive descent: list over relation over sum over
 * product over factor, with postfix operators applied to each factor. The builder holds the parse
 * state: the 1-based Pos, the Depth that bounds recursion, and NoPostfix for lower indices. Each
 * level returns a flat element list plus a Class marking operations, which Wrap and ParseSum use
 * to place brackets; errors go to OnError and parsing continues.
 */
#include "typeset/expr_builder.h"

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
#include "typeset/utf8.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <utility>

namespace tolvanta {

namespace {

// The control characters of the preprocessed markup.
namespace Control {
// PreprocessMarkup writes these codes in place of the digraphs below. All of them lie below the
// space character, so none collides with a printable markup character.
constexpr unsigned char NotEqual = 1;
constexpr unsigned char GreaterEqual = 2;
constexpr unsigned char LessEqual = 3;
constexpr unsigned char MuchGreater = 4;
constexpr unsigned char MuchLess = 5;
constexpr unsigned char Arrow = 6;
constexpr unsigned char Approx = 7;
constexpr unsigned char PlusMinus = 8;
constexpr unsigned char MinusPlus = 9;
constexpr unsigned char Identical = 10;
constexpr unsigned char Divide = 11;
constexpr unsigned char Cross = 12;
constexpr unsigned char Ellipsis = 13;
constexpr unsigned char GreaterSimilar = 14;
constexpr unsigned char LessSimilar = 15;
constexpr unsigned char Slash = 16;
constexpr unsigned char RoundOpen = 17;
constexpr unsigned char Dot = 18;
constexpr unsigned char Juxtapose = 19;
constexpr unsigned char EqualSimilar = 20;
} // namespace Control

struct Digraph {
    char First, Second;
    unsigned char Code;
};

// PreprocessMarkup searches this table linearly at each position; each pair of characters maps to
// one code, for example "->" to Arrow.
constexpr Digraph Digraphs[] = {
    {'!', '(', Control::RoundOpen},    {'*', '*', Control::Juxtapose},
    {'*', '+', Control::Cross},        {'*', '.', Control::Dot},
    {'+', '-', Control::PlusMinus},    {'-', '+', Control::MinusPlus},
    {'-', '>', Control::Arrow},        {'/', '+', Control::Divide},
    {'/', '/', Control::Slash},        {'<', '<', Control::MuchLess},
    {'<', '=', Control::LessEqual},    {'<', '>', Control::NotEqual},
    {'<', '~', Control::LessSimilar},  {'=', '=', Control::Identical},
    {'=', '~', Control::EqualSimilar}, {'>', '=', Control::GreaterEqual},
    {'>', '>', Control::MuchGreater},  {'>', '~', Control::GreaterSimilar},
    {'~', '~', Control::Approx},
};

// Sign codes of the relation characters; 0 for any other character.
char16_t RelationSign(int c)
{
    // Plain relation characters return themselves and control codes return their sign code. A zero
    // result ends the loop in ParseRelation.
    switch (c) {
    case '<':
    case '=':
    case '>':
    case '~':
        return char16_t(c);
    case Control::NotEqual:
        return 8800;
    case Control::GreaterEqual:
        return 8805;
    case Control::LessEqual:
        return 8804;
    case Control::Arrow:
        return 8594;
    case Control::Approx:
        return 8776;
    case Control::Identical:
        return 8801;
    case Control::MuchLess:
        return SignCode::MuchLess;
    case Control::MuchGreater:
        return SignCode::MuchGreater;
    case Control::LessSimilar:
        return SignCode::LessSimilar;
    case Control::GreaterSimilar:
        return SignCode::GreaterSimilar;
    case Control::EqualSimilar:
        return SignCode::EqualSimilar;
    }
    return 0;
}

// These are the signs read between terms by ParseSum and as prefix signs by ParseFactor; zero
// means there is no sum sign.
char16_t SumSign(int c)
{
    switch (c) {
    case '+':
        return '+';
    case '-':
        return 8722;
    case Control::PlusMinus:
        return SignCode::PlusMinus;
    case Control::MinusPlus:
        return SignCode::MinusPlus;
    }
    return 0;
}

// Operators that place the next factor in the numerator as it is: the sign shown
// between, 0 for plain juxtaposition, -1 for any other character.
int InlineSign(int c)
{
    switch (c) {
    case Control::Divide:
        return 247;
    case Control::Cross:
        return 215;
    case Control::Slash:
        return '/';
    case Control::Dot:
        return 183;
    case Control::Juxtapose:
        return 0;
    }
    return -1;
}

constexpr char16_t CentredDot = 183;
constexpr char16_t PartialSign = 8706;

bool IsDigit(int c)
{
    return c >= '0' && c <= '9';
}
bool IsLatin(int c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The Cyrillic letters names have always taken: А..я and Ё, Є, Ї, І, і, ё, є.
bool IsCyrillic(int c)
{
    return (c >= 0x410 && c <= 0x44F) || c == 0x401 || c == 0x404 || c == 0x407 || c == 0x406 ||
           c == 0x456 || c == 0x451 || c == 0x454;
}

// Greek letters and subscript and superscript digits, which names such as θ₀ are written
// with.
bool IsGreekOrScript(int c)
{
    return (c >= 0x391 && c <= 0x3C9) || (c >= 0x2070 && c <= 0x209F) || c == 0xB2 || c == 0xB3 ||
           c == 0xB9;
}

bool IsLetter(int c)
{
    return IsLatin(c) || IsCyrillic(c) || IsGreekOrScript(c);
}

bool IsNameChar(int c)
{
    return IsDigit(c) || IsLetter(c);
}

// Only ASCII letters change; the UTF-8 bytes of other letters pass through unchanged. Keyword
// matching is therefore case-insensitive for Latin names only.
std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return s;
}

// Operands nested deeper than this are not read: the text from there on is left for
// the enclosing levels, which ignore it. Keeps the recursion and the tree bounded.
constexpr int MaxDepth = 100;
// Counts from the markup (spaces, strokes, dots, signs, matrix sizes) are kept in a
// range that cannot overflow a measurement.
constexpr int MaxCount = 1000;

int ClampCount(int n)
{
    return std::clamp(n, -MaxCount, MaxCount);
}

// Splits trailing decimal digits off a name: "m12" gives "m" and "12".
std::pair<std::string, std::string> SplitDigits(const std::string& name)
{
    // The loop stops at index 1, so a name made only of digits keeps its first digit: "12" gives
    // "1" and "2".
    std::size_t i = name.size();
    while (i > 1 && IsDigit(static_cast<unsigned char>(name[i - 1])))
        --i;
    return {name.substr(0, i), name.substr(i)};
}

// The lowered number of a name's trailing digits; digits beyond a 32-bit integer are
// shown as they stand, without their leading zeros.
ExprPtr DigitsIndex(const std::string& digits)
{
    // Leading zeros are dropped: "007" gives 7, and "000" gives 0.
    const auto first = digits.find_first_not_of('0');
    const std::string significant = first == std::string::npos ? "0" : digits.substr(first);
    int value = 0;
    const auto res =
        std::from_chars(significant.data(), significant.data() + significant.size(), value);
    // from_chars fails on a value beyond int, such as "99999999999", which is then shown as text.
    if (res.ec == std::errc())
        return std::make_unique<ExprNumber>(value, false);
    return std::make_unique<ExprSimple>(significant);
}

BracketShape BracketKind(int c)
{
    switch (c) {
    case '(':
    case ')':
        return BracketShape::Round;
    case '[':
    case ']':
        return BracketShape::Square;
    case '{':
    case '}':
        return BracketShape::Brace;
    case '|':
        return BracketShape::Bar;
    }
    return BracketShape::None;
}

template <class T, class... A> ExprPtr Make(A&&... args)
{
    return std::make_unique<T>(std::forward<A>(args)...);
}

ExprPtr Sign(char16_t code)
{
    return Make<ExprSign>(code);
}

bool IsPlainChain(Expr* e)
{
    // Chains whose brackets are not drawn for their own sake: a list, a function
    // argument, a power's base. Explicit brackets stay as the user wrote them.
    if (!dynamic_cast<ExprChain*>(e))
        return false;
    auto* b = dynamic_cast<ExprBracketed*>(e);
    return !b || dynamic_cast<ExprArgument*>(e) || dynamic_cast<ExprBase*>(e);
}

} // namespace

// ---- Preprocessing

std::string PreprocessMarkup(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    const std::size_t n = s.size();
    std::size_t i = 0;
    // The loop stops one character short of the end, so every lookahead at i + 1 stays in range;
    // the last character is copied after the loop.
    while (i + 1 < n) {
        // Only an ampersand with a space on each side becomes the bare ampersand that ParseList
        // treats as a joiner. This test runs before the digraph lookup.
        if (s[i] == ' ' && s[i + 1] == '&' && i + 2 < n && s[i + 2] == ' ') {
            out += '&';
            i += 3;
            continue;
        }
        const auto d =
            std::find_if(std::begin(Digraphs), std::end(Digraphs),
                         [&](const Digraph& g) { return g.First == s[i] && g.Second == s[i + 1]; });
        if (d != std::end(Digraphs)) {
            out += char(d->Code);
            i += 2;
            continue;
        }
        if (s[i] == ',' || s[i] == '.') {
            // Three points in a row, or a comma followed by two points, become one ellipsis code,
            // which ParseFactor turns into a symbol.
            if (i + 2 < n && s[i + 1] == '.' && s[i + 2] == '.') {
                out += char(Control::Ellipsis);
                i += 3;
            } else {
                out += '.';
                ++i;
            }
            continue;
        }
        out += s[i++];
    }
    if (i < n)
        out += s[i];
    return out;
}

// ---- Entry point and errors

ExprPtr ExprBuilder::BuildExpr(std::string_view Markup)
{
    // Pos is 1-based, so the character at Pos is Text[Pos - 1].
    Text = DecodeUtf8(PreprocessMarkup(Markup)) + U' ';
    // Resetting all parse state here lets one builder parse several formulas in turn.
    Pos = 1;
    NoPostfix = false;
    Depth = 0;
    // Kind 1 returns the items as one list element, and Single makes that a single tree.
    return Single(ParseList(1, true));
}

void ExprBuilder::Error(const std::string& message)
{
    // Without a handler, errors are dropped and parsing goes on.
    if (OnError)
        OnError(message);
}

void ExprBuilder::Expect(char c, const char* message)
{
    // On a mismatch Pos does not move, so the unexpected character is left for the caller.
    if (Is(c))
        ++Pos;
    else
        Error(message);
}

// ---- Lists of elements

ExprBuilder::ExprList ExprBuilder::List(ExprPtr e)
{
    ExprList list;
    list.push_back(std::move(e));
    return list;
}

void ExprBuilder::Append(ExprList& list, ExprList more)
{
    for (ExprPtr& e : more)
        list.push_back(std::move(e));
}

// Joins the elements into one sibling list through their Next links.
ExprPtr ExprBuilder::Link(ExprList items)
{
    // The list is built from the back, so each element takes the already linked rest as its Next.
    // An empty list gives null.
    ExprPtr head;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        (*it)->Next = std::move(head);
        head = std::move(*it);
    }
    return head;
}

// One element for a place that holds one: a list of several becomes a chain.
ExprPtr ExprBuilder::Single(ExprList items)
{
    // An empty list becomes an empty Expr, so callers always get an element.
    if (items.empty())
        return Make<Expr>();
    if (items.size() == 1)
        return std::move(items.front());
    return Make<ExprChain>(Link(std::move(items)));
}

ExprPtr ExprBuilder::Wrap(int Kind, ExprList items, int Class)
{
    const bool several = items.size() > 1;
    // Kind selects the frame: 2 is explicit round brackets, 3 a function argument, 4 a power's
    // base, 5 bars, 6 square brackets and 7 braces. Any other kind, such as 1, gives the bare
    // element.
    switch (Kind) {
    case 2:
        return Make<ExprRound>(Link(std::move(items)));
    case 3:
        // A single item gets no argument wrapper, so "(x)" shows as x, while "(a+b)" becomes an
        // argument that shows brackets because it holds an operation.
        return several ? Make<ExprArgument>(Link(std::move(items))) : Single(std::move(items));
    case 4:
        if (several)
            return Make<ExprBase>(Link(std::move(items)));
        // An odd Class, 1 or 3, marks a single element that holds an operation, such as a fraction
        // or a signed term, so it is bracketed when used as a base.
        if (Class % 2 == 1)
            return Make<ExprBracketed>(Single(std::move(items)), BracketShape::Round,
                                       BracketShape::Round);
        return Single(std::move(items));
    case 5:
        return Make<ExprBracketed>(Link(std::move(items)), BracketShape::Bar, BracketShape::Bar);
    case 6:
        return Make<ExprBracketed>(Link(std::move(items)), BracketShape::Square,
                                   BracketShape::Square);
    case 7:
        return Make<ExprBracketed>(Link(std::move(items)), BracketShape::Brace,
                                   BracketShape::Brace);
    }
    return Single(std::move(items));
}

// ---- Grammar

ExprBuilder::ExprList ExprBuilder::ParseList(int Kind, bool Commas)
{
    // The operand of a lower index takes no postfix operators, but a bracketed list
    // inside it is an expression of its own.
    const bool noPostfix = std::exchange(NoPostfix, false);
    Operand first = ParseRelation();
    ExprList items = std::move(first.Items);
    for (;;) {
        // An ampersand joins the next relation with no separator. A comma, where commas are
        // allowed, inserts a comma and a space of 7, then skips the spaces after it, stopping
        // short of the last character.
        if (Is('&')) {
            ++Pos;
        } else if (Commas && Is(',')) {
            ++Pos;
            items.push_back(Make<ExprComma>());
            items.push_back(Make<ExprSpace>(7));
            while (Is(' ') && Pos < int(Text.size()))
                ++Pos;
        } else {
            break;
        }
        Append(items, ParseRelation().Items);
    }
    // The caller's setting is restored, so in an index such as x_(i)^2 the caret after the bracket
    // is still left for the base.
    NoPostfix = noPostfix;
    // Kind 0 returns the bare items to callers that collect arguments themselves.
    if (Kind == 0)
        return items;
    // first.Class describes only the first relation, and it alone decides the base brackets in
    // Wrap.
    return List(Wrap(Kind, std::move(items), first.Class));
}

ExprBuilder::Operand ExprBuilder::ParseRelation()
{
    Operand r = ParseSum();
    // Relation signs bind loosest: each one appends the sign and the following sum to the same
    // flat list.
    while (const char16_t code = RelationSign(Cur())) {
        ++Pos;
        r.Items.push_back(Sign(code));
        Append(r.Items, ParseSum().Items);
        r.Class = 1;
    }
    return r;
}

ExprBuilder::Operand ExprBuilder::ParseSum()
{
    Operand r = ParseProduct();
    while (const char16_t code = SumSign(Cur())) {
        ++Pos;
        r.Items.push_back(Sign(code));
        Operand term = ParseProduct();
        // A term that starts with a plus or plus-minus sign has Class 3 and is bracketed, so a-+b
        // shows as a − (+b). A unary minus gives Class 0, so a--b keeps both minus signs bare.
        if (term.Class == 3)
            r.Items.push_back(Make<ExprBracketed>(Link(std::move(term.Items)), BracketShape::Round,
                                                  BracketShape::Round));
        else
            Append(r.Items, std::move(term.Items));
        r.Class = 1;
    }
    return r;
}

// Every "*" factor goes into the numerator and every "/" factor into the denominator.
ExprBuilder::Operand ExprBuilder::ParseProduct()
{
    Operand first = ParseFactor();
    ExprList numerator = std::move(first.Items), denominator;
    int factors = 1;
    for (;; ++factors) {
        const int c = Cur();
        // A starred factor joins the numerator through MultiplyBy and a slashed one joins the
        // denominator, so a/b*c puts a and c over b.
        if (c == '*' || c == '/') {
            ++Pos;
            MultiplyBy(c == '*' ? numerator : denominator, ParseFactor().Items);
        } else if (const int sign = InlineSign(c); sign >= 0) {
            ++Pos;
            if (sign > 0)
                numerator.push_back(Sign(char16_t(sign)));
            Append(numerator, ParseFactor().Items);
        } else {
            break;
        }
    }
    // factors is still 1 only when no operator followed, so only then does the first factor's
    // Class pass through; any product gives 0.
    if (denominator.empty())
        return {std::move(numerator), factors == 1 ? first.Class : 0};
    // A denominator turns the whole product into one fraction, which has Class 1.
    return {List(Fraction(std::move(numerator), std::move(denominator))), 1};
}

ExprPtr ExprBuilder::Fraction(ExprList numerator, ExprList denominator)
{
    auto side = [](ExprList items) {
        ExprPtr e = Single(std::move(items));
        // A side in round brackets on both sides shows without them; a bracketed
        // base carrying an index is not a ExprBracketed and keeps them.
        if (auto* b = dynamic_cast<ExprBracketed*>(e.get())) {
            // ExprRound leaves out the RoundBrackets flag, so brackets written with "!(" survive
            // here.
            const int flags = b->JoinFlags();
            if ((flags & Join::RoundBrackets) && (flags & Join::Brackets))
                b->RemoveBrackets();
        }
        return e;
    };
    return Make<ExprRatio>(side(std::move(numerator)), side(std::move(denominator)));
}

// Joins a factor to a product so that it reads as written on paper: juxtaposition
// where the neighbours allow it, numbers in front and multiplied together, a centred
// dot otherwise.
void ExprBuilder::MultiplyBy(ExprList& list, ExprList factor)
{
    // An empty factor changes nothing, and an empty product simply takes the factor as it is.
    if (factor.empty())
        return;
    if (list.empty()) {
        list = std::move(factor);
        return;
    }
    // The first choice places the factor after the product, if the product's last element and the
    // factor's first allow juxtaposition. The second choice places the factor in front of the
    // product.
    if ((list.back()->JoinFlags() & Join::FactorMayFollow) &&
        (factor.front()->JoinFlags() & Join::MayFollowFactor)) {
        Append(list, std::move(factor));
        return;
    }
    if ((factor.back()->JoinFlags() & Join::FactorMayFollow) &&
        (list.front()->JoinFlags() & Join::MayFollowFactor)) {
        Append(factor, std::move(list));
        list = std::move(factor);
        return;
    }
    // Folding multiplies the product's first number by the factor's last one. For example, [2, x]
    // times [3] becomes [6, x] when neither juxtaposition order applies.
    auto* a = dynamic_cast<ExprNumber*>(list.front().get());
    auto* b = dynamic_cast<ExprNumber*>(factor.back().get());
    // A product that leaves the range of reals is not folded: the numbers stay apart.
    if (a && b && std::isfinite(double(a->Value * b->Value))) {
        b->SetNumber(b->Value * a->Value);
        list.erase(list.begin());
        Append(factor, std::move(list));
        list = std::move(factor);
        return;
    }
    if ((factor.front()->JoinFlags() & Join::MayFollowFactor) &&
        (factor.back()->JoinFlags() & Join::FactorMayFollow)) {
        // A factor that can be juxtaposed on both sides goes into the first gap of the product
        // where the two neighbours are juxtaposed too.
        for (std::size_t i = 0; i + 1 < list.size(); ++i) {
            if ((list[i]->JoinFlags() & Join::FactorMayFollow) &&
                (list[i + 1]->JoinFlags() & Join::MayFollowFactor)) {
                list.insert(list.begin() + std::ptrdiff_t(i + 1),
                            std::make_move_iterator(factor.begin()),
                            std::make_move_iterator(factor.end()));
                return;
            }
        }
    }
    // When nothing else fits, a centred dot separates the factor from the product.
    list.push_back(Sign(CentredDot));
    Append(list, std::move(factor));
}

ExprBuilder::Operand ExprBuilder::ParseFactor()
{
    // At the end of the text or past MaxDepth, an empty element is returned without reading
    // anything, so the recursion always stops.
    if (AtEnd() || Depth >= MaxDepth)
        return {List(Make<Expr>()), 0};
    ++Depth;
    Operand r;
    const int c = Cur();
    // A prefix sign applies to the factor that follows it. A minus gives Class 0 and the other sum
    // signs give Class 3, which ParseSum uses to bracket the term.
    if (const char16_t sign = c == '-' ? char16_t(8722) : SumSign(c)) {
        ++Pos;
        r.Items = List(Sign(sign));
        Append(r.Items, ParseFactor().Items);
        r.Class = c == '-' ? 0 : 3;
    } else if (c == Control::Ellipsis) {
        ++Pos;
        r.Items = List(Make<ExprExtSymbol>(char16_t(8230)));
    } else if (c == Control::RoundOpen) {
        ++Pos;
        // The forced bracket "!(" reads a comma list whose round brackets are always kept.
        r.Items = ParseList(2, true);
        Expect(')', "Очікується \")\"");
    } else if (c == '(') {
        ++Pos;
        // Plain round brackets do not split on commas, and their contents become an argument that
        // shows brackets only when needed.
        r.Items = ParseList(3, false);
        Expect(')', "Очікується \")\"");
    } else if (c == '[') {
        ++Pos;
        r.Items = ParseList(6, true);
        Expect(']', "Очікується \"]\"");
    } else if (c == '{') {
        ++Pos;
        r.Items = ParseList(7, true);
        Expect('}', "Очікується \"}\"");
    } else if (c == '|') {
        ++Pos;
        r.Items = ParseList(5, true);
        Expect('|', "Очікується \"|\"");
    } else if (c == '_') {
        ++Pos;
        // A leading underscore puts an arrow accent over the next factor.
        r.Items = List(AddCap(Single(ParseFactor().Items), CapStyle::Arrow, 0));
    } else if (IsDigit(c)) {
        // A bare digit starts a number that needs no further digits, while '#' requires digits and
        // creates the number with the true flag.
        r.Items = List(Make<ExprNumber>(ReadReal(false), false));
    } else if (c == '#') {
        ++Pos;
        r.Items = List(Make<ExprNumber>(ReadReal(true), true));
    } else {
        // An unexpected character is reported, but ParseName still consumes it, so parsing always
        // moves forward.
        if (c != ' ' && !IsLetter(c))
            Error("Неприпустимий символ в позиції " + std::to_string(Pos));
        r = ParseName();
    }
    // Inside a lower index, NoPostfix leaves the postfix operators for the indexed base.
    if (!NoPostfix)
        ParsePostfix(r);
    --Depth;
    return r;
}

void ExprBuilder::ParsePostfix(Operand& factor)
{
    // Each operator wraps the factor once more and counts as one level of nesting for
    // the operands read after it, so a run of them ends where nested operands would and
    // the tree stays shallow.
    const int depth = Depth;
    while (Depth < MaxDepth && ParsePostfixOperator(factor))
        ++Depth;
    // Depth is restored, so the operators add no nesting once the factor is finished.
    Depth = depth;
}

// One postfix operator at Pos applied to the factor; false when there is none.
bool ExprBuilder::ParsePostfixOperator(Operand& factor)
{
    if (Is('!')) {
        ++Pos;
        // Only a single element is wrapped as a base; a longer list just gets the exclamation mark
        // appended after its last element.
        if (factor.Items.size() == 1)
            factor.Items = List(PostfixBase(std::move(factor.Items), false));
        factor.Items.push_back(Make<ExprSimple>("!"));
    } else if (Is('^')) {
        ++Pos;
        ExprPtr exponent = Single(ParseFactor().Items);
        // Brackets around the exponent only group it, so a^(b+c) raises b+c without them.
        if (auto* arg = dynamic_cast<ExprArgument*>(exponent.get()))
            arg->RemoveBrackets();
        factor.Items =
            List(AddUpper(PostfixBase(std::move(factor.Items), true), std::move(exponent)));
        // A power counts as an operation under the Class rules.
        factor.Class = 1;
    } else if (Is('_')) {
        ++Pos;
        // The index is read without postfix operators, so in a_i^2 the caret applies to a_i, and
        // AddUpper fills the upper slot of the same index.
        NoPostfix = true;
        ExprPtr index = Single(ParseFactor().Items);
        NoPostfix = false;
        if (auto* arg = dynamic_cast<ExprArgument*>(index.get()))
            arg->RemoveBrackets();
        factor.Items =
            List(AddLower(PostfixBase(std::move(factor.Items), false), std::move(index)));
    } else if (Is('`')) {
        // Each backtick adds one stroke, so a`` is raised with two strokes.
        int count = 0;
        for (; Is('`'); ++Pos)
            ++count;
        factor.Items = List(AddUpper(PostfixBase(std::move(factor.Items), true),
                                     Make<ExprStrokes>(ClampCount(count))));
    } else {
        return false;
    }
    return true;
}

// A list of several members shows in round brackets when it becomes a base, so
// (a+b)^2 keeps its brackets.
ExprPtr ExprBuilder::BracketChain(ExprPtr e)
{
    auto* chain = dynamic_cast<ExprChain*>(e.get());
    // Bracketed chains the user wrote keep their own frame, and a chain with one member needs no
    // brackets.
    if (!IsPlainChain(e.get()) || !chain->Child || !chain->Child->Next)
        return e;
    // CutOffChild moves the members out of the plain chain into a new round-bracketed one.
    return Make<ExprBracketed>(chain->CutOffChild(), BracketShape::Round, BracketShape::Round);
}

// The base of a postfix operator. A fraction, and for an upper index a base that has
// one already, are bracketed too: a²³ or a fraction with a raised 2 would read as a
// different formula than (a²)³ and (a/b)².
ExprPtr ExprBuilder::PostfixBase(ExprList items, bool Upper)
{
    ExprPtr e = BracketChain(Single(std::move(items)));
    auto* index = dynamic_cast<ExprIndex*>(e.get());
    if (dynamic_cast<ExprRatio*>(e.get()) || (Upper && index && index->Upper))
        return Make<ExprBracketed>(std::move(e), BracketShape::Round, BracketShape::Round);
    return e;
}

ExprBuilder::Operand ExprBuilder::ParseName()
{
    // The first character is consumed whatever it is, so every name has at least one character.
    const int start = Pos++;
    while (IsNameChar(Cur()))
        ++Pos;
    const std::string name = EncodeUtf8(Text.substr(start - 1, Pos - start));
    // A following bracket makes the name a keyword or a function call; the "!(" form forces the
    // argument's brackets.
    if (Is('(') || Is(char(Control::RoundOpen))) {
        const bool forced = Is(char(Control::RoundOpen));
        ++Pos;
        Operand r = ParseKeyword(name, forced);
        Expect(')', "Очікується \")\"");
        return r;
    }
    // Trailing digits become a lower index, so x12 shows x with 12 below it.
    auto [rest, digits] = SplitDigits(name);
    if (digits.empty())
        return {MakeConstant(rest), 0};
    return {List(Make<ExprIndex>(Single(MakeConstant(rest)), DigitsIndex(digits), nullptr)), 0};
}

int ExprBuilder::GreekCode(const std::string& Name)
{
    // A name's position in the list gives its code, 913 plus the index. The empty entry never
    // matches but keeps the later names at their positions.
    static const char* const Letters[] = {
        "ALPHA", "BETA",   "GAMMA",   "DELTA", "EPSILON", "ZETA",    "ETA",  "THETA", "IOTA",
        "KAPPA", "LAMBDA", "MU",      "NU",    "XI",      "OMICRON", "PI",   "RHO",   "",
        "SIGMA", "TAU",    "UPSILON", "PHI",   "CHI",     "PSI",     "OMEGA"};
    const std::string upper = Upper(Name);
    // The values 1 and 2 lie below every letter code, so they can mark these two special names.
    if (upper == "PLAMBDA")
        return 1;
    if (upper == "NABLA")
        return 2;
    for (int i = 0; i < int(std::size(Letters)); ++i) {
        if (*Letters[i] && upper == Letters[i]) {
            // A lower-case first letter adds 32: "beta" gives 913 + 1 + 32 = 946, while "Beta"
            // gives 914.
            const bool small = !Name.empty() && Name[0] >= 'a' && Name[0] <= 'z';
            return 913 + i + (small ? 32 : 0);
        }
    }
    return 0;
}

ExprBuilder::ExprList ExprBuilder::MakeConstant(const std::string& Name)
{
    // Greek names are tried first; the other names are then matched case-insensitively.
    switch (const int greek = GreekCode(Name)) {
    case 0:
        break;
    case 1:
        return List(Make<ExprLambda>());
    case 2:
        return List(Make<ExprNabla>());
    default:
        return List(Make<ExprExtSymbol>(char16_t(greek)));
    }
    const std::string upper = Upper(Name);
    if (upper == "INF")
        return List(Make<ExprExtSymbol>(char16_t(8734)));
    if (upper == "PLANK")
        return List(Make<ExprPlank>());
    if (upper == "NIL")
        return List(Make<Expr>());
    if (upper == "COMMA")
        return List(Make<ExprComma>());
    if (upper == "CONST") {
        // CONST keeps the name as it was typed and adds a space of 3 after it.
        ExprList list = List(Make<ExprSimple>(Name));
        list.push_back(Make<ExprSpace>(3));
        return list;
    }
    if (upper == "ASTERIX")
        return List(Make<ExprAsterix>());
    if (upper == "MINUS")
        return List(Make<ExprExtSymbol>(char16_t(8722)));
    if (upper == "PARALLEL")
        return List(Sign(SignCode::Parallel));
    if (upper == "PERPENDICULAR")
        return List(Sign(SignCode::Perpendicular));
    if (upper == "ANGLE")
        return List(Sign(SignCode::Angle));
    if (upper == "EMPTY")
        return List(Make<ExprEmpty>());
    // Any other name that starts with a Latin letter is a variable; names starting with other
    // letters, such as Cyrillic ones, become plain text.
    if (IsLatin(static_cast<unsigned char>(Name[0])))
        return List(Make<ExprVar>(Name));
    return List(Make<ExprSimple>(Name));
}

// ---- Keywords

// A forced argument keeps its brackets whatever it holds.
ExprPtr ExprBuilder::Forced(ExprPtr e, bool forced)
{
    // An argument is marked as forced so it keeps its brackets; any other element is wrapped in
    // round brackets that no fraction removes.
    if (!forced)
        return e;
    if (auto* arg = dynamic_cast<ExprArgument*>(e.get())) {
        arg->ForceBrackets();
        return e;
    }
    return Make<ExprRound>(std::move(e));
}

ExprBuilder::Operand ExprBuilder::ParseKeyword(const std::string& Name, bool IsForced)
{
    // Each keyword reads its arguments as comma-separated elements after the opening bracket, and
    // ParseName consumes the closing bracket.
    const std::string k = Upper(Name);
    if (k == "SQRT")
        return {List(Make<ExprRoot>(ParseElement(1), nullptr)), 0};
    // Class 1 marks results that read as an operation, as for SQR, POW, LIM, STROKES and FACT, so
    // they get brackets when used as a base.
    if (k == "SQR")
        return {List(AddUpper(ParseElement(4), Make<ExprNumber>(2, false))), 1};
    if (k == "LOG") {
        // LOG reads the base and then the argument, and hangs the base below the function name as
        // it was typed.
        ExprPtr base = ParseElement(1);
        Separator(true);
        ExprPtr x = Forced(ParseElement(3), IsForced);
        auto name = Make<ExprIndex>(Make<ExprFuncName>(Name), std::move(base), nullptr);
        return {List(Make<ExprCommonFunc>(std::move(name), std::move(x))), 0};
    }
    if (k == "ABS")
        return {List(ParseElement(5)), 0};
    if (k == "POW" || k == "IND") {
        ExprPtr x = ParseElement(4);
        Separator(true);
        ExprPtr n = ParseElement(1);
        if (k == "IND")
            return {List(AddLower(std::move(x), std::move(n))), 0};
        return {List(AddUpper(std::move(x), std::move(n))), 1};
    }
    if (k == "ROOT") {
        ExprPtr n = ParseElement(1);
        Separator(true);
        return {List(Make<ExprRoot>(ParseElement(1), std::move(n))), 0};
    }
    if (k == "LIM") {
        ExprPtr s = ParseElement(1);
        Separator(true);
        ExprPtr x = Forced(ParseElement(3), IsForced);
        return {List(Make<ExprCommonFunc>(Make<ExprLim>(std::move(s)), std::move(x))), 1};
    }
    if (k == "FUNC") {
        ExprPtr f = ParseElement(1);
        Separator(true);
        // FUNC reads each argument as a list of its own until no comma follows, and joins them
        // with commas inside one forced argument.
        ExprList args = ParseList(0, false);
        while (Separator(false)) {
            args.push_back(Make<ExprComma>());
            Append(args, ParseList(0, false));
        }
        auto arg = std::make_unique<ExprArgument>(Link(std::move(args)));
        arg->ForceBrackets();
        return {List(Make<ExprCommonFunc>(std::move(f), std::move(arg))), 0};
    }
    if (k == "SPACE")
        return {List(Make<ExprSpace>(ClampCount(ReadInteger(false)))), 0};
    if (k == "DIFF" || k == "PDIFF" || k == "DIFFN" || k == "PDIFFN" || k == "DIFFR" ||
        k == "PDIFFR" || k == "DIFFRF" || k == "PDIFFRF")
        return {ParseDerivative(k), 0};
    if (k == "STRING")
        return {List(Make<ExprSimple>(ParseString())), 0};
    if (k == "STROKES") {
        ExprPtr x = ParseElement(4);
        // The stroke count is optional and defaults to 1.
        const int n = Separator(false) ? ReadInteger(false) : 1;
        return {List(AddUpper(std::move(x), Make<ExprStrokes>(ClampCount(n)))), 1};
    }
    if (k == "FACT") {
        ExprList list = List(ParseElement(4));
        list.push_back(Make<ExprSimple>("!"));
        return {std::move(list), 1};
    }
    if (k == "AT") {
        ExprPtr e = ParseElement(3);
        Separator(true);
        return {List(Make<ExprAtValue>(std::move(e), ParseElement(1))), 0};
    }
    static const std::pair<const char*, CapStyle> Caps[] = {{"LINE", CapStyle::Bar},
                                                            {"VECT", CapStyle::Arrow},
                                                            {"CAP", CapStyle::Hat},
                                                            {"TILDE", CapStyle::Tilde}};
    for (const auto& [keyword, style] : Caps)
        if (k == keyword)
            return {List(AddCap(ParseElement(1), style, 0)), 0};
    if (k == "POINTS") {
        ExprPtr x = ParseElement(1);
        const int n = Separator(false) ? ReadInteger(false) : 1;
        return {List(AddCap(std::move(x), CapStyle::Dots, ClampCount(n))), 0};
    }
    if (k == "STANDL" || k == "STANDC" || k == "STANDR") {
        // The keyword's last letter picks the alignment of the rows.
        const HAlign align = k == "STANDL"   ? HAlign::Left
                             : k == "STANDC" ? HAlign::Center
                                             : HAlign::Right;
        return {List(Make<ExprStand>(Link(ParseRows()), align)), 0};
    }
    if (k == "MATRIX") {
        // The column and row counts come first, clamped to 0..MaxCount, followed by the cells.
        const int columns = std::clamp(ReadInteger(false), 0, MaxCount);
        Separator(true);
        const int rows = std::clamp(ReadInteger(false), 0, MaxCount);
        Separator(true);
        return {List(Make<ExprMatrix>(Link(ParseRows()), columns, rows)), 0};
    }
    if (k == "SUMMA" || k == "PROD" || k == "CIRC" || k == "INT" || k == "INTM")
        return {List(ParseBigOperator(k, IsForced)), 0};
    if (k == "CASE")
        return {List(Make<ExprCase>(Link(ParseRows()))), 0};
    if (k == "COMMA") {
        ExprList list = List(Make<ExprComma>());
        list.push_back(Make<ExprSpace>(ClampCount(ReadInteger(false))));
        return {std::move(list), 0};
    }
    if (k == "BRACKETS")
        return {List(ParseBrackets()), 0};
    if (k == "SYSTEM") {
        // SYSTEM is a left-aligned stack with a brace on the left and nothing on the right.
        auto stand = Make<ExprStand>(Link(ParseRows()), HAlign::Left);
        return {
            List(Make<ExprBracketed>(std::move(stand), BracketShape::Brace, BracketShape::None)),
            0};
    }
    if (k == "NUM") {
        const long double v = ReadReal(true);
        // Any value not given keeps its default, and each value is read only after the one before
        // it.
        int p = 4, d = 4, t = 2;
        if (Separator(false)) {
            p = ReadInteger(true);
            if (Separator(false)) {
                d = ReadInteger(true);
                if (Separator(false))
                    t = ReadInteger(true);
            }
        }
        // Beyond 18 digits a double has nothing more to show.
        return {
            List(Make<ExprExpNumber>(v, std::clamp(p, 0, 18), std::clamp(d, 0, 18), ClampCount(t))),
            0};
    }
    if (k == "SYMBOL") {
        const int code = ReadInteger(true);
        // A code outside 0..0xFFFF shows as the Unicode replacement character U+FFFD.
        return {List(Make<ExprExtSymbol>(code >= 0 && code <= 0xFFFF ? char16_t(code)
                                                                     : char16_t(0xFFFD))),
                0};
    }
    if (k == "ANGLE") {
        ExprList list = List(Sign(SignCode::Angle));
        list.push_back(Make<ExprSimple>(ParseString()));
        return {std::move(list), 0};
    }
    // Any name not listed above is treated as a function call.
    return ParseCall(Name, IsForced);
}

// Any other name followed by a bracket is a function applied to its arguments.
ExprBuilder::Operand ExprBuilder::ParseCall(const std::string& Name, bool IsForced)
{
    // The argument is read before the name is examined, and ParseName consumes the closing
    // bracket.
    auto arg = std::make_unique<ExprArgument>(Link(ParseList(0, true)));
    if (IsForced)
        arg->ForceBrackets();
    // Trailing digits of the name become a lower index, added to the finished function through
    // AddLower.
    auto [rest, digits] = SplitDigits(Name);
    ExprPtr f;
    // Greek names, lambda and nabla become a symbol applied as a function; any other name becomes
    // an ExprFunc with that name.
    switch (const int greek = GreekCode(rest)) {
    case 0:
        f = Make<ExprFunc>(rest, std::move(arg));
        break;
    case 1:
        f = Make<ExprCommonFunc>(Make<ExprLambda>(), std::move(arg));
        break;
    case 2:
        f = Make<ExprCommonFunc>(Make<ExprNabla>(), std::move(arg));
        break;
    default:
        f = Make<ExprCommonFunc>(Make<ExprExtSymbol>(char16_t(greek)), std::move(arg));
    }
    if (!digits.empty())
        f = AddLower(std::move(f), DigitsIndex(digits));
    return {List(std::move(f)), 0};
}

// Rows, cells or members: elements separated by commas.
ExprBuilder::ExprList ExprBuilder::ParseRows()
{
    // At least one element is always read, so the list is never empty.
    ExprList rows = List(ParseElement(1));
    while (Separator(false))
        rows.push_back(ParseElement(1));
    return rows;
}

ExprPtr ExprBuilder::ParseBigOperator(const std::string& Keyword, bool IsForced)
{
    int count = 1;
    // INTM reads its integral count before the integrand.
    if (Keyword == "INTM") {
        count = ClampCount(ReadInteger(false));
        Separator(true);
    }
    ExprPtr x = Forced(ParseElement(3), IsForced);
    ExprPtr lower, upper;
    // Both limits are optional, and an upper limit can only be given after a lower one.
    if (Separator(false)) {
        lower = ParseElement(1);
        if (Separator(false))
            upper = ParseElement(1);
    }
    if (Keyword == "SUMMA")
        return Make<ExprSumma>(std::move(x), std::move(lower), std::move(upper));
    if (Keyword == "PROD")
        return Make<ExprProd>(std::move(x), std::move(lower), std::move(upper));
    if (Keyword == "CIRC")
        return Make<ExprCirc>(std::move(x), std::move(lower), std::move(upper));
    return Make<ExprIntegral>(std::move(x), count, std::move(lower), std::move(upper));
}

// DIFF and its relatives: Keyword is upper case.
ExprBuilder::ExprList ExprBuilder::ParseDerivative(const std::string& Keyword)
{
    const bool partial = Keyword[0] == 'P';
    // "PDIFF" has five characters and "DIFF" has four, so the remainder names the variant.
    const std::string kind = Keyword.substr(partial ? 5 : 4); // "", "N", "R" or "RF"
    auto dee = [partial]() -> ExprPtr {
        if (partial)
            return Make<ExprExtSymbol>(PartialSign);
        return Make<ExprVar>("d");
    };
    // d, or d raised to the order when it is given.
    auto raised = [this](ExprPtr e, ExprPtr order) {
        return order ? AddUpper(std::move(e), std::move(order)) : std::move(e);
    };

    ExprPtr f;
    if (kind == "RF") {
        f = ParseElement(4);
        Separator(true);
    }
    ExprPtr x = ParseElement(4);
    // DIFF gives d followed by x raised to the order, and DIFFN gives d raised to the order
    // followed by x. Both start with a space of 4.
    if (kind.empty() || kind == "N") {
        ExprPtr n;
        if (Separator(false))
            n = ParseElement(kind.empty() ? 1 : 4);
        ExprList list = List(Make<ExprSpace>(4));
        if (kind.empty()) {
            list.push_back(dee());
            list.push_back(raised(std::move(x), std::move(n)));
        } else {
            list.push_back(raised(dee(), std::move(n)));
            list.push_back(std::move(x));
        }
        return list;
    }
    // The order stands twice, so its text is read twice.
    ExprPtr n1, n2;
    if (Separator(false)) {
        // Pos is rewound so that the same text is parsed into two separate trees, one for each
        // place the order appears.
        const int start = Pos;
        n1 = ParseElement(1);
        Pos = start;
        n2 = ParseElement(1);
    }
    // DIFFR and DIFFRF build a fraction: d raised to the order, followed by f when given, over d
    // and x raised to the order.
    ExprList top = List(raised(dee(), std::move(n1)));
    if (f)
        top.push_back(std::move(f));
    ExprList bottom = List(dee());
    bottom.push_back(raised(std::move(x), std::move(n2)));
    return List(Make<ExprRatio>(Single(std::move(top)), Single(std::move(bottom))));
}

ExprPtr ExprBuilder::ParseBrackets()
{
    BracketShape kinds[2] = {BracketShape::None, BracketShape::None};
    // The two characters after the bracket give the left and right shapes. A character that is not
    // a bracket gives None but is still consumed.
    for (BracketShape& kind : kinds) {
        if (AtEnd()) {
            Error("Незавершённая строка");
            break;
        }
        kind = BracketKind(Cur());
        ++Pos;
    }
    Separator(true);
    // A mandatory comma comes before the framed element.
    return Make<ExprBracketed>(ParseElement(1), kinds[0], kinds[1]);
}

// ---- Separators, strings and numbers

bool ExprBuilder::Separator(bool Mandatory)
{
    // A separating comma also swallows the spaces after it, short of the last character.
    if (Is(',')) {
        ++Pos;
        while (Is(' ') && Pos < int(Text.size()))
            ++Pos;
        return true;
    }
    // A missing mandatory comma is reported but nothing is skipped, so the caller reads on from
    // Pos.
    if (Mandatory)
        Error("Очікується \",\" в позиції " + std::to_string(Pos));
    return false;
}

std::string ExprBuilder::ParseString()
{
    std::u32string s;
    // Quoted text ends at a lone quote, and a doubled quote stands for one quote, so "a""b" gives
    // a"b. Unquoted text runs up to the closing bracket, which is left in place.
    if (Is('"')) {
        ++Pos;
        for (;;) {
            if (AtEnd()) {
                Error("Незавершённая строка");
                break;
            }
            if (Is('"')) {
                ++Pos;
                if (!Is('"'))
                    break;
            }
            s += Text[Pos - 1];
            ++Pos;
        }
        return EncodeUtf8(s);
    }
    while (!AtEnd() && !Is(')'))
        s += Text[Pos++ - 1];
    if (AtEnd())
        Error("Незавершённая строка");
    return EncodeUtf8(s);
}

// The longest integer prefix at Pos, 0 when there is none.
int ExprBuilder::ReadInteger(bool Required)
{
    if (Required && !IsDigit(Cur()))
        Error("Очікується цифра в позиції " + std::to_string(Pos));
    // p counts like Pos, so Text[p] is the character after the one at Pos. A sign counts only when
    // a digit follows it.
    int p = Pos;
    const bool negative = Is('-');
    if ((negative || Is('+')) && p < int(Text.size()) && IsDigit(int(Text[p])))
        ++p;
    else if (!IsDigit(Cur()))
        return 0;
    long long value = 0;
    for (; p <= int(Text.size()) && IsDigit(int(Text[p - 1])); ++p)
        value = std::min<long long>(value * 10 + (Text[p - 1] - U'0'), INT_MAX);
    Pos = p;
    return int(negative ? -value : value);
}

// The longest prefix at Pos that forms a real number: digits, a point and digits, an
// exponent letter with an optional sign and digits. 0 when there is none.
long double ExprBuilder::ReadReal(bool Required)
{
    if (Required && !IsDigit(Cur()))
        Error("Очікується цифра в позиції " + std::to_string(Pos));
    const std::size_t n = Text.size();
    // start and i are 0-based indices into Text, unlike Pos.
    const std::size_t start = std::size_t(Pos - 1);
    std::size_t i = start;
    auto digits = [&] {
        const std::size_t from = i;
        while (i < n && IsDigit(int(Text[i])))
            ++i;
        return i > from;
    };
    bool mantissa = digits();
    // A point counts when digits stand on either side of it, so "5." and ".5" are both read. A
    // lone point is given back, and the result is 0.
    if (i < n && Text[i] == '.') {
        const std::size_t point = i++;
        if (!digits() && !mantissa)
            i = point;
        else
            mantissa = true;
    }
    if (!mantissa)
        return 0;
    // The exponent is taken only when digits follow the letter and its optional sign; in "2e" the
    // e is left to be read as a name.
    if (i < n && (Text[i] == 'e' || Text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (Text[j] == '+' || Text[j] == '-'))
            ++j;
        if (j < n && IsDigit(int(Text[j]))) {
            i = j;
            digits();
        }
    }
    // Pos goes back to 1-based counting, just past the last character read.
    Pos = int(i) + 1;
    double v = 0;
    const std::string s = EncodeUtf8(Text.substr(start, i - start)); // ASCII
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large shows as infinity; too small as zero.
        const auto e = s.find_first_of("eE");
        // A negative exponent marks a value that is too small rather than too large.
        const bool tiny = e != std::string::npos && e + 1 < s.size() && s[e + 1] == '-';
        return tiny ? 0.0L : HUGE_VALL;
    }
    return v;
}

// ---- Indices and accents

ExprPtr ExprBuilder::AddUpper(ExprPtr base, ExprPtr x)
{
    // An upper index on a function goes on its name; only when the name already has an upper index
    // is the whole function wrapped.
    if (auto* f = dynamic_cast<ExprCommonFunc*>(base.get())) {
        // The power of a function goes on its name: sin²x.
        auto* name = dynamic_cast<ExprIndex*>(f->Child.get());
        if (!name) {
            f->SetChild(Make<ExprIndex>(f->CutOffChild(), nullptr, std::move(x)));
            return base;
        }
        if (!name->Upper) {
            name->SetTwin(2, std::move(x));
            return base;
        }
    } else if (auto* index = dynamic_cast<ExprIndex*>(base.get()); index && !index->Upper) {
        // An index that has only a lower part takes the upper one in slot 2, so x_1^2 becomes one
        // element with both indices.
        index->SetTwin(2, std::move(x));
        return base;
    }
    return Make<ExprIndex>(std::move(base), nullptr, std::move(x));
}

ExprPtr ExprBuilder::AddLower(ExprPtr base, ExprPtr x)
{
    // This mirrors AddUpper, using slot 1 for the lower index.
    if (auto* f = dynamic_cast<ExprCommonFunc*>(base.get())) {
        auto* name = dynamic_cast<ExprIndex*>(f->Child.get());
        if (!name) {
            f->SetChild(Make<ExprIndex>(f->CutOffChild(), std::move(x), nullptr));
            return base;
        }
        if (!name->Lower) {
            name->SetTwin(1, std::move(x));
            return base;
        }
    } else if (auto* index = dynamic_cast<ExprIndex*>(base.get()); index && !index->Lower) {
        index->SetTwin(1, std::move(x));
        return base;
    }
    return Make<ExprIndex>(std::move(base), std::move(x), nullptr);
}

ExprPtr ExprBuilder::AddCap(ExprPtr base, CapStyle style, int count)
{
    // On a function the accent goes on its name; on an index without an upper index it
    // goes on the base, so that the index stays outside the accent. The element that
    // takes the accent is found first, so that only it changes its parent.
    ExprParent* holder = nullptr;
    // The walk goes down through functions and through indices without an upper part; the deepest
    // one passed gets the accent on its child.
    for (Expr* e = base.get(); e;) {
        auto* index = dynamic_cast<ExprIndex*>(e);
        if (!dynamic_cast<ExprCommonFunc*>(e) && !(index && !index->Upper))
            break;
        holder = static_cast<ExprParent*>(e);
        e = holder->Child.get();
    }
    // When the base is neither kind, the accent wraps the base itself.
    if (!holder)
        return Make<ExprCap>(std::move(base), style, count);
    holder->SetChild(Make<ExprCap>(holder->CutOffChild(), style, count));
    return base;
}

} // namespace tolvanta
