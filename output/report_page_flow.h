#pragma once
// Places laid-out bands one below the other on sheets: a new sheet when a band does not fit,
// the page header and the repeated data headers at the top of every sheet, the page footer at
// its foot, and bands taller than a sheet cut between items or between lines of their
// stretched texts.

#include "output/report_band_layout.h"

#include <vector>

namespace tolvanta {

class PageFlow {
  public:
    explicit PageFlow(std::vector<PreparedPage>& sheets) : m_sheets(sheets) {}

    // Starts a layout page on the paper: on a sheet of its own, or below the page before
    // when it flows on from a page of the same orientation and width. header goes on top and
    // footer at the foot of each sheet it starts.
    void BeginPage(const ReportPage& page, PaperSize paper, BandFrame header, BandFrame footer);

    void Place(BandFrame frame);

    // Starts a new sheet unless the height fits on this one or would fit on no sheet.
    void KeepSpace(double height);

    // Data headers that open every further sheet while their records continue.
    void PushRepeated(const BandFrame& header) { m_repeated.push_back(header); }
    void PopRepeated() { m_repeated.pop_back(); }

  private:
    void NewSheet();
    void Put(const BandFrame& frame);
    void PutAt(const BandFrame& frame, double y);
    double Remaining() const { return m_contentHeight - m_y; }
    double FreshSpace() const;
    bool AtSheetTop() const { return m_y <= m_sheetTop; }

    std::vector<PreparedPage>& m_sheets;
    const ReportPage* m_page = nullptr;
    PaperSize m_paper = PaperSize::A4;
    BandFrame m_header;
    BandFrame m_footer;
    std::vector<BandFrame> m_repeated;
    double m_contentHeight = 0; // above the footer
    double m_y = 0;
    double m_sheetTop = 0; // below the headers of the current sheet
};

} // namespace tolvanta
