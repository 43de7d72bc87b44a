#include "model/evaluation_json.h"

#include "model/conformity/conformity_json.h"

#include "model/budget.h"
#include "model/degrees_of_freedom.h"
#include "model/errors.h"
#include "model/evaluation_file.h"
#include "model/file_extension.h"
#include "model/number_format.h"
#include "model/source_order.h"
#include "model/sources.h"
#include "model/table_order.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>
#include <ostream>
#include <vector>

namespace tolvanta {

namespace {

// ---- writing JSON text ----

void AppendNumber(std::string& out, double x)
{
    if (!std::isfinite(x)) {
        out += "null"; // JSON has no infinities; no stored or computed value is one
        return;
    }
    out += RoundTripText(x);
}

void AppendString(std::string& out, std::string_view s)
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

// The one layout of every JSON text the program writes: two spaces per level, each member
// and each item on a line of its own, except in arrays of numbers, which stay on one line.
// Given a stream, the text leaves in blocks as it is made.
class JsonWriter {
  public:
    explicit JsonWriter(std::ostream* sink = nullptr, bool oneLine = false)
        : m_sink(sink), m_oneLine(oneLine)
    {
    }

    std::string Text;

    void BeginObject()
    {
        BeforeValue();
        Text += '{';
        m_open.push_back({true, false, 0});
    }
    void Key(std::string_view key)
    {
        Level& object = m_open.back();
        if (object.Items++ > 0)
            Text += ',';
        NewLine(m_open.size());
        AppendString(Text, key);
        Text += m_oneLine ? ":" : ": ";
    }
    // oneLine: the array holds numbers (or nulls) only.
    void BeginArray(bool oneLine)
    {
        BeforeValue();
        Text += '[';
        m_open.push_back({false, oneLine, 0});
    }
    void End()
    {
        const Level level = m_open.back();
        m_open.pop_back();
        if (!level.OneLine && level.Items > 0)
            NewLine(m_open.size());
        Text += level.Object ? '}' : ']';
        if (m_sink && Text.size() >= kBlock)
            Flush();
    }
    void Number(double x)
    {
        BeforeValue();
        AppendNumber(Text, x);
    }
    void String(std::string_view s)
    {
        BeforeValue();
        AppendString(Text, s);
    }
    // Counts, such as trials, read as whole numbers rather than in a shorter exponent form.
    void Integer(std::int64_t n)
    {
        BeforeValue();
        Text += std::to_string(n);
    }
    void Bool(bool b)
    {
        BeforeValue();
        Text += b ? "true" : "false";
    }
    void Null()
    {
        BeforeValue();
        Text += "null";
    }
    void Numbers(const DoubleArray& values)
    {
        BeginArray(true);
        for (double v : values)
            Number(v);
        End();
    }
    void Finish()
    {
        Text += '\n';
        Flush();
    }

  private:
    struct Level {
        bool Object, OneLine;
        size_t Items;
    };
    static constexpr size_t kBlock = size_t(1) << 16;
    std::ostream* m_sink;
    bool m_oneLine; // the whole value on one line, without spaces
    std::vector<Level> m_open;

    void NewLine(size_t indent)
    {
        if (m_oneLine)
            return;
        Text += '\n';
        Text.append(2 * indent, ' ');
    }
    // Array items are separated here; an object member's key has done it already.
    void BeforeValue()
    {
        if (m_open.empty() || m_open.back().Object)
            return;
        Level& array = m_open.back();
        if (array.Items++ > 0)
            Text += array.OneLine && !m_oneLine ? ", " : ",";
        if (!array.OneLine)
            NewLine(m_open.size());
    }
    void Flush()
    {
        if (m_sink) {
            m_sink->write(Text.data(), std::streamsize(Text.size()));
            Text.clear();
        }
    }
};

void WriteValue(JsonWriter& w, const Json& v)
{
    if (v.is_boolean()) {
        w.Bool(v.get<bool>());
    } else if (v.is_number_integer()) {
        w.Integer(v.get<std::int64_t>());
    } else if (v.is_number()) {
        w.Number(v.get<double>());
    } else if (v.is_string()) {
        w.String(v.get_ref<const std::string&>());
    } else if (v.is_array()) {
        w.BeginArray(std::all_of(v.begin(), v.end(), [](const Json& item) {
            return item.is_number() || item.is_null();
        }));
        for (const Json& item : v)
            WriteValue(w, item);
        w.End();
    } else if (v.is_object()) {
        w.BeginObject();
        for (auto member = v.begin(); member != v.end(); ++member) {
            w.Key(member.key());
            WriteValue(w, member.value());
        }
        w.End();
    } else {
        w.Null();
    }
}

// ---- reading JSON text ----

// Nesting deeper than this (the outermost value at depth 0) is no document of ours; the
// bound keeps the walks over the value, which recurse, safe. It also keeps imported
// evaluations (two levels each) well within the nesting the file reader accepts.
constexpr size_t kMaxJsonDepth = 200;

// Hands the text to the library's parser while counting the bytes it has taken, so that the
// handlers below can tell where in the text each event happens.
class CountingIterator {
  public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator(const char* at, size_t* taken) : m_at(at), m_taken(taken) {}
    reference operator*() const { return *m_at; }
    CountingIterator& operator++()
    {
        ++m_at;
        ++*m_taken;
        return *this;
    }
    CountingIterator operator++(int)
    {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& other) const { return m_at == other.m_at; }

