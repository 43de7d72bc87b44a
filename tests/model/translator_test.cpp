/*
 * Checks the formula translator end to end: ParseFormula turns text into a FormulaNode tree
 * against a symbol table, and EvalFormula computes that tree with values matched to the symbols by
 * index. Dump prints a tree in prefix form so its grouping can be compared as text, while Parse
 * and Eval bind the shared kSymbols and kValues. Parse errors are checked for code, localized
 * message prefix and 1-based character position, and unknown names also for their span. Evaluation
 * faults are checked for their MathError kind or ConvertError text, and LanguageGuard flips the
 * global UkrainianUi flag for a scope so each message is checked in both languages.
 */
#include "model/translator.h"

#include "model/errors.h"
#include "model/language.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace tolvanta;

namespace {

const SymbolTable kSymbols = {"a", "b", "c", "d", "x", "ln", "м"};
// Paired with kSymbols by index, so a=2, b=3, c=5, d=7, x=4, ln=10, м=6; "ln" is both a variable
// and a function name, and the cases below read "ln+1" as 11 but "ln(1)" as 0.
const SymbolValues kValues = {2, 3, 5, 7, 4, 10, 6};

// Symbols default to kSymbols; tests with another table pass their own.
std::unique_ptr<FormulaNode> Parse(const char* formula, const SymbolTable& symbols = kSymbols)
{
    return ParseFormula(formula, symbols);
}

double Eval(const char* formula)
{
    return EvalFormula(*Parse(formula), kSymbols, kValues);
}

// The tree in prefix form: "(+ (- a b) c)".
std::string Dump(const FormulaNode& node)
{
    // A node without Left is a leaf shown by its text alone; a unary node has Left but no Right,
    // so negating a prints "(-- a)".
    if (!node.Left)
        return node.Text;
    std::string s = "(" + node.Text + " " + Dump(*node.Left);
    if (node.Right)
        s += " " + Dump(*node.Right);
    return s + ")";
}

// Saves UkrainianUi on construction and puts it back in the destructor, so the flag is restored
// even when an exception leaves the scope.
class LanguageGuard {
  public:
    explicit LanguageGuard(bool ukrainian) : m_saved(UkrainianUi) { UkrainianUi = ukrainian; }
    ~LanguageGuard() { UkrainianUi = m_saved; }

  private:
    bool m_saved;
};

} // namespace

TEST(Translator, GrammarGroupsAsWritten)
{
    // The cases pin down these rules: + - * / group to the left and ^ to the right. A leading
    // minus applies to the whole power, as in "-a^2", and a minus after ^ takes the rest, as in
    // "a^-b^c". Brackets of different shapes pair up, as in "[a+b}". Number leaves keep their
    // text, with the decimal comma and the Cyrillic е.
    const struct {
        const char* Formula;
        const char* Tree;
    } cases[] = {
        {"a-b+c", "(+ (- a b) c)"},
        {"a/b*c", "(* (/ a b) c)"},
        {"a^b*c", "(* (^ a b) c)"},
        {"(a+b)*c+d", "(+ (* (+ a b) c) d)"},
        {"a^b^c", "(^ a (^ b c))"},
        {"a^-b^c", "(^ a (-- (^ b c)))"},
        {"-a^2", "(-- (^ a 2))"},
        {"a--b", "(- a (-- b))"},
        {"a*-+b", "(* a (-- (++ b)))"},
        {"2^-1", "(^ 2 (-- 1))"},
        {"[a+b}*2", "(* (+ a b) 2)"},
        {"-(a)", "(-- a)"},
        {"ln+1", "(+ ln 1)"},
        {"ln(2)", "(ln 2)"},
        {"sqrt{x}/1,5", "(/ (sqrt x) 1,5)"},
        {"м*2е+1", "(* м 2е+1)"},
    };
    for (const auto& c : cases) {
        auto tree = Parse(c.Formula);
        // The formula streamed after the check names the failing case in the report.
        EXPECT_EQ(Dump(*tree), c.Tree) << c.Formula;
    }
}

