// The batch tool run as a program, as a laboratory system runs it: documents in either form
// and on standard input, several per call, results and errors as JSON Lines, binary output on
// standard output, and the libraries it loads.

#include "model/evaluation_json.h"
#include "model/sha256.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include <sys/wait.h>

using namespace tolvanta;
namespace fs = std::filesystem;

namespace {

struct ToolRun {
    int Status;
    std::string Out, Err;
};

std::string Quoted(const std::string& word)
{
    std::string quoted = "'";
    for (char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class CliProcessTest : public ::testing::Test {
  protected:
    fs::path Dir = fs::temp_directory_path() /
                   ("tolvanta_cli_process_" + std::to_string(std::random_device{}()));
    // Documents the rows name by a word in braces.
    std::map<std::string, std::string> Files;

    void SetUp() override
    {
        fs::create_directories(Dir);
        const fs::path examples = TOLVANTA_EXAMPLES_DIR;
        Files["{json}"] = (examples / "Приклади" / "Просте зважування.json").string();
        Files["{tvl}"] = (Dir / "weighing.tvl").string();
        ASSERT_EQ(Tool({"import", Files["{json}"], "-o", Files["{tvl}"]}).Status, 0);
        Files["{damaged}"] = Write("damaged.tvl", std::string("\x05\0\0\0abc", 7));
        Files["{missing}"] = (Dir / "missing.tvl").string();
        Files["{formula}"] = Write("formula.json", R"({"OutName": "y", "Formula": "a+*b",
            "SourcesB": [{"Name": "a", "Distribution": 2, "Param1": -1, "Param2": 1},
                         {"Name": "b", "Distribution": 2, "Param1": -1, "Param2": 1}]})");
    }
    void TearDown() override { fs::remove_all(Dir); }

    std::string Write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(Dir / name, std::ios::binary) << bytes;
        return (Dir / name).string();
    }

    // Runs the tool with the words (braced names replaced by their files) and stdin fed
    // from the named document, or from nothing.
    ToolRun Tool(std::vector<std::string> words, const std::string& stdinFile = "",
                 const std::string& environment = "")
    {
        std::string command = environment + " " + Quoted(TOLVANTA_CLI);
        for (std::string& w : words)
            command += " " + Quoted(Files.count(w) ? Files[w] : w);
        const std::string input = stdinFile.empty() ? "/dev/null" : Files[stdinFile];
        command += " <" + Quoted(input) + " >" + Quoted((Dir / "out").string()) + " 2>" +
                   Quoted((Dir / "err").string());
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Bytes(Dir / "out"),
                Bytes(Dir / "err")};
    }
};

std::vector<Json> Lines(const std::string& out)
{
    std::vector<Json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        lines.push_back(ParseJson(line));
    return lines;
}

} // namespace

// Each row: a command line, the document on standard input, the exit status and, line by
// line, what --json prints: the input's name for a result, the error code for a failure.
TEST_F(CliProcessTest, ResultsAndErrorsAsJsonLines)
{
    const struct {
        std::vector<std::string> Words;
        std::string Stdin;
        int Status;
        std::vector<std::string> Lines; // "=FILE" a result of that input, else an error code
    } rows[] = {
        {{"calc", "{json}", "--json"}, "", 0, {"={json}"}},
        {{"calc", "{tvl}", "--json"}, "", 0, {"={tvl}"}},
        {{"calc", "-", "--json"}, "{json}", 0, {"=-"}},
        {{"calc", "-", "--json"}, "{tvl}", 0, {"=-"}},
        {{"calc", "{json}", "{damaged}", "{missing}", "-", "--json"},
         "{tvl}",
         2,
         {"={json}", "damaged", "unreadable", "=-"}},
        {{"calc", "{formula}", "{tvl}", "--json"}, "", 1, {"formula", "={tvl}"}},
        {{"mc", "{json}", "{tvl}", "--json", "--trials", "1000", "--seed", "3"},
         "",
         0,
         {"={json}", "={tvl}"}},
        {{"calc", "{json}", "--confidence", "0.95", "--confidence", "0.99", "--json"},
         "",
         2,
         {"options"}},
        {{"calc", "-", "-", "--json"}, "{json}", 2, {"options"}},
    };
    for (const auto& row : rows) {
        const ToolRun run = Tool(row.Words, row.Stdin);
        const std::string line = row.Words[0] + " " + row.Words[1];
        EXPECT_EQ(run.Status, row.Status) << line << "\n" << run.Err;
        const std::vector<Json> printed = Lines(run.Out);
        ASSERT_EQ(printed.size(), row.Lines.size()) << line << "\n" << run.Out;
        for (size_t i = 0; i < printed.size(); ++i) {
            const Json& json = printed[i];
            if (row.Lines[i][0] != '=') {
                EXPECT_EQ(json.at("Error").at("Code"), row.Lines[i]) << line;
                EXPECT_FALSE(json.at("Error").at("Message").get<std::string>().empty());
                continue;
            }
            const std::string given = row.Lines[i].substr(1);
            const std::string file = Files.count(given) ? Files[given] : given;
            const std::string source = given == "-" ? Files[row.Stdin] : file;
            EXPECT_EQ(json.at("Program").at("Name"), "tolvanta-cli");
            EXPECT_FALSE(json.at("Program").at("Version").get<std::string>().empty());
            EXPECT_EQ(json.at("Input").at("File"), file) << line;
            EXPECT_EQ(json.at("Input").at("Sha256"), Sha256Hex(Bytes(source))) << line;
            EXPECT_EQ(json.at("OutName"), "m_X") << line;
        }
    }
}

