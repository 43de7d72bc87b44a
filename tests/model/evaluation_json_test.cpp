/*
 * Tests the JSON reader and writer, and the evaluation importer and exporter built on them. The
 * local helpers wrap ImportJson and ExportJson so a test can send an Evaluation through text and
 * back, then compare the Bytes of both documents. ImportError turns a thrown TolvantaError into
 * its message text. The JSON tests fix the writer's layout, its number forms and escapes, and the
 * exact line, column and wording of each parse fault in both languages. The evaluation tests check
 * that round trips keep the document, that member order and omitted fields do not matter, and how
 * refusals name the field.
 */
#include "model/errors.h"
#include "model/evaluation_file.h"
#include "model/evaluation_json.h"
#include "model/language.h"
#include "model/sources.h"
#include "model/table_order.h"
#include "tests/model/evaluation_documents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using namespace tolvanta;
using namespace tolvanta::test_documents;

namespace {
std::unique_ptr<Evaluation> Import(const std::string& json)
{
    return ImportJson(json);
}

// Gathers what ExportJson streams into one string, so tests can search the text and compare it
// byte for byte.
std::string Export(const Evaluation& e)
{
    std::ostringstream out;
    ExportJson(out, e);
    return out.str();
}

// Returns the message of the thrown TolvantaError, or the marker "(accepted)" when the import
// succeeds, so a case that should be refused shows up as a mismatch. Only TolvantaError is caught;
// any other exception escapes and fails the test.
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
    EXPECT_EQ(v.at("a")[2].get<double>(), 2000);
    EXPECT_EQ(v.at("b").get<std::string>(), "Ж\"\\\n");
    EXPECT_EQ(v.at("d").get<std::string>(), "😀");
    EXPECT_EQ(WriteJson(v), "{\n  \"a\": [1, -0.5, 2000],\n  \"b\": \"Ж\\\"\\\\\\n\",\n"
                            "  \"c\": [\n    true,\n    null\n  ],\n  \"d\": \"😀\",\n"
                            "  \"e\": {}\n}\n");
    // Each value must come back exactly through ShortestNumber and ParseJson, including the
    // subnormal 5e-324 and 10000.025, which has no exact binary form. EXPECT_EQ treats -0.0 and
    // 0.0 as equal, so the sign of zero is checked separately further down.
    for (double x : {0.1, 1.0 / 3, -0.0, 1e21, 5e-324, 10000.025})
        EXPECT_EQ(ParseJson(ShortestNumber(x)).get<double>(), x) << ShortestNumber(x);
    EXPECT_EQ(ShortestNumber(0.1), "0.1");
}

// What the writer makes of every kind of value, and that the reader gives each back: the
// layout (arrays of numbers on one line, everything else one item a line), numbers
// in the shortest form whatever their kind, and escapes.
TEST(Json, WriterLayoutAndItsReadingBack)
{
    const struct {
        const char* Text;    // as read
        const char* Written; // as written back
    } cases[] = {
        {"[]", "[]\n"},
        {"{}", "{}\n"},
        {"[1, null, 2.50]", "[1, null, 2.5]\n"},
        {"[[1], []]", "[\n  [1],\n  []\n]\n"},
        {"[\"a\", 1]", "[\n  \"a\",\n  1\n]\n"},
        {"{\"k\": [{\"x\": -0}]}", "{\n  \"k\": [\n    {\n      \"x\": -0\n    }\n  ]\n}\n"},
        {"[-0, 0, -0.0, 1E2, 18446744073709551615, -9007199254740993]",
         "[-0, 0, -0, 100, 18446744073709551616, -9007199254740992]\n"},
        {"[1e-7, 123456789012, 1e21]", "[1e-07, 123456789012, 1e+21]\n"},
        {"\"\\b\\f\\u0001\\/\\u00e9\"", "\"\\u0008\\u000c\\u0001/é\"\n"},
        {"{\"b\": 1, \"a\": 2}", "{\n  \"b\": 1,\n  \"a\": 2\n}\n"}, // members keep their order
    };
    for (const auto& c : cases) {
        std::string written = WriteJson(ParseJson(c.Text));
        EXPECT_EQ(written, c.Written) << c.Text;
        // Parsing and writing the written text again must give the same text, so the writer's
        // output is a fixed point of a round trip.
        EXPECT_EQ(WriteJson(ParseJson(written)), written) << c.Text;
    }
    // One line of JSON Lines: the same value without line breaks or spaces between items.
    EXPECT_EQ(WriteJsonLine(ParseJson("{\"k\": [{\"x\": [1, 2]}, \"a b\"], \"n\": null}")),
              "{\"k\":[{\"x\":[1,2]},\"a b\"],\"n\":null}\n");
    // The sign of zero survives reading, so that exported files import to the same bytes.
    EXPECT_TRUE(std::signbit(ParseJson("-0").get<double>()));
    // The unsigned zero must stay unsigned, so a reader that set the sign bit on every zero would
    // fail here.
    EXPECT_FALSE(std::signbit(ParseJson("0").get<double>()));
}

