#pragma once
// Helpers for layout tests: an element of chosen size and midline, so a layout can be
// checked against operand metrics picked for the case, and sibling lists built inline.

#include "typeset/expr_text.h"
#include "typeset/test_canvas.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace tolvanta {

class TFixedBox : public TExprClass {
  public:
    // Up: rows from the top to the midline row.
    TFixedBox(int W, int H, int Up) : W_(W), H_(H), Up_(Up) {}

  protected:
    int CalcWidth() override { return W_; }
    int CalcHeight() override { return H_; }
    int CalcMidLine(bool Down) override { return Down ? -(H_ - Up_ - 1) : Up_; }

  private:
    int W_, H_, Up_;
};

inline TExprPtr Box(int W, int H, int Up)
{
    return std::make_unique<TFixedBox>(W, H, Up);
}
inline TExprPtr Text(const char* s)
{
    return std::make_unique<TExprSimple>(s);
}
inline TExprPtr Var(const char* s)
{
    return std::make_unique<TExprVar>(s);
}

// A sibling list of the elements; the first owns the rest.
template <class... E> TExprPtr List(E... items)
{
    std::vector<TExprPtr> v;
    (v.push_back(std::move(items)), ...);
    for (std::size_t i = v.size(); i-- > 1;)
        v[i - 1]->SetNext(std::move(v[i]));
    return std::move(v.front());
}

// A text output and where its cell's top left corner went.
struct TTextAt {
    std::string Text;
    int X, Y;
    bool operator==(const TTextAt&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const TTextAt& t)
    {
        return os << '"' << t.Text << "\" at " << t.X << ',' << t.Y;
    }
};

inline std::vector<TTextAt> TextsOf(const TTestCanvas& canvas)
{
    std::vector<TTextAt> out;
    for (const TDrawOp& op : canvas.OpsOf(TDrawOp::OpText))
        out.push_back({op.Text, op.X, op.Y});
    return out;
}

inline std::ostream& operator<<(std::ostream& os, const TPoint& p)
{
    return os << '(' << p.X << ',' << p.Y << ')';
}

inline std::ostream& operator<<(std::ostream& os, const TRect& r)
{
    return os << '(' << r.Left << ',' << r.Top << ' ' << r.Right << ',' << r.Bottom << ')';
}

// Smallest rectangle holding every point of the figures, right and bottom included.
inline TRect BoundsOf(const std::vector<std::vector<TPoint>>& figures)
{
    TRect r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const auto& figure : figures)
        for (const TPoint& p : figure)
            r = {std::min(r.Left, p.X), std::min(r.Top, p.Y), std::max(r.Right, p.X),
                 std::max(r.Bottom, p.Y)};
    return r;
}

} // namespace tolvanta
