#include "typeset/font.h"

#include "typeset/pixel_math.h"

namespace tolvanta {

int FontSpec::Size() const
{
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
    if (next == Data_)
        return;
    Data_ = std::move(next);
    if (OnChange)
        OnChange();
}

void NotifyFont::SetName(const std::string& name)
{
    FontSpec f = Data_;
    f.Name = name;
    Change(std::move(f));
}

void NotifyFont::SetHeight(int height)
{
    FontSpec f = Data_;
    f.Height = height;
    Change(std::move(f));
}

void NotifyFont::SetSize(int points)
{
    FontSpec f = Data_;
    f.SetSize(points);
    Change(std::move(f));
}

void NotifyFont::SetCharset(std::uint8_t charset)
{
    FontSpec f = Data_;
    f.Charset = charset;
    Change(std::move(f));
}

void NotifyFont::SetStyle(std::uint8_t style)
{
    FontSpec f = Data_;
    f.Style = style;
    Change(std::move(f));
}

void NotifyFont::SetColor(RgbColor color)
{
    FontSpec f = Data_;
    f.Color = color;
    Change(std::move(f));
}

void NotifyFont::Assign(const FontSpec& font)
{
    Data_ = font;
    if (OnChange)
        OnChange();
}

} // namespace tolvanta