TEST(Translator, EvaluatesNumbersOperatorsAndFunctions)
{
    const double pi = std::numbers::pi;
    // "a^b^2" is 2^(3^2) = 512, not (2^3)^2 = 64; "actg(-1)" is expected at -pi/4, so a negative
    // argument gives a negative angle; "0^0" and "1^1e+12" are both 1.
    const struct {
        const char* Formula;
        double Value;
    } cases[] = {
        // a=2 b=3 c=5 d=7 x=4 ln=10 м=6
        {"a-b+c", 4},
        {"a/b*c", 2.0 / 3 * 5},
        {"(a+b)*c+d", 32},
        {"a^b^2", 512},
        {"2^-1", 0.5},
        {"-2^2", -4},
        {"a--b", 5},
        {"1,5*x", 6},
        {"1.5*x", 6},
        {"1e+3", 1000},
        {"1Е+3", 1000},
        {"1е-3", 0.001},
        {"2.5E-1", 0.25},
        {"0^0", 1},
        {"2^0,5", std::sqrt(2.0)},
        {"1^1e+12", 1},
        {"(-2)^3", -8},
        {"ln+1", 11},
        {"ln(1)", 0},
        {"м/a", 3},
        {"cos(0)", 1},
        {"sin(0)", 0},
        {"tg(1)", std::tan(1)},
        {"ctg(1)", 1 / std::tan(1)},
        {"acos(1)", 0},
        {"asin(1)", pi / 2},
        {"atg(1)", pi / 4},
        {"actg(0)", pi / 2},
        {"actg(1e-17)", pi / 2},
        {"actg(-1)", -pi / 4},
        {"exp(1)", std::exp(1)},
        {"ln(exp(2))", 2},
        {"log(1000)", 3},
        {"sqrt(16)", 4},
        {"+a", 2},
    };
    // EXPECT_DOUBLE_EQ allows up to four units in the last place, so values such as 2.0 / 3 * 5
    // need not match bit for bit.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Eval(c.Formula), c.Value) << c.Formula;
}

namespace {
using E = FormulaError::Kind;

// Each code's message, looked up by code so that the order of the codes does not matter.
std::string Expected(E error, bool ukrainian)
{
    const struct {
        E Code;
        const char* Uk;
        const char* Ru;
    } texts[] = {
        {E::NoOperands, "Немає операндів", "Нет операндов"},
        {E::NoFraction, "Дробна частина на вказана", "Дробная часть не указана"},
        {E::NoOperator, "Не вистачає оператора", "Не хватает оператора"},
        {E::UnknownName, "Знайдено не визначений ідентифікатор(змінну)",
         "Найден неизвестный идентификатор(переменная)"},
        {E::NoOpening, "Не достатньо відкриваючих дужок", "Недостаточно открывающих скобок"},
        {E::NoClosing, "Не достатньо закриваючих дужок", "Недостаточно закрывающих скобок"},
        {E::TooDeep, "Занадто глибоке вкладення дужок", "Слишком глубокая вложенность скобок"},
    };
    for (const auto& t : texts)
        if (t.Code == error)
            return ukrainian ? t.Uk : t.Ru;
    // An unlisted code fails the test here and yields an empty string, which every message starts
    // with, so the caller's prefix check does not report it a second time.
    ADD_FAILURE() << "no message for code " << static_cast<int>(error);
    return {};
}

struct ParseErrorCase {
    std::string Formula; // UTF-8
    E Error;
    // 1-based character position; an error found at the end of the text points one past it, so
    // "a+" gives 3 and "" gives 0.
    int Pos;
};

void ExpectParseErrors(const std::vector<ParseErrorCase>& cases, const SymbolTable& symbols)
{
    // Every case runs once per language; the guard is rebuilt on each pass and restores the flag
    // when the pass ends.
    for (bool ukrainian : {true, false}) {
        LanguageGuard language(ukrainian);
        for (const auto& c : cases) {
            try {
                ParseFormula(c.Formula, symbols);
                ADD_FAILURE() << c.Formula << " parsed";
            } catch (const FormulaError& e) {
                EXPECT_EQ(e.Code, c.Error) << c.Formula;
                // An unknown name follows the message, as the next test checks.
                EXPECT_TRUE(std::string(e.what()).starts_with(Expected(c.Error, ukrainian)))
                    << c.Formula;
                EXPECT_EQ(e.Pos, c.Pos) << c.Formula;
            }
        }
    }
}
} // namespace

