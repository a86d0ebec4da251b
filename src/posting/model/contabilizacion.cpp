// The posting window's record: reading it, its line rules (those of voucher entry) and the save
// that writes it and generates the document's voucher together.
#include "posting/model/contabilizacion.h"

#include "app/db/statement.h"
#include "app/db/transaction.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "app/session/dmter.h"
#include "vouchers/model/equivalencias.h"
#include "vouchers/model/reglaslinea.h"

namespace kontavo::posting {

namespace {

// Items at or above this value belong to the NIIF book; libroDe and filas split the one detail set
// by it.
constexpr int kNiifDesde = 100000;
const QString kGeneral = QStringLiteral("GENERAL");

// Builds a parameter hash for the data sets and scalar queries, keying each value by its name read
// as Latin-1.
QVariantHash parametros(std::initializer_list<std::pair<const char *, db::Value>> values)
{
    QVariantHash out;
    for (const auto &v : values)
        out.insert(QString::fromLatin1(v.first), v.second);
    return out;
}

} // namespace

const QString Contabilizacion::kYaContabilizado = QStringLiteral("El documento ya fue contabilizado por otro usuario.");

// The header set reads one record by document type and id. Its single detail set reads that
// record's lines, with the detail query's :CNTB_ID taken from the header's CNTB_ID column. Both
// books' lines share this one detail set.
Contabilizacion::Contabilizacion(Tfdm &dm, Tfdmcnt &cnt, Tfdmter &ter, QObject *parent)
    : QObject(parent), m_dm(dm), m_cnt(cnt), m_ter(ter),
      m_encabezado(std::make_unique<db::ClientDataSet>(&dm.kontavo()))
{
    m_encabezado->setCommandText(
        QStringLiteral("SELECT * FROM CONTABILIZACION WHERE CNTB_TIPOREF = :TIPO AND CNTB_IDREF = :ID"));
    m_encabezado->setUpdateTable(QStringLiteral("CONTABILIZACION"));
    m_encabezado->addDetail({QStringLiteral("CONTABILIZACION_DET"),
                             QStringLiteral("SELECT * FROM CONTABILIZACION_DET WHERE CNTB_ID = :CNTB_ID"),
                             QStringLiteral("CONTABILIZACION_DET"),
                             {},
                             {{QStringLiteral("CNTB_ID"), QStringLiteral("CNTB_ID")}}});
    m_dm.ConfigurarProviders(this);
}

Contabilizacion::~Contabilizacion() = default;

QString Contabilizacion::config(const QString &categoria, const QString &propiedad) const
{
    return m_dm.configuracion(Tfdm::kModule, categoria, propiedad);
}

// The session slots are read before anything else and their tipo and id are zeroed right away, so
// the slots are cleared even when the open fails further down.
bool Contabilizacion::abra()
{
    m_tipo = documento_contabilizar(m_dm).tipo;
    m_id = documento_contabilizar(m_dm).id;
    m_revisar = documento_contabilizar(m_dm).revisar;
    m_niif = documento_contabilizar(m_dm).niif;
    documento_contabilizar(m_dm).tipo = 0;
    documento_contabilizar(m_dm).id = 0;
    try {
        // The type is bound as text and the id as a number, matching how the two columns are
        // compared in the query.
        m_encabezado->setParams(parametros({{"TIPO", QString::number(m_tipo)}, {"ID", m_id}}));
        m_encabezado->open();
        if (m_encabezado->rowCount() == 0)
            return false;
        // The two counters below start from the highest item already stored in each book. For
        // example, if the statutory lines reach item 7, m_contador[0] is 7 and the next added line
        // gets 8. With no NIIF lines the counter starts at 100001.
        const QVariantHash id = parametros({{"ID", idContabilizacion()}});
        const db::Value local = m_dm.kontavo().scalar(
            QStringLiteral("select max(cnde_item) from contabilizacion_det where cnde_item < 100000 and cntb_id = :ID"),
            id);
        const db::Value niif = m_dm.kontavo().scalar(
            QStringLiteral("select max(cnde_item) from contabilizacion_det where cnde_item > 100000 and cntb_id = :ID"),
            id);
        m_contador[0] = local.isNull() ? 1 : local.toInt();
        m_contador[1] = niif.isNull() ? kNiifDesde + 1 : niif.toInt();
        // The voucher consecutive and NIIF line count found here are the baseline that
        // verifiqueDocumento compares against when saving, to detect a posting made from another
        // workstation in the meantime.
        m_anterior = comprobanteActual(nullptr, &m_anteriorNiif);
    } catch (const db::DbError &e) {
        m_dm.ENoManejada(e);
        return false;
    }
    // With no statutory lines, the window opens only when the review flag is raised.
    if (filas(Juego::Dec2649).isEmpty() && !m_revisar)
        return false;
    m_permiteCerrar =
        config(kGeneral, QStringLiteral("PERMITIR CERRAR LA VENTANA DE CONTABILIZACION SIN GRABAR EL COMPROBANTE")) ==
        QStringLiteral("SI");
    m_niifPorInterfaz = config(kGeneral, QStringLiteral("GENERAR COMPROBANTES DE NIIF POR INTERFAZ O EQUIVALENCIAS")) ==
                        QStringLiteral("INTERFAZ");
    m_filtrarAgencia =
        config(QStringLiteral("COMPROBANTES"), QStringLiteral("FILTRAR CENTROS DE COSTO POR AGENCIA")) ==
        QStringLiteral("SI");
    // Because the ternary binds loosest, this reads as (setting == "2649" || !m_niifPorInterfaz) ?
    // Dec2649 : Niif. The NIIF book is shown first only when NIIF comes by interface and the
    // setting does not ask for 2649.
    m_inicial = config(kGeneral, QStringLiteral("MOSTRAR VENTANAS 2649 O NIIF INICIALMENTE AL REGISTRAR "
                                                "COMPROBANTES Y HACER CONSULTAS")) == QStringLiteral("2649") ||
                        !m_niifPorInterfaz
                    ? Juego::Dec2649
                    : Juego::Niif;
    return true;
}

qint64 Contabilizacion::idContabilizacion() const
{
    // Returns 0 when no header row is loaded, so a line added then would carry CNTB_ID 0.
    return m_encabezado->rowCount() ? m_encabezado->value(0, QStringLiteral("CNTB_ID")).toLongLong() : 0;
}

db::ClientDataSet &Contabilizacion::detalle()
{
    return *m_encabezado->detail(0, 0);
}

// Scans every detail row on each call, so totales and the save checks always see the current rows
// in dataset order.
QVector<int> Contabilizacion::filas(Juego juego)
{
    QVector<int> out;
    db::ClientDataSet &d = detalle();
    for (int r = 0; r < d.rowCount(); ++r) {
        if (libroDe(r) == juego)
            out << r;
    }
    return out;
}

Juego Contabilizacion::libroDe(int fila)
{
    // Decided from the item number alone. For example, 100005 is NIIF and 12 is statutory.
    return detalle().value(fila, QStringLiteral("CNDE_ITEM")).toInt() >= kNiifDesde ? Juego::Niif : Juego::Dec2649;
}

// ---- header ----

void Contabilizacion::setEncabezado(const QString &campo, const db::Value &valor)
{
    m_encabezado->setValue(0, campo, valor);
    emit cambiado();
}

db::Value Contabilizacion::valorEncabezado(const QString &campo) const
{
    return m_encabezado->value(0, campo);
}

// An empty NIT is accepted and clears the principal. A non-empty one must resolve to a name
// through nom_tercero, or the field is left unchanged.
bool Contabilizacion::setMandante(const QString &nit)
{
    const QString value = nit.trimmed();
    if (!value.isEmpty() && m_ter.nom_tercero(value).isEmpty()) {
        m_dm.prompter().error(QStringLiteral("Tercero Inactivo o no encontrado."));
        return false;
    }
    setEncabezado(QStringLiteral("CNTB_MANDANTE"), value);
    return true;
}

// ---- lines ----

QString Contabilizacion::texto(int fila, const QString &campo) const
{
    return m_encabezado->detail(0, 0)->value(fila, campo).toString().trimmed();
}

Money Contabilizacion::monto(int fila, const QString &campo) const
{
    return m_encabezado->detail(0, 0)->value(fila, campo).value<Money>();
}

db::Value Contabilizacion::linea(int fila, const QString &campo) const
{
    return m_encabezado->detail(0, 0)->value(fila, campo);
}

void Contabilizacion::setMonto(int fila, const QString &campo, Money valor)
{
    detalle().setValue(fila, campo, QVariant::fromValue(valor));
}

// The line being edited is posted first. If that line is refused, nothing is added and -1 is
// returned.
int Contabilizacion::agregueLinea(Juego juego)
{
    if (m_editada >= 0 && !posteLinea(m_editada))
        return -1;
    db::ClientDataSet &d = detalle();
    const int r = d.appendRow();
    d.setValue(r, QStringLiteral("CNTB_ID"), idContabilizacion());
    // Each book has its own counter, so a new NIIF line takes the next NIIF item and a new
    // statutory line the next statutory one.
    d.setValue(r, QStringLiteral("CNDE_ITEM"), ++m_contador[int(juego)]);
    // Zeroing all four amounts gives the posting checks zero values to compare rather than nulls.
    setMonto(r, QStringLiteral("CNDE_DEBITOS"), Money());
    setMonto(r, QStringLiteral("CNDE_CREDITOS"), Money());
    setMonto(r, QStringLiteral("CNDE_BASE"), Money());
    setMonto(r, QStringLiteral("CNDE_PORC"), Money());
    m_editada = r;
    emit cambiado();
    return r;
}

// Moving to another line posts the one being left. A refused post keeps the user on the old line.
bool Contabilizacion::edite(int fila)
{
    if (m_editada == fila)
        return true;
    if (m_editada >= 0) {
        const int antes = m_editada;
        const int filasAntes = detalle().rowCount();
        if (!posteLinea(antes))
            return false;
        // An empty line being left is deleted by posteLinea, which shifts later rows up. For
        // example, leaving empty row 2 for row 5 means the target is now row 4.
        if (detalle().rowCount() < filasAntes && antes < fila)
            --fila; // the line left was empty and went
    }
    m_editada = fila;
    return true;
}

vouchers::BanderasCuenta Contabilizacion::banderas(int fila)
{
    try {
        // Flags are read from the NIIF or statutory chart according to the row's book. On a
        // database error the default flags are returned after the error is reported.
        return vouchers::lea_banderas(m_dm.kontavo(), libroDe(fila) == Juego::Niif, texto(fila, QStringLiteral("CNDE_CUENTA")));
    } catch (const db::DbError &e) {
        m_dm.ENoManejada(e);
        return {};
    }
}

bool Contabilizacion::setCuenta(int fila, const QString &cuenta)
{
    edite(fila);
    const QString code = cuenta.trimmed();
    // The code is checked against the chart of the row's own book. An invalid code is stored as
    // empty, and true is returned only for a non-empty valid code.
    const bool valida = code.isEmpty() || (libroDe(fila) == Juego::Niif ? m_cnt.valide_cuenta_niif(code)
                                                                       : m_cnt.valide_cuenta(code));
    detalle().setValue(fila, QStringLiteral("CNDE_CUENTA"), valida ? code : QString());
    emit cambiado();
    return valida && !code.isEmpty();
}

bool Contabilizacion::esDeActivo(int fila)
{
    // The account flags are read again from the database on each call.
    return banderas(fila).tipo == u'A';
}

bool Contabilizacion::setTercero(int fila, const QString &nit)
{
    edite(fila);
    QString value = nit.trimmed();
    // A lone double quote repeats the last third party kept by posteLinea.
    if (value == QStringLiteral("\""))
        value = m_ultimoTercero;
    bool ok = true;
    if (!value.isEmpty()) {
        const db::Value name =
            m_dm.kontavo().scalar(QStringLiteral("select terc_nom from terceros where terc_nit = :NIT"),
                                  parametros({{"NIT", value}}));
        // For an unknown NIT the user may ask to create it, which only emits the signal. The field
        // is stored empty either way and the call reports failure.
        if (name.isNull()) {
            if (m_dm.prompter().question(QStringLiteral("Tercero no encontrado. Desea crearlo?")))
                emit crearTerceroSolicitado(value);
            value.clear();
            ok = false;
        }
    }
    detalle().setValue(fila, QStringLiteral("CNDE_TERC"), value);
    emit cambiado();
    return ok;
}

bool Contabilizacion::setCentro(int fila, const QString &proyecto, const QString &centro)
{
    edite(fila);
    const QString p = proyecto.trimmed(), c = centro.trimmed();
    bool ok = true;
    // The check runs only when both codes are given. One empty code is stored as typed without any
    // lookup.
    if (!p.isEmpty() && !c.isEmpty()) {
        QString sql = QStringLiteral("select proy_cod, cent_cod from centros where proy_cod = :P and cent_cod = :C");
        QVariantHash params = parametros({{"P", p}, {"C", c}});
        // With the agency filter on and a session branch set, a centre qualifies when it has no
        // branch (0) or belongs to the session's branch.
        if (m_filtrarAgencia && m_dm.sucursal != 0) {
            sql += QStringLiteral(" and ((sucu_id = 0) or (sucu_id = :SUCURSAL))");
            params.insert(QStringLiteral("SUCURSAL"), m_dm.sucursal);
        }
        if (m_dm.kontavo().select(sql, params).rows.isEmpty()) {
            m_dm.prompter().error(QStringLiteral("Centro-subcentro no encontrado."));
            ok = false;
        }
    }
    // A refused pair clears both project and centre, not just the part that was wrong.
    detalle().setValue(fila, QStringLiteral("CNDE_PROY"), ok ? p : QString());
    detalle().setValue(fila, QStringLiteral("CNDE_CENTRO"), ok ? c : QString());
    emit cambiado();
    return ok;
}

void Contabilizacion::setLinea(int fila, const QString &campo, const db::Value &valor)
{
    edite(fila);
    detalle().setValue(fila, campo, valor);
    emit cambiado();
}

void Contabilizacion::setDebito(int fila, Money valor)
{
    edite(fila);
    // Rounded to two decimals. A non-zero debit clears the credit, while a zero debit leaves the
    // credit alone, so a line keeps at most one non-zero side.
    valor = valor.rounded(2);
    setMonto(fila, QStringLiteral("CNDE_DEBITOS"), valor);
    if (!valor.isZero())
        setMonto(fila, QStringLiteral("CNDE_CREDITOS"), Money());
    emit cambiado();
}

void Contabilizacion::setCredito(int fila, Money valor)
{
    edite(fila);
    valor = valor.rounded(2);
    setMonto(fila, QStringLiteral("CNDE_CREDITOS"), valor);
    if (!valor.isZero())
        setMonto(fila, QStringLiteral("CNDE_DEBITOS"), Money());
    emit cambiado();
}

void Contabilizacion::setBase(int fila, Money valor)
{
    edite(fila);
    valor = valor.rounded(2);
    setMonto(fila, QStringLiteral("CNDE_BASE"), valor);
    // A percentage is filled in from the account's flags only when an account is set and no
    // positive percentage is there yet. A percentage the user typed is kept.
    if (!texto(fila, QStringLiteral("CNDE_CUENTA")).isEmpty() && monto(fila, QStringLiteral("CNDE_PORC")) <= Money()) {
        const vouchers::BanderasCuenta b = banderas(fila);
        if (vouchers::aplica_porcentaje_cuenta(b, valor))
            setMonto(fila, QStringLiteral("CNDE_PORC"), b.porcentaje);
    }
    apliqueRetencion(fila);
    emit cambiado();
}

void Contabilizacion::setPorcentaje(int fila, Money valor)
{
    edite(fila);
    // Percentages keep four decimals, unlike the amounts, which keep two.
    setMonto(fila, QStringLiteral("CNDE_PORC"), valor.rounded(4));
    apliqueRetencion(fila);
    emit cambiado();
}

void Contabilizacion::apliqueRetencion(int fila)
{
    bool ok = false;
    // The rounding digits come from configuration. A value that is missing or not numeric counts
    // as 0.
    const int d = config(kGeneral, vouchers::kRedondeoComprobantes).toInt(&ok);
    const vouchers::Retencion r = vouchers::calcule_retencion(monto(fila, QStringLiteral("CNDE_BASE")),
                                                              monto(fila, QStringLiteral("CNDE_PORC")), ok ? d : 0);
    // When the base and percentage do not make a retention, the debit and credit keep what they
    // held. This method emits nothing; its callers do.
    if (!r.aplica)
        return;
    setMonto(fila, QStringLiteral("CNDE_DEBITOS"), r.debito);
    setMonto(fila, QStringLiteral("CNDE_CREDITOS"), r.credito);
}

void Contabilizacion::sugieraValor(int fila)
{
    edite(fila);
    // The suggestion uses the current difference of the line's own book, so a NIIF line only
    // balances the NIIF totals.
    const vouchers::Retencion r =
        vouchers::sugiera_cuadre(monto(fila, QStringLiteral("CNDE_DEBITOS")), monto(fila, QStringLiteral("CNDE_CREDITOS")),
                                 totales(libroDe(fila)).diferencia());
    if (!r.aplica)
        return;
    setMonto(fila, QStringLiteral("CNDE_DEBITOS"), r.debito);
    setMonto(fila, QStringLiteral("CNDE_CREDITOS"), r.credito);
    emit cambiado();
}

void Contabilizacion::salgaDeConcepto(int fila)
{
    const QString value = texto(fila, QStringLiteral("CNDE_CONC"));
    // An empty concept takes the header's concept. A lone double quote repeats the last concept
    // kept by posteLinea.
    if (value.isEmpty())
        detalle().setValue(fila, QStringLiteral("CNDE_CONC"), valorEncabezado(QStringLiteral("CNTB_CONCEPTO")));
    else if (value == QStringLiteral("\""))
        detalle().setValue(fila, QStringLiteral("CNDE_CONC"), m_ultimoConcepto);
    emit cambiado();
}

void Contabilizacion::salgaDeReferencia(int fila)
{
    const QString value = texto(fila, QStringLiteral("CNDE_REF"));
    // Same rule as the concept, using the header's reference and the last reference kept.
    if (value.isEmpty())
        detalle().setValue(fila, QStringLiteral("CNDE_REF"), valorEncabezado(QStringLiteral("CNTB_REF")));
    else if (value == QStringLiteral("\""))
        detalle().setValue(fila, QStringLiteral("CNDE_REF"), m_ultimaReferencia);
    emit cambiado();
}

void Contabilizacion::salgaDeTercero(int fila)
{
    // Filled only when the account's flags ask for a third party and the field is still empty.
    if (texto(fila, QStringLiteral("CNDE_TERC")).isEmpty() && banderas(fila).tercero) {
        detalle().setValue(fila, QStringLiteral("CNDE_TERC"), m_ultimoTercero);
        emit cambiado();
    }
}

bool Contabilizacion::posteLinea(int fila)
{
    // An out-of-range row counts as posted, so callers with m_editada of -1 pass through.
    if (fila < 0 || fila >= detalle().rowCount())
        return true;
    Prompter &p = m_dm.prompter();
    const QString cuenta = texto(fila, QStringLiteral("CNDE_CUENTA"));
    const Money debito = monto(fila, QStringLiteral("CNDE_DEBITOS"));
    const Money credito = monto(fila, QStringLiteral("CNDE_CREDITOS"));
    // A line with no account is deleted only if it holds no amount. With an amount, it is refused.
    if (cuenta.isEmpty()) {
        if (!debito.isZero() || !credito.isZero()) {
            p.error(QStringLiteral("Debe indicar una cuenta para el movimiento."));
            return false;
        }
        detalle().deleteRow(fila);
        // Keeps m_editada pointing at the same logical row after the deletion shifts the rows
        // below it up.
        if (m_editada == fila)
            m_editada = -1;
        else if (m_editada > fila)
            --m_editada;
        emit cambiado();
        return true;
    }
    // These are stored before the checks below, and they are what the ditto mark and the exit
    // handlers repeat.
    m_ultimoConcepto = texto(fila, QStringLiteral("CNDE_CONC"));
    m_ultimaReferencia = texto(fila, QStringLiteral("CNDE_REF"));
    const QString nit = texto(fila, QStringLiteral("CNDE_TERC"));
    if (!nit.isEmpty())
        m_ultimoTercero = nit;
    // The line rules of voucher entry, such as a required third party, centre, base or percentage,
    // are applied from the account's flags. The first failure's message is shown.
    const QString falla = vouchers::falla_linea(
        banderas(fila), {nit, texto(fila, QStringLiteral("CNDE_PROY")), texto(fila, QStringLiteral("CNDE_CENTRO")),
                         monto(fila, QStringLiteral("CNDE_BASE")), monto(fila, QStringLiteral("CNDE_PORC"))});
    if (!falla.isEmpty()) {
        p.error(falla);
        return false;
    }
    if (debito.isZero() && credito.isZero()) {
        p.error(QStringLiteral("Debe indicar un valor débito o crédito para la cuenta ") + cuenta +
                QStringLiteral(" o eliminar el registro completo."));
        return false;
    }
    // Only a line that passes every check stops being the edited line.
    if (m_editada == fila)
        m_editada = -1;
    return true;
}

void Contabilizacion::borreLinea(int fila)
{
    if (fila < 0 || fila >= detalle().rowCount())
        return;
    // Deletes without the posting checks, with the same index shift for m_editada as in
    // posteLinea.
    detalle().deleteRow(fila);
    if (m_editada == fila)
        m_editada = -1;
    else if (m_editada > fila)
        --m_editada;
    emit cambiado();
}

vouchers::Comprobante::Totales Contabilizacion::totales(Juego juego)
{
    vouchers::Comprobante::Totales t;
    for (int r : filas(juego)) {
        t.debito += monto(r, QStringLiteral("CNDE_DEBITOS"));
        t.credito += monto(r, QStringLiteral("CNDE_CREDITOS"));
    }
    return t;
}

bool Contabilizacion::tieneCambios() const
{
    // The save writes through statements and leaves the set's pending changes in place, so
    // m_grabado is what reports no changes once saved.
    return !m_grabado && m_encabezado->hasPendingChanges();
}

} // namespace kontavo::posting
