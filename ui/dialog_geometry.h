#pragma once
// Placing the data dialogs, which size themselves to their grids, and the grid they share.

class QTableWidget;
class QWidget;

namespace tolvanta {

// The window, at the size its layout gives it, in the middle of the screen it belongs to.
void CentreOnScreen(QWidget& window);

// The data grid of a data dialog, named "dataGrid": no headers, rows of one text line, one cell
// selected at a time and typing straight into it.
QTableWidget* NewDataGrid(QWidget* dialog);

} // namespace tolvanta
