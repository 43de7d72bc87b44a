#include "output/report_equation.h"

#include "typeset/qt/formula_render.h"

namespace tolvanta {

namespace {
// How much finer than the report's pixels the equation is drawn: 384 dots per inch at its
// printed size.
constexpr int kEquationResolution = 4;
} // namespace

QImage ReportEquationPicture(const Evaluation& eval)
{
    const std::string unit = ReportUnitSuffix(eval.OutUnit);
    QImage fitted;
    const int size =
        RenderReportFormula(fitted, eval.OutName, eval.Formula, unit, ReportFormulaBox);
    // The same equation at a point size four times larger is the fitted picture at four
    // times the resolution; only its white margin stays the same number of pixels.
    QImage sharp;
    RenderFormulaWithUnit(sharp, eval.OutName, eval.Formula, size * kEquationResolution, unit);
    // Grey levels only: the PDF keeps them without lossy compression.
    sharp = sharp.convertToFormat(QImage::Format_Grayscale8);
    sharp.setDevicePixelRatio(kEquationResolution);
    return sharp;
}

} // namespace tolvanta
