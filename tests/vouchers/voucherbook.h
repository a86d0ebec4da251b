#pragma once

// Small builders for voucher tests: vouchers with lines of both books written the way a save
// writes them (header and lines in one transaction), and the stored balances read back.

#include "app/core/money.h"
#include "app/db/connection.h"
#include "app/db/procedures.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"

#include <QStringList>
#include <QTest>
#include <QVector>

namespace kontavo::testing {

// One voucher line; `d("110505", "1000")` is a debit, `c(...)` a credit.
struct Line
{
    QString account;
    QString debit = QStringLiteral("0");
    QString credit = QStringLiteral("0");
    QString nit, project, centre, article, concept;

    Line &third(const QString &n)
    {
        nit = n;
        return *this;
    }
    Line &at(const QString &p, const QString &c)
    {
        project = p;
        centre = c;
        return *this;
    }
    Line &item(const QString &a)
    {
        article = a;
        return *this;
    }
    Line &says(const QString &text)
    {
        concept = text;
        return *this;
    }
};
inline Line d(const QString &account, const QString &amount)
{
    return Line{account, amount, QStringLiteral("0")};
}
inline Line c(const QString &account, const QString &amount)
{
    return Line{account, QStringLiteral("0"), amount};
}

inline QVariant money(const QString &text)
{
    return QVariant::fromValue(*Money::parse(text));
}

// The text of a value read back: amounts with two decimals.
inline QString text(const db::Value &v)
{
    if (v.userType() == qMetaTypeId<Money>())
        return v.value<Money>().toString(2);
    return v.toString();
}

inline int execIn(db::Transaction &tr, const QString &sql, const QVariantHash &params = {})
{
    db::Statement s(tr.connection(), sql);
    s.bindAll(params);
    return s.execute(tr);
}

inline QString lineTable(bool niif)
{
    return niif ? QStringLiteral("COMPROBANTE_DETALLE_NIIF") : QStringLiteral("COMPROBANTE_DETALLE");
}

inline void insertLine(db::Transaction &tr, qint64 id, int item, const Line &l, bool niif)
{
    execIn(tr,
           "insert into " + lineTable(niif) +
               " (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_CONCEPTO, CODE_DEBITO, CODE_CREDITO, TERC_NIT, "
               "PROY_COD, "
               "CENT_COD, ARTI_COD) values (:ID, :IT, :CU, :CO, :D, :C, :N, :P, :CE, :A)",
           {{"ID", id},
            {"IT", item},
            {"CU", l.account},
            {"CO", l.concept},
            {"D", money(l.debit)},
            {"C", money(l.credit)},
            {"N", l.nit},
            {"P", l.project},
            {"CE", l.centre},
            {"A", l.article}});
}

// Writes a voucher of type "CG", prefix "01" inside the given transaction; returns its id.
inline qint64 postVoucherIn(db::Transaction &tr, const QString &date, const QVector<Line> &lines,
                            const QVector<Line> &niif = {})
{
    const qint64 id = db::nextId(tr, QStringLiteral("COMPROBA"));
    execIn(tr,
           "insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, "
           "ENCO_CONCEPTO, ENCO_USUARIO) values (:ID, 'CG', '01', :N, :F, 'Prueba', 'AUXILIAR')",
           {{"ID", id}, {"N", QStringLiteral("%1").arg(id, 6, 10, QChar(u'0'))}, {"F", date}});
    for (int i = 0; i < lines.size(); ++i)
        insertLine(tr, id, i + 1, lines[i], false);
    for (int i = 0; i < niif.size(); ++i)
        insertLine(tr, id, i + 1, niif[i], true);
    return id;
}

// The same, committed on its own as one save.
inline qint64 postVoucher(db::Connection &c, const QString &date, const QVector<Line> &lines,
                          const QVector<Line> &niif = {})
{
    db::Transaction tr(c);
    const qint64 id = postVoucherIn(tr, date, lines, niif);
    tr.commit();
    return id;
}

// The four balance tables: name, column prefix, key columns after book, year and period, and
// the key columns a line may leave empty (stored as '': the centre balances' third party).
struct BalanceTable
{
    QString name, prefix;
    QStringList keys;
    QStringList optional = {};
};
inline const QVector<BalanceTable> &balanceTables()
{
    static const QVector<BalanceTable> tables = {
        {"SALDOS_MES_CUENTA", "SMCU", {"CUEN_COD"}},
        {"SALDOS_MES_TERCERO", "SMTE", {"CUEN_COD", "TERC_NIT"}},
        {"SALDOS_MES_CENTRO", "SMCE", {"CUEN_COD", "PROY_COD", "CENT_COD", "TERC_NIT"}, {"TERC_NIT"}},
        {"SALDOS_MES_ARTICULO", "SMAR", {"CUEN_COD", "ARTI_COD"}},
    };
    return tables;
}

// Every key of a balance table with its parts added up, as "book|keys|year|period|debit|credit|lines".
inline QStringList storedBalances(db::Connection &c, const BalanceTable &t)
{
    const QString p = t.prefix + u'_';
    const QString key = p + "LIBRO, " + t.keys.join(", ") + ", " + p + "ANO, " + p + "PERIODO";
    const db::QueryResult r =
        c.select("select " + key + ", sum(" + p + "DEBITO), sum(" + p + "CREDITO), sum(" + p +
                 "LINEAS) from " + t.name + " group by " + key + " having sum(" + p + "LINEAS) <> 0 or sum(" +
                 p + "DEBITO) <> 0 or sum(" + p + "CREDITO) <> 0 order by " + key);
    QStringList out;
    for (const db::Row &row : r.rows) {
        QStringList cells;
        for (const db::Value &v : row)
            cells << text(v).trimmed();
        out << cells.join(u'|');
    }
    return out;
}

// What the balance tables must hold, computed here from the lines and their headers.
inline QStringList balancesFromLines(db::Connection &c, const BalanceTable &t)
{
    QStringList keyList;
    QString notNull;
    for (const QString &k : t.keys) {
        keyList << (t.optional.contains(k) ? "coalesce(d." + k + ", '')" : "d." + k);
        if (k != t.keys.first() && !t.optional.contains(k))
            notNull += " and d." + k + " is not null";
    }
    const QString keys = keyList.join(", ");
    QStringList out;
    for (const QString &book : {QStringLiteral("C"), QStringLiteral("N")}) {
        const QString lines = book == "C" ? "COMPROBANTE_DETALLE" : "COMPROBANTE_DETALLE_NIIF";
        const QString period = "cast(substring(e.ENCO_FECHA from 1 for 4) as smallint), "
                               "cast(substring(e.ENCO_FECHA from 5 for 2) as smallint)";
        const db::QueryResult r =
            c.select("select '" + book + "', " + keys + ", " + period +
                     ", sum(d.CODE_DEBITO), sum(d.CODE_CREDITO), count(*) from " + lines +
                     " d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC where 1 = 1" +
                     notNull + " group by " + keys + ", " + period + " order by " + keys + ", " + period);
        for (const db::Row &row : r.rows) {
            QStringList cells;
            for (const db::Value &v : row)
                cells << text(v).trimmed();
            out << cells.join(u'|');
        }
    }
    return out;
}

// One key's sums in a table, as "debit|credit|lines" ("" when the key has no row).
inline QString balanceOf(db::Connection &c, const BalanceTable &t, const QString &book,
                         const QStringList &keyValues, int year, int period)
{
    const QStringList all = storedBalances(c, t);
    const QString head =
        QStringList{book, keyValues.join(u'|'), QString::number(year), QString::number(period)}.join(u'|') +
        u'|';
    for (const QString &row : all)
        if (row.startsWith(head))
            return row.mid(head.size());
    return QString();
}

// Recomputes both books' stored balances from the lines, as the maintenance screen does.
inline void rebuildBalances(db::Connection &c, const QString &from = QStringLiteral("20000101"),
                            const QString &first = QStringLiteral("0"), const QString &last = QStringLiteral("99999999"))
{
    for (const char *name : {"CHEQUEO_SALDOS_CONTA", "CHEQUEO_SALDOS_CONTA_NIIF"}) {
        db::StoredProcedure p(c, QString::fromLatin1(name));
        p.setParam(QStringLiteral("FECINI"), from);
        p.setParam(QStringLiteral("CTAINI"), first);
        p.setParam(QStringLiteral("CTAFIN"), last);
        p.execute();
    }
}

// Every balance table holds exactly what the lines add up to (a failed comparison fails the test).
inline void verifyBalancesAgainstLines(db::Connection &c)
{
    for (const BalanceTable &t : balanceTables()) {
        QStringList stored = storedBalances(c, t);
        QStringList expected = balancesFromLines(c, t);
        stored.sort();
        expected.sort();
        QCOMPARE(stored, expected);
    }
}

} // namespace kontavo::testing
