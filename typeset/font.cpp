#include "typeset/font.h"

#include "typeset/pixel_math.h"

namespace tolvanta {

int TFont::Size() const { return -MulDiv(Height, 72, PixelsPerInch); }

void TFont::SetSize(int points) { Height = -MulDiv(points, PixelsPerInch, 72); }

int ReducedHeight(int height) { return Round(0.7 * height); }

void TNotifyFont::Change(TFont next)
{
    if (next == Data_)
        return;
    Data_ = std::move(next);
    if (OnChange)
        OnChange();
}

void TNotifyFont::SetName(const std::string& name)
{
    TFont f = Data_;
    f.Name = name;
    Change(std::move(f));
}

void TNotifyFont::SetHeight(int height)
{
    TFont f = Data_;
    f.Height = height;
    Change(std::move(f));
}

void TNotifyFont::SetSize(int points)
{
    TFont f = Data_;
    f.SetSize(points);
    Change(std::move(f));
}

void TNotifyFont::SetCharset(std::uint8_t charset)
{
    TFont f = Data_;
    f.Charset = charset;
    Change(std::move(f));
}

void TNotifyFont::SetStyle(std::uint8_t style)
{
    TFont f = Data_;
    f.Style = style;
    Change(std::move(f));
}

void TNotifyFont::SetColor(TColor color)
{
    TFont f = Data_;
    f.Color = color;
    Change(std::move(f));
}

void TNotifyFont::Assign(const TFont& font)
{
    Data_ = font;
    if (OnChange)
        OnChange();
}

} // namespace tolvanta