TEST(Translator, ParseErrorsGiveCodeMessageAndPosition)
{
    // With only a and b known, names are case-sensitive ("A", "Sin(a)"), "1e3" without an exponent
    // sign stops at the e, ".5" cannot start a number, and a misplaced operator, as in "a+*b", is
    // reported as an unknown name.
    ExpectParseErrors(
        {
            {"", E::NoOperands, 0},       {"a+", E::NoOperands, 3},
            {"-", E::NoOperands, 2},      {"()", E::NoOperands, 2},
            {"(a+)", E::NoOperands, 4},   {"sin()", E::NoOperands, 5},
            {"5.*2", E::NoFraction, 2},   {"5,+1", E::NoFraction, 2},
            {"1e3", E::NoOperator, 2},    {"1е3", E::NoOperator, 2}, // Cyrillic е
            {"2x", E::NoOperator, 2},     {"2(a)", E::NoOperator, 2},
            {"(a)b", E::NoOperator, 4},   {"sin(a)2", E::NoOperator, 7},
            {"1.5.3", E::NoOperator, 4},  {"1e+x", E::NoOperator, 4},
            {"sin x", E::UnknownName, 5}, {"a+*b", E::UnknownName, 3},
            {"*a", E::UnknownName, 1},    {"a^^b", E::UnknownName, 3},
            {"q+1", E::UnknownName, 2},   {"q", E::UnknownName, 1},
            {"A", E::UnknownName, 1},     {"foo(a)", E::UnknownName, 4},
            {"a(1)", E::UnknownName, 2},  {"Sin(a)", E::UnknownName, 4},
            {".5", E::UnknownName, 2},    {"a+b)", E::NoOpening, 4},
            {"a)+(", E::NoOpening, 2},    {"(a+b", E::NoClosing, 4},
            {"((a)", E::NoClosing, 4},
        },
        {"a", "b"});
}

// The message names what is unknown, and the error spans it whole for the editor to select,
// wherever the position of the error points.
TEST(Translator, UnknownNamesAreNamedAndSpanned)
{
    // Start counts characters from 1 and Length covers the whole unknown text, which can lie apart
    // from Pos: "foo(a)" fails at 4 but spans 1 to 3, and "вага" spans 4 characters though it
    // takes 8 bytes.
    const struct {
        const char* Formula;
        const char* Named;
        int Start;
        int Length;
    } cases[] = {
        {"a+zz*2", "zz", 3, 2}, {"zz", "zz", 1, 2},       {"foo(a)", "foo", 1, 3},
        {"a+*b", "*", 3, 1},    {"sin x", "sin x", 1, 5}, {"b-вага", "вага", 3, 4},
    };
    for (const auto& c : cases) {
        try {
            ParseFormula(c.Formula, {"a", "b"});
            ADD_FAILURE() << c.Formula << " parsed";
        } catch (const FormulaError& e) {
            // The message is the code's text, then ": " and the named text, in whatever language
            // UkrainianUi holds when this runs.
            EXPECT_EQ(e.what(), Expected(E::UnknownName, UkrainianUi) + ": " + c.Named);
            EXPECT_EQ(e.Start, c.Start) << c.Formula;
            EXPECT_EQ(e.Length, c.Length) << c.Formula;
        }
    }
}

