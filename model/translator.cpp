#include "model/translator.h"

#include "model/errors.h"
#include "model/language.h"
#include "model/power.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace tolvanta {

namespace {

using OpCode = FormulaNode::OpCode;

struct Function {
    std::string_view Name;
    OpCode Op;
};
constexpr Function kFunctions[] = {
    {"cos", OpCode::Cos},   {"sin", OpCode::Sin},   {"tg", OpCode::Tg},   {"ctg", OpCode::Ctg},
    {"acos", OpCode::Acos}, {"asin", OpCode::Asin}, {"atg", OpCode::Atg}, {"actg", OpCode::Actg},
    {"exp", OpCode::Exp},   {"ln", OpCode::Ln},     {"log", OpCode::Log}, {"sqrt", OpCode::Sqrt},
};

std::optional<OpCode> FunctionOp(std::string_view name)
{
    for (const Function& f : kFunctions)
        if (f.Name == name)
            return f.Op;
    return std::nullopt;
}

// Characters are passed as unsigned byte values of the UTF-8 text; -1 stands for its end. The
// operators and brackets are ASCII, which no byte of a longer UTF-8 sequence can be, so a name
// is read byte by byte and what is written in it needs no decoding.
bool IsOperator(int c)
{
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '^';
}
bool IsOpening(int c)
{
    return c == '(' || c == '[' || c == '{';
}
bool IsClosing(int c)
{
    return c == ')' || c == ']' || c == '}';
}
bool IsDigit(int c)
{
    return c >= '0' && c <= '9';
}
bool IsSeparator(int c)
{
    return c == '.' || c == ',';
}
// The length in bytes of the exponent letter the text starts with (Latin E and e, Cyrillic Е
// and е), 0 when it starts with none.
size_t ExponentLetter(std::string_view text)
{
    if (text.starts_with('E') || text.starts_with('e'))
        return 1;
    return text.starts_with("Е") || text.starts_with("е") ? 2 : 0;
}

// The value of a number text: either decimal separator, either script of exponent letter.
// Empty when the text is no number a double can hold (1e+, 1e999).
std::optional<double> NumberValue(std::string_view text)
{
    std::string s;
    for (size_t i = 0; i < text.size();) {
        if (const size_t letter = ExponentLetter(text.substr(i))) {
            s += 'e';
            i += letter;
        } else {
            s += text[i] == ',' ? '.' : text[i];
            ++i;
        }
    }
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

int32_t FirstIndex(const SymbolTable& symbols, std::string_view name)
{
    auto it = std::find(symbols.begin(), symbols.end(), name);
    return it == symbols.end() ? -1 : static_cast<int32_t>(it - symbols.begin());
}

std::unique_ptr<FormulaNode> MakeNode(std::string text, OpCode op,
                                      std::unique_ptr<FormulaNode> left = nullptr,
                                      std::unique_ptr<FormulaNode> right = nullptr)
{
    auto node = std::make_unique<FormulaNode>();
    node->Text = std::move(text);
    node->Op = op;
    node->Left = std::move(left);
    node->Right = std::move(right);
    return node;
}

using ParseError = FormulaError::Kind;

const char* Message(ParseError error)
{
    switch (error) {
    case ParseError::NoOperands:
        return Msg("Немає операндів", "Нет операндов");
    case ParseError::NoFraction:
        return Msg("Дробна частина на вказана", "Дробная часть не указана");
    case ParseError::NoOperator:
        return Msg("Не вистачає оператора", "Не хватает оператора");
    case ParseError::UnknownName:
        return Msg("Знайдено не визначений ідентифікатор(змінну)",
                   "Найден неизвестный идентификатор(переменная)");
    case ParseError::NoOpening:
        return Msg("Не достатньо відкриваючих дужок", "Недостаточно открывающих скобок");
    case ParseError::NoClosing:
        return Msg("Не достатньо закриваючих дужок", "Недостаточно закрывающих скобок");
    case ParseError::TooDeep:
        return Msg("Занадто глибоке вкладення дужок", "Слишком глубокая вложенность скобок");
    }
    return "";
}

// Recursive descent over the formula text. Only brackets recurse: chains of signs and of
// powers are read in loops, and bracket depth is bounded, so no input exhausts the stack.
class Parser {
  public:
    Parser(const std::string& text, const SymbolTable& symbols) : m_text(text)
    {
        for (size_t i = 0; i < symbols.size(); ++i)
            m_index.try_emplace(symbols[i], static_cast<int32_t>(i)); // keeps the first
        m_characters.reserve(text.size() + 1);
        int32_t n = 0;
        for (char byte : text) {
            m_characters.push_back(n);
            n += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
        }
        m_characters.push_back(n);
    }

    std::unique_ptr<FormulaNode> Parse()
    {
        if (m_text.empty())
            Fail(ParseError::NoOperands, 0);
        auto root = Expression();
        if (Peek() != -1) // an expression stops only at the end or at a closing bracket
            Fail(ParseError::NoOpening, Position(m_pos));
        return root;
    }

  private:
    int Peek(size_t ahead = 0) const
    {
        size_t i = m_pos + ahead;
        return i < m_text.size() ? static_cast<unsigned char>(m_text[i]) : -1;
    }

    // Positions count characters, not bytes: the 1-based position of the character that
    // starts at a byte, and that of the last character.
    int Position(size_t byte) const { return m_characters[byte] + 1; }
    int LastPosition() const { return m_characters.back(); }

    [[noreturn]] static void Fail(ParseError error, int position)
    {
        throw FormulaError(error, Message(error), position);
    }

    // A name that is neither a variable nor a function, or an operator standing where a
    // name belongs: the message names it, and the error spans it from its first character.
    [[noreturn]] void FailName(size_t start, size_t length, int position) const
    {
        throw FormulaError(ParseError::UnknownName,
                           std::string(Message(ParseError::UnknownName)) + ": " +
                               m_text.substr(start, length),
                           position, Position(start), Position(start + length) - Position(start));
    }

    std::unique_ptr<FormulaNode> Expression()
    {
        auto node = Term();
        while (Peek() == '+' || Peek() == '-') {
            const size_t at = m_pos;
            char op = m_text[m_pos++];
            auto right = Term();
            node = MakeNode(std::string(1, op), op == '+' ? OpCode::Add : OpCode::Sub,
                            std::move(node), std::move(right));
            node->Pos = Position(at);
        }
        return node;
    }

    std::unique_ptr<FormulaNode> Term()
    {
        auto node = SignedFactor();
        while (Peek() == '*' || Peek() == '/') {
            const size_t at = m_pos;
            char op = m_text[m_pos++];
            auto right = SignedFactor();
            node = MakeNode(std::string(1, op), op == '*' ? OpCode::Mul : OpCode::Div,
                            std::move(node), std::move(right));
            node->Pos = Position(at);
        }
        return node;
    }

    std::unique_ptr<FormulaNode> SignedFactor()
    {
        std::string signs = Signs();
        return ApplySigns(signs, Power());
    }

    std::string Signs()
    {
        size_t start = m_pos;
        while (Peek() == '+' || Peek() == '-')
            ++m_pos;
        return m_text.substr(start, m_pos - start);
    }

    static std::unique_ptr<FormulaNode> ApplySigns(const std::string& signs,
                                                   std::unique_ptr<FormulaNode> node)
    {
        for (auto s = signs.rbegin(); s != signs.rend(); ++s)
            node = *s == '+' ? MakeNode("++", OpCode::Plus, std::move(node))
                             : MakeNode("--", OpCode::Minus, std::move(node));
        return node;
    }

    // operand ["^" signs operand]...; "^" groups from the right, so the chain is folded
    // from its end: a^-b^c is a^(-(b^c)).
    std::unique_ptr<FormulaNode> Power()
    {
        std::vector<std::unique_ptr<FormulaNode>> operands;
        std::vector<std::string> signs; // signs[i] stands before operands[i + 1]
        std::vector<int> carets;        // carets[i] is the position of that "^"
        operands.push_back(Operand());
        while (Peek() == '^') {
            carets.push_back(Position(m_pos++));
            signs.push_back(Signs());
            operands.push_back(Operand());
        }
        auto node = std::move(operands.back());
        for (size_t i = signs.size(); i-- > 0;) {
            node = MakeNode("^", OpCode::Pow, std::move(operands[i]),
                            ApplySigns(signs[i], std::move(node)));
            node->Pos = carets[i];
        }
        return node;
    }

    std::unique_ptr<FormulaNode> Operand()
    {
        int c = Peek();
        if (c == -1 || IsClosing(c))
            Fail(ParseError::NoOperands, Position(m_pos));
        if (IsOperator(c)) // signs are already taken, so this is "*", "/" or "^"
            FailName(m_pos, 1, Position(m_pos));
        std::unique_ptr<FormulaNode> node;
        if (IsOpening(c))
            node = Bracketed();
        else if (IsDigit(c))
            node = Number();
        else
            return Name(); // a name runs up to an operator or a bracket, or is a call
        RequireOperator();
        return node;
    }

    // After a complete operand only an operator, a closing bracket or the end may follow.
    void RequireOperator() const
    {
        int c = Peek();
        if (c != -1 && !IsOperator(c) && !IsClosing(c))
            Fail(ParseError::NoOperator, Position(m_pos));
    }

    // An opening bracket, an expression and any closing bracket.
    std::unique_ptr<FormulaNode> Bracketed()
    {
        if (++m_depth > kMaxBracketDepth)
            Fail(ParseError::TooDeep, Position(m_pos));
        ++m_pos;
        auto node = Expression();
        if (Peek() == -1)
            Fail(ParseError::NoClosing, LastPosition());
        ++m_pos;
        --m_depth;
        return node;
    }

    std::unique_ptr<FormulaNode> Number()
    {
        size_t start = m_pos;
        SkipDigits();
        if (IsSeparator(Peek())) {
            size_t separator = m_pos++;
            if (!IsDigit(Peek()))
                Fail(ParseError::NoFraction, Position(separator));
            SkipDigits();
        }
        // An exponent letter belongs to the number only when a sign follows it.
        const size_t letter = ExponentLetter(std::string_view(m_text).substr(m_pos));
        if (letter && (Peek(letter) == '+' || Peek(letter) == '-')) {
            m_pos += letter + 1;
            SkipDigits();
        }
        auto leaf = Leaf(m_text.substr(start, m_pos - start));
        std::optional<double> value = NumberValue(leaf->Text);
        leaf->NumberValid = value.has_value();
        leaf->Number = value.value_or(0);
        return leaf;
    }

    void SkipDigits()
    {
        while (IsDigit(Peek()))
            ++m_pos;
    }

    std::unique_ptr<FormulaNode> Name()
    {
        size_t start = m_pos;
        for (int c = Peek(); c != -1 && !IsOperator(c) && !IsOpening(c) && !IsClosing(c);
             c = Peek())
            ++m_pos;
        std::string name = m_text.substr(start, m_pos - start);
        if (IsOpening(Peek())) {
            std::optional<OpCode> function = FunctionOp(name);
            if (!function)
                FailName(start, name.size(), Position(m_pos));
            auto argument = Bracketed();
            RequireOperator();
            auto call = MakeNode(std::move(name), *function, std::move(argument));
            call->Pos = static_cast<int32_t>(start + 1);
            return call;
        }
        auto leaf = Leaf(std::move(name));
        if (leaf->VarIndex < 0)
            FailName(start, m_pos - start, Peek() == -1 ? LastPosition() : Position(m_pos));
        return leaf;
    }

    // A leaf whose text names a variable stands for it, whatever the text looks like.
    std::unique_ptr<FormulaNode> Leaf(std::string text) const
    {
        auto leaf = MakeNode(std::move(text), OpCode::Leaf);
        auto it = m_index.find(leaf->Text);
        if (it != m_index.end())
            leaf->VarIndex = it->second;
        return leaf;
    }

    const std::string& m_text;
    std::unordered_map<std::string_view, int32_t> m_index;
    std::vector<int32_t> m_characters; // by byte: the characters before it
    size_t m_pos = 0;                  // index of the next byte
    int m_depth = 0;                   // brackets open
};

double LeafValue(const FormulaNode& leaf, bool resolved, const SymbolTable& symbols,
                 const SymbolValues& values)
{
    int32_t index = resolved ? leaf.VarIndex : FirstIndex(symbols, leaf.Text);
    if (index >= 0)
        return values[index];
    if (!leaf.NumberValid)
        throw ConvertError("\"" + leaf.Text +
                           Msg("\" не є допустимим числом", "\" не является допустимым числом"));
    return leaf.Number;
}

// An operand as the message shows it: enough digits to tell it, no more.
std::string OperandText(double x)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", x);
    return text;
}

// The operation that failed with its operand values, "ln(-1)" or "1 / 0", and where it stands
// in the formula when it was parsed from one.
std::string Operation(const FormulaNode& node, std::initializer_list<double> operands)
{
    const double* x = operands.begin();
    std::string text;
    if (operands.size() == 2)
        text = OperandText(x[0]) + " " + node.Text + " " + OperandText(x[1]);
    else if (node.Op == OpCode::Minus)
        text = "-(" + OperandText(x[0]) + ")";
    else
        text = node.Text + "(" + OperandText(x[0]) + ")";
    if (node.Pos > 0)
        text += Msg(", позиція ", ", позиция ") + std::to_string(node.Pos);
    return text;
}

} // namespace

