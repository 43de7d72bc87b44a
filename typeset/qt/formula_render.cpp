#include "typeset/qt/formula_render.h"

#include "typeset/equation.h"
#include "typeset/qt/qt_canvas.h"

#include <QPainter>
#include <algorithm>

namespace tolvanta {

namespace {

// Measures the tree at the point size and paints it at (5, 5) on a white image of its
// size plus 10. The image is sized from the measurement before painting, so a formula of
// any size is drawn whole rather than clipped to a preset bitmap.
void Paint(QImage& image, Expr& tree, int size)
{
    QtCanvas canvas(96, 96);
    tree.SetCanvas(&canvas);
    tree.Font.SetSize(size);
    const int h = tree.Height();
    const int w = tree.Width() < 1 ? 0 : tree.Width();
    image = QImage(w + 10, h + 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    canvas.SetPainter(&painter);
    tree.Draw(5, 5, HAlign::Left, VAlign::Top);
}

// Tries sizes from largest down to the smallest and keeps the first picture that fits;
// the smallest size's picture stays when none does.
template <class Render, class Fits>
int SearchSize(int largest, const Render& render, const Fits& fits)
{
    int size = largest;
    for (; size > FormulaSmallestSize; --size) {
        render(size);
        if (fits())
            return size;
    }
    render(size);
    return size;
}

} // namespace

void RenderFormula(QImage& image, const std::string& name, const std::string& formulaText, int size,
                   const ExprBuilder::ErrorHook& onError)
{
    const ExprPtr tree = BuildEquation(name, formulaText, Rgb::Blue, nullptr, onError);
    Paint(image, *tree, size);
}

void RenderFormulaWithUnit(QImage& image, const std::string& name, const std::string& formulaText,
                           int size, const std::string& suffix)
{
    const ExprPtr tree = BuildEquation(name, formulaText, Rgb::Black, &suffix, {});
    Paint(image, *tree, size);
}

int RenderMainWindowFormula(QImage& image, const std::string& name, const std::string& formulaText)
{
    return SearchSize(
        MainFormulaLargestSize, [&](int size) { RenderFormula(image, name, formulaText, size); },
        [&] {
            return image.width() < MainFormulaLimit.width() &&
                   image.height() < MainFormulaLimit.height();
        });
}

std::string ReportUnitSuffix(const std::string& unit)
{
    // Blank as trimming sees it: nothing but spaces and control characters.
    const bool blank = std::all_of(unit.begin(), unit.end(),
                                   [](char c) { return static_cast<unsigned char>(c) <= ' '; });
    return blank ? std::string(" ") : ",  " + unit;
}

int RenderReportFormula(QImage& image, const std::string& name, const std::string& formulaText,
                        const std::string& suffix, QSize box)
{
    return SearchSize(
        ReportFormulaLargestSize,
        [&](int size) { RenderFormulaWithUnit(image, name, formulaText, size, suffix); },
        [&] { return image.width() <= box.width() && image.height() <= box.height(); });
}

} // namespace tolvanta
