/*
 * Lays out one printing of a band in three passes. First, each object is placed on its own by kind
 * into a Placement. Next, row-stretched memos of one line are made equally tall. Last, every
 * object moves by the growth of the objects above it. A Placement keeps the template bounds next
 * to the laid-out rectangle, so growth is always measured against the template. A memo can
 * position itself after, or aligned with, an object placed earlier in the band, found by name; the
 * final pass turns all items into band-relative rectangles and derives the band's height.
 */
#include "output/report_band_layout.h"

#include "output/report_text_layout.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace tolvanta {

namespace {

constexpr double kTolerance = 0.5;       // report pixels under which edges count as equal
constexpr double kCrossTabBlockGap = 12; // between the blocks of a cross table too wide for a band

// One object of the band on its way to the sheet.
struct Placement {
    explicit Placement(const ReportObject& object)
        : Object(&object), Template(object.Bounds), Rect(object.Bounds)
    {
    }

    const ReportObject* Object;
    QRectF Template; // bounds from the template
    // Only its left, width and height feed the result; the printed top is Template.top() plus
    // Shift.
    QRectF Rect;     // laid out, before moving down
    // Set by ShiftDown: positive when objects above grew, negative when they shrank.
    double Shift = 0;
    std::vector<PreparedItem> Items; // relative to Rect's top-left corner
    // Marks memos, whose single item takes the whole laid-out rectangle at the end, and lets
    // EqualizeRows treat Object as a ReportMemo.
    bool IsMemo = false;

