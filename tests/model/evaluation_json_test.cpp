#include "model/codec.h"
#include "model/errors.h"
#include "model/evaluation_file.h"
#include "model/evaluation_json.h"
#include "model/json.h"
#include "model/sources.h"
#include "tests/model/evaluation_documents.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace tolvanta;
using namespace tolvanta::test_documents;

namespace {
std::unique_ptr<Evaluation> Import(const std::string& json)
{
    return EvaluationFromJson(ParseJson(json));
}

std::string ImportError(const std::string& json)
{
    try {
        Import(json);
    } catch (const TolvantaError& e) {
        return e.what();
    }
    return "(accepted)";
}
} // namespace

TEST(Json, ReadsAndWritesValues)
{
    Json v = ParseJson(R"( {"a": [1, -0.5, 2e3], "b": "\u0416\"\\\n", "c": [true, null],
                             "d": "\ud83d\ude00", "e": {}} )");
    EXPECT_EQ(v.Find("a")->AsArray()[2].AsNumber(), 2000);
    EXPECT_EQ(v.Find("b")->AsString(), "Ж\"\\\n");
    EXPECT_EQ(v.Find("d")->AsString(), "😀");
    EXPECT_EQ(WriteJson(v), "{\n  \"a\": [1, -0.5, 2000],\n  \"b\": \"Ж\\\"\\\\\\n\",\n"
                            "  \"c\": [\n    true,\n    null\n  ],\n  \"d\": \"😀\",\n"
                            "  \"e\": {}\n}\n");
    for (double x : {0.1, 1.0 / 3, -0.0, 1e21, 5e-324, 10000.025})
        EXPECT_EQ(ParseJson(ShortestNumber(x)).AsNumber(), x) << ShortestNumber(x);
    EXPECT_EQ(ShortestNumber(0.1), "0.1");
}

TEST(Json, RefusesMalformedTextWithItsPlace)
{
    const char* bad[] = {"",
                         "{",
                         "[1,]",
                         "{\"a\" 1}",
                         "01",
                         "1.",
                         "+1",
                         "1e",
                         "\"a",
                         "\"\\x\"",
                         "nul",
                         "[1] 2",
                         "1e999",
                         "{\"a\":1,\"a\":2}",
                         "\"\\ud800\"",
                         "\"a\tb\""};
    for (const char* text : bad)
        EXPECT_THROW(ParseJson(text), TolvantaError) << text;
    try {
        ParseJson("{\n  \"a\": tru\n}");
        ADD_FAILURE();
    } catch (const TolvantaError& e) {
        EXPECT_STREQ(e.what(), "Помилка JSON у рядку 2, позиції 8: неочікуваний символ.");
    }
    EXPECT_THROW(ParseJson(std::string(1000, '[') + std::string(1000, ']')), TolvantaError);
}

TEST(EvaluationJson, ExportThenImportGivesTheSameFile)
{
    Evaluation e(Utf8ToCp1251("Модель"), "y", Utf8ToCp1251("мг"));
    e.Formula = "a+b+V+g";
    e.OutDistribution = DistKind::Uniform;
    e.Confidence = 0.99;
    e.AddA(MakeTypeA(Utf8ToCp1251("«опис»"), "a", "g", 4, 0.3, {10.1, 10.3, 10.2}));
    e.AddB(MakeTypeB("", "b", "", 0, true, 0.9545, 5, 0.5, DistKind::Normal));
    Evaluation nested("", "V", "mL");
    nested.AddB(MakeTypeB("", "t", "", 0, false, 1, 3, 2, DistKind::Trapezoidal));
    nested.Correlation = {{1}};
    e.AddC(nested);
    e.AddG(MakeTypeG("", "g", "", 0, true, {1.0, 1.2},
                     {{0, 1, 2}, {0.1, 1.0, 2.1}, {-0.1, 1.0, 1.9}}));
    e.Correlation = {{1, 0.1, 0, 0}, {0.1, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    for (const Evaluation& document : {e, SmallDocument()})
        EXPECT_EQ(Bytes(*Import(WriteJson(EvaluationToJson(document)))), Bytes(document));
}

TEST(EvaluationJson, DefaultsFillWhatIsLeftOut)
{
    auto e = Import(R"({"SourcesB": [{"Name": "x", "Distribution": 5, "Param1": 1,
                                     "Param2": 3}], "SourcesA": [{"Name": "a", "Obs": [1, 2]}]})");
    EXPECT_EQ(e->Confidence, 0.95);
    EXPECT_EQ(e->OutDistribution, DistKind::None);
    EXPECT_EQ(e->GetB(0).Value, 2);
    EXPECT_EQ(e->Correlation, (DoubleMatrix{{1, 0}, {0, 1}}));
}

TEST(EvaluationJson, RefusalsNameTheField)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"([])", "/"},
        {R"({"Formul": "a"})", "Formul"},
        {R"({"Confidence": "0.95"})", "Confidence"},
        {R"({"OutDistribution": 7})", "OutDistribution"},
        {R"({"SourcesA": [{"Obs": [1, 2]}]})", "SourcesA[0].Name"},
        {R"({"SourcesA": [{"Name": "a", "Obs": [1]}]})", "SourcesA[0]"},
        {R"({"SourcesA": [{"Name": "a", "Obs": [1, "2"]}]})", "SourcesA[0].Obs[1]"},
        {R"({"SourcesB": [{"Name": "b"}]})", "SourcesB[0].Distribution"},
        {R"({"SourcesB": [{"Name": "b", "Distribution": 1, "Param1": 2}]})", "SourcesB[0]"},
        {R"({"SourcesB": [{"Name": "b", "Distribution": 5, "DegFree": 1.5}]})",
         "SourcesB[0].DegFree"},
        {R"({"SourcesA": [{"Name": "a", "Obs": [1, 2], "DegFree": -1}]})", "SourcesA[0].DegFree"},
        {R"({"SourcesB": [{"Name": "α", "Distribution": 5}]})", "SourcesB[0].Name"},
        {R"({"SourcesA": [{"Name": "x", "Obs": [1, 2]}],
             "SourcesC": [{"OutName": "x"}]})",
         "SourcesC[0]"},
        {R"({"SourcesC": [{"SourcesB": [{"Name": "b", "Distribution": 5, "Mode": 1}]}]})",
         "SourcesC[0].SourcesB[0].Mode"},
        {R"({"SourcesG": [{"Name": "g", "CalibData": [[0, 1, 2], [0, 1]], "Sample": [1]}]})",
         "SourcesG[0].CalibData[1]"},
        {R"({"SourcesG": [{"Name": "g", "CalibData": [[0, 1, 2]], "Sample": [1]}]})",
         "SourcesG[0].CalibData"},
        {R"({"Correlation": [[1, 0]]})", "Correlation"},
    };
    for (auto [json, field] : cases) {
        std::string message = ImportError(json);
        EXPECT_NE(message.find(std::string("Документ відхилено: ") + field + " — "),
                  std::string::npos)
            << json << "\n"
            << message;
    }
}
