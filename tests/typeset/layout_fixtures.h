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

class FixedBox : public Expr {
  public:
    // Up: rows from the top to the midline row.
    FixedBox(int W, int H, int Up) : m_w(W), m_h(H), m_up(Up) {}

  protected:
    int CalcWidth() override { return m_w; }
    int CalcHeight() override { return m_h; }
    int CalcMidLine(bool Down) override { return Down ? -(m_h - m_up - 1) : m_up; }

  private:
    int m_w, m_h, m_up;
};

inline ExprPtr Box(int W, int H, int Up)
{
    return std::make_unique<FixedBox>(W, H, Up);
}
inline ExprPtr Text(const char* s)
{
    return std::make_unique<ExprSimple>(s);
}
inline ExprPtr Var(const char* s)
{
    return std::make_unique<ExprVar>(s);
}

// A sibling list of the elements; the first owns the rest.
template <class... E> ExprPtr List(E... items)
{
    std::vector<ExprPtr> v;
    (v.push_back(std::move(items)), ...);
    for (std::size_t i = v.size(); i-- > 1;)
        v[i - 1]->SetNext(std::move(v[i]));
    return std::move(v.front());
}

// A text output and where its cell's top left corner went.
struct TextAt {
    std::string Text;
    int X, Y;
    bool operator==(const TextAt&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const TextAt& t)
    {
        return os << '"' << t.Text << "\" at " << t.X << ',' << t.Y;
    }
};

inline std::vector<TextAt> TextsOf(const TestCanvas& canvas)
{
    std::vector<TextAt> out;
    for (const DrawOp& op : canvas.OpsOf(DrawOp::Kind::Text))
        out.push_back({op.Text, op.X, op.Y});
    return out;
}

inline std::ostream& operator<<(std::ostream& os, const Point& p)
{
    return os << '(' << p.X << ',' << p.Y << ')';
}

inline std::ostream& operator<<(std::ostream& os, const Rect& r)
{
    return os << '(' << r.Left << ',' << r.Top << ' ' << r.Right << ',' << r.Bottom << ')';
}

// Smallest rectangle holding every point of the figures, right and bottom included.
inline Rect BoundsOf(const std::vector<std::vector<Point>>& figures)
{
    Rect r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const auto& figure : figures)
        for (const Point& p : figure)
            r = {std::min(r.Left, p.X), std::min(r.Top, p.Y), std::max(r.Right, p.X),
                 std::max(r.Bottom, p.Y)};
    return r;
}

} // namespace tolvanta