// The text on stderr stays beside the error objects; a repeated option is named.
TEST_F(CliProcessTest, MessagesStayOnStandardError)
{
    const ToolRun several = Tool({"calc", "{json}", "{damaged}"});
    EXPECT_EQ(several.Status, 2);
    EXPECT_EQ(several.Out.rfind("==> " + Files["{json}"] + " <==\n", 0), 0u) << several.Out;
    EXPECT_NE(several.Out.find("\n==> " + Files["{damaged}"] + " <==\n"), std::string::npos);
    EXPECT_EQ(several.Err.rfind(Files["{damaged}"] + ": ", 0), 0u) << several.Err;

    const ToolRun repeated = Tool({"mc", "{json}", "--seed", "1", "--seed", "2"});
    EXPECT_EQ(repeated.Status, 2);
    EXPECT_TRUE(repeated.Out.empty());
    EXPECT_NE(repeated.Err.find("--seed"), std::string::npos) << repeated.Err;
}

// import and export take either form and standard input, and -o - writes the bytes of the
// file to standard output.
TEST_F(CliProcessTest, DocumentsPassThroughStandardStreams)
{
    const ToolRun exported = Tool({"export", "-"}, "{tvl}");
    ASSERT_EQ(exported.Status, 0) << exported.Err;
    EXPECT_EQ(exported.Out, Tool({"export", "{json}"}).Out);
    const ToolRun imported = Tool({"import", "-", "-o", "-"}, "{json}");
    ASSERT_EQ(imported.Status, 0) << imported.Err;
    EXPECT_EQ(imported.Out, Bytes(Files["{tvl}"]));
}

#ifdef TOLVANTA_CLI_PAINTS
// The painting commands run in the program beside the tool, and their pictures pass through
// standard output unchanged.
TEST_F(CliProcessTest, PaintedFilesGoToStandardOutput)
{
    const ToolRun pdf = Tool({"report", "-", "-o", "-"}, "{json}");
    ASSERT_EQ(pdf.Status, 0) << pdf.Err;
    EXPECT_EQ(pdf.Out.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.Out.find("%%EOF", pdf.Out.size() - 8), std::string::npos);
    EXPECT_NE(pdf.Err.find("-: "), std::string::npos) << pdf.Err;

    const ToolRun png = Tool({"render", "y", "a/b", "-o", "-"});
    ASSERT_EQ(png.Status, 0) << png.Err;
    const std::string file = (Dir / "y.png").string();
    ASSERT_EQ(Tool({"render", "y", "a/b", "-o", file}).Status, 0);
    EXPECT_EQ(png.Out, Bytes(file));
}

// calc and mc start without Qt: the dynamic loader, asked to list what it loads, names no
// Qt library for them, and does for the painting program.
TEST_F(CliProcessTest, CalculationsLoadNoQt)
{
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"calc", "{tvl}"}, {"mc", "{json}", "--trials", "1000"}}) {
        const ToolRun run = Tool(words, "", "LD_DEBUG=libs");
        EXPECT_EQ(run.Status, 0);
        EXPECT_NE(run.Err.find("libstdc++"), std::string::npos) << run.Err.substr(0, 500);
        EXPECT_EQ(run.Err.find("libQt"), std::string::npos) << words[0];
    }
    const ToolRun painting =
        Tool({"render", "y", "a", "-o", (Dir / "a.png").string()}, "", "LD_DEBUG=libs");
    EXPECT_NE(painting.Err.find("libQt6Gui"), std::string::npos);
}
#endif
