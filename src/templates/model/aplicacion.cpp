// Pouring a template into a voucher being typed: every field goes through the voucher's own rule,
// in the order a user types a line, and every line is posted through the line checks.
#include "app/session/dm.h"
#include "templates/model/plantilla.h"
#include "vouchers/model/columnas.h"

namespace kontavo::templates {

namespace {

bool copie(Comprobante &v, Juego juego, const LineaPlantilla &l, const QString &conceptoPrevio, bool conservaItem)
{
    const int r = v.agregueLinea(juego);
    if (r < 0)
        return false;
    if (conservaItem && l.item > 0)
        v.setItem(juego, r, l.item);
    if (!v.setCuenta(juego, r, l.cuenta))
        return false; // the account check said why
    if (!l.nit.isEmpty() && !v.setTerceroLinea(juego, r, l.nit))
        return false;
    v.salgaDeTercero(juego, r); // an account that needs a NIT takes the default third party
    if ((!l.proyecto.isEmpty() || !l.centro.isEmpty()) && !v.setCentro(juego, r, l.proyecto, l.centro))
        return false;
    v.setLinea(juego, r, col::CODE_CONCEPTO, conceptoPrevio.isEmpty() ? l.concepto : conceptoPrevio);
    v.setLinea(juego, r, col::CODE_REFER, l.referencia);
    v.setDebito(juego, r, l.debitos);
    v.setCredito(juego, r, l.creditos);
    v.setBase(juego, r, l.base);
    v.setPorcentaje(juego, r, l.porcentaje);
    if (!l.articulo.isEmpty())
        v.setLinea(juego, r, col::ARTI_COD, l.articulo);
    // The template windows keep the category; a voucher does not take it from a template.
    if (conservaItem && !l.categoria.isEmpty())
        v.setCategoria(juego, r, l.categoria);
    return v.posteLinea(juego, r);
}

} // namespace

bool aplique_plantilla(Tfdm &dm, Comprobante &v, const Plantilla &p, bool ambos, bool conservaItems)
{
    Q_UNUSED(dm);
    const QString previo = v.encabezado(col::ENCO_CONCEPTO).toString().trimmed();
    if (!v.limpieParaPlantilla(ambos))
        return false;
    if (previo.isEmpty())
        v.setEncabezado(col::ENCO_CONCEPTO, p.concepto);
    v.setEncabezado(col::ENCO_REFER, p.referencia.isEmpty() ? db::Value() : db::Value(p.referencia));
    v.completeEncabezado();
    for (Juego juego : {Juego::Dec2649, Juego::Niif}) {
        if (!ambos && juego == Juego::Niif)
            break;
        for (const LineaPlantilla &l : p.de(juego))
            if (!copie(v, juego, l, previo, conservaItems))
                return false;
    }
    return true;
}

bool aplique_plantilla(Tfdm &dm, Comprobante &v, qint64 id, bool ambos)
{
    Plantilla p;
    try {
        p = Plantillas::lea(dm.kontavo(), id);
    } catch (const db::DbError &e) {
        dm.ENoManejada(e);
        return false;
    }
    if (p.id == 0) {
        dm.mostrar_error(kPlantillaNoEncontrada);
        return false;
    }
    return aplique_plantilla(dm, v, p, ambos);
}

} // namespace kontavo::templates
