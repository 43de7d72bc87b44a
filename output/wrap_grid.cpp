/*
 * A scrollable grid whose row 0 and column 0 stay in place while the rest scrolls under them. It
 * has word-wrapped cell texts, lines the user can drag to resize rows and columns, and a copy
 * action that puts every cell on the clipboard as tab-separated text. Row and column sizes live in
 * two Lines objects, each keeping a running total of the scrolled lines and lazily rebuilt start
 * offsets. ColLeft and RowTop turn those offsets and the scroll bar values into viewport
 * positions, both for painting and for finding the line under the mouse. Each size change here is
 * followed by UpdateScrollBars and a repaint.
 */
#include "output/wrap_grid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace tolvanta {

namespace {
constexpr int kGrip = 2; // how far from a line the mouse may be to drag it
const QColor kLineColor(160, 160, 160);
} // namespace

void WrapGrid::Lines::SetSize(int i, int size)
{
    int& current = m_sizes.at(i);
    if (i > 0)
        m_bodyTotal += size - current;
    current = size;
    m_summed = false;
}

void WrapGrid::Lines::Resize(int count, int size)
{
    for (int i = std::max(count, 1); i < Count(); ++i)
        m_bodyTotal -= m_sizes[i] + kLine;
    for (int i = std::max(Count(), 1); i < count; ++i)
        m_bodyTotal += size + kLine;
    m_sizes.resize(count, size);
    m_summed = false;
}

// m_offsets[i] is where scrolled line i starts within the scrolled body. Entries 0 and 1 are 0,
// and each later entry adds the previous line's size and kLine: sizes {30, 20, 25} give 0, 0, 20 +
// kLine, 45 + 2·kLine.
void WrapGrid::Lines::Sum() const
{
    if (m_summed)
        return;
    m_offsets.assign(m_sizes.size() + 1, 0);
    for (int i = 1; i < Count(); ++i)
        m_offsets[i + 1] = m_offsets[i] + m_sizes[i] + kLine;
    m_summed = true;
}

int WrapGrid::Lines::Offset(int i) const
{
    Sum();
    return m_offsets.at(i);
}

int WrapGrid::Lines::FirstEndingAfter(int offset) const
{
    Sum();
    if (Count() < 2)
        return Count();
    // Line i ends where line i + 1 starts.
    const auto end = std::upper_bound(m_offsets.begin() + 2, m_offsets.end(), offset);
    return int(end - m_offsets.begin()) - 1;
}

const QColor WrapGrid::kFixedColor(216, 215, 222);

WrapGrid::WrapGrid(int rows, int cols, QWidget* parent) : QAbstractScrollArea(parent)
{
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    // Columns before rows, since setRowCount builds each new row with columnCount() cells.
    setColumnCount(cols);
    setRowCount(rows);

    // The widget context makes the standard copy shortcut work only while the grid has focus; the
    // action also forms the context menu.
    auto* copy = new QAction(tr("Копіювати бюджет"), this);
    copy->setObjectName("copyBudget");
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &WrapGrid::onCopy);
    addAction(copy);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void WrapGrid::setRowCount(int rows)
{
    rows = std::max(rows, 0);
    m_rows.Resize(rows, kDefaultRowHeight);
    // Existing rows keep their cells and heights; new ones get kDefaultRowHeight and empty cells.
    m_cells.resize(rows, std::vector<QString>(columnCount()));
    UpdateScrollBars();
    viewport()->update();
}

void WrapGrid::setColumnCount(int cols)
{
    cols = std::max(cols, 0);
    m_cols.Resize(cols, kDefaultColWidth);
    for (auto& row : m_cells)
        row.resize(cols);
    UpdateScrollBars();
    viewport()->update();
}

QString WrapGrid::Cell(int row, int col) const
{
    return m_cells.at(row).at(col);
}

void WrapGrid::SetCell(int row, int col, const QString& text)
{
    m_cells.at(row).at(col) = text;
    viewport()->update();
}

void WrapGrid::clearContents()
{
    for (auto& row : m_cells)
        std::fill(row.begin(), row.end(), QString());
    viewport()->update();
}

void WrapGrid::SetColWidth(int col, int width)
{
    m_cols.SetSize(col, std::max(width, 0));
    UpdateScrollBars();
    viewport()->update();
}

void WrapGrid::SetRowHeight(int row, int height)
{
    m_rows.SetSize(row, std::max(height, 0));
    UpdateScrollBars();
    viewport()->update();
}

QString WrapGrid::TabSeparatedText() const
{
    QStringList lines;
    for (const auto& row : m_cells) {
        QStringList cells;
        // The cell is taken by value, so only the copy changes; tabs and line breaks become spaces
        // to keep each cell one field on one line.
        for (QString cell : row)
            cells << cell.replace('\t', ' ').replace('\r', ' ').replace('\n', ' ');
        lines << cells.join('\t');
    }
    return lines.join('\n') + '\n';
}

void WrapGrid::onCopy()
{
    QApplication::clipboard()->setText(TabSeparatedText());
}

