#include "model/evaluation_file.h"

#include "model/codec.h"
#include "model/errors.h"
#include "model/file_extension.h"
#include "model/sources.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <limits>
#include <ostream>
#include <random>
#include <sstream>
#include <string_view>
#include <variant>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvanta {

static_assert(std::endian::native == std::endian::little, "the file layout is little-endian");

namespace {

// The smallest number of bytes each record can take: its strings empty, its arrays empty.
constexpr std::int64_t kMinEvaluation = 5 * 4 + 5 + 12 + 4 * 4 + 4;
constexpr std::int64_t kMinTypeA = 3 * 4 + 8 + 12 + 8;
constexpr std::int64_t kMinTypeB = 3 * 4 + 5 + 3 * 8 + 8 + 5;
constexpr std::int64_t kMinTypeG = 3 * 4 + 8 + 8 + 8 + 8; // an older record without Quadratic

// The optional block after the main record: this signature, the version, the length of the
// JSON text that follows, as counts are stored, then the text.
constexpr std::string_view kExtensionSignature("\x89TVX\r\n\x1A\n", 8);
constexpr std::int32_t kExtensionVersion = 1;

// Real documents nest a handful of levels; the bound keeps a crafted file from exhausting
// the stack of the reader (and of everything that walks the tree later).
constexpr int kMaxDepth = 256;

// ---- writing ----

// The bytes of a record. Given a stream, they leave in blocks as they are made, so that a
// large document (a correlation matrix of a thousand sources is 8 MB) needs no buffer of its
// whole size; otherwise they collect in Bytes.
class Writer {
  public:
    explicit Writer(std::ostream* out = nullptr) : m_out(out) {}

    std::string Bytes;

    void Append(const void* data, size_t size)
    {
        Bytes.append(static_cast<const char*>(data), size);
        if (m_out && Bytes.size() >= kBlock)
            Flush();
    }
    void Flush()
    {
        if (m_out) {
            m_out->write(Bytes.data(), std::streamsize(Bytes.size()));
            Bytes.clear();
        }
    }

    template <class T> void Raw(T value)
    {
        char buf[sizeof(T)];
        std::memcpy(buf, &value, sizeof(T));
        Append(buf, sizeof(T));
    }
    template <class T> void Tagged(T value)
    {
        Raw<std::int32_t>(sizeof(T));
        Raw(value);
    }
    void Int(std::int32_t v) { Raw(v); }
    void Double(double v) { Raw(v); }
    void Count(size_t n)
    {
        if (n > size_t(std::numeric_limits<std::int32_t>::max()))
            throw FileError(MessageCode::DocumentTooLarge);
        Raw(std::int32_t(n));
    }
    void Sized(std::string_view s)
    {
        Count(s.size());
        Append(s.data(), s.size());
    }
    // A text of the document in the record's code page; what the page lacks goes to the
    // extension block.
    void Text(const std::string& utf8) { Sized(Utf8ToCp1251(utf8)); }
    // The layout is little-endian, as the doubles are in memory.
    void Doubles(const double* values, size_t n) { Append(values, n * sizeof(double)); }
    void Doubles(const DoubleArray& values) { Doubles(values.data(), values.size()); }

