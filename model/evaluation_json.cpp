#include "model/evaluation_json.h"

#include "model/budget.h"
#include "model/codec.h"
#include "model/errors.h"
#include "model/evaluation_file.h"
#include "model/language.h"
#include "model/source_order.h"
#include "model/sources.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

namespace tolvanta {

namespace {

// ---- export ----

Json Numbers(const DoubleArray& values)
{
    Json::Array items;
    items.reserve(values.size());
    for (double v : values)
        items.emplace_back(v);
    return items;
}

Json Matrix(const DoubleMatrix& rows)
{
    Json::Array items;
    for (const DoubleArray& row : rows)
        items.push_back(Numbers(row));
    return items;
}

Json SourceHead(const SourceRecord& s)
{
    Json o{Json::Object{}};
    o.Add("Description", Cp1251ToUtf8(s.Description));
    o.Add("Name", Cp1251ToUtf8(s.Name));
    o.Add("Unit", Cp1251ToUtf8(s.Unit));
    return o;
}

Json TypeAToJson(const TypeASource& a)
{
    Json o = SourceHead(a);
    o.Add("Obs", Numbers(a.Obs));
    o.Add("Sd", a.Sd);
    o.Add("DegFree", a.DegFree);
    return o;
}

Json TypeBToJson(const TypeBSource& b)
{
    Json o = SourceHead(b);
    o.Add("Distribution", int(b.Distribution));
    o.Add("Param1", b.Param1);
    o.Add("Param2", b.Param2);
    o.Add("Param3", b.Param3);
    o.Add("CentreForm", b.CentreForm);
    o.Add("DegFree", b.DegFree);
    return o;
}

Json TypeGToJson(const CalibrationSource& g)
{
    Json o = SourceHead(g);
    o.Add("CalibData", Matrix(g.CalibData));
    o.Add("Sample", Numbers(g.Sample));
    o.Add("Quadratic", g.Quadratic);
    o.Add("DegFree", g.DegFree);
    return o;
}

template <class T, class F> Json List(const std::vector<std::unique_ptr<T>>& items, F toJson)
{
    Json::Array list;
    for (const auto& item : items)
        list.push_back(toJson(*item));
    return list;
}

// ---- import ----

[[noreturn]] void Refuse(const std::string& path, const std::string& what)
{
    throw TolvantaError(Msg("Документ відхилено: ", "Документ отклонён: ") + path + " — " + what +
                        ".");
}

// The members of one JSON object, read by name; members never asked for are refused, so a
// misspelt field name does not pass unnoticed.
class JsonFields {
  public:
    JsonFields(const Json& json, std::string path) : Json_(json), Path_(std::move(path))
    {
        if (!json.IsObject())
            Refuse(Path_.empty() ? "/" : Path_, Msg("очікувався об'єкт", "ожидался объект"));
    }

    std::string Path(const char* key) const { return Path_.empty() ? key : Path_ + "." + key; }

    std::string Text(const char* key, bool required = false)
    {
        const Json* v = Get(key, required);
        if (!v)
            return {};
        if (!v->IsString())
            Refuse(Path(key), Msg("очікувався рядок", "ожидалась строка"));
        std::string text = Utf8ToCp1251(v->AsString());
        if (Cp1251ToUtf8(text) != v->AsString())
            Refuse(Path(key),
                   Msg("символ поза кодовою сторінкою 1251", "символ вне кодовой страницы 1251"));
        return text;
    }

    double Number(const char* key, double fallback)
    {
        const Json* v = Get(key, false);
        return v ? NumberOf(*v, Path(key)) : fallback;
    }

    std::int32_t Integer(const char* key, std::int32_t low, std::int32_t high,
                         bool required = false)
    {
        const Json* v = Get(key, required);
        if (!v)
            return 0;
        double x = NumberOf(*v, Path(key));
        if (x != std::trunc(x) || x < low || x > high)
            Refuse(Path(key), Msg("очікувалося ціле число від ", "ожидалось целое число от ") +
                                  std::to_string(low) + Msg(" до ", " до ") + std::to_string(high));
        return std::int32_t(x);
    }

    bool Flag(const char* key)
    {
        const Json* v = Get(key, false);
        if (!v)
            return false;
        if (!v->IsBool())
            Refuse(Path(key), Msg("очікувалося true або false", "ожидалось true или false"));
        return v->AsBool();
    }

    const Json::Array& Array(const char* key, bool required = false)
    {
        static const Json::Array empty;
        const Json* v = Get(key, required);
        if (!v)
            return empty;
        if (!v->IsArray())
            Refuse(Path(key), Msg("очікувався масив", "ожидался массив"));
        return v->AsArray();
    }

    DoubleArray Numbers(const char* key, bool required)
    {
        DoubleArray values;
        const Json::Array& items = Array(key, required);
        for (size_t i = 0; i < items.size(); ++i)
            values.push_back(NumberOf(items[i], Path(key) + "[" + std::to_string(i) + "]"));
        return values;
    }

