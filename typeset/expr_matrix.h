#pragma once
// A grid of cells filled row by row; every cell is centred in a cell box of the widest
// cell's width, and all cells of a row share one midline.

#include "typeset/expr_parents.h"

namespace tolvanta {

class ExprMatrix : public ExprParent {
  public:
    // The cells are FirstCell and its siblings.
    ExprMatrix(ExprPtr FirstCell, int columns, int rows);

    int Columns;
    int Rows;

    void Paint(int X, int Y) override;

    int CellWidth();
    int CellHeight();

  protected:
    int CalcWidth() override;
    int CalcHeight() override;

  private:
    void CalcCells();
    int m_cellWidth = 0;
    int m_cellHeight = 0;
};

} // namespace tolvanta
