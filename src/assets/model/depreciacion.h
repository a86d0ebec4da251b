#pragma once

#include <QObject>
#include <QString>
#include <QVector>

namespace kontavo {
class Tfdm;
class Tfdmcnt;
} // namespace kontavo

namespace kontavo::catalog {
class Numerador;
}

namespace kontavo::assets {

constexpr int kOpcionDepreciar = 173; // runs: the list, a new run, deleting one
constexpr int kOpcionBaja = 175;      // disposals
constexpr int kOpcionReporte = 176;   // the asset report

// One asset by production due in the run's month, with the units typed for it.
struct LineaUnidades
{
    int item = 0;
    QString activo, descripcion;
    QString ultima;   // date of its last depreciation, "yyyymmdd" or empty
    int restantes = 0;
    int unidades = 0; // 0 until typed
};

// A depreciation run ("Cálculo depreciación") or a disposal ("Baja de activo") being typed: the
// voucher's type, prefix and number, the day of the session's period, concept and reference;
// a run adds its scope and the units of the assets by production that are due. Storing sends
// the row with its units in one transaction; the database computes the run as it commits and
// refuses it whole (what was typed stays here).
class Depreciacion : public QObject
{
    Q_OBJECT

public:
    enum class Tipo { Corrida, Baja };

    Depreciacion(Tfdm &dm, Tfdmcnt &cnt, Tipo tipo, QObject *parent = nullptr);

    Tipo tipo() const { return m_tipo; }
    catalog::Numerador &numerador() { return *m_numerador; }

    int dia() const { return m_dia; }
    // The day of the period: past the month's last day it becomes the last day, with a beep.
    void setDia(int dia);
    QString fecha() const { return m_fecha; }

    QString concepto, referencia;
    QChar alcance = u'A'; // "C" local only, "N" NIIF only, "A" both
    QString activo;       // the asset a disposal retires

    // The assets by production due at the run's date, one line each numbered 1, 2, ...; true
    // when there are some (their units must be typed before storing).
    bool busqueUnidades();
    QVector<LineaUnidades> &unidades() { return m_unidades; }

    // The first line whose units are missing (0) or refused here (negative, more than left):
    // -1 when all are fine; the message is given.
    int valideUnidades();

    // Stores the run or disposal; its number (DEPR_ID), or 0 when refused (told).
    qint64 grabe();

    // F3 of the list: the question naming the voucher, then the row goes with its voucher,
    // details and units. True when deleted.
    static bool borre(Tfdm &dm, qint64 id);

signals:
    void cambiado();

private:
    Tfdm &m_dm;
    Tfdmcnt &m_cnt;
    Tipo m_tipo;
    catalog::Numerador *m_numerador;
    int m_dia = 1;
    QString m_fecha;
    QVector<LineaUnidades> m_unidades;
};

} // namespace kontavo::assets
