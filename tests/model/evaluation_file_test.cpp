/*
 * Tests the binary evaluation record and the files that hold it. Writing and then reading must
 * give the same bytes, a stream read stops exactly at the end of one record, and every truncated,
 * damaged or oversized input must end in FileError. An extension block may follow the record: a
 * signature, a version, a length and JSON that carry texts the code page cannot hold, report
 * details and the table order, each checked for what it restores and what it refuses. The helpers
 * in the unnamed namespaces assemble records and blocks byte by byte so the tests can damage them
 * at chosen places.
 */
#include "model/calculation.h"
#include "model/codec.h"
#include "model/errors.h"
#include "model/evaluation_file.h"
#include "model/language.h"
#include "model/sources.h"
#include "model/table_order.h"
#include "tests/model/evaluation_documents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include <sys/stat.h>

using namespace tolvanta;
using namespace tolvanta::test_documents;

namespace {

// The bytes go through a stream, so ReadEvaluation may leave trailing bytes unread;
// ReadEvaluationBytes, by contrast, refuses them.
std::unique_ptr<Evaluation> Read(const std::string& bytes)
{
    std::istringstream in(bytes);
    return ReadEvaluation(in);
}

// Each byte becomes two hex digits and a space, so a failed comparison shows where two records
// differ. buf holds those three characters plus the terminator that snprintf writes.
std::string Hex(const std::string& bytes)
{
    std::string out;
    char buf[4];
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%02X ", c);
        out += buf;
    }
    return out;
}

} // namespace

// Same layout the Header helper writes: 20 zero bytes, a tagged one-byte code, a tagged double and
// 20 bytes of zero counts, 20 + 5 + 12 + 20 = 57.
TEST(EvaluationFile, EmptyEvaluationIs57KnownBytes)
{
    std::string expected(20, '\0');
    expected += std::string("\x01\0\0\0\0", 5);
    expected += std::string("\x08\0\0\0\x66\x66\x66\x66\x66\x66\xEE\x3F", 12);
    expected += std::string(20, '\0');
    EXPECT_EQ(Hex(Bytes(Evaluation("", "", ""))), Hex(expected));
    EXPECT_EQ(expected.size(), 57u);
}

TEST(EvaluationFile, TypeARecordSize)
{
    Evaluation e;
    e.AddA(MakeTypeA("d", "xy", "mm", 0, 0, {1, 2, 3}));
    // The record adds three length-prefixed texts of 1, 2 and 2 bytes, the tagged count (8), three
    // doubles (24), a tagged double (12) and tagged degrees of freedom (8), matching the TypeA
    // helper below: 57 + 5 + 6 + 6 + 8 + 24 + 12 + 8 = 126 bytes.
    EXPECT_EQ(Bytes(e).size(), 57u + (4 + 1) + (4 + 2) + (4 + 2) + 8 + 24 + 12 + 8);
}

TEST(EvaluationFile, WriteReadWriteIsIdenticalAndRecomputesSources)
{
    // The record keeps only inputs; values and uncertainties of sources are computed again on
    // reading, which is why they are compared with the original rather than read back.
    Evaluation original = SmallDocument();
    std::string first = Bytes(original);
    auto read = Read(first);
    EXPECT_EQ(Bytes(*read), first);

    EXPECT_EQ(read->Description, original.Description);
    EXPECT_EQ(read->OutDistribution, DistKind::Student);
    EXPECT_EQ(read->Correlation, original.Correlation);
    // Four sources: a, b, the nested evaluation V and g.
    ASSERT_EQ(read->CountAll(), 4);
    EXPECT_EQ(read->GetA(0).Value, original.GetA(0).Value);
    EXPECT_EQ(read->GetA(0).StdUncert, original.GetA(0).StdUncert);
    EXPECT_EQ(read->GetB(0).StdUncert, original.GetB(0).StdUncert);
    EXPECT_EQ(read->NestedAt(0)->GetB(0).StdUncert, original.NestedAt(0)->GetB(0).StdUncert);
    CalibrationSource g = read->GetG(0);
    EXPECT_TRUE(g.Quadratic);
    EXPECT_EQ(g.StdUncert, original.GetG(0).StdUncert);
    EXPECT_EQ(g.Slope, original.GetG(0).Slope);
    // Results of calculations are not stored.
    EXPECT_EQ(read->NestedAt(0)->Value, 0);
}