    // Rows of numbers, all as long as the first.
    DoubleMatrix Matrix(const char* key, bool required)
    {
        DoubleMatrix rows;
        const Json::Array& items = Array(key, required);
        for (size_t i = 0; i < items.size(); ++i) {
            std::string path = Path(key) + "[" + std::to_string(i) + "]";
            if (!items[i].IsArray())
                Refuse(path, Msg("очікувався масив", "ожидался массив"));
            DoubleArray row;
            for (size_t j = 0; j < items[i].AsArray().size(); ++j)
                row.push_back(
                    NumberOf(items[i].AsArray()[j], path + "[" + std::to_string(j) + "]"));
            if (i > 0 && row.size() != rows[0].size())
                Refuse(path,
                       Msg("рядок іншої довжини, ніж перший", "строка другой длины, чем первая"));
            rows.push_back(std::move(row));
        }
        return rows;
    }

    // Refuses the members that no reader asked for.
    void CheckAllRead() const
    {
        for (const auto& [key, value] : Json_.AsObject())
            if (!Read_.count(key))
                Refuse(Path(key.c_str()), Msg("невідоме поле", "неизвестное поле"));
    }

  private:
    const Json& Json_;
    std::string Path_;
    std::set<std::string> Read_;

    const Json* Get(const char* key, bool required)
    {
        Read_.insert(key);
        const Json* v = Json_.Find(key);
        if (!v && required)
            Refuse(Path(key), Msg("поле відсутнє", "поле отсутствует"));
        return v;
    }

