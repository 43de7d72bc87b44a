/*
 * Builds bracket outlines as point lists for DrawBezierPath: a start point, then control, control
 * and end for each segment, with straight pieces made by repeating points. The square bracket and
 * the brace write only their upper half, and CompleteDownwards adds the lower half. The round
 * bracket and the bar are written whole. MirrorOutline turns any left outline into the right one.
 */
#include "typeset/bracket_outlines.h"

#include "typeset/pixel_math.h"

#include <algorithm>

namespace tolvanta {

namespace {

// Appends the first half again in reverse order, mirrored about the middle row of an
// element of height H at Y: the lower half of a symmetric outline.
std::vector<Point> CompleteDownwards(std::vector<Point> half, int Y, int H)
{
    const std::size_t n = half.size();
    // n is read before the loop because push_back grows the vector. Walking i from n - 1 down to 0
    // makes the first appended point the mirror of the last, so the path runs on down the far
    // side. A y maps to 2Y + H - 1 - y: with Y = 0 and H = 10, row 1 becomes row 8.
    for (std::size_t i = n; i-- > 0;)
        half.push_back({half[i].X, 2 * Y + H - half[i].Y - 1});
    return half;
}

} // namespace

int RoundBracketBulge(int H)
{
    return Round(0.191192 * H);
}

// The inner curve bulges by a, the outer by K, so the stroke is thickest in the middle.
std::vector<Point> RoundBracketOutline(int x0, int Y, int H, int, int TY)
{
    const int K = RoundBracketBulge(H);
    // With H = 100: K = 19, a = 16, b = 29 and e = 27.
    const int a = Round(0.156491 * H), b = Round(0.294316 * H), e = Round(0.273051 * H);
    // The start, then an inner segment down to the bottom inner point, then an outer segment with
    // both controls on x0 back to the start.
    return {{x0 + K, Y + TY},         {x0 + K - a, Y + TY + b}, {x0 + K - a, Y + H - TY - b - 1},
            {x0 + K, Y + H - TY - 1}, {x0, Y + H - TY - e - 1}, {x0, Y + TY + e},
            {x0 + K, Y + TY}};
}

// A stem 2 TX wide with arms TY thick reaching the members; the inner corners are
// rounded.
std::vector<Point> SquareBracketOutline(int x0, int Y, int H, int TX, int TY)
{
    // The half has 3k + 2 points (here 11). The segment crossing the middle therefore joins the
    // last point to its own mirror: a straight run down the stem.
    return CompleteDownwards({{x0 + TX, Y + TY},
                              {x0 + TX, Y + TY},
                              {x0 + 5 * TX - 1, Y + TY},
                              {x0 + 5 * TX - 1, Y + TY},
                              {x0 + 5 * TX - 1, Y + TY},
                              {x0 + 5 * TX - 1, Y + 2 * TY - 1},
                              {x0 + 5 * TX - 1, Y + 2 * TY - 1},
                              {x0 + 3 * TX + 2, Y + 2 * TY - 1},
                              {x0 + 3 * TX - 1, Y + 2 * TY - 2},
                              {x0 + 3 * TX - 1, Y + 3 * TY - 1},
                              {x0 + 3 * TX - 1, Y + 3 * TY - 1}},
                             Y, H);
}

std::vector<Point> BarOutline(int x0, int Y, int H, int TX, int TY)
{
    const Point tl{x0 + TX, Y + TY}, tr{x0 + 2 * TX - 1, Y + TY};
    const Point br{x0 + 2 * TX - 1, Y + H - TY - 1}, bl{x0 + TX, Y + H - TY - 1};
    // Three straight segments: across the top, down the right side, back along the bottom.
    return {tl, tl, tr, tr, tr, br, br, br, bl, bl};
}

std::vector<Point> BraceOutline(int x0, int Y, int H, int TX, int TY)
{
    // With Y = 0, H = 31 and TY = 1: e = 11, so the tip row e + 5 TY - 1 = 15 mirrors onto itself
    // as the middle row.
    const int e = (H - 11 * TY) / 2 + Y + 1; // top of the middle part
    return CompleteDownwards({{x0 + TX, e + 5 * TY - 1},
                              {x0 + 2 * TX - 1, e + 5 * TY - 1},
                              {x0 + 3 * TX, e + 4 * TY - 2},
                              {x0 + 3 * TX, e + 3 * TY - 1},
                              {x0 + 3 * TX, e + 3 * TY - 1},
                              {x0 + 3 * TX, Y + 3 * TY - 1},
                              {x0 + 3 * TX, Y + 3 * TY - 1},
                              {x0 + 3 * TX, Y + TY},
                              {x0 + 4 * TX, Y + TY},
                              {x0 + 7 * TX - 1, Y + TY},
                              {x0 + 7 * TX - 1, Y + TY},
                              {x0 + 7 * TX - 1, Y + 2 * TY - 1},
                              {x0 + 7 * TX - 1, Y + 2 * TY - 1},
                              {x0 + 5 * TX - 1, Y + 2 * TY - 1},
                              {x0 + 5 * TX - 1, Y + 2 * TY - 1},
                              {x0 + 5 * TX - 1, Y + 3 * TY - 1},
                              {x0 + 5 * TX - 1, Y + 3 * TY - 1},
                              {x0 + 5 * TX - 1, e + 3 * TY - 1},
                              {x0 + 5 * TX - 1, e + 3 * TY - 1},
                              {x0 + 5 * TX - 1, e + 3 * TY - 2},
                              {x0 + 5 * TX - 2, e + 5 * TY - 1},
                              {x0 + 3 * TX - 1, e + 5 * TY - 1},
                              {x0 + 3 * TX - 1, e + 5 * TY - 1}},
                             Y, H);
}

std::vector<Point> MirrorOutline(std::vector<Point> points, int x0, int width, int xr)
{
    // x0 lands on xr + width - 1 and x0 + width - 1 on xr. With x0 = 10, width = 8 and xr = 40: 10
    // becomes 47 and 17 becomes 40.
    for (Point& p : points)
        p.X = xr + width - 1 - (p.X - x0);
    return points;
}

} // namespace tolvanta