std::vector<WrapGrid::PlacedWord> WrapGrid::PlaceWords(const QFontMetrics& metrics,
                                                       const QRect& rect, const QString& text)
{
    std::vector<PlacedWord> words;
    const int right = rect.left() + rect.width(); // the first pixel past the cell
    int x = rect.left();
    int y = rect.top();
    qsizetype from = 0;
    // Greedy: each word keeps its trailing space and goes to the next line when it would pass
    // right; words are never split. Example: in a cell 50 wide, words 20, 20 and 15 wide go to x 0
    // and 20, then, as 40 + 15 > 50, to a new line.
    while (from < text.size()) {
        const qsizetype space = text.indexOf(' ', from);
        const qsizetype end = space < 0 ? text.size() : space + 1;
        const QString word = text.mid(from, end - from);
        const int width = metrics.horizontalAdvance(word);
        if (x + width > right) {
            x = rect.left();
            y += metrics.height();
        }
        words.push_back({word, {x, y}});
        x += width;
        from = end;
    }
    return words;
}

void WrapGrid::DrawCell(QPainter& painter, const QRect& rect, const QString& text, bool fixed,
                        const QColor& color)
{
    painter.fillRect(rect, fixed ? kFixedColor : color);
    const QFontMetrics metrics = painter.fontMetrics();
    for (const PlacedWord& w : PlaceWords(metrics, rect, text))
        painter.drawText(w.At.x(), w.At.y() + metrics.ascent(), w.Word);
}

void WrapGrid::FitToText()
{
    const QFontMetrics metrics(font());
    // Columns first, because row heights depend on how the new widths wrap; sizes only grow from
    // the current ones.
    for (int c = 0; c < columnCount(); ++c) {
        int width = m_cols.Size(c);
        for (const auto& row : m_cells)
            for (const QString& word : row[c].split(' '))
                // A word is measured with the space that follows it when it has one.
                width = std::max(width, metrics.horizontalAdvance(word + ' ') + 1);
        m_cols.SetSize(c, width);
    }
    for (int r = 0; r < rowCount(); ++r) {
        int height = m_rows.Size(r);
        for (int c = 0; c < columnCount(); ++c) {
            if (m_cells[r][c].isEmpty())
                continue;
            const std::vector<PlacedWord> words =
                PlaceWords(metrics, QRect(0, 0, m_cols.Size(c), 0), m_cells[r][c]);
            // The cell is not empty, so there is at least one word, and the last one's line bottom
            // is the height needed.
            height = std::max(height, words.back().At.y() + metrics.height());
        }
        m_rows.SetSize(r, height);
    }
    UpdateScrollBars();
    viewport()->update();
}

QSize WrapGrid::sizeHint() const
{
    const int frame = 2 * frameWidth();
    return {m_cols.Total() + frame + verticalScrollBar()->sizeHint().width(),
            m_rows.Total() + frame};
}

int WrapGrid::FixedWidth() const
{
    return columnCount() == 0 ? 0 : m_cols.Size(0) + kLine;
}

int WrapGrid::FixedHeight() const
{
    return rowCount() == 0 ? 0 : m_rows.Size(0) + kLine;
}

int WrapGrid::ColLeft(int col) const
{
    if (col == 0)
        return 0;
    // Column 1 starts at FixedWidth() minus the scroll value; later columns start Offset(col)
    // further on.
    return FixedWidth() - horizontalScrollBar()->value() + m_cols.Offset(col);
}

int WrapGrid::RowTop(int row) const
{
    if (row == 0)
        return 0;
    return FixedHeight() - verticalScrollBar()->value() + m_rows.Offset(row);
}

void WrapGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setFont(font());
    // Disabled, the text turns grey as in any other disabled control.
    painter.setPen(isEnabled() ? QColor(Qt::black)
                               : palette().color(QPalette::Disabled, QPalette::WindowText));
    const QRect area = viewport()->rect();
    painter.fillRect(area, Qt::white);
    // Clamped so that a fixed part wider than the viewport leaves an empty scrolled part, which is
    // skipped below.
    const int fixedW = std::min(FixedWidth(), area.width());
    const int fixedH = std::min(FixedHeight(), area.height());

    // The scrolled cells first, then the fixed row, the fixed column and the corner over
    // them, each kept inside its own part of the grid.
    const struct {
        QRect Clip;
        bool FixedRows, FixedCols;
    } kParts[] = {
        {QRect(QPoint(fixedW, fixedH), area.bottomRight()), false, false},
        {QRect(fixedW, 0, area.width() - fixedW, fixedH), true, false},
        {QRect(0, fixedH, fixedW, area.height() - fixedH), false, true},
        {QRect(0, 0, fixedW, fixedH), true, true},
    };
    for (const auto& part : kParts) {
        if (part.Clip.isEmpty())
            continue;
        painter.setClipRect(part.Clip);
        // The scrolled rows and columns from the first one still in sight.
        const int firstRow =
            part.FixedRows ? 0 : m_rows.FirstEndingAfter(verticalScrollBar()->value());
        const int lastRow = part.FixedRows ? std::min(1, rowCount()) : rowCount();
        const int firstCol =
            part.FixedCols ? 0 : m_cols.FirstEndingAfter(horizontalScrollBar()->value());
        const int lastCol = part.FixedCols ? std::min(1, columnCount()) : columnCount();
        for (int r = firstRow; r < lastRow; ++r) {
            const int top = RowTop(r);
            if (top > area.bottom())
                break;
            for (int c = firstCol; c < lastCol; ++c) {
                const QRect cell(ColLeft(c), top, m_cols.Size(c), m_rows.Size(r));
                if (cell.left() > area.right())
                    break;
                DrawCell(painter, cell, m_cells[r][c], r == 0 || c == 0, Qt::white);
                // The lines right of and below the cell.
                painter.fillRect(cell.right() + 1, cell.top(), kLine, cell.height() + kLine,
                                 kLineColor);
                painter.fillRect(cell.left(), cell.bottom() + 1, cell.width() + kLine, kLine,
                                 kLineColor);
            }
        }
    }
}

void WrapGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void WrapGrid::UpdateScrollBars()
{
    const QSize view = viewport()->size();
    const int bodyW = m_cols.BodyTotal();
    const int bodyH = m_rows.BodyTotal();
    // Example: 500 pixels of scrolled columns, a 300-pixel viewport and a fixed column of 40 show
    // 260, so the bar runs 0 to 240 with a page of 260.
    const int showW = std::max(view.width() - FixedWidth(), 0);
    const int showH = std::max(view.height() - FixedHeight(), 0);
    horizontalScrollBar()->setRange(0, std::max(bodyW - showW, 0));
    horizontalScrollBar()->setPageStep(showW);
    horizontalScrollBar()->setSingleStep(kDefaultColWidth / 4);
    verticalScrollBar()->setRange(0, std::max(bodyH - showH, 0));
    verticalScrollBar()->setPageStep(showH);
    verticalScrollBar()->setSingleStep(kDefaultRowHeight);
}

// Painting reads every position from the scroll bar values, so a full repaint is enough and the
// deltas are not needed.
void WrapGrid::scrollContentsBy(int, int)
{
    viewport()->update();
}

WrapGrid::Sizing WrapGrid::LineNear(const Lines& lines, Qt::Orientation orientation, int scroll,
                                    int at)
{
    if (lines.Count() == 0)
        return {};
    if (std::abs(at - lines.Size(0)) <= kGrip)
        return {orientation, 0, 0};
    // The scrolled lines end in order, line i on screen at shift + Offset(i + 1): from the
    // first one that ends late enough, as long as they end close enough.
    const int fixed = lines.Size(0) + kLine;
    const int shift = fixed - scroll - kLine;
    // Line i ends on screen at shift + Offset(i + 1), so this picks the first line ending at or
    // after at - kGrip.
    for (int i = std::max(1, lines.FirstEndingAfter(at - kGrip - shift - 1)); i < lines.Count();
         ++i) {
        // Start is where the drag measures from: the new size is the pointer position minus it.
        const int start = fixed - scroll + lines.Offset(i);
        const int end = start + lines.Size(i);
        if (end > at + kGrip)
            break;
        // A line whose start is scrolled under the fixed row or column cannot be dragged.
        if (std::abs(at - end) <= kGrip && start >= 0)
            return {orientation, i, start};
    }
    return {};
}

WrapGrid::Sizing WrapGrid::LineAt(const QPoint& pos) const
{
    // Column lines are caught only in the fixed row and row lines only in the fixed column; in the
    // corner a column line wins.
    if (pos.y() < FixedHeight()) {
        const Sizing line =
            LineNear(m_cols, Qt::Horizontal, horizontalScrollBar()->value(), pos.x());
        if (line.Index >= 0)
            return line;
    }
    if (pos.x() < FixedWidth())
        return LineNear(m_rows, Qt::Vertical, verticalScrollBar()->value(), pos.y());
    return {};
}

void WrapGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_sizing = LineAt(event->position().toPoint());
    QAbstractScrollArea::mousePressEvent(event);
}

void WrapGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // Negative sizes are clamped to 0 by the setters; each move updates the scroll bars and
    // repaints.
    if (m_sizing.Index >= 0) {
        if (m_sizing.Orientation == Qt::Horizontal)
            SetColWidth(m_sizing.Index, pos.x() - m_sizing.Start);
        else
            SetRowHeight(m_sizing.Index, pos.y() - m_sizing.Start);
        return;
    }
    // Mouse tracking on the viewport brings these moves without a button held, so the cursor
    // changes on hover.
    const Sizing line = LineAt(pos);
    if (line.Index < 0)
        viewport()->unsetCursor();
    else
        viewport()->setCursor(line.Orientation == Qt::Horizontal ? Qt::SplitHCursor
                                                                 : Qt::SplitVCursor);
}

void WrapGrid::mouseReleaseEvent(QMouseEvent* event)
{
    m_sizing = {};
    QAbstractScrollArea::mouseReleaseEvent(event);
}

} // namespace tolvanta
