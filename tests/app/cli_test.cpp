#include "app/cli/cli.h"

#include "model/evaluation_file.h"
#include "model/evaluation_json.h"
#include "model/language.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

using namespace tolvanta;
namespace fs = std::filesystem;

namespace {

struct CliRun {
    int Status;
    std::string Out, Err;
};

CliRun Cli(std::vector<std::string> words)
{
    std::ostringstream out, err;
    int status = cli::RunCli(words, out, err);
    UkrainianUi = true; // --lang changes the program-wide language
    return {status, out.str(), err.str()};
}

class CliTest : public ::testing::Test {
  protected:
    fs::path Dir =
        fs::temp_directory_path() / ("tolvanta_cli_test_" + std::to_string(std::random_device{}()));
    void SetUp() override { fs::create_directories(Dir); }
    void TearDown() override { fs::remove_all(Dir); }

    std::string Write(const std::string& name, const std::string& text)
    {
        std::ofstream(Dir / name, std::ios::binary) << text;
        return (Dir / name).string();
    }
    // Imports a JSON document into an evaluation file and returns the file's path.
    std::string Document(const std::string& json)
    {
        std::string tvl = (Dir / "doc.tvl").string();
        CliRun r = Cli({"import", Write("doc.json", json), "-o", tvl});
        EXPECT_EQ(r.Status, 0) << r.Err;
        return tvl;
    }
};

// y = <formula> over a type A, a type B and a computed source n.
std::string Sum(const std::string& formula = "a+b")
{
    return R"({"OutName": "y", "OutUnit": "g", "Formula": ")" + formula + R"(",
    "SourcesA": [{"Name": "a", "Unit": "g", "Obs": [10.1, 10.3, 10.2]}],
    "SourcesB": [{"Name": "b", "Unit": "g", "Distribution": 5, "CentreForm": true,
                  "Param2": 0.1}],
    "SourcesC": [{"OutName": "n", "OutUnit": "g", "Formula": "q",
                  "SourcesB": [{"Name": "q", "Distribution": 2, "Param1": -1, "Param2": 1}]}]})";
}

Json Results(const CliRun& r)
{
    EXPECT_EQ(r.Status, 0) << r.Err;
    return ParseJson(r.Out);
}

double Number(const Json& json, const char* key)
{
    return json.at(key).get<double>();
}

} // namespace

TEST_F(CliTest, CalcPrintsTheBudgetAndTheResults)
{
    std::string tvl = Document(Sum("a+b+n"));
    CliRun text = Cli({"calc", tvl});
    ASSERT_EQ(text.Status, 0) << text.Err;
    EXPECT_NE(text.Out.find("Змінна | Приписане значення"), std::string::npos);
    EXPECT_NE(text.Out.find("Розширена невизначеність: "), std::string::npos);

    CliRun russian = Cli({"calc", tvl, "--lang", "ru", "--distribution", "normal"});
    EXPECT_NE(russian.Out.find("Переменная"), std::string::npos);
    EXPECT_NE(russian.Out.find("нормального распределения"), std::string::npos);

    Json all = Results(Cli({"calc", tvl, "--json", "--confidence", "0,95"}));
    EXPECT_EQ(Number(all, "Confidence"), 0.95);
    const auto& sources = all.at("Sources");
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_EQ(sources[2].at("Kind").get<std::string>(), "C");
    EXPECT_TRUE(sources[1].at("DegFree").is_null());
    EXPECT_EQ(Number(sources[0], "DegFree"), 2);
    EXPECT_DOUBLE_EQ(Number(all, "ExpandedUncert"),
                     Number(all, "CoverageFactor") * Number(all, "StdUncert"));

    Json nested = Results(Cli({"calc", tvl, "--json", "--evaluation", "n"}));
    EXPECT_EQ(nested.at("OutName").get<std::string>(), "n");
    EXPECT_EQ(nested.at("Sources").size(), 1u);
}

