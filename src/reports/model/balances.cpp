/*
 * Builds the bound calls for the month's trial balance, the per-key balance inquiries and the
 * financial statements, and reads their fetched result sets. ConsultaSaldos checks a requested
 * order column against columnas() before building its call. EstadoMes clamps its level with
 * nivelMaximo, which queries the account structure. cifrasControl and filasCumbre only read a
 * QueryResult that has already been fetched, and null amounts read as a default Money through
 * monto.
 */
#include "reports/model/balances.h"

#include "app/db/connection.h"

#include <algorithm>

namespace kontavo::reports {

namespace {

// The amount columns each per-key procedure returns after its key columns; columnas() appends
// them, so a title click may order by any of them.
const QStringList kMontos = {QStringLiteral("INICIAL"), QStringLiteral("DEBITOS"), QStringLiteral("CREDITOS"),
                             QStringLiteral("FINAL")};

Money monto(const db::Value &v)
{
    return db::isNull(v) ? Money() : v.value<Money>();
}

} // namespace

db::ProcedureQuery ConsultaBalance::sentencia(db::Connection &connection) const
{
    return db::selectFromProcedure(
        connection, niif ? QStringLiteral("CONSULTA_BALANCE_MES_NIIF") : QStringLiteral("CONSULTA_BALANCE_MES"),
        {ano.trimmed(), mes, sinCeros ? QStringLiteral("S") : QStringLiteral("N"), nivel});
}

int nivelMaximo(db::Connection &connection)
{
    const db::Value v = connection.scalar(QStringLiteral("select max(ESTR_NIVEL) from ESTRUCTURA"));
    // An empty structure makes max() null, which maps to 0; the floor of 1 lifts it, so callers
    // can clamp to 1..result without crossed bounds.
    return std::max(1, db::isNull(v) ? 0 : v.toInt());
}

CifrasControl cifrasControl(const db::QueryResult &balance)
{
    CifrasControl c;
    // The control totals are read from the last row; with no rows, all four amounts stay
    // default-constructed.
    if (balance.rows.isEmpty())
        return c;
    const db::Row &last = balance.rows.last();
    c.inicial = monto(last.value(balance.column(QStringLiteral("SUMINI"))));
    c.debitos = monto(last.value(balance.column(QStringLiteral("SUMDB"))));
    c.creditos = monto(last.value(balance.column(QStringLiteral("SUMCR"))));
    c.final = monto(last.value(balance.column(QStringLiteral("SUMFIN"))));
    return c;
}

QString ConsultaSaldos::procedimiento() const
{
    switch (por) {
    case Por::Tercero:
        return niif ? QStringLiteral("BALANCE_TERCERO_MES_NIIF") : QStringLiteral("BALANCE_TERCERO_MES");
    case Por::Centro:
        return niif ? QStringLiteral("BALANCE_CENTRO_MES_N") : QStringLiteral("BALANCE_CENTRO_MES");
    case Por::CentroTercero:
        return niif ? QStringLiteral("BALANCE_CENTRO_TERCERO_MES_N") : QStringLiteral("BALANCE_CENTRO_TERCERO_MES");
    case Por::Articulo:
        return QStringLiteral("BALANCE_ARTICULO_MES");
    }
    // Reached only for a value outside the four cases, returning an empty procedure name.
    return QString();
}

QStringList ConsultaSaldos::columnas() const
{
    QStringList c;
    switch (por) {
    case Por::Tercero:
        c = {QStringLiteral("CODIGO"), QStringLiteral("DV"), QStringLiteral("TIPOID"), QStringLiteral("NOMBRE")};
        break;
    case Por::Centro:
        c = {QStringLiteral("PROYECTO"), QStringLiteral("CENTRO"), QStringLiteral("NOMBRE")};
        break;
    case Por::CentroTercero:
    case Por::Articulo:
        c = {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")};
        break;
    }
    return c + kMontos;
}

QString ConsultaSaldos::ordenInicial() const
{
    return por == Por::Centro ? QStringLiteral("PROYECTO") : QStringLiteral("CODIGO");
}

db::ProcedureQuery ConsultaSaldos::sentencia(db::Connection &connection) const
{
    // A blank order falls back to the default column, and the text is upper-cased, so " nombre "
    // becomes "NOMBRE". A name outside columnas() is refused before any SQL is built, and the
    // message quotes the text as typed.
    QString columna = orden.trimmed().toUpper();
    if (columna.isEmpty())
        columna = ordenInicial();
    if (!columnas().contains(columna))
        throw db::DbError(QStringLiteral("No se puede ordenar por la columna %1.").arg(orden));
    // The centre's rows keep the centre after the project, as the inquiry always listed them.
    if (por == Por::Centro && columna == QStringLiteral("PROYECTO"))
        columna += QStringLiteral(", CENTRO");
    // The argument order follows the procedures: CUENTA first, then PROYECTO and CENTRO only for
    // the centre-by-third-party procedure, then ANO and MES.
    QVariantList args{cuenta.trimmed()};
    if (por == Por::CentroTercero)
        args << proyecto.trimmed() << centro.trimmed();
    args << ano.trimmed() << mes;
    return db::selectFromProcedure(connection, procedimiento(), args,
                                   QStringLiteral("(INICIAL <> 0) OR (DEBITOS <> 0) OR (CREDITOS <> 0)"), columna);
}

db::ProcedureQuery EstadoMes::sentencia(db::Connection &connection) const
{
    const QString si = QStringLiteral("S"), no = QStringLiteral("N");
    const bool balance = estado == Estado::Balance;
    const bool resultados = estado == Estado::Resultados || estado == Estado::ResultadosDetallado;
    // Applies the same rule as normalice with "0".."ZZ", written out inline.
    QString d = desde.trimmed(), h = hasta.trimmed();
    if (d.isEmpty() && h.isEmpty()) {
        d = QStringLiteral("0");
        h = QStringLiteral("ZZ");
    } else if (h.isEmpty()) {
        h = d;
    }
    // Because nivelMaximo is at least 1, the clamp's bounds never cross. A level of 0 or below
    // becomes 1, and anything past the deepest level becomes the deepest.
    const int n = std::clamp(nivel, 1, nivelMaximo(connection));
    // The income statement lists the levels above the one given (classes and groups at 3).
    QString where = estado == Estado::Resultados ? QStringLiteral("NIVEL < :NIVEL") : QStringLiteral("NIVEL <= :NIVEL");
    // The income statements are fixed to codes from "4" up to, but not including, "8", and they
    // ignore desde and hasta. The others take the range: desde "1" and hasta "13" keep "1305" by
    // its prefix but drop "14".
    if (resultados)
        where += QStringLiteral(" and CODIGO >= '4' and CODIGO < '8'");
    else
        // The ledgers' range rule: a summary "to" takes its sub-accounts.
        where += QStringLiteral(" and CODIGO >= :DESDE and (CODIGO <= :HASTA or CODIGO starting with :HASTA)");
    if (balance)
        where += QStringLiteral(" and CODIGO < '4'");
    QVariantHash params{{QStringLiteral("NIVEL"), n}};
    // DESDE and HASTA are bound only when the WHERE names them.
    if (!resultados) {
        params.insert(QStringLiteral("DESDE"), d);
        params.insert(QStringLiteral("HASTA"), h);
    }
    // The monthly flag can be "S" only for the balance sheet and the two income statements;
    // Detallado always sends "N".
    return db::selectFromProcedure(
        connection, niif ? QStringLiteral("BALANCE_MES_NIIF") : QStringLiteral("BALANCE_MES"),
        {ano.trimmed(), mes, sinMovimiento ? si : no, balance ? si : no, notas ? si : no,
         (mensual && (balance || resultados)) ? si : no},
        where, QStringLiteral("CODIGO"), params);
}

// Walks the rows keeping a stack of the codes above the current one. It pops until the top is a
// prefix of the row's code, marks the row true when nothing is left above it, then pushes the
// row's code. It relies on the rows coming in code order. Example: "1", "11", "1105", "12", "2"
// give true, false, false, false, true.
QVector<bool> filasCumbre(const db::QueryResult &rows, const QString &codigo)
{
    const int c = rows.column(codigo);
    QVector<bool> out;
    QStringList abiertos; // the codes above the current row, in code order
    for (const db::Row &row : rows.rows) {
        const QString cod = row.value(c).toString().trimmed();
        while (!abiertos.isEmpty() && !cod.startsWith(abiertos.last()))
            abiertos.removeLast();
        out << abiertos.isEmpty();
        abiertos << cod;
    }
    return out;
}

} // namespace kontavo::reports
