#pragma once

#include <QDate>
#include <QPair>
#include <QString>
#include <QStringList>

namespace kontavo::tax {

// The four certificates, in the order of "Tipo:".
enum class TipoCertificado { Fuente, Iva, Ica, Cree };

// How often a certificate is issued, from its configuration key.
enum class Periodicidad { Anual, Cuatrimestral, Bimestral, Mensual };

QStringList tiposCertificado(); // the captions of "Tipo:"

// The configuration key (module CONTABILIDAD, category GENERAL) of the type's periodicity; empty
// for the types that are always annual.
QString clavePeriodicidad(TipoCertificado tipo);
// The periodicity the key's value gives the type; any value the type does not know is annual.
Periodicidad periodicidad(TipoCertificado tipo, const QString &valorClave);

// The captions of "Periodo:" (empty when annual).
QStringList periodos(Periodicidad p);
// First and last day of period `p` (from 0) of `year`; the whole year when annual.
QPair<QDate, QDate> fechasPeriodo(Periodicidad per, int year, int p);

// The default account range of the type ("2365" to "23659999").
QPair<QString, QString> cuentasPorDefecto(TipoCertificado tipo);
// The report of the type in "auxiliares.rav".
QString informe(TipoCertificado tipo);
// What the file name says of the type: "en la fuente ", "de IVA ", "de ICA ", "de CREE ".
QString claseArchivo(TipoCertificado tipo);

} // namespace kontavo::tax
