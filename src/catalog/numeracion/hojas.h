#pragma once

#include "app/report/layout.h"

#include <QString>

namespace kontavo::catalog {

// Blank sheets numbered for an official book: each carries the company code, the book code
// and its page number, on one line at the top.
struct HojasNumeradas
{
    QString compania;
    QString libro;
    int desde = 0;
    int hasta = 0;

    // Company and book given, and a range of page numbers from 1 with the last not before the
    // first.
    bool consistente() const;
    // "Numeración hojas " + company + "-" + book: the print job's and the file's title.
    QString titulo() const;
    // The page number as printed: four digits with leading zeros (longer numbers in full).
    static QString numeroPagina(int page);
};

// The sheets laid out in millimetres on paper of the given size (portrait): the company code
// near the left edge, the book code two thirds across the free width, the page number ending
// near the right edge, all on one baseline near the top.
report::Document documentoHojas(const HojasNumeradas &hojas, double paperWidthMm = 215.9,
                                double paperHeightMm = 279.4);

} // namespace kontavo::catalog
