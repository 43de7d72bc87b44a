#pragma once
// The formula markup builder: reads a markup text once, left to right, by recursive
// descent and returns the tree of typeset elements that shows it. A model formula is a
// valid markup text as the user typed it.
//
// The builder never fails: every syntax error goes to the error hook and parsing goes
// on; whatever cannot be read as a continuation of the expression is ignored.

#include "typeset/expr_cap.h"
#include "typeset/expr_class.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvanta {

// Multi-character operators become single control characters; a comma is read as a
// decimal point. The last character is copied as it is unless a sequence consumed it. Works
// on the bytes of the UTF-8 text: every sequence it replaces is ASCII.
std::string PreprocessMarkup(std::string_view markup);

class ExprBuilder {
  public:
    // Receives every syntax error as one UTF-8 text.
    using ErrorHook = std::function<void(const std::string& message)>;

    ExprBuilder() = default;
    explicit ExprBuilder(ErrorHook onError) : OnError(std::move(onError)) {}

    ErrorHook OnError;

    // The tree of a UTF-8 markup text; the caller owns it. Never fails.
    ExprPtr BuildExpr(std::string_view Markup);

    // State of the current build.
    std::u32string Text; // the characters of the preprocessed markup with one space appended
    int Pos = 1;         // 1-based index of the current character in Text
    bool NoPostfix = false;

  private:
    using ExprList = std::vector<ExprPtr>;

    // An operand and its class: 0 plain, 1 compound, 3 signed (begins with a unary
    // "+", ± or ∓); the enclosing level brackets odd classes where it needs to.
    struct Operand {
        ExprList Items;
        int Class = 0;
    };

    // Characters of Text; -1 past its end.
    bool AtEnd() const { return Pos > int(Text.size()); }
    int Cur() const { return AtEnd() ? -1 : int(Text[Pos - 1]); }
    bool Is(char c) const { return Cur() == static_cast<unsigned char>(c); }
    void Error(const std::string& message);
    void Expect(char c, const char* message);

    ExprList ParseList(int Kind, bool Commas);
    ExprPtr ParseElement(int Kind) { return Single(ParseList(Kind, false)); }
    Operand ParseRelation();
    Operand ParseSum();
    Operand ParseProduct();
    Operand ParseFactor();
    void ParsePostfix(Operand& factor);
    bool ParsePostfixOperator(Operand& factor);
    Operand ParseName();
    Operand ParseKeyword(const std::string& Name, bool Forced);
    Operand ParseCall(const std::string& Name, bool Forced);
    ExprList MakeConstant(const std::string& Name);

    // Keyword arguments.
    bool Separator(bool Mandatory);
    ExprList ParseRows();
    ExprPtr ParseBigOperator(const std::string& Keyword, bool Forced);
    ExprList ParseDerivative(const std::string& Keyword);
    ExprPtr ParseBrackets();
    std::string ParseString();
    int ReadInteger(bool Required);
    long double ReadReal(bool Required);

    static ExprList List(ExprPtr e);
    static ExprPtr Single(ExprList items);
    static ExprPtr Link(ExprList items);
    static ExprPtr Wrap(int Kind, ExprList items, int Class);
    static void Append(ExprList& list, ExprList more);
    static ExprPtr Fraction(ExprList numerator, ExprList denominator);
    static void MultiplyBy(ExprList& list, ExprList factor);
    static ExprPtr BracketChain(ExprPtr e);
    static ExprPtr PostfixBase(ExprList items, bool Upper);
    static ExprPtr Forced(ExprPtr e, bool forced);

  public:
    // Index and accent placement shared by the postfix operators and the keywords.
    static ExprPtr AddUpper(ExprPtr base, ExprPtr x);
    static ExprPtr AddLower(ExprPtr base, ExprPtr x);
    static ExprPtr AddCap(ExprPtr base, CapStyle style, int count);

    // Greek letter code of a name (lower case when the name starts with a small Latin
    // letter), 1 for a barred lambda, 2 for nabla, 0 for any other name.
    static int GreekCode(const std::string& Name);

  private:
    int Depth = 0; // nesting of operands being read
};

} // namespace tolvanta
