/*
 * Runs the command-line tool inside the test process through cli::RunCli, with string streams in
 * place of standard output and error, and checks its text, its JSON, its exit statuses and the
 * files it writes. Each test gets a fresh temporary directory. Documents are written there as JSON
 * and turned into evaluation files with the import command, which must succeed before calc, mc or
 * export can read them. Most checks look for whole lines or fragments in the Ukrainian or Russian
 * text, or read fields of the --json output. The example documents delivered with the program are
 * read from TOLVANTA_EXAMPLES_DIR in both language folders.
 */
#include "app/cli/cli.h"

#include "model/evaluation_file.h"
#include "model/evaluation_json.h"
#include "model/language.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

using namespace tolvanta;
namespace fs = std::filesystem;

namespace {

// The exit status of one run, with everything it wrote to each stream.
struct CliRun {
    int Status;
    std::string Out, Err;
};

// The words start at the command, with no program name before them; no process is started, so the
// run shares this process and its state.
CliRun Cli(std::vector<std::string> words)
{
    std::ostringstream out, err;
    int status = cli::RunCli(words, out, err);
    return {status, out.str(), err.str()};
}

class CliTest : public ::testing::Test {
  protected:
    // The random number in the name makes it unlikely that two runs share a directory; SetUp
    // creates it and TearDown removes it with everything in it.
    fs::path Dir =
        fs::temp_directory_path() / ("tolvanta_cli_test_" + std::to_string(std::random_device{}()));
    void SetUp() override { fs::create_directories(Dir); }
    void TearDown() override { fs::remove_all(Dir); }

    // Binary mode writes the bytes as given, with no newline translation; a second call with the
    // same name overwrites the file. The full path is returned for use as a command word.
    std::string Write(const std::string& name, const std::string& text)
    {
        std::ofstream(Dir / name, std::ios::binary) << text;
        return (Dir / name).string();
    }
    // Imports a JSON document into an evaluation file and returns the file's path.
    std::string Document(const std::string& json)
    {
        // Every call writes doc.json and doc.tvl, so a path returned earlier in the same test then
        // points at the latest document; each test uses a document before making the next.
        std::string tvl = (Dir / "doc.tvl").string();
        CliRun r = Cli({"import", Write("doc.json", json), "-o", tvl});
        // EXPECT rather than ASSERT: a failed import is reported, the path is still returned, and
        // the test goes on.
        EXPECT_EQ(r.Status, 0) << r.Err;
        return tvl;
    }
};

// y = <formula> over a type A, a type B and a computed source n.
std::string Sum(const std::string& formula = "a+b")
{
    // The formula is spliced between two raw literals into a JSON string without escaping, so it
    // must hold no double quote or backslash. The sources come out in the order A, B, C, and a's
    // three observations give it two degrees of freedom.
    return R"({"OutName": "y", "OutUnit": "g", "Formula": ")" + formula + R"(",
    "SourcesA": [{"Name": "a", "Unit": "g", "Obs": [10.1, 10.3, 10.2]}],
    "SourcesB": [{"Name": "b", "Unit": "g", "Distribution": 5, "CentreForm": true,
                  "Param2": 0.1}],
    "SourcesC": [{"OutName": "n", "OutUnit": "g", "Formula": "q",
                  "SourcesB": [{"Name": "q", "Distribution": 2, "Param1": -1, "Param2": 1}]}]})";
}

// A failed status is reported, and the output is still parsed as JSON.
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

