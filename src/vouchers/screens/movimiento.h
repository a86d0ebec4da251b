#pragma once

#include "app/forms/screen.h"
#include "vouchers/model/comprobante.h"
#include "vouchers/model/saldos.h"

#include <QPointer>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace kontavo {
class DataGrid;
namespace forms {
class AmountEdit;
class KeyBar;
} // namespace forms
} // namespace kontavo

namespace kontavo::vouchers {

class LineasModel;

// "Comprobantes contables": vouchers typed one after another from the keyboard. A thin window
// over `Comprobante`: the header, the two line sets on the "Dec. 2649" and "NIIF" tabs with their
// information panels (names, balances, totals and difference), the side boxes of inventory or
// asset lines and of receivable or payable documents, and the look-ups that bring a code back.
class Tfmovimiento : public Screen
{
    Q_OBJECT

public:
    explicit Tfmovimiento(const ScreenContext &context, QWidget *parent = nullptr);
    ~Tfmovimiento() override;
    // The registry's factory: null when the entry may not open (access, settings).
    static QWidget *create(ScreenContext &context);

    Comprobante &comprobante() { return *m_v; }
    // The line set shown, its grid and its model.
    Juego juegoVisible() const;
    DataGrid *grid(Juego juego) const { return m_tab[int(juego)].grid; }
    LineasModel *modelo(Juego juego) const { return m_tab[int(juego)].modelo; }
    QTabWidget *pestanas() const { return m_pestanas; }
    QGroupBox *cajaArticulo() const { return m_cajaArticulo; }
    QGroupBox *cajaDocumento() const { return m_cajaDocumento; }
    QDateEdit *venceBox() const { return m_vence; }
    QString textoPanel(Juego juego, const char *campo) const;

protected:
    // The entry window types new vouchers; the edit window (Tfmodcompro) shares its layout over
    // one stored voucher, with the header's identity and date read-only and its own keys; the
    // template windows type a template's lines through it, writing nothing themselves.
    enum class Modo { Entrada, Edicion, Plantilla };
    Tfmovimiento(const ScreenContext &context, Modo modo, QWidget *parent = nullptr);

    void activated() override;
    void placeWindow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // F2; the edit window prints or saves and closes.
    virtual void grabe();
    // "F3:Borrar" of the edit window.
    virtual void borreComprobante() {}
    // After a change of tab went through (and may have written the voucher).
    virtual void cambioDePestana() {}
    // Shows the voucher and the state of its line sets once it is read.
    void prepare();

    // One tab: its grid and information panel.
    struct Pestana
    {
        Juego juego = Juego::Dec2649;
        QWidget *pagina = nullptr;
        LineasModel *modelo = nullptr;
        DataGrid *grid = nullptr;
        QLineEdit *cuenta = nullptr, *tercero = nullptr, *centro = nullptr;
        QLineEdit *saldoCuenta = nullptr, *saldoTercero = nullptr, *saldoCentro = nullptr;
        QLineEdit *totalDebito = nullptr, *totalCredito = nullptr, *difDebito = nullptr,
                  *difCredito = nullptr;
        QString claveSaldos[3]; // what each balance shown belongs to
        QLabel *modificado = nullptr; // edit window: the set's latest change record
        int fila = -1, columna = -1;
    };
    // Where a value chosen in another window goes.
    enum class Destino { Ninguno, NitEncabezado, Mandante, Linea, Articulo };

    // movimiento.cpp: the window, the header and the keys
    void construya();
    QWidget *construyaEncabezado();
    QWidget *construyaPestana(Juego juego);
    QWidget *construyaCajas();
    void construyaTeclas();
    void lea_configuracion();
    void recargueListas();
    void muestreEncabezado();
    void muestrePeriodo();
    void siguienteCampo(QWidget *from);
    void cambiePeriodo(bool adelante);
    void tomeCampoActual();
    // Esc: the line being typed first, then the window.
    virtual void cancele();
    void trasGrabar();
    // The year and period the window shows: the session's while typing, the voucher's in the
    // edit window.
    QString anoMostrado() const;
    int periodoMostrado() const;

