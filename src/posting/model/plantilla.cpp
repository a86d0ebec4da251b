/*
 * Copies a template's lines for one book into the posting record as typed lines. If that book
 * already has lines, it first asks the user and empties the book on Yes. Copying stops at the
 * first line the record refuses, and the lines added before it stay in the record.
 */
#include "posting/model/plantilla.h"

#include "app/session/dm.h"

namespace kontavo::posting {

bool aplique_plantilla(Tfdm &dm, Contabilizacion &registro, const templates::Plantilla &p, Juego juego)
{
    QVector<int> rows = registro.filas(juego);
    if (!rows.isEmpty()) {
        if (!dm.prompter().question(
                QStringLiteral("Al traer la plantilla perderá los movimientos digitados en el comprobante, Continuar?")))
            return false;
        // Deleting from the last listed row backwards means each removal happens after the rows
        // listed later, so rows still waiting keep their indexes if filas lists them in ascending
        // order.
        for (int i = rows.size() - 1; i >= 0; --i)
            registro.borreLinea(rows[i]);
    }
    for (const templates::LineaPlantilla &l : p.de(juego)) {
        const int r = registro.agregueLinea(juego);
        if (r < 0 || !registro.setCuenta(r, l.cuenta))
            return false;
        if (!l.nit.isEmpty() && !registro.setTercero(r, l.nit))
            return false;
        if ((!l.proyecto.isEmpty() || !l.centro.isEmpty()) && !registro.setCentro(r, l.proyecto, l.centro))
            return false;
        registro.setLinea(r, QStringLiteral("CNDE_CONC"), l.concepto);
        registro.setDebito(r, l.debitos);
        registro.setCredito(r, l.creditos);
        registro.setBase(r, l.base);
        registro.setPorcentaje(r, l.porcentaje);
        // The header concept is overwritten line by line, so it ends up with the last non-empty
        // concept.
        if (!l.concepto.isEmpty())
            registro.setEncabezado(QStringLiteral("CNTB_CONCEPTO"), l.concepto);
        // A refused post returns false with the earlier lines already kept.
        if (!registro.posteLinea(r))
            return false;
    }
    return true;
}

} // namespace kontavo::posting
