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

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <utility>

namespace tolvanta {

namespace {

// The control characters of the preprocessed markup.
enum : unsigned char {
    chNotEqual = 1,
    chGreaterEqual = 2,
    chLessEqual = 3,
    chMuchGreater = 4,
    chMuchLess = 5,
    chArrow = 6,
    chApprox = 7,
    chPlusMinus = 8,
    chMinusPlus = 9,
    chIdentical = 10,
    chDivide = 11,
    chCross = 12,
    chEllipsis = 13,
    chGreaterSimilar = 14,
    chLessSimilar = 15,
    chSlash = 16,
    chRoundOpen = 17,
    chDot = 18,
    chJuxtapose = 19,
    chEqualSimilar = 20,
};

struct TDigraph {
    char First, Second;
    unsigned char Code;
};

constexpr TDigraph Digraphs[] = {
    {'!', '(', chRoundOpen},    {'*', '*', chJuxtapose},   {'*', '+', chCross},
    {'*', '.', chDot},          {'+', '-', chPlusMinus},   {'-', '+', chMinusPlus},
    {'-', '>', chArrow},        {'/', '+', chDivide},      {'/', '/', chSlash},
    {'<', '<', chMuchLess},     {'<', '=', chLessEqual},   {'<', '>', chNotEqual},
    {'<', '~', chLessSimilar},  {'=', '=', chIdentical},   {'=', '~', chEqualSimilar},
    {'>', '=', chGreaterEqual}, {'>', '>', chMuchGreater}, {'>', '~', chGreaterSimilar},
    {'~', '~', chApprox},
};

// Sign codes of the relation characters; 0 for any other character.
char16_t RelationSign(int c)
{
    switch (c) {
    case '<':
    case '=':
    case '>':
    case '~':
        return char16_t(c);
    case chNotEqual:
        return 8800;
    case chGreaterEqual:
        return 8805;
    case chLessEqual:
        return 8804;
    case chArrow:
        return 8594;
    case chApprox:
        return 8776;
    case chIdentical:
        return 8801;
    case chMuchLess:
        return scMuchLess;
    case chMuchGreater:
        return scMuchGreater;
    case chLessSimilar:
        return scLessSimilar;
    case chGreaterSimilar:
        return scGreaterSimilar;
    case chEqualSimilar:
        return scEqualSimilar;
    }
    return 0;
}

char16_t SumSign(int c)
{
    switch (c) {
    case '+':
        return '+';
    case '-':
        return 8722;
    case chPlusMinus:
        return scPlusMinus;
    case chMinusPlus:
        return scMinusPlus;
    }
    return 0;
}

// Operators that place the next factor in the numerator as it is: the sign shown
// between, 0 for plain juxtaposition, -1 for any other character.
int InlineSign(int c)
{
    switch (c) {
    case chDivide:
        return 247;
    case chCross:
        return 215;
    case chSlash:
        return '/';
    case chDot:
        return 183;
    case chJuxtapose:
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

// Cyrillic letters of code page 1251: А..я and Ё, Є, Ї, І, і, ё, є.
bool IsCyrillic(int c)
{
    return c >= 192 || c == 168 || c == 170 || c == 175 || c == 178 || c == 179 || c == 184 ||
           c == 186;
}

bool IsNameChar(int c)
{
    return IsDigit(c) || IsLatin(c) || IsCyrillic(c);
}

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
    std::size_t i = name.size();
    while (i > 1 && IsDigit(static_cast<unsigned char>(name[i - 1])))
        --i;
    return {name.substr(0, i), name.substr(i)};
}

// The lowered number of a name's trailing digits; digits beyond a 32-bit integer are
// shown as they stand, without their leading zeros.
TExprPtr DigitsIndex(const std::string& digits)
{
    const auto first = digits.find_first_not_of('0');
    const std::string significant = first == std::string::npos ? "0" : digits.substr(first);
    int value = 0;
    const auto res =
        std::from_chars(significant.data(), significant.data() + significant.size(), value);
    if (res.ec == std::errc())
        return std::make_unique<TExprNumber>(value, false);
    return std::make_unique<TExprSimple>(significant);
}

std::uint8_t BracketKind(int c)
{
    switch (c) {
    case '(':
    case ')':
        return bkRound;
    case '[':
    case ']':
        return bkSquare;
    case '{':
    case '}':
        return bkBrace;
    case '|':
        return bkBar;
    }
    return bkNone;
}

template <class T, class... A> TExprPtr Make(A&&... args)
{
    return std::make_unique<T>(std::forward<A>(args)...);
}

TExprPtr Sign(char16_t code)
{
    return Make<TExprSign>(code);
}

bool IsPlainChain(TExprClass* e)
{
    // Chains whose brackets are not drawn for their own sake: a list, a function
    // argument, a power's base. Explicit brackets stay as the user wrote them.
    if (!dynamic_cast<TExprChain*>(e))
        return false;
    auto* b = dynamic_cast<TExprBracketed*>(e);
    return !b || dynamic_cast<TExprArgument*>(e) || dynamic_cast<TExprBase*>(e);
}

} // namespace

// ---- Preprocessing

std::string PreprocessMarkup(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i + 1 < n) {
        if (s[i] == ' ' && s[i + 1] == '&' && i + 2 < n && s[i + 2] == ' ') {
            out += '&';
            i += 3;
            continue;
        }
        const auto d =
            std::find_if(std::begin(Digraphs), std::end(Digraphs), [&](const TDigraph& g) {
                return g.First == s[i] && g.Second == s[i + 1];
            });
        if (d != std::end(Digraphs)) {
            out += char(d->Code);
            i += 2;
            continue;
        }
        if (s[i] == ',' || s[i] == '.') {
            if (i + 2 < n && s[i + 1] == '.' && s[i + 2] == '.') {
                out += char(chEllipsis);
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

TExprPtr TExprBuilder::BuildExpr(std::string_view Markup)
{
    Text = PreprocessMarkup(Markup) + ' ';
    Pos = 1;
    NoPostfix = false;
    Depth = 0;
    return Single(ParseList(1, true));
}

void TExprBuilder::Error(const std::string& message)
{
    if (OnError)
        OnError(message);
}

void TExprBuilder::Expect(char c, const char* message)
{
    if (Is(c))
        ++Pos;
    else
        Error(message);
}

// ---- Lists of elements

TExprBuilder::TExprList TExprBuilder::List(TExprPtr e)
{
    TExprList list;
    list.push_back(std::move(e));
    return list;
}

void TExprBuilder::Append(TExprList& list, TExprList more)
{
    for (TExprPtr& e : more)
        list.push_back(std::move(e));
}

// Joins the elements into one sibling list through their Next links.
TExprPtr TExprBuilder::Link(TExprList items)
{
    TExprPtr head;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        (*it)->Next = std::move(head);
        head = std::move(*it);
    }
    return head;
}

// One element for a place that holds one: a list of several becomes a chain.
TExprPtr TExprBuilder::Single(TExprList items)
{
    if (items.empty())
        return Make<TExprClass>();
    if (items.size() == 1)
        return std::move(items.front());
    return Make<TExprChain>(Link(std::move(items)));
}

TExprPtr TExprBuilder::Wrap(int Kind, TExprList items, int Class)
{
    const bool several = items.size() > 1;
    switch (Kind) {
    case 2:
        return Make<TExprRound>(Link(std::move(items)));
    case 3:
        return several ? Make<TExprArgument>(Link(std::move(items))) : Single(std::move(items));
    case 4:
        if (several)
            return Make<TExprBase>(Link(std::move(items)));
        if (Class % 2 == 1)
            return Make<TExprBracketed>(Single(std::move(items)), bkRound, bkRound);
        return Single(std::move(items));
    case 5:
        return Make<TExprBracketed>(Link(std::move(items)), bkBar, bkBar);
    case 6:
        return Make<TExprBracketed>(Link(std::move(items)), bkSquare, bkSquare);
    case 7:
        return Make<TExprBracketed>(Link(std::move(items)), bkBrace, bkBrace);
    }
    return Single(std::move(items));
}

// ---- Grammar

TExprBuilder::TExprList TExprBuilder::ParseList(int Kind, bool Commas)
{
    // The operand of a lower index takes no postfix operators, but a bracketed list
    // inside it is an expression of its own.
    const bool noPostfix = std::exchange(NoPostfix, false);
    TOperand first = ParseRelation();
    TExprList items = std::move(first.Items);
    for (;;) {
        if (Is('&')) {
            ++Pos;
        } else if (Commas && Is(',')) {
            ++Pos;
            items.push_back(Make<TExprComma>());
            items.push_back(Make<TExprSpace>(7));
            while (Is(' ') && Pos < int(Text.size()))
                ++Pos;
        } else {
            break;
        }
        Append(items, ParseRelation().Items);
    }
    NoPostfix = noPostfix;
    if (Kind == 0)
        return items;
    return List(Wrap(Kind, std::move(items), first.Class));
}

TExprBuilder::TOperand TExprBuilder::ParseRelation()
{
    TOperand r = ParseSum();
    while (const char16_t code = RelationSign(Cur())) {
        ++Pos;
        r.Items.push_back(Sign(code));
        Append(r.Items, ParseSum().Items);
        r.Class = 1;
    }
    return r;
}

TExprBuilder::TOperand TExprBuilder::ParseSum()
{
    TOperand r = ParseProduct();
    while (const char16_t code = SumSign(Cur())) {
        ++Pos;
        r.Items.push_back(Sign(code));
        TOperand term = ParseProduct();
        if (term.Class == 3)
            r.Items.push_back(Make<TExprBracketed>(Link(std::move(term.Items)), bkRound, bkRound));
        else
            Append(r.Items, std::move(term.Items));
        r.Class = 1;
    }
    return r;
}

// Every "*" factor goes into the numerator and every "/" factor into the denominator.
TExprBuilder::TOperand TExprBuilder::ParseProduct()
{
    TOperand first = ParseFactor();
    TExprList numerator = std::move(first.Items), denominator;
    int factors = 1;
    for (;; ++factors) {
        const int c = Cur();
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
    if (denominator.empty())
        return {std::move(numerator), factors == 1 ? first.Class : 0};
    return {List(Fraction(std::move(numerator), std::move(denominator))), 1};
}

TExprPtr TExprBuilder::Fraction(TExprList numerator, TExprList denominator)
{
    auto side = [](TExprList items) {
        TExprPtr e = Single(std::move(items));
        // A side in round brackets on both sides shows without them; a bracketed
        // base carrying an index is not a TExprBracketed and keeps them.
        if (auto* b = dynamic_cast<TExprBracketed*>(e.get())) {
            const int flags = b->JoinFlags();
            if ((flags & jfRoundBrackets) && (flags & jfBrackets))
                b->RemoveBrackets();
        }
        return e;
    };
    return Make<TExprRatio>(side(std::move(numerator)), side(std::move(denominator)));
}

// Joins a factor to a product so that it reads as written on paper: juxtaposition
// where the neighbours allow it, numbers in front and multiplied together, a centred
// dot otherwise.
void TExprBuilder::MultiplyBy(TExprList& list, TExprList factor)
{
    if (factor.empty())
        return;
    if (list.empty()) {
        list = std::move(factor);
        return;
    }
    if ((list.back()->JoinFlags() & jfFactorMayFollow) &&
        (factor.front()->JoinFlags() & jfMayFollowFactor)) {
        Append(list, std::move(factor));
        return;
    }
    if ((factor.back()->JoinFlags() & jfFactorMayFollow) &&
        (list.front()->JoinFlags() & jfMayFollowFactor)) {
        Append(factor, std::move(list));
        list = std::move(factor);
        return;
    }
    auto* a = dynamic_cast<TExprNumber*>(list.front().get());
    auto* b = dynamic_cast<TExprNumber*>(factor.back().get());
    // A product that leaves the range of reals is not folded: the numbers stay apart.
    if (a && b && std::isfinite(double(a->Value * b->Value))) {
        b->SetNumber(b->Value * a->Value);
        list.erase(list.begin());
        Append(factor, std::move(list));
        list = std::move(factor);
        return;
    }
    if ((factor.front()->JoinFlags() & jfMayFollowFactor) &&
        (factor.back()->JoinFlags() & jfFactorMayFollow)) {
        for (std::size_t i = 0; i + 1 < list.size(); ++i) {
            if ((list[i]->JoinFlags() & jfFactorMayFollow) &&
                (list[i + 1]->JoinFlags() & jfMayFollowFactor)) {
                list.insert(list.begin() + std::ptrdiff_t(i + 1),
                            std::make_move_iterator(factor.begin()),
                            std::make_move_iterator(factor.end()));
                return;
            }
        }
    }
    list.push_back(Sign(CentredDot));
    Append(list, std::move(factor));
}

TExprBuilder::TOperand TExprBuilder::ParseFactor()
{
    if (AtEnd() || Depth >= MaxDepth)
        return {List(Make<TExprClass>()), 0};
    ++Depth;
    TOperand r;
    const int c = Cur();
    if (const char16_t sign = c == '-' ? char16_t(8722) : SumSign(c)) {
        ++Pos;
        r.Items = List(Sign(sign));
        Append(r.Items, ParseFactor().Items);
        r.Class = c == '-' ? 0 : 3;
    } else if (c == chEllipsis) {
        ++Pos;
        r.Items = List(Make<TExprExtSymbol>(char16_t(8230)));
    } else if (c == chRoundOpen) {
        ++Pos;
        r.Items = ParseList(2, true);
        Expect(')', "Очікується \")\"");
    } else if (c == '(') {
        ++Pos;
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
        r.Items = List(AddCap(Single(ParseFactor().Items), csArrow, 0));
    } else if (IsDigit(c)) {
        r.Items = List(Make<TExprNumber>(ReadReal(false), false));
    } else if (c == '#') {
        ++Pos;
        r.Items = List(Make<TExprNumber>(ReadReal(true), true));
    } else {
        if (c != ' ' && !IsLatin(c) && !IsCyrillic(c))
            Error("Неприпустимий символ в позиції " + std::to_string(Pos));
        r = ParseName();
    }
    if (!NoPostfix)
        ParsePostfix(r);
    --Depth;
    return r;
}

void TExprBuilder::ParsePostfix(TOperand& factor)
{
    // Each operator wraps the factor once more and counts as one level of nesting for
    // the operands read after it, so a run of them ends where nested operands would and
    // the tree stays shallow.
    const int depth = Depth;
    while (Depth < MaxDepth && ParsePostfixOperator(factor))
        ++Depth;
    Depth = depth;
}

// One postfix operator at Pos applied to the factor; false when there is none.
bool TExprBuilder::ParsePostfixOperator(TOperand& factor)
{
    if (Is('!')) {
        ++Pos;
        if (factor.Items.size() == 1)
            factor.Items = List(PostfixBase(std::move(factor.Items), false));
        factor.Items.push_back(Make<TExprSimple>("!"));
    } else if (Is('^')) {
        ++Pos;
        TExprPtr exponent = Single(ParseFactor().Items);
        if (auto* arg = dynamic_cast<TExprArgument*>(exponent.get()))
            arg->RemoveBrackets();
        factor.Items =
            List(AddUpper(PostfixBase(std::move(factor.Items), true), std::move(exponent)));
        factor.Class = 1;
    } else if (Is('_')) {
        ++Pos;
        NoPostfix = true;
        TExprPtr index = Single(ParseFactor().Items);
        NoPostfix = false;
        if (auto* arg = dynamic_cast<TExprArgument*>(index.get()))
            arg->RemoveBrackets();
        factor.Items =
            List(AddLower(PostfixBase(std::move(factor.Items), false), std::move(index)));
    } else if (Is('`')) {
        int count = 0;
        for (; Is('`'); ++Pos)
            ++count;
        factor.Items = List(AddUpper(PostfixBase(std::move(factor.Items), true),
                                     Make<TExprStrokes>(ClampCount(count))));
    } else {
        return false;
    }
    return true;
}

// A list of several members shows in round brackets when it becomes a base, so
// (a+b)^2 keeps its brackets.
TExprPtr TExprBuilder::BracketChain(TExprPtr e)
{
    auto* chain = dynamic_cast<TExprChain*>(e.get());
    if (!IsPlainChain(e.get()) || !chain->Son || !chain->Son->Next)
        return e;
    return Make<TExprBracketed>(chain->CutOffSon(), bkRound, bkRound);
}

// The base of a postfix operator. A fraction, and for an upper index a base that has
// one already, are bracketed too: a²³ or a fraction with a raised 2 would read as a
// different formula than (a²)³ and (a/b)².
TExprPtr TExprBuilder::PostfixBase(TExprList items, bool Upper)
{
    TExprPtr e = BracketChain(Single(std::move(items)));
    auto* index = dynamic_cast<TExprIndex*>(e.get());
    if (dynamic_cast<TExprRatio*>(e.get()) || (Upper && index && index->Upper))
        return Make<TExprBracketed>(std::move(e), bkRound, bkRound);
    return e;
}

TExprBuilder::TOperand TExprBuilder::ParseName()
{
    const int start = Pos++;
    while (IsNameChar(Cur()))
        ++Pos;
    const std::string name = Text.substr(start - 1, Pos - start);
    if (Is('(') || Is(char(chRoundOpen))) {
        const bool forced = Is(char(chRoundOpen));
        ++Pos;
        TOperand r = ParseKeyword(name, forced);
        Expect(')', "Очікується \")\"");
        return r;
    }
    auto [rest, digits] = SplitDigits(name);
    if (digits.empty())
        return {MakeConstant(rest), 0};
    return {List(Make<TExprIndex>(Single(MakeConstant(rest)), DigitsIndex(digits), nullptr)), 0};
}

int TExprBuilder::GreekCode(const std::string& Name)
{
    static const char* const Letters[] = {
        "ALPHA", "BETA",   "GAMMA",   "DELTA", "EPSILON", "ZETA",    "ETA",  "THETA", "IOTA",
        "KAPPA", "LAMBDA", "MU",      "NU",    "XI",      "OMICRON", "PI",   "RHO",   "",
        "SIGMA", "TAU",    "UPSILON", "PHI",   "CHI",     "PSI",     "OMEGA"};
    const std::string upper = Upper(Name);
    if (upper == "PLAMBDA")
        return 1;
    if (upper == "NABLA")
        return 2;
    for (int i = 0; i < int(std::size(Letters)); ++i) {
        if (*Letters[i] && upper == Letters[i]) {
            const bool small = !Name.empty() && Name[0] >= 'a' && Name[0] <= 'z';
            return 913 + i + (small ? 32 : 0);
        }
    }
    return 0;
}

TExprBuilder::TExprList TExprBuilder::MakeConstant(const std::string& Name)
{
    switch (const int greek = GreekCode(Name)) {
    case 0:
        break;
    case 1:
        return List(Make<TExprLambda>());
    case 2:
        return List(Make<TExprNabla>());
    default:
        return List(Make<TExprExtSymbol>(char16_t(greek)));
    }
    const std::string upper = Upper(Name);
    if (upper == "INF")
        return List(Make<TExprExtSymbol>(char16_t(8734)));
    if (upper == "PLANK")
        return List(Make<TExprPlank>());
    if (upper == "NIL")
        return List(Make<TExprClass>());
    if (upper == "COMMA")
        return List(Make<TExprComma>());
    if (upper == "CONST") {
        TExprList list = List(Make<TExprSimple>(Name));
        list.push_back(Make<TExprSpace>(3));
        return list;
    }
    if (upper == "ASTERIX")
        return List(Make<TExprAsterix>());
    if (upper == "MINUS")
        return List(Make<TExprExtSymbol>(char16_t(8722)));
    if (upper == "PARALLEL")
        return List(Sign(scParallel));
    if (upper == "PERPENDICULAR")
        return List(Sign(scPerpendicular));
    if (upper == "ANGLE")
        return List(Sign(scAngle));
    if (upper == "EMPTY")
        return List(Make<TExprEmpty>());
    if (IsLatin(static_cast<unsigned char>(Name[0])))
        return List(Make<TExprVar>(Name));
    return List(Make<TExprSimple>(Name));
}

// ---- Keywords

// A forced argument keeps its brackets whatever it holds.
TExprPtr TExprBuilder::Forced(TExprPtr e, bool forced)
{
    if (!forced)
        return e;
    if (auto* arg = dynamic_cast<TExprArgument*>(e.get())) {
        arg->ForceBrackets();
        return e;
    }
    return Make<TExprRound>(std::move(e));
}

TExprBuilder::TOperand TExprBuilder::ParseKeyword(const std::string& Name, bool IsForced)
{
    const std::string k = Upper(Name);
    if (k == "SQRT")
        return {List(Make<TExprRoot>(ParseElement(1), nullptr)), 0};
    if (k == "SQR")
        return {List(AddUpper(ParseElement(4), Make<TExprNumber>(2, false))), 1};
    if (k == "LOG") {
        TExprPtr base = ParseElement(1);
        Separator(true);
        TExprPtr x = Forced(ParseElement(3), IsForced);
        auto name = Make<TExprIndex>(Make<TExprFuncName>(Name), std::move(base), nullptr);
        return {List(Make<TExprCommonFunc>(std::move(name), std::move(x))), 0};
    }
    if (k == "ABS")
        return {List(ParseElement(5)), 0};
    if (k == "POW" || k == "IND") {
        TExprPtr x = ParseElement(4);
        Separator(true);
        TExprPtr n = ParseElement(1);
        if (k == "IND")
            return {List(AddLower(std::move(x), std::move(n))), 0};
        return {List(AddUpper(std::move(x), std::move(n))), 1};
    }
    if (k == "ROOT") {
        TExprPtr n = ParseElement(1);
        Separator(true);
        return {List(Make<TExprRoot>(ParseElement(1), std::move(n))), 0};
    }
    if (k == "LIM") {
        TExprPtr s = ParseElement(1);
        Separator(true);
        TExprPtr x = Forced(ParseElement(3), IsForced);
        return {List(Make<TExprCommonFunc>(Make<TExprLim>(std::move(s)), std::move(x))), 1};
    }
    if (k == "FUNC") {
        TExprPtr f = ParseElement(1);
        Separator(true);
        TExprList args = ParseList(0, false);
        while (Separator(false)) {
            args.push_back(Make<TExprComma>());
            Append(args, ParseList(0, false));
        }
        auto arg = std::make_unique<TExprArgument>(Link(std::move(args)));
        arg->ForceBrackets();
        return {List(Make<TExprCommonFunc>(std::move(f), std::move(arg))), 0};
    }
    if (k == "SPACE")
        return {List(Make<TExprSpace>(ClampCount(ReadInteger(false)))), 0};
    if (k == "DIFF" || k == "PDIFF" || k == "DIFFN" || k == "PDIFFN" || k == "DIFFR" ||
        k == "PDIFFR" || k == "DIFFRF" || k == "PDIFFRF")
        return {ParseDerivative(k), 0};
    if (k == "STRING")
        return {List(Make<TExprSimple>(ParseString())), 0};
    if (k == "STROKES") {
        TExprPtr x = ParseElement(4);
        const int n = Separator(false) ? ReadInteger(false) : 1;
        return {List(AddUpper(std::move(x), Make<TExprStrokes>(ClampCount(n)))), 1};
    }
    if (k == "FACT") {
        TExprList list = List(ParseElement(4));
        list.push_back(Make<TExprSimple>("!"));
        return {std::move(list), 1};
    }
    if (k == "AT") {
        TExprPtr e = ParseElement(3);
        Separator(true);
        return {List(Make<TExprAtValue>(std::move(e), ParseElement(1))), 0};
    }
    static const std::pair<const char*, std::uint8_t> Caps[] = {
        {"LINE", csBar}, {"VECT", csArrow}, {"CAP", csHat}, {"TILDE", csTilde}};
    for (const auto& [keyword, style] : Caps)
        if (k == keyword)
            return {List(AddCap(ParseElement(1), style, 0)), 0};
    if (k == "POINTS") {
        TExprPtr x = ParseElement(1);
        const int n = Separator(false) ? ReadInteger(false) : 1;
        return {List(AddCap(std::move(x), csDots, ClampCount(n))), 0};
    }
    if (k == "STANDL" || k == "STANDC" || k == "STANDR") {
        const int align = k == "STANDL" ? ehLeft : k == "STANDC" ? ehCenter : ehRight;
        return {List(Make<TExprStand>(Link(ParseRows()), align)), 0};
    }
    if (k == "MATRIX") {
        const int columns = std::clamp(ReadInteger(false), 0, MaxCount);
        Separator(true);
        const int rows = std::clamp(ReadInteger(false), 0, MaxCount);
        Separator(true);
        return {List(Make<TExprMatrix>(Link(ParseRows()), columns, rows)), 0};
    }
    if (k == "SUMMA" || k == "PROD" || k == "CIRC" || k == "INT" || k == "INTM")
        return {List(ParseBigOperator(k, IsForced)), 0};
    if (k == "CASE")
        return {List(Make<TExprCase>(Link(ParseRows()))), 0};
    if (k == "COMMA") {
        TExprList list = List(Make<TExprComma>());
        list.push_back(Make<TExprSpace>(ClampCount(ReadInteger(false))));
        return {std::move(list), 0};
    }
    if (k == "BRACKETS")
        return {List(ParseBrackets()), 0};
    if (k == "SYSTEM") {
        auto stand = Make<TExprStand>(Link(ParseRows()), ehLeft);
        return {List(Make<TExprBracketed>(std::move(stand), bkBrace, bkNone)), 0};
    }
    if (k == "NUM") {
        const long double v = ReadReal(true);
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
        return {List(Make<TExprExpNumber>(v, std::clamp(p, 0, 18), std::clamp(d, 0, 18),
                                          ClampCount(t))),
                0};
    }
    if (k == "SYMBOL") {
        const int code = ReadInteger(true);
        return {List(Make<TExprExtSymbol>(code >= 0 && code <= 0xFFFF ? char16_t(code)
                                                                      : char16_t(0xFFFD))),
                0};
    }
    if (k == "ANGLE") {
        TExprList list = List(Sign(scAngle));
        list.push_back(Make<TExprSimple>(ParseString()));
        return {std::move(list), 0};
    }
    return ParseCall(Name, IsForced);
}

// Any other name followed by a bracket is a function applied to its arguments.
TExprBuilder::TOperand TExprBuilder::ParseCall(const std::string& Name, bool IsForced)
{
    auto arg = std::make_unique<TExprArgument>(Link(ParseList(0, true)));
    if (IsForced)
        arg->ForceBrackets();
    auto [rest, digits] = SplitDigits(Name);
    TExprPtr f;
    switch (const int greek = GreekCode(rest)) {
    case 0:
        f = Make<TExprFunc>(rest, std::move(arg));
        break;
    case 1:
        f = Make<TExprCommonFunc>(Make<TExprLambda>(), std::move(arg));
        break;
    case 2:
        f = Make<TExprCommonFunc>(Make<TExprNabla>(), std::move(arg));
        break;
    default:
        f = Make<TExprCommonFunc>(Make<TExprExtSymbol>(char16_t(greek)), std::move(arg));
    }
    if (!digits.empty())
        f = AddLower(std::move(f), DigitsIndex(digits));
    return {List(std::move(f)), 0};
}

// Rows, cells or members: elements separated by commas.
TExprBuilder::TExprList TExprBuilder::ParseRows()
{
    TExprList rows = List(ParseElement(1));
    while (Separator(false))
        rows.push_back(ParseElement(1));
    return rows;
}

TExprPtr TExprBuilder::ParseBigOperator(const std::string& Keyword, bool IsForced)
{
    int count = 1;
    if (Keyword == "INTM") {
        count = ClampCount(ReadInteger(false));
        Separator(true);
    }
    TExprPtr x = Forced(ParseElement(3), IsForced);
    TExprPtr lower, upper;
    if (Separator(false)) {
        lower = ParseElement(1);
        if (Separator(false))
            upper = ParseElement(1);
    }
    if (Keyword == "SUMMA")
        return Make<TExprSumma>(std::move(x), std::move(lower), std::move(upper));
    if (Keyword == "PROD")
        return Make<TExprProd>(std::move(x), std::move(lower), std::move(upper));
    if (Keyword == "CIRC")
        return Make<TExprCirc>(std::move(x), std::move(lower), std::move(upper));
    return Make<TExprIntegral>(std::move(x), count, std::move(lower), std::move(upper));
}

// DIFF and its relatives: Keyword is upper case.
TExprBuilder::TExprList TExprBuilder::ParseDerivative(const std::string& Keyword)
{
    const bool partial = Keyword[0] == 'P';
    const std::string kind = Keyword.substr(partial ? 5 : 4); // "", "N", "R" or "RF"
    auto dee = [partial]() -> TExprPtr {
        if (partial)
            return Make<TExprExtSymbol>(PartialSign);
        return Make<TExprVar>("d");
    };
    // d, or d raised to the order when it is given.
    auto raised = [this](TExprPtr e, TExprPtr order) {
        return order ? AddUpper(std::move(e), std::move(order)) : std::move(e);
    };

    TExprPtr f;
    if (kind == "RF") {
        f = ParseElement(4);
        Separator(true);
    }
    TExprPtr x = ParseElement(4);
    if (kind.empty() || kind == "N") {
        TExprPtr n;
        if (Separator(false))
            n = ParseElement(kind.empty() ? 1 : 4);
        TExprList list = List(Make<TExprSpace>(4));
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
    TExprPtr n1, n2;
    if (Separator(false)) {
        const int start = Pos;
        n1 = ParseElement(1);
        Pos = start;
        n2 = ParseElement(1);
    }
    TExprList top = List(raised(dee(), std::move(n1)));
    if (f)
        top.push_back(std::move(f));
    TExprList bottom = List(dee());
    bottom.push_back(raised(std::move(x), std::move(n2)));
    return List(Make<TExprRatio>(Single(std::move(top)), Single(std::move(bottom))));
}

TExprPtr TExprBuilder::ParseBrackets()
{
    int kinds[2] = {bkNone, bkNone};
    for (int& kind : kinds) {
        if (AtEnd()) {
            Error("Незавершённая строка");
            break;
        }
        kind = BracketKind(Cur());
        ++Pos;
    }
    Separator(true);
    return Make<TExprBracketed>(ParseElement(1), std::uint8_t(kinds[0]), std::uint8_t(kinds[1]));
}

// ---- Separators, strings and numbers

bool TExprBuilder::Separator(bool Mandatory)
{
    if (Is(',')) {
        ++Pos;
        while (Is(' ') && Pos < int(Text.size()))
            ++Pos;
        return true;
    }
    if (Mandatory)
        Error("Очікується \",\" в позиції " + std::to_string(Pos));
    return false;
}

std::string TExprBuilder::ParseString()
{
    std::string s;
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
        return s;
    }
    while (!AtEnd() && !Is(')'))
        s += Text[Pos++ - 1];
    if (AtEnd())
        Error("Незавершённая строка");
    return s;
}

// The longest integer prefix at Pos, 0 when there is none.
int TExprBuilder::ReadInteger(bool Required)
{
    if (Required && !IsDigit(Cur()))
        Error("Очікується цифра в позиції " + std::to_string(Pos));
    int p = Pos;
    const bool negative = Is('-');
    if ((negative || Is('+')) && p < int(Text.size()) &&
        IsDigit(static_cast<unsigned char>(Text[p])))
        ++p;
    else if (!IsDigit(Cur()))
        return 0;
    long long value = 0;
    for (; p <= int(Text.size()) && IsDigit(static_cast<unsigned char>(Text[p - 1])); ++p)
        value = std::min<long long>(value * 10 + (Text[p - 1] - '0'), INT_MAX);
    Pos = p;
    return int(negative ? -value : value);
}

// The longest prefix at Pos that forms a real number: digits, a point and digits, an
// exponent letter with an optional sign and digits. 0 when there is none.
long double TExprBuilder::ReadReal(bool Required)
{
    if (Required && !IsDigit(Cur()))
        Error("Очікується цифра в позиції " + std::to_string(Pos));
    const std::size_t n = Text.size();
    const std::size_t start = std::size_t(Pos - 1);
    std::size_t i = start;
    auto digits = [&] {
        const std::size_t from = i;
        while (i < n && IsDigit(static_cast<unsigned char>(Text[i])))
            ++i;
        return i > from;
    };
    bool mantissa = digits();
    if (i < n && Text[i] == '.') {
        const std::size_t point = i++;
        if (!digits() && !mantissa)
            i = point;
        else
            mantissa = true;
    }
    if (!mantissa)
        return 0;
    if (i < n && (Text[i] == 'e' || Text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (Text[j] == '+' || Text[j] == '-'))
            ++j;
        if (j < n && IsDigit(static_cast<unsigned char>(Text[j]))) {
            i = j;
            digits();
        }
    }
    Pos = int(i) + 1;
    double v = 0;
    const auto res = std::from_chars(Text.data() + start, Text.data() + i, v);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large shows as infinity; too small as zero.
        const std::string_view s(Text.data() + start, i - start);
        const auto e = s.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < s.size() && s[e + 1] == '-';
        return tiny ? 0.0L : HUGE_VALL;
    }
    return v;
}

// ---- Indices and accents

TExprPtr TExprBuilder::AddUpper(TExprPtr base, TExprPtr x)
{
    if (auto* f = dynamic_cast<TExprCommonFunc*>(base.get())) {
        // The power of a function goes on its name: sin²x.
        auto* name = dynamic_cast<TExprIndex*>(f->Son.get());
        if (!name) {
            f->SetSon(Make<TExprIndex>(f->CutOffSon(), nullptr, std::move(x)));
            return base;
        }
        if (!name->Upper) {
            name->SetTwin(2, std::move(x));
            return base;
        }
    } else if (auto* index = dynamic_cast<TExprIndex*>(base.get()); index && !index->Upper) {
        index->SetTwin(2, std::move(x));
        return base;
    }
    return Make<TExprIndex>(std::move(base), nullptr, std::move(x));
}

TExprPtr TExprBuilder::AddLower(TExprPtr base, TExprPtr x)
{
    if (auto* f = dynamic_cast<TExprCommonFunc*>(base.get())) {
        auto* name = dynamic_cast<TExprIndex*>(f->Son.get());
        if (!name) {
            f->SetSon(Make<TExprIndex>(f->CutOffSon(), std::move(x), nullptr));
            return base;
        }
        if (!name->Lower) {
            name->SetTwin(1, std::move(x));
            return base;
        }
    } else if (auto* index = dynamic_cast<TExprIndex*>(base.get()); index && !index->Lower) {
        index->SetTwin(1, std::move(x));
        return base;
    }
    return Make<TExprIndex>(std::move(base), std::move(x), nullptr);
}

TExprPtr TExprBuilder::AddCap(TExprPtr base, int Style, int Count)
{
    // On a function the accent goes on its name; on an index without an upper index it
    // goes on the base, so that the index stays outside the accent. The element that
    // takes the accent is found first, so that only it changes its parent.
    TExprParent* holder = nullptr;
    for (TExprClass* e = base.get(); e;) {
        auto* index = dynamic_cast<TExprIndex*>(e);
        if (!dynamic_cast<TExprCommonFunc*>(e) && !(index && !index->Upper))
            break;
        holder = static_cast<TExprParent*>(e);
        e = holder->Son.get();
    }
    if (!holder)
        return Make<TExprCap>(std::move(base), std::uint8_t(Style), Count);
    holder->SetSon(Make<TExprCap>(holder->CutOffSon(), std::uint8_t(Style), Count));
    return base;
}

} // namespace tolvanta
