/*
 * Writes a year of made-up vouchers into one company by driving the voucher entry model after a
 * scripted login. postGeneratedYear logs in, opens a Comprobante and goes month by month: it asks
 * a Year for each voucher and saves it before asking for the next. Year decides what each voucher
 * is (opening, roasting, ordinary business or month end) and keeps the open invoices, taxes and
 * sales cost carried between vouchers. Typist turns each decision into header and line entries on
 * the one shared Comprobante. Both draw from the same seeded generator, so a seed and plan give
 * the same book only while the order of draws stays the same.
 */
#include "admin/generatedbook.h"

#include "admin/installer.h"
#include "app/core/installation.h"
#include "app/core/password.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "app/session/dmter.h"
#include "app/session/prompter.h"
#include "app/session/startup.h"
#include "vouchers/model/columnas.h"
#include "vouchers/model/comprobante.h"

#include <QList>
#include <QMap>
#include <QRandomGenerator>

namespace kontavo::admin {

using vouchers::Comprobante;
using vouchers::Juego;

namespace {

// Every line this file enters or reads belongs to this one book.
constexpr Juego kBook = Juego::Dec2649;

// Types one voucher line by line, as a user does in the entry window.
class Typist
{
public:
    // Holds references only, so the voucher, plan and generator must outlive it; each voucher is
    // typed into the same Comprobante once the previous one has been saved.
    Typist(Comprobante &v, const BookPlan &plan, QRandomGenerator &rng) : m_v(v), m_plan(plan), m_rng(rng) {}

    // The header is filled in this order and closed with completeEncabezado; it must be done
    // before line() adds any row.
    void start(const QString &type, int day, const QString &nit, const QString &concept)
    {
        m_v.setTipo(type);
        m_v.setPrefijo(m_plan.prefix);
        m_v.salgaDePrefijo();
        m_v.setDia(day);
        m_v.setTercero(nit);
        m_v.setEncabezado(col::ENCO_CONCEPTO, concept);
        m_v.setEncabezado(col::ENCO_REPNIIF, QStringLiteral("S"));
        m_v.completeEncabezado();
    }

    // A line on `account`; an account that asks for a cost centre gets one of the plan's.
    int line(const QString &account, const QString &concept = QString())
    {
        // A negative row or a refused account stops the whole run with AdminError, so no voucher
        // is saved with a line missing.
        const int row = m_v.agregueLinea(kBook);
        if (row < 0 || !m_v.setCuenta(kBook, row, account))
            throw AdminError(
                QStringLiteral("La cuenta %1 no admite movimientos en el libro generado.").arg(account));
        // The generator is drawn here only for accounts whose flags ask for a centre, so the
        // accounts chosen change how many numbers the rest of the year receives.
        if (m_v.banderas(kBook, account).centro) {
            const auto &c = m_plan.centres.at(int(m_rng.bounded(int(m_plan.centres.size()))));
            m_v.setCentro(kBook, row, c.first, c.second);
        }
        if (!concept.isEmpty())
            m_v.setLinea(kBook, row, col::CODE_CONCEPTO, concept);
        // Stock lines name their articles in turn (the random sequence stays the year's own).
        const QStringList &articles = account == m_plan.inventory  ? m_plan.inventoryArticles
                                      : account == m_plan.finished ? m_plan.finishedArticles
                                                                   : m_none;
        // One counter serves both stocks: with two inventory articles and three finished ones, an
        // inventory line, a finished line and another inventory line take inventory 0, finished 1
        // and inventory 0. Other accounts bind m_none and name no article.
        if (!articles.isEmpty())
            m_v.setLinea(kBook, row, col::ARTI_COD, articles.at(m_articleTurn++ % articles.size()));
        return row;
    }
    void debit(const QString &account, Money amount, const QString &concept = QString())
    {
        m_v.setDebito(kBook, line(account, concept), amount);
    }
    void credit(const QString &account, Money amount, const QString &concept = QString())
    {
        m_v.setCredito(kBook, line(account, concept), amount);
    }
    // A withholding line: the amount comes from the account's rate over the base (a negative
    // base withholds on the credit side).
    void withhold(const QString &account, const QString &nit, Money base)
    {
        // Only the base is entered; the model works out the withheld amount from the account.
        const int row = line(account);
        m_v.setTerceroLinea(kBook, row, nit);
        m_v.setBase(kBook, row, base);
    }
    void debitTo(const QString &account, const QString &nit, Money amount)
    {
        const int row = line(account);
        m_v.setTerceroLinea(kBook, row, nit);
        m_v.setDebito(kBook, row, amount);
    }
    void creditTo(const QString &account, const QString &nit, Money amount)
    {
        const int row = line(account);
        m_v.setTerceroLinea(kBook, row, nit);
        m_v.setCredito(kBook, row, amount);
    }
    // The last line takes whatever balances the voucher; returns that amount.
    Money balanceOn(const QString &account, const QString &nit = QString())
    {
        // sugieraValor fills the amount that balances the lines typed so far, so this must be the
        // last line of the group it balances.
        const int row = line(account);
        if (!nit.isEmpty())
            m_v.setTerceroLinea(kBook, row, nit);
        m_v.sugieraValor(kBook, row);
        return amount(row);
    }

private:
    // Adds the debit and credit columns, so the suggested amount comes back whichever side
    // sugieraValor put it on.
    Money amount(int row) const
    {
        return m_v.linea(kBook, row, col::CODE_DEBITO).value<Money>() +
               m_v.linea(kBook, row, col::CODE_CREDITO).value<Money>();
    }

