/*
 * Turns a loaded report template into prepared sheets and outputs them. LoadFromFile reads the
 * pages and indexes their named objects. Prepare walks the bands of each visible page through a
 * PageFlow, laying each band out with Evaluate, which fills bracketed variables through
 * OnGetValue, and with OnBeforePrint refilling the cross tables; NumberPages then fills in the
 * page numbers. Print and ExportPdf paint m_prepared, so they show nothing new until Prepare has
 * run, and every data source a band names must be in m_datasets, or Dataset throws.
 */
#include "output/report.h"

#include "model/errors.h"
#include "model/language.h"
#include "output/report_page_flow.h"
#include "output/report_painter.h"
#include "output/report_preview.h"
#include "output/report_template_reader.h"
#include "ui/dialogs.h"

#include <QBuffer>
#include <QFile>
#include <QPdfWriter>
#include <QRegularExpression>

#include <optional>

namespace tolvanta {

namespace {

QString Localized(bool ukrainian, const char* uk, const char* ru)
{
    return QString::fromUtf8(Msg(ukrainian, uk, ru));
}

// The fewest rows of a table a sheet may begin or end with.
constexpr int kKeptRows = 3;

} // namespace

bool BandedReport::LoadFromFile(const QString& path)
{
    // Everything is cleared first, so a failed load leaves an empty report: a missing file returns
    // false, while one that cannot be opened or parsed throws with its path in the message.
    m_pages.clear();
    m_objects.clear();
    m_prepared.clear();
    QFile file(path);
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly))
        throw TolvantaError(Localized(m_ukrainian, "Не вдалося прочитати шаблон звіту \"%1\": %2",
                                      "Не удалось прочитать шаблон отчета \"%1\": %2")
                                .arg(path, file.errorString())
                                .toStdString());
    try {
        m_pages = ReadReportTemplate(file, m_ukrainian);
    } catch (const TolvantaError& e) {
        throw TolvantaError(Localized(m_ukrainian, "Шаблон звіту \"%1\" пошкоджено: %2",
                                      "Шаблон отчета \"%1\" поврежден: %2")
                                .arg(path, QString::fromStdString(ErrorText(e, m_ukrainian)))
                                .toStdString());
    }
    for (const auto& page : m_pages) {
        for (const ReportBand* band : {page->PageHeader.get(), page->PageFooter.get()})
            if (band)
                IndexObjects(*band);
        for (const auto& band : page->Bands)
            IndexObjects(*band);
    }
    return true;
}

void BandedReport::IndexObjects(const ReportBand& band)
{
    // A later object of the same name replaces an earlier one in the index.
    for (const auto& object : band.Objects)
        if (!object->Name.isEmpty())
            m_objects[object->Name] = object.get();
    for (const ReportBand* child : {band.HeaderBand.get(), band.FooterBand.get()})
        if (child)
            IndexObjects(*child);
    for (const auto& detail : band.Details)
        IndexObjects(*detail);
}

ReportObject* BandedReport::FindObject(const QString& name) const
{
    auto it = m_objects.find(name);
    return it == m_objects.end() ? nullptr : it->second;
}

ReportDataset& BandedReport::Dataset(const QString& name) const
{
    auto it = m_datasets.find(name);
    if (it == m_datasets.end())
        throw TolvantaError(Localized(m_ukrainian,
                                      "Шаблон звіту називає невідоме джерело даних \"%1\".",
                                      "Шаблон отчета называет неизвестный источник данных \"%1\".")
                                .arg(name)
                                .toStdString());
    return *it->second;
}

QString BandedReport::Evaluate(const QString& text, bool& pageNumbers) const
{
    // A variable is a bracketed name without inner brackets; the text between matches is copied as
    // is.
    static const QRegularExpression variable(R"(\[([^\[\]]+)\])");
    QString result;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : variable.globalMatch(text)) {
        result += text.mid(done, match.capturedStart() - done);
        done = match.capturedEnd();
        QString name = match.captured(1);
        QString value = match.captured(0);
        // A name that OnGetValue leaves unchanged, or any name when there is no callback, stays in
        // the text with its brackets. Page variables stay too and only set the flag, which is
        // never cleared here: "[Page#] of [TotalPages#]" comes back unchanged with pageNumbers
        // true.
        if (name == "Date")
            value = m_date.date().toString("dd.MM.yyyy");
        else if (name == "Page#" || name == "TotalPages#")
            pageNumbers = true;
        else if (OnGetValue)
            OnGetValue(name, value);
        result += value;
    }
    return result + text.mid(done);
}

BandFrame BandedReport::Layout(const ReportBand& band, double width)
{
    for (const auto& object : band.Objects) {
        if (object->Kind() != ObjectKind::CrossTab)
            continue;
        auto& table = static_cast<ReportCrossTab&>(*object);
        // Each layout of a band empties and refills its cross tables, so each record gets a table
        // of its own data.
        table.Clear();
        if (OnBeforePrint)
            OnBeforePrint(table);
    }
    return LayoutBand(band, width, [this](const QString& text, bool& pageNumbers) {
        return Evaluate(text, pageNumbers);
    });
}