TEST(Json, RefusesMalformedTextWithItsPlace)
{
    // The reader refuses number forms that JSON forbids (leading zero, bare dot, plus sign, empty
    // exponent). It also refuses overflow to infinity, duplicate keys, a lone surrogate, trailing
    // text after the value and a raw tab inside a string.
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
    // Lines and columns count from 1. On the second line "  \"a\": tru", column 8 is the "t" where
    // the broken literal starts.
    try {
        ParseJson("{\n  \"a\": tru\n}");
        ADD_FAILURE();
    } catch (const TolvantaError& e) {
        EXPECT_STREQ(e.what(), "Помилка JSON у рядку 2, позиції 8: неочікуваний символ.");
    }
    // A thousand nested arrays exceed the nesting bound; the next test shows that 201 levels are
    // read and 202 are refused.
    EXPECT_THROW(ParseJson(std::string(1000, '[') + std::string(1000, ']')), TolvantaError);
}

// Each fault is named in our words, at the character where it lies; columns count
// characters, not bytes, and the Russian texts match the Ukrainian ones.
TEST(Json, FaultsAreNamedWhereTheyLie)
{
    // Worked columns: "{\"a\": [1, 2" is 11 characters long, so the end of text is reported at
    // column 12. In "[\"ж\", -x]" the two-byte ж counts as one column, putting the bad number's
    // minus sign at 7. A duplicate key is reported at its opening quote and quoted in its
    // unescaped form, for example a".
    const struct {
        std::string Text;
        const char* Uk; // after "Помилка JSON у рядку "
        const char* Ru; // after "Ошибка JSON в строке "
    } cases[] = {
        {"", "1, позиції 1: несподіваний кінець тексту.",
         "1, позиции 1: неожиданный конец текста."},
        {"{\"a\": [1, 2", "1, позиції 12: несподіваний кінець тексту.",
         "1, позиции 12: неожиданный конец текста."},
        {"[1,]", "1, позиції 4: неочікуваний символ.", "1, позиции 4: неожиданный символ."},
        {"{\"a\" 1}", "1, позиції 6: неочікуваний символ.", "1, позиции 6: неожиданный символ."},
        {"[1] 2", "1, позиції 5: зайві символи після значення.",
         "1, позиции 5: лишние символы после значения."},
        {"{} x", "1, позиції 4: зайві символи після значення.",
         "1, позиции 4: лишние символы после значения."},
        {"[1.]", "1, позиції 2: неправильне число.", "1, позиции 2: неправильное число."},
        {"[\"ж\", -x]", "1, позиції 7: неправильне число.", "1, позиции 7: неправильное число."},
        {"[1,\n 1e999]", "2, позиції 2: неправильне число.", "2, позиции 2: неправильное число."},
        {"[1e999", "1, позиції 2: неправильне число.", "1, позиции 2: неправильное число."},
        {"[-1" + std::string(400, '0') + "]", "1, позиції 2: неправильне число.",
         "1, позиции 2: неправильное число."},
        {"\"ab\\x\"", "1, позиції 5: неправильна екранована послідовність.",
         "1, позиции 5: неправильная экранированная последовательность."},
        {"\"\\ud800x\"", "1, позиції 8: неправильна екранована послідовність.",
         "1, позиции 8: неправильная экранированная последовательность."},
        {"\"жж\tb\"", "1, позиції 4: керуючий символ у рядку.",
         "1, позиции 4: управляющий символ в строке."},
        {"[\"a\xC1\x81\"]", "1, позиції 4: неочікуваний символ.",
         "1, позиции 4: неожиданный символ."},
        {"{\"a\": 1,\n \"ж\": 2, \"ж\": 3}", "2, позиції 10: повторений ключ \"ж\".",
         "2, позиции 10: повторяющийся ключ \"ж\"."},
        {"{\"a\\\"\": 1, \"a\\\"\": 2}", "1, позиції 12: повторений ключ \"a\"\".",
         "1, позиции 12: повторяющийся ключ \"a\"\"."},
        {"[{\"a\": {}, \"a\": []}]", "1, позиції 12: повторений ключ \"a\".",
         "1, позиции 12: повторяющийся ключ \"a\"."},
        {std::string(202, '['), "1, позиції 202: надто глибока вкладеність.",
         "1, позиции 202: слишком глубокая вложенность."},
    };
    // The Ukrainian and Russian wording of every case is checked through ErrorText, with the fixed
    // prefix of each language joined to the case's tail.
    for (bool ukrainian : {true, false}) {
        for (const auto& c : cases) {
            try {
                ParseJson(c.Text);
                ADD_FAILURE() << c.Text << " accepted";
            } catch (const TolvantaError& e) {
                EXPECT_EQ(
                    ErrorText(e, ukrainian),
                    std::string(ukrainian ? "Помилка JSON у рядку " : "Ошибка JSON в строке ") +
                        (ukrainian ? c.Uk : c.Ru))
                    << c.Text;
            }
        }
    }
    // Nesting up to the bound is read.
    EXPECT_NO_THROW(ParseJson(std::string(201, '[') + std::string(201, ']')));
}