// A source the formula leaves out is named before the result statement, and only then; its
// zero coefficient leaves the numbers as they are.
TEST_F(CliTest, CalcNamesTheSourcesTheFormulaDoesNotUse)
{
    // With a+b+n every source is in the formula, so no such line appears; with a+n, b is left out.
    const std::string all = Cli({"calc", Document(Sum("a+b+n"))}).Out;
    const std::string some = Cli({"calc", Document(Sum("a+n"))}).Out;
    EXPECT_EQ(all.find("Джерела, яких"), std::string::npos);
    const std::string line = "Джерела, яких немає у формулі моделі: b\n";
    // The line must come directly before the result statement, not just anywhere in the output.
    ASSERT_NE(some.find(line + "Результат вимірювання"), std::string::npos) << some;
    // With the formula n both a and b are absent; they are named in their order, joined by a comma
    // and a space.
    EXPECT_NE(Cli({"calc", Document(Sum("n")), "--lang", "ru"})
                  .Out.find("Источники, которых нет в формуле модели: a, b\n"),
              std::string::npos);
    const Json json = Results(Cli({"calc", Document(Sum("a+n")), "--json"}));
    // Sources[1] is b, the type B source, and its sensitivity coefficient is zero because the
    // formula has no b.
    EXPECT_EQ(Number(json.at("Sources")[1], "SensCoef"), 0);
    // In the JSON the warning is the same sentence without its line break, and it is the only one.
    EXPECT_EQ(json.at("Warnings"), Json::array({"Джерела, яких немає у формулі моделі: b"}));
    EXPECT_EQ(Results(Cli({"calc", Document(Sum("a+b+n")), "--json"})).at("Warnings"),
              Json::array());
}

TEST_F(CliTest, CalcPrintsTheBudgetAndTheResults)
{
    std::string tvl = Document(Sum("a+b+n"));
    CliRun text = Cli({"calc", tvl});
    ASSERT_EQ(text.Status, 0) << text.Err;
    EXPECT_NE(text.Out.find("Змінна | Приписане значення"), std::string::npos);
    EXPECT_NE(text.Out.find("Розширена невизначеність: "), std::string::npos);

    // The language and the distribution options are taken together in one run.
    CliRun russian = Cli({"calc", tvl, "--lang", "ru", "--distribution", "normal"});
    EXPECT_NE(russian.Out.find("Переменная"), std::string::npos);
    EXPECT_NE(russian.Out.find("нормального распределения"), std::string::npos);

    // The level is given with a decimal comma, and it is read as 0.95.
    Json all = Results(Cli({"calc", tvl, "--json", "--confidence", "0,95"}));
    EXPECT_EQ(Number(all, "Confidence"), 0.95);
    const auto& sources = all.at("Sources");
    // Three sources: a, b and the computed n, in that order.
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_EQ(sources[2].at("Kind").get<std::string>(), "C");
    // b has no degrees of freedom, given as null.
    EXPECT_TRUE(sources[1].at("DegFree").is_null());
    EXPECT_EQ(Number(sources[0], "DegFree"), 2);
    // The expanded uncertainty is the coverage factor times u_c, to double precision.
    EXPECT_DOUBLE_EQ(Number(all, "ExpandedUncert"),
                     Number(all, "CoverageFactor") * Number(all, "StdUncert"));

    // Student's distribution was chosen; nu_eff is so large that the engine counts it
    // infinite, but it is given as it is.
    ASSERT_TRUE(all.at("WelchSatterthwaite").is_number());
    EXPECT_NEAR(Number(all, "WelchSatterthwaite"), 5408, 1e-6);
    EXPECT_TRUE(all.at("EffDegFree").is_null());
    EXPECT_EQ(all.at("Statement").get<std::string>().rfind("y = (", 0), 0u);

    // --evaluation n picks the nested evaluation of source n, whose only source is q.
    Json nested = Results(Cli({"calc", tvl, "--json", "--evaluation", "n"}));
    EXPECT_EQ(nested.at("OutName").get<std::string>(), "n");
    EXPECT_EQ(nested.at("Sources").size(), 1u);
}

