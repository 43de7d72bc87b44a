#pragma once
// Pictures of the model equation "name = formula": the formula text goes unchanged to
// the markup builder, is typeset at a point size and painted black on white into a
// QImage cut to the equation's size plus a margin of 5 pixels on every side.
//
// Strings are UTF-8.

#include "typeset/expr_builder.h"

#include <QImage>
#include <QSize>
#include <string>

namespace tolvanta {

// The picture of the main window and of the formula editor: the name and " = " in
// blue, then the formula. Replaces image. Builder messages go to onError when given.
void RenderFormula(QImage& image, const std::string& name, const std::string& formulaText, int size,
                   const ExprBuilder::ErrorHook& onError = {});

// The picture of the report: the name and " = " in black, the formula, then suffix
// upright (the report passes " " or ",  " followed by the unit).
void RenderFormulaWithUnit(QImage& image, const std::string& name, const std::string& formulaText,
                           int size, const std::string& suffix);

// The main window's picture must stay narrower and lower than this.
inline constexpr QSize MainFormulaLimit{753, 121};
inline constexpr int MainFormulaLargestSize = 13;
inline constexpr int ReportFormulaLargestSize = 14;
// Neither search goes below this size; its picture stays even when it does not fit.
inline constexpr int FormulaSmallestSize = 2;

// Renders with RenderFormula from size 13 down and keeps the first picture narrower
// than 753 and lower than 121 pixels (else the picture of size 2). Returns the size.
int RenderMainWindowFormula(QImage& image, const std::string& name, const std::string& formulaText);

// The report's picture box for the equation, in report pixels.
inline constexpr QSize ReportFormulaBox{740, 166};

// The text the report puts after the formula: one space when the unit is blank,
// otherwise a comma, two spaces and the unit as written.
std::string ReportUnitSuffix(const std::string& unit);

// Renders with RenderFormulaWithUnit from size 14 down and keeps the first picture no
// wider and no taller than box (else the picture of size 2). Returns the size.
int RenderReportFormula(QImage& image, const std::string& name, const std::string& formulaText,
                        const std::string& suffix, QSize box);

} // namespace tolvanta