// Names beyond the Latin and Cyrillic letters are names like any other, and positions count
// their characters, not their bytes.
TEST(Translator, GreekNamesWithSubscriptsAreCountedByCharacter)
{
    // Each name is two characters, θ plus a subscript digit, and more bytes than that in UTF-8.
    const SymbolTable symbols = {"θ₀", "θ₁"};
    // By index θ₀ is 2 and θ₁ is 7, so θ₁-θ₀ is 5.
    EXPECT_DOUBLE_EQ(EvalFormula(*ParseFormula("θ₁-θ₀", symbols), symbols, {2, 7}), 5);
    ExpectParseErrors({{"(θ₀+θ₁", E::NoClosing, 6}, {"θ₀*θ₁)", E::NoOpening, 6}}, symbols);
    try {
        ParseFormula("θ₀*θ₁+θ₂", symbols);
        ADD_FAILURE() << "parsed";
    } catch (const FormulaError& e) {
        EXPECT_EQ(e.what(), Expected(E::UnknownName, UkrainianUi) + ": θ₂");
        // θ₀ takes 1-2, * is 3, θ₁ takes 4-5 and + is 6, so θ₂ starts at 7.
        EXPECT_EQ(e.Start, 7);
        EXPECT_EQ(e.Length, 2);
    }
}

TEST(Translator, BracketNestingIsBounded)
{
    const std::string inner = "a";
    auto nested = [&](int depth) {
        return std::string(depth, '(') + inner + std::string(depth, ')');
    };
    // Exactly kMaxBracketDepth pairs still parse and evaluate to a's value, 3.
    EXPECT_DOUBLE_EQ(EvalFormula(*ParseFormula(nested(kMaxBracketDepth), {"a"}), {"a"}, {3}), 3);
    const int limit = kMaxBracketDepth;
    // One bracket too many fails at that bracket, limit + 1. 100000 unclosed brackets fail at the
    // same place with TooDeep, not NoClosing, so parsing stops before reading the rest.
    ExpectParseErrors({{nested(limit + 1), E::TooDeep, limit + 1},
                       {std::string(100000, '('), E::TooDeep, limit + 1}},
                      {"a"});
}

TEST(Translator, LongChainsNeitherOverflowTheStackNorLoseTerms)
{
    // Each chain holds 200000 operators, so any parse or evaluation step that nests one call per
    // operator would go that deep.
    const int n = 200000;
    std::string sum = "a";
    for (int i = 1; i < n; ++i)
        sum += "+a";
    const std::string signs = std::string(n, '-') + "a";
    std::string powers = "a";
    for (int i = 1; i < n; ++i)
        powers += "^a";
    const SymbolTable symbols = {"a"};
    // n halves sum to 100000; 200000 minus signs are an even count and cancel, leaving 0.5; a
    // tower of ones stays 1.
    EXPECT_DOUBLE_EQ(EvalFormula(*ParseFormula(sum, symbols), symbols, {0.5}), n * 0.5);
    EXPECT_DOUBLE_EQ(EvalFormula(*ParseFormula(signs, symbols), symbols, {0.5}), 0.5);
    EXPECT_DOUBLE_EQ(EvalFormula(*ParseFormula(powers, symbols), symbols, {1}), 1);
}