TEST_F(CliTest, ExitStatusTellsWhatWentWrong)
{
    std::string tvl = Document(Sum());
    const std::vector<std::vector<std::string>> usage = {
        {},
        {"frobnicate"},
        {"calc"},
        {"calc", tvl, "--colour"},
        {"calc", tvl, "--confidence"},
        {"calc", tvl, "--confidence", "1"},
        {"calc", tvl, "--confidence", "x"},
        {"calc", tvl, "--distribution", "cauchy"},
        {"calc", tvl, "--evaluation", "nobody"},
        {"calc", tvl, "--lang", "en"},
        {"import", tvl},
        {"calc", Write("damaged.tvl", "\x05\0\0\0abc")},
        {"calc", (Dir / "missing.tvl").string()},
        {"import", Write("bad.json", "{\"OutName\": }"), "-o", (Dir / "x.tvl").string()},
    };
    for (const auto& words : usage) {
        CliRun r = Cli(words);
        EXPECT_EQ(r.Status, cli::kExitUsage) << (words.empty() ? "" : words.back());
        EXPECT_FALSE(r.Err.empty());
    }
    EXPECT_FALSE(fs::exists(Dir / "x.tvl"));

    CliRun formula = Cli({"calc", Document(Sum("a+*b"))});
    EXPECT_EQ(formula.Status, cli::kExitCalculationFailed);
    EXPECT_EQ(formula.Err.rfind("Помилка в формулі(або змінних) моделі на позиції 3.", 0), 0u)
        << formula.Err;

    CliRun unnamed = Cli({"calc", Document(R"({"Formula": "1"})")});
    EXPECT_EQ(unnamed.Status, cli::kExitCalculationFailed);
    EXPECT_EQ(unnamed.Err, "Помилка. У вихідної змінної в формулі моделі повинна бути назва.\n");

    CliRun help = Cli({"calc", "--help", "--lang", "ru"});
    EXPECT_EQ(help.Status, cli::kExitOk);
    EXPECT_NE(help.Out.find("tolvanta-cli calc"), std::string::npos);
    EXPECT_EQ(help.Out.find("tolvanta-cli export"), std::string::npos);
}

TEST_F(CliTest, ExportThenImportReproducesTheFile)
{
    std::string tvl = Document(Sum());
    CliRun exported = Cli({"export", tvl});
    ASSERT_EQ(exported.Status, 0);
    std::string again = (Dir / "again.tvl").string();
    ASSERT_EQ(Cli({"import", Write("again.json", exported.Out), "-o", again}).Status, 0);
    auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(bytes(again), bytes(tvl));
}

// The example documents delivered with the program reproduce their published figures, and
// the Russian documents hold the same numbers as the Ukrainian ones.
TEST_F(CliTest, ExamplesReproduceTheirPublishedFigures)
{
    const fs::path examples = TOLVANTA_EXAMPLES_DIR;
    auto calc = [&](const std::string& ukName, const std::string& ruName,
                    std::vector<std::string> options = {}) {
        std::vector<Json> results;
        for (auto [folder, name] : {std::pair{"Приклади", ukName}, std::pair{"Примеры", ruName}}) {
            std::string tvl = (Dir / (name + ".tvl")).string();
            CliRun imported =
                Cli({"import", (examples / folder / (name + ".json")).string(), "-o", tvl});
            EXPECT_EQ(imported.Status, 0) << imported.Err;
            std::vector<std::string> words = {"calc", tvl, "--json"};
            words.insert(words.end(), options.begin(), options.end());
            results.push_back(Results(Cli(words)));
        }
        EXPECT_EQ(WriteJson(results[0]), WriteJson(results[1])) << ukName;
        return results[0];
    };
    auto source = [](const Json& r, const char* name) {
        for (const Json& s : r.at("Sources"))
            if (s.at("Name").get<std::string>() == name)
                return s;
        ADD_FAILURE() << name;
        return Json();
    };

    Json solution = calc("Стандартний розчин", "Стандартный раствор");
    EXPECT_NEAR(Number(solution, "Value"), 1002.7, 0.05);
    EXPECT_NEAR(Number(source(solution, "V"), "StdUncert"), 0.066, 0.0005);
    EXPECT_NEAR(Number(solution, "StdUncert"), 0.835, 0.0005);

    Json cadmium = calc("А5_Вивільнення кадмію з керамічного посуду",
                         "А5_высвобождение кадмия из керамической посуды");
    EXPECT_NEAR(Number(source(cadmium, "c0"), "Value"), 0.26, 0.0005);
    EXPECT_NEAR(Number(source(cadmium, "c0"), "StdUncert"), 0.018, 0.0005);
    EXPECT_NEAR(Number(source(cadmium, "a_V"), "StdUncert"), 0.152, 0.0005);
    EXPECT_NEAR(Number(cadmium, "Value"), 0.0151, 0.00005);
    EXPECT_GE(Number(cadmium, "StdUncert"), 0.0014);
    EXPECT_LE(Number(cadmium, "StdUncert"), 0.0015);
    EXPECT_NEAR(Number(cadmium, "CoverageFactor"), 2, 0.001);
    EXPECT_NEAR(Number(cadmium, "ExpandedUncert"), 0.003, 0.0003);

    Json weighing = calc("Просте зважування", "Простое взвешивание");
    EXPECT_NEAR(Number(weighing, "Value"), 10000.025, 1e-9);
    EXPECT_NEAR(Number(weighing, "StdUncert"), 0.0293, 0.00005);
    EXPECT_NEAR(Number(weighing, "ExpandedUncert"), 0.059, 0.0005);

    Json current = calc("РМГ_В", "РМГ_В");
    EXPECT_NEAR(Number(current, "Value"), 5, 0.01);
    EXPECT_EQ(current.at("OutDistribution").get<std::string>(), "normal");
}
