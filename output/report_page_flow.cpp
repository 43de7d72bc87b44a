/*
 * Keeps a running height m_y on the last sheet of the shared vector and copies each band frame's
 * items onto it, shifted down to that height. BeginPage must come first for each layout page: it
 * sets the header, footer and content height that NewSheet, Place and KeepSpace use. NewSheet puts
 * the footer at the foot and the header and repeated headers at the top, and records where the
 * body starts. Place then fills down to the footer, starting sheets or cutting frames with Split
 * when a frame does not fit.
 */
#include "output/report_page_flow.h"

#include "output/report_text_layout.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tolvanta {

namespace {

// Slack for fractional heights, so a frame that ends half a pixel below the limit still counts as
// fitting.
constexpr double kTolerance = 0.5;
// Between the last band of a page and the first of the page that flows on below it.
constexpr double kFlowGap = 16;

// Cuts a frame taller than the space left at height cut: items above the cut stay, items
// below it move on, and stretched texts crossing it are cut between lines.
std::pair<BandFrame, BandFrame> Split(const BandFrame& frame, double cut)
{
    BandFrame head, tail;
    double tailTop = cut;
    for (const PreparedItem& item : frame.Items) {
        const QRectF& r = item.Rect;
        if (r.bottom() <= cut + kTolerance) {
            head.Items.push_back(item);
            continue;
        }
        if (r.top() >= cut) {
            tail.Items.push_back(item);
            continue;
        }
        double padding = item.Style.Padding;
        double spacing = LineSpacing(item.Style);
        // Whole lines that fit between the item's top and the cut inside its padding: top 100, cut
        // 160, padding 2 and spacing 15 give floor(56/15) = 3 lines, so the upper part is 49 high.
        int fit = int(std::floor((cut - r.top() - 2 * padding) / spacing));
        if (!item.Splittable || fit < 1 || fit >= item.Lines.size()) {
            tail.Items.push_back(item);
            // An item that cannot be cut moves whole, so the tail starts at its top and the items
            // below keep their distance to it.
            tailTop = std::min(tailTop, r.top());
            continue;
        }
        PreparedItem upper = item, lower = item;
        upper.Lines = item.Lines.mid(0, fit);
        upper.Rect.setHeight(fit * spacing + 2 * padding);
        lower.Lines = item.Lines.mid(fit);
        lower.Rect = QRectF(r.left(), cut, r.width(), lower.Lines.size() * spacing + 2 * padding);
        head.Items.push_back(upper);
        tail.Items.push_back(lower);
    }
    for (PreparedItem& item : tail.Items)
        item.Rect.translate(0, -tailTop);
    head.Height = cut;
    tail.Height = std::max(0.0, frame.Height - tailTop);
    for (const PreparedItem& item : tail.Items)
        tail.Height = std::max(tail.Height, item.Rect.bottom());
    return {head, tail};
}

} // namespace

void PageFlow::BeginPage(const ReportPage& page, PaperSize paper, BandFrame header,
                         BandFrame footer)
{
    const bool flowOn = page.FlowOn && m_page && m_page->Orientation == page.Orientation &&
                        m_page->Width == page.Width && m_page->Margins == page.Margins;
    m_page = &page;
    m_paper = paper;
    m_header = std::move(header);
    m_footer = std::move(footer);
    m_repeated.clear();
    m_contentHeight = page.LayoutSize(paper).height() - m_footer.Height;
    if (flowOn) {
        // The current sheet keeps the footer already put on it; the new header and footer appear
        // from its next sheet on.
        m_y += kFlowGap;
        return;
    }
    NewSheet();
}

void PageFlow::NewSheet()
{
    PreparedPage sheet;
    sheet.Paper = m_paper;
    sheet.Orientation = m_page->Orientation;
    sheet.Margins = m_page->SheetMargins(m_paper);
    sheet.Scale = m_page->Scale(m_paper);
    m_sheets.push_back(std::move(sheet));
    PutAt(m_footer, m_contentHeight);
    m_y = 0;
    Put(m_header);
    for (const BandFrame& header : m_repeated)
        Put(header);
    m_sheetTop = m_y;
}

void PageFlow::Put(const BandFrame& frame)
{
    PutAt(frame, m_y);
    m_y += frame.Height;
}

void PageFlow::PutAt(const BandFrame& frame, double y)
{
    for (PreparedItem item : frame.Items) {
        item.Rect.translate(0, y);
        m_sheets.back().Items.push_back(std::move(item));
    }
}

double PageFlow::FreshSpace() const
{
    double headers = m_header.Height;
    for (const BandFrame& header : m_repeated)
        headers += header.Height;
    return m_contentHeight - headers;
}

void PageFlow::KeepSpace(double height)
{
    if (height > Remaining() + kTolerance && !AtSheetTop() && height <= FreshSpace())
        NewSheet();
}

void PageFlow::Place(BandFrame frame)
{
    for (;;) {
        if (frame.Height <= Remaining() + kTolerance) {
            Put(frame);
            return;
        }
        if (!AtSheetTop() && frame.Height <= FreshSpace()) {
            NewSheet();
            continue;
        }
        // The frame does not fit here, and a fresh sheet would not hold it either: cut at the
        // height that is left, put the head here and carry the tail on.
        auto [head, tail] = Split(frame, std::max(0.0, Remaining()));
        if (head.Items.empty()) {
            if (AtSheetTop()) { // nothing can be cut off: let it run over the sheet's end
                Put(frame);
                return;
            }
            NewSheet();
            continue;
        }
        Put(head);
        NewSheet();
        frame = std::move(tail);
    }
}

} // namespace tolvanta
