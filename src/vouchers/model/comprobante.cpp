// The voucher's life in the entry window: opening, new voucher defaults, the unfinished
// voucher, the header's rules (type, prefix, number, date, third parties) and discarding.
#include "vouchers/model/comprobante.h"

#include "app/core/textutil.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "app/session/dmter.h"
#include "vouchers/model/columnas.h"

namespace kontavo::vouchers {

using catalog::Numerador;

// Refusal messages for an unbalanced voucher, one for each line set.
const QString Comprobante::kDescuadrado = QStringLiteral("No puede grabar un comprobante descuadrado");
const QString Comprobante::kDescuadradoNiif =
    QStringLiteral("No puede grabar un comprobante NIIF descuadrado");

namespace {

const QString kEncabezado = QStringLiteral("COMPROBANTE_ENCABEZADO");
const QString &kRedondeo = kRedondeoComprobantes;

} // namespace

// The header dataset reads one voucher by ENCO_CONSEC together with its two line sets.
Comprobante::Comprobante(Tfdm &dm, Tfdmcnt &cnt, Tfdmter &ter, QObject *parent)
    : QObject(parent), m_dm(dm), m_cnt(cnt), m_ter(ter),
      m_encabezado(std::make_unique<db::ClientDataSet>(&dm.kontavo())),
      m_numerador(std::make_unique<Numerador>(dm, cnt))
{
    db::ClientDataSet &h = *m_encabezado;
    h.setObjectName(QStringLiteral("CComprobante"));
    h.setPacketRecords(-1);
    h.setCommandText(QStringLiteral("SELECT * FROM COMPROBANTE_ENCABEZADO WHERE ENCO_CONSEC = :ID"));
    h.setUpdateTable(kEncabezado);
    // Each detail's ENCO_CONSEC parameter is filled from the header's ENCO_CONSEC.
    const QVector<QPair<QString, QString>> link{{col::ENCO_CONSEC, col::ENCO_CONSEC}};
    // Details are added in the order of Juego's values, because detalle finds them by position
    // with detail(0, int(juego)).
    h.addDetail({QStringLiteral("DETALLE"),
                 QStringLiteral(
                     "SELECT * FROM COMPROBANTE_DETALLE WHERE ENCO_CONSEC = :ENCO_CONSEC ORDER BY CODE_ITEM"),
                 QStringLiteral("COMPROBANTE_DETALLE"),
                 {},
                 link});
    h.addDetail(
        {QStringLiteral("DETALLE_NIIF"),
         QStringLiteral(
             "SELECT * FROM COMPROBANTE_DETALLE_NIIF WHERE ENCO_CONSEC = :ENCO_CONSEC ORDER BY CODE_ITEM"),
         QStringLiteral("COMPROBANTE_DETALLE_NIIF"),
         {},
         link});
    // The numbering engine's request to view a voucher is passed on as this object's own signal.
    connect(m_numerador.get(), &Numerador::consultarComprobante, this, &Comprobante::consultarComprobante);
}

Comprobante::~Comprobante() = default;

QString Comprobante::configuracion(const QString &categoria, const QString &propiedad)
{
    return m_dm.configuracion(Tfdm::kModule, categoria, propiedad).trimmed();
}

// A setting that is not an integer is reported and gives 0 with *ok false; abra refuses to open in
// that case.
int Comprobante::redondeo(bool *ok)
{
    const QString text = configuracion(QStringLiteral("GENERAL"), kRedondeo);
    bool valid = false;
    const int d = text.toInt(&valid);
    if (!valid)
        m_dm.mostrar_error(QStringLiteral("'") + text +
                           QStringLiteral("' no es un valor entero válido para ") + kRedondeo + u'.');
    if (ok)
        *ok = valid;
    return valid ? d : 0;
}

bool Comprobante::permiteDescuadrados()
{
    // Only the exact trimmed text SI allows unbalanced vouchers.
    return configuracion(QStringLiteral("GENERAL"), QStringLiteral("PERMITIR COMPROBANTES DESCUADRADOS")) ==
           QStringLiteral("SI");
}

// ---- life of the window ----

bool Comprobante::abra()
{
    // Option 30 is needed to open the entry window at all.
    if (!m_dm.valide_acceso(Tfdm::kModule, 30)) {
        m_dm.acceso_denegado();
        return false;
    }
    bool ok = false;
    redondeo(&ok);
    if (!ok)
        return false;
    try {
        // Identifier 0 holds an unfinished voucher, so opening set 0 finds any voucher left
        // behind.
        abraConjunto(0);
    } catch (const db::DbError &e) {
        m_dm.ENoManejada(e);
        return false;
    }
    if (m_encabezado->rowCount() == 0) {
        nuevo();
        return true;
    }
    // Yes removes it, No keeps it for editing: the safe answer loses nothing.
    if (m_dm.prompter().question(QStringLiteral("Se encontró un comprobante previo que no está correctamente "
                                                "registrado. Desea Eliminarlo o Recuperarlo?"))) {
        // If the delete fails, the window does not open.
        if (!elimineInconcluso())
            return false;
        nuevo();
    } else {
        recupereInconcluso();
    }
    return true;
}

void Comprobante::abraConjunto(qint64 consec)
{
    m_encabezado->setParam(QStringLiteral("ID"), consec);
    m_encabezado->open();
}

void Comprobante::reinicieEstado()
{
    // Both line sets are reset: the counter, the row being edited (-1 for none), the names and the
    // flags.
    for (int j = 0; j < 2; ++j) {
        m_contador[j] = 0;
        m_editada[j] = -1;
        m_nombres[j] = Nombres();
        m_banderas[j].clear();
    }
    m_completo = false;
    // m_guardado is -1 when nothing is written, 0 for a recovered unfinished voucher, and the
    // written identifier when above 0.
    m_guardado = -1;
}

void Comprobante::nuevo()
{
    reinicieEstado();
    m_numerador->limpie();
    try {
        // Opening empty with ID 0 gives one fresh header row whose ENCO_CONSEC 0 is the
        // unfinished-voucher key.
        m_encabezado->setParam(QStringLiteral("ID"), 0);
        m_encabezado->openEmpty();
        m_encabezado->appendRow();
        db::ClientDataSet &h = *m_encabezado;
        h.setValue(0, col::ENCO_CONSEC, 0);
        h.setValue(0, col::ENCO_TIPOREF, 0);
        h.setValue(0, col::ENCO_IDREF, 0);
        h.setValue(0, col::ENCO_USUARIO, m_dm.usuario);
        h.setValue(0, col::ENCO_DESCONTABLE, QStringLiteral("S"));
        h.setValue(0, col::ENCO_MONTO, QVariant::fromValue(Money()));
        detalle(Juego::Dec2649);
        detalle(Juego::Niif);
    } catch (const db::DbError &e) {
        m_dm.ENoManejada(e);
        return;
    }
    // The NIIF proposal and the date are written only once the header row exists; a database error
    // above returns before reaching them.
    propongaRepNiif();
    // A new voucher starts on the last day used, and componeFecha then takes the day back from the
    // date it builds.
    m_dia = m_ultimoDia;
    m_encabezado->setValue(0, col::ENCO_FECHA, componeFecha());
    emit cambiado();
}

void Comprobante::propongaRepNiif()
{
    // Vouchers of years before the NIIF opening balance are not replicated.
    const QString opening =
        configuracion(QStringLiteral("GENERAL"), QStringLiteral("ANO BALANCE DE APERTURA NIIF"));
    // The years are compared as text: an opening year later than the session's year gives N, and
    // any other gives S.
    m_encabezado->setValue(0, col::ENCO_REPNIIF,
                           opening > m_cnt.ano ? QStringLiteral("N") : QStringLiteral("S"));
}

// The unfinished voucher is taken into a new one: its rows are marked for deletion and copies
// inserted, so the next save replaces it under a real identifier in one transaction, and its
// line numbers continue after the highest one it has.
void Comprobante::recupereInconcluso()
{
    db::ClientDataSet &h = *m_encabezado;
    try {
        // The header and both line sets are copied out before row 0 is deleted, then written back
        // into a fresh row and its details.
        const db::Row header = [&] {
            db::Row r;
            for (int c = 0; c < h.columnCount(); ++c)
                r << h.value(0, c);
            return r;
        }();
        QVector<db::Row> lines[2];
        for (int j = 0; j < 2; ++j) {
            db::ClientDataSet &d = *h.detail(0, j);
            for (int r = 0; r < d.rowCount(); ++r) {
                db::Row row;
                for (int c = 0; c < d.columnCount(); ++c)
                    row << d.value(r, c);
                lines[j] << row;
            }
        }
        h.deleteRow(0);
        h.appendRow();
        for (int c = 0; c < h.columnCount(); ++c)
            h.setValue(0, c, header[c]);
        for (int j = 0; j < 2; ++j) {
            db::ClientDataSet &d = *h.detail(0, j);
            for (const db::Row &row : std::as_const(lines[j])) {
                const int r = d.appendRow();
                for (int c = 0; c < d.columnCount(); ++c)
                    d.setValue(r, c, row[c]);
            }
        }
    } catch (const db::DbError &e) {
        m_dm.ENoManejada(e);
        return;
    }
    // State is reset only after the copy. m_guardado 0 marks the recovered voucher, which
    // setNumero then treats as already owning its own number.
    reinicieEstado();
    m_guardado = 0;
    numereDesde(Juego::Dec2649);
    numereDesde(Juego::Niif);
    // The day comes from characters 7–8 of the yyyymmdd date, and a missing or unreadable day
    // gives 1.
    m_dia = qMax(1, encabezado(col::ENCO_FECHA).toString().mid(6, 2).toInt());
    emit cambiado();
}

bool Comprobante::elimineInconcluso()
{
    try {
        // Details are deleted before the header, all in one transaction that is committed only
        // after all three deletes succeed.
        db::Transaction tr(m_dm.kontavo());
        for (const char *table :
             {"comprobante_detalle", "comprobante_detalle_niif", "comprobante_encabezado"}) {
            db::Statement s(m_dm.kontavo(),
                            QStringLiteral("delete from %1 where enco_consec = 0").arg(QLatin1String(table)));
            s.execute(tr);
        }
        tr.commit();
    } catch (const db::DbError &e) {
        m_dm.ManejarError(m_encabezado.get(), e);
        return false;
    }
    return true;
}

bool Comprobante::descarte()
{
    QString question =
        QStringLiteral("Desea salir del comprobante y perder los movimientos que no ha grabado?");
    // In the edit window only real changes ask, and no new voucher is started.
    if (m_edicion) {
        if (tieneCambios() && !m_dm.prompter().question(question))
            return false;
        // Every accepted leave marks the balance for recalculation.
        m_cnt.balance_desactualizado = true;
        return true;
    }
    // NIIF lines typed alone are as much work as statutory ones: both sets count.
    bool ask = lineas(Juego::Dec2649) > 0 || lineas(Juego::Niif) > 0;
    if (m_guardado > 0) {
        // Written by a move between the line sets: it stays in the books, and the user is told.
        question = QStringLiteral("El comprobante ") + descripcion() +
                   QStringLiteral(" ya quedó grabado y se conserva. ") + question;
        ask = true;
    }
    if (ask && !m_dm.prompter().question(question))
        return false;
    m_cnt.balance_desactualizado = true;
    // After a yes, a blank voucher replaces the current one.
    nuevo();
    return true;
}

bool Comprobante::limpieParaPlantilla(bool ambos)
{
    // A template replaces the lines of both sets, so either set having lines asks first.
    if ((lineas(Juego::Dec2649) > 0 || (ambos && lineas(Juego::Niif) > 0)) &&
        !m_dm.prompter().question(QStringLiteral(
            "Al traer la plantilla perderá los movimientos digitados en el comprobante, Continuar?")))
        return false;
    for (Juego juego : {Juego::Dec2649, Juego::Niif}) {
        if (!ambos && juego == Juego::Niif)
            continue;
        db::ClientDataSet &d = detalle(juego);
        // Rows are deleted from the last one down, so the indexes still to visit stay valid.
        for (int r = d.rowCount() - 1; r >= 0; --r)
            d.deleteRow(r);
        m_editada[int(juego)] = -1;
        m_nombres[int(juego)] = Nombres();
    }
    emit cambiado();
    return true;
}

Comprobante::Estado Comprobante::estado() const
{
    // A written voucher reads Grabado whatever the header holds; a recovered one (m_guardado 0)
    // does not.
    if (m_guardado > 0)
        return Estado::Grabado;
    return m_completo ? Estado::EncabezadoCompleto : Estado::Nuevo;
}

qint64 Comprobante::consec() const
{
    // Gives 0 when the header dataset has no row.
    return m_encabezado->rowCount() > 0 ? encabezado(col::ENCO_CONSEC).toLongLong() : 0;
}

QString Comprobante::descripcion() const
{
    // Type, prefix and number joined with dashes, as the messages name a voucher.
    return encabezado(col::TICO_COD).toString().trimmed() + u'-' +
           encabezado(col::PRCO_PREF).toString().trimmed() + u'-' +
           encabezado(col::ENCO_NUMERO).toString().trimmed();
}

db::Value Comprobante::encabezado(const QString &campo) const
{
    // An empty header gives an empty value instead of reading a missing row.
    return m_encabezado->rowCount() > 0 ? m_encabezado->value(0, campo) : db::Value();
}

db::ClientDataSet &Comprobante::detalle(Juego juego)
{
    return *m_encabezado->detail(0, int(juego));
}

// ---- header ----

void Comprobante::entreATipo()
{
    // A type already set is kept. Otherwise the last type used is proposed, or failing that the
    // first type by code.
    if (!encabezado(col::TICO_COD).toString().trimmed().isEmpty())
        return;
    QString type = m_ultimoTipo;
    if (type.isEmpty()) {
        try {
            const db::QueryResult r = m_dm.kontavo().select(
                QStringLiteral("SELECT TICO_COD FROM TIPO_COMPROBANTE ORDER BY TICO_COD"));
            if (!r.rows.isEmpty())
                type = r.rows[0][0].toString().trimmed();
        } catch (const db::DbError &e) {
            m_dm.ENoManejada(e);
            return;
        }
    }
    if (!type.isEmpty())
        setTipo(type);
}

bool Comprobante::setTipo(const QString &tipo)
{
    // The engine's type, prefix and number are written even when it refuses the type, so the
    // header shows what the engine holds.
    const bool ok = m_numerador->setTipo(tipo);
    db::ClientDataSet &h = *m_encabezado;
    h.setValue(0, col::TICO_COD, m_numerador->tipo());
    h.setValue(0, col::PRCO_PREF, m_numerador->prefijo());
    h.setValue(0, col::ENCO_NUMERO, m_numerador->numero());
    emit cambiado();
    return ok;
}

bool Comprobante::setPrefijo(const QString &prefijo)
{
    // The engine is brought into line first, because a recovered or read voucher has a header the
    // engine was never given.
    sincroniceNumerador();
    if (!m_numerador->setPrefijo(prefijo))
        return false;
    m_encabezado->setValue(0, col::PRCO_PREF, m_numerador->prefijo());
    m_encabezado->setValue(0, col::ENCO_NUMERO, m_numerador->numero());
    emit cambiado();
    return true;
}

void Comprobante::salgaDePrefijo()
{
    // A number is proposed on leaving the prefix only when none is there yet; a typed number
    // stays.
    if (!encabezado(col::ENCO_NUMERO).toString().trimmed().isEmpty())
        return;
    sincroniceNumerador();
    m_numerador->salgaDePrefijo();
    m_encabezado->setValue(0, col::ENCO_NUMERO, m_numerador->numero());
    emit cambiado();
}

// The numbering engine follows the header when the voucher was read rather than typed.
void Comprobante::sincroniceNumerador()
{
    const QString type = encabezado(col::TICO_COD).toString().trimmed();
    const QString prefix = encabezado(col::PRCO_PREF).toString().trimmed();
    if (type.isEmpty())
        return;
    if (m_numerador->tipo() != type)
        m_numerador->setTipo(type);
    if (!prefix.isEmpty() && m_numerador->prefijo() != prefix)
        m_numerador->setPrefijo(prefix);
}

qint64 Comprobante::consecGuardadoDelNumero(const QString &numero)
{
    // Text longer than eight characters is taken to match no stored voucher, and no query is made.
    if (numero.size() > 8)
        return -1;
    const db::QueryResult r = m_dm.kontavo().select(
        QStringLiteral(
            "select enco_consec from comprobante_encabezado where tico_cod = :T and prco_pref = :P "
            "and enco_numero = :N"),
        {{QStringLiteral("T"), encabezado(col::TICO_COD).toString().trimmed()},
         {QStringLiteral("P"), encabezado(col::PRCO_PREF).toString().trimmed()},
         {QStringLiteral("N"), numero}});
    return r.rows.isEmpty() ? -1 : r.rows[0][0].toLongLong();
}

Numerador::Resultado Comprobante::setNumero(const QString &texto)
{
    const QString padded = complete_numero(texto.trimmed());
    db::ClientDataSet &h = *m_encabezado;
    // A voucher already written is no conflict for its own number.
    if (m_guardado >= 0) {
        try {
            // A match with the voucher's own identifier is accepted without the engine; a database
            // error here refuses the number.
            if (consecGuardadoDelNumero(padded) == m_guardado) {
                h.setValue(0, col::ENCO_NUMERO, padded);
                emit cambiado();
                return Numerador::Resultado::Aceptado;
            }
        } catch (const db::DbError &e) {
            m_dm.ENoManejada(e);
            return Numerador::Resultado::Rechazado;
        }
    }
    // For a voucher that is not written, or a number belonging to another one, the engine decides,
    // and the header takes its result.
    sincroniceNumerador();
    const Numerador::Resultado r = m_numerador->setNumero(padded);
    // A refused number is emptied, and an empty number reads "000000".
    h.setValue(0, col::ENCO_NUMERO,
               r == Numerador::Resultado::Rechazado ? complete_numero(QString()) : m_numerador->numero());
    emit cambiado();
    return r;
}

QString Comprobante::componeFecha()
{
    // A stored voucher keeps its date in the edit window.
    if (m_edicion)
        return encabezado(col::ENCO_FECHA).toString();
    // compone_fecha may settle on a different day than the one asked for, so m_dia takes the day
    // of the date it returns.
    const QString date = m_cnt.compone_fecha(m_dia);
    m_dia = date.mid(6, 2).toInt();
    return date;
}

int Comprobante::setDia(int dia)
{
    // The edit window keeps the stored date and returns the current day unchanged.
    if (m_edicion)
        return m_dia;
    m_dia = dia;
    m_encabezado->setValue(0, col::ENCO_FECHA, componeFecha());
    emit cambiado();
    return m_dia;
}

bool Comprobante::setTercero(const QString &nit)
{
    const QString code = nit.trimmed();
    db::ClientDataSet &h = *m_encabezado;
    QString name;
    // An empty NIT counts as known and clears both fields. Any result other than Rechazado keeps
    // the code, but only Conocido returns true. The name is whatever revisaTercero gave, cut to 60
    // characters.
    const Tercero t = code.isEmpty() ? Tercero::Conocido : revisaTercero(code, &name);
    const bool keep = !code.isEmpty() && t != Tercero::Rechazado;
    h.setValue(0, col::TERC_NIT, keep ? db::Value(code) : db::Value());
    h.setValue(0, col::ENCO_NOMTERC, name.isEmpty() ? db::Value() : db::Value(name.left(60)));
    emit cambiado();
    return t == Tercero::Conocido;
}

bool Comprobante::setMandante(const QString &nit)
{
    const QString code = nit.trimmed();
    bool ok = true;
    // An unregistered mandante is reported and the field is cleared.
    if (!code.isEmpty() && !m_ter.existe_nit(code)) {
        m_dm.prompter().error(QStringLiteral("El NIT indicado no esta registrado."));
        ok = false;
    }
    m_encabezado->setValue(0, col::ENCO_MANDANTE, ok && !code.isEmpty() ? db::Value(code) : db::Value());
    emit cambiado();
    return ok;
}

bool Comprobante::setEncabezado(const QString &campo, const db::Value &valor)
{
    // Field names are compared in upper case. The amount is rounded to two decimals, and the two
    // flags must be S or N. Concept and name are cut to 60 characters and reference to 8, while
    // observations are stored as given. Any other field returns false and changes nothing.
    const QString name = campo.toUpper();
    db::Value v = valor;
    if (name == col::ENCO_MONTO) {
        v = QVariant::fromValue(valor.value<Money>().rounded(2));
    } else if (name == col::ENCO_DESCONTABLE || name == col::ENCO_REPNIIF) {
        if (valor.toString() != QStringLiteral("S") && valor.toString() != QStringLiteral("N"))
            return false;
    } else if (name == col::ENCO_CONCEPTO || name == col::ENCO_NOMTERC) {
        v = valor.toString().left(60);
    } else if (name == col::ENCO_REFER) {
        v = valor.toString().left(8);
    } else if (name != col::ENCO_OBS) {
        return false;
    }
    m_encabezado->setValue(0, name, v);
    emit cambiado();
    return true;
}

void Comprobante::completeEncabezado()
{
    // The date is recomposed on completion. A non-empty NIT replaces m_terceroPorDefecto, while an
    // empty one leaves the previous value.
    m_encabezado->setValue(0, col::ENCO_FECHA, componeFecha());
    const QString nit = encabezado(col::TERC_NIT).toString().trimmed();
    if (!nit.isEmpty())
        m_terceroPorDefecto = nit;
    m_completo = true;
    emit cambiado();
}

} // namespace kontavo::vouchers
