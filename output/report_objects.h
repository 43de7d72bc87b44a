#pragma once
// The objects of a report layout: text fields, pictures and cross tables placed on bands,
// bands on pages. The program finds fields by name and fills them before the report is
// prepared; all geometry is in report pixels (1/96 inch).

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QString>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace tolvanta {

// Report pixels per inch: the unit of every position and size of a layout.
inline constexpr double kReportDpi = 96.0;

// The sheets a report is printed on.
enum class PaperSize { A4, Letter };

// A sheet of the paper in the orientation, in millimetres.
QSizeF SheetSizeMm(PaperSize paper, QPageLayout::Orientation orientation);

// How the text of a field or a cell is drawn.
struct TextStyle {
    QString Family = "Liberation Sans";
    double PointSize = 10;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QColor Color = Qt::black;
    Qt::Alignment Align = Qt::AlignLeft | Qt::AlignTop;
    bool WordWrap = true;
    double Padding = 2; // between the field's edge and its text

    // The font for a device of the given resolution; its sizes come out in report pixels
    // once the painter scales report pixels to the device.
    QFont Font(double deviceDpi) const;
};

// Frame lines around a field.
struct FrameLines {
    enum Side { Left = 1, Top = 2, Right = 4, Bottom = 8, All = 15 };
    int Sides = 0;
    double Width = 1;
};

enum class ObjectKind { Memo, Picture, CrossTab };

class ReportObject {
  public:
    virtual ~ReportObject() = default;
    virtual ObjectKind Kind() const = 0;

    QString Name;
    QRectF Bounds; // relative to the band
};

// A text field. Text from the template may name variables in square brackets; text set by
// the program is printed as it is, so user input is never evaluated.
class ReportMemo : public ReportObject {
  public:
    enum class StretchMode {
        None, // keeps its height
        Text, // grows to its text
        Row,  // grows to its text and to the tallest Row field of the same line
    };

    ObjectKind Kind() const override { return ObjectKind::Memo; }

    const QString& Text() const { return m_text; }
    bool Evaluated() const { return m_evaluated; }
    void SetText(const QString& text);
    void Clear();
    void Add(const QString& line); // appends a line
    void SetTemplateText(const QString& text);

    TextStyle Style;
    FrameLines Frame;
    QColor Fill; // invalid: transparent
    StretchMode Stretch = StretchMode::None;
    bool AutoWidth = false; // as wide as its text, on one line
    QString Follow;         // starts where the named field of the band ends
    QString AlignLeft;      // starts where the named field of the band starts

  private:
    QString m_text;
    bool m_evaluated = false;
};

// A picture, drawn at its own size (scaled down, never up, to fit its bounds).
class ReportPicture : public ReportObject {
  public:
    ObjectKind Kind() const override { return ObjectKind::Picture; }

    const QImage& Image() const { return m_image; }
    void SetImage(const QImage& image) { m_image = image; }
    void SetSize(double width, double height);

    bool Center = false; // centred across the band
    bool Shrink = false; // the field's height becomes the drawn picture's height

  private:
    QImage m_image;
};

// A table of cells only, keyed by row and column, filled before it is printed.
class ReportCrossTab : public ReportObject {
  public:
    ObjectKind Kind() const override { return ObjectKind::CrossTab; }

    void Clear() { m_cells.clear(); }
    void AddValue(int rowKey, int columnKey, const QString& text);
    const std::map<std::pair<int, int>, QString>& Cells() const { return m_cells; }

    TextStyle Style;
    double MinColumnWidth = 80;
    double MaxColumnWidth = 240;
    QColor HeaderFill;              // first row and first column, when valid
    bool RepeatFirstColumn = false; // in each block of columns that did not fit beside it

  private:
    std::map<std::pair<int, int>, QString> m_cells;
};

enum class BandType { PageHeader, PageFooter, ReportTitle, MasterData, DetailData, Header, Footer };

// A horizontal strip of a page. A data band prints once per record of its data source (once
// when it has none), each record followed by its detail bands.
class ReportBand {
  public:
    BandType Kind = BandType::MasterData;
    QString Name;
    QString Dataset;
    double Height = 0;
    bool PrintIfEmpty = false; // header and footer also without records

    std::vector<std::unique_ptr<ReportObject>> Objects;
    std::unique_ptr<ReportBand> HeaderBand; // before the first record, again on each new page
    std::unique_ptr<ReportBand> FooterBand; // after the last record
    std::vector<std::unique_ptr<ReportBand>> Details;
};

// One page of the layout; it prints on as many sheets as its bands need.
class ReportPage {
  public:
    QString Name;
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    QMarginsF Margins{15, 10, 10, 10}; // millimetres: left, top, right, bottom; the least
    double Width = 740;                 // report pixels the bands are drawn for
    bool Visible = true;
    // Its bands go on below those of the page before when both have the same orientation,
    // instead of on a sheet of their own.
    bool FlowOn = false;

    std::unique_ptr<ReportBand> PageHeader; // on top of each of its sheets
    std::unique_ptr<ReportBand> PageFooter; // at the foot of each of its sheets
    std::vector<std::unique_ptr<ReportBand>> Bands; // in print order

    // The printable area inside the margins, in report pixels.
    QSizeF ContentSize(PaperSize paper) const;
    // A sheet narrower than the layout's width prints it smaller by this factor, so that one
    // layout serves every paper and wraps its texts alike on each; a wider one prints it at
    // its size.
    double Scale(PaperSize paper) const;
    // The area the bands are laid out in: the layout's width, and the printable height of
    // the paper in the units of the scaled layout.
    QSizeF LayoutSize(PaperSize paper) const;
    // The margins with the width the layout leaves free shared evenly left and right, so
    // that it stands centred on the sheet.
    QMarginsF SheetMargins(PaperSize paper) const;
};

} // namespace tolvanta