    // movimiento_lineas.cpp: the grids
    void entreALineas(Juego juego);
    void celdaActual(Juego juego, const QModelIndex &current, const QModelIndex &previous);
    void salgaDeColumna(Pestana &t, int fila, int columna);
    bool enterEnGrid(Pestana &t);
    void muevaA(Pestana &t, int fila, int columna);
    void nuevaLinea(Pestana &t);
    void borreLineas(Pestana &t);
    void canceleLinea(Pestana &t);
    void postee(Pestana &t);
    void sugiera();
    void pegue(Pestana &t);
    void actualicePanel(Pestana &t);
    void actualiceSaldos(Pestana &t, int fila);
    // Forgets the balances shown and reads those of the current lines again.
    void releaSaldos();
    void cambieDePestana(int index);
    void pestanaPendiente(Juego juego);
    Pestana &visible();
    int filaActual(const Pestana &t) const;
    bool enGrid(QWidget *w) const;
    void menuDeGrid(Pestana &t);
    void repliqueNiif();
    bool edicion() const { return m_modo == Modo::Edicion; }
    bool plantilla() const { return m_modo == Modo::Plantilla; }

    // movimiento_busquedas.cpp: look-ups, values brought back, side boxes
    bool elija(const char *screen, Destino destino, const QString &busqueda = QString());
    void recojaValores();
    // A template handed over by the template search: poured into the voucher (the edit window
    // replaces only its Dec. 2649 lines). The slot is cleared in every case.
    void tomePlantilla();
    void busquedaEnLinea(Juego juego, int fila, int columna, const QString &texto);
    void abraTerceros(Destino destino, const QString &busqueda = QString());
    void abraCentros();
    void abraCuentas(const QString &busqueda = QString());
    void abraCategorias();
    void creeTercero(const QString &nit);
    void dobleClic(Pestana &t, const QModelIndex &index);
    void muestreCajas(Pestana &t, int fila);
    void entreACajaDocumento();
    void escribaDocumento(const QString &campo, const db::Value &valor);
    void continueCaja(QGroupBox *caja);
    void focoCambiado(QWidget *old, QWidget *now);
    QString descripcionArticulo(QChar tipo, const QString &codigo);
    void nitEncabezadoListo();

    Modo m_modo = Modo::Entrada;
    std::unique_ptr<Comprobante> m_v;
    std::unique_ptr<SaldosMes> m_saldos;
    Pestana m_tab[2];
    QTabWidget *m_pestanas = nullptr;
    forms::KeyBar *m_teclas = nullptr;

    // header
    QComboBox *m_tipo = nullptr, *m_prefijo = nullptr;
    QLineEdit *m_ano = nullptr, *m_mes = nullptr, *m_dia = nullptr, *m_numero = nullptr;
    QLineEdit *m_referencia = nullptr, *m_concepto = nullptr, *m_nit = nullptr, *m_nombre = nullptr;
    QLineEdit *m_mandante = nullptr, *m_nombreMandante = nullptr;
    QLabel *m_mandanteLabel = nullptr;
    QCheckBox *m_descontable = nullptr, *m_filtro = nullptr, *m_niif = nullptr;
    forms::AmountEdit *m_monto = nullptr;
    QPlainTextEdit *m_obs = nullptr;
    QPushButton *m_buscar = nullptr, *m_plantilla = nullptr, *m_anterior = nullptr, *m_siguiente = nullptr;
    QLabel *m_id = nullptr; // edit window: "Id:" and the module's document
    QList<QWidget *> m_orden; // the header's fields in Enter order

    // side boxes
    QGroupBox *m_cajaArticulo = nullptr, *m_cajaDocumento = nullptr;
    QLineEdit *m_articulo = nullptr, *m_descArticulo = nullptr;
    QPushButton *m_buscaArticulo = nullptr;
    QLineEdit *m_docNumero = nullptr, *m_docAplica = nullptr;
    QDateEdit *m_vence = nullptr;
    QComboBox *m_tipoAplica = nullptr, *m_tipoNuevo = nullptr;
    QChar m_tipoCaja;    // CUEN_TIPO of the line the article box serves
    int m_filaCaja = -1; // that line
    Juego m_juegoCaja = Juego::Dec2649;

    // settings read when the window opens
    bool m_muestraSaldos = false;
    bool m_bloqueaPorcentaje = false;
    bool m_preguntaMandante = false;
    bool m_filtraCentros = false;

    Destino m_destino = Destino::Ninguno;
    bool m_llenando = false;  // widgets being filled from the voucher
    bool m_cambiando = false; // a tab switch being answered
    bool m_cerrando = false;  // Esc confirmed
};

} // namespace kontavo::vouchers
