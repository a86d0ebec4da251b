#pragma once
// The generated company book of the voucher and ledger benchmarks: the whole commercial chart in
// both charts, 5 000 third parties, 50 centres, and vouchers written through prepared statements
// as a batch save writes them, most lines on a hundred busy accounts. bulkLoad writes the same
// vouchers faster for the benchmarks that time reading rather than saving.
#include "app/core/money.h"
#include "app/db/connection.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"
#include "app/schema/schema.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>

namespace kontavo::bench {

using db::Connection;
using db::Row;
using db::Statement;
using db::Transaction;

constexpr int kThirdParties = 5000;
constexpr int kProjects = 5;
constexpr int kCentres = 10;

struct Book
{
    std::unique_ptr<Connection> c;
    QStringList accounts, niifAccounts;
};

// A company database as the installer makes it, with the whole commercial chart at the
// sub-account level (about 2 200 postable accounts) in both charts, third parties and centres.
inline Book freshBook(const QString &path)
{
    Book b;
    b.c = std::make_unique<Connection>();
    b.c->create({path, QStringLiteral("SYSDBA"), QString(), true, true}); // scratch: no flush per commit
    schema::upgrade(*b.c, schema::DatabaseKind::Company);
    Connection &c = *b.c;
    {
        Transaction tr(c);
        Statement create(c, QStringLiteral("execute procedure CREE_CUENTA_PUC(?)"),
                         Statement::Parameters::Positional);
        for (const Row &r :
             c.select(
                  QStringLiteral("select PUC_COD from PUC where TIPU_COD = 1 and char_length(PUC_COD) = 6"))
                 .rows) {
            create.bind(0, r.value(0));
            create.execute(tr);
        }
        tr.commit();
    }
    c.exec(QStringLiteral("execute procedure COPIA_CUENTAS_NIIF"));
    for (const Row &r :
         c.select(QStringLiteral("select CUEN_COD from CUENTAS where CUEN_AFECTABLE = 'S' order by 1")).rows)
        b.accounts << r.value(0).toString();
    for (const Row &r :
         c.select(QStringLiteral("select CUEN_COD from CUENTAS_NIIF where CUEN_AFECTABLE = 'S' order by 1"))
             .rows)
        b.niifAccounts << r.value(0).toString();
    Transaction tr(c);
    Statement t(c, QStringLiteral("insert into TERCEROS (TERC_NIT, TERC_NOM) values (?, ?)"),
                Statement::Parameters::Positional);
    for (int i = 0; i < kThirdParties; ++i) {
        t.bind(0, QString::number(800000000 + i));
        t.bind(1, QStringLiteral("Tercero de prueba %1").arg(i));
        t.execute(tr);
    }
    for (int p = 0; p < kProjects; ++p) {
        Statement s(c, QStringLiteral("insert into PROYECTOS (PROY_COD, PROY_NOM) values (:P, 'Proyecto')"));
        s.bind(QStringLiteral("P"), QStringLiteral("P%1").arg(p));
        s.execute(tr);
        for (int k = 0; k < kCentres; ++k) {
            Statement e(c,
                        QStringLiteral(
                            "insert into CENTROS (PROY_COD, CENT_COD, CENT_NOM) values (:P, :C, 'Centro')"));
            e.bind(QStringLiteral("P"), QStringLiteral("P%1").arg(p));
            e.bind(QStringLiteral("C"), QStringLiteral("C%1").arg(k));
            e.execute(tr);
        }
    }
    Statement(c, QStringLiteral("insert into TIPO_COMPROBANTE (TICO_COD, TICO_NOM) values ('CG', 'General')"))
        .execute(tr);
    Statement(c, QStringLiteral("insert into PREFIJOS_CONTA (TICO_COD, PRCO_PREF) values ('CG', '01')"))
        .execute(tr);
    tr.commit();
    return b;
}

// Writes vouchers through prepared statements, as a batch save does.
class Writer
{
public:
    explicit Writer(Book &b)
        : m_book(b),
          m_header(*b.c,
                   QStringLiteral(
                       "insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, "
                       "ENCO_FECHA, ENCO_CONCEPTO, ENCO_USUARIO) values (?, 'CG', '01', ?, ?, ?, 'BENCH')"),
                   Statement::Parameters::Positional),
          m_line(*b.c, lineSql(QStringLiteral("COMPROBANTE_DETALLE")), Statement::Parameters::Positional),
          m_niif(*b.c, lineSql(QStringLiteral("COMPROBANTE_DETALLE_NIIF")), Statement::Parameters::Positional)
    {}

