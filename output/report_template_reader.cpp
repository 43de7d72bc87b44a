/*
 * Parses an XML report template into pages, bands and fields in one forward pass of a
 * QXmlStreamReader. Read expects a <report> root holding <style> and <page> elements; pages hold
 * bands, bands hold fields and, for data bands, header, footer and detail bands. Each level is
 * read by a method that consumes its element up to the end tag. Attributes records which attribute
 * names were asked for, so CheckAllRead can reject any unknown one. Every error throws
 * TolvantaError with the XML line number; styles and object names are kept across the whole
 * template.
 */
#include "output/report_template_reader.h"

#include "model/errors.h"
#include "model/language.h"

#include <QSet>
#include <QXmlStreamReader>

#include <map>

namespace tolvanta {

namespace {

class TemplateReader {
  public:
    TemplateReader(QIODevice& in, bool ukrainian) : m_xml(&in), m_ukrainian(ukrainian) {}

    std::vector<std::unique_ptr<ReportPage>> Read();

  private:
    // Attributes of the current element, checked off as they are read.
    class Attributes {
      public:
        Attributes(TemplateReader& reader, const QXmlStreamAttributes& attributes);
        bool Has(const QString& name) const { return m_values.contains(name); }
        QString Text(const QString& name, const QString& fallback = {});
        double Number(const QString& name, double fallback);
        bool Flag(const QString& name, bool fallback);
        template <class T>
        T Choice(const QString& name, const std::map<QString, T>& table, T fallback);
        void CheckAllRead() const;

      private:
        TemplateReader& m_reader;
        std::map<QString, QString> m_values;
        // Names asked for through Text, Number, Flag or Choice, whether present or not.
        QSet<QString> m_read;
    };

    // A message of the reader in the report's language.
    QString Say(const char* uk, const char* ru) const
    {
        return QString::fromUtf8(Msg(m_ukrainian, uk, ru));
    }
    // Both throw TolvantaError with the current XML line, so no caller continues past them.
    [[noreturn]] void Fail(const QString& detail) const;
    [[noreturn]] void FailValue(const QString& attribute, const QString& value) const;

    void ReadStyle();
    std::unique_ptr<ReportPage> ReadPage();
    std::unique_ptr<ReportBand> ReadBand(BandType kind);
    void ReadBandChild(ReportBand& band);
    std::unique_ptr<ReportObject> ReadMemo();
    std::unique_ptr<ReportObject> ReadPicture();
    std::unique_ptr<ReportObject> ReadCrossTab();
    TextStyle ReadTextStyle(Attributes& attributes);
    QRectF ReadBounds(Attributes& attributes);
    QString ReadObjectName(Attributes& attributes);
    int ReadFrameSides(const QString& text) const;
    BandType BandKind(Attributes& attributes);
    void SkipToEnd();