    // For example, a template top of 10, a shift of 5 and a laid-out height of 30 give 45.
    double Bottom() const { return Template.top() + Shift + Rect.height(); }
};

using PlacedMemo = std::map<QString, const Placement*>;

// Null for an empty name and for a name not placed yet, so a memo can refer only to objects
// earlier in the band's order.
const Placement* Placed(const PlacedMemo& placed, const QString& name)
{
    auto it = placed.find(name);
    return name.isEmpty() || it == placed.end() ? nullptr : it->second;
}

// Moves the left edge; a field of fixed width keeps its right edge, an auto-width one its width.
void MoveLeft(QRectF& rect, double left, bool keepWidth)
{
    if (keepWidth)
        rect.moveLeft(left);
    else
        rect.setLeft(std::min(left, rect.right()));
}

Placement PlaceMemo(const ReportMemo& memo, double bandWidth, const PlacedMemo& placed,
                    const TemplateEvaluator& evaluate)
{
    Placement p(memo);
    p.IsMemo = true;
    PreparedItem item;
    item.Style = memo.Style;
    item.Fill = memo.Fill;
    item.Frame = memo.Frame;
    item.Splittable = memo.Stretch != ReportMemo::StretchMode::None;
    QString text = memo.Evaluated() ? evaluate(memo.Text(), item.PageNumbers) : memo.Text();
    double padding = memo.Style.Padding;
    // Auto width is the text measured with wrap width 0, plus padding on both sides.
    if (memo.AutoWidth)
        p.Rect.setWidth(WrapText(text, memo.Style, 0).Width + 2 * padding);
    if (const Placement* other = Placed(placed, memo.Follow))
        MoveLeft(p.Rect, other->Rect.right(), memo.AutoWidth);
    // AlignLeft is applied after Follow, so when a memo names both, the left edge of the AlignLeft
    // object wins.
    if (const Placement* other = Placed(placed, memo.AlignLeft))
        MoveLeft(p.Rect, other->Rect.left(), memo.AutoWidth);
    // Clipped to the band before wrapping, so the lines break at the width actually printed.
    p.Rect.setRight(std::min(p.Rect.right(), bandWidth));
    TextBlock block = WrapText(text, memo.Style, p.Rect.width() - 2 * padding);
    item.Lines = block.Lines;
    // Stretching only grows the field to its wrapped text. A field taller than its text keeps its
    // template height, and a non-stretching field keeps it even when the text overflows.
    if (memo.Stretch != ReportMemo::StretchMode::None)
        p.Rect.setHeight(std::max(p.Rect.height(), block.Height + 2 * padding));
    p.Items.push_back(item);
    return p;
}

Placement PlacePicture(const ReportPicture& picture, double bandWidth)
{
    Placement p(picture);
    const QImage& image = picture.Image();
    QSizeF natural = image.isNull() ? QSizeF(0, 0) : image.deviceIndependentSize();
    QSizeF box = picture.Bounds.size().isEmpty() ? natural : picture.Bounds.size();
    double scale = 1;
    // Fits the image inside the box, keeping its proportions and never enlarging it. A 200 by 100
    // image in a 100 by 100 box gets scale 0.5 and is drawn 100 by 50.
    if (!natural.isEmpty())
        scale = std::min({1.0, box.width() / natural.width(), box.height() / natural.height()});
    QSizeF drawn = natural * scale;
    // Without Shrink the field keeps its template size and the image is drawn inside it.
    if (picture.Shrink)
        p.Rect.setSize(drawn);
    if (picture.Center)
        p.Rect.moveLeft((bandWidth - p.Rect.width()) / 2);
    // A null image adds no item, so the field stays an empty area.
    if (!image.isNull()) {
        PreparedItem item;
        item.Image = image;
        double left = picture.Center ? (p.Rect.width() - drawn.width()) / 2 : 0;
        item.Rect = QRectF(QPointF(left, 0), drawn);
        p.Items.push_back(item);
    }
    return p;
}

// The cells in rows of the keys' order; columns that do not fit beside each other continue
// in further blocks below.
Placement PlaceCrossTab(const ReportCrossTab& table, double bandWidth)
{
    Placement p(table);
    std::vector<int> rows, columns;
    for (const auto& [key, text] : table.Cells()) {
        rows.push_back(key.first);
        columns.push_back(key.second);
    }
    for (std::vector<int>* keys : {&rows, &columns}) {
        std::sort(keys->begin(), keys->end());
        keys->erase(std::unique(keys->begin(), keys->end()), keys->end());
    }
    auto cellText = [&](int row, int column) {
        auto it = table.Cells().find({row, column});
        return it == table.Cells().end() ? QString() : it->second;
    };
    double padding = table.Style.Padding;
    std::map<int, double> widths;
    for (int column : columns) {
        // A column is as wide as its widest unwrapped cell plus padding, within the two limits.
        // The cap is the larger of the two, so limits of 20 and 80 with a 100-wide text give 80.
        double width = table.MinColumnWidth;
        for (int row : rows)
            width = std::max(width,
                             WrapText(cellText(row, column), table.Style, 0).Width + 2 * padding);
        widths[column] = std::min(width, std::max(table.MaxColumnWidth, table.MinColumnWidth));
    }
    // Columns grouped into blocks that fit the band.
    double available = bandWidth - table.Bounds.left();
    std::vector<std::vector<int>> blocks;
    for (int column : columns) {
        double used = 0;
        if (!blocks.empty())
            for (int c : blocks.back())
                used += widths[c];
        // A column that does not fit beside the last block's columns, with half a pixel of slack,
        // opens a new block. A column wider than all the space still gets a block of its own.
        if (blocks.empty() || used + widths[column] > available + kTolerance) {
            blocks.emplace_back();
            // With RepeatFirstColumn, each later block starts with the first column again, and its
            // width counts toward what fits.
            if (blocks.size() > 1 && table.RepeatFirstColumn && column != columns.front())
                blocks.back().push_back(columns.front());
        }
        blocks.back().push_back(column);
    }
    double minRow = LineSpacing(table.Style) + 2 * padding;
    double y = 0;
    for (const std::vector<int>& block : blocks) {
        for (int row : rows) {
            double height = minRow;
            std::vector<PreparedItem> cells;
            double x = 0;
            for (int column : block) {
                PreparedItem cell;
                cell.Style = table.Style;
                cell.Frame.Sides = FrameLines::All;
                cell.Lines =
                    WrapText(cellText(row, column), table.Style, widths[column] - 2 * padding)
                        .Lines;
                height =
                    std::max(height, cell.Lines.size() * LineSpacing(table.Style) + 2 * padding);
                // The first row and the first column are filled as headers, including the column's
                // copies in later blocks.
                if (row == rows.front() || column == columns.front())
                    cell.Fill = table.HeaderFill;
                // The height is set below, once the row's tallest cell is known.
                cell.Rect = QRectF(x, y, widths[column], 0);
                x += widths[column];
                cells.push_back(cell);
            }
            for (PreparedItem& cell : cells) {
                cell.Rect.setHeight(height);
                p.Items.push_back(cell);
            }
            y += height;
        }
        y += kCrossTabBlockGap;
    }
    // The gap after the last block is taken back; a table without cells is zero high.
    p.Rect.setHeight(blocks.empty() ? 0 : y - kCrossTabBlockGap);
    return p;
}

// Row fields of one line take the height of the tallest among them.
void EqualizeRows(std::vector<Placement>& placements)
{
    auto isRow = [](const Placement& p) {
        return p.IsMemo &&
               static_cast<const ReportMemo*>(p.Object)->Stretch == ReportMemo::StretchMode::Row;
    };
    // Heights only grow, each taking the largest among row memos whose template tops lie within
    // tolerance.
    for (Placement& a : placements) {
        if (!isRow(a))
            continue;
        for (const Placement& b : placements)
            if (isRow(b) && std::abs(a.Template.top() - b.Template.top()) < kTolerance)
                a.Rect.setHeight(std::max(a.Rect.height(), b.Rect.height()));
    }
}

// Each object moves down (or up) by the growth of the objects above it that it overlaps
// horizontally, growth passing on down a column of objects.
void ShiftDown(std::vector<Placement>& placements)
{
    std::vector<Placement*> order;
    for (Placement& p : placements)
        order.push_back(&p);
    // Sorted by template top so that each object's Shift is set before any object below reads it.
    // Stable sorting keeps band order for equal tops.
    std::stable_sort(order.begin(), order.end(), [](const Placement* a, const Placement* b) {
        return a->Template.top() < b->Template.top();
    });
    for (size_t i = 0; i < order.size(); ++i) {
        Placement& below = *order[i];
        bool found = false;
        double shift = 0;
        for (size_t j = 0; j < i; ++j) {
            const Placement& above = *order[j];
            // Both tests use the template bounds, not the laid-out rectangles.
            bool isAbove = above.Template.bottom() <= below.Template.top() + kTolerance;
            bool overlaps = above.Template.left() < below.Template.right() &&
                            below.Template.left() < above.Template.right();
            if (!isAbove || !overlaps)
                continue;
            // Growth includes the upper object's own shift, so it passes down a column. A memo
            // growing from 20 to 35 high moves the field under it by 15, and the field under that
            // one by 15 too.
            double growth = above.Bottom() - above.Template.bottom();
            // The largest growth among the objects above wins. An object with nothing above it
            // keeps shift 0.
            shift = found ? std::max(shift, growth) : growth;
            found = true;
        }
        below.Shift = shift;
    }
}

} // namespace

