#pragma once

#include "app/report/layout.h"

#include <QVector>

class QPagedPaintDevice;
class QPainter;

namespace kontavo::report {

// Draws one laid-out page; `dotsPerMm` converts the layout's millimetres to the device.
void paintPage(QPainter &painter, const DocumentPage &page, double dotsPerMm);

// Sets the device's paper to the document's, with no margins (the layout holds them), and
// draws the given pages (numbered from 1), one device page each. Serves QPdfWriter and
// QPrinter alike; a printer must be in full-page mode so the origin is the paper's corner.
void paintDocument(const Document &document, QPagedPaintDevice &device, const QVector<int> &pages);

// Writes the pages as a PDF file. Throws ReportError when the file cannot be written.
void writePdf(const Document &document, const QString &path, const QVector<int> &pages);

} // namespace kontavo::report