TEST(EvaluationFile, StreamStopsRightAfterTheRecord)
{
    std::string one = Bytes(SmallDocument());
    // Two copies back to back: the second read only returns the full record if the first consumed
    // exactly one record's bytes.
    std::istringstream in(one + one);
    ReadEvaluation(in);
    auto second = ReadEvaluation(in);
    EXPECT_EQ(Bytes(*second), one);
}

TEST(EvaluationFile, EveryTypeBFormReadsBackAsSaved)
{
    struct Case {
        DistKind Dist;
        bool Centre;
        double Q1, Q2, Q3;
    };
    const Case cases[] = {
        {DistKind::Normal, false, 0.9545, 9, 11},  {DistKind::Normal, true, 0.99, 10, 0.5},
        {DistKind::Uniform, false, 11, 9, 0},      {DistKind::Uniform, true, 10, 1, 0},
        {DistKind::Triangular, true, -3, 0.25, 0}, {DistKind::Trapezoidal, false, 5, 1, 0.5},
        {DistKind::Trapezoidal, true, 5, 1, 1},    {DistKind::UShaped, true, 2, 0, 0},
    };
    // Each distribution, in both the centre form and the other form, must keep its flag, value,
    // uncertainty and bytes through a write and a read.
    for (const Case& c : cases) {
        Evaluation e;
        TypeBSource* b = e.AddB(MakeTypeB("", "x", "", 0, c.Centre, c.Q1, c.Q2, c.Q3, c.Dist));
        auto read = Read(Bytes(e));
        TypeBSource r = read->GetB(0);
        // Tags any failure with the distribution's numeric code.
        SCOPED_TRACE(int(c.Dist));
        EXPECT_EQ(r.CentreForm(), c.Centre);
        EXPECT_EQ(r.Value, b->Value);
        EXPECT_EQ(r.StdUncert, b->StdUncert);
        EXPECT_EQ(Bytes(*read), Bytes(e));
    }
}

TEST(EvaluationFile, OlderCalibrationRecordWithoutQuadraticReadsAsStraightLine)
{
    Evaluation e;
    e.AddG(MakeTypeG("", "g", "", 0, false, {1.0, 1.2},
                     {{0, 1, 2}, {0.1, 1.0, 2.1}, {-0.1, 1.0, 1.9}}));
    std::string bytes = Bytes(e);
    // The Quadratic item (tag 1, flag) stands just before the tagged DegFree at the end.
    std::string older = bytes.substr(0, bytes.size() - 13) + bytes.substr(bytes.size() - 8);
    auto read = Read(older);
    CalibrationSource g = read->GetG(0);
    EXPECT_FALSE(g.Quadratic);
    EXPECT_EQ(g.StdUncert, e.GetG(0).StdUncert);
    EXPECT_EQ(g.DegFree, 4);
    // Writing puts the Quadratic item back, so the bytes equal the full record.
    EXPECT_EQ(Bytes(*read), bytes);
}

TEST(EvaluationFile, EveryTruncationIsRefused)
{
    std::string bytes = Bytes(SmallDocument());
    // Every proper prefix, the empty one included, must fail with FileError.
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_THROW(Read(bytes.substr(0, n)), FileError) << "length " << n;
}