    QXmlStreamReader m_xml;
    bool m_ukrainian;
    // Named styles defined so far; a later <style> of the same name replaces the earlier one, and
    // a field only sees styles defined above it.
    std::map<QString, TextStyle> m_styles;
    // Every non-empty name of a page, band or field in the template, so each is unique across all
    // pages.
    QSet<QString> m_names;
};

// Values of the kind attribute; which kind is allowed where is decided by ReadPage and
// ReadBandChild.
const std::map<QString, BandType> kBandKinds = {
    {"PageHeader", BandType::PageHeader},   {"PageFooter", BandType::PageFooter},
    {"ReportTitle", BandType::ReportTitle}, {"MasterData", BandType::MasterData},
    {"DetailData", BandType::DetailData},   {"Header", BandType::Header},
    {"Footer", BandType::Footer},
};

const std::map<QString, Qt::Alignment> kHorizontalAlignments = {
    {"left", Qt::AlignLeft}, {"center", Qt::AlignHCenter}, {"right", Qt::AlignRight}};

const std::map<QString, Qt::Alignment> kVerticalAlignments = {
    {"top", Qt::AlignTop}, {"center", Qt::AlignVCenter}, {"bottom", Qt::AlignBottom}};

const std::map<QString, ReportMemo::StretchMode> kStretches = {
    {"none", ReportMemo::StretchMode::None},
    {"text", ReportMemo::StretchMode::Text},
    {"row", ReportMemo::StretchMode::Row}};

const std::map<QString, QPageLayout::Orientation> kOrientations = {
    {"portrait", QPageLayout::Portrait}, {"landscape", QPageLayout::Landscape}};

TemplateReader::Attributes::Attributes(TemplateReader& reader,
                                       const QXmlStreamAttributes& attributes)
    : m_reader(reader)
{
    for (const QXmlStreamAttribute& a : attributes)
        m_values[a.name().toString()] = a.value().toString();
}

QString TemplateReader::Attributes::Text(const QString& name, const QString& fallback)
{
    // Checks the name off whether or not it is present, so asking for an optional attribute is
    // enough to make it known.
    m_read.insert(name);
    auto it = m_values.find(name);
    return it == m_values.end() ? fallback : it->second;
}

double TemplateReader::Attributes::Number(const QString& name, double fallback)
{
    // An absent number takes the fallback; a present one must parse in full as a double, so "12pt"
    // fails.
    if (!Has(name)) {
        m_read.insert(name);
        return fallback;
    }
    bool ok = false;
    double value = Text(name).toDouble(&ok);
    if (!ok)
        m_reader.Fail(
            m_reader.Say("атрибут %1 має бути числом", "атрибут %1 должен быть числом").arg(name));
    return value;
}

bool TemplateReader::Attributes::Flag(const QString& name, bool fallback)
{
    // Only the exact words true and false; "1" or "yes" fail as unknown values.
    static const std::map<QString, bool> flags = {{"true", true}, {"false", false}};
    return Choice(name, flags, fallback);
}

template <class T>
T TemplateReader::Attributes::Choice(const QString& name, const std::map<QString, T>& table,
                                     T fallback)
{
    if (!Has(name)) {
        m_read.insert(name);
        return fallback;
    }
    QString value = Text(name);
    auto it = table.find(value);
    // FailValue throws, so it->second is reached only for a value found in the table.
    if (it == table.end())
        m_reader.FailValue(name, value);
    return it->second;
}

void TemplateReader::Attributes::CheckAllRead() const
{
    // Throws for the first attribute, in name order, that no reader call asked for.
    for (const auto& [name, value] : m_values)
        if (!m_read.contains(name))
            m_reader.Fail(m_reader.Say("невідомий атрибут %1", "неизвестный атрибут %1").arg(name));
}

void TemplateReader::Fail(const QString& detail) const
{
    // Prefixes the line the XML reader has reached, so messages point at the element being read.
    QString where = Say("рядок %1: ", "строка %1: ").arg(m_xml.lineNumber());
    throw TolvantaError((where + detail).toStdString());
}

void TemplateReader::FailValue(const QString& attribute, const QString& value) const
{
    Fail(
        Say("невідоме значення %1=\"%2\"", "неизвестное значение %1=\"%2\"").arg(attribute, value));
}

std::vector<std::unique_ptr<ReportPage>> TemplateReader::Read()
{
    std::vector<std::unique_ptr<ReportPage>> pages;
    // The first start element must be <report>; a parse error before it is reported in the
    // reader's own words.
    if (!m_xml.readNextStartElement() || m_xml.name() != u"report")
        Fail(m_xml.hasError() ? m_xml.errorString()
                              : Say("очікувався елемент <report>", "ожидался элемент <report>"));
    // No attribute of <report> is asked for, so any attribute on it is rejected as unknown.
    Attributes(*this, m_xml.attributes()).CheckAllRead();
    // Each child method leaves the reader on its element's end tag, so this loop sees the next
    // sibling and ends at </report>.
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() == u"style")
            ReadStyle();
        else if (m_xml.name() == u"page")
            pages.push_back(ReadPage());
        else
            Fail(Say("невідомий елемент <%1>", "неизвестный элемент <%1>").arg(m_xml.name()));
    }
    // readNextStartElement also returns false on a parse error, which must not pass for the end of
    // the document.
    if (m_xml.hasError())
        Fail(m_xml.errorString());
    if (pages.empty())
        Fail(Say("шаблон не містить жодної сторінки", "шаблон не содержит ни одной страницы"));
    return pages;
}

