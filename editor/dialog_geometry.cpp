/*
 * Sizes the window to its layout, then centres its frame on the available area of its own screen,
 * or of the primary screen; with neither, it stays where it is.
 */
#include "editor/dialog_geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tolvanta {

void CentreOnScreen(QWidget& window)
{
    window.adjustSize();
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame(QPoint(), window.frameSize());
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

} // namespace tolvanta
