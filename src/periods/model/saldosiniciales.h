#pragma once

#include "app/core/money.h"
#include "app/db/clientdataset.h"

#include <QObject>
#include <QString>

#include <memory>

namespace kontavo {
class Tfdm;
class Tfdmcnt;
class Tfdmter;
} // namespace kontavo

namespace kontavo::periods {

// The two opening-balance sheets: the statutory ("2649") lines and the NIIF lines.
enum class Hoja { Dec2649 = 0, Niif = 1 };

// The opening balances of both books being typed: each sheet a client dataset of its table
// (SALDOS_INICIALES, SALDOS_INICIALES_NIIF) ordered by account and third party, with the rules a
// line follows and the save that writes them. No widgets: the screen and the tests drive it.
//
// The line checks are the voucher lines' own (vouchers/model/reglaslinea.h). Sums are kept in
// Money, computed once after loading and then followed change by change. New lines are numbered
// when they are saved, inside the save's transaction, after the largest item stored then, so
// lines another workstation added meanwhile never collide with them.
class SaldosIniciales : public QObject
{
    Q_OBJECT

public:
    struct Totales
    {
        Money debito;
        Money credito;
        Money diferencia() const { return debito - credito; }
    };
    struct Nombres
    {
        QString cuenta, tercero, proyecto, centro;
    };

    SaldosIniciales(Tfdm &dm, Tfdmcnt &cnt, Tfdmter &ter, QObject *parent = nullptr);
    ~SaldosIniciales() override;

    // Access option 80; false (after the access message) when refused.
    bool abra();
    // Reads both tables with all their rows; the sums are computed once afterwards.
    void cargue();
    // The sheet shown first ("MOSTRAR VENTANAS 2649 O NIIF INICIALMENTE ...": "2649" or NIIF).
    Hoja hojaInicial();
    // "ANO DE INICIO" and the name of "MES DE INICIO" (the NIIF twins on the NIIF sheet).
    QString periodo(Hoja hoja);

    // ---- lines ----
    // A new line at the end with both amounts at 0, being edited (the one edited before posted).
    int agregueLinea(Hoja hoja);
    // Makes `fila` the line being edited, posting the one that was; false when it is refused.
    bool edite(Hoja hoja, int fila);
    int lineaEditada(Hoja hoja) const { return m_editada[int(hoja)]; }
    // Account: "?" + text is kept for the look-up; otherwise checked, and cleared when refused.
    bool setCuenta(Hoja hoja, int fila, const QString &cuenta);
    // Third party: an unknown or inactive NIT is told and cleared.
    bool setTercero(Hoja hoja, int fila, const QString &nit);
    // Project and centre, checked as a pair once both are given; a refused centre is cleared.
    bool setCentro(Hoja hoja, int fila, const QString &proyecto, const QString &centro);
    // A non-zero amount on one side zeroes the other.
    void setDebito(Hoja hoja, int fila, Money valor);
    void setCredito(Hoja hoja, int fila, Money valor);
    // The columns without a rule of their own: ARTI_COD, DOCO_NUMERO, DOCO_VENCE, SAIN_TIPODOC.
    bool setLinea(Hoja hoja, int fila, const QString &campo, const db::Value &valor);
    db::Value linea(Hoja hoja, int fila, const QString &campo) const;
    // The account kind of the line (I inventory, A fixed asset, C document, N none).
    QChar tipoCuenta(Hoja hoja, int fila);
    // The asset box: the asset's description, or (told and cleared) an unknown code.
    QString setActivo(Hoja hoja, int fila, const QString &codigo);
    // F5: on a line with neither amount, the one that balances the sheet.
    void sugieraValor(Hoja hoja, int fila);
    // The line checks; a line without account is dropped. False keeps the line being edited.
    bool posteLinea(Hoja hoja, int fila);
    void borreLinea(Hoja hoja, int fila);
    // Scrolling onto a line: its names are read again.
    void muestreLinea(Hoja hoja, int fila);
    int lineas(Hoja hoja) const;
    Totales totales(Hoja hoja) const { return m_totales[int(hoja)]; }
    const Nombres &nombres(Hoja hoja) const { return m_nombres[int(hoja)]; }

    // ---- saving and leaving ----
    // F2: the edited lines posted; both sheets must balance (unless unbalanced vouchers are
    // allowed) before anything is stored; then the statutory sheet, and only after it the NIIF
    // one, each in one transaction. True when both are stored.
    bool grabe();
    bool tieneCambios() const;
    // Esc and F8: with changes pending the user is asked; Yes drops every change of both sheets.
    // True when the window may go on (close or print).
    bool descarte();
    db::ClientDataSet &hoja(Hoja hoja) { return *m_hojas[int(hoja)]; }

    static const QString kSalir; // "Desea salir del comprobante y perder los movimientos que no ha grabado?"

signals:
    void cambiado();
    // A refused line leaves this sheet's line being edited.
    void edicionPendiente(kontavo::periods::Hoja hoja);

private:
    static QString tabla(Hoja hoja);
    bool esNiif(Hoja hoja) const { return hoja == Hoja::Niif; }
    QString texto(Hoja hoja, int fila, const QString &campo) const;
    Money monto(Hoja hoja, int fila, const QString &campo) const;
    void setTexto(Hoja hoja, int fila, const QString &campo, const QString &valor);
    void setMonto(Hoja hoja, int fila, const QString &campo, Money valor);
    void sume(Hoja hoja);
    void numereNuevas(Hoja hoja, db::Transaction &transaction);
    bool grabeHoja(Hoja hoja);

    Tfdm &m_dm;
    Tfdmcnt &m_cnt;
    Tfdmter &m_ter;
    std::unique_ptr<db::ClientDataSet> m_hojas[2];
    Totales m_totales[2];
    Nombres m_nombres[2];
    int m_editada[2] = {-1, -1};
};

} // namespace kontavo::periods
