#pragma once
// The model formula translator: parses the right-hand side of a model equation into an
// expression tree once, then evaluates that tree many times for changing input values.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tolvanta {

// Variable names of a formula, in the global source order.
using SymbolTable = std::vector<std::string>;
// Current value of each variable, parallel to SymbolTable.
using SymbolValues = std::vector<double>;

// Brackets may nest this deep; a deeper formula is refused with a parse error instead of
// exhausting the stack.
inline constexpr int kMaxBracketDepth = 1000;

// One node of the expression tree, built by ParseFormula.
//   leaf:            Left and Right null; Text is a variable name or a number as written
//   binary operator: Left and Right set; Text is "+", "-", "*", "/" or "^"
//   function:        Left set; Text is the function name
//   sign:            Left set; Text is "++" or "--"
struct FormulaNode {
    std::string Text;
    // Where an operator or a function name stands in the formula, from 1; 0 for the others.
    int32_t Pos = 0;
    std::unique_ptr<FormulaNode> Left, Right;

    // Filled by ParseFormula so that evaluation does no text work.
    enum class OpCode : uint8_t {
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
    OpCode Op = OpCode::Leaf;
    // A leaf: its variable's index in the symbols of the parse (-1: none), and for a number
    // text its value, or NumberValid false when the text is no valid number.
    int32_t VarIndex = -1;
    double Number = 0;
    bool NumberValid = false;
    // The root: the symbols the indices were resolved against.
    std::shared_ptr<const SymbolTable> ResolvedFor;

    // Frees the subtree without recursion, so that a long formula cannot exhaust the stack.
    ~FormulaNode();
};

// Parses a formula (UTF-8). Throws FormulaError with a message in the interface language and
// the 1-based position of the faulty character (0 for an empty formula), counted in characters
// as the user sees them; an unknown name is named in the message and spanned by the error.
std::unique_ptr<FormulaNode> ParseFormula(const std::string& text, const SymbolTable& symbols);

// One operation of the tree on its operand values, with the checks of the evaluation:
// raises MathError on a floating-point fault. Shared with the evaluation of blocks of trials
// so that a failed trial reports the very fault the formula would.
double ApplyBinary(FormulaNode::OpCode op, double a, double b);
double ApplyUnary(FormulaNode::OpCode op, double x);

// Evaluates a tree, each variable's value taken from values at the index of its name's first
// occurrence in symbols. Throws MathError on a floating-point fault, its message naming the
// operation with its operands and position ("ln(-1), позиція 1"), and ConvertError for a
// number leaf whose text is no valid number.
double EvalFormula(const FormulaNode& tree, const SymbolTable& symbols, const SymbolValues& values);

} // namespace tolvanta
