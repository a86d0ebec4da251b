#pragma once

// A small ledger-like model shared by the grid tests: accented texts, quotes, commas,
// line breaks, negative amounts, an empty date.
#include "app/core/money.h"

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTest>

namespace gridtest {

using kontavo::Money;

inline Money money(const char *text)
{
    return *Money::parse(QString::fromLatin1(text));
}

struct LedgerRow
{
    QString code;
    QString name;
    QDate date;
    int quantity;
    Money debit;
    Money credit;
};

enum Column { Code, Name, Date, Quantity, Debit, Credit, ColumnCount };

inline QVector<LedgerRow> ledgerRows()
{
    return {
        {"1105", "Caja \"general\", Ñandú", QDate(2024, 1, 31), 3, money("1234567.89"), money("0")},
        {"1305", "Año fiscal; IVA 19%", QDate(2024, 2, 29), 12, money("-250.5"), money("1000")},
        {"2408", "Comuníquese <ya> & {pronto}\\fin", QDate(2024, 3, 1), 0, money("0.01"), money("-99999.99")},
        {"5105", "línea uno\nlínea dos", QDate(2024, 12, 31), -7, money("15000000"), money("0.5")},
        {"1110", "Bancos\tBogotá", QDate(), 1, money("1000.5"), money("2000")},
    };
}

inline QStandardItem *moneyItem(Money m)
{
    auto *item = new QStandardItem;
    item->setData(QVariant::fromValue(m), Qt::EditRole);
    return item;
}

// Gives a model the ledger's titles and rows, the amounts as Money values as the dataset model
// gives them.
inline void fillLedger(QStandardItemModel *model, const QVector<LedgerRow> &rows)
{
    model->setHorizontalHeaderLabels({"Código", "Nombre", "Fecha", "Cant.", "Débito", "Crédito"});
    for (const LedgerRow &r : rows) {
        QList<QStandardItem *> items;
        items << new QStandardItem(r.code) << new QStandardItem(r.name);
        auto *date = new QStandardItem;
        if (r.date.isValid())
            date->setData(r.date, Qt::EditRole);
        auto *quantity = new QStandardItem;
        quantity->setData(r.quantity, Qt::EditRole);
        items << date << quantity << moneyItem(r.debit) << moneyItem(r.credit);
        model->appendRow(items);
    }
}

inline QStandardItemModel *ledgerModel(const QVector<LedgerRow> &rows, QObject *parent = nullptr)
{
    auto *model = new QStandardItemModel(0, ColumnCount, parent);
    fillLedger(model, rows);
    return model;
}

// Types text as a user would; unlike QTest::keyClicks it takes characters beyond ASCII.
inline void typeText(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, char(c.unicode()));
            continue;
        }
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// A python3 that can import `module` (the Debian interpreter first, where the Debian
// modules are installed); empty when there is none.
inline QString pythonWith(const QString &module)
{
    QStringList candidates{"/usr/bin/python3"};
    const QString onPath = QStandardPaths::findExecutable("python3");
    if (!onPath.isEmpty())
        candidates << onPath;
    for (const QString &python : candidates) {
        if (!QFile::exists(python))
            continue;
        QProcess p;
        p.start(python, {"-c", "import " + module});
        if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return python;
    }
    return QString();
}

} // namespace gridtest
