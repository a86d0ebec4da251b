#pragma once

#include <QPair>
#include <QString>
#include <QVector>

#include <optional>

namespace kontavo::report {

// Which pages of a laid-out report go to the output.
class PageSelection
{
public:
    PageSelection() = default; // every page
    static PageSelection range(int from, int to);
    // A list typed by the user: "3", "1,3", "2-5", "1, 4-6"; nothing for anything else.
    static std::optional<PageSelection> parse(const QString &text);

    bool isAll() const { return m_all; }
    // The chosen pages that exist, numbered from 1, ascending, each once.
    QVector<int> pagesOf(int pageCount) const;

private:
    bool m_all = true;
    QVector<QPair<int, int>> m_ranges;
};

enum class Destination { Printer, Preview, File };
enum class FileFormat { Pdf, Html, Rtf, Text };

// The caption of a format in the print options ("Adobe Acrobat (PDF)") and its extension.
QString fileFormatCaption(FileFormat format);
QString fileFormatExtension(FileFormat format);
const QVector<FileFormat> &fileFormats();

// What the print options dialog returns.
struct PrintOptions
{
    Destination destination = Destination::Preview;
    QString printerName;
    int copies = 1;
    bool collate = true;
    bool duplex = false;
    QString fileName;
    FileFormat format = FileFormat::Pdf;
    PageSelection pages;
};

} // namespace kontavo::report
