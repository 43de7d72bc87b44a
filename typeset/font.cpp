/*
 * Converts a font's pixel height to and from points at its own PixelsPerInch. Each NotifyFont
 * setter copies the current spec, edits one field and passes it to Change, which stores it and
 * calls OnChange only when it differs. Assign always stores and notifies.
 */
#include "typeset/font.h"

#include "typeset/pixel_math.h"

namespace tolvanta {

int FontSpec::Size() const
{
    // Negated because Height holds the negative character height: Height -16 at 96 ppi gives
    // -MulDiv(-16, 72, 96) = 12 points.
    return -MulDiv(Height, 72, PixelsPerInch);
}

void FontSpec::SetSize(int points)
{
    Height = -MulDiv(points, PixelsPerInch, 72);
}

int ReducedHeight(int height)
{
    return Round(0.7 * height);
}

void NotifyFont::Change(FontSpec next)
{
    // An equal spec returns here without calling OnChange, so setting a value already held
    // notifies nobody.
    if (next == m_data)
        return;
    m_data = std::move(next);
    if (OnChange)
        OnChange();
}

void NotifyFont::SetName(const std::string& name)
{
    FontSpec f = m_data;
    f.Name = name;
    Change(std::move(f));
}

void NotifyFont::SetHeight(int height)
{
    FontSpec f = m_data;
    f.Height = height;
    Change(std::move(f));
}

void NotifyFont::SetSize(int points)
{
    FontSpec f = m_data;
    f.SetSize(points);
    Change(std::move(f));
}

void NotifyFont::SetStyle(std::uint8_t style)
{
    FontSpec f = m_data;
    f.Style = style;
    Change(std::move(f));
}

void NotifyFont::SetColor(RgbColor color)
{
    FontSpec f = m_data;
    f.Color = color;
    Change(std::move(f));
}

void NotifyFont::Assign(const FontSpec& font)
{
    m_data = font;
    if (OnChange)
        OnChange();
}

} // namespace tolvanta
