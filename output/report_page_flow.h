#pragma once
// Places laid-out bands one below the other on sheets: a new sheet when a band does not fit,
// the page header and the repeated data headers at the top of every sheet, and bands taller
// than a sheet cut between items or between lines of their stretched texts.

#include "output/report_band_layout.h"

#include <vector>

namespace tolvanta {

class TPageFlow {
  public:
    explicit TPageFlow(std::vector<TPreparedPage>& sheets) : Sheets_(sheets) {}

    // Starts the first sheet of a layout page; header goes on top of each of its sheets.
    void BeginPage(const TReportPage& page, TBandFrame header);

    void Place(TBandFrame frame);

    // Starts a new sheet unless the height fits on this one or would fit on no sheet.
    void KeepSpace(double height);

    // Data headers that open every further sheet while their records continue.
    void PushRepeated(const TBandFrame& header) { Repeated_.push_back(header); }
    void PopRepeated() { Repeated_.pop_back(); }

  private:
    void NewSheet();
    void Put(const TBandFrame& frame);
    double Remaining() const { return ContentHeight_ - Y_; }
    double FreshSpace() const;
    bool AtSheetTop() const { return Y_ <= SheetTop_; }

    std::vector<TPreparedPage>& Sheets_;
    const TReportPage* Page_ = nullptr;
    TBandFrame Header_;
    std::vector<TBandFrame> Repeated_;
    double ContentHeight_ = 0;
    double Y_ = 0;
    double SheetTop_ = 0; // below the headers of the current sheet
};

} // namespace tolvanta
