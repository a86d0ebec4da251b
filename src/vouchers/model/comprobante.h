#pragma once

#include "app/core/money.h"
#include "app/db/clientdataset.h"
#include "catalog/numeracion/numerador.h"
#include "vouchers/model/reglaslinea.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QString>

namespace kontavo {
namespace db {
class Transaction;
}
class Tfdm;
class Tfdmcnt;
class Tfdmter;
} // namespace kontavo

namespace kontavo::vouchers {

// The two line sets of a voucher: the statutory ("Dec. 2649") lines and the NIIF lines.
enum class Juego { Dec2649 = 0, Niif = 1 };

// One voucher being typed: a header (COMPROBANTE_ENCABEZADO) owning two nested line sets
// (COMPROBANTE_DETALLE, COMPROBANTE_DETALLE_NIIF) held in one client dataset, with every rule a
// new voucher and its lines follow, and the save that writes them. No widgets: the entry and
// edit screens, templates, automatic entries, data sheets, import and posting all drive it.
//
// Every message and question goes through the prompt service, every database error through
// the error path. Nothing reaches the database until a save sends the header and both line
// sets in one transaction; a refused save writes nothing and leaves the voucher as it was,
// with the identifier it was given.
//
// Amounts are kept to the cent as they are set, so the totals checked on screen are the totals
// stored. Line fields are set through the operations below (each runs its rule); the datasets
// are exposed for showing them.
class Comprobante : public QObject
{
    Q_OBJECT

public:
    enum class Estado {
        Nuevo,              // being typed, header not completed
        EncabezadoCompleto, // date composed and default third party set; lines re-checked when shown
        Grabado             // has its identifier and rows in the database
    };

    struct Totales
    {
        Money debito;
        Money credito;
        Money diferencia() const { return debito - credito; }
    };

    // The flags of an account in one chart (shared with every line kept elsewhere).
    using Banderas = BanderasCuenta;

    // What the information panel of a line set shows for its current line.
    struct Nombres
    {
        QString cuenta, tercero, proyecto, centro, categoria;
    };

    Comprobante(Tfdm &dm, Tfdmcnt &cnt, Tfdmter &ter, QObject *parent = nullptr);
    ~Comprobante() override;

    // ---- life of the window ----
    // Opening the entry: access option 30, the rounding setting, then an unfinished voucher
    // (identifier 0) is removed or recovered as the user chooses, or a new voucher starts.
    // False when the entry may not open (refused access or an unusable setting).
    bool abra();
    // A new voucher with its defaults; type, prefix and number stay empty until entreATipo.
    void nuevo();
    // Reads a stored voucher for editing; false (after telling why) when it is not there.
    bool lea(qint64 consec);
    // Esc: true when the window may close (the user confirmed, or nothing would be lost).
    // Closing marks the session's movements as changed.
    bool descarte();
    // Before a template's lines come in: when either set has lines the user is asked, and on Yes
    // every line of both sets goes. With `ambos` false (the edit window) only the Dec. 2649 set is
    // looked at and emptied. False leaves the voucher as it was.
    bool limpieParaPlantilla(bool ambos = true);
    Estado estado() const;

    // ---- header ----
    // Reaching the type field with no type: the last type saved from here, or the first type.
    void entreATipo();
    bool setTipo(const QString &tipo);
    bool setPrefijo(const QString &prefijo);
    void salgaDePrefijo();
    catalog::Numerador::Resultado setNumero(const QString &texto);
    // Leaving the day field: composes ENCO_FECHA in the session's period and returns the day
    // kept (a day past the period's end becomes its last day).
    int setDia(int dia);
    int dia() const { return m_dia; }
    bool setTercero(const QString &nit);
    bool setMandante(const QString &nit);
    // The free header fields: ENCO_CONCEPTO, ENCO_REFER, ENCO_DESCONTABLE, ENCO_MONTO (kept to
    // the cent), ENCO_NOMTERC, ENCO_REPNIIF, ENCO_OBS. Other columns are refused (false).
    bool setEncabezado(const QString &campo, const db::Value &valor);
    db::Value encabezado(const QString &campo) const;
    // Moving from the header to the lines: date composed again, the header's NIT becomes the
    // default third party of the lines.
    void completeEncabezado();

