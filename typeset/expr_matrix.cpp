/*
 * Lays out a Columns × Rows grid of the child chain, caching one cell size shared by all cells
 * under the Own1 bit. Cells past Rows × Columns are not drawn, and a short chain leaves the last
 * places of the grid empty.
 */
#include "typeset/expr_matrix.h"

#include <algorithm>

namespace tolvanta {

ExprMatrix::ExprMatrix(ExprPtr FirstCell, int columns, int rows)
    : ExprParent(std::move(FirstCell)), Columns(columns), Rows(rows)
{
}

void ExprMatrix::CalcCells()
{
    if (!(ToCalc & Recalc::Own1))
        return;
    int w = 0, up = 0, down = 0;
    for (Expr* e = Child.get(); e; e = e->Next.get()) {
        w = std::max(w, e->Width());
        up = std::max(up, e->MidLineUp() + 1);
        // up counts the rows at and above the midline and down the rows below it, so the cell
        // height is the tallest top plus the deepest bottom.
        down = std::max(down, e->Height() - e->MidLineUp() - 1);
    }
    m_cellWidth = w;
    m_cellHeight = up + down;
    ToCalc &= ~Recalc::Own1;
}

int ExprMatrix::CellWidth()
{
    CalcCells();
    return m_cellWidth;
}

int ExprMatrix::CellHeight()
{
    CalcCells();
    return m_cellHeight;
}

// Cells are 6 TX apart with 2 TX of margin on each side.
int ExprMatrix::CalcWidth()
{
    if (Columns <= 0 || Rows <= 0)
        return 0;
    // Example: 3 columns of width 20 with TX 1 give 60 + 16 = 76.
    return CellWidth() * Columns + (6 * Columns - 2) * ThickX;
}

int ExprMatrix::CalcHeight()
{
    return Rows > 0 && Columns > 0 ? CellHeight() * Rows : 0;
}

void ExprMatrix::Paint(int X, int Y)
{
    const int cw = CellWidth(), ch = CellHeight(), TX = ThickX;
    Expr* e = Child.get();
    for (int row = 0; row < Rows && e; ++row) {
        const int y = Y + ch / 2 + row * ch;
        for (int column = 0; column < Columns && e; ++column, e = e->Next.get())
            e->Draw(X + 2 * TX + cw / 2 + column * (6 * TX + cw), y, HAlign::Center,
                    VAlign::MidLine);
    }
}

} // namespace tolvanta
