#pragma once
// The evaluation file (.tvl): one main evaluation with its sources and, recursively, its
// nested evaluations, little-endian, without header or checksum. Only the inputs are stored;
// the reader re-creates every source through its constructor, so estimates and
// uncertainties are recomputed. What the record cannot hold (texts beyond its code page, see
// model/file_extension.h) follows it in an optional extension block, written only when there
// is something to hold.

#include "model/evaluation.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace tolvanta {

// Reads one evaluation record, and the extension block when one follows, from the stream's
// current position and leaves the stream right after them. A damaged record or block (too short, a wrong tag, an implausible count, a value that
// is no finite number, a source that cannot be recomputed) throws FileError; no partial tree
// is ever returned.
std::unique_ptr<Evaluation> ReadEvaluation(std::istream& in);

// The same on the bytes of a whole file: bytes left over after the record are damage too.
std::unique_ptr<Evaluation> ReadEvaluationBytes(std::string_view bytes);

// Writes the evaluation record, recursing into nested evaluations, and the extension block
// when the document holds anything for it.
void WriteEvaluation(std::ostream& out, const Evaluation& eval);

// A type B source's parameters as both file formats store them: what Param1..Param3 mean
// follows the distribution, and CentreForm is kept for every distribution.
struct StoredTypeB {
    double Param1 = 0;
    double Param2 = 0;
    double Param3 = 0;
    bool CentreForm = false;
};
StoredTypeB StoredParameters(const TypeBSource& b);

// The source the stored fields describe, its Value and StdUncert computed, for a record
// whose texts, DegFree and Distribution are set; throws as MakeTypeB does.
TypeBSource MakeStoredTypeB(TypeBSource b, const StoredTypeB& stored);

// The same on a file named by a UTF-8 path. An unreadable file throws FileError.
std::unique_ptr<Evaluation> ReadEvaluationFile(const std::string& path);

// The whole content of a file named by a UTF-8 path, for reading it at disk speed: a
// regular file is mapped into memory, so that even a large one is neither copied nor read
// piecemeal; a pipe is read into a buffer. A path that cannot be opened or read, a folder
// among them, throws FileError naming it. Keep the object only while its bytes are parsed:
// a mapped file that another program shortens meanwhile cannot be read safely.
class FileBytes {
  public:
    explicit FileBytes(const std::string& path);
    ~FileBytes();
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    std::string_view View() const { return m_mapped ? std::string_view(m_mapped, m_size) : m_read; }

  private:
    const char* m_mapped = nullptr;
    size_t m_size = 0;
    std::string m_read;
};

// Writes to a temporary file in the target's folder and renames it over the target only
// when it is complete, so a failed save never destroys the previous file. Throws FileError.
void WriteEvaluationFile(const std::string& path, const Evaluation& eval);

} // namespace tolvanta
