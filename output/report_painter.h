#pragma once
// Paints prepared sheets: on a printer or a PDF writer, each sheet in its own orientation,
// or one sheet on any painter for the preview.

#include "output/prepared_report.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <vector>

namespace tolvanta {

// A sheet of the paper in the orientation, in report pixels.
QSizeF SheetSize(PaperSize paper, QPageLayout::Orientation orientation);

// Paints every sheet on the device, which must not be painting yet, each on its own paper.
// A device that cannot change the orientation within a document gets landscape sheets
// turned by a quarter.
void PaintReport(const std::vector<PreparedPage>& sheets, QPagedPaintDevice& device);

// Paints one sheet; the painter's coordinates are report pixels from the sheet's corner.
void PaintSheet(QPainter& painter, const PreparedPage& sheet);

} // namespace tolvanta
