#pragma once

#include "app/report/layout.h"
#include "app/report/printoptions.h"

#include <QByteArray>
#include <QVector>

namespace kontavo::report {

// Text renderings of a laid-out report, page by page (pages numbered from 1). The items of
// a page that share a line become one line; columns keep the layout's horizontal places.

// Plain text, UTF-8: fixed columns aligned with spaces, horizontal lines as dashes, and a
// form feed between pages.
QString toPlainText(const Document &document, const QVector<int> &pages);
// HTML, UTF-8 and escaped: each page a sheet of the paper's size with every item at its place.
QString toHtml(const Document &document, const QVector<int> &pages);
// RTF for word processors: one paragraph per line with tab stops at the columns, accents
// escaped, a page break between pages.
QByteArray toRtf(const Document &document, const QVector<int> &pages);

// Writes the chosen pages in a format. Throws ReportError when no chosen page exists or the
// file cannot be written; a file is replaced only once it is complete.
void writeDocument(const Document &document, const QString &path, FileFormat format, const PageSelection &pages);

} // namespace kontavo::report
