#pragma once
// Wrapping and measuring of field texts. Measured once, on a reference device of printer
// resolution without hinting, so the layout holds on every printer, in the PDF and on screen.

#include "output/report_objects.h"

#include <QStringList>

namespace tolvanta {

struct TextBlock {
    QStringList Lines;
    double Width = 0;  // of the widest line
    double Height = 0; // of all lines
};

// Splits the text at its line breaks and, when width > 0 and the style wraps, wraps each
// line at word boundaries (inside a word only when the word alone is too wide).
TextBlock WrapText(const QString& text, const TextStyle& style, double width);

// The distance between the baselines of two lines of the style.
double LineSpacing(const TextStyle& style);

} // namespace tolvanta