    Comprobante &m_v;
    const BookPlan &m_plan;
    QRandomGenerator &m_rng;
    // Kept as a member so line() can bind its reference for accounts that hold no stock.
    const QStringList m_none;
    // Runs across the whole year and is never reset between vouchers.
    int m_articleTurn = 0;
};

// bounded(low, high) excludes high: pesos(rng, 4000000, 20000000) gives 4,000,000 up to 19,999,000
// in steps of 1,000.
Money pesos(QRandomGenerator &rng, int low, int high)
{
    // Whole thousands, as invoices of goods and services usually are.
    return Money::fromInteger(qint64(rng.bounded(low / 1000, high / 1000)) * 1000);
}

// The rate is divided by 100 and then multiplied by the amount: 19 on 1,000,000 gives 190,000.
Money percent(Money amount, int rate)
{
    return Money::fromInteger(rate).dividedBy(100).times(amount);
}

// Draws a uniform index, using one number from the shared generator.
const QString &pick(QRandomGenerator &rng, const QStringList &list)
{
    return list.at(int(rng.bounded(int(list.size()))));
}

// An invoice still open: the third party and the full amount its voucher balanced to, paid off
// later in one voucher.
struct Open
{
    QString nit;
    Money amount;
};

// The year being written: what is still owed either way, and what the month sold and withheld.
class Year
{
public:
    // Holds references to the Typist, the plan and the generator that postGeneratedYear owns for
    // the run.
    Year(Typist &t, const BookPlan &p, QRandomGenerator &rng) : t(t), p(p), rng(rng) {}

    // January 1: the owners' capital in the bank and in both stocks.
    void opening()
    {
        // The debits total 1,150,000,000, which balanceOn puts on the credit side of the capital
        // account.
        t.start(p.openingType, 1, p.bankNit, QStringLiteral("Aportes de capital y saldos de apertura"));
        t.debit(p.bank, Money::fromInteger(600000000));
        t.debit(p.inventory, Money::fromInteger(300000000));
        t.debit(p.finished, Money::fromInteger(250000000));
        t.balanceOn(p.capital);
    }

    // Day 1: last month's cost of sales roasted from green coffee.
    void roasting()
    {
        // Moves m_lastCost from green to finished stock. The first time it moves the starting
        // 250,000,000; after that it moves the cost of the previous month's sales. Resetting the
        // cost to zero lets the new month's sales add up from nothing.
        t.start(p.noteType, 1, p.bankNit, QStringLiteral("Traslado a producto terminado"));
        t.debit(p.finished, m_lastCost);
        t.balanceOn(p.inventory);
        m_lastCost = Money::fromInteger(0);
    }

    // Chooses from one draw out of 100: 0–11 purchase, 12–41 sale, 42–69 receipt, 70–89 payment
    // and 90–99 service. A receipt with nothing receivable falls through to a payment test, and a
    // payment with nothing open falls back to a sale. For example, a draw of 50 with no
    // receivables but one payable gives a payment.
    void ordinary(int day, int n)
    {
        const int kind = int(rng.bounded(100));
        if (kind < 12)
            purchase(day, n);
        else if (kind < 42)
            sale(day, n);
        else if (kind < 70 && !m_receivable.isEmpty())
            receipt(day);
        else if (kind < 90 && !(m_payable.isEmpty() && m_services.isEmpty()))
            payment(day);
        else if (kind >= 90)
            service(day);
        else
            sale(day, n);
    }