namespace {
double Divide(double a, double b)
{
    if (b == 0)
        throw MathError(a == 0 ? MathError::Kind::InvalidOperation : MathError::Kind::DivideByZero);
    return CheckedResult(a / b);
}

} // namespace

double ApplyBinary(OpCode op, double a, double b)
{
    switch (op) {
    case OpCode::Add:
        return CheckedResult(a + b);
    case OpCode::Sub:
        return CheckedResult(a - b);
    case OpCode::Mul:
        return CheckedResult(a * b);
    case OpCode::Div:
        return Divide(a, b);
    default:
        return Power(a, b);
    }
}

double ApplyUnary(OpCode op, double x)
{
    switch (op) {
    case OpCode::Plus:
        return x;
    case OpCode::Minus:
        return -x;
    case OpCode::Cos:
        return CheckedResult(std::cos(x));
    case OpCode::Sin:
        return CheckedResult(std::sin(x));
    case OpCode::Tg:
        return CheckedResult(std::tan(x));
    case OpCode::Ctg:
        return Divide(1, std::tan(x));
    case OpCode::Acos:
        return CheckedResult(std::acos(x)); // NaN outside [-1, 1]
    case OpCode::Asin:
        return CheckedResult(std::asin(x));
    case OpCode::Atg:
        return std::atan(x);
    case OpCode::Actg:
        return std::fabs(x) <= 1e-16 ? std::numbers::pi / 2 : std::atan(1 / x);
    case OpCode::Exp:
        return CheckedResult(std::exp(x));
    case OpCode::Ln:
        return CheckedResult(std::log(x), x == 0); // -inf at 0, NaN below
    case OpCode::Log:
        return CheckedResult(std::log10(x), x == 0);
    default: // Sqrt
        return CheckedResult(std::sqrt(x));
    }
}

