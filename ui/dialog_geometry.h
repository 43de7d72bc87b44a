#pragma once
// Placing the data dialogs, which size themselves to their grids, and the grid they share;
// keeping every window within a small screen (1366 × 768, or a large one scaled 150 %).

#include <QSize>

class QTableWidget;
class QWidget;

namespace tolvanta {

// The window, at the size its layout gives it, in the middle of the screen it belongs to.
void CentreOnScreen(QWidget& window);

// The data grid of a data dialog, named "dataGrid": no headers, rows of one text line, one cell
// selected at a time and typing straight into it.
QTableWidget* NewDataGrid(QWidget* dialog);

// The room a window may take on its screen (the primary one before it is shown): 90 % of the
// free area, so that its title bar and the taskbar stay in sight.
QSize ScreenRoom(const QWidget& window);

// The window at the size wanted, or at ScreenRoom where the screen is smaller.
void ResizeToScreen(QWidget& window, QSize wanted);

// A window placed from a record of another screen or session brought whole onto the free
// area of the screen it stands on (the primary one when it stands on none): too large, it
// takes ScreenRoom in the middle; otherwise it is moved in just far enough, with room left
// above it for its title bar. A maximized or full-screen window is the screen's already.
void KeepOnScreen(QWidget& window);

// A widget to lay the contents of host out on, inside a scroll area that fills host, so that
// contents larger than the screen scroll instead of being cut off or pushing the window past
// its edges. The area asks for the contents' whole size as long as the screen has room for
// it: where everything fits, the window looks as without it. A window whose contents keep a
// fixed size keeps its own size fixed too, within the screen.
QWidget* ScrolledContents(QWidget* host);

} // namespace tolvanta