    // The month's last vouchers, in date order: last month's VAT and withholding paid to the tax
    // office (January, with none, takes an ordinary voucher), the payroll by cost centre owed to
    // each employee, its payment, and the bank's charges.
    void monthEnd(int kind, int n)
    {
        // Employee 0 earns 1,300,000 and each next one 450,000 more, so employee 3 earns
        // 2,650,000.
        auto salary = [](int employee) { return Money::fromInteger(1300000 + qint64(employee) * 450000); };
        // Employees 0 to 2 are also owed the transport aid: employee 0 is owed 1,462,000.
        auto owed = [&](int employee) { return salary(employee) + (employee < 3 ? kTransportAid : Money()); };
        switch (kind) {
        case 0:
            if (m_lastTaxes.isEmpty()) {
                ordinary(20, n);
            } else {
                // A withholding line carries its base: the month's bases give back what was
                // withheld on them (whole thousands at these rates leave no rounding).
                t.start(p.paymentType, 20, p.taxOfficeNit, QStringLiteral("Pago de IVA y retenciones"));
                for (auto it = m_lastTaxes.cbegin(); it != m_lastTaxes.cend(); ++it) {
                    if (it.key() == p.vat)
                        t.debitTo(p.vat, p.taxOfficeNit, it.value());
                    else
                        t.withhold(it.key(), p.taxOfficeNit, it.value());
                }
                t.balanceOn(p.bank);
            }
            // This month's taxes become what the next month's day 20 pays, whether or not a tax
            // voucher was written this month.
            m_lastTaxes = m_taxes;
            m_taxes.clear();
            break;
        case 1:
            t.start(p.noteType, 28, p.bankNit, QStringLiteral("Nómina del mes"));
            for (int i = 0; i < p.employees.size(); ++i) {
                t.debit(p.salaries, salary(i), QStringLiteral("Sueldo"));
                if (i < 3) // those who earn up to twice the minimum wage
                    t.debit(p.transportAid, kTransportAid, QStringLiteral("Auxilio de transporte"));
                t.creditTo(p.salariesPayable, p.employees.at(i), owed(i));
            }
            break;
        case 2:
            t.start(p.paymentType, 30, p.bankNit, QStringLiteral("Pago de nómina"));
            for (int i = 0; i < p.employees.size(); ++i)
                t.debitTo(p.salariesPayable, p.employees.at(i), owed(i));
            // The bank line balances the debits of all employees, so the bank is credited with the
            // month's whole payroll.
            t.balanceOn(p.bank);
            break;
        default:
            t.start(p.noteType, 30, p.bankNit, QStringLiteral("Gastos bancarios del mes"));
            // Charges range from 40,000 to 249,000 in whole thousands.
            t.debit(p.bankCharges, pesos(rng, 40000, 250000));
            t.balanceOn(p.bank);
        }
    }
    // postGeneratedYear counts these four vouchers per month when it spreads the total over the
    // year.
    static constexpr int kMonthEnd = 4; // vouchers at each month's end, after one at its start

private:
    // Buys one to three lots of green coffee, each a separate inventory line. The invoice number
    // is 40000 plus the voucher's sequence number.
    void purchase(int day, int n)
    {
        const QString nit = pick(rng, p.suppliers);
        t.start(p.purchaseType, day, nit, QStringLiteral("Compra de café según factura %1").arg(40000 + n));
        Money total;
        for (int i = int(rng.bounded(1, 4)); i > 0; --i) {
            const Money amount = pesos(rng, 4000000, 20000000);
            t.debit(p.inventory, amount);
            total += amount;
        }
        // The negative base puts the withholding on the credit side. m_taxes keeps the positive
        // total, so the month-end payment passes a positive base and the withholding reverses on
        // the debit side.
        t.withhold(p.purchaseWithholding, nit, -total);
        m_taxes[p.purchaseWithholding] += total;
        m_payable.append({nit, t.balanceOn(p.payable)});
    }
    void sale(int day, int n)
    {
        const QString nit = pick(rng, p.customers);
        t.start(p.saleType, day, nit, QStringLiteral("Venta de café según factura %1").arg(10000 + n));
        const Money net = pesos(rng, 300000, 25000000);
        const Money vat = percent(net, 19);
        t.credit(p.income, net);
        t.credit(p.vat, vat);
        // The receivable is balanced before the cost lines, so it covers only net and VAT: a net
        // of 1,000,000 is owed as 1,190,000. The cost pair of 680,000 balances by itself.
        m_receivable.append({nit, t.balanceOn(p.receivable)});
        const Money cost = percent(net, 68);
        t.debit(p.cost, cost, QStringLiteral("Costo de la venta"));
        t.credit(p.finished, cost, QStringLiteral("Costo de la venta"));
        m_taxes[p.vat] += vat;
        m_lastCost += cost;
    }
    void receipt(int day)
    {
        const Open o = m_receivable.takeFirst();
        t.start(p.receiptType, day, o.nit, QStringLiteral("Recaudo de cartera"));
        t.creditTo(p.receivable, o.nit, o.amount);
        t.balanceOn(p.bank);
    }
    void payment(int day)
    {
        // ordinary() calls this only when one list is non-empty. With only services open it pays a
        // service; with both open a service is paid one time in three; otherwise the oldest
        // purchase is paid.
        const bool service = m_payable.isEmpty() || (!m_services.isEmpty() && rng.bounded(3) == 0);
        const Open o = (service ? m_services : m_payable).takeFirst();
        t.start(p.paymentType, day, o.nit, QStringLiteral("Pago a proveedor"));
        t.debitTo(service ? p.servicesPayable : p.payable, o.nit, o.amount);
        t.balanceOn(p.bank);
    }
    void service(int day)
    {
        const QString nit = pick(rng, p.providers);
        t.start(p.noteType, day, nit, QStringLiteral("Causación de servicios"));
        Money total;
        for (int i = int(rng.bounded(1, 4)); i > 0; --i) {
            const Money amount = pesos(rng, 200000, 3000000);
            t.debit(pick(rng, p.expenses), amount);
            total += amount;
        }
        t.withhold(p.servicesWithholding, nit, -total);
        m_taxes[p.servicesWithholding] += total;
        m_services.append({nit, t.balanceOn(p.servicesPayable)});
    }