void TemplateReader::SkipToEnd()
{
    // For elements without children: any child element is an error, and the reader ends on the end
    // tag.
    if (m_xml.readNextStartElement())
        Fail(Say("невідомий елемент <%1>", "неизвестный элемент <%1>").arg(m_xml.name()));
    if (m_xml.hasError())
        Fail(m_xml.errorString());
}

void TemplateReader::ReadStyle()
{
    Attributes attributes(*this, m_xml.attributes());
    QString name = attributes.Text("name");
    // ReadTextStyle reads this element's attributes, so a style can start from an earlier one
    // through its own style attribute.
    m_styles[name] = ReadTextStyle(attributes);
    attributes.CheckAllRead();
    SkipToEnd();
}

TextStyle TemplateReader::ReadTextStyle(Attributes& attributes)
{
    TextStyle style;
    // A field starts from the named style, then each attribute present overrides one property;
    // absent ones keep the style's value.
    if (attributes.Has("style")) {
        QString name = attributes.Text("style");
        auto it = m_styles.find(name);
        if (it == m_styles.end())
            FailValue("style", name);
        style = it->second;
    }
    style.Family = attributes.Text("font", style.Family);
    style.PointSize = attributes.Number("size", style.PointSize);
    style.Bold = attributes.Flag("bold", style.Bold);
    style.Italic = attributes.Flag("italic", style.Italic);
    style.Underline = attributes.Flag("underline", style.Underline);
    if (attributes.Has("color")) {
        // QColor accepts colour names and #-hex forms; text it cannot parse gives an invalid
        // colour, which is rejected.
        style.Color = QColor(attributes.Text("color"));
        if (!style.Color.isValid())
            FailValue("color", attributes.Text("color"));
    }
    // Horizontal and vertical parts are replaced separately: a style with right and bottom plus
    // valign="top" gives right and top.
    Qt::Alignment horizontal =
        attributes.Choice("align", kHorizontalAlignments, style.Align & Qt::AlignHorizontal_Mask);
    Qt::Alignment vertical =
        attributes.Choice("valign", kVerticalAlignments, style.Align & Qt::AlignVertical_Mask);
    style.Align = horizontal | vertical;
    style.WordWrap = attributes.Flag("wrap", style.WordWrap);
    style.Padding = attributes.Number("padding", style.Padding);
    return style;
}

std::unique_ptr<ReportPage> TemplateReader::ReadPage()
{
    auto page = std::make_unique<ReportPage>();
    Attributes attributes(*this, m_xml.attributes());
    page->Name = ReadObjectName(attributes);
    page->Orientation = attributes.Choice("orientation", kOrientations, QPageLayout::Portrait);
    QMarginsF& m = page->Margins;
    m.setLeft(attributes.Number("left", m.left()));
    m.setTop(attributes.Number("top", m.top()));
    m.setRight(attributes.Number("right", m.right()));
    m.setBottom(attributes.Number("bottom", m.bottom()));
    page->Width = attributes.Number("width", page->Width);
    page->FlowOn = attributes.Flag("flow", page->FlowOn);
    attributes.CheckAllRead();
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() != u"band")
            Fail(Say("невідомий елемент <%1>", "неизвестный элемент <%1>").arg(m_xml.name()));
        Attributes bandAttributes(*this, m_xml.attributes());
        // The kind chooses the slot here; ReadBand builds its own Attributes from the same
        // element, so its CheckAllRead covers the rest.
        BandType kind = BandKind(bandAttributes);
        // A second page header or footer fails through the last branch, as do Header, Footer and
        // DetailData bands at page level.
        if (kind == BandType::PageHeader && !page->PageHeader)
            page->PageHeader = ReadBand(kind);
        else if (kind == BandType::PageFooter && !page->PageFooter)
            page->PageFooter = ReadBand(kind);
        else if (kind == BandType::ReportTitle || kind == BandType::MasterData)
            page->Bands.push_back(ReadBand(kind));
        else
            FailValue("kind", bandAttributes.Text("kind"));
    }
    if (m_xml.hasError())
        Fail(m_xml.errorString());
    return page;
}