// The level of confidence and the output distribution stored in the document hold for calc
// and mc alike, each evaluation its own, until an option says otherwise.
TEST_F(CliTest, CalculationsTakeTheDocumentsOwnChoices)
{
    std::string json = Sum("a+b+n");
    // Position 1 lies just after the opening brace, so these keys go into the outer evaluation.
    json.insert(1, R"("Confidence": 0.99, "OutDistribution": 6, )");
    const std::string nested = R"("OutName": "n", )";
    // The outer evaluation's name is y, so the first match of this key is the nested evaluation,
    // and its own choices are put right after its name.
    json.insert(json.find(nested) + nested.size(), R"("Confidence": 0.9, "OutDistribution": 1, )");
    std::string tvl = Document(json);

    // With no options the stored choices are used, and the statement names the stored level.
    Json stored = Results(Cli({"calc", tvl, "--json"}));
    EXPECT_EQ(Number(stored, "Confidence"), 0.99);
    EXPECT_EQ(stored.at("OutDistribution").get<std::string>(), "student");
    EXPECT_NE(stored.at("Statement").get<std::string>().find(", p = 0.99"), std::string::npos);
    // The nested evaluation keeps its own level and distribution, not the outer one's.
    Json inner = Results(Cli({"calc", tvl, "--json", "--evaluation", "n"}));
    EXPECT_EQ(Number(inner, "Confidence"), 0.9);
    EXPECT_EQ(inner.at("OutDistribution").get<std::string>(), "normal");

    // Options override what the document stores; auto here leads to the normal distribution.
    Json given =
        Results(Cli({"calc", tvl, "--json", "--confidence", "0.9545", "--distribution", "auto"}));
    EXPECT_EQ(Number(given, "Confidence"), 0.9545);
    EXPECT_EQ(given.at("OutDistribution").get<std::string>(), "normal");

    // mc also takes the stored level, and its GUM part uses the same coverage factor as calc.
    Json mc = Results(Cli({"mc", tvl, "--json", "--trials", "20000", "--seed", "3"}));
    EXPECT_EQ(Number(mc, "Confidence"), 0.99);
    EXPECT_EQ(Number(mc.at("Gum"), "CoverageFactor"), Number(stored, "CoverageFactor"));
}

