/*
 * Reads the withholdings others applied to the company through a stored procedure, and records the
 * received certificates. grabe_recibidos writes one row per type, year and NIT through a single
 * prepared statement inside one transaction.
 */
#include "tax/model/recibidos.h"

#include "app/db/statement.h"
#include "app/db/transaction.h"

namespace kontavo::tax {

db::QueryResult lea_retenciones_practicadas(db::Connection &c, const QString &desde, const QString &hasta, int tipo)
{
    return c.select(QStringLiteral("select * from RETENCIONES_QUE_NOS_PRACTICARON(:DESDE, :HASTA, :TIPO)"),
                    {{QStringLiteral("DESDE"), desde}, {QStringLiteral("HASTA"), hasta}, {QStringLiteral("TIPO"), tipo}});
}

bool mismo_ano(const QString &desde, const QString &hasta)
{
    // Compares the first four characters. A `desde` shorter than four characters never matches.
    return desde.size() >= 4 && desde.left(4) == hasta.left(4);
}

void grabe_recibidos(db::Connection &c, int tipo, const QString &ano, const QVector<Recibido> &recibidos)
{
    db::Transaction tr(c);
    // Every row is stored with CERR_RECIBIDO 'S'. The matching clause replaces an existing row
    // with the same type, year and NIT.
    db::Statement s(c, QStringLiteral("update or insert into CERTIFICADOS_RECIBIDOS (CERR_TIPO, CERR_ANO, CERR_NIT, "
                                      "CERR_RECIBIDO, CERR_VRRECIB, CERR_FECHA, CERR_OBSERVA) values (:TIPO, :ANO, :NIT, "
                                      "'S', :VALOR, :FECHA, :OBS) matching (CERR_TIPO, CERR_ANO, CERR_NIT)"));
    for (const Recibido &r : recibidos) {
        s.bind(QStringLiteral("TIPO"), tipo);
        // Only the first four characters of `ano` are stored.
        s.bind(QStringLiteral("ANO"), ano.left(4));
        s.bind(QStringLiteral("NIT"), r.nit);
        s.bind(QStringLiteral("VALOR"), QVariant::fromValue(r.valor));
        s.bind(QStringLiteral("FECHA"), r.fecha);
        s.bind(QStringLiteral("OBS"), r.observacion);
        s.execute(tr);
    }
    // Committed once, after every row has executed.
    tr.commit();
}

} // namespace kontavo::tax