    // 162,000 a month, added for employees 0 to 2 only.
    static inline const Money kTransportAid = Money::fromInteger(162000);
    Typist &t;
    const BookPlan &p;
    QRandomGenerator &rng;
    QList<Open> m_receivable, m_payable, m_services; // oldest first
    // By account, this month's and last month's: the VAT charged, the bases withheld on.
    QMap<QString, Money> m_taxes, m_lastTaxes;
    // Starts equal to the opening finished stock, which is what the first roasting moves.
    Money m_lastCost = Money::fromInteger(250000000);
};

} // namespace

void postGeneratedYear(const BookRun &run, const BookPlan &plan)
{
    ScriptedPrompter prompter;
    Tfdm dm;
    dm.setInstallation(Installation(run.folder));
    dm.setPrompter(&prompter);
    Tfdmcnt cnt(dm);
    Tfdmter ter(dm);
    // A password the scramble table cannot carry becomes an empty string instead of stopping the
    // run here.
    const QString scrambled =
        scramblePassword(run.password, Installation(run.folder).scrambleTable()).value_or(QString());
    Startup startup(
        dm, cnt, LaunchArguments{{QStringLiteral("ENTRADA"), run.user, run.company, scrambled, QString()}});
    // Both steps must report LoggedIn; the prompter's collected messages go into the error.
    if (startup.connect() != Startup::Outcome::LoggedIn || startup.login() != Startup::Outcome::LoggedIn)
        throw AdminError(QStringLiteral("No se pudo entrar a la empresa %1 para generar comprobantes: %2")
                             .arg(run.company, prompter.log.join(QStringLiteral(" | "))));

    QRandomGenerator rng(run.seed);
    // The entry window opens in January; each month then sets its own period before its vouchers
    // are typed.
    cnt.setPeriod(run.year, 0);
    Comprobante v(dm, cnt, ter);
    if (!v.abra())
        throw AdminError(QStringLiteral("No se pudo abrir la entrada de comprobantes: %1")
                             .arg(prompter.log.join(QStringLiteral(" | "))));
    Typist typist(v, plan, rng);
    Year book(typist, plan, rng);
    // At least 72 vouchers, six for each month. With 1000 requested, 999 are spread after the
    // opening, and progress reports 1000 in total.
    const int total = qMax(run.vouchers, 12 * (2 + Year::kMonthEnd)) - 1; // after the opening
    int written = 0;
    // The prompter log is cleared after each save, so an error lists only the failing voucher's
    // messages. The count includes the opening.
    auto save = [&] {
        if (v.grabe() <= 0)
            throw AdminError(QStringLiteral("El comprobante generado %1 no se grabó: %2")
                                 .arg(written + 1)
                                 .arg(prompter.log.join(QStringLiteral(" | "))));
        prompter.log.clear();
        ++written;
        if (run.progress)
            run.progress(written, total + 1);
    };
    for (int month = 0; month < 12; ++month) {
        cnt.setPeriod(run.year, month);
        if (month == 0) {
            book.opening();
            save();
        }
        // The remainder goes to the first months: 999 gives 84 to January through March and 83 to
        // the rest.
        const int count = total / 12 + (month < total % 12 ? 1 : 0);
        // One voucher is the roasting and four are month end; at the 72 minimum December gets
        // none, and then the loop below does not run.
        const int ordinary = count - 1 - Year::kMonthEnd;
        book.roasting();
        save();
        for (int k = 0; k < ordinary; ++k) {
            // Days spread from 2 to 27: with 79 vouchers the last, k 78, falls on 2 + 2028/79 =
            // 27. The next voucher's sequence number also numbers the invoice.
            book.ordinary(2 + k * 26 / ordinary, written + 1);
            save();
        }
        for (int k = 0; k < Year::kMonthEnd; ++k) {
            book.monthEnd(k, written + 1);
            save();
        }
    }
}

} // namespace kontavo::admin