TEST_F(CliTest, CalcStatesTheResultAndItsEffectiveDegreesOfFreedom)
{
    // The weighing example: the estimate beside u_c, the relative uncertainties and the
    // statement once printed as "10000 г", "0%" and nothing.
    const fs::path examples = TOLVANTA_EXAMPLES_DIR;
    // For each language: the --lang code, the examples folder, the document's name and the lines
    // expected in its output.
    struct Language {
        const char *Lang, *Folder, *Name, *Statement, *Relative, *Degrees;
    };
    const Language languages[] = {
        {"uk", "Приклади", "Просте зважування",
         "Результат вимірювання: ", "Відносна розширена невизначеність: 0.00059%\n",
         "Ефективне число ступенів свободи (Велча–Саттертвейта): Безмежність\n"},
        {"ru", "Примеры", "Простое взвешивание",
         "Результат измерения: ", "Относительная расширенная неопределенность: 0.00059%\n",
         "Эффективное число степеней свободы (Велча–Саттертуэйта): Бесконечность\n"},
    };
    // Both languages import into the same weighing.tvl, each overwriting the last.
    for (const Language& l : languages) {
        std::string tvl = (Dir / "weighing.tvl").string();
        ASSERT_EQ(Cli({"import", (examples / l.Folder / (std::string(l.Name) + ".json")).string(),
                       "-o", tvl})
                      .Status,
                  0);
        CliRun text = Cli({"calc", tvl, "--lang", l.Lang});
        ASSERT_EQ(text.Status, 0) << text.Err;
        // Searching with a newline in front finds m_X only at the start of a line, that is, its
        // row of the budget table.
        const size_t row = text.Out.find("\nm_X ");
        ASSERT_NE(row, std::string::npos) << text.Out;
        // The length runs from the start of the row to its newline inclusive, so the line keeps
        // its trailing line break.
        const std::string line = text.Out.substr(row + 1, text.Out.find('\n', row + 1) - row);
        // The estimate and u_c each stand in a cell of their own, set off by a bar and a space.
        EXPECT_NE(line.find("| 10000.025 г "), std::string::npos) << line;
        EXPECT_NE(line.find("| 0.0293 г "), std::string::npos) << line;
        EXPECT_NE(text.Out.find(l.Relative), std::string::npos) << text.Out;
        EXPECT_NE(text.Out.find(l.Degrees), std::string::npos) << text.Out;
        EXPECT_NE(text.Out.find(std::string("\n") + l.Statement +
                                "m_X = (10000.025 ± 0.059) г, k = 2.00, p = 0.9545\n"),
                  std::string::npos)
            << text.Out;
        // Neither language warns about this example.
        EXPECT_EQ(text.Out.find("Увага"), std::string::npos);
        EXPECT_EQ(text.Out.find("Внимание"), std::string::npos);

        Json json = Results(Cli({"calc", tvl, "--json"}));
        EXPECT_EQ(json.at("Statement").get<std::string>(),
                  "m_X = (10000.025 ± 0.059) г, k = 2.00, p = 0.9545");
        // Here the Welch–Satterthwaite value is null in the JSON, while the text prints the
        // infinity word.
        EXPECT_TRUE(json.at("WelchSatterthwaite").is_null());
    }

    // P = V^2/(R + dR) with V from five readings: the automatic choice takes the normal
    // distribution, and calc says what Student's distribution would give.
    std::string tvl = Document(R"json({"OutName": "P", "OutUnit": "Вт", "Formula": "V^2/(R+dR)",
        "Confidence": 0.9545,
        "SourcesA": [{"Name": "V", "Unit": "V", "Obs": [10.0, 10.1, 9.9, 10.2, 9.8]}],
        "SourcesB": [{"Name": "R", "Distribution": 1, "CentreForm": true, "Param1": 100,
                      "Param2": 0.4, "Param3": 0.9545},
                     {"Name": "dR", "Distribution": 5, "CentreForm": true, "Param2": 0.32}]})json");
    // The warning is searched for as a whole line, so it starts and ends with a line break; the
    // JSON check strips both.
    const std::string warning =
        "\nУвага: ефективне число ступенів свободи мале (ν_eff ≈ 4.3): автоматично обрано "
        "k = 2.00, а за розподілом Ст'юдента k = 2.87 і U = 0.041 Вт.\n";
    CliRun automatic = Cli({"calc", tvl});
    EXPECT_NE(automatic.Out.find(warning), std::string::npos) << automatic.Out;
    // nu_eff is printed with one decimal even though the automatic choice ignored it.
    EXPECT_NE(automatic.Out.find("(Велча–Саттертвейта): 4.3\n"), std::string::npos);
    // The result uses the automatic k = 2.00, not Student's 2.87.
    EXPECT_NE(automatic.Out.find("P = (1.000 ± 0.029) Вт, k = 2.00"), std::string::npos);
    Json json = Results(Cli({"calc", tvl, "--json"}));
    EXPECT_NEAR(Number(json, "WelchSatterthwaite"), 4.30, 0.005);
    EXPECT_EQ(json.at("OutDistribution").get<std::string>(), "normal");
    EXPECT_EQ(json.at("Warnings"), Json::array({warning.substr(1, warning.size() - 2)}));

    // A distribution chosen by the user is not questioned; nu_eff is still shown.
    for (const char* chosen : {"normal", "student"}) {
        // With an explicit choice no warning is printed, and the nu_eff line remains.
        CliRun r = Cli({"calc", tvl, "--distribution", chosen});
        EXPECT_EQ(r.Out.find("Увага"), std::string::npos) << chosen;
        EXPECT_NE(r.Out.find("(Велча–Саттертвейта): 4.3\n"), std::string::npos) << chosen;
    }

    // Correlated sources: the way their group entered nu_eff is a note of its own.
    std::string correlated = Document(R"json({"OutName": "y", "Formula": "a+b",
        "Correlation": [[1, 0.5], [0.5, 1]], "SourcesA": [
        {"Name": "a", "Obs": [1, 2, 3, 4, 5]}, {"Name": "b", "Obs": [1, 2, 3, 4, 6]}]})json");
    const std::string note = "Корельовані джерела a, b взято у формулу Велча–Саттертвейта "
                             "однією групою з їхнім спільним числом ступенів свободи ν = 4.";
    EXPECT_NE(Cli({"calc", correlated}).Out.find("\n" + note + "\n"), std::string::npos);
    // In the JSON the note stands in Warnings, alone and without line breaks.
    EXPECT_EQ(Results(Cli({"calc", correlated, "--json"})).at("Warnings"), Json::array({note}));
}

