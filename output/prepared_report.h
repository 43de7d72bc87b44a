#pragma once
// A prepared report: the sheets with every text, picture and frame at its final place,
// ready to be painted on any device.

#include "output/report_objects.h"

#include <QStringList>

#include <vector>

namespace tolvanta {

struct PreparedItem {
    QRectF Rect; // on the sheet's printable area, in report pixels
    QStringList Lines;
    TextStyle Style;
    QColor Fill;
    FrameLines Frame;
    QImage Image;             // a picture when not null
    bool PageNumbers = false; // Lines still hold [Page#] and [TotalPages#]
    bool Splittable = false;  // may be cut between lines at the end of a sheet
};

struct PreparedPage {
    PaperSize Paper = PaperSize::A4;
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    QMarginsF Margins; // millimetres
    double Scale = 1;  // report pixels of the layout to report pixels of the sheet
    std::vector<PreparedItem> Items;
};

} // namespace tolvanta
