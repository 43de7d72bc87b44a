// Pictures of the model equation: what the image holds, and which size each search keeps.
// The render command of the batch tool is checked here too, since it is their one
// front end outside the windows.

#include "app/cli/cli.h"
#include "app/cli/gui/gui_commands.h"
#include "app/cli/gui/gui_session.h"
#include "typeset/qt/formula_render.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

namespace tolvanta {
namespace {

class FormulaRender : public ::testing::Test {
  protected:
    // The function-local static builds one GuiSession on the first suite set-up and keeps it until
    // the process exits; later calls, including the one from RenderCommand, reuse it.
    static void SetUpTestSuite() { static cli::GuiSession session; }
};

// Counts pixels of each kind in the image.
struct Ink {
    int Blue = 0, Dark = 0;
};

// Blue is tested first, so a strongly blue pixel counts only as Blue; pixels matching neither
// test, such as white or antialiased grey, are counted nowhere.
Ink InkOf(const QImage& image)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 160 && c.red() < 100 && c.green() < 100)
                ++ink.Blue;
            else if (c.red() < 100 && c.green() < 100 && c.blue() < 100)
                ++ink.Dark;
        }
    return ink;
}

bool RowIsWhite(const QImage& image, int y)
{
    // The comparison is with opaque white exactly, so any tinted pixel, even a faint edge of a
    // glyph, makes the row not white.
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != qRgb(255, 255, 255))
            return false;
    return true;
}

bool ColumnIsWhite(const QImage& image, int x)
{
    for (int y = 0; y < image.height(); ++y)
        if (image.pixel(x, y) != qRgb(255, 255, 255))
            return false;
    return true;
}

// A sum of n fractions: wide, and two storeys high.
std::string Fractions(int n)
{
    // Fractions(3) gives "a1/b1+a2/b2+a3/b3"; any n below 2 gives just "a1/b1".
    std::string s = "a1/b1";
    for (int i = 2; i <= n; ++i)
        s += "+a" + std::to_string(i) + "/b" + std::to_string(i);
    return s;
}

TEST_F(FormulaRender, EquationOnWhiteWithMarginAndBlueName)
{
    QImage image;
    RenderFormula(image, "y", "m1*sin(a)/(b+c)^2", 13);
    ASSERT_FALSE(image.isNull());
    // The margin of 5 pixels is white all round; ink touches the content box.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(RowIsWhite(image, i));
        EXPECT_TRUE(RowIsWhite(image, image.height() - 1 - i));
        EXPECT_TRUE(ColumnIsWhite(image, i));
        EXPECT_TRUE(ColumnIsWhite(image, image.width() - 1 - i));
    }
    const Ink ink = InkOf(image);
    EXPECT_GT(ink.Blue, 0);
    EXPECT_GT(ink.Dark, ink.Blue); // the formula is black

    // The report's picture has a black name and the unit after the formula.
    QImage report;
    // The unit suffix lengthens the picture to the right but adds no rows, and the name is drawn
    // without blue here.
    RenderFormulaWithUnit(report, "y", "m1*sin(a)/(b+c)^2", 13, ReportUnitSuffix("kg"));
    EXPECT_EQ(InkOf(report).Blue, 0);
    EXPECT_GT(report.width(), image.width());
    EXPECT_EQ(report.height(), image.height());
}

TEST_F(FormulaRender, EmptyFormulaShowsTheNameAndTheSign)
{
    QImage empty, named;
    RenderFormula(empty, "y", "", 13);
    RenderFormula(named, "y", "x", 13);
    // With no formula nothing counts as dark ink, so the sign too is drawn in the name's colour,
    // and the picture is narrower than one with a formula.
    EXPECT_GT(InkOf(empty).Blue, 0);
    EXPECT_EQ(InkOf(empty).Dark, 0);
    EXPECT_LT(empty.width(), named.width());
}

TEST_F(FormulaRender, LargerSizesGiveLargerPictures)
{
    QImage small, large;
    RenderFormula(small, "c", "1000*m*P/V", 8);
    RenderFormula(large, "c", "1000*m*P/V", 16);
    EXPECT_GT(large.width(), small.width());
    EXPECT_GT(large.height(), small.height());
}

