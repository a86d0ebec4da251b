#pragma once

#include "app/core/money.h"

#include <QByteArray>
#include <QObject>

namespace kontavo {
class Tfdm;
class Tfdmcnt;
} // namespace kontavo

namespace kontavo::catalog {
class Numerador;
}

namespace kontavo::assets {

// What an impairment test computes from the book value and its four inputs.
struct CalculoDeterioro
{
    Money valorUso;    // value in use: production value less its cost
    Money razonable;   // fair value: sale price less its cost
    Money recuperable; // the larger of the two
    Money diferencia;  // recoverable less book value: impairment (<0) or surplus (>0)
};
CalculoDeterioro calcule_deterioro(Money libros, Money vrUso, Money csUso, Money prVenta, Money csVenta);

// "Nuevo valor activo": a new impairment test of an asset in the session's period. The book
// value is the asset's NIIF book value at the test's own date (the books the difference is
// booked in), read again whenever the day changes. Storing writes the row; the database books
// its NIIF voucher with the type, prefix and number chosen here, or refuses both.
class PruebaDeterioro : public QObject
{
    Q_OBJECT

public:
    PruebaDeterioro(Tfdm &dm, Tfdmcnt &cnt, const QString &code, QObject *parent = nullptr);

    QString codigo() const { return m_codigo; }
    QString descripcion() const { return m_descripcion; }
    catalog::Numerador &numerador() { return *m_numerador; }

    int dia() const { return m_dia; }
    // The day of the period: past the month's last day it becomes the last day, with a beep.
    void setDia(int dia);
    QString fecha() const { return m_fecha; }
    Money valorLibros() const { return m_libros; }

    Money vrUso = {}, csUso = {}, prVenta = {}, csVenta = {};
    QString concepto, observacion;
    QByteArray documento; // a PDF attached to the test
    CalculoDeterioro calculo() const { return calcule_deterioro(m_libros, vrUso, csUso, prVenta, csVenta); }

    // Stores the test (right 174); its identifier, or 0 when refused (what was typed stays).
    qint64 grabe();

    // F3 of the stored tests: the right, the question, then the test goes with its voucher.
    static bool borre(Tfdm &dm, qint64 id);

signals:
    void cambiado();

private:
    Tfdm &m_dm;
    Tfdmcnt &m_cnt;
    QString m_codigo, m_descripcion;
    catalog::Numerador *m_numerador;
    int m_dia = 1;
    QString m_fecha;
    Money m_libros;
};

} // namespace kontavo::assets