// Each source's share of u_c² in percent; with correlated sources the correlations' share
// stands apart, in the JSON and in a row of the text's table, and completes 100 %.
TEST_F(CliTest, CalcGivesTheSharesOfTheVariance)
{
    // Adds every source's share and, when present, the correlations' share; the shares should make
    // 100.
    auto sum = [](const Json& json) {
        double total = json.at("CorrelationVarianceShare").is_null()
                           ? 0
                           : Number(json, "CorrelationVarianceShare");
        for (const Json& source : json.at("Sources"))
            total += Number(source, "VarianceShare");
        return total;
    };
    const Json plain = Results(Cli({"calc", Document(Sum("a+b+n")), "--json"}));
    // Without a correlation matrix the correlations' share is null.
    EXPECT_TRUE(plain.at("CorrelationVarianceShare").is_null());
    EXPECT_NEAR(sum(plain), 100, 1e-9);

    // u(a)² = 2.5/5 and u(b)² = 3.7/5 from five observations each, r = -0.5.
    const std::string correlated = Document(R"json({"OutName": "y", "Formula": "a+b",
        "Correlation": [[1, -0.5], [-0.5, 1]], "SourcesA": [
        {"Name": "a", "Obs": [1, 2, 3, 4, 5]}, {"Name": "b", "Obs": [1, 2, 3, 4, 6]}]})json");
    const Json json = Results(Cli({"calc", correlated, "--json"}));
    EXPECT_NEAR(sum(json), 100, 1e-9);
    // For a+b both coefficients are 1, so the cross term is 2·r·u(a)·u(b) = -sqrt(ua2·ub2). With
    // 0.5 and 0.74 it is about -0.608, u_c² is about 0.632, and the correlations' share is about
    // -96.3 %, the row checked below.
    const double ua2 = 2.5 / 5, ub2 = 3.7 / 5, cross = -std::sqrt(ua2 * ub2);
    EXPECT_NEAR(Number(json, "CorrelationVarianceShare"), 100 * cross / (ua2 + ub2 + cross), 1e-9);
    EXPECT_NEAR(Number(json.at("Sources")[0], "VarianceShare"), 100 * ua2 / (ua2 + ub2 + cross),
                1e-9);
    const std::string text = Cli({"calc", correlated}).Out;
    // The text table gains a column of variance shares.
    EXPECT_NE(text.find("| Частка дисперсії, %\n"), std::string::npos) << text;
    // The correlations' row starts a line of its own, as a source row does.
    EXPECT_NE(text.find("\nкореляції |"), std::string::npos) << text;
    EXPECT_NE(text.find("| -96.3\n"), std::string::npos) << text;
}

TEST_F(CliTest, VersionNamesTheProgramAndHelpListsIt)
{
    // The version line starts with the program's name and a bracketed name, holds at least one
    // digit and ends with a line break.
    CliRun version = Cli({"--version"});
    EXPECT_EQ(version.Status, cli::kExitOk);
    EXPECT_EQ(version.Out.rfind("tolvanta-cli (Tolvanta) ", 0), 0u) << version.Out;
    EXPECT_NE(version.Out.find_first_of("0123456789"), std::string::npos);
    EXPECT_EQ(version.Out.back(), '\n');

    CliRun help = Cli({"--help"});
    EXPECT_EQ(help.Status, cli::kExitOk);
    EXPECT_NE(help.Out.find("tolvanta-cli --version"), std::string::npos);
    EXPECT_NE(help.Out.find("tolvanta-cli calc"), std::string::npos);
    // Any word after --version is a usage error.
    EXPECT_EQ(Cli({"--version", "extra"}).Status, cli::kExitUsage);
}

TEST_F(CliTest, ExitStatusTellsWhatWentWrong)
{
    std::string tvl = Document(Sum());
    // Every one of these ends as a usage error: missing or malformed options, unknown values and
    // names, and also documents that cannot be read or parsed.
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
        // The last word labels the failing case; an empty command line gets an empty label.
        EXPECT_EQ(r.Status, cli::kExitUsage) << (words.empty() ? "" : words.back());
        EXPECT_FALSE(r.Err.empty());
    }
    // A failed import leaves no output file behind.
    EXPECT_FALSE(fs::exists(Dir / "x.tvl"));

    // An error in the formula is a calculation failure, not a usage error, and its message opens
    // the error stream.
    CliRun formula = Cli({"calc", Document(Sum("a+*b"))});
    EXPECT_EQ(formula.Status, cli::kExitCalculationFailed);
    EXPECT_EQ(formula.Err.rfind("Помилка в формулі(або змінних) моделі на позиції 3.", 0), 0u)
        << formula.Err;

    // A model with no output name fails the calculation, and this single line is all of the error
    // stream.
    CliRun unnamed = Cli({"calc", Document(R"({"Formula": "1"})")});
    EXPECT_EQ(unnamed.Status, cli::kExitCalculationFailed);
    EXPECT_EQ(unnamed.Err, "Помилка. У вихідної змінної в формулі моделі повинна бути назва.\n");

    // Help for one command, with other options around it, prints only that command's help and
    // succeeds.
    CliRun help = Cli({"calc", "--help", "--lang", "ru"});
    EXPECT_EQ(help.Status, cli::kExitOk);
    EXPECT_NE(help.Out.find("tolvanta-cli calc"), std::string::npos);
    EXPECT_EQ(help.Out.find("tolvanta-cli export"), std::string::npos);
}