TEST(Translator, FloatingPointFaultsAbortTheEvaluation)
{
    using K = MathError::Kind;
    // Where: the operation with its operands and its place, after the fault's own words.
    const struct {
        const char* Formula;
        K Kind;
        // Binary faults point at the operator and function faults at the function name. Operands
        // are shown as computed values in short form: "-1e+308-1e+308" reports at the second
        // minus, 8, and 1e-320 appears as the stored 9.99989e-321.
        const char* Where;
    } cases[] = {
        {"sqrt(-1)", K::InvalidOperation, "sqrt(-1), позиція 1"},
        {"a/0", K::DivideByZero, "2 / 0, позиція 2"},
        {"0/(a-a)", K::InvalidOperation, "0 / 0, позиція 2"},
        {"ln(0)", K::DivideByZero, "ln(0), позиція 1"},
        {"b+ln(-1)", K::InvalidOperation, "ln(-1), позиція 3"},
        {"log(0)", K::DivideByZero, "log(0), позиція 1"},
        {"log(-a)", K::InvalidOperation, "log(-2), позиція 1"},
        {"asin(1.5)", K::InvalidOperation, "asin(1.5), позиція 1"},
        {"acos(-1,5)", K::InvalidOperation, "acos(-1.5), позиція 1"},
        {"ctg(0)", K::DivideByZero, "ctg(0), позиція 1"},
        {"exp(1000)", K::Overflow, "exp(1000), позиція 1"},
        {"1e+300*1e+300", K::Overflow, "1e+300 * 1e+300, позиція 7"},
        {"-1e+308-1e+308", K::Overflow, "-1e+308 - 1e+308, позиція 8"},
        {"1/1e-320", K::Overflow, "1 / 9.99989e-321, позиція 2"},
        {"0^-1", K::DivideByZero, "0 ^ -1, позиція 2"},
        {"(-8)^(1/3)", K::InvalidOperation, "-8 ^ 0.333333, позиція 5"},
        {"2^1e+12", K::Overflow, "2 ^ 1e+12, позиція 2"},
        {"10^400", K::Overflow, "10 ^ 400, позиція 3"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<FormulaNode> tree;
        // The formula must parse, because the fault appears only on evaluation; ASSERT stops the
        // test if parsing throws.
        ASSERT_NO_THROW(tree = Parse(c.Formula)) << c.Formula;
        try {
            EvalFormula(*tree, kSymbols, kValues);
            ADD_FAILURE() << c.Formula << " evaluated";
        } catch (const MathError& e) {
            EXPECT_EQ(e.kind(), c.Kind) << c.Formula;
            // A MathError built from the kind alone gives the fault's own words, which form the
            // prefix of the full message.
            EXPECT_EQ(e.what(), MathError(c.Kind).what() + std::string(": ") + c.Where);
        }
    }
}

// "1e+" and "2,5Е-" lack exponent digits and "1e+999" is beyond the double range; each passes
// parsing and fails only when the number text is converted, with a ConvertError that quotes it.
TEST(Translator, InvalidNumberTextFailsAtEvaluationNamingIt)
{
    const struct {
        const char* Formula;
        const char* Uk;
        const char* Ru;
    } cases[] = {
        {"1e+", "\"1e+\" не є допустимим числом", "\"1e+\" не является допустимым числом"},
        {"a*2,5Е-", "\"2,5Е-\" не є допустимим числом", "\"2,5Е-\" не является допустимым числом"},
        {"1e+999", "\"1e+999\" не є допустимим числом", "\"1e+999\" не является допустимым числом"},
    };
    for (bool ukrainian : {true, false}) {
        LanguageGuard language(ukrainian);
        for (const auto& c : cases) {
            auto tree = Parse(c.Formula); // the text passes the lexical rules
            try {
                EvalFormula(*tree, kSymbols, kValues);
                ADD_FAILURE() << c.Formula << " evaluated";
            } catch (const ConvertError& e) {
                // EXPECT_STREQ compares the text, since what() returns a C string.
                EXPECT_STREQ(e.what(), ukrainian ? c.Uk : c.Ru);
            }
        }
    }
}

TEST(Translator, VariablesAreReadByTheSymbolsPassed)
{
    // The first occurrence of a name counts.
    EXPECT_DOUBLE_EQ(EvalFormula(*Parse("a", {"a", "b", "a"}), {"a", "b", "a"}, {1, 2, 3}), 1);

    // One tree, evaluated again with new values and with the symbols in another order.
    auto tree = Parse("a-b", {"a", "b"});
    EXPECT_DOUBLE_EQ(EvalFormula(*tree, {"a", "b"}, {1, 10}), -9);
    EXPECT_DOUBLE_EQ(EvalFormula(*tree, {"a", "b"}, {5, 1}), 4);
    // Values follow the symbols passed to each call, not those used at parse time: with {"b", "a"}
    // and {1, 10}, a is 10 and b is 1, so a-b is 9.
    EXPECT_DOUBLE_EQ(EvalFormula(*tree, {"b", "a"}, {1, 10}), 9);
    // An extra symbol in front shifts nothing, because lookup is by name: with c=0, b=1 and a=10
    // the result is 9 again.
    EXPECT_DOUBLE_EQ(EvalFormula(*tree, {"c", "b", "a"}, {0, 1, 10}), 9);
    EXPECT_DOUBLE_EQ(EvalFormula(*tree->Left, {"a"}, {7}), 7); // a subtree alone

    // A leaf whose text names a variable stands for it, even a number's text.
    EXPECT_DOUBLE_EQ(EvalFormula(*Parse("2*3", {"2"}), {"2"}, {5}), 15);
}
