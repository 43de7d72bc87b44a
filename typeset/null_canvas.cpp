/*
 * Every measurement comes from the selected font's character height. Text width is the decoded
 * character count times half that height, and tables set beforehand override bearings and glyph
 * boxes per character.
 */
#include "typeset/null_canvas.h"

#include "typeset/utf8.h"

#include <algorithm>

namespace tolvanta {

int NullCanvas::EmHeight() const
{
    if (Font.Height < 0)
        return -Font.Height;
    // A cell height of 20 gives 20 * 4 / 5 = 16, and 0 also gives 16.
    return Font.Height > 0 ? Font.Height * 4 / 5 : 16;
}

FontExtents NullCanvas::TextMetrics()
{
    const int e = EmHeight();
    return {e, e / 4, e + e / 4};
}

Size NullCanvas::TextExtent(std::string_view utf8)
{
    return {int(DecodeUtf8(utf8).size()) * (EmHeight() / 2), TextMetrics().Height};
}

Size NullCanvas::CharExtent(char16_t)
{
    return {EmHeight() / 2, TextMetrics().Height};
}

bool NullCanvas::CharWidths(char16_t ch, CharAbc& abc)
{
    const auto it = m_bearings.find(ch);
    abc.A = it == m_bearings.end() ? 0 : it->second.first;
    abc.C = it == m_bearings.end() ? 0 : it->second.second;
    // B is what the bearings leave of the half-em advance, so A + B + C always equals the advance,
    // even when set bearings make B negative.
    abc.B = EmHeight() / 2 - abc.A - abc.C;
    return true;
}

GlyphBox NullCanvas::GlyphMetrics(char16_t ch)
{
    if (const auto it = m_glyphs.find(ch); it != m_glyphs.end())
        return it->second;
    const int e = EmHeight();
    if (ch == u'^')
        return {e / 2, e / 3, 0, 2 * e / 3};
    if (ch == u'_')
        return {e / 2, std::max(1, e / 8), 0, -e / 8};
    if (ch == u'+')
        return {e / 2 - 2, e / 2 - 2, 1, 3 * e / 5};
    return {e / 2, e, 0, e};
}

} // namespace tolvanta
