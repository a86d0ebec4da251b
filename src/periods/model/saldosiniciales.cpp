/*
 * Keeps both opening-balance sheets as client datasets indexed by the Hoja value, and for each
 * sheet tracks running debit and credit totals. It also tracks the line being edited (-1 for none)
 * and the names shown for it. Every line setter first goes through edite, which posts the
 * previously edited line with posteLinea. If that post is refused the old line stays in edit and
 * the setter changes nothing. Totals are summed in cargue and afterwards moved only by setMonto.
 * grabe posts pending lines and checks balance, then applies each dataset, whose before-apply hook
 * numbers inserted lines inside the save's transaction.
 */
#include "periods/model/saldosiniciales.h"

#include "app/db/connection.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "app/session/dmter.h"
#include "app/session/prompter.h"
#include "vouchers/model/comprobante.h"
#include "vouchers/model/reglaslinea.h"

namespace kontavo::periods {

namespace {
const QString kItem = QStringLiteral("SAIN_ITEM");
const QString kCuenta = QStringLiteral("CUEN_COD");
const QString kNit = QStringLiteral("TERC_NIT");
const QString kProyecto = QStringLiteral("PROY_COD");
const QString kCentro = QStringLiteral("CENT_COD");
const QString kDebito = QStringLiteral("SAIN_DEBITO");
const QString kCredito = QStringLiteral("SAIN_CREDITO");
const QString kGeneral = QStringLiteral("GENERAL");
} // namespace

const QString SaldosIniciales::kSalir =
    QStringLiteral("Desea salir del comprobante y perder los movimientos que no ha grabado?");

SaldosIniciales::SaldosIniciales(Tfdm &dm, Tfdmcnt &cnt, Tfdmter &ter, QObject *parent)
    : QObject(parent), m_dm(dm), m_cnt(cnt), m_ter(ter)
{
    for (Hoja h : {Hoja::Dec2649, Hoja::Niif}) {
        auto d = std::make_unique<db::ClientDataSet>(&dm.kontavo(), this);
        d->setCommandText(QStringLiteral("select * from %1 order by CUEN_COD, TERC_NIT, SAIN_ITEM").arg(tabla(h)));
        // SAIN_ITEM is the update key, which is why new rows must get an item in the before-apply
        // hook before they can be written.
        d->setUpdateTable(tabla(h), {kItem});
        d->setPacketRecords(-1);
        // The hook captures the sheet, so each dataset numbers only its own table's new rows.
        d->setBeforeApply([this, h](db::Transaction &t) { numereNuevas(h, t); });
        // Indexing by int(h) relies on Dec2649 being 0 and Niif 1, as in every array member of the
        // class.
        m_hojas[int(h)] = std::move(d);
    }
}

SaldosIniciales::~SaldosIniciales() = default;

QString SaldosIniciales::tabla(Hoja hoja)
{
    return hoja == Hoja::Niif ? QStringLiteral("SALDOS_INICIALES_NIIF") : QStringLiteral("SALDOS_INICIALES");
}

bool SaldosIniciales::abra()
{
    if (!m_dm.valide_acceso(Tfdm::kModule, 80)) {
        m_dm.acceso_denegado();
        return false;
    }
    return true;
}

void SaldosIniciales::cargue()
{
    for (Hoja h : {Hoja::Dec2649, Hoja::Niif}) {
        db::ClientDataSet &d = hoja(h);
        // Closing first lets a second cargue read the tables again instead of keeping rows already
        // held.
        d.close();
        d.open();
        d.fetchAll();
        // Numbered at save; a new line has no item until then.
        d.setRequired(kItem, false);
        // Loading drops any line in edit and its names, then recomputes the totals from the rows
        // read.
        m_editada[int(h)] = -1;
        m_nombres[int(h)] = {};
        sume(h);
    }
    emit cambiado();
}

void SaldosIniciales::sume(Hoja hoja)
{
    const db::ClientDataSet &d = *m_hojas[int(hoja)];
    const int debit = d.fieldIndex(kDebito);
    const int credit = d.fieldIndex(kCredito);
    Totales t;
    for (int r = 0; r < d.rowCount(); ++r) {
        t.debito += d.value(r, debit).value<Money>();
        t.credito += d.value(r, credit).value<Money>();
    }
    m_totales[int(hoja)] = t;
}

Hoja SaldosIniciales::hojaInicial()
{
    const QString v = m_dm.configuracion(
        Tfdm::kModule, kGeneral,
        QStringLiteral("MOSTRAR VENTANAS 2649 O NIIF INICIALMENTE AL REGISTRAR COMPROBANTES Y HACER CONSULTAS"));
    // Only "2649" after trimming selects the statutory sheet; any other value, empty included,
    // selects NIIF.
    return v.trimmed() == QStringLiteral("2649") ? Hoja::Dec2649 : Hoja::Niif;
}

QString SaldosIniciales::periodo(Hoja hoja)
{
    const QString suffix = esNiif(hoja) ? QStringLiteral(" NIIF") : QString();
    const QString year = m_dm.configuracion(Tfdm::kModule, kGeneral, QStringLiteral("ANO DE INICIO") + suffix);
    const int month = m_dm.configuracion(Tfdm::kModule, kGeneral, QStringLiteral("MES DE INICIO") + suffix).toInt();
    // A month value that is not a number reaches periodName as 0 through toInt.
    return year.trimmed() + u' ' + Tfdm::periodName(month);
}

// ---- lines ----

QString SaldosIniciales::texto(Hoja hoja, int fila, const QString &campo) const
{
    return m_hojas[int(hoja)]->value(fila, campo).toString().trimmed();
}

Money SaldosIniciales::monto(Hoja hoja, int fila, const QString &campo) const
{
    return m_hojas[int(hoja)]->value(fila, campo).value<Money>();
}

void SaldosIniciales::setTexto(Hoja hoja, int fila, const QString &campo, const QString &valor)
{
    // An empty text is stored as a null value, so a cleared box becomes NULL rather than an empty
    // string.
    m_hojas[int(hoja)]->setValue(fila, campo, valor.isEmpty() ? db::Value() : db::Value(valor));
}

void SaldosIniciales::setMonto(Hoja hoja, int fila, const QString &campo, Money valor)
{
    // The total moves by the change alone: a debit going from 100 to 40 adds -60 to the debit
    // total. Any column other than kDebito is counted on the credit side.
    const Money before = monto(hoja, fila, campo);
    m_hojas[int(hoja)]->setValue(fila, campo, QVariant::fromValue(valor));
    Totales &t = m_totales[int(hoja)];
    (campo == kDebito ? t.debito : t.credito) += valor - before;
}

int SaldosIniciales::lineas(Hoja hoja) const
{
    return m_hojas[int(hoja)]->rowCount();
}

int SaldosIniciales::agregueLinea(Hoja hoja)
{
    const int editing = m_editada[int(hoja)];
    // When the line in edit cannot be posted, nothing is added and -1 tells the caller.
    if (editing >= 0 && !posteLinea(hoja, editing))
        return -1;
    db::ClientDataSet &d = *m_hojas[int(hoja)];
    const int r = d.appendRow();
    // Both amounts start at zero rather than null, so monto and the sums read 0 for the new line.
    d.setValue(r, kDebito, QVariant::fromValue(Money()));
    d.setValue(r, kCredito, QVariant::fromValue(Money()));
    m_editada[int(hoja)] = r;
    m_nombres[int(hoja)] = {};
    emit cambiado();
    return r;
}

bool SaldosIniciales::edite(Hoja hoja, int fila)
{
    const int editing = m_editada[int(hoja)];
    // Re-editing the same line is accepted only when it exists. With nothing in edit, a request
    // for -1 gives false.
    if (editing == fila)
        return fila >= 0 && fila < lineas(hoja);
    if (editing >= 0) {
        const int count = lineas(hoja);
        if (!posteLinea(hoja, editing))
            return false;
        if (lineas(hoja) < count && fila > editing) // the posted line was empty and dropped
            --fila;
    }
    if (fila < 0 || fila >= lineas(hoja))
        return false;
    m_editada[int(hoja)] = fila;
    return true;
}

bool SaldosIniciales::setCuenta(Hoja hoja, int fila, const QString &cuenta)
{
    if (!edite(hoja, fila))
        return false;
    // The row is read back from m_editada because edite may have shifted it.
    fila = m_editada[int(hoja)];
    const QString code = cuenta.trimmed();
    Nombres &names = m_nombres[int(hoja)];
    names.cuenta.clear();
    setTexto(hoja, fila, kCuenta, code);
    emit cambiado();
    // An empty account leaves the line with a null account, and posteLinea later drops such a
    // line.
    if (code.isEmpty())
        return false;
    if (code.startsWith(u'?'))
        return true; // a search text: the screen opens the chart with it
    // A refused account is cleared on the line, and the account name stays empty.
    if (!(esNiif(hoja) ? m_cnt.valide_cuenta_niif(code) : m_cnt.valide_cuenta(code))) {
        setTexto(hoja, fila, kCuenta, QString());
        return false;
    }
    names.cuenta = esNiif(hoja) ? m_cnt.nom_cuenta_niif(code) : m_cnt.nom_cuenta(code);
    return true;
}

bool SaldosIniciales::setTercero(Hoja hoja, int fila, const QString &nit)
{
    if (!edite(hoja, fila))
        return false;
    fila = m_editada[int(hoja)];
    const QString code = nit.trimmed();
    QString name;
    // An empty NIT or a "?" search text is stored as typed, with no name.
    if (!code.isEmpty() && !code.startsWith(u'?')) {
        // A NIT wider than kNitWidth counts as not found without a lookup.
        name = code.size() > Tfdmter::kNitWidth ? QString() : m_ter.nom_tercero(code);
        if (name.isEmpty()) {
            m_dm.prompter().error(QStringLiteral("Tercero ") + code + QStringLiteral(" no encontrado o inactivo."));
            setTexto(hoja, fila, kNit, QString());
            m_nombres[int(hoja)].tercero.clear();
            emit cambiado();
            return false;
        }
    }
    setTexto(hoja, fila, kNit, code);
    m_nombres[int(hoja)].tercero = name;
    emit cambiado();
    return true;
}

bool SaldosIniciales::setCentro(Hoja hoja, int fila, const QString &proyecto, const QString &centro)
{
    if (!edite(hoja, fila))
        return false;
    fila = m_editada[int(hoja)];
    const QString p = proyecto.trimmed();
    const QString c = centro.trimmed();
    setTexto(hoja, fila, kProyecto, p);
    setTexto(hoja, fila, kCentro, c);
    Nombres &names = m_nombres[int(hoja)];
    names.proyecto.clear();
    names.centro.clear();
    bool ok = true;
    // A project or centre given alone is stored unchecked here, and falla_tercero_centro judges it
    // when the line is posted.
    if (!p.isEmpty() && !c.isEmpty()) {
        // One box for an unknown pair: the session's check would tell it in its own words first.
        const db::QueryResult r = m_dm.kontavo().select(
            QStringLiteral("select p.PROY_NOM, c.CENT_NOM from CENTROS c join PROYECTOS p on p.PROY_COD = c.PROY_COD "
                           "where c.PROY_COD = :P and c.CENT_COD = :C"),
            {{QStringLiteral("P"), p.left(4)}, {QStringLiteral("C"), c.left(4)}});
        // The query uses only the first four characters of each code, so a longer code is refused
        // even when that prefix matches. Only the centre is cleared, and the project is kept.
        if (r.rows.isEmpty() || p.size() > 4 || c.size() > 4) {
            m_dm.prompter().error(QStringLiteral("Proyecto-Centro ") + p + u'-' + c + QStringLiteral(" no encontrado."));
            setTexto(hoja, fila, kCentro, QString());
            ok = false;
        } else {
            names.proyecto = r.rows[0][0].toString();
            names.centro = r.rows[0][1].toString();
        }
    }
    emit cambiado();
    return ok;
}

void SaldosIniciales::setDebito(Hoja hoja, int fila, Money valor)
{
    if (!edite(hoja, fila))
        return;
    fila = m_editada[int(hoja)];
    // Rounding to two decimals before storing keeps the running totals equal to the stored
    // amounts.
    valor = valor.rounded(2);
    setMonto(hoja, fila, kDebito, valor);
    // Example: with a credit of 50, a debit of 20 zeroes the credit. A debit of 0 leaves the
    // credit as it was.
    if (!valor.isZero())
        setMonto(hoja, fila, kCredito, Money());
    emit cambiado();
}

void SaldosIniciales::setCredito(Hoja hoja, int fila, Money valor)
{
    if (!edite(hoja, fila))
        return;
    fila = m_editada[int(hoja)];
    valor = valor.rounded(2);
    setMonto(hoja, fila, kCredito, valor);
    if (!valor.isZero())
        setMonto(hoja, fila, kDebito, Money());
    emit cambiado();
}

bool SaldosIniciales::setLinea(Hoja hoja, int fila, const QString &campo, const db::Value &valor)
{
    static const QStringList free = {QStringLiteral("ARTI_COD"), QStringLiteral("DOCO_NUMERO"),
                                     QStringLiteral("DOCO_VENCE"), QStringLiteral("SAIN_TIPODOC")};
    // The column name is compared upper-cased; any column outside the list is refused without
    // touching the line.
    if (!free.contains(campo.toUpper()) || !edite(hoja, fila))
        return false;
    m_hojas[int(hoja)]->setValue(m_editada[int(hoja)], campo, valor);
    emit cambiado();
    return true;
}

db::Value SaldosIniciales::linea(Hoja hoja, int fila, const QString &campo) const
{
    return m_hojas[int(hoja)]->value(fila, campo);
}

QChar SaldosIniciales::tipoCuenta(Hoja hoja, int fila)
{
    const QString code = texto(hoja, fila, kCuenta);
    const vouchers::BanderasCuenta b = vouchers::lea_banderas(m_dm.kontavo(), esNiif(hoja), code);
    // An unknown account, an empty one included, reports 'N'.
    return b.existe ? b.tipo : QChar(u'N');
}

QString SaldosIniciales::setActivo(Hoja hoja, int fila, const QString &codigo)
{
    const QString code = codigo.trimmed();
    const QString desc = code.isEmpty() ? QString() : m_cnt.desc_activo(code);
    // An unknown code is told, the box is cleared and an empty description returned. An empty code
    // simply clears ARTI_COD.
    if (!code.isEmpty() && desc.isEmpty()) {
        m_dm.prompter().error(QStringLiteral("No se encontró el activo fijo con código ") + code);
        setLinea(hoja, fila, QStringLiteral("ARTI_COD"), db::Value());
        return QString();
    }
    setLinea(hoja, fila, QStringLiteral("ARTI_COD"), code.isEmpty() ? db::Value() : db::Value(code));
    return desc;
}

void SaldosIniciales::sugieraValor(Hoja hoja, int fila)
{
    if (!edite(hoja, fila))
        return;
    fila = m_editada[int(hoja)];
    const vouchers::Retencion r =
        vouchers::sugiera_cuadre(monto(hoja, fila, kDebito), monto(hoja, fila, kCredito), m_totales[int(hoja)].diferencia());
    if (!r.aplica)
        return;
    setMonto(hoja, fila, kDebito, r.debito);
    setMonto(hoja, fila, kCredito, r.credito);
    emit cambiado();
}

bool SaldosIniciales::posteLinea(Hoja hoja, int fila)
{
    // A row out of range, -1 included, counts as posted, so callers with nothing in edit carry on.
    if (fila < 0 || fila >= lineas(hoja))
        return true;
    const QString code = texto(hoja, fila, kCuenta);
    if (code.isEmpty()) {
        // Dropping an empty line counts as success, which shifts later rows down by one; edite
        // adjusts its target for this.
        borreLinea(hoja, fila);
        return true;
    }
    Prompter &p = m_dm.prompter();
    const vouchers::BanderasCuenta b = vouchers::lea_banderas(m_dm.kontavo(), esNiif(hoja), code);
    if (!b.existe) {
        // A search text left on the line: refused here rather than by the database at save.
        p.error((esNiif(hoja) ? QStringLiteral("La cuenta NIIF ") : QStringLiteral("La cuenta ")) + code +
                QStringLiteral(" no existe."));
        // The refused line stays in edit, and edicionPendiente lets the screen go back to it.
        m_editada[int(hoja)] = fila;
        emit edicionPendiente(hoja);
        return false;
    }
    const QString falla = vouchers::falla_tercero_centro(b, texto(hoja, fila, kNit), texto(hoja, fila, kProyecto),
                                                         texto(hoja, fila, kCentro));
    if (!falla.isEmpty()) {
        p.error(falla);
        m_editada[int(hoja)] = fila;
        emit edicionPendiente(hoja);
        return false;
    }
    // The edit mark is cleared only when the posted line is the one in edit.
    if (m_editada[int(hoja)] == fila)
        m_editada[int(hoja)] = -1;
    emit cambiado();
    return true;
}

void SaldosIniciales::borreLinea(Hoja hoja, int fila)
{
    if (fila < 0 || fila >= lineas(hoja))
        return;
    // The amounts are zeroed first so the totals lose this line's values before the row is
    // deleted.
    setMonto(hoja, fila, kDebito, Money());
    setMonto(hoja, fila, kCredito, Money());
    m_hojas[int(hoja)]->deleteRow(fila);
    int &editing = m_editada[int(hoja)];
    // The edited index follows the deletion: unmarked when it was this row, one lower when it was
    // after it.
    if (editing == fila)
        editing = -1;
    else if (editing > fila)
        --editing;
    emit cambiado();
}

void SaldosIniciales::muestreLinea(Hoja hoja, int fila)
{
    if (fila < 0 || fila >= lineas(hoja))
        return;
    Nombres &n = m_nombres[int(hoja)];
    const QString code = texto(hoja, fila, kCuenta);
    n.cuenta = code.isEmpty() ? QString() : (esNiif(hoja) ? m_cnt.nom_cuenta_niif(code) : m_cnt.nom_cuenta(code));
    const QString nit = texto(hoja, fila, kNit);
    n.tercero = nit.isEmpty() ? QString() : m_ter.nom_tercero(nit);
    const QString p = texto(hoja, fila, kProyecto);
    const QString c = texto(hoja, fila, kCentro);
    n.proyecto = p.isEmpty() ? QString() : m_cnt.nom_centro(p);
    // A centre name is looked up only together with its project.
    n.centro = p.isEmpty() || c.isEmpty() ? QString() : m_cnt.nom_subcentro(p, c);
}

// ---- saving and leaving ----

bool SaldosIniciales::tieneCambios() const
{
    return m_hojas[0]->hasPendingChanges() || m_hojas[1]->hasPendingChanges();
}

void SaldosIniciales::numereNuevas(Hoja hoja, db::Transaction &transaction)
{
    db::ClientDataSet &d = *m_hojas[int(hoja)];
    bool nuevas = false;
    // The scan stops at the first inserted row; no inserted row means no query at all.
    for (int r = 0; r < d.rowCount() && !nuevas; ++r)
        nuevas = d.rowState(r) == db::ClientDataSet::RowState::Inserted;
    if (!nuevas)
        return; // the largest item is read only when it is needed (no descending index serves it)
    db::Statement max(transaction.connection(),
                      QStringLiteral("select coalesce(max(SAIN_ITEM), 0) from %1").arg(tabla(hoja)));
    max.open(transaction);
    db::Row row;
    // Example: with 17 as the largest stored item and two new rows, they get 18 and 19 in row
    // order. An empty table starts from 0.
    int item = max.fetch(row) ? row[0].toInt() : 0;
    max.closeCursor();
    for (int r = 0; r < d.rowCount(); ++r) {
        if (d.rowState(r) == db::ClientDataSet::RowState::Inserted)
            d.setValue(r, kItem, ++item);
    }
}

bool SaldosIniciales::grabeHoja(Hoja hoja)
{
    db::ClientDataSet &d = *m_hojas[int(hoja)];
    try {
        // A database error goes to ManejarError and the sheet reports false, with its changes
        // still pending.
        d.applyUpdates();
        return true;
    } catch (const db::DbError &e) {
        m_dm.ManejarError(&d, e);
        return false;
    }
}

bool SaldosIniciales::grabe()
{
    for (Hoja h : {Hoja::Dec2649, Hoja::Niif}) {
        // Both sheets' edited lines are posted first. A refusal stops before any balance check or
        // write.
        if (m_editada[int(h)] >= 0 && !posteLinea(h, m_editada[int(h)]))
            return false;
    }
    const bool descuadrados =
        m_dm.configuracion(Tfdm::kModule, kGeneral, QStringLiteral("PERMITIR COMPROBANTES DESCUADRADOS")).trimmed() ==
        QStringLiteral("SI");
    // Unbalanced sheets are allowed only when the setting reads exactly "SI" after trimming.
    if (!descuadrados) {
        for (Hoja h : {Hoja::Dec2649, Hoja::Niif}) {
            if (!m_totales[int(h)].diferencia().isZero()) {
                m_dm.prompter().error(esNiif(h) ? vouchers::Comprobante::kDescuadradoNiif
                                                : vouchers::Comprobante::kDescuadrado);
                return false;
            }
        }
    }
    // When the statutory save fails, the NIIF sheet is not attempted.
    if (!grabeHoja(Hoja::Dec2649) || !grabeHoja(Hoja::Niif))
        return false;
    emit cambiado();
    return true;
}

bool SaldosIniciales::descarte()
{
    // With nothing pending the user is not asked.
    if (!tieneCambios())
        return true;
    if (!m_dm.prompter().question(kSalir))
        return false;
    for (Hoja h : {Hoja::Dec2649, Hoja::Niif}) {
        m_hojas[int(h)]->cancelUpdates();
        m_editada[int(h)] = -1;
        // Cancelling restores the rows as loaded, so the totals are summed again from them.
        sume(h);
    }
    emit cambiado();
    return true;
}

} // namespace kontavo::periods