namespace {
// Copies the host's bytes of the value; Dbl does the same for a double.
std::string Int32(std::int32_t v)
{
    std::string s(4, '\0');
    std::memcpy(s.data(), &v, 4);
    return s;
}
std::string Dbl(double v)
{
    std::string s(8, '\0');
    std::memcpy(s.data(), &v, 8);
    return s;
}
// An evaluation header without texts, then the four counts and N.
std::string Header(std::int32_t nA, std::int32_t nB, std::int32_t nC, std::int32_t nG,
                   std::int32_t n, const std::string& tagOut = Int32(1))
{
    // Layout: 20 zero bytes, tagOut (tag 1 by default), a distribution code of 0, tag 8 with the
    // confidence 0.95, the four source counts and N. Passing another tagOut lets a test break just
    // that tag.
    return std::string(20, '\0') + tagOut + '\0' + Int32(8) + Dbl(0.95) + Int32(nA) + Int32(nB) +
           Int32(nC) + Int32(nG) + Int32(n);
}
std::string Texts()
{
    // Three length-prefixed texts, two empty and one "x", so each hand-made source has a name.
    return Int32(0) + Int32(0) + Int32(1) + "x";
}
std::string TypeA(std::int32_t tag, std::int32_t n, const std::string& obs,
                  std::int32_t degFree = 0)
{
    // After the texts: tag 4 with the observation count, the observations, tag 8 with a double,
    // then tag 4 with the degrees of freedom. The "observation count tag" case passes 8 instead of
    // 4.
    return Texts() + Int32(tag) + Int32(n) + obs + Int32(8) + Dbl(0) + Int32(4) + Int32(degFree);
}
std::string TypeB(std::uint8_t code, double p3, std::uint8_t flag, std::int32_t degFree = 0)
{
    // After the texts: tag 1, the distribution code byte, three doubles (p3, 9, 11), tagged
    // degrees of freedom, and tag 1 with the flag byte.
    return Texts() + Int32(1) + char(code) + Dbl(p3) + Dbl(9) + Dbl(11) + Int32(4) +
           Int32(degFree) + Int32(1) + char(flag);
}
std::string TypeG(std::int32_t m, std::int32_t k, std::int32_t quadTag)
{
    // m and k each follow a tag of 4; data are supplied only for m = 1 and k = 3, so other sizes
    // leave the record short or inconsistent.
    std::string s = Texts() + Int32(4) + Int32(m) + Int32(4) + Int32(k);
    if (m == 1 && k == 3)
        s += Dbl(0) + Dbl(1) + Dbl(2) + Dbl(0.1) + Dbl(1.1) + Dbl(1.9);
    // A quadTag of 1 is followed by one flag byte and a quadTag of 4 by none; both forms read (the
    // checks with 1 and 4 below), any other tag is refused.
    return s + Int32(4) + Int32(1) + Dbl(1) + Int32(quadTag) +
           std::string(quadTag == 1 ? 1 : 0, '\0') + Int32(4) + Int32(0);
}
std::string Nested(int depth)
{
    // Each level is a header counting one nested evaluation and then the next level; depth 0 has
    // no sources. Nested(20) reads, Nested(1000) is refused.
    return depth == 0 ? Header(0, 0, 0, 0, 0) : Header(0, 0, 1, 0, 0) + Nested(depth - 1);
}
} // namespace