  private:
    static constexpr size_t kBlock = size_t(1) << 16;
    std::ostream* m_out;
};

// Entry [row][column] of a matrix, 0 where a short row lacks it.
double Cell(const DoubleMatrix& m, size_t row, size_t column)
{
    return row < m.size() && column < m[row].size() ? m[row][column] : 0.0;
}

void WriteTypeA(Writer& w, const TypeASource& a)
{
    w.Text(a.Description);
    w.Text(a.Unit);
    w.Text(a.Name);
    w.Raw<std::int32_t>(4);
    w.Count(a.Obs.size());
    w.Doubles(a.Obs);
    w.Tagged(a.Sd);
    w.Tagged(a.DegFree);
}

void WriteTypeB(Writer& w, const TypeBSource& b)
{
    w.Text(b.Description);
    w.Text(b.Unit);
    w.Text(b.Name);
    w.Tagged(std::uint8_t(b.Distribution));
    const StoredTypeB stored = StoredParameters(b);
    w.Double(stored.Param3);
    w.Double(stored.Param1);
    w.Double(stored.Param2);
    w.Tagged(b.DegFree);
    w.Tagged(std::uint8_t(stored.CentreForm));
}

// The shape is taken from the matrix itself: M + 1 rows, K the length of row 0.
void WriteTypeG(Writer& w, const CalibrationSource& g)
{
    w.Text(g.Description);
    w.Text(g.Unit);
    w.Text(g.Name);
    size_t rows = std::max<size_t>(g.CalibData.size(), 1);
    size_t standards = g.CalibData.empty() ? 0 : g.CalibData[0].size();
    w.Raw<std::int32_t>(4);
    w.Count(rows - 1);
    w.Raw<std::int32_t>(4);
    w.Count(standards);
    for (size_t m = 0; m < rows; ++m)
        for (size_t k = 0; k < standards; ++k)
            w.Double(Cell(g.CalibData, m, k));
    w.Raw<std::int32_t>(4);
    w.Count(g.Sample.size());
    w.Doubles(g.Sample);
    w.Tagged(std::uint8_t(g.Quadratic));
    w.Tagged(g.DegFree);
}

void WriteRecord(Writer& w, const Evaluation& e)
{
    w.Text(e.Description);
    w.Text(e.ModelDescription);
    w.Text(e.OutUnit);
    w.Text(e.OutName);
    w.Text(e.Formula);
    w.Tagged(std::uint8_t(e.OutDistribution));
    w.Tagged(e.Confidence);
    w.Count(e.SourcesA.size());
    w.Count(e.SourcesB.size());
    w.Count(e.SourcesC.size());
    w.Count(e.SourcesG.size());
    size_t n = e.Correlation.size();
    w.Count(n);
    for (const DoubleArray& row : e.Correlation) {
        const size_t stored = std::min(row.size(), n);
        w.Doubles(row.data(), stored);
        for (size_t j = stored; j < n; ++j)
            w.Double(0);
    }
    for (const auto& a : e.SourcesA)
        WriteTypeA(w, *a);
    for (const auto& b : e.SourcesB)
        WriteTypeB(w, *b);
    for (const auto& c : e.SourcesC)
        WriteRecord(w, *c);
    for (const auto& g : e.SourcesG)
        WriteTypeG(w, *g);
}

void WriteExtension(Writer& w, const Evaluation& main)
{
    const Json object = ExtensionOf(main);
    if (object.empty())
        return;
    const std::string text = object.dump(-1, ' ', false, Json::error_handler_t::replace);
    w.Append(kExtensionSignature.data(), kExtensionSignature.size());
    w.Int(kExtensionVersion);
    w.Sized(text);
}

// ---- reading ----

[[noreturn]] void Damaged(size_t offset, Message detail)
{
    throw FileError({MessageCode::FileDamaged, {std::to_string(offset), std::move(detail)}});
}

// A cursor over the bytes of one record; every read is checked against the bytes left.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    size_t Offset() const { return m_pos; }
    size_t Left() const { return m_bytes.size() - m_pos; }

    [[noreturn]] void Fail(MessageCode detail) const { Damaged(m_pos, detail); }

    void Need(std::int64_t bytes) const
    {
        if (bytes < 0 || std::uint64_t(bytes) > Left())
            Fail(MessageCode::FileEndsEarly);
    }
    // Room for rows × columns values of 8 bytes, without overflowing the product.
    void NeedMatrix(std::int64_t rows, std::int64_t columns) const
    {
        if (columns > 0 && rows > std::int64_t(Left() / 8) / columns)
            Need(std::numeric_limits<std::int64_t>::max());
    }

    template <class T> T Raw()
    {
        Need(sizeof(T));
        T value;
        std::memcpy(&value, m_bytes.data() + m_pos, sizeof(T));
        m_pos += sizeof(T);
        return value;
    }
    std::int32_t Int() { return Raw<std::int32_t>(); }
    double Double()
    {
        double v = Raw<double>();
        if (!std::isfinite(v)) {
            m_pos -= sizeof(double);
            Fail(MessageCode::NotFinite);
        }
        return v;
    }

    // The width tag of a tagged value.
    std::int32_t Tag() { return Int(); }
    void ExpectTag(std::int32_t tag, std::int32_t width)
    {
        if (tag != width) {
            m_pos -= 4;
            Fail(MessageCode::SizeTagMismatch);
        }
    }
    template <class T> T Tagged()
    {
        ExpectTag(Tag(), sizeof(T));
        return Raw<T>();
    }
    double TaggedDouble()
    {
        ExpectTag(Tag(), 8);
        return Double();
    }
    bool TaggedFlag()
    {
        std::uint8_t b = Tagged<std::uint8_t>();
        if (b > 1) {
            m_pos -= 1;
            Fail(MessageCode::FlagNotBinary);
        }
        return b == 1;
    }

