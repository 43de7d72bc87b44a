#pragma once
// The model formula translator: parses the right-hand side of a model equation into an
// expression tree once, then evaluates that tree many times for changing input values.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tolvanta {

// Variable names of a formula (CP1251), in the global source order.
using TSymbols = std::vector<std::string>;
// Current value of each variable, parallel to TSymbols.
using TValues = std::vector<double>;

// Brackets may nest this deep; a deeper formula is refused with a parse error instead of
// exhausting the stack.
inline constexpr int kMaxBracketDepth = 1000;

// One node of the expression tree, built by ParseFormula.
//   leaf:            Left and Right null; Text is a variable name or a number as written
//   binary operator: Left and Right set; Text is "+", "-", "*", "/" or "^"
//   function:        Left set; Text is the function name
//   sign:            Left set; Text is "++" or "--"
struct TNode {
    std::string Text;
    int32_t Pos = 0;
    std::unique_ptr<TNode> Left, Right;

    // Filled by ParseFormula so that evaluation does no text work.
    enum class TOp : uint8_t {
        Leaf,
        Add,
        Sub,
        Mul,
        Div,
        Pow,
        Plus,
        Minus,
        Cos,
        Sin,
        Tg,
        Ctg,
        Acos,
        Asin,
        Atg,
        Actg,
        Exp,
        Ln,
        Log,
        Sqrt
    };
    TOp Op = TOp::Leaf;
    // A leaf: its variable's index in the symbols of the parse (-1: none), and for a number
    // text its value, or NumberValid false when the text is no valid number.
    int32_t VarIndex = -1;
    double Number = 0;
    bool NumberValid = false;
    // The root: the symbols the indices were resolved against.
    std::shared_ptr<const TSymbols> ResolvedFor;

    // Frees the subtree without recursion, so that a long formula cannot exhaust the stack.
    ~TNode();
};

// Parses a formula (CP1251). Throws EFormula with a message in the interface language and
// the 1-based position of the faulty character (0 for an empty formula).
std::unique_ptr<TNode> ParseFormula(const std::string& text, const TSymbols& symbols);

// Evaluates a tree, each variable's value taken from values at the index of its name's first
// occurrence in symbols. Throws EMathError on a floating-point fault and EConvertError for a
// number leaf whose text is no valid number.
double EvalFormula(const TNode& tree, const TSymbols& symbols, const TValues& values);

} // namespace tolvanta