TEST(EvaluationFile, DamagedRecordsAreRefused)
{
    const std::string obs3 = Dbl(1) + Dbl(2) + Dbl(3);
    // Sanity: the hand-made records read when intact.
    EXPECT_NO_THROW(Read(Header(1, 0, 0, 0, 0) + TypeA(4, 3, obs3)));
    EXPECT_NO_THROW(Read(Header(0, 1, 0, 0, 0) + TypeB(1, 0.95, 0)));
    EXPECT_NO_THROW(Read(Header(0, 0, 0, 1, 0) + TypeG(1, 3, 1)));
    EXPECT_NO_THROW(Read(Header(0, 0, 0, 1, 0) + TypeG(1, 3, 4)));
    EXPECT_NO_THROW(Read(Nested(20)));

    // Counts near 2^31-1 or sizes beyond the bytes given must be refused, since the file is far
    // too short to hold what they announce; the rest break a tag, a code, a sign or a value range.
    const std::pair<const char*, std::string> damaged[] = {
        {"output distribution tag", Header(0, 0, 0, 0, 0, Int32(4))},
        {"output distribution code",
         std::string(20, '\0') + Int32(1) + '\x07' + Int32(8) + Dbl(0.95) + std::string(20, '\0')},
        {"confidence tag",
         std::string(20, '\0') + Int32(1) + '\0' + Int32(4) + Dbl(0.95) + std::string(20, '\0')},
        {"negative count", Header(-1, 0, 0, 0, 0)},
        {"huge count of sources", Header(0, 0x7fffffff, 0, 0, 0)},
        {"huge matrix", Header(0, 0, 0, 0, 0x7fffffff)},
        {"matrix larger than the file", Header(0, 0, 0, 0, 3) + std::string(64, '\0')},
        {"string longer than the file", Int32(1000) + std::string(60, 'a')},
        {"negative string length", Int32(-5) + std::string(60, 'a')},
        {"2^31-1 observations in a short file", Header(1, 0, 0, 0, 0) + TypeA(4, 0x7fffffff, "")},
        {"negative observation count", Header(1, 0, 0, 0, 0) + TypeA(4, -3, obs3)},
        {"observation count tag", Header(1, 0, 0, 0, 0) + TypeA(8, 3, obs3)},
        {"NaN observation", Header(1, 0, 0, 0, 0) + TypeA(4, 3, Dbl(1) + Dbl(NAN) + Dbl(3))},
        {"single observation without sd", Header(1, 0, 0, 0, 0) + TypeA(4, 1, Dbl(1))},
        {"no observations", Header(1, 0, 0, 0, 0) + TypeA(4, 0, "")},
        {"negative degrees of freedom, type A", Header(1, 0, 0, 0, 0) + TypeA(4, 3, obs3, -1)},
        {"negative degrees of freedom, type B", Header(0, 1, 0, 0, 0) + TypeB(5, 0, 0, -9)},
        {"type B code 0", Header(0, 1, 0, 0, 0) + TypeB(0, 0.95, 0)},
        {"type B code 6", Header(0, 1, 0, 0, 0) + TypeB(6, 0.95, 0)},
        {"normal probability 1", Header(0, 1, 0, 0, 0) + TypeB(1, 1.0, 0)},
        {"infinite parameter", Header(0, 1, 0, 0, 0) + TypeB(5, INFINITY, 0)},
        {"flag 2", Header(0, 1, 0, 0, 0) + TypeB(5, 0, 2)},
        {"calibration tag neither 1 nor 4", Header(0, 0, 0, 1, 0) + TypeG(1, 3, 8)},
        {"no repetitions", Header(0, 0, 0, 1, 0) + TypeG(0, 3, 1)},
        {"huge calibration matrix", Header(0, 0, 0, 1, 0) + TypeG(0x7fffffff, 0x7fffffff, 1)},
        {"negative standards", Header(0, 0, 0, 1, 0) + TypeG(1, -3, 1)},
        {"nesting too deep", Nested(1000)},
    };
    for (const auto& [what, bytes] : damaged)
        EXPECT_THROW(Read(bytes), FileError) << what;
}

TEST(EvaluationFile, NoByteValueCrashesTheReader)
{
    // Each byte is set in turn to 0x00, 0x7F and 0xFF. A read that succeeds or throws FileError
    // passes; any other exception fails the test.
    std::string bytes = Bytes(SmallDocument());
    for (size_t i = 0; i < bytes.size(); ++i)
        for (unsigned char v : {0x00, 0x7F, 0xFF}) {
            std::string damaged = bytes;
            damaged[i] = char(v);
            try {
                Read(damaged);
            } catch (const FileError&) {
            }
        }
}

TEST(EvaluationFile, ErrorsSpeakEitherLanguage)
{
    for (bool ukrainian : {true, false}) {
        try {
            // An empty input is refused at byte 0, and the message must come in the language asked
            // for.
            Read("");
            ADD_FAILURE();
        } catch (const FileError& e) {
            EXPECT_EQ(ErrorText(e, ukrainian),
                      ukrainian ? "Файл оцінювання пошкоджено (байт 0): файл закінчується "
                                  "раніше, ніж запис."
                                : "Файл оценивания повреждён (байт 0): файл заканчивается "
                                  "раньше, чем запись.");
        }
    }
}

