/*
 * Reads and writes the Json value of json.h. Parser is a recursive descent with one cursor into a
 * borrowed text: each reader starts at the cursor and leaves it just past what it took, and every
 * fault throws through Fail with the cursor's line and column, so no partial value is returned.
 * Writing recurses into one string, numbers going through ShortestNumber.
 */
#include "model/json.h"

#include "model/codec.h"
#include "model/errors.h"
#include "model/language.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <system_error>

namespace tolvanta {

// Linear scan in member order, first match wins; the reader refuses repeated keys. On a non-object
// AsObject throws std::bad_variant_access.
const Json* Json::Find(std::string_view key) const
{
    for (const auto& [k, v] : AsObject())
        if (k == key)
            return &v;
    return nullptr;
}

// The returned reference holds only until the next Add to this object, since the vector may
// reallocate.
Json& Json::Add(std::string key, Json value)
{
    auto& members = std::get<Object>(Value_);
    members.emplace_back(std::move(key), std::move(value));
    return members.back().second;
}

namespace {

// Nesting deeper than this is no document of ours; the bound keeps the recursion safe.
constexpr int kMaxDepth = 200;

// Keeps only a view, so the text must outlive it; Pos_ is never reset, so one parser reads one
// document.
class Parser {
  public:
    explicit Parser(std::string_view text) : Text_(text) {}

    Json Document()
    {
        // Trailing whitespace is allowed, anything else refused: "1 2" fails at the 2.
        Json value = Value(0);
        SkipSpace();
        if (Pos_ < Text_.size())
            Fail(Msg("зайві символи після значення", "лишние символы после значения"));
        return value;
    }

  private:
    std::string_view Text_;
    size_t Pos_ = 0;

    [[noreturn]] void Fail(const std::string& what) const
    {
        size_t line = 1, column = 1;
        for (size_t i = 0; i < Pos_ && i < Text_.size(); ++i) {
            if (Text_[i] == '\n') {
                ++line;
                column = 1;
            } else if ((Text_[i] & 0xC0) != 0x80) { // count characters, not UTF-8 bytes
                ++column;
            }
        }
        throw TolvantaError(Msg("Помилка JSON у рядку ", "Ошибка JSON в строке ") +
                            std::to_string(line) + Msg(", позиції ", ", позиции ") +
                            std::to_string(column) + ": " + what + ".");
    }
    [[noreturn]] void Unexpected() const
    {
        if (Pos_ >= Text_.size())
            Fail(Msg("несподіваний кінець тексту", "неожиданный конец текста"));
        Fail(Msg("неочікуваний символ", "неожиданный символ"));
    }

    void SkipSpace()
    {
        // Only JSON's four whitespace characters are skipped; any other byte, a BOM included, is
        // left for Value to refuse.
        while (Pos_ < Text_.size() && (Text_[Pos_] == ' ' || Text_[Pos_] == '\t' ||
                                       Text_[Pos_] == '\n' || Text_[Pos_] == '\r'))
            ++Pos_;
    }
    bool Peek(char c)
    {
        SkipSpace();
        return Pos_ < Text_.size() && Text_[Pos_] == c;
    }
    void Expect(char c)
    {
        if (!Peek(c))
            Unexpected();
        ++Pos_;
    }
    // Matches at the cursor without skipping whitespace and moves only on a full match; substr
    // clips at the end, so "tru" simply fails.
    bool Word(std::string_view word)
    {
        if (Text_.substr(Pos_, word.size()) != word)
            return false;
        Pos_ += word.size();
        return true;
    }

    Json Value(int depth)
    {
        // The top value has depth 0, so a value inside 201 nested containers is refused before the
        // recursion goes further.
        if (depth > kMaxDepth)
            Fail(Msg("надто глибока вкладеність", "слишком глубокая вложенность"));
        SkipSpace();
        if (Pos_ >= Text_.size())
            Unexpected();
        switch (Text_[Pos_]) {
        case '{':
            return ObjectValue(depth);
        case '[':
            return ArrayValue(depth);
        case '"':
            return String();
        case 't':
        case 'f':
        case 'n':
            // A word that is none of the three ends in Unexpected, which never returns, so control
            // never falls into the number case.
            if (Word("true"))
                return true;
            if (Word("false"))
                return false;
            if (Word("null"))
                return nullptr;
            Unexpected();
        default:
            return Number();
        }
    }