TEST_F(FormulaRender, MainWindowKeepsTheLargestSizeThatFits)
{
    const std::string cases[] = {"1000*m*P/V", Fractions(20), Fractions(30)};
    // Starting one above the largest size lets the first, short formula take the largest size
    // itself, while each later one must take a strictly smaller size.
    int previous = MainFormulaLargestSize + 1;
    for (const std::string& formula : cases) {
        QImage image;
        const int size = RenderMainWindowFormula(image, "c", formula);
        EXPECT_LT(size, previous) << formula; // longer formulas need smaller sizes
        previous = size;
        // The main window's limit is strict: a picture must be smaller than it in both directions.
        EXPECT_LT(image.width(), MainFormulaLimit.width()) << formula;
        EXPECT_LT(image.height(), MainFormulaLimit.height()) << formula;
        // Below the largest size, one point more must reach the limit in at least one direction,
        // which shows that the size chosen is the largest that fits.
        if (size < MainFormulaLargestSize) {
            QImage larger;
            RenderFormula(larger, "c", formula, size + 1);
            EXPECT_TRUE(larger.width() >= MainFormulaLimit.width() ||
                        larger.height() >= MainFormulaLimit.height())
                << formula;
        }
    }
    EXPECT_LT(previous, MainFormulaLargestSize);

    // Nothing fits: the picture of the smallest size stays.
    QImage image;
    // Four hundred fractions fit at no size; the smallest size is returned and its picture is kept
    // rather than an empty one.
    EXPECT_EQ(RenderMainWindowFormula(image, "c", Fractions(400)), FormulaSmallestSize);
    QImage smallest;
    RenderFormula(smallest, "c", Fractions(400), FormulaSmallestSize);
    EXPECT_EQ(image.size(), smallest.size());
}

TEST_F(FormulaRender, ReportKeepsTheLargestSizeWithinItsBox)
{
    const std::string suffix = ReportUnitSuffix("мг/л");
    QImage image;
    // The short formula fits the report box at the report's largest size.
    EXPECT_EQ(RenderReportFormula(image, "c", "1000*m*P/V", suffix, ReportFormulaBox),
              ReportFormulaLargestSize);
    const int size = RenderReportFormula(image, "c", Fractions(20), suffix, ReportFormulaBox);
    ASSERT_LT(size, ReportFormulaLargestSize);
    // Unlike the main window's limit, the report box is inclusive: a picture may equal it in
    // either direction.
    EXPECT_LE(image.width(), ReportFormulaBox.width());
    EXPECT_LE(image.height(), ReportFormulaBox.height());
    QImage larger;
    RenderFormulaWithUnit(larger, "c", Fractions(20), size + 1, suffix);
    EXPECT_TRUE(larger.width() > ReportFormulaBox.width() ||
                larger.height() > ReportFormulaBox.height());
    // A box exactly the size of a picture takes that picture.
    QImage exact;
    // A box of exactly the larger picture's size accepts that picture, which confirms the
    // inclusive bound.
    EXPECT_EQ(RenderReportFormula(exact, "c", Fractions(20), suffix, larger.size()), size + 1);
}

TEST(ReportUnitSuffix, BlankUnitIsOneSpace)
{
    EXPECT_EQ(ReportUnitSuffix(""), " ");
    EXPECT_EQ(ReportUnitSuffix("  \t"), " ");
    // A blank unit becomes one space; otherwise the unit is kept with its own spaces after a comma
    // and two spaces: ",  " + " kg ".
    EXPECT_EQ(ReportUnitSuffix(" kg "), ",   kg ");
}

// The batch tool's render command, run as its command line would run it.
class RenderCommand : public FormulaRender {
  protected:
    static void SetUpTestSuite()
    {
        FormulaRender::SetUpTestSuite();
        // The static bool runs the registration only once per process, even though SetUpTestSuite
        // runs for each suite derived from this one; the cast to void only silences the
        // unused-variable warning.
        static const bool registered = (cli::RegisterGuiCommands(), true);
        (void)registered;
    }