TEST_F(CliTest, ExportThenImportReproducesTheFile)
{
    std::string tvl = Document(Sum());
    // export prints the document as JSON on standard output.
    CliRun exported = Cli({"export", tvl});
    ASSERT_EQ(exported.Status, 0);
    std::string again = (Dir / "again.tvl").string();
    ASSERT_EQ(Cli({"import", Write("again.json", exported.Out), "-o", again}).Status, 0);
    auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Importing the exported JSON again gives a file identical byte for byte, so nothing stored is
    // lost on the way.
    EXPECT_EQ(bytes(again), bytes(tvl));
}

// The example documents delivered with the program reproduce their published figures, and
// the Russian documents hold the same numbers as the Ukrainian ones.
TEST_F(CliTest, ExamplesReproduceTheirPublishedFigures)
{
    const fs::path examples = TOLVANTA_EXAMPLES_DIR;
    // Imports the named example from each language folder, runs calc --json with the options
    // given, and requires the two results to serialise alike; the Ukrainian result is returned.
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
            results.back().erase("Input"); // the files differ, the figures may not
        }
        EXPECT_EQ(WriteJson(results[0]), WriteJson(results[1])) << ukName;
        return results[0];
    };
    // A missing name is recorded as a failure without stopping the test, and an empty Json is
    // returned.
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
    // u_c is bounded on both sides rather than checked against one value.
    EXPECT_GE(Number(cadmium, "StdUncert"), 0.0014);
    EXPECT_LE(Number(cadmium, "StdUncert"), 0.0015);
    EXPECT_NEAR(Number(cadmium, "CoverageFactor"), 2, 0.001);
    EXPECT_NEAR(Number(cadmium, "ExpandedUncert"), 0.003, 0.0003);
    // Fifteen calibration points less the line's two coefficients: nu_eff is large and no
    // caution is due.
    EXPECT_EQ(Number(source(cadmium, "c0"), "DegFree"), 13);
    EXPECT_NEAR(Number(cadmium, "WelchSatterthwaite"), 45.2, 0.05);
    EXPECT_EQ(cadmium.at("Warnings"), Json::array());

    Json weighing = calc("Просте зважування", "Простое взвешивание");
    EXPECT_NEAR(Number(weighing, "Value"), 10000.025, 1e-9);
    EXPECT_NEAR(Number(weighing, "StdUncert"), 0.0293, 0.00005);
    EXPECT_NEAR(Number(weighing, "ExpandedUncert"), 0.059, 0.0005);

    // This example has the same name in both folders.
    Json current = calc("РМГ_В", "РМГ_В");
    EXPECT_NEAR(Number(current, "Value"), 5, 0.01);
    EXPECT_EQ(current.at("OutDistribution").get<std::string>(), "normal");
}

