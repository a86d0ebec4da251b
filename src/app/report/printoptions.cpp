/*
 * Parses and expands page selections and names the output file formats. A PageSelection is either
 * every page or a list of inclusive ranges, and pagesOf turns either form into ascending, unique
 * page numbers clipped to the page count.
 */
#include "app/report/printoptions.h"

#include <QRegularExpression>

#include <algorithm>

namespace kontavo::report {

// Reversed bounds are swapped, so range(5, 2) covers pages 2 to 5.
PageSelection PageSelection::range(int from, int to)
{
    PageSelection s;
    s.m_all = false;
    s.m_ranges.append({qMin(from, to), qMax(from, to)});
    return s;
}

std::optional<PageSelection> PageSelection::parse(const QString &text)
{
    // Each comma-separated part is a single number or a dashed pair, each number at most six
    // digits so toInt cannot overflow, with spaces allowed around them.
    static const QRegularExpression part(QStringLiteral("^\\s*(\\d{1,6})\\s*(?:-\\s*(\\d{1,6})\\s*)?$"));
    PageSelection s;
    s.m_all = false;
    const QStringList parts = text.split(u',');
    // One bad part rejects the whole text; an empty text splits into a single empty part and is
    // rejected too.
    for (const QString &p : parts) {
        const QRegularExpressionMatch m = part.match(p);
        if (!m.hasMatch())
            return std::nullopt;
        const int from = m.captured(1).toInt();
        const int to = m.captured(2).isEmpty() ? from : m.captured(2).toInt();
        // Page 0 and descending pairs such as 5-2 are refused here rather than swapped.
        if (from < 1 || to < from)
            return std::nullopt;
        s.m_ranges.append({from, to});
    }
    return s;
}

QVector<int> PageSelection::pagesOf(int pageCount) const
{
    QVector<int> pages;
    if (m_all) {
        for (int p = 1; p <= pageCount; ++p)
            pages.append(p);
        return pages;
    }
    // A range starting past pageCount adds nothing: "1,3-4,3" on 3 pages collects 1,3,3, which
    // sorting and unique reduce to 1,3.
    for (const auto &[from, to] : m_ranges)
        for (int p = from; p <= qMin(to, pageCount); ++p)
            pages.append(p);
    std::sort(pages.begin(), pages.end());
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
    return pages;
}

const QVector<FileFormat> &fileFormats()
{
    // This order is the order of the format combo box in the print options dialog.
    static const QVector<FileFormat> formats = {FileFormat::Pdf, FileFormat::Html, FileFormat::Rtf, FileFormat::Text};
    return formats;
}

QString fileFormatCaption(FileFormat format)
{
    switch (format) {
    case FileFormat::Pdf: return QStringLiteral("Adobe Acrobat (PDF)");
    case FileFormat::Html: return QStringLiteral("Web Page (HTML)");
    case FileFormat::Rtf: return QStringLiteral("Rich Text Format (RTF)");
    case FileFormat::Text: break;
    }
    return QStringLiteral("Plain Text (TXT)");
}

QString fileFormatExtension(FileFormat format)
{
    switch (format) {
    case FileFormat::Pdf: return QStringLiteral("pdf");
    case FileFormat::Html: return QStringLiteral("html");
    case FileFormat::Rtf: return QStringLiteral("rtf");
    case FileFormat::Text: break;
    }
    return QStringLiteral("txt");
}

} // namespace kontavo::report
