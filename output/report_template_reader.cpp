#include "output/report_template_reader.h"

#include "model/errors.h"
#include "model/language.h"

#include <QSet>
#include <QXmlStreamReader>

#include <map>

namespace tolvanta {

namespace {

class TTemplateReader {
  public:
    explicit TTemplateReader(QIODevice& in) : Xml_(&in) {}

    std::vector<std::unique_ptr<TReportPage>> Read();

  private:
    // Attributes of the current element, checked off as they are read.
    class TAttributes {
      public:
        TAttributes(TTemplateReader& reader, const QXmlStreamAttributes& attributes);
        bool Has(const QString& name) const { return Values_.contains(name); }
        QString Text(const QString& name, const QString& fallback = {});
        double Number(const QString& name, double fallback);
        bool Flag(const QString& name, bool fallback);
        template <class T>
        T Choice(const QString& name, const std::map<QString, T>& table, T fallback);
        void CheckAllRead() const;

      private:
        TTemplateReader& Reader_;
        std::map<QString, QString> Values_;
        QSet<QString> Read_;
    };

    [[noreturn]] void Fail(const QString& detail) const;
    [[noreturn]] void FailValue(const QString& attribute, const QString& value) const;

    void ReadStyle();
    std::unique_ptr<TReportPage> ReadPage();
    std::unique_ptr<TReportBand> ReadBand(TBandKind kind);
    void ReadBandChild(TReportBand& band);
    std::unique_ptr<TReportObject> ReadMemo();
    std::unique_ptr<TReportObject> ReadPicture();
    std::unique_ptr<TReportObject> ReadCrossTab();
    TTextStyle ReadTextStyle(TAttributes& attributes);
    QRectF ReadBounds(TAttributes& attributes);
    QString ReadObjectName(TAttributes& attributes);
    int ReadFrameSides(const QString& text) const;
    TBandKind BandKind(TAttributes& attributes);
    void SkipToEnd();

