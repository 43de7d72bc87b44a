#include "model/file_extension.h"

#include "model/codec.h"
#include "model/conformity/conformity_json.h"
#include "model/table_order.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace tolvanta {

namespace {

// ---- texts beyond the code page ----
// The record holds each text in its code page, "?" for every character the page lacks. One
// member per text that loses characters so, named by the JSON pointer of the field in the
// document's JSON form ("/OutUnit", "/SourcesC/0/SourcesB/1/Name"), valued the whole text.

struct EvaluationText {
    std::string_view Key;
    std::string Evaluation::*Field;
};
constexpr EvaluationText kEvaluationTexts[] = {
    {"Description", &Evaluation::Description}, {"ModelDescription", &Evaluation::ModelDescription},
    {"OutUnit", &Evaluation::OutUnit},         {"OutName", &Evaluation::OutName},
    {"Formula", &Evaluation::Formula},
};

struct SourceText {
    std::string_view Key;
    std::string SourceRecord::*Field;
};
constexpr SourceText kSourceTexts[] = {
    {"Description", &SourceRecord::Description},
    {"Name", &SourceRecord::Name},
    {"Unit", &SourceRecord::Unit},
};

template <class Table, class Record>
void CollectFields(const Table& table, const Record& r, const std::string& at, Json& out)
{
    for (const auto& t : table)
        if (!Cp1251Holds(r.*t.Field))
            out[at + "/" + std::string(t.Key)] = r.*t.Field;
}

template <class T>
void CollectList(const std::vector<std::unique_ptr<T>>& list, const char* key,
                 const std::string& at, Json& out)
{
    for (size_t i = 0; i < list.size(); ++i)
        CollectFields(kSourceTexts, *list[i], at + "/" + key + "/" + std::to_string(i), out);
}

void CollectTexts(const Evaluation& e, const std::string& at, Json& out)
{
    CollectFields(kEvaluationTexts, e, at, out);
    CollectList(e.SourcesA, "SourcesA", at, out);
    CollectList(e.SourcesB, "SourcesB", at, out);
    CollectList(e.SourcesG, "SourcesG", at, out);
    for (size_t i = 0; i < e.SourcesC.size(); ++i)
        CollectTexts(*e.SourcesC[i], at + "/SourcesC/" + std::to_string(i), out);
}

Json WriteTexts(const Evaluation& main)
{
    Json texts = Json::object();
    CollectTexts(main, "", texts);
    return texts;
}

// Cuts the next segment of a pointer off its front.
std::string_view NextSegment(std::string_view& path)
{
    if (path.empty() || path[0] != '/')
        return {};
    path.remove_prefix(1);
    const size_t end = std::min(path.find('/'), path.size());
    std::string_view segment = path.substr(0, end);
    path.remove_prefix(end);
    return segment;
}

// The item of a list that a segment names in decimal, as a pointer writes it.
template <class T> T* Item(const std::vector<std::unique_ptr<T>>& list, std::string_view segment)
{
    size_t i = 0;
    auto [end, error] = std::from_chars(segment.data(), segment.data() + segment.size(), i);
    if (error != std::errc() || end != segment.data() + segment.size() || segment.empty() ||
        (segment.size() > 1 && segment[0] == '0') || i >= list.size())
        return nullptr;
    return list[i].get();
}

// Puts the whole text into the field of that key when its code-page copy is the one the
// record holds.
template <class Table, class Record>
bool PutText(const Table& table, Record& r, std::string_view key, const std::string& text)
{
    for (const auto& t : table)
        if (t.Key == key) {
            if (!SameInCp1251(text, r.*t.Field))
                return false;
            r.*t.Field = text;
            return true;
        }
    return false;
}

template <class T>
bool PutSourceText(const std::vector<std::unique_ptr<T>>& list, std::string_view path,
                   const std::string& text)
{
    T* record = Item(list, NextSegment(path));
    const std::string_view key = NextSegment(path);
    return record && path.empty() && PutText(kSourceTexts, *record, key, text);
}

bool PutTextAt(Evaluation& e, std::string_view path, const std::string& text)
{
    const std::string_view segment = NextSegment(path);
    if (path.empty())
        return PutText(kEvaluationTexts, e, segment, text);
    if (segment == "SourcesA")
        return PutSourceText(e.SourcesA, path, text);
    if (segment == "SourcesB")
        return PutSourceText(e.SourcesB, path, text);
    if (segment == "SourcesG")
        return PutSourceText(e.SourcesG, path, text);
    if (segment == "SourcesC") {
        Evaluation* nested = Item(e.SourcesC, NextSegment(path));
        return nested && PutTextAt(*nested, path, text);
    }
    return false;
}

bool ReadTexts(const Json& texts, Evaluation& main)
{
    if (!texts.is_object())
        return false;
    for (auto member = texts.begin(); member != texts.end(); ++member)
        if (!member.value().is_string() ||
            !PutTextAt(main, member.key(), member.value().get<std::string>()))
            return false;
    return true;
}

// ---- data kept per evaluation ----
// One member per evaluation that has something to keep, named by the JSON pointer of the
// evaluation in the document's JSON form ("" for the main one, "/SourcesC/1" further in).

// The value an evaluation keeps, or nothing when it keeps none.
using EvaluationWriter = std::optional<Json> (*)(const Evaluation&);
// False when the value is not one the writer could have written.
using EvaluationReader = bool (*)(const Json&, Evaluation&);

void CollectPerEvaluation(const Evaluation& e, EvaluationWriter write, const std::string& at,
                          Json& out)
{
    if (std::optional<Json> value = write(e))
        out[at] = std::move(*value);
    for (size_t i = 0; i < e.SourcesC.size(); ++i)
        CollectPerEvaluation(*e.SourcesC[i], write, at + "/SourcesC/" + std::to_string(i), out);
}

Json WritePerEvaluation(const Evaluation& main, EvaluationWriter write)
{
    Json all = Json::object();
    CollectPerEvaluation(main, write, "", all);
    return all;
}

Evaluation* EvaluationAt(Evaluation& e, std::string_view path)
{
    if (path.empty())
        return &e;
    if (NextSegment(path) != "SourcesC")
        return nullptr;
    Evaluation* nested = Item(e.SourcesC, NextSegment(path));
    return nested ? EvaluationAt(*nested, path) : nullptr;
}

bool ReadPerEvaluation(const Json& all, Evaluation& main, EvaluationReader read)
{
    if (!all.is_object())
        return false;
    for (auto member = all.begin(); member != all.end(); ++member) {
        Evaluation* e = EvaluationAt(main, member.key());
        if (!e || !read(member.value(), *e))
            return false;
    }
    return true;
}

// The conformity settings, as the JSON form writes them.
std::optional<Json> ConformityOf(const Evaluation& e)
{
    if (!e.Conformity)
        return std::nullopt;
    return conformity::SettingsToJson(*e.Conformity);
}

bool PutConformity(const Json& settings, Evaluation& e)
{
    try {
        e.Conformity = conformity::SettingsFromJson(settings);
    } catch (const conformity::SettingsJsonError&) {
        return false;
    }
    return true;
}

// The user's order of the table of sources: the global index of each row from the top.
std::optional<Json> TableOrderOf(const Evaluation& e)
{
    std::vector<int> indices = TableOrderIndices(e);
    if (indices.empty())
        return std::nullopt;
    return Json(std::move(indices));
}

Json WriteConformity(const Evaluation& main) { return WritePerEvaluation(main, ConformityOf); }
bool ReadConformity(const Json& all, Evaluation& main)
{
    return ReadPerEvaluation(all, main, PutConformity);
}
Json WriteTableOrder(const Evaluation& main) { return WritePerEvaluation(main, TableOrderOf); }
bool ReadTableOrder(const Json& all, Evaluation& main)
{
    return ReadPerEvaluation(all, main, TableOrderFromJson);
}

// ---- the identity of the report ----
// One member per detail that is not empty, valued its UTF-8 text.

constexpr std::pair<std::string_view, std::string ReportDetails::*> kReportFields[] = {
    {"ReportNumber", &ReportDetails::ReportNumber},
    {"Customer", &ReportDetails::Customer},
    {"Item", &ReportDetails::Item},
    {"MeasuredOn", &ReportDetails::MeasuredOn},
    {"PerformedBy", &ReportDetails::PerformedBy},
    {"ApprovedBy", &ReportDetails::ApprovedBy},
};

Json WriteReport(const Evaluation& main)
{
    return ReportDetailsToJson(main.Report);
}

bool ReadReport(const Json& report, Evaluation& main)
{
    return ReportDetailsFromJson(report, main.Report);
}

// ---- the features ----
// To store more in the block, add a row: the key of its member, a function that makes the
// member (an empty object, array or null when the document holds nothing of it) and one that
// takes it back, returning false when it does not fit.

struct Feature {
    std::string_view Key;
    Json (*Write)(const Evaluation& main);
    bool (*Read)(const Json& value, Evaluation& main);
};
constexpr Feature kFeatures[] = {
    {"Texts", WriteTexts, ReadTexts},
    {"Conformity", WriteConformity, ReadConformity},
    {"Report", WriteReport, ReadReport},
    {"TableOrder", WriteTableOrder, ReadTableOrder},
};

} // namespace

