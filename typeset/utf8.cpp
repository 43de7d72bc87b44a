/*
 * Converts between UTF-8 bytes and UTF-32 code points. A stray continuation byte, an invalid lead,
 * or a truncated, overlong, surrogate or out-of-range sequence each gives one U+FFFD, and decoding
 * resumes at the byte after that lead. The output therefore never has more characters than the
 * input has bytes.
 */
#include "typeset/utf8.h"

namespace tolvanta {

std::u32string DecodeUtf8(std::string_view text)
{
    // The smallest value each length may encode. C0 80 decodes to 0, which is below 0x80, so it is
    // rejected as overlong.
    constexpr char32_t kShortest[] = {0, 0x80, 0x800, 0x10000}; // by the number of extra bytes
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = text[i++];
        // Continuation bytes 80 to BF and bytes F8 to FF cannot start a sequence and get -1.
        const int extra = lead < 0x80   ? 0
                          : lead < 0xC0 ? -1
                          : lead < 0xE0 ? 1
                          : lead < 0xF0 ? 2
                          : lead < 0xF8 ? 3
                                        : -1;
        // The mask keeps the payload bits of the lead: 0x1F for two-byte sequences, 0x0F for three
        // and 0x07 for four.
        char32_t c = extra > 0 ? lead & (0x3F >> extra) : lead;
        int k = 0;
        for (; k < extra && i + k < text.size() && (text[i + k] & 0xC0) == 0x80; ++k)
            c = (c << 6) | (text[i + k] & 0x3F);
        // extra >= 0 is tested first, so kShortest is never indexed with -1.
        const bool wellFormed = extra >= 0 && k == extra && c >= kShortest[extra] &&
                                !(c >= 0xD800 && c < 0xE000) && c <= 0x10FFFF;
        if (wellFormed)
            i += k;
        out += wellFormed ? c : U'\uFFFD';
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace tolvanta