// A band without a data source prints once; with one, once per record, each record followed
// by its detail bands; the header keeps with the first record and opens every further sheet.
void BandedReport::PrintDataBand(const ReportBand& band, PageFlow& flow, double width)
{
    if (!band.Dataset.isEmpty() && band.HeaderBand && band.Details.empty()) {
        PrintTable(band, flow, width);
        return;
    }
    ReportDataset* dataset = band.Dataset.isEmpty() ? nullptr : &Dataset(band.Dataset);
    std::optional<BandFrame> header;
    bool any = false;
    if (dataset)
        dataset->First();
    // Without a data source the loop runs once, ended by any; with one it runs until the last
    // record.
    while (dataset ? !dataset->Eof() : !any) {
        BandFrame row = Layout(band, width);
        if (!any && band.HeaderBand) {
            header = Layout(*band.HeaderBand, width);
            // Reserving room for the header and the first row together keeps the header from
            // ending a sheet alone; the pushed copy opens each further sheet until it is popped
            // after the last record.
            flow.KeepSpace(header->Height + row.Height);
            flow.Place(*header);
            flow.PushRepeated(*header);
        }
        flow.Place(std::move(row));
        for (const auto& detail : band.Details)
            PrintDataBand(*detail, flow, width);
        any = true;
        if (dataset)
            dataset->Next();
    }
    if (header)
        flow.PopRepeated();
    // An empty source prints its header only when PrintIfEmpty is set, and its footer likewise.
    if (!any && band.PrintIfEmpty && band.HeaderBand)
        flow.Place(Layout(*band.HeaderBand, width));
    if (band.FooterBand && (any || band.PrintIfEmpty))
        flow.Place(Layout(*band.FooterBand, width));
}

// A data band with a header and without details prints as a table whose rows are all laid out
// before any is placed, so that a sheet never ends with fewer than kKeptRows of them above the cut
// or begins with fewer below it: a shorter table is kept whole with its header and footer, a longer
// one keeps its first rows with the header and its last rows with the footer.
void BandedReport::PrintTable(const ReportBand& band, PageFlow& flow, double width)
{
    ReportDataset& dataset = Dataset(band.Dataset);
    std::vector<BandFrame> rows;
    std::optional<BandFrame> header;
    for (dataset.First(); !dataset.Eof(); dataset.Next()) {
        rows.push_back(Layout(band, width));
        // The header is laid out once, while the first record is current.
        if (!header && band.HeaderBand)
            header = Layout(*band.HeaderBand, width);
    }
    if (rows.empty()) {
        if (band.PrintIfEmpty && band.HeaderBand)
            flow.Place(Layout(*band.HeaderBand, width));
        if (band.PrintIfEmpty && band.FooterBand)
            flow.Place(Layout(*band.FooterBand, width));
        return;
    }
    std::optional<BandFrame> footer;
    if (band.FooterBand)
        footer = Layout(*band.FooterBand, width);
    const int n = int(rows.size());
    auto height = [&rows](int from, int to) {
        double sum = 0;
        for (int r = from; r < to; ++r)
            sum += rows[r].Height;
        return sum;
    };
    const double headerHeight = header ? header->Height : 0;
    const double footerHeight = footer ? footer->Height : 0;
    // With kKeptRows at 3, a table of 4 rows asks for its header, all 4 rows and its footer
    // together; one of 10 rows asks for the header and rows 0 to 2, and at row 7 for rows 7 to 9
    // and the footer.
    flow.KeepSpace(headerHeight +
                   (n < 2 * kKeptRows ? height(0, n) + footerHeight : height(0, kKeptRows)));
    if (header) {
        flow.Place(*header);
        flow.PushRepeated(*header);
    }
    for (int r = 0; r < n; ++r) {
        if (n >= 2 * kKeptRows && r == n - kKeptRows)
            flow.KeepSpace(height(r, n) + footerHeight);
        flow.Place(std::move(rows[r]));
    }
    if (header)
        flow.PopRepeated();
    if (footer)
        flow.Place(std::move(*footer));
}

void BandedReport::Prepare()
{
    m_prepared.clear();
    // Taken once per run, for [Date] and for the PDF's creation time.
    m_date = QDateTime::currentDateTime();
    PageFlow flow(m_prepared);
    for (const auto& page : m_pages) {
        if (!page->Visible)
            continue;
        double width = page->LayoutSize(m_paper).width();
        auto layout = [&](const std::unique_ptr<ReportBand>& band) {
            return band ? Layout(*band, width) : BandFrame{};
        };
        flow.BeginPage(*page, m_paper, layout(page->PageHeader), layout(page->PageFooter));
        for (const auto& band : page->Bands)
            PrintDataBand(*band, flow, width);
    }
    // Numbering comes last, since the total is known only once every sheet is prepared.
    NumberPages();
}

void BandedReport::NumberPages()
{
    QString total = QString::number(m_prepared.size());
    for (size_t i = 0; i < m_prepared.size(); ++i) {
        for (PreparedItem& item : m_prepared[i].Items) {
            if (!item.PageNumbers)
                continue;
            for (QString& line : item.Lines)
                line.replace("[Page#]", QString::number(i + 1)).replace("[TotalPages#]", total);
            item.PageNumbers = false;
        }
    }
}

void BandedReport::Print(QPagedPaintDevice& device) const
{
    PaintReport(m_prepared, device);
}

void BandedReport::ExportPdf(const QString& path) const
{
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        // The writer and the buffer end with this block, before the information dictionary is
        // appended to the finished bytes.
        QPdfWriter writer(&buffer);
        PreparePdfWriter(writer, m_metadata, m_date);
        Print(writer);
    }
    AppendPdfInfo(pdf, m_metadata, m_date);
    QFile file(path);
    // Failing to open, writing fewer bytes than the PDF holds, or a failed flush each throws with
    // the file's error text.
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.flush())
        throw TolvantaError(Localized(m_ukrainian, "Не вдалося записати файл \"%1\": %2",
                                      "Не удалось записать файл \"%1\": %2")
                                .arg(path, file.errorString())
                                .toStdString());
}

void BandedReport::ShowPreview(QWidget* parent) const
{
    ReportPreview preview(*this, parent);
    // The preview runs modally and is destroyed on return.
    ExecModal(preview);
}

} // namespace tolvanta