Json ReportDetailsToJson(const ReportDetails& details)
{
    Json report = Json::object();
    for (const auto& [key, field] : kReportFields)
        if (!(details.*field).empty())
            report[std::string(key)] = details.*field;
    return report;
}

bool ReportDetailsFromJson(const Json& report, ReportDetails& details)
{
    if (!report.is_object())
        return false;
    for (const auto& [key, field] : kReportFields)
        if (auto it = report.find(std::string(key)); it != report.end()) {
            if (!it->is_string())
                return false;
            details.*field = it->get<std::string>();
        }
    return true;
}

bool TableOrderFromJson(const Json& indices, Evaluation& eval)
{
    // Beyond any count of sources; bounds the conversion to int.
    constexpr int kMostRows = 1 << 30;
    if (!indices.is_array())
        return false;
    std::vector<int> order;
    for (const Json& index : indices) {
        const double i = index.is_number() ? index.get<double>() : -1;
        if (!(i >= 0 && i < kMostRows && i == std::trunc(i)))
            return false;
        order.push_back(int(i));
    }
    return SetTableOrder(eval, order);
}

Json ExtensionOf(const Evaluation& main)
{
    Json object = Json::object();
    for (const Feature& f : kFeatures)
        if (Json value = f.Write(main); !value.empty())
            object[std::string(f.Key)] = std::move(value);
    return object;
}

bool ApplyExtension(const Json& object, Evaluation& main)
{
    if (!object.is_object())
        return false;
    for (const Feature& f : kFeatures)
        if (auto it = object.find(std::string(f.Key)); it != object.end() && !f.Read(*it, main))
            return false;
    return true;
}

} // namespace tolvanta
