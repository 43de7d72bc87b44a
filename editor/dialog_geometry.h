#pragma once
// Placing the data dialogs, which size themselves to their grids.

class QWidget;

namespace tolvanta {

// The window, at the size its layout gives it, in the middle of the screen it belongs to.
void CentreOnScreen(QWidget& window);

} // namespace tolvanta