TEST(EvaluationFile, FilesAreReplacedWholeAndReadStrictly)
{
    namespace fs = std::filesystem;
    // The random suffix keeps concurrent or leftover runs from sharing a folder.
    fs::path dir = fs::temp_directory_path() /
                   ("tolvanta_file_test_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    std::string path = (dir / "Стандартний розчин.tvl").string();

    Evaluation doc = SmallDocument();
    WriteEvaluationFile(path, doc);
    WriteEvaluationFile(path, doc); // replaces the existing file
    EXPECT_EQ(Bytes(*ReadEvaluationFile(path)), Bytes(doc));
    // One entry left in the folder shows the second write replaced the file and left nothing else
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

    // One appended byte must make the file reader refuse it, since a file must hold exactly one
    // record and its block.
    std::ofstream(path, std::ios::app | std::ios::binary) << 'x';
    EXPECT_THROW(ReadEvaluationFile(path), FileError); // bytes after the record
    EXPECT_THROW(ReadEvaluationFile((dir / "missing.tvl").string()), FileError);
    EXPECT_THROW(WriteEvaluationFile((dir / "no" / "folder.tvl").string(), doc), FileError);
    fs::remove_all(dir);
}

// A path that is no readable file is refused in the interface language, naming the path,
// never with the words of the library underneath.
TEST(EvaluationFile, UnreadablePathsAreRefusedInOurWords)
{
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() /
                   ("tolvanta_unreadable_test_" + std::to_string(std::random_device{}()));
    // A folder named like a file opens but cannot be read, giving the "read" message; a missing
    // path cannot be opened, giving the "open" message.
    fs::create_directories(dir / "папка.tvl");
    const std::string folder = (dir / "папка.tvl").string();
    const std::string missing = (dir / "немає.tvl").string();
    const struct {
        std::string Path;
        std::string Uk, Ru;
    } cases[] = {
        {folder, "Не вдалося прочитати файл «" + folder + "».",
         "Не удалось прочитать файл «" + folder + "»."},
        {missing, "Не вдалося відкрити файл «" + missing + "».",
         "Не удалось открыть файл «" + missing + "»."},
    };
    for (bool ukrainian : {true, false}) {
        for (const auto& c : cases) {
            // Unary plus turns the captureless lambdas into plain function pointers, so both share
            // one type in the list; ReadEvaluationFile and FileBytes must give the same messages.
            for (auto read : {+[](const std::string& p) { ReadEvaluationFile(p); },
                              +[](const std::string& p) { FileBytes{p}; }}) {
                try {
                    read(c.Path);
                    ADD_FAILURE() << c.Path << " read";
                } catch (const FileError& e) {
                    EXPECT_EQ(ErrorText(e, ukrainian), ukrainian ? c.Uk : c.Ru);
                }
            }
        }
    }
    fs::remove_all(dir);
}

// Whole files come back byte for byte whatever their size, also from a pipe, which has no
// size to go by.
TEST(EvaluationFile, WholeFilesAndPipesAreReadExactly)
{
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() /
                   ("tolvanta_whole_file_test_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    // A fixed seed makes the bytes the same on every run; the sizes cover empty, one byte, both
    // sides of 65536 and well beyond.
    std::mt19937 random(7);
    for (size_t size : {size_t(0), size_t(1), size_t(65535), size_t(65536), size_t(300001)}) {
        std::string bytes(size, '\0');
        for (char& b : bytes)
            b = char(random());
        const std::string file = (dir / "bytes").string();
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_EQ(FileBytes(file).View(), bytes) << size;

        const std::string pipe = (dir / "pipe").string();
        // Opening a FIFO for writing blocks until a reader opens it, so the writer runs on its own
        // thread and is joined only after FileBytes has read everything.
        ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
        std::thread writer([&] { std::ofstream(pipe, std::ios::binary) << bytes; });
        EXPECT_EQ(FileBytes(pipe).View(), bytes) << size;
        writer.join();
        fs::remove(pipe);
    }
    fs::remove_all(dir);
}

TEST(EvaluationFile, WholeBytesHoldExactlyOneRecord)
{
    const std::string bytes = Bytes(SmallDocument());
    // ReadEvaluationBytes requires the bytes to hold the record and nothing more: one extra byte
    // or one byte missing is refused.
    EXPECT_EQ(Bytes(*ReadEvaluationBytes(bytes)), bytes);
    EXPECT_THROW(ReadEvaluationBytes(bytes + '\0'), FileError);
    EXPECT_THROW(ReadEvaluationBytes(bytes.substr(0, bytes.size() - 1)), FileError);
}

namespace {
// The same document with its wide texts cut down to what the code page holds.
Evaluation CodePageCopies(Evaluation e)
{
    // Converting to the code page and back gives each text as the record itself stores it, with
    // characters the code page lacks replaced.
    for (std::string* text : {&e.OutUnit, &e.Description, &e.SourcesA[0]->Unit,
                              &e.SourcesC[0]->SourcesB[0]->Description})
        *text = Cp1251ToUtf8(Utf8ToCp1251(*text));
    return e;
}

std::string ExtensionBlock(std::int32_t version, const std::string& json)
{
    // An 8-byte signature, then the version, the JSON length and the JSON.
    return std::string("\x89TVX\r\n\x1A\n", 8) + Int32(version) + Int32(std::int32_t(json.size())) +
           json;
}
} // namespace

TEST(EvaluationFile, TextsBeyondTheCodePageFollowTheRecordInFull)
{
    const Evaluation wide = WideTextDocument();
    const std::string record = Bytes(CodePageCopies(wide));
    const std::string bytes = Bytes(wide);
    ASSERT_GT(bytes.size(), record.size());
    // The record part equals the record of the code-page copies, and the full texts follow in the
    // block, keyed by JSON pointers into the evaluation.
    EXPECT_EQ(bytes.substr(0, record.size()), record); // the record keeps its "?" copies
    EXPECT_EQ(bytes.substr(record.size()),
              ExtensionBlock(1, R"({"Texts":{"/Description":"θ₀ — температура",)"
                                R"("/OutUnit":"мг/дм²","/SourcesA/0/Unit":"мг/дм²",)"
                                R"("/SourcesC/0/SourcesB/0/Description":"θ₀"}})"));

    auto read = ReadEvaluationBytes(bytes);
    EXPECT_EQ(read->OutUnit, "мг/дм²");
    EXPECT_EQ(read->NestedAt(0)->SourcesB[0]->Description, "θ₀");
    EXPECT_EQ(Bytes(*read), bytes);
    // A record appended after the block is left unread, so a stream read ends after the block as
    // well.
    EXPECT_EQ(Bytes(*Read(bytes + record)), bytes); // a stream stops after the block too

    // Texts the code page holds need no block.
    Evaluation edited = wide;
    edited.OutUnit = edited.Description = edited.SourcesA[0]->Unit = "m";
    edited.SourcesC[0]->SourcesB[0]->Description = "";
    // With texts the code page holds, the document writes the same bytes as its code-page copy, so
    // no block is added.
    EXPECT_EQ(Bytes(edited), Bytes(CodePageCopies(edited)));
}

TEST(EvaluationFile, NamesBeyondTheCodePageStayApart)
{
    // Both names become the same code-page text, so only the block keeps them apart; the
    // calculation must still see two distinct sources.
    const std::string bytes = Bytes(GreekNamedDocument());
    auto read = ReadEvaluationBytes(bytes);
    EXPECT_EQ(read->GetB(0).Name, "θ₀");
    EXPECT_EQ(read->GetB(1).Name, "θ₁");
    EXPECT_EQ(read->GetB(1).Unit, "мг/дм²");
    EXPECT_EQ(Bytes(*read), bytes);
    CalculateEvaluation(*read);
    // The values 0.5 and 2.5 come from the parameters 0, 1 and 2, 3 of the two uniform sources.
    EXPECT_DOUBLE_EQ(read->Value, 0.5 + 2.5);
}

TEST(EvaluationFile, DamagedExtensionBlocksAreRefused)
{
    const std::string record = Bytes(SmallDocument());
    // Block errors name the byte where the block begins, that is the record's length.
    const std::string at =
        "Файл оцінювання пошкоджено (байт " + std::to_string(record.size()) + "): ";
    const std::string good = ExtensionBlock(1, R"({"Texts":{"/OutUnit":"мг"}})");
    ASSERT_NO_THROW(ReadEvaluationBytes(record + good));
    // Members of a later version are passed over.
    EXPECT_EQ(Bytes(*ReadEvaluationBytes(record + ExtensionBlock(1, R"({"Later":[1]})"))), record);

    // Only a prefix of each message is checked: the truncated block drops the last two digits and
    // the closing "): ", so a byte number that starts with the same digits matches; a trailing
    // byte is reported at the end of the block, a cut signature at its start.
    const std::pair<std::string, std::string> damaged[] = {
        {ExtensionBlock(2, "{}"), at + "невідома версія блоку розширення."},
        {good.substr(0, good.size() - 1), at.substr(0, at.size() - 5)},
        {good + '\0',
         "Файл оцінювання пошкоджено (байт " + std::to_string(record.size() + good.size())},
        {good.substr(0, 5), "Файл оцінювання пошкоджено (байт " + std::to_string(record.size())},
    };
    for (const auto& [block, message] : damaged) {
        try {
            ReadEvaluationBytes(record + block);
            ADD_FAILURE() << Hex(block);
        } catch (const FileError& e) {
            // rfind(message, 0) == 0 tests that the message starts with the expected text.
            EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
        }
    }

    // Each JSON is well framed but wrong in content, and all must give the same "wrong extension
    // block" message; the notes give the reason for each.
    const char* badJson[] = {
        "{",
        "[]",
        R"({"Texts":1})",
        R"({"Texts":{"/OutUnit":1}})",
        R"({"Texts":{"/OutUnit":"кг²"}})",        // not the record's copy
        R"({"Texts":{"/Value":"1"}})",            // no text field
        R"({"Texts":{"OutUnit":"мг"}})",          // not a pointer
        R"({"Texts":{"/SourcesB/7/Name":"b"}})",  // no such source
        R"({"Texts":{"/SourcesB/00/Name":"b"}})", // not as a pointer writes it
        R"({"Texts":{"/SourcesC/0/Name":"V"}})",  // an evaluation has no Name
        R"({"Texts":{"/SourcesC/0/SourcesB/0/Unit":"mL"},"Texts":{}})", // a key twice
    };
    for (const char* json : badJson) {
        Evaluation kept = SmallDocument();
        try {
            ReadEvaluationBytes(record + ExtensionBlock(1, json));
            ADD_FAILURE() << json;
        } catch (const FileError& e) {
            EXPECT_EQ(std::string(e.what()), at + "неправильний блок розширення.") << json;
        }
    }
    // The same pointer alone is accepted, so in the last bad case only the repeated key is at
    // fault.
    EXPECT_NO_THROW(ReadEvaluationBytes(
        record + ExtensionBlock(1, R"({"Texts":{"/SourcesC/0/SourcesB/0/Unit":"mL"}})")));
}

// The details a report was printed with come back with the document; details that are not
// text make the block wrong.
TEST(EvaluationFile, ReportDetailsFollowTheRecord)
{
    Evaluation e = SmallDocument();
    const std::string record = Bytes(e);
    e.Report.ReportNumber = "M-117/2026";
    e.Report.Customer = "ТОВ «Агроваги»";
    e.Report.ApprovedBy = "І. Коваль";
    // Report details are written only into the block, after the unchanged record.
    const std::string bytes = Bytes(e);
    EXPECT_EQ(bytes, record + ExtensionBlock(1, R"({"Report":{"ReportNumber":"M-117/2026",)"
                                                R"("Customer":"ТОВ «Агроваги»",)"
                                                R"("ApprovedBy":"І. Коваль"}})"));
    const auto read = ReadEvaluationBytes(bytes);
    EXPECT_EQ(read->Report, e.Report);
    EXPECT_EQ(Evaluation(*read).Report, e.Report); // a copy of the document keeps them
    // A report that is not an object, or holds a member that is not text, is refused.
    for (const char* json : {R"({"Report":[]})", R"({"Report":{"Item":7}})"})
        EXPECT_THROW(ReadEvaluationBytes(record + ExtensionBlock(1, json)), FileError) << json;
}

// The user's order of the table of sources: kept as the global index of each row, nested
// evaluations included; the global order writes nothing.
TEST(EvaluationFile, TableOrderFollowsTheRecord)
{
    // Lists the names of the table rows in order, each followed by a space.
    auto rows = [](const Evaluation& e) {
        std::string names;
        for (const SourceRef& s : TableSources(e))
            names += s.Name() + " ";
        return names;
    };
    Evaluation e = SmallDocument(); // a, b, V (computed), g
    const std::string record = Bytes(e);
    // Moving row 3 (g) to the front stores the global indices [3, 0, 1, 2] under the empty
    // pointer, which names the main evaluation.
    MoveTableRow(e, 3, 0);
    EXPECT_EQ(rows(e), "g a b V ");
    const std::string bytes = Bytes(e);
    EXPECT_EQ(bytes, record + ExtensionBlock(1, R"({"TableOrder":{"":[3,0,1,2]}})"));
    const auto read = ReadEvaluationBytes(bytes);
    EXPECT_EQ(rows(*read), "g a b V ");
    EXPECT_EQ(rows(Evaluation(*read)), "g a b V "); // a copy of the document keeps it

    // A source renamed keeps its row, one added comes last, and rows moved back to the
    // global order leave the record alone.
    RenameInTableOrder(e, "a", "a2");
    e.SourcesA[0]->Name = "a2";
    e.AddB(MakeTypeB("", "z", "", 0, true, 0, 1, 0, DistKind::Uniform));
    EXPECT_EQ(rows(e), "g a2 b V z ");
    // From "g a2 b V z", moving row 0 to 4 gives "a2 b V z g", and moving row 2 to 3 gives "a2 b z
    // V g", which is the global order, so no indices remain to store.
    MoveTableRow(e, 0, 4);
    MoveTableRow(e, 2, 3);
    EXPECT_EQ(rows(e), "a2 b z V g ");
    EXPECT_TRUE(TableOrderIndices(e).empty());
    e.SourcesB.pop_back();
    RenameInTableOrder(e, "a2", "a");
    e.SourcesA[0]->Name = "a";
    // Once z is gone and a is renamed back, the document writes the plain record again, with no
    // block.
    EXPECT_EQ(Bytes(e), record);

    // A nested evaluation's order is named by its pointer.
    Evaluation deep = SmallDocument();
    deep.SourcesC[0]->AddA(MakeTypeA("", "s", "", 0, 0.1, {1}));
    const std::string deepRecord = Bytes(deep);
    // The nested evaluation's global order is s (type A) before t (type B); moving row 1 to 0
    // stores [1, 0] under its pointer.
    MoveTableRow(*deep.SourcesC[0], 1, 0);
    EXPECT_EQ(Bytes(deep),
              deepRecord + ExtensionBlock(1, R"({"TableOrder":{"/SourcesC/0":[1,0]}})"));
    EXPECT_EQ(rows(*ReadEvaluationBytes(Bytes(deep))->NestedAt(0)), "t s ");
}

// An order must name every source once; anything else makes the block wrong.
TEST(EvaluationFile, DamagedTableOrdersAreRefused)
{
    const std::string record = Bytes(SmallDocument());
    // Too few, too many, repeated, negative, fractional or string indices and a non-array value
    // must all be refused.
    const char* orders[] = {
        "[3,0,1]", "[3,0,1,2,4]", "[0,0,1,2]", "[3,0,1,-2]", "[3,0,1,2.5]", R"(["3",0,1,2])", "{}",
    };
    for (const char* order : orders) {
        const std::string member = std::string(R"({"TableOrder":{"":)") + order + "}}";
        EXPECT_THROW(ReadEvaluationBytes(record + ExtensionBlock(1, member)), FileError) << order;
    }
    // The pointer names a second nested evaluation that SmallDocument does not have.
    const std::string nowhere = R"({"TableOrder":{"/SourcesC/1":[0]}})";
    EXPECT_THROW(ReadEvaluationBytes(record + ExtensionBlock(1, nowhere)), FileError);
}

// A stream that cannot tell its position is read to its end in blocks.
TEST(EvaluationFile, StreamsWithoutPositionsAreReadToo)
{
    const std::string bytes = Bytes(SmallDocument());
    struct Unseekable : std::stringbuf {
        using std::stringbuf::stringbuf;
        // Returning -1 reports failure for every seek, so the reader cannot learn the stream's
        // size or position and has to read until the stream ends.
        pos_type seekoff(off_type, std::ios::seekdir, std::ios::openmode) override
        {
            return pos_type(-1);
        }
    } buffer(bytes);
    std::istream in(&buffer);
    EXPECT_EQ(Bytes(*ReadEvaluation(in)), bytes);
}
