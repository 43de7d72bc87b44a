#pragma once
// The report engine: a layout read from a template file, filled by the program through
// named fields, data sources, variables and cross tables, prepared into sheets, then
// previewed, printed or written as PDF.

#include "output/pdf_metadata.h"
#include "output/prepared_report.h"
#include "output/report_dataset.h"
#include "output/report_objects.h"

#include <QDateTime>
#include <QPagedPaintDevice>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QWidget;

namespace tolvanta {

class PageFlow;
struct BandFrame;

class BandedReport {
  public:
    // Its messages in Ukrainian or Russian.
    explicit BandedReport(bool ukrainian) : m_ukrainian(ukrainian) {}

    // Discards the current layout, then reads the template. False when the file does not
    // exist; a file that cannot be read or is no valid template throws TolvantaError naming
    // the file and the fault.
    bool LoadFromFile(const QString& path);

    ReportObject* FindObject(const QString& name) const;
    template <class T> T* Find(const QString& name) const
    {
        return dynamic_cast<T*>(FindObject(name));
    }

    int PageCount() const { return int(m_pages.size()); }
    ReportPage& Page(int index) const { return *m_pages.at(index); }

    // Registers a data source for the bands that name it; the report does not own it.
    void AddDataset(ReportDataset& dataset) { m_datasets[dataset.Name] = &dataset; }

    // Answers a variable named in square brackets in a template text; a name left alone
    // prints as written.
    std::function<void(const QString& name, QString& value)> OnGetValue;
    // Runs before a cross table is printed, to fill it; the table starts empty.
    std::function<void(ReportCrossTab& table)> OnBeforePrint;

    // The paper the next Prepare lays the sheets out for; A4 unless set.
    void SetPaper(PaperSize paper) { m_paper = paper; }
    PaperSize Paper() const { return m_paper; }

    // What a PDF file names in its document information.
    void SetMetadata(const PdfMetadata& metadata) { m_metadata = metadata; }
    const PdfMetadata& Metadata() const { return m_metadata; }

    // Runs the data sources and lays out every sheet of the visible pages. Throws
    // TolvantaError when a band names a data source that is not registered.
    void Prepare();
    const std::vector<PreparedPage>& PreparedPages() const { return m_prepared; }

    void Print(QPagedPaintDevice& device) const;
    // Writes the prepared sheets as PDF/A-1b with the metadata; throws TolvantaError when the
    // file cannot be written.
    void ExportPdf(const QString& path) const;
    // Shows the prepared sheets modally, with zoom, navigation, printing and saving as PDF.
    void ShowPreview(QWidget* parent) const;

  private:
    void PrintDataBand(const ReportBand& band, PageFlow& flow, double width);
    void PrintTable(const ReportBand& band, PageFlow& flow, double width);
    BandFrame Layout(const ReportBand& band, double width);
    QString Evaluate(const QString& text, bool& pageNumbers) const;
    ReportDataset& Dataset(const QString& name) const;
    void IndexObjects(const ReportBand& band);
    void NumberPages();

    bool m_ukrainian;
    std::vector<std::unique_ptr<ReportPage>> m_pages;
    std::map<QString, ReportObject*> m_objects;
    std::map<QString, ReportDataset*> m_datasets;
    std::vector<PreparedPage> m_prepared;
    QDateTime m_date; // of the last Prepare
    PaperSize m_paper = PaperSize::A4;
    PdfMetadata m_metadata;
};

} // namespace tolvanta
