// The conform command on small documents, checked against the published examples and an
// independent computation.

#include "app/cli/cli.h"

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

// Result of one in-process CLI call: the exit status and everything written to standard output and
// standard error.
struct CliRun {
    int Status;
    std::string Out, Err;
};

// Runs the command line in memory through cli::RunCli, so no process is started and both streams
// can be inspected afterwards.
CliRun Cli(std::vector<std::string> words)
{
    std::ostringstream out, err;
    const int status = cli::RunCli(words, out, err);
    return {status, out.str(), err.str()};
}

class ConformTest : public ::testing::Test {
  protected:
    // A random suffix gives each fixture its own folder, so test runs at the same time do not
    // share files; SetUp creates it and TearDown deletes it with its contents.
    fs::path Dir = fs::temp_directory_path() /
                   ("tolvanta_conform_test_" + std::to_string(std::random_device{}()));
    void SetUp() override { fs::create_directories(Dir); }
    void TearDown() override { fs::remove_all(Dir); }

    // Y = X with X a type A source of standard uncertainty sd / sqrt(n) and n - 1 degrees of
    // freedom; returns the evaluation file.
    std::string Document(const std::string& obs, const std::string& sd = "")
    {
        // Both paths are fixed inside Dir, so every call overwrites the previous document; a
        // returned path stays valid only until the next Document call.
        const fs::path json = Dir / "doc.json", tvl = Dir / "doc.tvl";
        // When sd is empty no "Sd" key is written, and the spread is left to the observations; a
        // single observation needs an explicit Sd.
        std::ofstream(json) << R"({"OutName": "Y", "OutUnit": "mm", "Formula": "X",
            "SourcesA": [{"Name": "X", "Obs": [)"
                            << obs << "]" << (sd.empty() ? "" : R"(, "Sd": )" + sd) << "}]}";
        const CliRun r = Cli({"import", json.string(), "-o", tvl.string()});
        // EXPECT rather than ASSERT, because a helper with a return value cannot use ASSERT; after
        // a failed import the path is still returned and the later checks fail too.
        EXPECT_EQ(r.Status, 0) << r.Err;
        return tvl.string();
    }

    Json Conform(std::vector<std::string> words)
    {
        words.insert(words.begin(), "conform");
        // Asks for JSON output so the fields can be read back with ParseJson instead of matching
        // text.
        words.push_back("--json");
        const CliRun r = Cli(words);
        EXPECT_EQ(r.Status, 0) << r.Err;
        return ParseJson(r.Out);
    }
};

TEST_F(ConformTest, Jcgm106Example)
{
    const std::string file = Document("13.6", "1.8");
    Json j = Conform({file, "--lower", "12.5", "--upper", "16.3", "--required", "0.95"});
    // Single observation 13.6 with Sd 1.8: y = 13.6 and u = 1.8.
    EXPECT_NEAR(j["Value"].get<double>(), 13.6, 1e-12);
    EXPECT_NEAR(j["StdUncert"].get<double>(), 1.8, 1e-12);
    EXPECT_EQ(j["Limits"], Json::parse("[12.5, 16.3]"));
    EXPECT_EQ(j["Method"], "normal");
    const Json& c = j["Conformity"];
    // p_c = Phi((16.3 - 13.6)/1.8) - Phi((12.5 - 13.6)/1.8) = Phi(1.5) - Phi(-0.611) ≈ 0.9332 -
    // 0.2705 ≈ 0.6626.
    EXPECT_NEAR(c["Probability"].get<double>(), 0.66262978649530783, 1e-6);
    EXPECT_NEAR(c["ConsumerRisk"].get<double>(), 1 - 0.66262978649530783, 1e-6);
    EXPECT_EQ(c["Decision"], "accept");
    EXPECT_TRUE(c["Verdict"].is_null());
    EXPECT_TRUE(j["Required"]["AcceptanceLimits"].is_null()); // too narrow for u = 1.8
    // No process options were given, so the output has no Global section.
    EXPECT_FALSE(j.contains("Global"));

    j = Conform({file, "--lower", "12.5", "--upper", "16.3", "--rule", "non-binary"});
    EXPECT_EQ(j["Conformity"]["Verdict"], "conditional pass");
    EXPECT_TRUE(j["Conformity"]["Decision"].is_null());
    // A guard band alone asks for the guarded rule: w = 1 leaves [13.5, 15.3].
    j = Conform({file, "--lower", "12.5", "--upper", "16.3", "--guard", "1"});
    EXPECT_EQ(j["Conformity"]["Rule"], "guarded");
    EXPECT_EQ(j["Conformity"]["AcceptanceLimits"], Json::parse("[13.5, 15.3]"));
}

TEST_F(ConformTest, DeaverGlobalRisks)
{
    const std::string file = Document("0.3", "0.25");
    Json g = Conform({file, "--lower", "-2", "--upper", "2", "--process", "normal",
                      "--process-mean", "0", "--process-sd", "1"})["Global"];
    // The tolerance limits ±2 sit two process standard deviations from the mean, with a
    // measurement u of 0.25.
    EXPECT_NEAR(g["PFA"].get<double>(), 0.0080060848344500942, 1e-6);
    EXPECT_NEAR(g["PFR"].get<double>(), 0.0148508842112549, 1e-6);
    EXPECT_NEAR(g["ConditionalPFA"].get<double>(), 0.0084483122750384219, 1e-6);
    EXPECT_EQ(g["GuardBand"], 0);
    // Given acceptance limits replace the rule's, and the guard band is then not one number.
    g = Conform({file, "--lower", "-2", "--upper", "2", "--process", "normal", "--process-mean",
                 "0", "--process-sd", "1", "--acceptance", "-1.75,1.75"})["Global"];
    EXPECT_NEAR(g["PFA"].get<double>(), 0.0018122212357820563, 1e-6);
    EXPECT_TRUE(g["GuardBand"].is_null());
    g = Conform({file, "--lower", "-2", "--upper", "2", "--process", "normal", "--process-mean",
                 "0", "--process-sd", "1", "--target-pfa", "0.002"})["Global"];
    // A target of 0.002 is below the unguarded PFA of about 0.0080, so a guard band is required.
    // It falls between 0 and the 0.25 band of the ±1.75 limits, which gives 0.0018.
    EXPECT_NEAR(g["GuardBand"].get<double>(), 0.23645343475919982, 1e-6);
    g = Conform({file, "--lower", "-2", "--upper", "2", "--process", "normal", "--process-mean",
                 "0", "--process-sd", "1", "--target-pfa", "0.01"})["Global"];
    // 0.01 is above the unguarded PFA of 0.0080, so the tolerance limits remain the acceptance
    // limits.
    EXPECT_EQ(g["Note"], "target already met without a guard band");
    EXPECT_EQ(g["AcceptanceLimits"], Json::parse("[-2, 2]"));
}

TEST_F(ConformTest, StudentMethodTakesTheEffectiveDegreesOfFreedom)
{
    // y = 10.2, u = 0.0707107, nu = 4: p_c = P(t_4 <= 1.4142136).
    const std::string file = Document("10.1, 10.3, 10.2, 10.0, 10.4");
    const Json j = Conform({file, "--upper", "10.3", "--method", "student"});
    // An omitted --lower shows up as null in the Limits pair.
    EXPECT_EQ(j["Limits"], Json::parse("[null, 10.3]"));
    EXPECT_NEAR(j["Conformity"]["Probability"].get<double>(), 0.88490017945975051, 1e-6);
}

TEST_F(ConformTest, MonteCarloShareAgreesWithinItsNoise)
{
    const std::string file = Document("0.3", "0.25");
    const Json j = Conform({file, "--upper", "0.5", "--method", "mc", "--trials", "200000",
                            "--seed", "7", "--process", "mc", "--measurement-u", "0.1"});
    // Phi((0.5 - 0.3)/0.25) = Phi(0.8).
    const double normal = 0.78814460141660336; // Phi(0.8)
    // The bound is five binomial standard errors: 5·sqrt(0.788·0.212/200000) ≈ 0.0046.
    EXPECT_NEAR(j["Conformity"]["Probability"].get<double>(), normal,
                5 * std::sqrt(normal * (1 - normal) / 200000));
    EXPECT_EQ(j["Seed"], 7);
    // --process mc with 200000 trials yields one process value per trial.
    EXPECT_EQ(j["Global"]["Process"]["Values"], 200000);
    EXPECT_EQ(j["Global"]["MeasurementU"], 0.1);
}

TEST_F(ConformTest, RefusedChoicesExitWithUsageStatus)
{
    const std::string file = Document("0.3", "0.25");
    struct Row {
        std::vector<std::string> Options;
        const char* Message;
    };
    // Each row pairs rejected options with the first line expected on standard error, in the
    // interface language chosen with --lang (Ukrainian unless ru is given).
    const Row rows[] = {
        {{}, "--lower/--upper: не задано жодної межі допуску."},
        {{"--lower", "2", "--upper", "1"},
         "--lower/--upper: нижня межа має бути меншою за верхню."},
        {{"--upper", "1", "--required", "1"},
         "--required: імовірність має бути більшою за 0 і меншою за 1."},
        {{"--upper", "1", "--process", "normal", "--itp", "0.9"},
         "--itp: потрібні обидві межі допуску."},
        {{"--upper", "1", "--guard", "1", "--guard-factor", "2"},
         "Задайте або --guard, або --guard-factor."},
        {{"--upper", "1", "--method", "bayes"}, "--method має бути normal, student або mc."},
        {{"--upper", "1", "--target-pfa", "0.01"},
         "--process: значення не задано, а інші параметри його потребують."},
        {{"--upper", "1", "--lang", "ru", "--process", "gamma", "--process-mean", "-1",
          "--process-sd", "1"},
         "--process-mean: значение должно быть больше 0."},
    };
    for (const Row& row : rows) {
        std::vector<std::string> words{"conform", file};
        words.insert(words.end(), row.Options.begin(), row.Options.end());
        const CliRun r = Cli(words);
        // The row's message is streamed so that a failing status identifies the row.
        EXPECT_EQ(r.Status, cli::kExitUsage) << row.Message;
        // Only the first line of stderr is compared; when there is no newline, find returns npos
        // and substr keeps the whole text.
        EXPECT_EQ(r.Err.substr(0, r.Err.find('\n')), row.Message);
    }
}

TEST_F(ConformTest, TextStatesTheRuleAndTheVerdictInTheChosenLanguage)
{
    const std::string file = Document("13.6", "1.8");
    const CliRun r = Cli({"conform", file, "--lower", "12.5", "--upper", "16.3", "--rule",
                          "non-binary", "--lang", "ru"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    // The text output rounds p_c to four decimals (0.66263 becomes 0.6626).
    EXPECT_NE(r.Out.find("Вероятность соответствия p_c: 0.6626\n"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("Заключение: условно соответствует\n"), std::string::npos) << r.Out;
    // The Russian text separates the limits with a semicolon and appends the output unit.
    EXPECT_NE(r.Out.find("Границы допуска: [12.5; 16.3] mm\n"), std::string::npos) << r.Out;

    // Limits close to a large value keep the digits its uncertainty needs.
    const CliRun narrow = Cli(
        {"conform", Document("10000.025", "0.029"), "--lower", "9999.95", "--upper", "10000.05"});
    ASSERT_EQ(narrow.Status, 0) << narrow.Err;
    for (const char* line :
         {"Оцінка вихідної величини: 10000.025 mm\n", "Межі допуску: [9999.950; 10000.050] mm\n"})
        EXPECT_NE(narrow.Out.find(line), std::string::npos) << narrow.Out;
}

} // namespace
