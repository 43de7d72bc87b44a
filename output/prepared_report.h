#pragma once
// A prepared report: the sheets with every text, picture and frame at its final place,
// ready to be painted on any device.

#include "output/report_objects.h"

#include <QStringList>

#include <vector>

namespace tolvanta {

struct TPreparedItem {
    QRectF Rect; // on the sheet's printable area, in report pixels
    QStringList Lines;
    TTextStyle Style;
    QColor Fill;
    TFrame Frame;
    QImage Image;             // a picture when not null
    bool PageNumbers = false; // Lines still hold [Page#] and [TotalPages#]
    bool Splittable = false;  // may be cut between lines at the end of a sheet
};

struct TPreparedPage {
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    QMarginsF Margins; // millimetres
    std::vector<TPreparedItem> Items;
};

} // namespace tolvanta
