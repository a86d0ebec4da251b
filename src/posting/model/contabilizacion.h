#pragma once

#include "app/core/money.h"
#include "app/db/clientdataset.h"
#include "posting/model/sesion.h"
#include "vouchers/model/comprobante.h"

#include <QObject>
#include <memory>

namespace kontavo {
class Tfdm;
class Tfdmcnt;
class Tfdmter;
} // namespace kontavo

namespace kontavo::posting {

using vouchers::Juego;

// The posting record of one document in the posting window ("Contabilización"): its header
// (CONTABILIZACION) and both books' lines (CONTABILIZACION_DET, NIIF from item 100000), with the
// line rules of voucher entry, and the save that writes the record and generates the
// document's voucher in one transaction. No widgets: the window forwards keys and shows state.
class Contabilizacion : public QObject
{
    Q_OBJECT

public:
    Contabilizacion(Tfdm &dm, Tfdmcnt &cnt, Tfdmter &ter, QObject *parent = nullptr);
    ~Contabilizacion() override;

    // Takes the document from the session's slots (clearing them) and reads its record. False
    // when the window is not to be shown: no record, or no statutory line while the review flag
    // is lowered.
    bool abra();
    bool revisar() const { return m_revisar; }
    bool niif() const { return m_niif; }
    // The NIIF tab: only when NIIF lines come from the schemes.
    bool niifHabilitado() const { return m_niifPorInterfaz; }
    // The book shown first.
    Juego libroInicial() const { return m_inicial; }
    qint64 idContabilizacion() const;

    db::ClientDataSet &encabezado() { return *m_encabezado; }
    db::ClientDataSet &detalle();
    // The rows of the detail set that belong to a book, in order.
    QVector<int> filas(Juego juego);
    Juego libroDe(int fila);

    // ---- header ----
    void setEncabezado(const QString &campo, const db::Value &valor);
    db::Value valorEncabezado(const QString &campo) const;
    // "Mandante:": true when the principal is a known active third party (or empty).
    bool setMandante(const QString &nit);

    // ---- lines ----
    int agregueLinea(Juego juego);
    bool edite(int fila);
    int lineaEditada() const { return m_editada; }
    bool setCuenta(int fila, const QString &cuenta);
    bool setTercero(int fila, const QString &nit);
    bool setCentro(int fila, const QString &proyecto, const QString &centro);
    void setLinea(int fila, const QString &campo, const db::Value &valor);
    void setDebito(int fila, Money valor);
    void setCredito(int fila, Money valor);
    void setBase(int fila, Money valor);
    void setPorcentaje(int fila, Money valor);
    void sugieraValor(int fila);
    void salgaDeConcepto(int fila);
    void salgaDeReferencia(int fila);
    void salgaDeTercero(int fila);
    bool posteLinea(int fila);
    void borreLinea(int fila);
    db::Value linea(int fila, const QString &campo) const;
    vouchers::Comprobante::Totales totales(Juego juego);
    // An account of type "A": the line takes a fixed asset code.
    bool esDeActivo(int fila);

    // ---- saving and leaving ----
    // F2: the record and the voucher it generates, in one transaction; false when nothing was
    // written (the user was told why) and the record stays on screen as it was.
    bool grabe();
    bool grabado() const { return m_grabado; }
    bool grabando() const { return m_grabando; }
    // Esc: true when the window may close.
    bool puedaCerrar();
    bool tieneCambios() const;

    static const QString kYaContabilizado; // "El documento ya fue contabilizado por otro usuario."

signals:
    void cambiado();
    // A refused check: this book is to be shown.
    void muestreLibro(kontavo::vouchers::Juego juego);
    // The user chose to create a third party with this NIT.
    void crearTerceroSolicitado(const QString &nit);

private:
    QString texto(int fila, const QString &campo) const;
    Money monto(int fila, const QString &campo) const;
    void setMonto(int fila, const QString &campo, Money valor);
    void apliqueRetencion(int fila);
    vouchers::BanderasCuenta banderas(int fila);
    QString config(const QString &categoria, const QString &propiedad) const;
    bool cuadrado(Juego juego);
    bool repliqueNiif(QVector<QPair<int, QString>> &cuentas);
    void genere(db::Transaction &tr, const QVector<QPair<int, QString>> &equivalentes);
    void verifiqueDocumento(db::Transaction &tr);
    void escribaRegistro(db::Transaction &tr);
    qint64 comprobanteActual(db::Transaction *tr, int *lineasNiif);

    Tfdm &m_dm;
    Tfdmcnt &m_cnt;
    Tfdmter &m_ter;
    std::unique_ptr<db::ClientDataSet> m_encabezado;
    int m_tipo = 0;
    qint64 m_id = 0;
    bool m_revisar = true;
    bool m_niif = false;
    bool m_niifPorInterfaz = false;
    bool m_permiteCerrar = true;
    bool m_filtrarAgencia = false;
    Juego m_inicial = Juego::Dec2649;
    int m_contador[2] = {1, 100001};
    int m_editada = -1;
    bool m_grabado = false;
    bool m_grabando = false;
    bool m_rechazado = false; // the database refused a save
    // The document's voucher as the window found it, to tell a posting made meanwhile.
    qint64 m_anterior = 0;
    int m_anteriorNiif = 0;
    QString m_ultimoConcepto, m_ultimaReferencia, m_ultimoTercero;
};

} // namespace kontavo::posting
