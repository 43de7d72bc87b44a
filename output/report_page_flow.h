#pragma once
// Places laid-out bands one below the other on sheets: a new sheet when a band does not fit,
// the page header and the repeated data headers at the top of every sheet, and bands taller
// than a sheet cut between items or between lines of their stretched texts.

#include "output/report_band_layout.h"

#include <vector>

namespace tolvanta {

class PageFlow {
  public:
    explicit PageFlow(std::vector<PreparedPage>& sheets) : Sheets_(sheets) {}

    // Starts the first sheet of a layout page; header goes on top of each of its sheets.
    void BeginPage(const ReportPage& page, BandFrame header);

    void Place(BandFrame frame);

    // Starts a new sheet unless the height fits on this one or would fit on no sheet.
    void KeepSpace(double height);

    // Data headers that open every further sheet while their records continue.
    void PushRepeated(const BandFrame& header) { Repeated_.push_back(header); }
    void PopRepeated() { Repeated_.pop_back(); }

  private:
    void NewSheet();
    void Put(const BandFrame& frame);
    double Remaining() const { return ContentHeight_ - Y_; }
    double FreshSpace() const;
    bool AtSheetTop() const { return Y_ <= SheetTop_; }

    std::vector<PreparedPage>& Sheets_;
    const ReportPage* Page_ = nullptr;
    BandFrame Header_;
    std::vector<BandFrame> Repeated_;
    double ContentHeight_ = 0;
    double Y_ = 0;
    double SheetTop_ = 0; // below the headers of the current sheet
};

} // namespace tolvanta