    // The words are taken by value, so inserting the command name does not change the caller's
    // vector; both streams are cleared so each run's output is read alone.
    int Run(std::vector<std::string> words)
    {
        Out.str({});
        Err.str({});
        words.insert(words.begin(), "render");
        return cli::RunCli(words, Out, Err);
    }

    std::string Png(const char* name)
    {
        // The pictures go to the system temporary folder; each test uses its own file name and
        // removes the file when it is done.
        return (std::filesystem::temp_directory_path() / name).string();
    }

    std::ostringstream Out, Err;
};

TEST_F(RenderCommand, WritesThePictureOfEachFit)
{
    const std::string file = Png("tolvanta_render_test.png");
    const struct {
        std::vector<std::string> Options;
        const char* Reply;
    } cases[] = {
        {{}, ", 13 пт\n"},
        {{"--fit", "main"}, ", 13 пт\n"},
        {{"--fit", "report", "--unit", "мг/л"}, ", 14 пт\n"},
        {{"--unit", "мг/л"}, ", 14 пт\n"},
        {{"--size", "20"}, ", 20 пт\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words = {"Маса", "m_S+dm_D", "-o", file};
        words.insert(words.end(), c.Options.begin(), c.Options.end());
        ASSERT_EQ(Run(words), cli::kExitOk) << Err.str();
        // The reply ends with the size used, and the dimensions of the file actually written must
        // appear in it as "W x H".
        EXPECT_TRUE(Out.str().ends_with(c.Reply)) << Out.str();
        EXPECT_TRUE(Err.str().empty()) << Err.str();
        const QImage image(QString::fromStdString(file));
        ASSERT_FALSE(image.isNull());
        EXPECT_NE(
            Out.str().find(std::to_string(image.width()) + " x " + std::to_string(image.height())),
            std::string::npos);
    }
    std::filesystem::remove(file);
}

TEST_F(RenderCommand, MarkupMessagesGoToStderrAndThePictureIsWritten)
{
    const std::string file = Png("tolvanta_render_errors.png");
    // Markup errors do not fail the command: the exit code is still OK, the message goes to Err
    // and the picture is written anyway.
    ASSERT_EQ(Run({"y", "(a+b", "-o", file}), cli::kExitOk);
    EXPECT_EQ(Err.str(), "Очікується \")\"\n");
    EXPECT_TRUE(std::filesystem::exists(file));
    std::filesystem::remove(file);
}

TEST_F(RenderCommand, OperandsAfterDoubleDashMayBeginWithMinus)
{
    const std::string file = Png("tolvanta_render_minus.png");
    // After "--" a word beginning with '-' is taken as an operand; without it, "-x" is taken as an
    // option and refused.
    ASSERT_EQ(Run({"-o", file, "--", "y", "-h"}), cli::kExitOk) << Err.str();
    EXPECT_TRUE(std::filesystem::exists(file));
    std::filesystem::remove(file);
    EXPECT_EQ(Run({"y", "-x", "-o", file}), cli::kExitUsage);
}

TEST_F(RenderCommand, RefusesWrongCommandLines)
{
    const std::string file = Png("tolvanta_render_refused.png");
    // Missing output; size zero or not a plain number; size together with fit; an unknown fit;
    // main fit with a unit; no formula operand.
    const std::vector<std::string> refused[] = {
        {"y", "x"},
        {"y", "x", "-o", file, "--size", "0"},
        {"y", "x", "-o", file, "--size", "12pt"},
        {"y", "x", "-o", file, "--size", "12", "--fit", "main"},
        {"y", "x", "-o", file, "--fit", "dialog"},
        {"y", "x", "-o", file, "--fit", "main", "--unit", "kg"},
        {"y", "-o", file},
    };
    for (const auto& words : refused) {
        EXPECT_EQ(Run(words), cli::kExitUsage) << words.size();
        EXPECT_FALSE(Err.str().empty());
    }
    // No refused line may leave the file behind.
    EXPECT_FALSE(std::filesystem::exists(file));
    // An output path inside a folder that does not exist is also refused as a usage error.
    EXPECT_EQ(Run({"y", "x", "-o", Png("no_such_folder/x.png")}), cli::kExitUsage);
}

} // namespace
} // namespace tolvanta
