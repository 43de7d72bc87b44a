#pragma once
// Shared by the gallery tools: short builders for hand-made trees and the painting of a
// tree into a PNG file with the Qt canvas.

#include "typeset/expr_parents.h"
#include "typeset/expr_symbols.h"
#include "typeset/expr_text.h"
#include "typeset/qt/qt_canvas.h"
#include "typeset/tree_dump.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <cstdio>
#include <vector>

namespace tolvanta::gallery {

// A sibling list of the given elements (the first owns the rest).
inline ExprPtr ListOf(std::vector<ExprPtr> items)
{
    for (std::size_t i = items.size(); i-- > 1;)
        items[i - 1]->SetNext(std::move(items[i]));
    return items.empty() ? nullptr : std::move(items[0]);
}

template <class... E> ExprPtr List(E... items)
{
    std::vector<ExprPtr> v;
    (v.push_back(std::move(items)), ...);
    return ListOf(std::move(v));
}

inline ExprPtr ChainOf(std::vector<ExprPtr> items)
{
    return std::make_unique<ExprChain>(ListOf(std::move(items)));
}

template <class... E> ExprPtr Chain(E... items)
{
    return std::make_unique<ExprChain>(List(std::move(items)...));
}

// Italic and upright text, given in UTF-8.
inline ExprPtr V(const char* utf8)
{
    return std::make_unique<ExprVar>(utf8);
}
inline ExprPtr T(const char* utf8)
{
    return std::make_unique<ExprSimple>(utf8);
}
inline ExprPtr Sym(char16_t c)
{
    return std::make_unique<ExprExtSymbol>(c);
}
inline ExprPtr Sign(char16_t c)
{
    return std::make_unique<ExprSign>(c);
}
inline ExprPtr Sp()
{
    return std::make_unique<ExprSpace>(6);
}

// Paints the tree at the point size into FOLDER/NAME.png, and a copy three times larger
// that shows single pixels into FOLDER/NAME_x3.png; prints the size and, when asked, the
// measured tree.
inline bool Render(const QString& folder, const char* name, ExprPtr tree, int points,
                   bool dump = false)
{
    QtCanvas canvas(96, 96);
    ExprChain root(std::move(tree));
    root.SetCanvas(&canvas);
    root.Font.SetSize(points);
    QImage image(root.Width() + 10, root.Height() + 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    canvas.SetPainter(&painter);
    root.Draw(5, 5, HAlign::Left, VAlign::Top);
    painter.end();
    const QString file = folder + "/" + name + ".png";
    std::printf("%s %dx%d\n", qPrintable(file), root.Width(), root.Height());
    if (dump)
        std::printf("%s", DumpTree(root).c_str());
    const QImage zoomed =
        image.scaled(image.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return image.save(file) && zoomed.save(folder + "/" + name + "_x3.png");
}

} // namespace tolvanta::gallery
