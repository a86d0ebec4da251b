#pragma once

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace kontavo::admin {

// What a generated year of vouchers posts to: the accounts of a trading company's daily work,
// its suppliers, customers and service providers, its cost centres and its voucher types
// (each with an active prefix that the user numbers).
struct BookPlan
{
    QString capital;
    QString bank, receivable, income, vat, payable, inventory, finished, cost, purchaseWithholding;
    QString servicesPayable, servicesWithholding, salaries, transportAid, salariesPayable, bankCharges;
    QStringList expenses; // accounts of services and overheads, by cost centre
    QStringList inventoryArticles, finishedArticles; // named in turn by the lines of either stock
    QStringList suppliers, customers, providers, employees; // third parties (NIT)
    QString bankNit, taxOfficeNit; // the bank (its charges) and the tax office (VAT and withholding)
    QVector<QPair<QString, QString>> centres; // project and centre
    QString purchaseType = QStringLiteral("FC"), saleType = QStringLiteral("FV"),
            receiptType = QStringLiteral("RC"), paymentType = QStringLiteral("CE"),
            noteType = QStringLiteral("NC"), openingType = QStringLiteral("SI");
    QString prefix = QStringLiteral("01");
};

struct BookRun
{
    QString folder, company, user, password;
    QString year = QStringLiteral("2024");
    int vouchers = 1000; // spread over the twelve months in date order (at least 72)
    quint32 seed = 2024;
    std::function<void(int done, int total)> progress;
};

// Logs into `run.company` as `run.user` and types `run.vouchers` vouchers through the voucher
// model, each saved by its one-batch save with its NIIF copy by equivalence, as the entry
// window saves them. The year opens with the owners' capital in the bank and in stock; each
// month roasts what the last one sold, buys stock with withholding, sells with VAT and its
// cost, collects and pays the oldest open invoices through the bank, takes services by cost
// centre with withholding, and ends with the payroll, its payment, the bank's charges and last
// month's VAT and withholding paid to the tax office. Throws AdminError when a voucher is
// refused.
void postGeneratedYear(const BookRun &run, const BookPlan &plan);

} // namespace kontavo::admin