    QXmlStreamReader Xml_;
    std::map<QString, TTextStyle> Styles_;
    QSet<QString> Names_;
};

const std::map<QString, TBandKind> BandKinds = {
    {"PageHeader", TBandKind::PageHeader}, {"ReportTitle", TBandKind::ReportTitle},
    {"MasterData", TBandKind::MasterData}, {"DetailData", TBandKind::DetailData},
    {"Header", TBandKind::Header},         {"Footer", TBandKind::Footer},
};

const std::map<QString, Qt::Alignment> HorizontalAlignments = {
    {"left", Qt::AlignLeft}, {"center", Qt::AlignHCenter}, {"right", Qt::AlignRight}};

const std::map<QString, Qt::Alignment> VerticalAlignments = {
    {"top", Qt::AlignTop}, {"center", Qt::AlignVCenter}, {"bottom", Qt::AlignBottom}};

const std::map<QString, TReportMemo::TStretch> Stretches = {{"none", TReportMemo::TStretch::None},
                                                            {"text", TReportMemo::TStretch::Text},
                                                            {"row", TReportMemo::TStretch::Row}};

const std::map<QString, QPageLayout::Orientation> Orientations = {
    {"portrait", QPageLayout::Portrait}, {"landscape", QPageLayout::Landscape}};

TTemplateReader::TAttributes::TAttributes(TTemplateReader& reader,
                                          const QXmlStreamAttributes& attributes)
    : Reader_(reader)
{
    for (const QXmlStreamAttribute& a : attributes)
        Values_[a.name().toString()] = a.value().toString();
}

QString TTemplateReader::TAttributes::Text(const QString& name, const QString& fallback)
{
    Read_.insert(name);
    auto it = Values_.find(name);
    return it == Values_.end() ? fallback : it->second;
}

double TTemplateReader::TAttributes::Number(const QString& name, double fallback)
{
    if (!Has(name)) {
        Read_.insert(name);
        return fallback;
    }
    bool ok = false;
    double value = Text(name).toDouble(&ok);
    if (!ok)
        Reader_.Fail(
            QString::fromUtf8(Msg("атрибут %1 має бути числом", "атрибут %1 должен быть числом"))
                .arg(name));
    return value;
}

bool TTemplateReader::TAttributes::Flag(const QString& name, bool fallback)
{
    static const std::map<QString, bool> flags = {{"true", true}, {"false", false}};
    return Choice(name, flags, fallback);
}

template <class T>
T TTemplateReader::TAttributes::Choice(const QString& name, const std::map<QString, T>& table,
                                       T fallback)
{
    if (!Has(name)) {
        Read_.insert(name);
        return fallback;
    }
    QString value = Text(name);
    auto it = table.find(value);
    if (it == table.end())
        Reader_.FailValue(name, value);
    return it->second;
}

void TTemplateReader::TAttributes::CheckAllRead() const
{
    for (const auto& [name, value] : Values_)
        if (!Read_.contains(name))
            Reader_.Fail(
                QString::fromUtf8(Msg("невідомий атрибут %1", "неизвестный атрибут %1")).arg(name));
}

void TTemplateReader::Fail(const QString& detail) const
{
    QString where = QString::fromUtf8(Msg("рядок %1: ", "строка %1: ")).arg(Xml_.lineNumber());
    throw TolvantaError((where + detail).toStdString());
}

void TTemplateReader::FailValue(const QString& attribute, const QString& value) const
{
    Fail(QString::fromUtf8(Msg("невідоме значення %1=\"%2\"", "неизвестное значение %1=\"%2\""))
             .arg(attribute, value));
}

std::vector<std::unique_ptr<TReportPage>> TTemplateReader::Read()
{
    std::vector<std::unique_ptr<TReportPage>> pages;
    if (!Xml_.readNextStartElement() || Xml_.name() != u"report")
        Fail(Xml_.hasError() ? Xml_.errorString()
                             : QString::fromUtf8(Msg("очікувався елемент <report>",
                                                     "ожидался элемент <report>")));
    TAttributes(*this, Xml_.attributes()).CheckAllRead();
    while (Xml_.readNextStartElement()) {
        if (Xml_.name() == u"style")
            ReadStyle();
        else if (Xml_.name() == u"page")
            pages.push_back(ReadPage());
        else
            Fail(QString::fromUtf8(Msg("невідомий елемент <%1>", "неизвестный элемент <%1>"))
                     .arg(Xml_.name()));
    }
    if (Xml_.hasError())
        Fail(Xml_.errorString());
    if (pages.empty())
        Fail(QString::fromUtf8(
            Msg("шаблон не містить жодної сторінки", "шаблон не содержит ни одной страницы")));
    return pages;
}

void TTemplateReader::SkipToEnd()
{
    if (Xml_.readNextStartElement())
        Fail(QString::fromUtf8(Msg("невідомий елемент <%1>", "неизвестный элемент <%1>"))
                 .arg(Xml_.name()));
    if (Xml_.hasError())
        Fail(Xml_.errorString());
}

void TTemplateReader::ReadStyle()
{
    TAttributes attributes(*this, Xml_.attributes());
    QString name = attributes.Text("name");
    Styles_[name] = ReadTextStyle(attributes);
    attributes.CheckAllRead();
    SkipToEnd();
}

TTextStyle TTemplateReader::ReadTextStyle(TAttributes& attributes)
{
    TTextStyle style;
    if (attributes.Has("style")) {
        QString name = attributes.Text("style");
        auto it = Styles_.find(name);
        if (it == Styles_.end())
            FailValue("style", name);
        style = it->second;
    }
    style.Family = attributes.Text("font", style.Family);
    style.PointSize = attributes.Number("size", style.PointSize);
    style.Bold = attributes.Flag("bold", style.Bold);
    style.Italic = attributes.Flag("italic", style.Italic);
    style.Underline = attributes.Flag("underline", style.Underline);
    if (attributes.Has("color")) {
        style.Color = QColor(attributes.Text("color"));
        if (!style.Color.isValid())
            FailValue("color", attributes.Text("color"));
    }
    Qt::Alignment horizontal =
        attributes.Choice("align", HorizontalAlignments, style.Align & Qt::AlignHorizontal_Mask);
    Qt::Alignment vertical =
        attributes.Choice("valign", VerticalAlignments, style.Align & Qt::AlignVertical_Mask);
    style.Align = horizontal | vertical;
    style.WordWrap = attributes.Flag("wrap", style.WordWrap);
    style.Padding = attributes.Number("padding", style.Padding);
    return style;
}

std::unique_ptr<TReportPage> TTemplateReader::ReadPage()
{
    auto page = std::make_unique<TReportPage>();
    TAttributes attributes(*this, Xml_.attributes());
    page->Name = ReadObjectName(attributes);
    page->Orientation = attributes.Choice("orientation", Orientations, QPageLayout::Portrait);
    QMarginsF& m = page->Margins;
    m.setLeft(attributes.Number("left", m.left()));
    m.setTop(attributes.Number("top", m.top()));
    m.setRight(attributes.Number("right", m.right()));
    m.setBottom(attributes.Number("bottom", m.bottom()));
    attributes.CheckAllRead();
    while (Xml_.readNextStartElement()) {
        if (Xml_.name() != u"band")
            Fail(QString::fromUtf8(Msg("невідомий елемент <%1>", "неизвестный элемент <%1>"))
                     .arg(Xml_.name()));
        TAttributes bandAttributes(*this, Xml_.attributes());
        TBandKind kind = BandKind(bandAttributes);
        if (kind == TBandKind::PageHeader && !page->PageHeader)
            page->PageHeader = ReadBand(kind);
        else if (kind == TBandKind::ReportTitle || kind == TBandKind::MasterData)
            page->Bands.push_back(ReadBand(kind));
        else
            FailValue("kind", bandAttributes.Text("kind"));
    }
    if (Xml_.hasError())
        Fail(Xml_.errorString());
    return page;
}

TBandKind TTemplateReader::BandKind(TAttributes& attributes)
{
    if (!attributes.Has("kind"))
        FailValue("kind", "");
    return attributes.Choice("kind", BandKinds, TBandKind::MasterData);
}

std::unique_ptr<TReportBand> TTemplateReader::ReadBand(TBandKind kind)
{
    auto band = std::make_unique<TReportBand>();
    band->Kind = kind;
    TAttributes attributes(*this, Xml_.attributes());
    attributes.Text("kind");
    band->Name = ReadObjectName(attributes);
    band->Height = attributes.Number("height", 0);
    if (kind == TBandKind::MasterData || kind == TBandKind::DetailData) {
        band->Dataset = attributes.Text("dataset");
        band->PrintIfEmpty = attributes.Flag("printIfEmpty", false);
    }
    attributes.CheckAllRead();
    while (Xml_.readNextStartElement())
        ReadBandChild(*band);
    if (Xml_.hasError())
        Fail(Xml_.errorString());
    return band;
}

void TTemplateReader::ReadBandChild(TReportBand& band)
{
    if (Xml_.name() == u"memo") {
        band.Objects.push_back(ReadMemo());
        return;
    }
    if (Xml_.name() == u"picture") {
        band.Objects.push_back(ReadPicture());
        return;
    }
    if (Xml_.name() == u"crosstab") {
        band.Objects.push_back(ReadCrossTab());
        return;
    }
    if (Xml_.name() != u"band")
        Fail(QString::fromUtf8(Msg("невідомий елемент <%1>", "неизвестный элемент <%1>"))
                 .arg(Xml_.name()));
    bool dataBand = band.Kind == TBandKind::MasterData || band.Kind == TBandKind::DetailData;
    TAttributes attributes(*this, Xml_.attributes());
    TBandKind kind = BandKind(attributes);
    if (dataBand && kind == TBandKind::Header && !band.HeaderBand)
        band.HeaderBand = ReadBand(kind);
    else if (dataBand && kind == TBandKind::Footer && !band.FooterBand)
        band.FooterBand = ReadBand(kind);
    else if (dataBand && kind == TBandKind::DetailData)
        band.Details.push_back(ReadBand(kind));
    else
        FailValue("kind", attributes.Text("kind"));
}

QString TTemplateReader::ReadObjectName(TAttributes& attributes)
{
    QString name = attributes.Text("name");
    if (name.isEmpty())
        return name;
    if (Names_.contains(name))
        Fail(QString::fromUtf8(Msg("ім'я \"%1\" вже використано", "имя \"%1\" уже использовано"))
                 .arg(name));
    Names_.insert(name);
    return name;
}

QRectF TTemplateReader::ReadBounds(TAttributes& attributes)
{
    return QRectF(attributes.Number("x", 0), attributes.Number("y", 0),
                  attributes.Number("width", 0), attributes.Number("height", 0));
}

// "none", "all" or a list of sides such as "left top right".
int TTemplateReader::ReadFrameSides(const QString& text) const
{
    static const std::map<QString, int> sides = {
        {"none", 0},          {"all", TFrame::All},     {"left", TFrame::Left},
        {"top", TFrame::Top}, {"right", TFrame::Right}, {"bottom", TFrame::Bottom}};
    int result = 0;
    for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
        auto it = sides.find(word);
        if (it == sides.end())
            FailValue("frame", text);
        result |= it->second;
    }
    return result;
}

std::unique_ptr<TReportObject> TTemplateReader::ReadMemo()
{
    auto memo = std::make_unique<TReportMemo>();
    TAttributes attributes(*this, Xml_.attributes());
    memo->Name = ReadObjectName(attributes);
    memo->Bounds = ReadBounds(attributes);
    memo->Style = ReadTextStyle(attributes);
    memo->Frame.Sides = ReadFrameSides(attributes.Text("frame", "none"));
    memo->Frame.Width = attributes.Number("frameWidth", 1);
    if (attributes.Has("fill")) {
        memo->Fill = QColor(attributes.Text("fill"));
        if (!memo->Fill.isValid())
            FailValue("fill", attributes.Text("fill"));
    }
    memo->Stretch = attributes.Choice("stretch", Stretches, TReportMemo::TStretch::None);
    memo->AutoWidth = attributes.Flag("autoWidth", false);
    memo->Follow = attributes.Text("follow");
    memo->AlignLeft = attributes.Text("alignLeft");
    attributes.CheckAllRead();
    memo->SetTemplateText(Xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement));
    if (Xml_.hasError())
        Fail(Xml_.errorString());
    return memo;
}

std::unique_ptr<TReportObject> TTemplateReader::ReadPicture()
{
    auto picture = std::make_unique<TReportPicture>();
    TAttributes attributes(*this, Xml_.attributes());
    picture->Name = ReadObjectName(attributes);
    picture->Bounds = ReadBounds(attributes);
    picture->Center = attributes.Flag("center", false);
    picture->Shrink = attributes.Flag("shrink", false);
    attributes.CheckAllRead();
    SkipToEnd();
    return picture;
}

std::unique_ptr<TReportObject> TTemplateReader::ReadCrossTab()
{
    auto table = std::make_unique<TReportCrossTab>();
    TAttributes attributes(*this, Xml_.attributes());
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

std::vector<std::unique_ptr<TReportPage>> ReadReportTemplate(QIODevice& in)
{
    return TTemplateReader(in).Read();
}

} // namespace tolvanta