TEST(EvaluationJson, ExportThenImportGivesTheSameFile)
{
    // The document uses all four kinds of source, with a nested evaluation that has its own 1x1
    // correlation. The top-level correlation is 4x4, one row for each of its four sources.
    Evaluation e("Модель", "y", "мг");
    e.Formula = "a+b+V+g";
    e.OutDistribution = DistKind::Uniform;
    e.Confidence = 0.99;
    e.AddA(MakeTypeA("«опис»", "a", "g", 4, 0.3, {10.1, 10.3, 10.2}));
    e.AddB(MakeTypeB("", "b", "", 0, true, 0.9545, 5, 0.5, DistKind::Normal));
    Evaluation nested("", "V", "mL");
    nested.AddB(MakeTypeB("", "t", "", 0, false, 1, 3, 2, DistKind::Trapezoidal));
    nested.Correlation = {{1}};
    e.AddC(nested);
    e.AddG(MakeTypeG("", "g", "", 0, true, {1.0, 1.2},
                     {{0, 1, 2}, {0.1, 1.0, 2.1}, {-0.1, 1.0, 1.9}}));
    e.Correlation = {{1, 0.1, 0, 0}, {0.1, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    Evaluation reported = SmallDocument();
    reported.Report.ReportNumber = "M-117/2026";
    reported.Report.Customer = "ТОВ «Агроваги»";
    // A document counts as preserved when its Bytes match after export and import, tried on a
    // hand-built document, a small one and one with report fields set.
    for (const Evaluation& document : {e, SmallDocument(), reported})
        EXPECT_EQ(Bytes(*Import(Export(document))), Bytes(document));
    EXPECT_EQ(Import(Export(reported))->Report, reported.Report);

    // The user's order of the table of sources, as the global index of each row.
    Evaluation ordered = SmallDocument();
    // Moving the row at global index 3 to the top gives the order [3, 0, 1, 2], which the exporter
    // writes as the TableOrder array.
    MoveTableRow(ordered, 3, 0);
    const std::string json = Export(ordered);
    EXPECT_NE(json.find(R"("TableOrder": [3, 0, 1, 2])"), json.npos) << json;
    EXPECT_EQ(TableOrderIndices(*Import(json)), (std::vector<int>{3, 0, 1, 2}));
    EXPECT_EQ(Bytes(*Import(json)), Bytes(ordered));
    // A document in the default order is exported with no TableOrder member at all.
    EXPECT_EQ(Export(SmallDocument()).find("TableOrder"), json.npos);
}

TEST(EvaluationJson, TextsBeyondTheCodePageAreExportedAndImportedInFull)
{
    const Evaluation wide = WideTextDocument();
    const std::string json = Export(wide);
    // Characters such as the superscript two and the subscript zero are written raw in the JSON
    // text, not escaped.
    EXPECT_NE(json.find(R"("OutUnit": "мг/дм²")"), json.npos);
    EXPECT_NE(json.find(R"("Description": "θ₀")"), json.npos);
    auto imported = Import(json);
    EXPECT_EQ(Bytes(*imported), Bytes(wide)); // the extension block included
    // Exporting the imported document must reproduce the first JSON text exactly, not just an
    // equivalent one.
    EXPECT_EQ(Export(*imported), json);

    const Evaluation greek = GreekNamedDocument();
    EXPECT_EQ(Bytes(*Import(Export(greek))), Bytes(greek));

    // A type B source needs only Name and Distribution to be imported; the name here is a Greek
    // letter.
    auto named = Import(R"({"SourcesB": [{"Name": "α", "Distribution": 5}]})");
    EXPECT_EQ(named->GetB(0).Name, "α");
}

// The members of every object in reverse order: a document's meaning does not depend on it.
Json Reversed(const Json& v)
{
    if (v.is_array()) {
        Json items = Json::array();
        for (const Json& item : v)
            items.push_back(Reversed(item));
        return items;
    }
    if (!v.is_object())
        return v;
    std::vector<std::pair<std::string, Json>> members;
    for (auto member = v.begin(); member != v.end(); ++member)
        members.emplace_back(member.key(), Reversed(member.value()));
    Json object = Json::object();
    for (auto member = members.rbegin(); member != members.rend(); ++member)
        object[member->first] = member->second;
    return object;
}

TEST(EvaluationJson, FieldsMayComeInAnyOrder)
{
    const Evaluation document = SmallDocument();
    const std::string reversed = WriteJson(Reversed(ParseJson(Export(document))));
    // Guards against a vacuous test: if reversing had not changed the text, the import check below
    // would prove nothing.
    ASSERT_NE(reversed, Export(document));
    EXPECT_EQ(Bytes(*Import(reversed)), Bytes(document));
}

TEST(EvaluationJson, DefaultsFillWhatIsLeftOut)
{
    // Worked defaults: B with Param1 1 and Param2 3 and no Value gets Value 2 and Range [1, 3]. A
    // with Obs [1, 2] has a sample deviation of about 0.7071, and dividing by the square root of 2
    // gives StdUncert 0.5. The three sources A, B and C give a 3x3 identity correlation.
    auto e = Import(R"({"SourcesB": [{"Name": "x", "Distribution": 5, "Param1": 1,
                                     "Param2": 3}], "SourcesA": [{"Name": "a", "Obs": [1, 2]}],
                        "SourcesC": [{"OutName": "n", "SourcesB": [{"Name": "q",
                                      "Distribution": 5, "Param2": 1}]}]})");
    EXPECT_EQ(e->Confidence, 0.95);
    EXPECT_EQ(e->OutDistribution, DistKind::None);
    EXPECT_EQ(e->GetB(0).Value, 2);
    EXPECT_EQ(e->GetB(0).Range, TypeBInterval(Bounds{1, 3}));
    EXPECT_EQ(e->GetB(0).Probability, 0);
    EXPECT_EQ(e->GetA(0).Sd, 0); // so the uncertainty comes from the observations
    EXPECT_DOUBLE_EQ(e->GetA(0).StdUncert, 0.5);
    EXPECT_EQ(e->GetA(0).DegFree, 0); // not given
    EXPECT_EQ(e->Correlation, (DoubleMatrix{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
    EXPECT_EQ(e->NestedAt(0)->Correlation, (DoubleMatrix{{1}}));
    EXPECT_EQ(e->NestedAt(0)->Confidence, 0.95);
}

// Each refusal reads "Документ відхилено: ", then the field path, an em dash and the reason. "/"
// names the root, dots join members and [i] gives array positions, down through nested SourcesC. A
// TableOrder is refused unless it lists each source's number once.
TEST(EvaluationJson, RefusalsNameTheFieldAndTheReason)
{
    const struct {
        const char* Json;
        const char* Field;
        const char* Reason; // the start of it
    } cases[] = {
        {R"([])", "/", "очікувався об'єкт"},
        {R"({"Formul": "a"})", "Formul", "невідоме поле"},
        {R"({"Report": {"Item": 7}})", "Report", "очікувалися тексти"},
        {R"({"TableOrder": [0, 0], "SourcesA": [{"Name": "a", "Obs": [1, 2]},)"
         R"({"Name": "c", "Obs": [1, 2]}]})",
         "TableOrder", "очікувалися номери всіх джерел"},
        {R"({"TableOrder": [1]})", "TableOrder", "очікувалися номери всіх джерел"},
        {R"({"TableOrder": {}})", "TableOrder", "очікувався масив"},
        {R"({"Confidence": "0.95"})", "Confidence", "очікувалося число"},
        {R"({"OutDistribution": 7})", "OutDistribution", "очікувалося ціле число від 0 до 6"},
        {R"({"OutDistribution": "1"})", "OutDistribution", "очікувалося число"},
        {R"({"Description": {"a": 1}})", "Description", "очікувався рядок"},
        {R"({"SourcesA": [{"Obs": [1, 2]}]})", "SourcesA[0].Name", "поле відсутнє"},
        {R"({"SourcesA": [{"Name": "a", "Obs": [1]}]})", "SourcesA[0]",
         "джерело неможливо обчислити: "},
        {R"({"SourcesA": [{"Name": "a", "Obs": [1, "2"]}]})", "SourcesA[0].Obs[1]",
         "очікувалося число"},
        {R"({"SourcesA": [{"Name": "a", "Obs": [[1], 2]}]})", "SourcesA[0].Obs[0]",
         "очікувалося число"},
        {R"({"SourcesA": [{"Name": ["a"], "Obs": [1, 2]}]})", "SourcesA[0].Name",
         "очікувався рядок"},
        {R"({"SourcesA": [{"Name": "a", "Obs": [1, 2], "Sd": null}]})", "SourcesA[0].Sd",
         "очікувалося число"},
        {R"({"SourcesA": {}})", "SourcesA", "очікувався масив"},
        {R"({"SourcesA": [1]})", "SourcesA[0]", "очікувався об'єкт"},
        {R"({"SourcesB": [{"Name": "b"}]})", "SourcesB[0].Distribution", "поле відсутнє"},
        {R"({"SourcesB": [{"Name": "b", "Distribution": 1, "Param1": 2}]})", "SourcesB[0]",
         "джерело неможливо обчислити: "},
        {R"({"SourcesB": [{"Name": "b", "Distribution": 5, "DegFree": 1.5}]})",
         "SourcesB[0].DegFree", "очікувалося ціле число від 0 до 2147483647"},
        {R"({"SourcesB": [{"Name": "b", "Distribution": 5, "CentreForm": 1}]})",
         "SourcesB[0].CentreForm", "очікувалося true або false"},
        {R"({"SourcesA": [{"Name": "a", "Obs": [1, 2], "DegFree": -1}]})", "SourcesA[0].DegFree",
         "очікувалося ціле число від 0 до 2147483647"},
        {R"({"SourcesB": [{"Name": "b", "Distribution": 5}, {"Name": "b", "Distribution": 5}]})",
         "SourcesB[1]", "ім'я вже має інше джерело цього оцінювання"},
        {R"({"SourcesA": [{"Name": "x", "Obs": [1, 2]}],
             "SourcesC": [{"OutName": "x"}]})",
         "SourcesC[0]", "ім'я вже має інше джерело цього оцінювання"},
        {R"({"SourcesC": [{"SourcesB": [{"Name": "b", "Distribution": 5, "Mode": 1}]}]})",
         "SourcesC[0].SourcesB[0].Mode", "невідоме поле"},
        {R"({"SourcesC": [{}, {"SourcesC": [{"SourcesG": [{"Name": "g",
             "CalibData": [[0, 1], [0, 1]], "Sample": "1"}]}]}]})",
         "SourcesC[1].SourcesC[0].SourcesG[0].Sample", "очікувався масив"},
        {R"({"SourcesG": [{"Name": "g", "CalibData": [[0, 1, 2], [0, 1]], "Sample": [1]}]})",
         "SourcesG[0].CalibData[1]", "рядок іншої довжини, ніж перший"},
        {R"({"SourcesG": [{"Name": "g", "CalibData": [[0, 1, 2]], "Sample": [1]}]})",
         "SourcesG[0].CalibData", "потрібні рядок еталонних значень"},
        {R"({"Correlation": [[1, 0]]})", "Correlation", "матриця не квадратна"},
        {R"({"Correlation": [[1, 0], [0, 1], [0, 0]]})", "Correlation", "матриця не квадратна"},
        {R"({"Correlation": [[1, 0], [0]]})", "Correlation[1]", "рядок іншої довжини"},
        {R"({"Correlation": [1]})", "Correlation[0]", "очікувався масив"},
        {R"({"Correlation": [[1, [0]], [0, 1]]})", "Correlation[0][1]", "очікувалося число"},
    };
    for (const auto& c : cases) {
        std::string message = ImportError(c.Json);
        EXPECT_EQ(
            message.rfind(std::string("Документ відхилено: ") + c.Field + " — " + c.Reason, 0), 0u)
            << c.Json << "\n"
            << message;
    }
}