FormulaNode::~FormulaNode()
{
    std::vector<std::unique_ptr<FormulaNode>> pending;
    auto detach = [&pending](FormulaNode& node) {
        if (node.Left)
            pending.push_back(std::move(node.Left));
        if (node.Right)
            pending.push_back(std::move(node.Right));
    };
    detach(*this);
    while (!pending.empty()) {
        std::unique_ptr<FormulaNode> node = std::move(pending.back());
        pending.pop_back();
        detach(*node); // node then dies childless
    }
}

std::unique_ptr<FormulaNode> ParseFormula(const std::string& text, const SymbolTable& symbols)
{
    auto root = Parser(text, symbols).Parse();
    root->ResolvedFor = std::make_shared<const SymbolTable>(symbols);
    return root;
}

// A walk with an explicit stack, operands left to right, so that a deep tree cannot exhaust
// the call stack. The variable indices found by the parse are used when the symbols are
// those of the parse; other symbols are searched by name.
double EvalFormula(const FormulaNode& tree, const SymbolTable& symbols, const SymbolValues& values)
{
    if (values.size() < symbols.size())
        throw std::invalid_argument("EvalFormula: fewer values than symbols");
    const bool resolved = tree.ResolvedFor && *tree.ResolvedFor == symbols;
    struct Step {
        const FormulaNode* Node;
        bool OperandsDone;
    };
    std::vector<Step> steps{{&tree, false}};
    std::vector<double> results;
    while (!steps.empty()) {
        auto [node, operandsDone] = steps.back();
        steps.pop_back();
        if (node->Op == OpCode::Leaf) {
            results.push_back(LeafValue(*node, resolved, symbols, values));
        } else if (!operandsDone) {
            steps.push_back({node, true});
            if (node->Right)
                steps.push_back({node->Right.get(), false});
            steps.push_back({node->Left.get(), false});
        } else if (node->Right) {
            double right = results.back();
            results.pop_back();
            try {
                results.back() = ApplyBinary(node->Op, results.back(), right);
            } catch (const MathError& e) {
                throw MathError(e.kind(), Operation(*node, {results.back(), right}));
            }
        } else {
            try {
                results.back() = ApplyUnary(node->Op, results.back());
            } catch (const MathError& e) {
                throw MathError(e.kind(), Operation(*node, {results.back()}));
            }
        }
    }
    return results.back();
}

} // namespace tolvanta
