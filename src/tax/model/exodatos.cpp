/*
 * Reads the exogenous-information formats kept in MEDIOSMAG_ARCHIVOS, and runs, counts, deletes
 * and reads their records in MEDIOS_MAGNETICOS_DATOS by format and year. calcule_formato checks
 * the dates, loads the format with lea_formato and checks its procedure name with
 * es_procedimiento. Inside one transaction it then sets the MEDM_FORMATO context variable before
 * executing the procedure, so the procedure can read that value within the same transaction.
 * Refusals throw ExogenaRechazo with a message meant for the user.
 */
#include "tax/model/exodatos.h"

#include "app/db/statement.h"
#include "app/db/transaction.h"

#include <QRegularExpression>

namespace kontavo::tax {

FormatoGuardado lea_formato(db::Connection &c, int medmFormato)
{
    const db::QueryResult r =
        c.select(QStringLiteral("select MEDM_NOMBRE, MEDM_VERSION, MEDM_PROCEDIMIENTO from "
                                "MEDIOSMAG_ARCHIVOS where MEDM_FORMATO = :F"),
                 {{QStringLiteral("F"), medmFormato}});
    if (r.rows.isEmpty())
        throw ExogenaRechazo(QStringLiteral("El formato %1 no existe.").arg(medmFormato));
    FormatoGuardado f;
    f.formato = medmFormato;
    f.nombre = r.rows[0][0].toString().trimmed();
    f.version = r.rows[0][1].toString().trimmed();
    // A NULL procedure becomes empty, which calcule_formato takes to mean the format's records are
    // typed; any other name is trimmed and uppercased.
    f.procedimiento = db::isNull(r.rows[0][2]) ? QString() : r.rows[0][2].toString().trimmed().toUpper();
    return f;
}

bool es_procedimiento(db::Connection &c, const QString &nombre)
{
    // A letter followed by up to 62 letters, digits, "_" or "$", at most 63 characters; only such
    // a name reaches the catalogue query and the spliced execute.
    static const QRegularExpression identificador(QStringLiteral("^[A-Z][A-Z0-9_$]{0,62}$"));
    const QString n = nombre.trimmed().toUpper();
    if (!identificador.match(n).hasMatch())
        return false;
    // Firebird pads names in RDB$PROCEDURES, hence the trim before comparing.
    return c.scalar(QStringLiteral("select count(*) from RDB$PROCEDURES where trim(RDB$PROCEDURE_NAME) = :N"),
                    {{QStringLiteral("N"), n}})
               .toInt() > 0;
}

void calcule_formato(db::Connection &c, int medmFormato, int ano, const QDate &inicio, const QDate &final)
{
    // Both dates must be valid, fall in `ano` and be in order; equal dates give a one-day range.
    if (!inicio.isValid() || !final.isValid() || inicio.year() != ano || final.year() != ano ||
        final < inicio)
        throw ExogenaRechazo(
            QStringLiteral("Las fechas deben estar dentro del año a reportar (%1) y la inicial no "
                           "puede ser posterior a la final.")
                .arg(ano));
    const FormatoGuardado f = lea_formato(c, medmFormato);
    if (f.procedimiento.isEmpty())
        throw ExogenaRechazo(
            QStringLiteral("El formato %1 no tiene procedimiento de cálculo: sus registros se "
                           "digitan.")
                .arg(f.nombre));
    if (!es_procedimiento(c, f.procedimiento))
        throw ExogenaRechazo(
            QStringLiteral("El procedimiento %1 del formato %2 no existe en la base de datos.")
                .arg(f.procedimiento, f.nombre));
    // The context variable and the procedure share `tr`; a USER_TRANSACTION context lives only as
    // long as that transaction.
    db::Transaction tr(c);
    {
        // The row is fetched so the select, and with it rdb$set_context, is evaluated before the
        // procedure runs.
        db::Statement ctx(
            c, QStringLiteral("select rdb$set_context('USER_TRANSACTION', 'MEDM_FORMATO', :F) from "
                              "RDB$DATABASE"));
        // The format is bound as its decimal text.
        ctx.bind(QStringLiteral("F"), QString::number(medmFormato));
        ctx.open(tr);
        db::Row row;
        ctx.fetch(row);
        ctx.closeCursor();
    }
    // The name is one of the database's procedures (checked above); the dates are bound.
    db::Statement run(c, QStringLiteral("execute procedure %1(:INICIO, :FINAL)").arg(f.procedimiento));
    run.bind(QStringLiteral("INICIO"), inicio.toString(QStringLiteral("yyyyMMdd")));
    run.bind(QStringLiteral("FINAL"), final.toString(QStringLiteral("yyyyMMdd")));
    run.execute(tr);
    // Commit comes only after the procedure has executed; any throw above skips it.
    tr.commit();
}

int cuente_datos(db::Connection &c, int medmFormato, int ano)
{
    // The year is bound as decimal text, as in the delete and the read below.
    return c
        .scalar(QStringLiteral("select count(*) from MEDIOS_MAGNETICOS_DATOS where MEMG_FORMATO = :F and "
                               "MEMG_ANO = :A"),
                {{QStringLiteral("F"), medmFormato}, {QStringLiteral("A"), QString::number(ano)}})
        .toInt();
}

void borre_datos(db::Connection &c, int medmFormato, int ano)
{
    // Removes every record of the format and year at once; cuente_datos can tell beforehand how
    // many there are.
    c.exec(QStringLiteral("delete from MEDIOS_MAGNETICOS_DATOS where MEMG_FORMATO = :F and MEMG_ANO = :A"),
           {{QStringLiteral("F"), medmFormato}, {QStringLiteral("A"), QString::number(ano)}});
}

db::QueryResult lea_datos(db::Connection &c, int medmFormato, int ano)
{
    return c.select(
        QStringLiteral("select * from MEDIOS_MAGNETICOS_DATOS where MEMG_FORMATO = :F and MEMG_ANO = :A "
                       "order by MEMG_ITEM"),
        {{QStringLiteral("F"), medmFormato}, {QStringLiteral("A"), QString::number(ano)}});
}

} // namespace kontavo::tax
