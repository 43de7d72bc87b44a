#pragma once
// Outlines of brackets as closed paths of cubic Bézier segments (start point, then three
// points per segment; straight pieces have their controls on the line). Each takes the
// left edge x0 of the bracket's box, the top Y and the height H of the bracketed element.

#include "typeset/canvas.h"

#include <vector>

namespace tolvanta {

// Width of the round bracket's bulge, round(0.191192 × H).
int RoundBracketBulge(int H);

std::vector<Point> RoundBracketOutline(int x0, int Y, int H, int TX, int TY);
std::vector<Point> SquareBracketOutline(int x0, int Y, int H, int TX, int TY);
std::vector<Point> BarOutline(int x0, int Y, int H, int TX, int TY);
// The left brace: tip at x0 + TX in the middle, arms reaching x0 + 7 TX - 1.
std::vector<Point> BraceOutline(int x0, int Y, int H, int TX, int TY);

// The mirror image of a left outline drawn in a box [x0, x0 + width) moved to a box
// starting at xr: the right bracket.
std::vector<Point> MirrorOutline(std::vector<Point> points, int x0, int width, int xr);

} // namespace tolvanta
