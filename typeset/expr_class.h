#pragma once
// The base of every typeset element: its place in the tree, its font, colour and
// canvas, the spacing units, the cached metrics and the drawing entry point.

#include "typeset/canvas.h"
#include "typeset/font.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace tolvanta {

class Expr;
using ExprPtr = std::unique_ptr<Expr>;

// ToCalc bits: a set bit means the guarded cached value must be recomputed.
namespace Recalc {
inline constexpr std::uint32_t Width = 1;
inline constexpr std::uint32_t Height = 2;
inline constexpr std::uint32_t UpperIndexX = 4;
inline constexpr std::uint32_t UpperIndexY = 8;
inline constexpr std::uint32_t LowerIndexX = 16;
inline constexpr std::uint32_t LowerIndexY = 32;
inline constexpr std::uint32_t CapShifts = 64;
inline constexpr std::uint32_t CapDY = 128;
inline constexpr std::uint32_t MidLineUp = 256;
inline constexpr std::uint32_t MidLineDn = 512;
inline constexpr std::uint32_t Own1 = 1024; // free for a class's own caches
inline constexpr std::uint32_t Own2 = 2048;
inline constexpr std::uint32_t All = 0xFFFFFFFFu;
} // namespace Recalc

// JoinFlags bits.
namespace Join {
inline constexpr int MayFollowFactor = 1; // may stand directly after another factor without a sign
inline constexpr int FactorMayFollow = 2; // another factor may stand directly after it
inline constexpr int BeginsWithSign = 4;
inline constexpr int RoundBrackets = 8; // enclosed in round brackets on both sides
inline constexpr int Brackets = 16;     // enclosed in brackets
} // namespace Join

// Which point of an element Draw places at the given coordinates.
enum class HAlign : std::uint8_t { Left, Center, Right };
enum class VAlign : std::uint8_t { Top, MidLine, Bottom };

// An element of no size that paints nothing; the base of all others.
class Expr {
  public:
    Expr();
    virtual ~Expr();
    Expr(const Expr&) = delete;
    Expr& operator=(const Expr&) = delete;

    Expr* Parent = nullptr; // not owning
    ExprPtr Next;           // the rest of the sibling list, owned
    RgbColor Color = Rgb::Inherit;
    NotifyFont Font;
    AbstractCanvas* Canvas = nullptr; // not owning
    std::uint32_t ToCalc = 0;
    int ThickX = 0;
    int ThickY = 0;
    double UnitV = 0;
    double UnitH = 0;

    // Overridable operations; the Calc* ones are reached through the cached readers.
    virtual void FontChanged();
    virtual void CanvasChanged();
    virtual void SetCanvasFont();
    virtual void Paint(int X, int Y);
    virtual bool IsOperation();
    virtual bool ArgNeedBrackets();

  protected:
    virtual int CalcWidth();
    virtual int CalcHeight();
    virtual int CalcMidLine(bool Down);
    virtual int CalcUpperIndexX();
    virtual int CalcLowerIndexX();
    virtual int CalcUpperIndexY();
    virtual int CalcLowerIndexY();
    virtual int CalcCapDY();
    virtual void CalcCapShifts(int& Left, int& Right);

  public:
    virtual int JoinFlags();

    // Tree operations.
    void SetNext(ExprPtr E);
    void SetParent(Expr* P);
    void AddNext(ExprPtr E);
    ExprPtr CutOffNext();
    Expr* Last();

    RgbColor GetColor() const;
    void SetColor(RgbColor NewColor);
    void SetCanvas(AbstractCanvas* NewCanvas);
    void SetFont(const FontSpec& F);
    // Hand font or canvas down the tree with the giver's units (to this element and
    // all its following siblings).
    void AssignFont(const FontSpec& F, const Expr& Giver);
    void AssignCanvas(AbstractCanvas* Cv, const Expr& Giver);

    void SetLineStyle();
    void Draw(int X, int Y, HAlign h, VAlign v);

    // Cached metrics.
    int Width();
    int Height();
    int MidLineUp();
    int MidLineDn();
    int UpperIndexX();
    int LowerIndexX();
    int UpperIndexY();
    int LowerIndexY();
    int CapDY();
    int CapShiftLeft();
    int CapShiftRight();

  protected:
    // The font's change notification.
    void FontNotify();
    void CalcUnits();
    void CopyUnits(const Expr& Giver);
    // A copy of this element's font at round(0.7 × its height).
    FontSpec ReducedFont() const;

    // Text measured in this element's font.
    Size TextExtent(std::string_view utf8);
    int TextWidth(std::string_view utf8) { return TextExtent(utf8).cx; }
    int TextHeight(std::string_view utf8) { return TextExtent(utf8).cy; }

  private:
    void PassFontToNext();
    void PassCanvasToNext();
    int Cached(std::uint32_t bit, int& value, int (Expr::*calc)());
    void EnsureCapShifts();

    int m_width = 0, m_height = 0, m_midLineUp = 0, m_midLineDn = 0;
    int m_upperIndexX = 0, m_upperIndexY = 0, m_lowerIndexX = 0, m_lowerIndexY = 0;
    int m_capDY = 0, m_capShiftLeft = 0, m_capShiftRight = 0;
};

// Children may be absent; an absent child measures 0.
inline int WidthOf(Expr* e)
{
    return e ? e->Width() : 0;
}
inline int HeightOf(Expr* e)
{
    return e ? e->Height() : 0;
}

} // namespace tolvanta