  private:
    const char* m_at;
    size_t* m_taken;
};

// What every handler of the parser's events shares: where in the text the parser is, the
// bound on nesting, and faults in our words with their line and column.
template <class Handler> class JsonEvents {
  private:
    std::string_view m_text;
    size_t m_taken = 0;
    size_t m_depth = 0;
    bool m_done = false; // the whole value has been read

    // Where a number the lexer refused starts: token is its copy of the number's bytes up to
    // the one at fault, control characters spelt "<U+001F>".
    size_t NumberStart(size_t end, std::string_view token) const
    {
        size_t start = end;
        for (size_t left = token.size(); left > 0 && start > 0; --start)
            left -= std::min<size_t>(left, static_cast<unsigned char>(m_text[start - 1]) < 0x20
                                               ? std::string_view("<U+001F>").size()
                                               : 1);
        return start;
    }

    // Where the run of letters that ends at end starts: a misspelt true, false or null.
    size_t WordStart(size_t end) const
    {
        while (end > 0 && m_text[end - 1] >= 'a' && m_text[end - 1] <= 'z')
            --end;
        return end;
    }

    // Where the complete token that ends at end starts.
    size_t TokenStart(size_t end) const
    {
        if (end == 0)
            return 0;
        const size_t last = end - 1;
        auto digit = [](char c) { return c >= '0' && c <= '9'; };
        auto inNumber = [&](char c) {
            return digit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
        };
        if (m_text[last] == '"')
            return OpeningQuote(last);
        if (digit(m_text[last])) {
            size_t start = last;
            while (start > 0 && inNumber(m_text[start - 1]))
                --start;
            while (m_text[start] != '-' && !digit(m_text[start]))
                ++start; // an "e" of a word before the number
            return start;
        }
        return WordStart(end) < end ? WordStart(end) : last;
    }

    // The offset of the quote that opens the string closed by the quote at close: the first
    // quote before it not escaped by an odd number of backslashes.
    size_t OpeningQuote(size_t close) const
    {
        for (size_t i = close; i-- > 0;) {
            if (m_text[i] != '"')
                continue;
            size_t slashes = 0;
            while (slashes < i && m_text[i - 1 - slashes] == '\\')
                ++slashes;
            if (slashes % 2 == 0)
                return i;
        }
        return 0;
    }

    // The fault at offset, named by its line and column.
    TolvantaError Fault(size_t offset, Message what) const
    {
        size_t line = 1, column = 1;
        for (size_t i = 0; i < offset && i < m_text.size(); ++i) {
            if (m_text[i] == '\n') {
                ++line;
                column = 1;
            } else if ((m_text[i] & 0xC0) != 0x80) { // count characters, not UTF-8 bytes
                ++column;
            }
        }
        return TolvantaError({MessageCode::JsonFault,
                              {std::to_string(line), std::to_string(column), std::move(what)}});
    }

  public:
    explicit JsonEvents(std::string_view text) : m_text(text) {}

    void Parse()
    {
        const char* begin = m_text.data();
        Json::sax_parse(CountingIterator(begin, &m_taken),
                        CountingIterator(begin + m_text.size(), &m_taken),
                        static_cast<Handler*>(this));
    }

    bool parse_error(size_t position, const std::string& token, const Json::exception& error)
    {
        // position counts the bytes read, the end of the text as one more. The library
        // describes the fault in words of its own; they are matched to ours. The place named
        // is where the token at fault starts, or the character itself inside a string.
        const bool atEnd = position > m_text.size();
        const size_t end = std::min(position, m_text.size());
        const std::string_view what = error.what();
        auto says = [&](std::string_view words) { return what.find(words) != what.npos; };
        const bool badNumber = says("invalid number") || says("number overflow");
        const size_t start = badNumber                 ? NumberStart(end, token)
                             : says("invalid literal") ? WordStart(atEnd ? end : end - 1)
                                                       : TokenStart(end);
        if (m_done)
            throw Fault(start, MessageCode::JsonTrailing);
        if (badNumber)
            throw Fault(start, MessageCode::JsonBadNumber);
        if (says("invalid literal"))
            throw Fault(start, MessageCode::JsonUnexpected);
        if (atEnd)
            throw Fault(end, MessageCode::JsonEndsEarly);
        if (says("control character"))
            throw Fault(end - 1, MessageCode::JsonControlCharacter);
        if (says("UTF-8"))
            throw Fault(end - 1, MessageCode::JsonUnexpected);
        if (says("invalid string"))
            throw Fault(end - 1, MessageCode::JsonBadEscape);
        throw Fault(start, MessageCode::JsonUnexpected);
    }

    bool binary(Json::binary_t&) { return false; } // text holds none

  protected:
    // To be called by the handler as the parser opens and closes an object or an array,
    // and on every value that is neither.
    void Opening()
    {
        if (m_depth > kMaxJsonDepth)
            throw Fault(m_taken - 1, MessageCode::JsonTooDeep);
        ++m_depth;
    }
    void Closing() { m_done = --m_depth == 0; }
    void Scalar() { m_done = m_depth == 0; }

    // The lexer stops right after the key's closing quote; the key is named where it starts.
    [[noreturn]] void RepeatedKey(const std::string& key) const
    {
        throw Fault(OpeningQuote(m_taken - 1), {MessageCode::JsonRepeatedKey, {key}});
    }

    // Reads a number event as the double it stands for. Only "-0" reaches the handler as a
    // signed integer zero (the library reads integers without a sign as unsigned); its sign
    // must survive, or an exported file would not import to the same bytes.
    static double Signed(Json::number_integer_t x) { return x == 0 ? -0.0 : double(x); }
};

// Builds the value tree of a text.
class JsonBuilder : public JsonEvents<JsonBuilder> {
  public:
    using JsonEvents::JsonEvents;