    // Degrees of freedom as entered: 0 (not given) or a positive number; the editor never
    // stores a negative one, and the calculation could make no sense of it.
    std::int32_t TaggedDegFree()
    {
        std::int32_t n = Tagged<std::int32_t>();
        if (n < 0) {
            m_pos -= 4;
            Fail(MessageCode::NegativeDegrees);
        }
        return n;
    }

    // A count of items of itemSize bytes each that must still fit into the bytes left.
    std::int32_t Count(std::int32_t n, std::int64_t itemSize)
    {
        if (n < 0) {
            m_pos -= 4;
            Fail(MessageCode::NegativeCount);
        }
        Need(n * itemSize);
        return n;
    }
    std::int32_t Count(std::int64_t itemSize) { return Count(Int(), itemSize); }

    // A text of the record, in the code page the file holds it in.
    std::string Text() { return Cp1251ToUtf8(Bytes()); }
    std::string_view Bytes()
    {
        std::int32_t n = Count(1);
        std::string_view s = m_bytes.substr(m_pos, n);
        m_pos += n;
        return s;
    }
    // Whether the bytes left start with these; they are taken if so.
    bool Skip(std::string_view expected)
    {
        if (!m_bytes.substr(m_pos).starts_with(expected))
            return false;
        m_pos += expected.size();
        return true;
    }
    // Copied as one block, the layout being the memory's; checked afterwards.
    DoubleArray Doubles(std::int32_t n)
    {
        Need(std::int64_t(n) * 8);
        DoubleArray values(n);
        if (n > 0)
            std::memcpy(values.data(), m_bytes.data() + m_pos, values.size() * sizeof(double));
        for (double v : values) {
            if (!std::isfinite(v))
                Fail(MessageCode::NotFinite);
            m_pos += sizeof(double);
        }
        return values;
    }

  private:
    std::string_view m_bytes;
    size_t m_pos = 0;
};

// Runs a source constructor; a source that cannot be recomputed makes the file damaged.
template <class Make> auto Recomputed(const Reader& r, const std::string& name, Make make)
{
    try {
        auto record = make();
        if (!std::isfinite(record.Value) || !std::isfinite(record.StdUncert))
            throw MathError(MathError::Kind::InvalidOperation);
        return record;
    } catch (const TolvantaError& e) {
        Damaged(r.Offset(),
                {MessageCode::FileSourceNotComputable, {name, e.Reason()}});
    }
}

// The three strings every source record starts with.
void ReadTexts(Reader& r, SourceRecord& s)
{
    s.Description = r.Text();
    s.Unit = r.Text();
    s.Name = r.Text();
}

TypeASource ReadTypeA(Reader& r)
{
    TypeASource a;
    ReadTexts(r, a);
    DoubleArray obs = r.Doubles(r.Count(r.Tagged<std::int32_t>(), 8));
    double sd = r.TaggedDouble();
    std::int32_t degFree = r.TaggedDegFree();
    return Recomputed(r, a.Name,
                      [&] { return MakeTypeA(a.Description, a.Name, a.Unit, degFree, sd, obs); });
}

TypeBSource ReadTypeB(Reader& r)
{
    TypeBSource b;
    ReadTexts(r, b);
    auto code = r.Tagged<std::uint8_t>();
    if (code < 1 || code > 5)
        r.Fail(MessageCode::UnknownTypeBDistribution);
    b.Distribution = DistKind(code);
    StoredTypeB stored;
    stored.Param3 = r.Double();
    stored.Param1 = r.Double();
    stored.Param2 = r.Double();
    b.DegFree = r.TaggedDegFree();
    stored.CentreForm = r.TaggedFlag();
    return Recomputed(r, b.Name, [&] { return MakeStoredTypeB(b, stored); });
}