// mc on the mass calibration example: the figures of JCGM 101 9.3 in both languages, the
// same output for the same seed whatever the threads, the histogram file, and the options
// refused.
TEST_F(CliTest, McRunsTheMonteCarloMethodOnTheExample)
{
    const fs::path examples = TOLVANTA_EXAMPLES_DIR;
    std::vector<Json> outputs;
    for (auto [folder, name] : {std::pair{"Приклади", "JCGM101_Калібрування маси"},
                                std::pair{"Примеры", "JCGM101_Калибровка массы"}}) {
        std::string tvl = (Dir / (std::string(name) + ".tvl")).string();
        ASSERT_EQ(
            Cli({"import", (examples / folder / (std::string(name) + ".json")).string(), "-o", tvl})
                .Status,
            0);
        // The trials and the seed fix the run, so the figures below can be checked.
        CliRun run = Cli({"mc", tvl, "--json", "--trials", "200000", "--seed", "7"});
        Json r = Results(run);
        EXPECT_EQ(Number(r, "Trials"), 200000);
        EXPECT_EQ(Number(r, "Seed"), 7);
        EXPECT_EQ(Number(r, "FailedTrials"), 0);
        EXPECT_EQ(Number(r, "Confidence"), 0.95);
        EXPECT_NEAR(Number(r, "Value"), 1.234, 0.001);
        // u_c is checked within 3 % of its value, as the simulation's figures vary.
        EXPECT_NEAR(Number(r, "StdUncert"), 0.0754, 0.0754 * 0.03);
        EXPECT_NEAR(r.at("Shortest")[0].get<double>(), 1.083, 0.01);
        EXPECT_NEAR(r.at("Shortest")[1].get<double>(), 1.383, 0.01);
        EXPECT_EQ(Number(r, "Tolerance"), 0.0005);
        EXPECT_FALSE(r.at("GumValidated").get<bool>());
        EXPECT_EQ(Number(r.at("Gum"), "Tolerance"), 0.0005);
        // DLow exceeds the tolerance, which fits GumValidated being false above.
        EXPECT_GT(Number(r, "DLow"), Number(r.at("Gum"), "Tolerance"));
        EXPECT_NEAR(Number(r.at("Gum"), "StdUncert"), 0.0539, 0.00005);
        // The histogram's 100 bins are bounded by 101 edges.
        EXPECT_EQ(r.at("Histogram").at("Counts").size(), 100u);
        EXPECT_EQ(r.at("Histogram").at("Edges").size(), 101u);
        outputs.push_back(r);
        outputs.back().erase("Input");

        // The same seed on a single thread must print exactly the same output.
        CliRun single =
            Cli({"mc", tvl, "--json", "--trials", "200000", "--seed", "7", "--threads", "1"});
        EXPECT_EQ(single.Out, run.Out);
    }
    // Without their Input, the Ukrainian and the Russian results must be identical.
    EXPECT_EQ(WriteJson(outputs[0]), WriteJson(outputs[1]));

    // The Ukrainian file imported in the loop is still in the directory.
    const std::string tvl = (Dir / "JCGM101_Калібрування маси.tvl").string();
    const std::string csv = (Dir / "histogram.csv").string();
    CliRun text = Cli({"mc", tvl, "--trials", "20000", "--histogram", csv});
    ASSERT_EQ(text.Status, 0) << text.Err;
    EXPECT_NE(text.Out.find("Найкоротший інтервал охоплення: ["), std::string::npos) << text.Out;
    EXPECT_NE(text.Out.find("Початкове число генератора: "), std::string::npos);
    EXPECT_NE(text.Out.find("Результат GUM не підтверджено"), std::string::npos);
    std::ifstream in(csv);
    std::string line;
    // The first line is a header, then one line per bin, with the count after the last comma.
    std::getline(in, line);
    EXPECT_EQ(line, "low,high,count");
    long total = 0, bins = 0;
    while (std::getline(in, line)) {
        ++bins;
        total += std::stol(line.substr(line.rfind(',') + 1));
    }
    EXPECT_EQ(bins, 100);
    // Every one of the 20000 trials falls into some bin.
    EXPECT_EQ(total, 20000);
    CliRun russian = Cli({"mc", tvl, "--trials", "20000", "--lang", "ru"});
    EXPECT_NE(russian.Out.find("Кратчайший интервал охвата: ["), std::string::npos);

    // Each of these option sets is refused as a usage error, exit status 2.
    for (std::vector<std::string> wrong :
         {std::vector<std::string>{"--trials", "1000", "--adaptive", "2"},
          {"--adaptive", "3"},
          {"--seed", "-1"},
          {"--threads", "0"},
          {"--trials", "1"}}) {
        std::vector<std::string> words = {"mc", tvl};
        words.insert(words.end(), wrong.begin(), wrong.end());
        EXPECT_EQ(Cli(words).Status, 2) << wrong[0] << " " << wrong[1];
    }
    // A model that fails in every trial ends as a failed calculation.
    CliRun failed = Cli({"mc", Document(Sum("ln(b-b-1)")), "--trials", "1000"});
    // b-b-1 is -1 in every trial, so the logarithm fails in all of them, and the run ends with
    // exit status 1 and a message.
    EXPECT_EQ(failed.Status, 1);
    EXPECT_FALSE(failed.Err.empty());
}
