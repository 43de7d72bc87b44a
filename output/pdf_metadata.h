#pragma once
// The document information of a PDF file: the writer of this Qt version sets only a title
// and a creator, and a report names its author and subject too. The file is PDF/A-1b, whose
// XMP metadata must say the same as the information dictionary.

#include <QByteArray>
#include <QDateTime>
#include <QString>

class QPdfWriter;

namespace tolvanta {

struct PdfMetadata {
    QString Title;
    QString Author;
    QString Subject;
    QString Creator;
};

// Makes the writer write PDF/A-1b with XMP metadata of the fields, created at the time.
void PreparePdfWriter(QPdfWriter& writer, const PdfMetadata& metadata, const QDateTime& created);

// Appends to a PDF that a writer prepared so has finished an incremental update whose
// information dictionary holds the same fields, with the writer's producer. Leaves a text
// that is no PDF of that writer unchanged.
void AppendPdfInfo(QByteArray& pdf, const PdfMetadata& metadata, const QDateTime& created);

} // namespace tolvanta