    static double NumberOf(const Json& v, const std::string& path)
    {
        if (!v.IsNumber())
            Refuse(path, Msg("очікувалося число", "ожидалось число"));
        return v.AsNumber();
    }
};

std::string Item(const std::string& path, const char* list, size_t i)
{
    return (path.empty() ? "" : path + ".") + list + "[" + std::to_string(i) + "]";
}

// Runs a constructor; a source that cannot be computed refuses the document.
template <class Make> auto Made(const std::string& path, Make make)
{
    try {
        return make();
    } catch (const TolvantaError& e) {
        Refuse(path, std::string(
                         Msg("джерело неможливо обчислити: ", "источник невозможно вычислить: ")) +
                         e.what());
    }
}

void SourceTexts(JsonFields& f, SourceRecord& s)
{
    s.Description = f.Text("Description");
    s.Name = f.Text("Name", true);
    s.Unit = f.Text("Unit");
}

TypeASource TypeAFromJson(const Json& json, const std::string& path)
{
    JsonFields f(json, path);
    TypeASource a;
    SourceTexts(f, a);
    DoubleArray obs = f.Numbers("Obs", true);
    double sd = f.Number("Sd", 0);
    std::int32_t degFree = f.Integer("DegFree", 0, INT32_MAX);
    f.CheckAllRead();
    return Made(path, [&] { return MakeTypeA(a.Description, a.Name, a.Unit, degFree, sd, obs); });
}

TypeBSource TypeBFromJson(const Json& json, const std::string& path)
{
    JsonFields f(json, path);
    TypeBSource b;
    SourceTexts(f, b);
    b.Distribution = DistKind(f.Integer("Distribution", 1, 5, true));
    b.Param1 = f.Number("Param1", 0);
    b.Param2 = f.Number("Param2", 0);
    b.Param3 = f.Number("Param3", 0);
    b.CentreForm = f.Flag("CentreForm");
    b.DegFree = f.Integer("DegFree", 0, INT32_MAX);
    f.CheckAllRead();
    return Made(path, [&] { return RemakeTypeB(b); });
}

CalibrationSource TypeGFromJson(const Json& json, const std::string& path)
{
    JsonFields f(json, path);
    CalibrationSource g;
    SourceTexts(f, g);
    DoubleMatrix calib = f.Matrix("CalibData", true);
    if (calib.size() < 2 || calib[0].empty())
        Refuse(f.Path("CalibData"),
               Msg("потрібні рядок еталонних значень і хоча б один рядок відгуків",
                   "нужны строка эталонных значений и хотя бы одна строка откликов"));
    DoubleArray sample = f.Numbers("Sample", true);
    bool quadratic = f.Flag("Quadratic");
    std::int32_t degFree = f.Integer("DegFree", INT32_MIN, INT32_MAX);
    f.CheckAllRead();
    return Made(path, [&] {
        return MakeTypeG(g.Description, g.Name, g.Unit, degFree, quadratic, sample, calib);
    });
}

[[noreturn]] void RefuseDuplicate(const std::string& path)
{
    Refuse(path, Msg("ім'я вже має інше джерело цього оцінювання",
                     "имя уже носит другой источник этого оценивания"));
}

std::unique_ptr<Evaluation> FromJson(const Json& json, const std::string& path, int depth);

void ReadSources(JsonFields& f, Evaluation& e, const std::string& path, int depth)
{
    const Json::Array& a = f.Array("SourcesA");
    const Json::Array& b = f.Array("SourcesB");
    const Json::Array& c = f.Array("SourcesC");
    const Json::Array& g = f.Array("SourcesG");
    for (size_t i = 0; i < a.size(); ++i) {
        std::string p = Item(path, "SourcesA", i);
        if (!e.AddA(TypeAFromJson(a[i], p)))
            RefuseDuplicate(p);
    }
    for (size_t i = 0; i < b.size(); ++i) {
        std::string p = Item(path, "SourcesB", i);
        if (!e.AddB(TypeBFromJson(b[i], p)))
            RefuseDuplicate(p);
    }
    for (size_t i = 0; i < c.size(); ++i) {
        std::string p = Item(path, "SourcesC", i);
        std::unique_ptr<Evaluation> nested = FromJson(c[i], p, depth + 1);
        if (e.HasSourceNamed(nested->OutName))
            RefuseDuplicate(p);
        e.SourcesC.push_back(std::move(nested)); // moved, not copied: no deep copy per level
    }
    for (size_t i = 0; i < g.size(); ++i) {
        std::string p = Item(path, "SourcesG", i);
        if (!e.AddG(TypeGFromJson(g[i], p)))
            RefuseDuplicate(p);
    }
}

// The nesting a file may hold (the reader's bound), so every import can be read back.
constexpr int kMaxDepth = 256;

std::unique_ptr<Evaluation> FromJson(const Json& json, const std::string& path, int depth)
{
    if (depth > kMaxDepth)
        Refuse(path, Msg("надто глибока вкладеність оцінювань",
                         "слишком глубокая вложенность оцениваний"));
    JsonFields f(json, path);
    auto e = std::make_unique<Evaluation>();
    e->Description = f.Text("Description");
    e->ModelDescription = f.Text("ModelDescription");
    e->OutUnit = f.Text("OutUnit");
    e->OutName = f.Text("OutName");
    e->Formula = f.Text("Formula");
    e->OutDistribution = DistKind(f.Integer("OutDistribution", 0, 6));
    e->Confidence = f.Number("Confidence", 0.95);
    e->Correlation = f.Matrix("Correlation", false);
    if (!e->Correlation.empty() && e->Correlation[0].size() != e->Correlation.size())
        Refuse(f.Path("Correlation"), Msg("матриця не квадратна", "матрица не квадратная"));
    ReadSources(f, *e, path, depth);
    if (!json.Find("Correlation")) // uncorrelated, as the editor's grid starts out
        for (int i = 0, n = e->CountAll(); i < n; ++i) {
            e->Correlation.emplace_back(n, 0.0);
            e->Correlation.back()[i] = 1;
        }
    f.CheckAllRead();
    return e;
}

// ---- results ----

Json OrNull(std::optional<std::int32_t> v)
{
    return v ? Json(*v) : Json();
}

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

Json EvaluationToJson(const Evaluation& e)
{
    Json o{Json::Object{}};
    o.Add("Description", Cp1251ToUtf8(e.Description));
    o.Add("ModelDescription", Cp1251ToUtf8(e.ModelDescription));
    o.Add("OutUnit", Cp1251ToUtf8(e.OutUnit));
    o.Add("OutName", Cp1251ToUtf8(e.OutName));
    o.Add("Formula", Cp1251ToUtf8(e.Formula));
    o.Add("OutDistribution", int(e.OutDistribution));
    o.Add("Confidence", e.Confidence);
    o.Add("Correlation", Matrix(e.Correlation));
    o.Add("SourcesA", List(e.SourcesA, TypeAToJson));
    o.Add("SourcesB", List(e.SourcesB, TypeBToJson));
    o.Add("SourcesC", List(e.SourcesC, EvaluationToJson));
    o.Add("SourcesG", List(e.SourcesG, TypeGToJson));
    return o;
}

std::unique_ptr<Evaluation> EvaluationFromJson(const Json& json)
{
    return FromJson(json, "", 0);
}

Json ResultsToJson(const Evaluation& e)
{
    Json o{Json::Object{}};
    o.Add("OutName", Cp1251ToUtf8(e.OutName));
    o.Add("OutUnit", Cp1251ToUtf8(e.OutUnit));
    o.Add("Value", e.Value);
    o.Add("StdUncert", e.StdUncert);
    o.Add("CoverageFactor", e.CoverageFactor);
    o.Add("ExpandedUncert", e.CoverageFactor * e.StdUncert);
    o.Add("EffDegFree", e.EffDegFree != 0 ? Json(e.EffDegFree) : Json());
    o.Add("OutDistribution", OutDistributionName(e.OutDistribution));
    o.Add("Confidence", e.Confidence);
    o.Add("ContributionSum", SumOfContributions(e));
    Json::Array sources;
    for (const SourceRef& s : GlobalSources(e)) {
        Json item{Json::Object{}};
        item.Add("Kind", std::string(1, KindLetter(s.Kind)));
        item.Add("Name", Cp1251ToUtf8(s.Name()));
        item.Add("Unit", Cp1251ToUtf8(s.Unit()));
        item.Add("Value", s.Value());
        item.Add("StdUncert", s.StdUncert());
        item.Add("SensCoef", s.SensCoef());
        item.Add("Contribution", Contribution(s));
        item.Add("DegFree", OrNull(SourceDegFree(s)));
        sources.push_back(std::move(item));
    }
    o.Add("Sources", std::move(sources));
    return o;
}

} // namespace tolvanta