    // ---- lines ----
    // A new line at the end, numbered after every line the set has or had, being edited.
    int agregueLinea(Juego juego);
    // Makes `fila` the line being edited, posting the one that was (false when it is refused).
    bool edite(Juego juego, int fila);
    int lineaEditada(Juego juego) const { return m_editada[int(juego)]; }
    // Account check; a refused account is cleared. True when the account stays on the line.
    bool setCuenta(Juego juego, int fila, const QString &cuenta);
    bool setTerceroLinea(Juego juego, int fila, const QString &nit);
    // Project and centre, checked as a pair once both are given.
    bool setCentro(Juego juego, int fila, const QString &proyecto, const QString &centro);
    bool setCategoria(Juego juego, int fila, const QString &categoria);
    void setDebito(Juego juego, int fila, Money valor);
    void setCredito(Juego juego, int fila, Money valor);
    void setBase(Juego juego, int fila, Money valor);
    void setPorcentaje(Juego juego, int fila, Money valor);
    // Columns without a rule of their own: CODE_CONCEPTO, CODE_REFER, CODE_DESCONTABLE,
    // ARTI_COD, DOCO_VENCE, CODE_TIPOAPL, CODE_TIPONUE, CNDE_DOCNUMERO, CNDE_DOCAPLICA.
    bool setLinea(Juego juego, int fila, const QString &campo, const db::Value &valor);
    // Gives the line being edited a number of its own (a stored template's line keeps its
    // number); later lines are numbered after the highest. False on a number another line has.
    bool setItem(Juego juego, int fila, int item);
    db::Value linea(Juego juego, int fila, const QString &campo) const;
    // Entering the document box of a receivable or payable line: a due date already on the line
    // stays; a line without one takes `hoy`. The line's due date.
    QDate entreADocumento(Juego juego, int fila, const QDate &hoy);
    // Leaving the concept / reference / third party columns of a line being edited: empty takes
    // the header's, the ditto mark (") the last line posted in the set; an empty NIT on an
    // account that needs one takes the default third party.
    void salgaDeConcepto(Juego juego, int fila);
    void salgaDeReferencia(Juego juego, int fila);
    void salgaDeTercero(Juego juego, int fila);
    // F5: the amount that balances the set, on a line with neither debit nor credit.
    void sugieraValor(Juego juego, int fila);
    // The line checks; a line without account is abandoned. False leaves the line being edited.
    bool posteLinea(Juego juego, int fila);
    // Cancels the edit of a line: a line accepted before goes back to what it held when it was
    // opened, a new one is removed, a stored one returns to its stored values.
    void abandoneLinea(Juego juego, int fila);
    void borreLinea(Juego juego, int fila);
    // Scrolling to a line once the header is completed: it is edited and its checks re-run.
    void muestreLinea(Juego juego, int fila);
    int lineas(Juego juego) const;
    Totales totales(Juego juego) const;
    const Nombres &nombres(Juego juego) const { return m_nombres[int(juego)]; }
    Banderas banderas(Juego juego, const QString &cuenta);

    // ---- a stored voucher in the edit window ----
    // Opens a stored voucher for editing: the header becomes the current user's (ENCO_USUARIO)
    // with its third party's current name, the header's NIT is the lines' default third party,
    // and the lock dates and the owning module decide which line sets may change. The date stays
    // the voucher's. False (after "No se encontró el comprobante solicitado.") when it is gone.
    bool abraEdicion(qint64 consec);
    bool enEdicion() const { return m_edicion; }
    // A line set that may not change: dated on or before the lock date that binds the user for
    // it, or the statutory lines of a voucher a business module posted.
    bool bloqueado(Juego juego) const { return m_bloqueado[int(juego)]; }
    // Nothing of the voucher can be written from here (both sets locked, or a module's voucher
    // whose lines the settings keep): F2 prints instead.
    bool soloImprime() const;
    // Access option 30: without it nothing is written, neither by F2 nor by a change of tab.
    void setDerechoGrabar(bool derecho) { m_derechoGrabar = derecho; }
    bool derechoGrabar() const { return m_derechoGrabar; }
    bool grabacionPermitida() const { return m_derechoGrabar && !soloImprime(); }
    // Changes accepted since the voucher was last read or written; a line still being typed
    // does not count.
    bool tieneCambios() const;
    // "Replicar a NIIF": the NIIF lines are replaced by copies of the statutory ones on their
    // equivalent accounts, each typed in through the NIIF rules. A line refused, or an account
    // without equivalent, stops there with that line open; nothing is written until a save.
    // False when the user was refused or said No.
    bool repliqueNiif();

    // ---- saving ----
    // F2. The identifier of the voucher written (its print dialog follows through `grabado`,
    // then a new voucher starts with the same type); 0 when nothing was written.
    qint64 grabe();
    // After a successful save the entry window starts the next voucher (the default); the edit
    // window keeps the saved voucher, as read back, instead.
    void setNuevoTrasGrabar(bool nuevo) { m_nuevoTrasGrabar = nuevo; }
    // A voucher that only types lines for another store (the template windows): it never
    // writes itself, neither by F2 nor by a change of tab.
    void setSoloLineas(bool solo) { m_soloLineas = solo; }
    bool soloLineas() const { return m_soloLineas; }
    // Moving between the line sets: the intermediate save. False when the move wrote nothing
    // because a line or a total was refused (the set named by `edicionPendiente` stays open).
    bool cambieJuego(Juego desde, Juego hacia);
    // Deletes a stored voucher with both line sets in one call.
    static bool borre(Tfdm &dm, qint64 consec);