CalibrationSource ReadTypeG(Reader& r)
{
    CalibrationSource g;
    ReadTexts(r, g);
    std::int32_t repeats = r.Tagged<std::int32_t>();
    std::int32_t standards = r.Tagged<std::int32_t>();
    // A fit needs at least one repetition of at least one standard.
    if (repeats < 1 || standards < 1)
        r.Fail(MessageCode::ImplausibleCalibration);
    r.NeedMatrix(std::int64_t(repeats) + 1, standards);
    DoubleMatrix calib(std::int64_t(repeats) + 1);
    for (DoubleArray& row : calib)
        row = r.Doubles(standards);
    DoubleArray sample = r.Doubles(r.Count(r.Tagged<std::int32_t>(), 8));
    // Older records have no Quadratic item: a tag other than 1 already belongs to DegFree.
    std::int32_t tag = r.Tag();
    bool quadratic = false;
    if (tag == 1) {
        std::uint8_t flag = r.Raw<std::uint8_t>();
        if (flag > 1)
            r.Fail(MessageCode::FlagNotBinary);
        quadratic = flag == 1;
        tag = r.Tag();
    }
    r.ExpectTag(tag, 4);
    std::int32_t degFree = r.Int();
    return Recomputed(r, g.Name, [&] {
        return MakeTypeG(g.Description, g.Name, g.Unit, degFree, quadratic, sample, calib);
    });
}

std::unique_ptr<Evaluation> ReadRecord(Reader& r, int depth)
{
    if (depth > kMaxDepth)
        r.Fail(MessageCode::EvaluationsTooDeep);
    auto e = std::make_unique<Evaluation>();
    e->Description = r.Text();
    e->ModelDescription = r.Text();
    e->OutUnit = r.Text();
    e->OutName = r.Text();
    e->Formula = r.Text();
    auto code = r.Tagged<std::uint8_t>();
    if (code > std::uint8_t(DistKind::Student))
        r.Fail(MessageCode::UnknownOutDistribution);
    e->OutDistribution = DistKind(code);
    e->Confidence = r.TaggedDouble();
    std::int32_t counts[4];
    for (std::int32_t& n : counts)
        n = r.Count(1);
    std::int32_t n = r.Count(8);
    r.NeedMatrix(n, n);
    e->Correlation.resize(n);
    for (DoubleArray& row : e->Correlation)
        row = r.Doubles(n);
    auto [nA, nB, nC, nG] = counts;
    r.Need(nA * kMinTypeA + nB * kMinTypeB + nC * kMinEvaluation + nG * kMinTypeG);
    for (int i = 0; i < nA; ++i)
        e->SourcesA.push_back(std::make_unique<TypeASource>(ReadTypeA(r)));
    for (int i = 0; i < nB; ++i)
        e->SourcesB.push_back(std::make_unique<TypeBSource>(ReadTypeB(r)));
    for (int i = 0; i < nC; ++i)
        e->SourcesC.push_back(ReadRecord(r, depth + 1));
    for (int i = 0; i < nG; ++i)
        e->SourcesG.push_back(std::make_unique<CalibrationSource>(ReadTypeG(r)));
    return e;
}

// The extension block, when the bytes after the main record start with one. Nothing of it
// reaches the evaluation unless all of it fits.
void ReadExtension(Reader& r, Evaluation& main)
{
    const size_t start = r.Offset();
    if (!r.Skip(kExtensionSignature))
        return;
    const std::int32_t version = r.Int();
    if (version != kExtensionVersion) {
        Damaged(start, MessageCode::UnknownExtensionVersion);
    }
    const std::string_view text = r.Bytes();
    Json object;
    try {
        object = ParseJson(text);
    } catch (const TolvantaError&) {
        Damaged(start, MessageCode::BadExtension);
    }
    if (!ApplyExtension(object, main))
        Damaged(start, MessageCode::BadExtension);
}

std::filesystem::path FsPath(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

[[noreturn]] void FileFailure(MessageCode failure, const std::string& path)
{
    throw FileError({failure, {path}});
}

} // namespace

StoredTypeB StoredParameters(const TypeBSource& b)
{
    StoredTypeB stored;
    stored.CentreForm = b.CentreForm();
    switch (b.Distribution) {
    case DistKind::Normal:
    case DistKind::Uniform:
    case DistKind::Triangular:
        if (const auto* c = std::get_if<CentreAndHalfWidth>(&b.Range)) {
            stored.Param1 = c->Centre;
            stored.Param2 = c->HalfWidth;
        } else {
            stored.Param1 = std::get<Bounds>(b.Range).Upper;
            stored.Param2 = std::get<Bounds>(b.Range).Lower;
        }
        stored.Param3 = b.Probability;
        break;
    case DistKind::Trapezoidal:
        stored.Param1 = b.HalfWidth1;
        stored.Param2 = b.HalfWidth2;
        stored.Param3 = b.Centre;
        break;
    case DistKind::UShaped:
        stored.Param3 = b.HalfWidth;
        break;
    default:
        break;
    }
    return stored;
}