    // Voucher number `n` (its identifier too): `lines` lines, balanced, spread over accounts,
    // third parties, centres and articles; every fourth voucher also has NIIF lines.
    void write(Transaction &tr, int n, int lines, const QString &date)
    {
        m_header.bind(0, n);
        m_header.bind(1, QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')));
        m_header.bind(2, date);
        m_header.bind(3, QStringLiteral("Comprobante de prueba %1").arg(n));
        m_header.execute(tr);
        writeLines(tr, m_line, m_book.accounts, n, lines);
        if (n % 4 == 0)
            writeLines(tr, m_niif, m_book.niifAccounts, n, lines);
    }

    // Voucher `n` of `total`: a book kept in order over two years of thirteen periods
    // (months and adjustments), as it is loaded from another system; with `alternate`,
    // consecutive vouchers fall in different periods (the worst case for the balances: each
    // batch touches every period).
    static QString dateOf(int n, int total, bool alternate)
    {
        constexpr int kPeriods = 26;
        const int index =
            alternate ? n % kPeriods : std::min(kPeriods - 1, int(qint64(n - 1) * kPeriods / total));
        return QStringLiteral("%1%2%3")
            .arg(2024 + index / 13)
            .arg(index % 13 + 1, 2, 10, QLatin1Char('0'))
            .arg(n % 28 + 1, 2, 10, QLatin1Char('0'));
    }

private:
    static QString lineSql(const QString &table)
    {
        return QStringLiteral("insert into %1 (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_CONCEPTO, CODE_DEBITO, "
                              "CODE_CREDITO, TERC_NIT, PROY_COD, CENT_COD, ARTI_COD) values (?, ?, ?, ?, ?, "
                              "?, ?, ?, ?, ?)")
            .arg(table);
    }

    void writeLines(Transaction &tr, Statement &s, const QStringList &accounts, int n, int lines)
    {
        Money difference; // debits less credits so far; the last line balances it
        for (int i = 1; i <= lines; ++i) {
            const quint64 h = quint64(n) * 2654435761u + quint64(i) * 40503u;
            Money debit, credit;
            if (i < lines) {
                (i % 2 ? debit : credit) = Money::fromUnits(qint64(h % 5000000) * 100 + 100);
                difference += debit - credit;
            } else {
                (difference.isNegative() ? debit : credit) = difference.abs();
            }
            s.bind(0, n);
            s.bind(1, i);
            // Most lines fall on a hundred busy accounts (cash, banks, customers, suppliers, taxes).
            const int spread = h % 10 < 8 ? 100 : int(accounts.size());
            const int account = int(h / 10 % quint64(spread)) * (int(accounts.size()) / spread);
            s.bind(2, accounts.at(account));
            s.bind(3, QStringLiteral("Línea %1").arg(i));
            s.bind(4, QVariant::fromValue(debit));
            s.bind(5, QVariant::fromValue(credit));
            // An account meets a few dozen third parties, as a book's accounts do.
            const int third = (account * 131 + int(h / 3 % 40)) % kThirdParties;
            s.bind(6, h % 2 ? QVariant(QString::number(800000000 + third)) : QVariant());
            const bool centre = h % 5 == 0;
            s.bind(7, centre ? QVariant(QStringLiteral("P%1").arg(h / 7 % kProjects)) : QVariant());
            s.bind(8, centre ? QVariant(QStringLiteral("C%1").arg(h / 11 % kCentres)) : QVariant());
            s.bind(9, h % 20 == 0 ? QVariant(QStringLiteral("ART%1").arg(h / 13 % 300)) : QVariant());
            s.execute(tr);
        }
    }

    Book &m_book;
    Statement m_header, m_line, m_niif;
};

// Writes vouchers 1..`vouchers` as Writer does, fast: the lines' balance and audit triggers are off
// while the lines go in large transactions, then the stored balances of both books are rebuilt
// once from the lines by the rebuild procedure, from `firstPeriod` ("yyyymm") on. The balances
// end as the triggers would have kept them; only the audit rows of the lines are missing.
inline void bulkLoad(Book &b, int vouchers, int lines, const std::function<QString(int)> &dateOf,
                     const QString &firstPeriod, int batch = 5000)
{
    Connection &c = *b.c;
    const auto triggers = [&c](bool active) {
        for (const char *t : {"COMPROBANTE_DETALLE_SALDOS", "COMPROBANTE_DETALLE_NIIF_SALDOS", "COMPROBANTE_DETALLE_AUD",
                              "COMPROBANTE_DETALLE_NIIF_AUD"})
            c.exec(QStringLiteral("alter trigger %1 %2")
                       .arg(QString::fromLatin1(t), active ? QStringLiteral("active") : QStringLiteral("inactive")));
        // A new attachment sees the triggers as they are now.
        const db::ConnectionSettings settings = c.settings();
        c.close();
        c.open(settings);
    };
    triggers(false);
    {
        Writer w(b);
        for (int first = 1; first <= vouchers; first += batch) {
            Transaction tr(c);
            for (int n = first; n < first + batch && n <= vouchers; ++n)
                w.write(tr, n, lines, dateOf(n));
            tr.commit();
        }
    }
    triggers(true);
    for (const char *book : {"C", "N"}) {
        Statement rebuild(c, QStringLiteral("execute procedure REHAGA_SALDOS(?, ?, '0', 'ZZ')"),
                          Statement::Parameters::Positional);
        Transaction tr(c);
        rebuild.bind(0, QString::fromLatin1(book));
        rebuild.bind(1, firstPeriod);
        rebuild.execute(tr);
        tr.commit();
    }
}

} // namespace kontavo::bench