BandType TemplateReader::BandKind(Attributes& attributes)
{
    if (!attributes.Has("kind"))
        FailValue("kind", "");
    return attributes.Choice("kind", kBandKinds, BandType::MasterData);
}

std::unique_ptr<ReportBand> TemplateReader::ReadBand(BandType kind)
{
    auto band = std::make_unique<ReportBand>();
    band->Kind = kind;
    Attributes attributes(*this, m_xml.attributes());
    // Checks kind off: BandKind read it through another Attributes object.
    attributes.Text("kind");
    band->Name = ReadObjectName(attributes);
    band->Height = attributes.Number("height", 0);
    // Only data bands take a dataset and printIfEmpty; on other bands these attributes stay unread
    // and are rejected.
    if (kind == BandType::MasterData || kind == BandType::DetailData) {
        band->Dataset = attributes.Text("dataset");
        band->PrintIfEmpty = attributes.Flag("printIfEmpty", false);
    }
    attributes.CheckAllRead();
    // Children are read up to the band's end tag; nested bands recurse through ReadBandChild and
    // ReadBand.
    while (m_xml.readNextStartElement())
        ReadBandChild(*band);
    if (m_xml.hasError())
        Fail(m_xml.errorString());
    return band;
}

void TemplateReader::ReadBandChild(ReportBand& band)
{
    if (m_xml.name() == u"memo") {
        band.Objects.push_back(ReadMemo());
        return;
    }
    if (m_xml.name() == u"picture") {
        band.Objects.push_back(ReadPicture());
        return;
    }
    if (m_xml.name() == u"crosstab") {
        band.Objects.push_back(ReadCrossTab());
        return;
    }
    if (m_xml.name() != u"band")
        Fail(Say("невідомий елемент <%1>", "неизвестный элемент <%1>").arg(m_xml.name()));
    // Header, footer and detail bands may only sit inside a data band, with at most one header and
    // one footer each; detail bands can nest to any depth.
    bool dataBand = band.Kind == BandType::MasterData || band.Kind == BandType::DetailData;
    Attributes attributes(*this, m_xml.attributes());
    BandType kind = BandKind(attributes);
    if (dataBand && kind == BandType::Header && !band.HeaderBand)
        band.HeaderBand = ReadBand(kind);
    else if (dataBand && kind == BandType::Footer && !band.FooterBand)
        band.FooterBand = ReadBand(kind);
    else if (dataBand && kind == BandType::DetailData)
        band.Details.push_back(ReadBand(kind));
    else
        FailValue("kind", attributes.Text("kind"));
}

QString TemplateReader::ReadObjectName(Attributes& attributes)
{
    QString name = attributes.Text("name");
    // Unnamed objects are not tracked, so any number of them may go without a name.
    if (name.isEmpty())
        return name;
    // Names are unique across everything in the template: a field and a band may not share one.
    if (m_names.contains(name))
        Fail(Say("ім'я \"%1\" вже використано", "имя \"%1\" уже использовано").arg(name));
    m_names.insert(name);
    return name;
}

QRectF TemplateReader::ReadBounds(Attributes& attributes)
{
    // Missing coordinates are 0, so a field without width or height has an empty rectangle.
    return QRectF(attributes.Number("x", 0), attributes.Number("y", 0),
                  attributes.Number("width", 0), attributes.Number("height", 0));
}