    Json Take() { return std::move(m_root); }

    bool null() { return Put(nullptr); }
    bool boolean(bool b) { return Put(b); }
    bool number_integer(Json::number_integer_t x) { return Put(Signed(x)); }
    bool number_unsigned(Json::number_unsigned_t x) { return Put(double(x)); }
    bool number_float(Json::number_float_t x, const Json::string_t&) { return Put(x); }
    bool string(Json::string_t& s) { return Put(std::move(s)); }
    bool start_object(size_t) { return Open(Json::object()); }
    bool start_array(size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(Json::string_t& k)
    {
        auto [member, fresh] = m_open.back()->emplace(k, nullptr);
        if (!fresh)
            RepeatedKey(k);
        m_slot = &member.value();
        return true;
    }

  private:
    Json m_root;
    std::vector<Json*> m_open; // the containers being filled, innermost last
    Json* m_slot = nullptr;    // an object's member whose key was just read

    // Places a value where the parser is: the root, the next item of an array or the member
    // of the key just read. Returns where it went.
    Json* Place(Json value)
    {
        if (m_open.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        Json& container = *m_open.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        *m_slot = std::move(value);
        return m_slot;
    }
    bool Put(Json value)
    {
        Place(std::move(value));
        Scalar();
        return true;
    }
    bool Open(Json container)
    {
        Opening();
        m_open.push_back(Place(std::move(container)));
        return true;
    }
    bool Close()
    {
        m_open.pop_back();
        Closing();
        return true;
    }
};

// ---- export ----

void SourceHead(JsonWriter& w, const SourceRecord& s)
{
    w.BeginObject();
    w.Key("Description");
    w.String(s.Description);
    w.Key("Name");
    w.String(s.Name);
    w.Key("Unit");
    w.String(s.Unit);
}

void Matrix(JsonWriter& w, const DoubleMatrix& rows)
{
    w.BeginArray(rows.empty());
    for (const DoubleArray& row : rows)
        w.Numbers(row);
    w.End();
}

void TypeAOut(JsonWriter& w, const TypeASource& a)
{
    SourceHead(w, a);
    w.Key("Obs");
    w.Numbers(a.Obs);
    w.Key("Sd");
    w.Number(a.Sd);
    w.Key("DegFree");
    w.Number(a.DegFree);
    w.End();
}

void TypeBOut(JsonWriter& w, const TypeBSource& b)
{
    SourceHead(w, b);
    w.Key("Distribution");
    w.Number(int(b.Distribution));
    const StoredTypeB stored = StoredParameters(b);
    w.Key("Param1");
    w.Number(stored.Param1);
    w.Key("Param2");
    w.Number(stored.Param2);
    w.Key("Param3");
    w.Number(stored.Param3);
    w.Key("CentreForm");
    w.Bool(stored.CentreForm);
    w.Key("DegFree");
    w.Number(b.DegFree);
    w.End();
}

void TypeGOut(JsonWriter& w, const CalibrationSource& g)
{
    SourceHead(w, g);
    w.Key("CalibData");
    Matrix(w, g.CalibData);
    w.Key("Sample");
    w.Numbers(g.Sample);
    w.Key("Quadratic");
    w.Bool(g.Quadratic);
    w.Key("DegFree");
    w.Number(g.DegFree);
    w.End();
}

template <class T, class F>
void List(JsonWriter& w, const char* key, const std::vector<std::unique_ptr<T>>& items, F out)
{
    w.Key(key);
    w.BeginArray(items.empty());
    for (const auto& item : items)
        out(w, *item);
    w.End();
}

void EvaluationOut(JsonWriter& w, const Evaluation& e)
{
    w.BeginObject();
    w.Key("Description");
    w.String(e.Description);
    w.Key("ModelDescription");
    w.String(e.ModelDescription);
    w.Key("OutUnit");
    w.String(e.OutUnit);
    w.Key("OutName");
    w.String(e.OutName);
    w.Key("Formula");
    w.String(e.Formula);
    w.Key("OutDistribution");
    w.Number(int(e.OutDistribution));
    w.Key("Confidence");
    w.Number(e.Confidence);
    w.Key("Correlation");
    Matrix(w, e.Correlation);
    if (e.Conformity) {
        w.Key("Conformity");
        WriteValue(w, conformity::SettingsToJson(*e.Conformity));
    }
    if (e.Report != ReportDetails{}) {
        w.Key("Report");
        WriteValue(w, ReportDetailsToJson(e.Report));
    }
    if (const std::vector<int> rows = TableOrderIndices(e); !rows.empty()) {
        w.Key("TableOrder");
        WriteValue(w, Json(rows));
    }
    List(w, "SourcesA", e.SourcesA, TypeAOut);
    List(w, "SourcesB", e.SourcesB, TypeBOut);
    List(w, "SourcesC", e.SourcesC, EvaluationOut);
    List(w, "SourcesG", e.SourcesG, TypeGOut);
    w.End();
}

// ---- import ----

[[noreturn]] void Refuse(const std::string& path, Message what)
{
    throw TolvantaError({MessageCode::DocumentRefused, {path, std::move(what)}});
}

// The fields a document may hold, each of one kind of value.
enum class Field : std::uint8_t {
    Description,
    ModelDescription,
    OutUnit,
    OutName,
    Formula,
    OutDistribution,
    Confidence,
    Correlation,
    Conformity,
    Report,
    TableOrder,
    SourcesA,
    SourcesB,
    SourcesC,
    SourcesG,
    Name,
    Unit,
    Obs,
    Sd,
    DegFree,
    Distribution,
    Param1,
    Param2,
    Param3,
    CentreForm,
    CalibData,
    Sample,
    Quadratic,
};
enum class ValueKind { Text, Number, Integer, Flag, Numbers, Matrix, List, Object };

// The objects of a document: an evaluation and the three kinds of source record.
enum class Shape { Evaluation, TypeA, TypeB, TypeG };

struct FieldSpec {
    std::string_view Key;
    Field Id;
    ValueKind Kind;
    std::int32_t Low = 0, High = 0;  // the range of an integer
    Shape Items = Shape::Evaluation; // what a list holds
};

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

constexpr FieldSpec kEvaluationFields[] = {
    {"Description", Field::Description, ValueKind::Text},
    {"ModelDescription", Field::ModelDescription, ValueKind::Text},
    {"OutUnit", Field::OutUnit, ValueKind::Text},
    {"OutName", Field::OutName, ValueKind::Text},
    {"Formula", Field::Formula, ValueKind::Text},
    {"OutDistribution", Field::OutDistribution, ValueKind::Integer, 0, 6},
    {"Confidence", Field::Confidence, ValueKind::Number},
    {"Correlation", Field::Correlation, ValueKind::Matrix},
    {"Conformity", Field::Conformity, ValueKind::Object},
    {"Report", Field::Report, ValueKind::Object},
    {"TableOrder", Field::TableOrder, ValueKind::Numbers},
    {"SourcesA", Field::SourcesA, ValueKind::List, 0, 0, Shape::TypeA},
    {"SourcesB", Field::SourcesB, ValueKind::List, 0, 0, Shape::TypeB},
    {"SourcesC", Field::SourcesC, ValueKind::List, 0, 0, Shape::Evaluation},
    {"SourcesG", Field::SourcesG, ValueKind::List, 0, 0, Shape::TypeG},
};
constexpr FieldSpec kTypeAFields[] = {
    {"Description", Field::Description, ValueKind::Text},
    {"Name", Field::Name, ValueKind::Text},
    {"Unit", Field::Unit, ValueKind::Text},
    {"Obs", Field::Obs, ValueKind::Numbers},
    {"Sd", Field::Sd, ValueKind::Number},
    {"DegFree", Field::DegFree, ValueKind::Integer, 0, kIntMax},
};
constexpr FieldSpec kTypeBFields[] = {
    {"Description", Field::Description, ValueKind::Text},
    {"Name", Field::Name, ValueKind::Text},
    {"Unit", Field::Unit, ValueKind::Text},
    {"Distribution", Field::Distribution, ValueKind::Integer, 1, 5},
    {"Param1", Field::Param1, ValueKind::Number},
    {"Param2", Field::Param2, ValueKind::Number},
    {"Param3", Field::Param3, ValueKind::Number},
    {"CentreForm", Field::CentreForm, ValueKind::Flag},
    {"DegFree", Field::DegFree, ValueKind::Integer, 0, kIntMax},
};
constexpr FieldSpec kTypeGFields[] = {
    {"Description", Field::Description, ValueKind::Text},
    {"Name", Field::Name, ValueKind::Text},
    {"Unit", Field::Unit, ValueKind::Text},
    {"CalibData", Field::CalibData, ValueKind::Matrix},
    {"Sample", Field::Sample, ValueKind::Numbers},
    {"Quadratic", Field::Quadratic, ValueKind::Flag},
    {"DegFree", Field::DegFree, ValueKind::Integer, kIntMin, kIntMax},
};

const FieldSpec* FindField(Shape shape, std::string_view key)
{
    auto find = [&](const auto& fields) -> const FieldSpec* {
        for (const FieldSpec& f : fields)
            if (f.Key == key)
                return &f;
        return nullptr;
    };
    switch (shape) {
    case Shape::TypeA:
        return find(kTypeAFields);
    case Shape::TypeB:
        return find(kTypeBFields);
    case Shape::TypeG:
        return find(kTypeGFields);
    default:
        return find(kEvaluationFields);
    }
}

// Everything an object of the document holds, as read so far. Sources are made when their
// object closes and added to their evaluation when it closes, kind after kind, as the file
// reader adds them.
struct ObjectFields {
    std::string Path; // "" for the document, "SourcesC[0].SourcesA[2]" further in
    Shape What;
    std::uint32_t Seen = 0; // a bit per Field
    std::string Texts[5];   // by Field, Description to Formula; Name and Unit below
    std::string Name, Unit;
    double Confidence = 0.95, Sd = 0;
    double Params[3] = {0, 0, 0};
    std::int32_t OutDistribution = 0, Distribution = 0, DegFree = 0;
    bool CentreForm = false, Quadratic = false;
    DoubleArray Obs, Sample, TableOrder;
    DoubleMatrix Correlation, CalibData;
    Json Conformity; // the settings' object as read
    Json Report;     // the report details' object as read
    std::vector<TypeASource> A;
    std::vector<TypeBSource> B;
    std::vector<std::unique_ptr<Evaluation>> C;
    std::vector<CalibrationSource> G;

    bool Has(Field f) const { return Seen & (1u << unsigned(f)); }
    std::string FieldPath(std::string_view key) const
    {
        return Path.empty() ? std::string(key) : Path + "." + std::string(key);
    }
};

// Runs a constructor; a source that cannot be computed refuses the document.
template <class Make> auto Made(const std::string& path, Make make)
{
    try {
        return make();
    } catch (const TolvantaError& e) {
        Refuse(path, {MessageCode::JsonSourceNotComputable, {e.Reason()}});
    }
}

[[noreturn]] void RefuseDuplicate(const std::string& path)
{
    Refuse(path, MessageCode::NameOfAnotherSource);
}

std::string Item(const std::string& path, size_t i)
{
    return path + "[" + std::to_string(i) + "]";
}

// Makes the evaluation of a document, or of a nested one, from the parser's events, checking
// each value against its field as it comes; the document never exists as a value tree.
class EvaluationBuilder : public JsonEvents<EvaluationBuilder> {
  public:
    using JsonEvents::JsonEvents;

    std::unique_ptr<Evaluation> Take() { return std::move(m_result); }

    bool null() { return Capturing() ? Captured(Json()) : Value(Event::Null); }
    bool boolean(bool b)
    {
        if (Capturing())
            return Captured(b);
        m_flag = b;
        return Value(Event::Bool);
    }
    bool number_integer(Json::number_integer_t x)
    {
        return Capturing() ? Captured(x) : NumberValue(Signed(x));
    }
    bool number_unsigned(Json::number_unsigned_t x)
    {
        return Capturing() ? Captured(x) : NumberValue(double(x));
    }
    bool number_float(Json::number_float_t x, const Json::string_t&)
    {
        return Capturing() ? Captured(x) : NumberValue(x);
    }
    bool string(Json::string_t& s)
    {
        if (Capturing())
            return Captured(std::move(s));
        m_string = std::move(s);
        return Value(Event::String);
    }
    bool start_object(size_t)
    {
        Opening();
        if (Capturing())
            m_capture.push_back(&Put(Json::object()));
        else
            Value(Event::Object);
        Aim();
        return true;
    }
    bool start_array(size_t)
    {
        Opening();
        if (Capturing())
            m_capture.push_back(&Put(Json::array()));
        else
            Value(Event::Array);
        Aim();
        return true;
    }
    bool end_object()
    {
        if (Capturing())
            m_capture.pop_back();
        else
            CloseObject();
        Closing();
        Aim();
        return true;
    }
    bool end_array()
    {
        if (Capturing())
            m_capture.pop_back();
        else
            CloseArray();
        Closing();
        Aim();
        return true;
    }
    bool key(Json::string_t& k)
    {
        if (Capturing()) {
            if (m_capture.back()->contains(k))
                RepeatedKey(k);
            m_captureKey = std::move(k);
            return true;
        }
        ObjectFields& object = *m_objects.back();
        const FieldSpec* field = FindField(object.What, k);
        if (!field)
            Refuse(object.FieldPath(k), MessageCode::UnknownField);
        if (object.Has(field->Id))
            RepeatedKey(k);
        object.Seen |= 1u << unsigned(field->Id);
        m_pending = field;
        return true;
    }

  private:
    enum class Event { Null, Bool, Number, String, Object, Array };

    // An array being read: a list of sources, a list of numbers, a matrix or one of its rows.
    struct ArrayFrame {
        const FieldSpec* Of;  // the field holding the array
        DoubleArray* Numbers; // where the numbers of a list or a row go
        DoubleMatrix* Rows;   // where the rows of a matrix go
        bool IsRow = false;
        size_t Items = 0;
    };

    std::unique_ptr<Evaluation> m_result;
    std::vector<std::unique_ptr<ObjectFields>> m_objects; // innermost last
    // The value of a field of kind Object kept whole as it is read: the containers open in
    // it, innermost last, and the key of the next member.
    std::vector<Json*> m_capture;
    std::string m_captureKey;

    bool Capturing() const { return !m_capture.empty(); }
    Json& Put(Json value)
    {
        Json& into = *m_capture.back();
        if (into.is_array()) {
            into.push_back(std::move(value));
            return into.back();
        }
        return into[m_captureKey] = std::move(value);
    }
    bool Captured(Json value)
    {
        Put(std::move(value));
        return true;
    }
    std::vector<ArrayFrame> m_arrays;     // within the innermost object
    std::vector<size_t> m_arraysBelow;    // how many arrays each open object sits in
    const FieldSpec* m_pending = nullptr; // the field whose value comes next
    ArrayFrame* m_numberFrame = nullptr;  // the innermost array, when it holds numbers
    double m_number = 0;
    bool m_flag = false;
    std::string m_string;

    bool NumberValue(double x)
    {
        if (m_numberFrame) { // most numbers of a large document: its correlation matrix
            ++m_numberFrame->Items;
            m_numberFrame->Numbers->push_back(x);
            return true;
        }
        m_number = x;
        return Value(Event::Number);
    }

    // Points the fast path of numbers at the array being read, when it is one of numbers.
    void Aim()
    {
        m_numberFrame = nullptr;
        if (InArray()) {
            ArrayFrame& a = m_arrays.back();
            if (a.IsRow || a.Of->Kind == ValueKind::Numbers)
                m_numberFrame = &a;
        }
    }

    // Where the next value goes: an array of the innermost object, or its pending field.
    bool InArray() const { return !m_arrays.empty() && m_arrays.size() > m_arraysBelow.back(); }

    std::string ArrayPath(const ArrayFrame& a) const
    {
        const ObjectFields& object = *m_objects.back();
        std::string path = object.FieldPath(a.Of->Key);
        if (a.IsRow)
            path = Item(path, m_arrays[m_arrays.size() - 2].Items - 1);
        return path;
    }

    bool Value(Event event)
    {
        if (m_objects.empty()) { // the document itself
            if (event != Event::Object)
                Refuse("/", MessageCode::ExpectedObject);
            OpenObject("", Shape::Evaluation);
        } else if (InArray()) {
            ArrayItem(event);
        } else {
            FieldValue(event);
        }
        if (event != Event::Object && event != Event::Array)
            Scalar();
        return true;
    }

    void OpenObject(std::string path, Shape shape)
    {
        auto object = std::make_unique<ObjectFields>();
        object->Path = std::move(path);
        object->What = shape;
        m_objects.push_back(std::move(object));
        m_arraysBelow.push_back(m_arrays.size());
    }

    void FieldValue(Event event)
    {
        ObjectFields& o = *m_objects.back();
        const FieldSpec& f = *m_pending;
        auto refuse = [&](MessageCode what) { Refuse(o.FieldPath(f.Key), what); };
        switch (f.Kind) {
        case ValueKind::Text: {
            if (event != Event::String)
                refuse(MessageCode::ExpectedString);
            (f.Id == Field::Name   ? o.Name
             : f.Id == Field::Unit ? o.Unit
                                   : o.Texts[unsigned(f.Id)]) = m_string;
            return;
        }
        case ValueKind::Number:
            if (event != Event::Number)
                refuse(MessageCode::ExpectedNumber);
            (f.Id == Field::Confidence ? o.Confidence
             : f.Id == Field::Sd       ? o.Sd
                                 : o.Params[unsigned(f.Id) - unsigned(Field::Param1)]) = m_number;
            return;
        case ValueKind::Integer: {
            if (event != Event::Number)
                refuse(MessageCode::ExpectedNumber);
            if (m_number != std::trunc(m_number) || m_number < f.Low || m_number > f.High)
                Refuse(o.FieldPath(f.Key), {MessageCode::ExpectedInteger,
                                            {std::to_string(f.Low), std::to_string(f.High)}});
            const auto n = std::int32_t(m_number);
            (f.Id == Field::OutDistribution ? o.OutDistribution
             : f.Id == Field::Distribution  ? o.Distribution
                                            : o.DegFree) = n;
            return;
        }
        case ValueKind::Flag:
            if (event != Event::Bool)
                refuse(MessageCode::ExpectedFlag);
            (f.Id == Field::CentreForm ? o.CentreForm : o.Quadratic) = m_flag;
            return;
        case ValueKind::Object:
            if (event == Event::Null)
                return;
            if (event != Event::Object)
                refuse(MessageCode::ExpectedObject);
            {
                Json& object = f.Id == Field::Report ? o.Report : o.Conformity;
                object = Json::object();
                m_capture.push_back(&object);
            }
            return;
        case ValueKind::Numbers:
        case ValueKind::Matrix:
        case ValueKind::List:
            if (event != Event::Array)
                refuse(MessageCode::ExpectedArray);
            m_arrays.push_back({&f,
                                f.Id == Field::Obs          ? &o.Obs
                                : f.Id == Field::TableOrder ? &o.TableOrder
                                                            : &o.Sample,
                                f.Id == Field::Correlation ? &o.Correlation : &o.CalibData});
            return;
        }
    }

    void ArrayItem(Event event)
    {
        ArrayFrame& a = m_arrays.back();
        const size_t i = a.Items++;
        auto refuse = [&](MessageCode what) { Refuse(Item(ArrayPath(a), i), what); };
        if (a.Of->Kind == ValueKind::List) {
            if (event != Event::Object)
                refuse(MessageCode::ExpectedObject);
            OpenObject(Item(ArrayPath(a), i), a.Of->Items);
        } else if (a.Of->Kind == ValueKind::Matrix && !a.IsRow) {
            if (event != Event::Array)
                refuse(MessageCode::ExpectedArray);
            DoubleMatrix& rows = *a.Rows;
            rows.emplace_back();
            if (i > 0) // rows as long as the first one are expected
                rows.back().reserve(rows.front().size());
            m_arrays.push_back({a.Of, &rows.back(), nullptr, true});
        } else {
            if (event != Event::Number)
                refuse(MessageCode::ExpectedNumber);
            a.Numbers->push_back(m_number);
        }
    }

    void CloseArray()
    {
        const ArrayFrame a = m_arrays.back();
        m_arrays.pop_back();
        if (a.IsRow) {
            const DoubleMatrix& rows = *m_arrays.back().Rows;
            if (rows.size() > 1 && rows.back().size() != rows.front().size())
                Refuse(ArrayPathOfRow(), MessageCode::RowLength);
        }
    }
    std::string ArrayPathOfRow() const
    {
        const ArrayFrame& matrix = m_arrays.back();
        return Item(m_objects.back()->FieldPath(matrix.Of->Key), matrix.Items - 1);
    }

    void CloseObject()
    {
        std::unique_ptr<ObjectFields> object = std::move(m_objects.back());
        m_objects.pop_back();
        m_arraysBelow.pop_back();
        ObjectFields& o = *object;
        auto required = [&](Field f, std::string_view key) {
            if (!o.Has(f))
                Refuse(o.FieldPath(key), MessageCode::FieldMissing);
        };
        if (o.What == Shape::Evaluation) {
            std::unique_ptr<Evaluation> e = MakeEvaluation(o);
            if (m_objects.empty())
                m_result = std::move(e);
            else
                m_objects.back()->C.push_back(std::move(e));
            return;
        }
        required(Field::Name, "Name");
        ObjectFields& parent = *m_objects.back();
        if (o.What == Shape::TypeA) {
            required(Field::Obs, "Obs");
            parent.A.push_back(Made(o.Path, [&] {
                return MakeTypeA(o.Texts[0], o.Name, o.Unit, o.DegFree, o.Sd, o.Obs);
            }));
        } else if (o.What == Shape::TypeB) {
            required(Field::Distribution, "Distribution");
            TypeBSource b;
            b.Description = o.Texts[0];
            b.Name = o.Name;
            b.Unit = o.Unit;
            b.Distribution = DistKind(o.Distribution);
            b.DegFree = o.DegFree;
            const StoredTypeB stored{o.Params[0], o.Params[1], o.Params[2], o.CentreForm};
            parent.B.push_back(Made(o.Path, [&] { return MakeStoredTypeB(b, stored); }));
        } else {
            required(Field::CalibData, "CalibData");
            if (o.CalibData.size() < 2 || o.CalibData[0].empty())
                Refuse(o.FieldPath("CalibData"), MessageCode::CalibrationRows);
            required(Field::Sample, "Sample");
            parent.G.push_back(Made(o.Path, [&] {
                return MakeTypeG(o.Texts[0], o.Name, o.Unit, o.DegFree, o.Quadratic, o.Sample,
                                 o.CalibData);
            }));
        }
    }

    static std::unique_ptr<Evaluation> MakeEvaluation(ObjectFields& o)
    {
        auto e = std::make_unique<Evaluation>();
        e->Description = std::move(o.Texts[unsigned(Field::Description)]);
        e->ModelDescription = std::move(o.Texts[unsigned(Field::ModelDescription)]);
        e->OutUnit = std::move(o.Texts[unsigned(Field::OutUnit)]);
        e->OutName = std::move(o.Texts[unsigned(Field::OutName)]);
        e->Formula = std::move(o.Texts[unsigned(Field::Formula)]);
        e->OutDistribution = DistKind(o.OutDistribution);
        e->Confidence = o.Confidence;
        if (!o.Correlation.empty() && o.Correlation[0].size() != o.Correlation.size())
            Refuse(o.FieldPath("Correlation"), MessageCode::MatrixNotSquare);
        e->Correlation = std::move(o.Correlation);
        if (o.Conformity.is_object()) {
            try {
                e->Conformity = conformity::SettingsFromJson(o.Conformity);
            } catch (const conformity::SettingsJsonError& key) {
                Refuse(o.FieldPath("Conformity") + "." + key.what(), MessageCode::BadValue);
            }
        }
        if (o.Report.is_object() && !ReportDetailsFromJson(o.Report, e->Report))
            Refuse(o.FieldPath("Report"), MessageCode::ExpectedTexts);
        auto item = [&](std::string_view list, size_t i) { return Item(o.FieldPath(list), i); };
        for (size_t i = 0; i < o.A.size(); ++i)
            if (!e->AddA(o.A[i]))
                RefuseDuplicate(item("SourcesA", i));
        for (size_t i = 0; i < o.B.size(); ++i)
            if (!e->AddB(o.B[i]))
                RefuseDuplicate(item("SourcesB", i));
        for (size_t i = 0; i < o.C.size(); ++i) {
            if (e->HasSourceNamed(o.C[i]->OutName))
                RefuseDuplicate(item("SourcesC", i));
            e->SourcesC.push_back(std::move(o.C[i])); // moved, not copied: no deep copy per level
        }
        for (size_t i = 0; i < o.G.size(); ++i)
            if (!e->AddG(o.G[i]))
                RefuseDuplicate(item("SourcesG", i));
        if (o.Has(Field::TableOrder) && !TableOrderFromJson(Json(o.TableOrder), *e))
            Refuse(o.FieldPath("TableOrder"),
                   MessageCode::TableOrderWrong);
        if (!o.Has(Field::Correlation)) // uncorrelated, as the editor's grid starts out
            for (int i = 0, n = e->CountAll(); i < n; ++i) {
                e->Correlation.emplace_back(n, 0.0);
                e->Correlation.back()[i] = 1;
            }
        return e;
    }
};

// ---- results ----

Json OutDistributionName(DistKind kind)
{
    switch (kind) {
    case DistKind::Normal:
        return "normal";
    case DistKind::Uniform:
        return "uniform";
    case DistKind::Student:
        return "student";
    default:
        return {};
    }
}

} // namespace

Json ParseJson(std::string_view text)
{
    JsonBuilder builder(text);
    builder.Parse();
    return builder.Take();
}

std::string WriteJson(const Json& value)
{
    JsonWriter w;
    WriteValue(w, value);
    w.Finish();
    return std::move(w.Text);
}

std::string WriteJsonLine(const Json& value)
{
    JsonWriter w(nullptr, true);
    WriteValue(w, value);
    w.Finish();
    return std::move(w.Text);
}

std::string ShortestNumber(double x)
{
    std::string out;
    AppendNumber(out, x);
    return out;
}

void ExportJson(std::ostream& out, const Evaluation& eval)
{
    JsonWriter w(&out);
    EvaluationOut(w, eval);
    w.Finish();
}

std::unique_ptr<Evaluation> ImportJson(std::string_view text)
{
    EvaluationBuilder builder(text);
    builder.Parse();
    return builder.Take();
}

Json ResultsToJson(const Evaluation& e)
{
    Json o = Json::object();
    o["OutName"] = e.OutName;
    o["OutUnit"] = e.OutUnit;
    o["Value"] = e.Value;
    o["StdUncert"] = e.StdUncert;
    o["CoverageFactor"] = e.CoverageFactor;
    o["ExpandedUncert"] = e.CoverageFactor * e.StdUncert;
    o["EffDegFree"] = e.EffDegFree != 0 ? Json(e.EffDegFree) : Json();
    o["OutDistribution"] = OutDistributionName(e.UsedDistribution);
    o["Confidence"] = e.Confidence;
    o["ContributionSum"] = SumOfContributions(e);
    // Shares of u_c² in percent; null where u_c is 0, and the correlations' share null
    // where no sources are correlated.
    const VarianceShares shares = ShareOfVariance(e);
    auto share = [](std::optional<double> percent) {
        return percent && std::isfinite(*percent) ? Json(*percent) : Json();
    };
    o["CorrelationVarianceShare"] = share(shares.Correlations);
    Json sources = Json::array();
    const std::vector<SourceRef> refs = GlobalSources(e);
    for (size_t i = 0; i < refs.size(); ++i) {
        const SourceRef& s = refs[i];
        Json item = Json::object();
        item["Kind"] = std::string(1, KindLetter(s.Kind));
        item["Name"] = s.Name();
        item["Unit"] = s.Unit();
        item["Value"] = s.Value();
        item["StdUncert"] = s.StdUncert();
        item["SensCoef"] = s.SensCoef();
        item["Contribution"] = Contribution(s);
        item["VarianceShare"] = share(shares.Sources[i]);
        const double nu = SourceDegrees(s);
        item["DegFree"] = std::isfinite(nu) ? Json(nu) : Json();
        sources.push_back(std::move(item));
    }
    o["Sources"] = std::move(sources);
    return o;
}

} // namespace tolvanta