    // ---- state kept across vouchers ----
    qint64 consec() const;
    QString ultimoTipo() const { return m_ultimoTipo; }
    QString terceroPorDefecto() const { return m_terceroPorDefecto; }
    QString ultimoConcepto(Juego juego) const { return m_ultimoConcepto[int(juego)]; }
    QString ultimaReferencia(Juego juego) const { return m_ultimaReferencia[int(juego)]; }

    db::ClientDataSet &encabezados() { return *m_encabezado; }
    db::ClientDataSet &detalle(Juego juego);
    catalog::Numerador &numerador() { return *m_numerador; }

    static const QString kDescuadrado;     // "No puede grabar un comprobante descuadrado"
    static const QString kDescuadradoNiif; // "No puede grabar un comprobante NIIF descuadrado"

signals:
    void cambiado();
    // Saved: the print dialog is shown for the identifier before the next voucher starts.
    void grabado(qint64 consec);
    // A refused line or total leaves this set ready for editing.
    void edicionPendiente(kontavo::vouchers::Juego juego);
    // The user chose to create a third party with this NIT (it is in Tfdmter::nit_seleccionado).
    void crearTerceroSolicitado(const QString &nit);
    // The user chose to consult the stored voucher with a typed number (edit window).
    void consultarComprobante(qint64 consec);

private:
    // comprobante.cpp
    void abraConjunto(qint64 consec);
    void recupereInconcluso();
    bool elimineInconcluso();
    void reinicieEstado();
    void propongaRepNiif();
    QString componeFecha();
    qint64 consecGuardadoDelNumero(const QString &numero);
    void sincroniceNumerador();
    QString configuracion(const QString &categoria, const QString &propiedad);
    int redondeo(bool *ok = nullptr);
    bool permiteDescuadrados();
    QString descripcion() const;

    // lineas.cpp
    enum class Tercero { Conocido, Crear, Rechazado };
    Tercero revisaTercero(const QString &nit, QString *name);
    void apliqueRetencion(Juego juego, int fila);
    void setMonto(Juego juego, int fila, const QString &campo, Money valor);
    Money monto(Juego juego, int fila, const QString &campo) const;
    QString texto(Juego juego, int fila, const QString &campo) const;
    void set(Juego juego, int fila, const QString &campo, const db::Value &valor);
    void revierta(Juego juego, int fila);
    void numereDesde(Juego juego);
    bool termineEdicion(Juego juego);

    // grabacion.cpp
    bool termineEdiciones(bool ambos, Juego juego);
    bool cuadrado(Juego juego);
    QVector<int> replique(bool *ok);
    bool envie(const QVector<int> &replicadas);
    void pasosAntesDeEnviar(db::Transaction &tr);
    void tomeNumero(db::Transaction &tr);
    static bool numeroTomado(const db::DbError &e);
    bool numeracionAutomatica() const;
    void verifiqueVersion(db::Transaction &tr);
    QString conflicto();

    // edicion.cpp
    bool leaConjunto(qint64 consec, const QString &siNoEsta);
    void calculeBloqueos();

    Tfdm &m_dm;
    Tfdmcnt &m_cnt;
    Tfdmter &m_ter;
    std::unique_ptr<db::ClientDataSet> m_encabezado;
    std::unique_ptr<catalog::Numerador> m_numerador;

    int m_dia = 1;               // day of the voucher on screen
    int m_ultimoDia = 1;         // day of the last voucher saved, for the whole session
    QString m_ultimoTipo;        // type of the last voucher saved from here
    QString m_terceroPorDefecto; // default third party of the lines
    QString m_ultimoConcepto[2]; // for the ditto mark, per set
    QString m_ultimaReferencia[2];
    bool m_completo = false;       // header completed
    bool m_grabando = false;       // a save is running: no intermediate saves
    bool m_nuevoTrasGrabar = true; // a save starts the next voucher
    bool m_soloLineas = false;     // lines typed for a template: nothing is written from here
    qint64 m_guardado = -1;        // identifier its rows are stored under (-1: none; 0: unfinished)
    int m_contador[2] = {0, 0};    // last CODE_ITEM given, per set
    int m_editada[2] = {-1, -1};   // line being edited, per set
    QVector<db::Value> m_copia[2]; // what the edited line held when opened (empty: a new line)
    int m_contadorNiifAntes = 0;   // NIIF counter before lines were replicated
    Nombres m_nombres[2];
    QHash<QString, Banderas> m_banderas[2];

    // the edit window
    bool m_edicion = false;          // a stored voucher opened for editing
    bool m_bloqueado[2] = {false, false};
    bool m_modulo = false;           // a module's voucher whose statutory lines stay as posted
    bool m_derechoGrabar = true;
    QString m_nombreActual;          // the third party's name as the register has it on opening
};

} // namespace kontavo::vouchers
