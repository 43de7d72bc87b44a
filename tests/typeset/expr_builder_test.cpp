// The markup builder: which tree a markup text gives, and which errors it reports.

#include "tests/typeset/tree_shape.h"
#include "typeset/equation.h"
#include "typeset/expr_brackets.h"
#include "typeset/expr_builder.h"
#include "typeset/expr_functions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvanta {
namespace {

// Holds one build's result: the tree, its shape as TreeShape writes it, and every message the
// builder reported, in the order it reported them.
struct Built {
    ExprPtr Tree;
    std::string Shape;
    std::vector<std::string> Errors;
};

// Uses a fresh builder for each markup text, so messages from earlier cases never mix in; the
// error callback captures b by reference, so messages land in the struct that is returned.
Built Build(const std::string& utf8)
{
    Built b;
    // Appends each message as it arrives, so Errors keeps the builder's reporting order;
    // ErrorsAtTheirPositions compares that whole ordered list.
    ExprBuilder builder([&](const std::string& m) { b.Errors.push_back(m); });
    b.Tree = builder.BuildExpr(utf8);
    // Takes the shape even when errors were reported, so a case with errors still yields a shape;
    // TreeShape gets a raw pointer while Tree keeps ownership.
    b.Shape = TreeShape(b.Tree.get());
    return b;
}

struct ShapeCase {
    const char* Markup;
    const char* Shape;
};

// Builds each case on its own; a mismatch names its markup through the streamed message, and the
// loop goes on to the remaining cases instead of stopping.
void ExpectShapes(std::initializer_list<ShapeCase> cases)
{
    for (const ShapeCase& c : cases)
        EXPECT_EQ(Build(c.Markup).Shape, c.Shape) << "markup: " << c.Markup;
}

// Tests preprocessing alone, before any tree is built: operator pairs and triples each become one
// code, a comma between digits becomes a decimal point ("1,5" gives "1.5"), and the spaces around
// "&" are dropped.
TEST(MarkupPreprocessing, OperatorsBecomeControlCharacters)
{
    const struct {
        std::string In, Out;
    } cases[] = {
        {"a & b", "a&b"},
        {"!(a)", "\x11"
                 "a)"},
        {"a**b*+c*.d", "a\x13"
                       "b\x0C"
                       "c\x12"
                       "d"},
        {"a+-b-+c->d", "a\x08"
                       "b\x09"
                       "c\x06"
                       "d"},
        {"a/+b//c", "a\x0B"
                    "b\x10"
                    "c"},
        {"a<<b<=c<>d<~e", "a\x05"
                          "b\x03"
                          "c\x01"
                          "d\x0F"
                          "e"},
        {"a==b=~c>=d>>e>~f~~g", "a\x0A"
                                "b\x14"
                                "c\x02"
                                "d\x04"
                                "e\x0E"
                                "f\x07"
                                "g"},
        {"1,5+2.5", "1.5+2.5"},
        {"a...b,..c", "a\x0D"
                      "b\x0D"
                      "c"},
        // The last character is copied as it stands; an operator ending the text
        // leaves only its code.
        {"a,", "a,"},
        {"a<=", "a\x03"},
        {" ", " "},
    };
    // Every row runs even after one fails, and the streamed input names the failing row.
    for (const auto& c : cases)
        EXPECT_EQ(PreprocessMarkup(c.In), c.Out) << c.In;
}

// Numeric factors are multiplied and put first ("2*x*3" gives "[6 x]"), plain names come before
// function calls, and chained divisions gather into one fraction ("a/b/c" gives "Frac(a / [b c])",
// "a/b*c" gives "Frac([a c] / b)").
TEST(MarkupBuilder, ProductsFractionsAndJuxtaposition)
{
    ExpectShapes({
        {"m1*sin(a)/(b+c)^2", "Frac([Ind(m; 1; -) Func(fn:sin; Arg(a))] / Ind(Br()(b + c); -; 2))"},
        {"a/b*c", "Frac([a c] / b)"},
        {"a/b/c", "Frac(a / [b c])"},
        {"a*b", "[a b]"},
        {"x*2", "[2 x]"},
        {"2*3*x", "[6 x]"},
        {"2*x*3", "[6 x]"},
        {"sin(x)*y", "[y Func(fn:sin; Arg(x))]"},
        {"2*sin(x)*y", "[2 y Func(fn:sin; Arg(x))]"},
        {"sin(x)*cos(y)", "[Func(fn:sin; Arg(x)) · Func(fn:cos; Arg(y))]"},
        {"(a+b)/(c+d)", "Frac(Arg00(a + b) / Arg00(c + d))"},
        {"a/(b+c)^2", "Frac(a / Ind(Br()(b + c); -; 2))"},
        {"!(a+b)/[c+d]", "Frac(Round(a + b) / Br[](c + d))"},
        {"a*+b/+c//d*.e**f", "[a × b ÷ c / d · e f]"},
        // A product too large for a real is not folded.
        {"1e300*1e300", "[1E300 · 1E300]"},
    });
}

// "+-" and "-+" become paired signs, "++" brackets its second sign while "--" keeps both minus
// signs, relation chains stay flat in one sequence, and an operator ending the text gets a blank
// operand.
TEST(MarkupBuilder, SumsRelationsAndSigns)
{
    ExpectShapes({
        {"a+-b", "[a ± b]"},
        {"a-+b", "[a ∓ b]"},
        {"a++b", "[a + Br()(+ b)]"},
        {"a--b", "[a − − b]"},
        {"-a^2", "[− Ind(a; -; 2)]"},
        {"a=b<c>d~e", "[a = b < c > d ~ e]"},
        {"a<>b>=c<=d->e~~f==g", "[a ≠ b ≥ c ≤ d → e ≈ f ≡ g]"},
        {"a<<b>>c<~d>~e=~f", "[a ≪ b ≫ c ≲ d ≳ e ≃ f]"},
        {"1+...+n", "[1 + sym:… + n]"},
        {"a & b", "[a b]"},
        // Spaces end the expression; what follows is ignored.
        {"a + b", "a"},
        {" ", "' '"},
        {"a<=", "[a ≤ ' ']"},
    });
}

// Plain round brackets vanish around a lone name ("(a)" gives "a") and become an argument around a
// sum; explicit kinds such as [ ], { } and | | remain.
TEST(MarkupBuilder, BracketsStayOnlyWhereNeeded)
{
    ExpectShapes({
        {"(a)", "a"},
        {"(a+b)", "Arg(a + b)"},
        {"!(a)", "Round(a)"},
        {"[a]", "Br[](a)"},
        {"{a}", "Br{}(a)"},
        {"|a|", "Br||(a)"},
        {"(a+b)^2", "Ind(Br()(a + b); -; 2)"},
        {"x^(a+b)", "Ind(x; -; Arg00(a + b))"},
        // Explicit brackets keep their kind under an exponent.
        {"|a-b|^3", "Ind(Br||(a − b); -; 3)"},
        // A fraction or a power under a further power is bracketed.
        {"(a/b)^2", "Ind(Br()(Frac(a / b)); -; 2)"},
        {"(a^2)^3", "Ind(Br()(Ind(a; -; 2)); -; 3)"},
    });
    // Whether an argument shows its brackets is the argument's own rule; the
    // builder must hand it an argument under the function.
    const struct {
        const char* Markup;
        bool Shown;
    } args[] = {{"sin(x)", false}, {"sin(-x)", true}, {"sin(x+1)", true}, {"f(x)", true}};
    // ASSERT_TRUE returns from the whole test on the first failed cast, so a later dereference
    // never sees a null pointer, but the remaining rows are then skipped.
    for (const auto& c : args) {
        Built b = Build(c.Markup);
        auto* f = dynamic_cast<ExprCommonFunc*>(b.Tree.get());
        ASSERT_TRUE(f) << c.Markup;
        auto* arg = dynamic_cast<ExprArgument*>(f->Second.get());
        ASSERT_TRUE(arg) << c.Markup;
        // By these rows, sin hides its brackets only around a lone name; a sign, a sum or an
        // unknown function name "f" shows them.
        EXPECT_EQ(arg->BracketsShown(), c.Shown) << c.Markup;
    }
}

// Digits after a name become a lower index with leading zeros dropped ("x007" gives 7), but eleven
// digits stay quoted text; "^" after "_i" sets the upper index of the same node.
TEST(MarkupBuilder, IndicesAndPostfixOperators)
{
    ExpectShapes({
        {"x12", "Ind(x; 12; -)"},
        {"x007", "Ind(x; 7; -)"},
        {"x99999999999", "Ind(x; '99999999999'; -)"},
        {"x_i^2", "Ind(x; i; 2)"},
        {"x_(i+1)^2", "Ind(x; Arg00(i + 1); 2)"},
        // Brackets in a lower index hold an expression with its own powers.
        {"x_(i^2)", "Ind(x; Ind(i; -; 2); -)"},
        {"m_X+dm_D", "[Ind(m; X; -) + Ind(dm; D; -)]"},
        {"x^2_i", "Ind(x; -; Ind(2; i; -))"},
        {"2^-1", "Ind(2; -; [− 1])"},
        {"sin(x)^2", "Func(Ind(fn:sin; -; 2); Arg(x))"},
        {"f2(x)", "Func(Ind(f; 2; -); Arg(x))"},
        {"n!", "[n '!']"},
        {"(a+b)!", "[Br()(a + b) '!']"},
        {"f``", "Ind(f; -; strokes2)"},
        {"_x", "Cap:arrow(x)"},
        {"_x_i", "Ind(Cap:arrow(x); i; -)"},
    });
}

// Greek names in either case become symbols, a leading "p" keeps the name as written ("plambda"
// gives "lambda"), and numbers are evaluated: "1e3" gives 1000, "#1500" gives 1.5E3, "1e999" gives
// INF.
TEST(MarkupBuilder, NamesAndConstants)
{
    ExpectShapes({
        {"alpha", "sym:α"},
        {"Alpha", "sym:Α"},
        {"sigma*OMEGA", "[sym:σ sym:Ω]"},
        {"alpha1", "Ind(sym:α; 1; -)"},
        {"phi(x)", "Func(sym:φ; Arg(x))"},
        {"plambda", "lambda"},
        {"nabla(f)", "Func(nabla; Arg(f))"},
        {"INF", "sym:∞"},
        {"Const*x", "['Const' sp3 x]"},
        {"PLANK", "plank"},
        {"NIL", "nil"},
        {"comma", ","},
        {"ASTERIX", "asterix"},
        {"MINUS", "sym:−"},
        {"PARALLEL", "∥"},
        {"perpendicular", "⊥"},
        {"ANGLE", "∠"},
        {"EMPTY", "empty"},
        {"маса*g", "['маса' g]"},
        {"ΔT", "'ΔT'"},
        {"θ₀+θ₁", "['θ₀' + 'θ₁']"},
        {"exp(x)", "Func(fn:exp; Arg(x))"},
        {"f!(x)", "Func(f; Arg!(x))"},
        {"1e3*x", "[1000 x]"},
        {"2,5*x", "[2.5 x]"},
        {"#1500", "1.5E3"},
        {"1e999", "INF"},
    });
}

// Keywords with "!" take a round-bracketed argument ("PROD!(x)"), and several take a bracketed
// first part before the main one ("IND((x)i)" gives "Ind(x; i; -)"); SPACE clamps its count,
// 99999999999 giving sp1000.
TEST(MarkupBuilder, Keywords)
{
    ExpectShapes({
        {"sqrt(x)", "Sqrt(x)"},
        {"SQR(a+b)", "Ind(Base(a + b); -; 2)"},
        {"SQR(a/b)", "Ind(Br()(Frac(a / b)); -; 2)"},
        {"ROOT(3,x)", "Root(x; 3)"},
        {"log(x)", "Func(Ind(fn:log; x; -); ')')"},
        {"LOG!((2)x)", "Func(Ind(fn:LOG; 2; -); Round(x))"},
        {"ABS(x)", "Br||(x)"},
        {"POW((a+b)2)", "Ind(Arg(a + b); -; 2)"},
        {"IND((x)i)", "Ind(x; i; -)"},
        {"LIM((x->0)f)", "Func(Lim(Arg(x → 0)); f)"},
        {"FUNC((f)x)", "Func(f; Arg!(x))"},
        {"SPACE(5)", "sp5"},
        {"SPACE(99999999999)", "sp1000"},
        {"DIFF(x)", "[sp4 d x]"},
        {"PDIFFN(x)", "[sp4 sym:∂ x]"},
        {"DIFFR(x)", "Frac(d / [d x])"},
        {"PDIFFRF((f)x)", "Frac([sym:∂ f] / [sym:∂ x])"},
        {"STRING(\"a\"\"b)\")", "'a\"b)'"},
        {"STRING(abc)", "'abc'"},
        {"STROKES(f)", "Ind(f; -; strokes1)"},
        {"FACT(n)", "[n '!']"},
        {"AT((f)x)", "At(f; x)"},
        {"LINE(x)", "Cap:bar(x)"},
        {"VECT(x)", "Cap:arrow(x)"},
        {"CAP(sin(x))", "Func(Cap:hat(fn:sin); Arg(x))"},
        {"TILDE(x_i)", "Ind(Cap:tilde(x); i; -)"},
        {"POINTS(x)", "Cap:dots1(x)"},
        {"STANDC(a)", "Stand1(a)"},
        {"MATRIX(2)", "Matrix2x0(')')"},
        {"SUMMA(x)", "Sum(x; -; -)"},
        {"PROD!(x)", "Prod(Round(x); -; -)"},
        {"CIRC(x)", "Circ(x; -; -)"},
        {"INT(x)", "Int1(x; -; -)"},
        {"INTM(2x)", "Int2(x; -; -)"},
        {"CASE(a)", "Case(a)"},
        {"COMMA(3)", "[, sp3]"},
        {"BRACKETS([)x)", "Br[)(x)"},
        {"SYSTEM(a)", "Br{0(Stand0(a))"},
        {"NUM(0.05)", "num:0.05"},
        {"SYMBOL(8734)", "sym:∞"},
        {"ANGLE(ABC)", "[∠ 'ABC']"},
        // A comma survives only as the last character: the one place where a
        // separator is found and an optional argument follows.
        {"SUMMA(x,", "Sum(x; ' '; -)"},
        {"a,", "[a , sp7 ' ']"},
    });
}

// Each case compares the full ordered message list; an empty list requires a silent build, which
// holds even for the unmatched closing bracket in "a+b)".
TEST(MarkupBuilder, ErrorsAtTheirPositions)
{
    // Positions count characters, not bytes: in "θ₀*ж*$b" the "$" is character 6.
    const struct {
        const char* Markup;
        std::vector<std::string> Errors;
    } cases[] = {
        {"(a", {"Очікується \")\""}},
        {"[a", {"Очікується \"]\""}},
        {"{a", {"Очікується \"}\""}},
        {"|a", {"Очікується \"|\""}},
        {"a*$b", {"Неприпустимий символ в позиції 3"}},
        {"θ₀*ж*$b", {"Неприпустимий символ в позиції 6"}}, // characters, not bytes
        {"#x", {"Очікується цифра в позиції 2"}},
        {"NUM()", {"Очікується цифра в позиції 5"}},
        {"SYMBOL()", {"Очікується цифра в позиції 8"}},
        {"ROOT(3,x)", {"Очікується \",\" в позиції 8"}},
        {"STRING(\"abc", {"Незавершённая строка", "Очікується \")\""}},
        {"STRING(abc", {"Незавершённая строка", "Очікується \")\""}},
        {"log(x)",
         {"Очікується \",\" в позиції 6", "Неприпустимий символ в позиції 6", "Очікується \")\""}},
        // Positions count the preprocessed text: "<=" is one character.
        {"a<=b+@", {"Неприпустимий символ в позиції 5"}},
        {"BRACKETS(",
         {"Незавершённая строка", "Очікується \",\" в позиції 11", "Очікується \")\""}},
        {"a+b)", {}},
        {"m1*sin(a)/(b+c)^2", {}},
    };
    // A whole-vector comparison also catches extra or reordered messages, not just a missing one.
    for (const auto& c : cases)
        EXPECT_EQ(Build(c.Markup).Errors, c.Errors) << c.Markup;
}

// The output name on the left is typeset as the names of the formula are, the unit after
// the formula upright; only the formula's own errors are reported.
TEST(ModelEquation, NameLikeTheFormulasNamesUnitUpright)
{
    // Both reporting BuildEquation calls share this vector; the first must leave it empty, so
    // after the second it holds only that call's messages.
    std::vector<std::string> errors;
    // Passes the unit by pointer; with nullptr the shape has no unit part, as the "y2" case shows.
    const std::string unit = ",  мг";
    const ExprPtr equation = BuildEquation("m_X", "m_1+m_2", Rgb::Black, &unit,
                                           [&](const std::string& m) { errors.push_back(m); });
    EXPECT_EQ(TreeShape(equation.get()),
              "[[Ind(m; X; -) ' = '] [Ind(m; 1; -) + Ind(m; 2; -)] ',  мг']");
    EXPECT_TRUE(errors.empty());
    // Passes an empty callback here, since this case expects no errors.
    EXPECT_EQ(TreeShape(BuildEquation("y2", "a", Rgb::Blue, nullptr, {}).get()),
              "[[Ind(y; 2; -) ' = '] a]");
    // The name "y(" is malformed, yet the messages must equal those of building "a*$b" alone, so
    // any errors in the name are not reported.
    BuildEquation("y(", "a*$b", Rgb::Blue, nullptr,
                  [&](const std::string& m) { errors.push_back(m); });
    EXPECT_EQ(errors, Build("a*$b").Errors);
}

} // namespace
} // namespace tolvanta
