/*
 * Maps a withholding-certificate type to its periodicity key, period captions, date ranges,
 * default accounts, report name and file-name phrase. The periodicity read from the key's value
 * drives both periodos and fechasPeriodo. The index of a caption in periodos is the `p` that
 * fechasPeriodo expects.
 */
#include "tax/model/periodos.h"

namespace kontavo::tax {

QStringList tiposCertificado()
{
    // Listed in the order of the TipoCertificado enumerators, so a caption's index converts to the
    // type.
    return {QStringLiteral("Retención en la fuente"), QStringLiteral("Iva retenido"), QStringLiteral("Ica retenido"),
            QStringLiteral("Retención CREE")};
}

QString clavePeriodicidad(TipoCertificado tipo)
{
    switch (tipo) {
    // Only IVA and ICA have a configurable periodicity; Fuente and CREE get an empty key.
    case TipoCertificado::Iva: return QStringLiteral("CERTIFICADOS DE RETENCION DE IVA ANULA/CUATRIMESTRAL/BIMESTRAL");
    case TipoCertificado::Ica: return QStringLiteral("CERTIFICADOS DE RETENCION DE ICA ANUAL/BIMESTRAL/MENSUAL");
    default: return QString();
    }
}

Periodicidad periodicidad(TipoCertificado tipo, const QString &valorClave)
{
    // The match ignores case and surrounding spaces. IVA does not accept MENSUAL and ICA does not
    // accept CUATRIMESTRAL, so either falls back to annual.
    const QString v = valorClave.trimmed().toUpper();
    if (tipo == TipoCertificado::Iva) {
        if (v == u"CUATRIMESTRAL")
            return Periodicidad::Cuatrimestral;
        if (v == u"BIMESTRAL")
            return Periodicidad::Bimestral;
    } else if (tipo == TipoCertificado::Ica) {
        if (v == u"BIMESTRAL")
            return Periodicidad::Bimestral;
        if (v == u"MENSUAL")
            return Periodicidad::Mensual;
    }
    return Periodicidad::Anual;
}

QStringList periodos(Periodicidad p)
{
    switch (p) {
    case Periodicidad::Cuatrimestral:
        return {QStringLiteral("Ene - Abr"), QStringLiteral("May - Ago"), QStringLiteral("Sep - Dic")};
    case Periodicidad::Bimestral:
        return {QStringLiteral("Ene - Feb"), QStringLiteral("Mar - Abr"), QStringLiteral("May - Jun"),
                QStringLiteral("Jul - Ago"), QStringLiteral("Sep - Oct"), QStringLiteral("Nov - Dic")};
    case Periodicidad::Mensual:
        return {QStringLiteral("Enero"), QStringLiteral("Febrero"), QStringLiteral("Marzo"), QStringLiteral("Abril"),
                QStringLiteral("Mayo"), QStringLiteral("Junio"), QStringLiteral("Julio"), QStringLiteral("Agosto"),
                QStringLiteral("Septiembre"), QStringLiteral("Octubre"), QStringLiteral("Noviembre"),
                QStringLiteral("Diciembre")};
    case Periodicidad::Anual: break;
    }
    return {};
}

QPair<QDate, QDate> fechasPeriodo(Periodicidad per, int year, int p)
{
    // The period length in months is 12 for annual, 4, 2 or 1. Annual forces p to 0.
    int months = 12;
    switch (per) {
    case Periodicidad::Cuatrimestral: months = 4; break;
    case Periodicidad::Bimestral: months = 2; break;
    case Periodicidad::Mensual: months = 1; break;
    case Periodicidad::Anual: p = 0; break;
    }
    // Clamps p to the periods of a year. For cuatrimestral, 12/4-1 = 2, so p = 5 becomes 2.
    p = qBound(0, p, 12 / months - 1);
    const QDate first(year, months * p + 1, 1);
    // Bimestral with p = 2 starts on the first day of month 5. Adding two months and stepping back
    // one day gives the last day of June. Annual gives the first and last day of the year.
    const QDate last = first.addMonths(months).addDays(-1);
    return {first, last};
}

QPair<QString, QString> cuentasPorDefecto(TipoCertificado tipo)
{
    switch (tipo) {
    // Each range runs from a four-digit account to the same prefix followed by 9999.
    case TipoCertificado::Fuente: return {QStringLiteral("2365"), QStringLiteral("23659999")};
    case TipoCertificado::Cree: return {QStringLiteral("2366"), QStringLiteral("23669999")};
    case TipoCertificado::Iva: return {QStringLiteral("2367"), QStringLiteral("23679999")};
    case TipoCertificado::Ica: return {QStringLiteral("2368"), QStringLiteral("23689999")};
    }
    return {};
}

QString informe(TipoCertificado tipo)
{
    switch (tipo) {
    case TipoCertificado::Fuente: return QStringLiteral("Certificado");
    case TipoCertificado::Iva: return QStringLiteral("Certificaiva");
    case TipoCertificado::Ica: return QStringLiteral("Certificaica");
    case TipoCertificado::Cree: return QStringLiteral("Certificacree");
    }
    return {};
}

QString claseArchivo(TipoCertificado tipo)
{
    switch (tipo) {
    // The trailing space is part of each phrase.
    case TipoCertificado::Fuente: return QStringLiteral("en la fuente ");
    case TipoCertificado::Iva: return QStringLiteral("de IVA ");
    case TipoCertificado::Ica: return QStringLiteral("de ICA ");
    case TipoCertificado::Cree: return QStringLiteral("de CREE ");
    }
    return {};
}

} // namespace kontavo::tax