// "none", "all" or a list of sides such as "left top right".
int TemplateReader::ReadFrameSides(const QString& text) const
{
    static const std::map<QString, int> sides = {{"none", 0},
                                                 {"all", FrameLines::All},
                                                 {"left", FrameLines::Left},
                                                 {"top", FrameLines::Top},
                                                 {"right", FrameLines::Right},
                                                 {"bottom", FrameLines::Bottom}};
    int result = 0;
    // Words combine as bits: "left top" gives 1|2 = 3 and an empty list gives 0; one unknown word
    // rejects the whole value.
    for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
        auto it = sides.find(word);
        if (it == sides.end())
            FailValue("frame", text);
        result |= it->second;
    }
    return result;
}

std::unique_ptr<ReportObject> TemplateReader::ReadMemo()
{
    auto memo = std::make_unique<ReportMemo>();
    Attributes attributes(*this, m_xml.attributes());
    memo->Name = ReadObjectName(attributes);
    memo->Bounds = ReadBounds(attributes);
    memo->Style = ReadTextStyle(attributes);
    // Without a frame attribute "none" gives no sides; frameWidth is still accepted.
    memo->Frame.Sides = ReadFrameSides(attributes.Text("frame", "none"));
    memo->Frame.Width = attributes.Number("frameWidth", 1);
    if (attributes.Has("fill")) {
        memo->Fill = QColor(attributes.Text("fill"));
        if (!memo->Fill.isValid())
            FailValue("fill", attributes.Text("fill"));
    }
    memo->Stretch = attributes.Choice("stretch", kStretches, ReportMemo::StretchMode::None);
    memo->AutoWidth = attributes.Flag("autoWidth", false);
    memo->Follow = attributes.Text("follow");
    memo->AlignLeft = attributes.Text("alignLeft");
    attributes.CheckAllRead();
    // The element's text becomes the field's template text; a child element inside <memo> is a
    // parse error, and the reader ends on </memo>.
    memo->SetTemplateText(m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement));
    if (m_xml.hasError())
        Fail(m_xml.errorString());
    return memo;
}

std::unique_ptr<ReportObject> TemplateReader::ReadPicture()
{
    auto picture = std::make_unique<ReportPicture>();
    Attributes attributes(*this, m_xml.attributes());
    picture->Name = ReadObjectName(attributes);
    picture->Bounds = ReadBounds(attributes);
    picture->Center = attributes.Flag("center", false);
    picture->Shrink = attributes.Flag("shrink", false);
    attributes.CheckAllRead();
    // Pictures and cross tables take no content from the template: the program supplies the image
    // and the cells.
    SkipToEnd();
    return picture;
}

std::unique_ptr<ReportObject> TemplateReader::ReadCrossTab()
{
    auto table = std::make_unique<ReportCrossTab>();
    Attributes attributes(*this, m_xml.attributes());
    table->Name = ReadObjectName(attributes);
    table->Bounds = ReadBounds(attributes);
    table->Style = ReadTextStyle(attributes);
    table->MinColumnWidth = attributes.Number("minColumnWidth", table->MinColumnWidth);
    table->MaxColumnWidth = attributes.Number("maxColumnWidth", table->MaxColumnWidth);
    if (attributes.Has("headerFill")) {
        table->HeaderFill = QColor(attributes.Text("headerFill"));
        if (!table->HeaderFill.isValid())
            FailValue("headerFill", attributes.Text("headerFill"));
    }
    table->RepeatFirstColumn = attributes.Flag("repeatFirstColumn", false);
    attributes.CheckAllRead();
    SkipToEnd();
    return table;
}

} // namespace

std::vector<std::unique_ptr<ReportPage>> ReadReportTemplate(QIODevice& in, bool ukrainian)
{
    // Reads the whole template from the device; the first error throws, and no pages are returned.
    return TemplateReader(in, ukrainian).Read();
}

} // namespace tolvanta
