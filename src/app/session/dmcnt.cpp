/*
 * Holds the session's accounting year and period and builds dates from them. store writes both to
 * the session user's USUARIO row and emits periodChanged, while setPeriod changes them only in
 * memory. The start year and month are read from configuration through Tfdm on every call.
 */
#include "app/session/dmcnt.h"

#include "app/session/dm.h"

#include <QDate>

namespace kontavo {

namespace {
const QString kAccounting = QStringLiteral("CONTABILIDAD");
const QString kGeneral = QStringLiteral("GENERAL");
} // namespace

Tfdmcnt::Tfdmcnt(Tfdm &dm, QObject *parent) : QObject(parent), m_dm(dm) {}

void Tfdmcnt::setPeriod(const QString &year, int index)
{
    ano = year;
    // Indices outside 0 to 13 are clamped, not refused.
    periodo = qBound(0, index, 13);
    emit periodChanged();
}

void Tfdmcnt::fije_periodo(const QString &year, int index)
{
    ano = year;
    periodo = qBound(0, index, 13);
    store();
}

void Tfdmcnt::store()
{
    try {
        m_dm.kontavo().exec(QStringLiteral("update USUARIO set USER_ANOCNT = :A, USER_PERCNT = :P where USER_COD = :U"),
                            {{QStringLiteral("A"), ano}, {QStringLiteral("P"), periodo}, {QStringLiteral("U"), m_dm.usuario}});
    } catch (const db::DbError &e) {
        m_dm.ENoManejada(e);
    }
    emit periodChanged();
}

void Tfdmcnt::mes_mas()
{
    // From Ajustes (12) or Cierre (13) the next step is the first month of the next year; December
    // (11) steps to Ajustes.
    if (periodo > 11) {
        periodo = 0;
        ano = QString::number(ano.toInt() + 1);
    } else {
        ++periodo;
    }
    store();
}

void Tfdmcnt::mes_menos()
{
    // In the start year the period cannot go below the start month; the beep still ends with
    // store.
    if (ano.toInt() <= ano_inicio()) {
        if (periodo > mes_inicio())
            --periodo;
        else
            m_dm.prompter().beep();
    } else if (periodo <= 0) {
        // Going back from the first month lands on Ajustes of the previous year, not on Cierre.
        periodo = 12;
        ano = QString::number(ano.toInt() - 1);
    } else {
        --periodo;
    }
    store();
}

QString Tfdmcnt::ultimo_dia() const
{
    switch (periodo) {
    case 1:
        // Periods are zero-based, so 1 is February; Ajustes falls to the default 31.
        return QDate::isLeapYear(ano.toInt()) ? QStringLiteral("29") : QStringLiteral("28");
    case 3:
    case 5:
    case 8:
    case 10:
        return QStringLiteral("30");
    case 13:
        return QString();
    default:
        return QStringLiteral("31");
    }
}

int Tfdmcnt::clampDay(int day)
{
    // The closing period is dated like the adjustments one, up to the 31st.
    const int last = periodo == 13 ? 31 : ultimo_dia().toInt();
    if (day > last) {
        m_dm.prompter().beep();
        return last;
    }
    return qMax(1, day);
}

QString Tfdmcnt::compone_fecha(int day)
{
    const int d = clampDay(day);
    // The month is periodo + 1, so Ajustes gives 13; e.g. "2024", periodo 1, day 30 is clamped to
    // 29 with a beep, giving "20240229".
    return ano + QStringLiteral("%1%2").arg(periodo + 1, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0'));
}

QString Tfdmcnt::compone_fecha_admin(int day)
{
    const int d = clampDay(day);
    return ano + QStringLiteral("/%1/%2").arg(periodo + 1, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0'));
}

int Tfdmcnt::ano_inicio()
{
    return m_dm.configuracion(kAccounting, kGeneral, QStringLiteral("ANO DE INICIO")).toInt();
}

int Tfdmcnt::mes_inicio()
{
    return m_dm.configuracion(kAccounting, kGeneral, QStringLiteral("MES DE INICIO")).toInt() - 1;
}

int Tfdmcnt::ano_inicio_niif()
{
    return m_dm.configuracion(kAccounting, kGeneral, QStringLiteral("ANO DE INICIO NIIF")).toInt();
}

} // namespace kontavo
