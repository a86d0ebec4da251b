#pragma once

#include "app/core/money.h"
#include "vouchers/model/comprobante.h"

#include <QString>
#include <QVector>

namespace kontavo {
class Tfdm;
namespace db {
class Connection;
}
} // namespace kontavo

namespace kontavo::templates {

using vouchers::Comprobante;
using vouchers::Juego;

// One line of a template (PLANTILLA_DETALLE or PLANTILLA_DETALLE_NIIF).
struct LineaPlantilla
{
    int item = 0;
    QString cuenta, nit, proyecto, centro, concepto, referencia, articulo, categoria;
    Money debitos, creditos, base, porcentaje;
};

// A template: its header (PLANTILLA_ENCABEZADO) and both line sets, as stored or as typed.
struct Plantilla
{
    qint64 id = 0;
    QString tipo, prefijo, concepto, referencia;
    QVector<LineaPlantilla> lineas[2];

    QVector<LineaPlantilla> &de(Juego juego) { return lineas[int(juego)]; }
    const QVector<LineaPlantilla> &de(Juego juego) const { return lineas[int(juego)]; }
};

// The template search's criteria; an empty one (or the type "__", "Todos") filters nothing.
struct CriteriosPlantilla
{
    QString tipo, prefijo, concepto, referencia;
    // The column the list is ordered by (one of the result columns); empty: type and prefix.
    QString orden;
};

// The templates of a company: search, read, save and delete, every value bound. No widgets.
class Plantillas
{
public:
    explicit Plantillas(Tfdm &dm) : m_dm(dm) {}

    // The search's statement and its parameters, as the window runs it.
    static QString consulta(const CriteriosPlantilla &c, QVariantHash *parametros);
    // Rows of PLAN_ID, TICO_COD, PRCO_PREF, PLAN_CONCEPTO, PLAN_REFER. Throws DbError.
    QVector<db::Row> busque(const CriteriosPlantilla &c);

    // A stored template; id 0 when it is not there. Throws DbError.
    static Plantilla lea(db::Connection &connection, qint64 id);

    // The header checks of a save: the first one failing, empty when all pass.
    static QString falla(const Plantilla &p);
    // Writes a template: a new one (id 0) takes its identifier from CAMBIE_ID_PLANTILLA, a stored
    // one has its lines replaced. Header and both sets in one transaction, stamped with the
    // session user. A failed check or a refusal writes nothing and says why; the id written, 0
    // when nothing was.
    qint64 grabe(const Plantilla &p);
    // Deletes a template with its lines; `sello` stamps the session user on it first.
    bool borre(qint64 id, bool sello);

private:
    Tfdm &m_dm;
};

// The lines of both sets of a voucher being typed, in template form (the template windows type
// their lines through a voucher, so every line rule is the voucher's).
void tome_lineas(const Comprobante &v, Plantilla &p);

// Pours a template into a voucher being typed (the entry window, the template windows): with
// `ambos` both sets are replaced, otherwise only the Dec. 2649 lines (the edit window). The
// question about the lines on screen is asked first; every field goes through its rule, and a
// line a check refuses stops there with that check's message (false). `conservaItems` keeps
// the stored line numbers (a template opened for editing).
bool aplique_plantilla(Tfdm &dm, Comprobante &v, const Plantilla &p, bool ambos, bool conservaItems = false);
// The same, reading the template first ("No se encontró la plantilla solicitada." when gone).
bool aplique_plantilla(Tfdm &dm, Comprobante &v, qint64 id, bool ambos);

extern const QString kPlantillaNoEncontrada;

} // namespace kontavo::templates
