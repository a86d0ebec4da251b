// Running an automatic entry: the window's defaults, then one bound call of REGISTRE_REGIAUTO
// in one transaction.
#include "templates/model/regiauto.h"

#include "app/db/connection.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"
#include "app/session/dm.h"

namespace kontavo::templates {

// Shown by ejecute_regiauto when the concept is blank, before anything reaches the database.
const QString kSinConceptoRegiauto = QStringLiteral("Debe indicar el concepto del comprobante a generar.");

// Binds the trimmed values, opens the procedure's result and reads CONSEC from its first row; with
// no row, or an empty one, the result is 0. The cursor is closed before the commit. Errors from
// the database layer propagate as DbError.
qint64 registre_regiauto(db::Connection &connection, const QString &registro, const QString &ano, int periodo,
                         int dia, const QString &numero, Money porcentaje, const QString &concepto,
                         const QString &referencia, const QString &usuario)
{
    db::Transaction tr(connection);
    db::Statement s(connection, QStringLiteral("select CONSEC from REGISTRE_REGIAUTO(:REGISTRO, :ANO, :PERIODO, :DIA, "
                                               ":NUMERO, :PORCENTAJE, :CONCEPTO, :REFERENCIA, :USUARIO)"));
    s.bindAll({{QStringLiteral("REGISTRO"), registro.trimmed()},
               {QStringLiteral("ANO"), ano.trimmed()},
               {QStringLiteral("PERIODO"), periodo},
               {QStringLiteral("DIA"), dia},
               {QStringLiteral("NUMERO"), numero.trimmed()},
               {QStringLiteral("PORCENTAJE"), QVariant::fromValue(porcentaje)},
               {QStringLiteral("CONCEPTO"), concepto.trimmed().left(60)},
               {QStringLiteral("REFERENCIA"), referencia.trimmed().left(8)},
               {QStringLiteral("USUARIO"), usuario.left(10)}});
    s.open(tr);
    db::Row row;
    qint64 consec = 0;
    if (s.fetch(row) && !row.isEmpty())
        consec = row[0].toLongLong();
    s.closeCursor();
    tr.commit();
    return consec;
}

// Checks run in order (day, percentage, concept) and the first failure is reported and returns 0.
// An empty day means 1; "0", "32" or "x" are refused.
qint64 ejecute_regiauto(Tfdm &dm, const EjecucionRegiauto &e)
{
    const QString dia = e.dia.trimmed().isEmpty() ? QStringLiteral("1") : e.dia.trimmed();
    bool ok = false;
    const int d = dia.toInt(&ok);
    if (!ok || d < 1 || d > 31) {
        dm.mostrar_error(QStringLiteral("El día ") + dia + QStringLiteral(" no es válido."));
        return 0;
    }
    const std::optional<Money> porcentaje = Money::parseTyped(e.porcentaje.trimmed());
    if (!porcentaje) {
        dm.mostrar_error(QStringLiteral("El porcentaje ") + e.porcentaje.trimmed() + QStringLiteral(" no es válido."));
        return 0;
    }
    if (e.concepto.trimmed().isEmpty()) {
        dm.prompter().error(kSinConceptoRegiauto);
        return 0;
    }
    try {
        // The session's period index is passed one higher, so index 0 reaches the procedure as 1.
        return registre_regiauto(dm.kontavo(), e.registro, e.ano, e.periodo + 1, d, e.numero, *porcentaje,
                                 e.concepto, e.referencia, dm.usuario);
    } catch (const db::DbError &error) {
        dm.ManejarError(nullptr, error);
        return 0;
    }
}

} // namespace kontavo::templates
