/*
 * Chooses the reader for document bytes by their content. JSON text goes to ImportJson with any
 * byte-order mark stripped, and everything else goes unchanged to the evaluation-file reader.
 */
#include "model/document_bytes.h"

#include "model/evaluation_file.h"
#include "model/evaluation_json.h"

namespace tolvanta {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF"; // some editors write it

std::string_view WithoutMark(std::string_view bytes)
{
    if (bytes.starts_with(kByteOrderMark))
        bytes.remove_prefix(kByteOrderMark.size());
    return bytes;
}

} // namespace

bool IsJsonDocument(std::string_view bytes)
{
    // A zero among the first four bytes marks the binary length prefix, so those bytes are never
    // taken as JSON even if a '{' follows.
    if (bytes.substr(0, 4).find('\0') != std::string_view::npos)
        return false;
    const std::string_view text = WithoutMark(bytes);
    const size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && text[first] == '{';
}

std::unique_ptr<Evaluation> ReadDocumentBytes(std::string_view bytes)
{
    if (IsJsonDocument(bytes))
        return ImportJson(WithoutMark(bytes));
    return ReadEvaluationBytes(bytes);
}

} // namespace tolvanta