    Json ObjectValue(int depth)
    {
        // The empty case comes before the loop, so "{}" is allowed while "{,}" and {"a":1,} fail
        // at the Peek for a key.
        ++Pos_;
        Json object{Json::Object{}};
        if (Peek('}')) {
            ++Pos_;
            return object;
        }
        for (;;) {
            if (!Peek('"'))
                Unexpected();
            // Remembered so that a repeated key is reported at its opening quote; each check scans
            // the members added so far.
            size_t keyPos = Pos_;
            std::string key = String();
            if (object.Find(key)) {
                Pos_ = keyPos;
                Fail(Msg("повторений ключ \"", "повторяющийся ключ \"") + key + "\"");
            }
            Expect(':');
            object.Add(std::move(key), Value(depth + 1));
            if (!Peek(','))
                break;
            ++Pos_;
        }
        Expect('}');
        return object;
    }

    Json ArrayValue(int depth)
    {
        ++Pos_;
        Json::Array items;
        // [] is allowed, but [1,] fails because after a comma a value must follow.
        if (Peek(']')) {
            ++Pos_;
            return items;
        }
        for (;;) {
            items.push_back(Value(depth + 1));
            if (!Peek(','))
                break;
            ++Pos_;
        }
        Expect(']');
        return items;
    }

    unsigned Hex4()
    {
        // Four bytes must remain and from_chars must take all four, so a sign, a space or a
        // non-hex digit is a bad escape.
        if (Text_.size() - Pos_ < 4)
            Unexpected();
        unsigned v = 0;
        auto r = std::from_chars(Text_.data() + Pos_, Text_.data() + Pos_ + 4, v, 16);
        if (r.ptr != Text_.data() + Pos_ + 4)
            BadEscape();
        Pos_ += 4;
        return v;
    }
    [[noreturn]] void BadEscape() const
    {
        Fail(Msg("неправильна екранована послідовність", "неправильная экранированная "
                                                         "последовательность"));
    }

    char32_t Escape()
    {
        if (Pos_ >= Text_.size())
            Unexpected();
        char c = Text_[Pos_++];
        switch (c) {
        case '"':
        case '\\':
        case '/':
            return char32_t(c);
        case 'b':
            return '\b';
        case 'f':
            return '\f';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        case 'u': {
            char32_t u = Hex4();
            if (u >= 0xD800 && u < 0xDC00) { // a surrogate pair
                if (!Word("\\u"))
                    BadEscape();
                char32_t low = Hex4();
                if (low < 0xDC00 || low >= 0xE000)
                    BadEscape();
                return 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
            }
            if (u >= 0xDC00 && u < 0xE000)
                BadEscape();
            return u;
        }
        default:
            --Pos_;
            BadEscape();
        }
    }

