/*
 * Turns a laid-out Document into drawing on a paint device. paintDocument sets the device's paper
 * from the document's page setup with zero margins, then calls paintPage for each chosen page.
 * paintPage converts each item's millimetre rect to device dots and draws boxes, lines, pictures
 * and text. writePdf runs this on a QPdfWriter at 600 dpi that writes into a QSaveFile, so the
 * target file is replaced only when the commit succeeds. Failures are thrown as ReportError.
 */
#include "app/report/painter.h"

#include "app/report/reporterror.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace kontavo::report {

namespace {

QFont qtFont(const FontSpec &style)
{
    QFont font(style.family);
    // The style hint lets Qt substitute a sans-serif face when the named family is not installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(style.size);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    return font;
}

Qt::Alignment qtAlign(Align align)
{
    switch (align) {
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    case Align::Left: break;
    }
    return Qt::AlignLeft;
}

} // namespace

void paintPage(QPainter &painter, const DocumentPage &page, double dotsPerMm)
{
    // At 600 dpi dotsPerMm is 600 / 25.4 ≈ 23.62, so a rect 10 mm wide becomes about 236 dots
    // wide.
    const auto px = [dotsPerMm](const QRectF &mm) {
        return QRectF(mm.x() * dotsPerMm, mm.y() * dotsPerMm, mm.width() * dotsPerMm, mm.height() * dotsPerMm);
    };
    for (const PlacedItem &item : page.items) {
        const QRectF r = px(item.rect);
        switch (item.kind) {
        case PlacedItem::Kind::Box:
            // A zero thickness draws the box with no frame, and an empty fill leaves it hollow.
            painter.setPen(item.thickness > 0 ? QPen(Qt::black, item.thickness * dotsPerMm) : QPen(Qt::NoPen));
            painter.setBrush(item.fill.isEmpty() ? QBrush(Qt::NoBrush) : QBrush(QColor(item.fill)));
            painter.drawRect(r);
            break;
        case PlacedItem::Kind::Line:
            // Lines are never thinner than 0.05 mm, so a zero thickness still shows; the flat cap
            // keeps the ends at the rect's corners.
            painter.setPen(QPen(Qt::black, qMax(item.thickness, 0.05) * dotsPerMm, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        case PlacedItem::Kind::Picture: {
            QImage image;
            // Image data that fails to decode draws nothing and raises no error.
            if (image.loadFromData(item.image))
                painter.drawImage(r, image);
            break;
        }
        case PlacedItem::Kind::Text: {
            if (item.text.isEmpty())
                break;
            const QFont font = qtFont(item.font);
            painter.setFont(font);
            painter.setPen(Qt::black);
            QString text = item.text;
            // Names are cut to their column; figures are never cut, a wrong figure is worse.
            if (item.align != Align::Right) {
                // The metrics are taken for the painter's device, so widths are measured in the
                // same dots as r.
                const QFontMetricsF metrics(font, painter.device());
                text = metrics.elidedText(text, Qt::ElideRight, r.width());
            }
            // TextDontClip lets a right-aligned figure, which is not elided, run past its rect
            // instead of being cut off.
            painter.drawText(r, int(qtAlign(item.align) | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip),
                             text);
            break;
        }
        }
    }
}

void paintDocument(const Document &document, QPagedPaintDevice &device, const QVector<int> &pages)
{
    // Page numbers outside 1..pageCount are dropped without an error: {2, 9} on a 5-page document
    // prints only page 2.
    QVector<int> chosen;
    for (int p : pages)
        if (p >= 1 && p <= document.pageCount())
            chosen.append(p);
    if (chosen.isEmpty())
        throw ReportError(QStringLiteral("Ninguna de las páginas elegidas existe: el informe tiene %1.")
                              .arg(document.pageCount()));
    const PageSetup &setup = document.page;
    QPageLayout layout(QPageSize(QSizeF(setup.paperWidth, setup.paperHeight), QPageSize::Millimeter),
                       setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
    // Full-page mode: a printer's unprintable edge must not move the origin off the paper's corner.
    layout.setMode(QPageLayout::FullPageMode);
    device.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QStringLiteral("No se pudo iniciar la impresión del informe \"%1\".").arg(document.reportName));
    painter.setRenderHint(QPainter::Antialiasing);
    // The horizontal logical resolution is used for both axes.
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    bool first = true;
    for (int p : chosen) {
        // newPage goes only between pages; calling it before the first page would leave a blank
        // leading page.
        if (!first)
            device.newPage();
        first = false;
        paintPage(painter, document.pages[size_t(p - 1)], dotsPerMm);
    }
    painter.end();
}

void writePdf(const Document &document, const QString &path, const QVector<int> &pages)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("No se pudo escribir el archivo \"%1\": %2")
                              .arg(QFileInfo(path).absoluteFilePath(), file.errorString()));
    {
        // The inner scope ends the writer's life before the file is committed.
        QPdfWriter writer(&file);
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("Kontavo"));
        writer.setResolution(600);
        paintDocument(document, writer, pages);
    }
    // When paintDocument throws, the QSaveFile is destroyed without a commit, which leaves any
    // existing file at the path unchanged.
    if (!file.commit())
        throw ReportError(QStringLiteral("No se pudo escribir el archivo \"%1\": %2")
                              .arg(QFileInfo(path).absoluteFilePath(), file.errorString()));
}

} // namespace kontavo::report