// Malformed text is named by the importer exactly as the JSON reader names it.
TEST(EvaluationJson, FaultsInTheTextAreNamedAsTheReaderNamesThem)
{
    // Each of the 101 levels opens an object and an array, which takes the text past the reader's
    // bound of 201 nested levels. The text is refused by the reader before any field checks.
    std::string deep;
    for (int i = 0; i < 101; ++i)
        deep += R"({"SourcesC": [)";
    deep += "{}";
    for (int i = 0; i < 101; ++i)
        deep += "]}";
    const std::string texts[] = {
        R"({"Formula": "a", "Formula": "b"})",
        R"({"SourcesA": [{"Name": "a", "Obs": [1, 2], "Name": "b"}]})",
        R"({"Formula" 1})",
        R"({"Confidence": 1e999})",
        R"({"SourcesA": [)",
        "{\"Description\": \"a\tb\"}",
        R"({"Correlation": [[1]]} x)",
        R"({"Correlation": [[1, 0.]]})",
        deep,
    };
    for (const std::string& text : texts) {
        std::string expected;
        try {
            ParseJson(text);
            ADD_FAILURE() << text << " parsed";
        } catch (const TolvantaError& e) {
            // The expected message is taken straight from ParseJson, so the importer must pass the
            // reader's faults through unchanged instead of wrapping them as document refusals.
            expected = e.what();
        }
        EXPECT_EQ(ImportError(text), expected) << text;
    }
}
