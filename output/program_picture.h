#pragma once
// The pictures the program draws for itself: its emblem (a bell curve with the span of an
// expanded uncertainty) and the background of the hint window.

#include <QPixmap>

namespace tolvanta {

// The emblem, size × size pixels; the same drawing as the installed desktop icon.
QPixmap ProgramPicture(int size);

// A soft gradient for the hint window, meant to be stretched over the window.
QPixmap HintBackground();

} // namespace tolvanta
