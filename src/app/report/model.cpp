/*
 * Resolves a font by overlaying a patch on a base, derives the text column count and paper sizes,
 * and looks up reports, bands and items by name ignoring case, returning the first match in
 * declaration order.
 */
#include "app/report/model.h"

#include <cmath>

namespace kontavo::report {

// Each field the patch sets replaces the base's and each unset one keeps it, so a patch holding
// only size 10 turns an 8-point bold base into a 10-point bold font.
FontSpec FontPatch::applyTo(FontSpec base) const
{
    if (family)
        base.family = *family;
    if (size)
        base.size = *size;
    if (bold)
        base.bold = *bold;
    if (italic)
        base.italic = *italic;
    if (underline)
        base.underline = *underline;
    return base;
}

// For A4 portrait with 10 mm margins the printable width is 190, and 190 / 1.5 = 126.7 rounds to
// 127 columns; any width under 30 mm gives the floor of 20.
int PageSetup::columnsForText() const
{
    if (textColumns > 0)
        return textColumns;
    // About 1.5 mm a character: the density of an 8-point listing.
    return qMax(20, int(std::lround(printableWidth() / 1.5)));
}

bool PageSetup::paperSize(const QString &name, double *width, double *height)
{
    struct Paper
    {
        const char16_t *name;
        double width, height;
    };
    static const Paper papers[] = {
        {u"Letter", 215.9, 279.4}, {u"Legal", 215.9, 355.6}, {u"A4", 210, 297},
        {u"A5", 148, 210},         {u"HalfLetter", 139.7, 215.9},
    };
    for (const Paper &p : papers) {
        if (sameName(name, QString::fromUtf16(p.name))) {
            *width = p.width;
            *height = p.height;
            return true;
        }
    }
    return false;
}

// The pointer stays valid only while the bands vector is not resized.
Band *Report::findBand(const QString &name)
{
    for (Band &b : bands)
        if (sameName(b.name, name))
            return &b;
    return nullptr;
}

const Band *Report::findBand(const QString &name) const
{
    // The search only reads, so casting away const does not modify the report.
    return const_cast<Report *>(this)->findBand(name);
}

// Items are searched band by band in order, so when two bands hold an item of the same name, the
// earlier band's item is returned.
Item *Report::findItem(const QString &name)
{
    for (Band &b : bands)
        for (Item &i : b.items)
            if (sameName(i.name, name))
                return &i;
    return nullptr;
}

const Item *Report::findItem(const QString &name) const
{
    return const_cast<Report *>(this)->findItem(name);
}

const Report *Project::findReport(const QString &name) const
{
    for (const Report &r : reports)
        if (sameName(r.name, name))
            return &r;
    return nullptr;
}

QStringList Project::reportNames() const
{
    QStringList names;
    for (const Report &r : reports)
        names << r.name;
    return names;
}

} // namespace kontavo::report
