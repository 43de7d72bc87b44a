#pragma once
// Fonts of the typesetting: a plain description the canvas selects, and the notifying
// font object every element owns.

#include <cstdint>
#include <functional>
#include <string>

namespace tolvanta {

// 0x00RRGGBB, or Rgb::Inherit.
using RgbColor = std::uint32_t;
namespace Rgb {
inline constexpr RgbColor Inherit = 0x1FFFFFFF; // an element takes its container's colour
inline constexpr RgbColor Black = 0x000000;
inline constexpr RgbColor White = 0xFFFFFF;
inline constexpr RgbColor Red = 0xFF0000;
inline constexpr RgbColor Green = 0x008000;
inline constexpr RgbColor Blue = 0x0000FF;
} // namespace Rgb

// The bits of FontSpec::Style.
namespace FontStyle {
inline constexpr std::uint8_t Bold = 1;
inline constexpr std::uint8_t Italic = 2;
inline constexpr std::uint8_t Underline = 4;
inline constexpr std::uint8_t StrikeOut = 8;
} // namespace FontStyle

// A font as the canvas selects it. Height is the platform's signed height in pixels:
// negative = character (em) height, positive = cell height, 0 = the device default.
struct FontSpec {
    std::string Name = "Times New Roman";
    int Height = -16;
    int PixelsPerInch = 96; // converts between Height and Size
    std::uint8_t Style = 0; // FontStyle bits
    int Orientation = 0;    // tenths of a degree; 1800 turns text upside down
    RgbColor Color = Rgb::Black;

    // Point size; setting it makes Height the negative character height at PixelsPerInch.
    int Size() const;
    void SetSize(int points);

    bool operator==(const FontSpec&) const = default;
};

// round(0.7 × height): the font of indices, degrees, limits and exponents.
int ReducedHeight(int height);

// The font object of an element: every change calls OnChange once.
class NotifyFont {
  public:
    NotifyFont() = default;
    NotifyFont(const NotifyFont&) = delete;
    NotifyFont& operator=(const NotifyFont&) = delete;

    const FontSpec& Data() const { return m_data; }
    const std::string& Name() const { return m_data.Name; }
    int Height() const { return m_data.Height; }
    int Size() const { return m_data.Size(); }
    std::uint8_t Style() const { return m_data.Style; }

    void SetName(const std::string& name);
    void SetHeight(int height);
    void SetSize(int points);
    void SetStyle(std::uint8_t style);
    void SetColor(RgbColor color);
    void Assign(const FontSpec& font); // always notifies
    // Copies without notifying: used while a container hands its font down.
    void AssignSilently(const FontSpec& font) { m_data = font; }

    std::function<void()> OnChange;

  private:
    void Change(FontSpec next);
    FontSpec m_data;
};

} // namespace tolvanta
