#pragma once
// A string grid whose cells draw their text word by word, wrapping at the cell's right edge.
// Row 0 and column 0 are fixed: they stay in place while the rest scrolls and take the fixed
// colour. Rows and columns are resized by dragging their lines in the fixed row or column;
// cells cannot be edited, and neither a selection nor the focus is drawn. The whole grid
// can be copied as tab-separated text (Ctrl+C or the context menu), ready for a spreadsheet.

#include <QAbstractScrollArea>
#include <QColor>
#include <QString>

#include <vector>

namespace tolvanta {

class WrapGrid : public QAbstractScrollArea {
    Q_OBJECT
  public:
    static const QColor kFixedColor;
    static constexpr int kDefaultRowHeight = 24;
    static constexpr int kDefaultColWidth = 64;

    explicit WrapGrid(int rows, int cols, QWidget* parent = nullptr);

    int rowCount() const { return m_rows.Count(); }
    int columnCount() const { return m_cols.Count(); }
    // New rows are empty and of the default height; removed rows lose their texts.
    void setRowCount(int rows);
    void setColumnCount(int cols);

    QString Cell(int row, int col) const;
    void SetCell(int row, int col, const QString& text);
    // Every cell emptied; the sizes stay.
    void clearContents();

    int ColWidth(int col) const { return m_cols.Size(col); }
    void SetColWidth(int col, int width);
    int RowHeight(int row) const { return m_rows.Size(row); }
    void SetRowHeight(int row, int height);

    // Rows by lines, cells by tabs; tabs and line breaks inside a cell become spaces.
    QString TabSeparatedText() const;

    // Draws one cell into its rectangle: filled in its colour, then the text word by word.
    // A word that does not fit on the line starts a new one at the left edge, even when it
    // is wider than the cell; nothing is clipped to the cell.
    static void DrawCell(QPainter& painter, const QRect& rect, const QString& text, bool fixed,
                         const QColor& color);

    // Widens every column to the widest word of its cells and makes every row as tall as
    // the wrapped text of its cells needs, so that the font in use fits; nothing shrinks.
    void FitToText();

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private slots:
    void onCopy();

  private:
    // A word of a cell's text and where it is drawn: its left edge and the top of its line.
    struct PlacedWord {
        QString Word;
        QPoint At;
    };
    // Splits the text after each space, keeping the space with its word, and places the
    // words from the rectangle's top left, starting a new line for a word that would pass
    // the right edge.
    static std::vector<PlacedWord> PlaceWords(const QFontMetrics& metrics, const QRect& rect,
                                              const QString& text);

    // The sizes of the rows, or of the columns, and where each one starts. The starts are
    // summed again only when asked for after a change, and the total is kept as sizes
    // change, so that neither setting every size nor finding the lines on screen goes
    // through all of them each time.
    class Lines {
      public:
        int Count() const { return int(m_sizes.size()); }
        int Size(int i) const { return m_sizes.at(i); }
        void SetSize(int i, int size);
        void Resize(int count, int size);
        // The start of line i >= 1 from the start of line 1, each line with its grid line.
        int Offset(int i) const;
        // The lines from 1 on with their grid lines, and all of them.
        int BodyTotal() const { return m_bodyTotal; }
        int Total() const { return m_sizes.empty() ? 0 : m_sizes[0] + kLine + m_bodyTotal; }
        // The first line from 1 on that ends, grid line included, past offset; Count() when
        // none does.
        int FirstEndingAfter(int offset) const;

      private:
        void Sum() const;

        std::vector<int> m_sizes;
        int m_bodyTotal = 0;
        mutable std::vector<int> m_offsets; // of lines 1 to Count(), the last the body's end
        mutable bool m_summed = false;
    };

    static constexpr int kLine = 1; // width of a grid line

    // A line between two columns (Horizontal) or two rows (Vertical) under the mouse.
    struct Sizing {
        Qt::Orientation Orientation = Qt::Horizontal;
        int Index = -1; // the column or row left of / above the line; -1 for none
        int Start = 0;  // its left or top edge on the screen
    };

    int FixedWidth() const;
    int FixedHeight() const;
    // The screen position of a column's left edge and of a row's top edge.
    int ColLeft(int col) const;
    int RowTop(int row) const;
    Sizing LineAt(const QPoint& pos) const;
    // The line of these sizes within reach of the mouse at position at along them.
    static Sizing LineNear(const Lines& lines, Qt::Orientation orientation, int scroll, int at);
    void UpdateScrollBars();

    Lines m_cols;
    Lines m_rows;
    std::vector<std::vector<QString>> m_cells; // by rows
    Sizing m_sizing;
};

} // namespace tolvanta
