#include "output/message_file.h"

#include "model/codec.h"

#include <charconv>

namespace tolvanta {

namespace {

constexpr std::string_view kLineBreak = "\n\r";

// One line without its terminator; files written on Windows end their lines with CR LF.
bool ReadLine(std::istream& in, std::string& line)
{
    if (!std::getline(in, line))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

// Blanks in the sense of the key comparison: spaces and control characters.
std::string_view Trimmed(std::string_view s)
{
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool IsKeyLine(std::string_view line, std::string_view key)
{
    line = Trimmed(line);
    return line.size() == key.size() + 1 && line.front() == '#' && line.substr(1) == key;
}

// The next whitespace-separated token as a signed 32-bit integer.
std::optional<int> ReadInteger(std::istream& in)
{
    std::string token;
    if (!(in >> token))
        return std::nullopt;
    const char* begin = token.data();
    const char* end = begin + token.size();
    if (token.size() > 1 && token[0] == '+' && token[1] != '-') // from_chars takes no plus sign
        ++begin;
    int value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// The message lines and geometry that follow a matching key line.
std::optional<MessageRecord> ReadRecordBody(std::istream& in)
{
    MessageRecord record;
    std::string line;
    // The first message line is taken as it is, even when it is empty or "%".
    if (!ReadLine(in, line))
        return std::nullopt;
    record.Text = line;
    for (;;) {
        if (!ReadLine(in, line))
            return std::nullopt;
        if (line == "%")
            break;
        record.Text += kLineBreak;
        record.Text += line;
    }
    int* fields[] = {&record.Left, &record.Top, &record.Width, &record.Height};
    for (int* field : fields) {
        auto value = ReadInteger(in);
        if (!value)
            return std::nullopt;
        *field = *value;
    }
    if (record.Width <= 0 || record.Height <= 0)
        return std::nullopt;
    record.Text = Cp1251ToUtf8(record.Text);
    return record;
}

} // namespace

std::optional<MessageRecord> FindMessage(std::istream& in, std::string_view key)
{
    const std::string fileKey = Utf8ToCp1251(key);
    std::string line;
    while (ReadLine(in, line)) {
        if (!line.empty() && line.front() == '#' && IsKeyLine(line, fileKey))
            return ReadRecordBody(in);
    }
    return std::nullopt;
}

std::string ReadStartText(std::istream& in)
{
    std::string text, line;
    while (ReadLine(in, line)) {
        text += line;
        text += kLineBreak;
    }
    return Cp1251ToUtf8(text);
}

std::string WithPlainLineBreaks(std::string_view text)
{
    std::string plain;
    plain.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool pair = i + 1 < text.size() && (c == '\n' || c == '\r') &&
                          text[i + 1] == (c == '\n' ? '\r' : '\n');
        plain += c == '\r' ? '\n' : c;
        if (pair)
            ++i;
    }
    return plain;
}

} // namespace tolvanta
