#pragma once

#include "app/report/model.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QRectF>

#include <vector>

namespace kontavo::report {

class RowSource;

// One thing drawn on a page, with its text already computed. Coordinates are millimetres
// from the paper's top-left corner; a line runs from rect.topLeft() to rect.bottomRight(); a
// picture is stretched into its rect.
struct PlacedItem
{
    enum class Kind { Text, Line, Box, Picture };
    Kind kind = Kind::Text;
    QRectF rect;
    QString text;
    FontSpec font;
    Align align = Align::Left;
    double thickness = 0;
    QString fill;
    QByteArray image; // Picture: the encoded image (BMP, PNG, JPEG)
    QString band; // the names it came from, for exports and tests
    QString item;
};

struct DocumentPage
{
    std::vector<PlacedItem> items;
};

// A report laid out on pages: the plain result every output draws or writes.
struct Document
{
    QString reportName;
    QString title; // for the metadata of the files written
    PageSetup page;
    std::vector<DocumentPage> pages;

    int pageCount() const { return int(pages.size()); }
};

struct LayoutInput
{
    const Report *report = nullptr;
    NumberStyle numbers;
    QHash<QString, QString> parameters;            // by lower-case name
    QHash<QString, const RowSource *> connections; // by lower-case name
    QDateTime now;
};

// Flows the bands down the pages: page header and footer on every page, group headers and
// footers where their keys change (an outer change closes and opens the inner groups too),
// one detail per row of the main connection, the summary at the end, and the page numbers
// once the number of pages is known. Throws ReportError for a connection that is not bound,
// an unknown column, or a band taller than the page.
Document layoutReport(const LayoutInput &input);

} // namespace kontavo::report
