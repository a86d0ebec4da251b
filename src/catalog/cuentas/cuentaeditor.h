#pragma once

#include "app/core/money.h"
#include "catalog/cuentas/plan.h"

#include <QObject>
#include <QStringList>

namespace kontavo {
class Tfdm;
class Tfdmcnt;
} // namespace kontavo

namespace kontavo::catalog {

// One account as the new and modify screens edit it.
struct CuentaDatos
{
    QString codigo;
    QString nombre;
    bool tercero = false;
    bool centro = false;
    bool retencion = false;
    Money baseMinima;
    Money porcentaje;
    QChar tipo = u'N'; // N normal, I inventory, C receivables, A fixed asset
    QString ctaAjuste, ctaCorreccion, ajusteDb;
    bool activa = true;
    QString eqNiif;
};

// A row of the statutory chart the new account is taken from.
struct FilaPuc
{
    QString codigo, nombre, tercero, retencion, ctaAjuste, ctaCorreccion, ajusteDb;
};

// The rules of the new-account and modify-account screens of either chart, without widgets.
// New: defaults, the code checked against the chart as it is typed (a taken code is refused,
// a new one inherits its parent's three flags), the withholding rule, filling from the
// statutory chart, saving one account after another. Modify: every account in code order,
// flags locked once the account has movements, the change offered to the sub-accounts,
// previous and next.
class CuentaEditor : public QObject
{
    Q_OBJECT

public:
    enum class Modo { Nueva, Modificar };

    CuentaEditor(Tfdm &dm, Tfdmcnt &cnt, Plan plan, Modo modo, QObject *parent = nullptr);

    Plan plan() const { return m_plan; }
    Modo modo() const { return m_modo; }
    const CuentaDatos &datos() const { return m_datos; }

    // --- new account ---
    // A fresh row with the defaults; with `handOff` a code proposed in codigo_seleccionado
    // starts it (and the value is cleared).
    void nueva(bool handOff);
    // The code typed. False when it was refused and emptied (it exists already).
    bool setCodigo(const QString &code);
    // Fills the row from a statutory account, replacing what was typed.
    void desdePuc(const FilaPuc &fila);

    // --- both ---
    void setNombre(const QString &name) { m_datos.nombre = name; }
    void setTercero(bool on) { m_datos.tercero = on; }
    void setCentro(bool on) { m_datos.centro = on; }
    // Ticking sets the third-party flag; unticking empties base and percentage.
    void setRetencion(bool on);
    void setBaseMinima(Money base) { m_datos.baseMinima = base; }
    void setPorcentaje(Money percentage) { m_datos.porcentaje = percentage; }
    void setTipo(QChar kind) { m_datos.tipo = kind; }
    void setActiva(bool active) { m_datos.activa = active; }
    void setCtaAjuste(const QString &code) { m_datos.ctaAjuste = code.trimmed(); }
    void setCtaCorreccion(const QString &code) { m_datos.ctaCorreccion = code.trimmed(); }
    void setEquivalencia(const QString &code);
    QString nombreEquivalencia() const { return m_nombreEquivalencia; }

    // F2. New: checks, stores, starts a fresh row; a refused row stays on screen as typed.
    // Modify: stores the row and offers the flag change to the sub-accounts.
    bool grabar();

    // --- modify ---
    // Reads the chart's codes in order and edits `code` (the first account when it is absent).
    bool cargar(const QString &code);
    // F4 / F5: store a pending change and move; false (after a beep) at either end.
    bool anterior();
    bool siguiente();
    // The three flags cannot change: the account has voucher lines or opening balances.
    bool banderasBloqueadas() const { return m_bloqueadas; }
    // "Modificado: " and the latest audit entry of the account, or empty.
    QString modificado() const { return m_modificado; }
    bool pendiente() const;

signals:
    void cambiado();

private:
    bool existe(const QString &code);
    void leer(const QString &code);
    bool mover(int step);
    bool insertar();
    bool actualizar();
    QString columnas() const;

    Tfdm &m_dm;
    Tfdmcnt &m_cnt;
    Plan m_plan;
    Modo m_modo;
    CuentaDatos m_datos;
    CuentaDatos m_leidos; // as stored, for the modify screen
    QString m_nombreEquivalencia;
    QStringList m_codigos;
    int m_indice = -1;
    bool m_bloqueadas = false;
    QString m_modificado;
};

} // namespace kontavo::catalog
