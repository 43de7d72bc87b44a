/*
 * Gives a report's PDF its title, author, subject and creator twice. PreparePdfWriter, called
 * before painting, sets the writer to PDF/A-1b and hands it an XMP packet of the fields.
 * AppendPdfInfo, called on the finished bytes, adds an information dictionary with the same fields
 * through an incremental update. Both take the same creation time and producer text, so the two
 * records agree.
 */
#include "output/pdf_metadata.h"

#include <QPdfWriter>
#include <QRegularExpression>

namespace tolvanta {

namespace {

QString Producer()
{
    // The producer names the Qt library found at run time, in the XMP packet and in the dictionary
    // alike.
    return QString("Qt ") + qVersion();
}

QString XmlEscaped(const QString& text)
{
    // Escapes &, <, > and the double quote; the quote matters because Creator and Producer go into
    // double-quoted attributes.
    return text.toHtmlEscaped();
}

// The element around the text, nothing for an empty text: the information dictionary then
// has no entry either.
QString Optional(const char* element, const QString& text)
{
    return text.isEmpty() ? QString() : QString(element).arg(XmlEscaped(text));
}

// A text string of the information dictionary: UTF-16BE with its byte order mark, in hex.
QByteArray PdfText(const QString& text)
{
    QByteArray bytes("\xFE\xFF", 2);
    for (QChar c : text) {
        // Each QChar is one UTF-16 unit, written high byte first, so a character outside the basic
        // plane goes as its two surrogates; "A" becomes <feff0041>.
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return '<' + bytes.toHex() + '>';
}

// The last match of a trailer entry, captured.
QByteArray TrailerEntry(const QByteArray& trailer, const char* pattern)
{
    const QRegularExpression entry(pattern);
    // Read as Latin-1, each byte maps to one character and toLatin1 returns the bytes unchanged;
    // the text starts at the last trailer keyword, so the first match comes from the final
    // trailer.
    QRegularExpressionMatch match = entry.match(QString::fromLatin1(trailer));
    return match.hasMatch() ? match.captured(1).toLatin1() : QByteArray();
}

} // namespace

void PreparePdfWriter(QPdfWriter& writer, const PdfMetadata& metadata, const QDateTime& created)
{
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    writer.setTitle(metadata.Title);
    writer.setCreator(metadata.Creator);
    const QString date = created.toUTC().toString(Qt::ISODate);
    // The multi-argument arg fills every placeholder in one pass, so a % sign inside a field is
    // not taken as a placeholder; %5 appears twice, making the creation and modification dates
    // equal, both in UTC like the dictionary's CreationDate.
    const QString xmp =
        QString("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
                "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
                "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n"
                "%2%3"
                "</rdf:Description>\n"
                "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" "
                "xmp:CreatorTool=\"%4\" xmp:CreateDate=\"%5\" xmp:ModifyDate=\"%5\"/>\n"
                "<rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" "
                "pdf:Producer=\"%6\"/>\n"
                "<rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\" "
                "pdfaid:part=\"1\" pdfaid:conformance=\"B\"/>\n"
                "</rdf:RDF>\n"
                "</x:xmpmeta>\n"
                "<?xpacket end='w'?>")
            .arg(XmlEscaped(metadata.Title),
                 Optional("<dc:creator><rdf:Seq><rdf:li>%1</rdf:li></rdf:Seq></dc:creator>\n",
                          metadata.Author),
                 Optional("<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li>"
                          "</rdf:Alt></dc:description>\n",
                          metadata.Subject),
                 XmlEscaped(metadata.Creator), date,
                 XmlEscaped(Producer()));
    writer.setDocumentXmpMetadata(xmp.toUtf8());
}

// The update adds one object, the new dictionary, and a cross-reference section for it; its
// trailer points back to the writer's and keeps the root and the file identifier.
void AppendPdfInfo(QByteArray& pdf, const PdfMetadata& metadata, const QDateTime& created)
{
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    // Without a trailer the bytes stay unchanged, as they also do when /Size, /Root or startxref
    // is missing.
    if (trailerAt < 0)
        return;
    const QByteArray trailer = pdf.mid(trailerAt);
    const QByteArray size = TrailerEntry(trailer, R"(/Size\s+(\d+))");
    const QByteArray root = TrailerEntry(trailer, R"(/Root\s+(\d+\s+\d+\s+R))");
    const QByteArray id = TrailerEntry(trailer, R"(/ID\s*(\[[^\]]*\]))");
    const QByteArray previous = TrailerEntry(trailer, R"(startxref\s+(\d+))");
    if (size.isEmpty() || root.isEmpty() || previous.isEmpty())
        return;
    // /Size is one past the highest object number, so it names the new object: /Size 12 gives
    // object 12 and a new /Size of 13.
    const int object = size.toInt();
    // The object must begin a line of its own, and objectAt must be its exact byte offset for the
    // cross-reference entry.
    if (!pdf.endsWith('\n'))
        pdf.append('\n');
    const qsizetype objectAt = pdf.size();
    pdf.append(QByteArray::number(object) + " 0 obj\n<<\n");
    const std::pair<const char*, QString> entries[] = {
        {"Title", metadata.Title},     {"Author", metadata.Author},
        {"Subject", metadata.Subject}, {"Creator", metadata.Creator},
        {"Producer", Producer()},
    };
    for (const auto& [key, text] : entries)
        if (!text.isEmpty())
            pdf.append(QByteArray("/") + key + ' ' + PdfText(text) + '\n');
    pdf.append("/CreationDate (D:" + created.toUTC().toString("yyyyMMddHHmmss").toLatin1() +
               "Z)\n>>\nendobj\n");
    const qsizetype xrefAt = pdf.size();
    // One subsection with one entry: a 10-digit zero-padded offset, generation 00000 and n for in
    // use, 20 bytes with the line end.
    pdf.append("xref\n" + QByteArray::number(object) + " 1\n" +
               QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n");
    pdf.append("trailer\n<<\n/Size " + QByteArray::number(object + 1) + "\n/Root " + root +
               "\n/Info " + QByteArray::number(object) + " 0 R\n");
    if (!id.isEmpty())
        pdf.append("/ID " + id + '\n');
    // /Prev chains to the writer's cross-reference section at the old startxref offset, and the
    // new startxref points to the section just written.
    pdf.append("/Prev " + previous + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) +
               "\n%%EOF\n");
}

} // namespace tolvanta