    std::string String()
    {
        ++Pos_; // the opening quote
        std::string s;
        for (;;) {
            if (Pos_ >= Text_.size())
                Unexpected();
            char c = Text_[Pos_];
            if (c == '"') {
                ++Pos_;
                return s;
            }
            // Raw bytes below 0x20 are refused; all others, UTF-8 sequences included, are copied
            // as they are without validation.
            if (static_cast<unsigned char>(c) < 0x20)
                Fail(Msg("керуючий символ у рядку", "управляющий символ в строке"));
            ++Pos_;
            if (c == '\\')
                AppendUtf8(s, Escape());
            else
                s += c;
        }
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    Json Number()
    {
        // The grammar is scanned by hand, then exactly the scanned span goes to from_chars. A
        // leading zero ends the integer part, so "012" leaves "12" for the caller to refuse; ".5",
        // "1." and "1e" fail here.
        size_t start = Pos_;
        auto digits = [&] {
            size_t from = Pos_;
            while (Pos_ < Text_.size() && Text_[Pos_] >= '0' && Text_[Pos_] <= '9')
                ++Pos_;
            return Pos_ - from;
        };
        auto badNumber = [&] {
            Pos_ = start;
            Fail(Msg("неправильне число", "неправильное число"));
        };
        if (Pos_ < Text_.size() && Text_[Pos_] == '-')
            ++Pos_;
        if (Pos_ >= Text_.size() || Text_[Pos_] < '0' || Text_[Pos_] > '9')
            Unexpected();
        if (Text_[Pos_] == '0')
            ++Pos_;
        else
            digits();
        if (Pos_ < Text_.size() && Text_[Pos_] == '.') {
            ++Pos_;
            if (digits() == 0)
                badNumber();
        }
        if (Pos_ < Text_.size() && (Text_[Pos_] == 'e' || Text_[Pos_] == 'E')) {
            ++Pos_;
            if (Pos_ < Text_.size() && (Text_[Pos_] == '+' || Text_[Pos_] == '-'))
                ++Pos_;
            if (digits() == 0)
                badNumber();
        }
        double x = 0;
        // An out-of-range value such as 1e400 makes from_chars report an error and is refused, not
        // read as infinity.
        auto r = std::from_chars(Text_.data() + start, Text_.data() + Pos_, x);
        if (r.ec != std::errc() || r.ptr != Text_.data() + Pos_)
            badNumber();
        return x;
    }
};

void WriteString(std::string& out, const std::string& s)
{
    out += '"';
    for (char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(c));
                out += buf;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

bool AllNumbers(const Json::Array& items)
{
    // Null counts too: ShortestNumber writes non-finite numbers as null, and such arrays still
    // stay on one line.
    for (const Json& item : items)
        if (!item.IsNumber() && !item.IsNull())
            return false;
    return true;
}

void NewLine(std::string& out, int indent)
{
    out += '\n';
    out.append(2 * size_t(indent), ' ');
}

void Write(std::string& out, const Json& v, int indent)
{
    if (v.IsNull()) {
        out += "null";
    } else if (v.IsBool()) {
        out += v.AsBool() ? "true" : "false";
    } else if (v.IsNumber()) {
        out += ShortestNumber(v.AsNumber());
    } else if (v.IsString()) {
        WriteString(out, v.AsString());
    } else if (v.IsArray()) {
        const auto& items = v.AsArray();
        // Only arrays of numbers and nulls stay on one line, as [1, 2.5]; other arrays and every
        // object put each item on its own line one level deeper; empty ones are [] and {}.
        const bool oneLine = AllNumbers(items);
        out += '[';
        for (size_t i = 0; i < items.size(); ++i) {
            if (i > 0)
                out += oneLine ? ", " : ",";
            if (!oneLine)
                NewLine(out, indent + 1);
            Write(out, items[i], indent + 1);
        }
        if (!oneLine && !items.empty())
            NewLine(out, indent);
        out += ']';
    } else {
        const auto& members = v.AsObject();
        out += '{';
        for (size_t i = 0; i < members.size(); ++i) {
            if (i > 0)
                out += ',';
            NewLine(out, indent + 1);
            WriteString(out, members[i].first);
            out += ": ";
            Write(out, members[i].second, indent + 1);
        }
        if (!members.empty())
            NewLine(out, indent);
        out += '}';
    }
}

} // namespace

Json ParseJson(std::string_view text)
{
    return Parser(text).Document();
}

std::string WriteJson(const Json& value)
{
    std::string out;
    Write(out, value, 0);
    out += '\n';
    return out;
}

std::string ShortestNumber(double x)
{
    // A written infinity therefore reads back as null, not as a number.
    if (!std::isfinite(x))
        return "null"; // JSON has no infinities; no stored or computed value is one
    char buf[32];
    // to_chars with no format gives the shortest round-trip text in fixed or exponent form, e.g.
    // 0.1 as "0.1" and 1e21 as "1e+21".
    auto r = std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, r.ptr);
}

} // namespace tolvanta