TypeBSource MakeStoredTypeB(TypeBSource b, const StoredTypeB& stored)
{
    if (stored.CentreForm)
        b.Range = CentreAndHalfWidth{stored.Param1, stored.Param2};
    else
        b.Range = Bounds{stored.Param1, stored.Param2};
    b.Probability = stored.Param3;
    b.Centre = stored.Param3;
    b.HalfWidth1 = stored.Param1;
    b.HalfWidth2 = stored.Param2;
    b.HalfWidth = stored.Param3;
    return MakeTypeB(b);
}

std::unique_ptr<Evaluation> ReadEvaluation(std::istream& in)
{
    // The rest of the stream in one block: the record's length is known only once it is read.
    std::string bytes;
    const std::istream::pos_type start = in.tellg();
    if (start != std::istream::pos_type(-1) && in.seekg(0, std::ios::end)) {
        const std::streamoff size = in.tellg() - start;
        in.seekg(start);
        bytes.resize(size_t(std::max<std::streamoff>(size, 0)));
        in.read(bytes.data(), std::streamsize(bytes.size()));
        bytes.resize(size_t(in.gcount()));
    } else {
        in.clear();
        std::ostringstream rest;
        rest << in.rdbuf();
        bytes = std::move(rest).str();
    }
    Reader r(bytes);
    auto e = ReadRecord(r, 0);
    ReadExtension(r, *e);
    if (start != std::istream::pos_type(-1)) {
        in.clear();
        in.seekg(start + std::streamoff(r.Offset()));
    }
    return e;
}

std::unique_ptr<Evaluation> ReadEvaluationBytes(std::string_view bytes)
{
    Reader r(bytes);
    auto e = ReadRecord(r, 0);
    ReadExtension(r, *e);
    if (r.Left() != 0)
        r.Fail(MessageCode::TrailingBytes);
    return e;
}

void WriteEvaluation(std::ostream& out, const Evaluation& eval)
{
    Writer w(&out);
    WriteRecord(w, eval);
    WriteExtension(w, eval);
    w.Flush();
}

std::unique_ptr<Evaluation> ReadEvaluationFile(const std::string& path)
{
    return ReadEvaluationBytes(FileBytes(path).View());
}

FileBytes::FileBytes(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        FileFailure(MessageCode::CannotOpen, path);
    struct Closer {
        int Fd;
        ~Closer() { ::close(Fd); }
    } closer{fd};
    struct stat status;
    if (::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode))
        FileFailure(MessageCode::CannotRead, path);
    if (S_ISREG(status.st_mode) && status.st_size > 0) {
        void* map = ::mmap(nullptr, size_t(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (map != MAP_FAILED) {
            m_mapped = static_cast<const char*>(map);
            m_size = size_t(status.st_size);
            return;
        }
    }
    // A pipe has no size to go by: it is read in ever larger blocks till its end.
    size_t got = 0;
    m_read.resize(size_t(1) << 16);
    for (;;) {
        const ssize_t n = ::read(fd, m_read.data() + got, m_read.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            FileFailure(MessageCode::CannotRead, path);
        if (n == 0)
            break;
        got += size_t(n);
        if (got == m_read.size())
            m_read.resize(2 * m_read.size());
    }
    m_read.resize(got);
}

FileBytes::~FileBytes()
{
    if (m_mapped)
        ::munmap(const_cast<char*>(m_mapped), m_size);
}

void WriteEvaluationFile(const std::string& path, const Evaluation& eval)
{
    std::filesystem::path target = FsPath(path);
    std::filesystem::path temp = target;
    temp += ".tmp" + std::to_string(std::random_device{}() % 1000000);
    auto fail = [&] {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        FileFailure(MessageCode::CannotWrite, path);
    };
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        try {
            WriteEvaluation(out, eval);
        } catch (...) { // such as a document too large for the format, found midway
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            throw;
        }
        out.close();
        if (!out)
            fail();
    }
    std::error_code ec;
    std::filesystem::rename(temp, target, ec);
    if (ec)
        fail();
}

} // namespace tolvanta
