/*
 * Splits pasted or file text into number texts. WithoutHeader first drops a first line that holds
 * no number. Split then cuts the rest at blanks, and CommasSeparate looks at those parts to decide
 * whether commas also separate values. Finally each part goes through StrToValue, so the first
 * text that is no number throws.
 */
#include "model/observation_text.h"

#include "model/number_format.h"

#include <algorithm>
#include <stdexcept>

namespace tolvanta {

namespace {

bool IsBlank(char c)
{
    // The semicolon counts as a blank, so semicolon-separated CSV splits just as spaces and tabs
    // do.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ';' || c == '\f' || c == '\v';
}

std::vector<std::string> Split(const std::string& text, bool (*separator)(char))
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (separator(c)) {
            // Runs of separators give no empty parts: "1;;2" gives "1" and "2". This is why
            // part.front() and part.back() may be read later.
            if (!part.empty())
                parts.push_back(std::move(part));
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(std::move(part));
    return parts;
}

// Any std::exception from StrToValue counts as "no number".
bool IsNumber(const std::string& text)
{
    try {
        StrToValue(text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Commas separate values when some text between blanks could not hold a decimal comma.
bool CommasSeparate(const std::vector<std::string>& parts)
{
    return std::any_of(parts.begin(), parts.end(), [](const std::string& part) {
        const auto commas = std::count(part.begin(), part.end(), ',');
        // "10,5" has one inner comma and stays a decimal comma. "1.5,2.5", "1,2,3", "1," and ",5"
        // each make commas separators.
        return commas > 1 || (commas == 1 && (part.find('.') != std::string::npos ||
                                              part.front() == ',' || part.back() == ','));
    });
}

// The text without a first line that holds no number at all.
std::string WithoutHeader(const std::string& text)
{
    const std::size_t end = text.find('\n');
    if (end == std::string::npos)
        return text;
    // The header test splits at commas as well. A first line is kept as soon as any one of its
    // parts reads as a number.
    for (const std::string& part :
         Split(text.substr(0, end), [](char c) { return IsBlank(c) || c == ','; }))
        if (IsNumber(part))
            return text;
    // A text without a line break is never taken for a header.
    return text.substr(end + 1);
}

} // namespace

std::vector<std::string> ObservationTexts(const std::string& text)
{
    const std::string body = WithoutHeader(text);
    std::vector<std::string> parts = Split(body, IsBlank);
    // A single part that shows commas separating is enough to re-split the whole body at commas.
    if (CommasSeparate(parts))
        parts = Split(body, [](char c) { return IsBlank(c) || c == ','; });
    for (const std::string& part : parts)
        StrToValue(part); // refuses the first text that is no number, naming it
    return parts;
}

} // namespace tolvanta
