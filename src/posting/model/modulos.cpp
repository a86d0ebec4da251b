/*
 * Posts one document and reports the outcome. lea_interfaces lists the schemes the document can be
 * posted with. contabilice runs the type's posting procedure through ejecute_procedimiento, may
 * follow it with the NIIF procedure, and turns leftover errors into a message with
 * errores_contabilizacion. It writes the review flag into documento_contabilizar, where the
 * posting window finds it, except on the database-error path, which leaves the flag alone.
 * ModuloContable methods only look up their Operacion row by module and method name and pass it to
 * contabilice.
 */
#include "posting/model/modulos.h"

#include "app/db/procedures.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"
#include "app/session/dm.h"

namespace kontavo::posting {

namespace {

// Section and group keys of the company configuration, shared by both NIIF settings read below.
const QString kContabilidad = QStringLiteral("CONTABILIDAD");
const QString kGeneral = QStringLiteral("GENERAL");

// The NIIF lines come from the schemes only when the company says so; with equivalences the
// generation makes them from the statutory lines.
bool niifPorInterfaz(Tfdm &dm)
{
    // Exact comparison: any stored value other than "INTERFAZ" means equivalences, and the NIIF
    // procedure is then skipped.
    return dm.configValue(kContabilidad, kGeneral,
                          QStringLiteral("GENERAR COMPROBANTES DE NIIF POR INTERFAZ O EQUIVALENCIAS")) ==
           QStringLiteral("INTERFAZ");
}

} // namespace

QVector<Interfaz> lea_interfaces(Tfdm &dm, const Operacion &op, const QString &prefijo, int ctabco)
{
    // Prefix and table come from the Operacion row, so an inventory document reads ININ_ID and
    // ININ_NOMBRE from INTERFAZ_INVENTARIO.
    const QString p = QString::fromLatin1(op.prefijoInterfaz);
    const QString table = QString::fromLatin1(op.interfaz);
    QString sql;
    QVariantHash params{{QStringLiteral("TIPO"), op.tipo}};
    // Payroll filters by type only and keeps the first scheme, so its list has at most one entry
    // and prefijo and ctabco are ignored.
    if (op.tipo == kNomina) {
        sql = QStringLiteral("select FIRST 1 %1_ID ID, %1_NOMBRE NOMBRE from %2 where tido_cod = :TIPO").arg(p, table);
    } else {
        sql = QStringLiteral("select %1_ID ID, %1_NOMBRE NOMBRE from %2 where tido_cod = :TIPO").arg(p, table);
        // Types 71 to 77 take in every bank row of the operations table; their schemes are also
        // tied to the bank account given in ctabco.
        if (op.tipo >= 71 && op.tipo <= 77) {
            sql += QStringLiteral(" and cuba_cod = :CUENTA");
            params.insert(QStringLiteral("CUENTA"), ctabco);
        }
        sql += QStringLiteral(" and pref_pre = :PREFIJO");
        params.insert(QStringLiteral("PREFIJO"), prefijo);
    }
    // Ordered by scheme id, so a caller that takes the first entry gets the lowest id.
    sql += QStringLiteral(" order by 1");
    QVector<Interfaz> out;
    for (const db::Row &row : dm.kontavo().select(sql, params).rows)
        out.append({row[0].toInt(), row[1].toString().trimmed()});
    return out;
}

db::QueryResult ejecute_procedimiento(db::Connection &connection, const QString &procedimiento,
                                      const QVariantList &argumentos)
{
    // The call is built before the transaction starts; a DbError from open or fetch propagates to
    // the caller and commit is never reached.
    const db::ProcedureQuery q = db::selectFromProcedure(connection, procedimiento, argumentos);
    db::Transaction tr(connection);
    db::Statement st(connection, q.sql);
    st.bindAll(q.params);
    st.open(tr);
    db::QueryResult r;
    // The field list is kept so callers can find columns by name as well as by position.
    r.fields = st.fields();
    db::Row row;
    while (st.fetch(row))
        r.rows.append(row);
    st.closeCursor();
    // Commit comes after every row has been fetched and the cursor closed; it is what keeps the
    // records the procedure wrote.
    tr.commit();
    return r;
}

QString errores_contabilizacion(Tfdm &dm, int tipoErrores, qint64 id)
{
    // The prefix is always present, so a document with no rows in ERRORES still yields this text
    // alone.
    QString text = QStringLiteral("Se presentaron los siguientes errores en la contabilización: ");
    const db::QueryResult r = dm.kontavo().select(
        QStringLiteral("select erro_codigo, erro_cadena from errores where erro_tipodoc = :TIPO and erro_iddoc = :ID"),
        {{QStringLiteral("TIPO"), tipoErrores}, {QStringLiteral("ID"), id}});
    for (const db::Row &row : r.rows)
        text += row[0].toString() + u':' + row[1].toString().trimmed() + u' ';
    return text;
}

qint64 contabilice(Tfdm &dm, const Operacion &op, qint64 id, int interfaz, const QDate &fecha)
{
    db::Connection &c = dm.kontavo();
    try {
        if (op.tipo == kFacturaVenta) {
            const QString contado =
                c.scalar(QStringLiteral("select auto_contado from autorizaciones a, facturas f "
                                        "where f.pref_pre = a.pref_pre and fact_id = :ID"),
                         {{QStringLiteral("ID"), id}})
                    .toString()
                    .trimmed();
            // A cash invoice (auto_contado "S") whose on-line posting setting is not "SI" is not
            // posted: review is lowered and 0 tells the caller there is no record.
            if (contado == QStringLiteral("S") &&
                dm.configuracion(QStringLiteral("FACTURACION"), QStringLiteral("FACTURAS"),
                                 QStringLiteral("CONTABILIZAR EN LINEA LAS FACTURAS DE VENTA Y DEVOLUCIONES DE "
                                                "CONTADO")) != QStringLiteral("SI")) {
                documento_contabilizar(dm).revisar = false;
                return 0;
            }
        }
        const QString procedure = QString::fromLatin1(op.procedimiento);
        // Payroll's procedure takes only the document id; every other type also takes the scheme.
        QVariantList args{id};
        if (op.tipo != kNomina)
            args << interfaz;
        const db::QueryResult r = ejecute_procedimiento(c, procedure, args);
        // A procedure that returns no row counts as nothing posted.
        if (r.rows.isEmpty()) {
            documento_contabilizar(dm).revisar = false;
            return 0;
        }
        const db::Row &row = r.rows[0];
        const int errores = row[0].toInt();
        // Payroll row: errors in column 0, posting record in column 1; its review flag comes from
        // the first payroll scheme instead.
        if (op.tipo == kNomina) {
            const qint64 idcnt = row[1].toLongLong();
            if (errores > 0)
                dm.prompter().error(errores_contabilizacion(dm, op.tipo, id));
            const db::QueryResult n =
                c.select(QStringLiteral("select * from INTERFAZ_NOMINA WHERE TIDO_COD = 92 order by INNO_ID"));
            // The column is looked up by name; a negative index or an empty table leaves review
            // lowered.
            const int confirmar = n.column(QStringLiteral("INNO_CONFIRMAR"));
            documento_contabilizar(dm).revisar =
                !n.rows.isEmpty() && confirmar >= 0 && n.rows[0][confirmar].toString() == QStringLiteral("S");
            return idcnt;
        }
        // Statutory row layout: errors in column 0, review flag in column 1, posting record in
        // column 2.
        const qint64 idcnt = row[2].toLongLong();
        // Errors stop the NIIF step. Otherwise it runs only when the type has a NIIF procedure,
        // the company posts NIIF by scheme and the document's year is not before the NIIF opening
        // year.
        if (errores > 0) {
            dm.prompter().error(errores_contabilizacion(dm, op.tipo, id));
        } else if (op.niifOperacion && niifPorInterfaz(dm) &&
                   fecha.year() >= dm.configValue(kContabilidad, kGeneral,
                                                  QStringLiteral("ANO BALANCE DE APERTURA NIIF"))
                                       .toInt()) {
            const db::QueryResult n =
                ejecute_procedimiento(c, QString::fromLatin1(op.niifOperacion), {id, interfaz, idcnt});
            if (!n.rows.isEmpty() && n.rows[0][0].toInt() > 0)
                dm.prompter().error(errores_contabilizacion(dm, op.tipo + kErroresNiif, id));
        }
        // Column 1 equal to "S" asks for review; any other value lets the window save by itself.
        documento_contabilizar(dm).revisar = row[1].toString().trimmed() == QStringLiteral("S");
        return idcnt;
    } catch (const db::DbError &e) {
        // After the shared error handler the result is 0.
        dm.ENoManejada(e);
        return 0;
    }
}

qint64 ModuloContable::contabilice(const char *operacion, qint64 id, int interfaz, const QDate &fecha)
{
    // The lookup key is this module's name plus the method name that KONTAVO_CONTABILICE turns
    // into a string; if no row matches, nothing is posted and 0 is returned.
    const Operacion *op = operacion_de_modulo(QString::fromLatin1(m_nombre), QString::fromLatin1(operacion));
    return op ? posting::contabilice(m_dm, *op, id, interfaz, fecha) : 0;
}

} // namespace kontavo::posting
