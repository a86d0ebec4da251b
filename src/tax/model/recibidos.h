#pragma once

#include "app/core/money.h"
#include "app/db/connection.h"

#include <QDate>
#include <QVector>

namespace kontavo::tax {

// A certificate received from a third party that withheld tax from the company.
struct Recibido
{
    QString nit;
    Money valor;
    QString fecha; // "yyyy/mm/dd"
    QString observacion;
};

// "select * from RETENCIONES_QUE_NOS_PRACTICARON(...)" with its arguments bound.
db::QueryResult lea_retenciones_practicadas(db::Connection &c, const QString &desde, const QString &hasta, int tipo);

// Whether "yyyymmdd" dates fall in one year: the register files certificates by year.
bool mismo_ano(const QString &desde, const QString &hasta);

// Registers the certificates of the type and year in one transaction: one row per type, year and
// NIT, replaced when it was already there. Nothing is written when any fails (thrown).
void grabe_recibidos(db::Connection &c, int tipo, const QString &ano, const QVector<Recibido> &recibidos);

} // namespace kontavo::tax