BandFrame LayoutBand(const ReportBand& band, double width, const TemplateEvaluator& evaluate)
{
    std::vector<Placement> placements;
    // Required: placed keeps pointers into this vector, which a reallocation would invalidate.
    placements.reserve(band.Objects.size());
    PlacedMemo placed;
    for (const auto& object : band.Objects) {
        switch (object->Kind()) {
        case ObjectKind::Memo:
            placements.push_back(
                PlaceMemo(static_cast<const ReportMemo&>(*object), width, placed, evaluate));
            break;
        case ObjectKind::Picture:
            placements.push_back(PlacePicture(static_cast<const ReportPicture&>(*object), width));
            break;
        case ObjectKind::CrossTab:
            placements.push_back(PlaceCrossTab(static_cast<const ReportCrossTab&>(*object), width));
            break;
        }
        // Registered after placing, so a memo cannot refer to itself; a later object of the same
        // name replaces the entry.
        placed[object->Name] = &placements.back();
    }
    EqualizeRows(placements);
    ShiftDown(placements);

    BandFrame frame;
    frame.Height = band.Height;
    // A band without objects keeps its template height.
    if (placements.empty())
        return frame;
    double templateBottom = 0, finalBottom = 0;
    for (Placement& p : placements) {
        templateBottom = std::max(templateBottom, p.Template.bottom());
        finalBottom = std::max(finalBottom, p.Bottom());
        QPointF origin(p.Rect.left(), p.Template.top() + p.Shift);
        for (PreparedItem item : p.Items) {
            // A memo's item takes the whole laid-out rectangle; picture and cell items are moved
            // from their relative positions.
            item.Rect = p.IsMemo ? QRectF(origin, p.Rect.size()) : item.Rect.translated(origin);
            frame.Items.push_back(std::move(item));
        }
    }
    // The band grows by its lowest object's growth and is never shorter than its objects. Band 40,
    // template bottom 30 and final bottom 45 give 55; objects reaching 50 in a 40-high band with
    // no growth give 50.
    frame.Height = std::max({0.0, band.Height + finalBottom - templateBottom, finalBottom});
    return frame;
}

} // namespace tolvanta
