// The rules of a voucher line: account, third party, centre, category, amounts, withholding,
// the balancing suggestion and the checks that let a line be posted.
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "app/session/dmter.h"
#include "vouchers/model/columnas.h"
#include "vouchers/model/comprobante.h"
#include "vouchers/model/reglaslinea.h"
#include "vouchers/model/retencion.h"

namespace kontavo::vouchers {

namespace {

bool isNiif(Juego juego)
{
    return juego == Juego::Niif;
}

} // namespace

// ---- small accessors ----

int Comprobante::lineas(Juego juego) const
{
    // Counts the lines under the header's first row, giving zero when the header holds no row, so
    // the caller never asks an empty header for its detail set.
    return m_encabezado->rowCount() > 0 ? m_encabezado->detail(0, int(juego))->rowCount() : 0;
}

// Reads through the detail of header row 0 without any range check, so the header must hold a row
// and fila must be in range.
db::Value Comprobante::linea(Juego juego, int fila, const QString &campo) const
{
    return m_encabezado->detail(0, int(juego))->value(fila, campo);
}

// Trimmed, so a blank-padded stored value reads as empty and compares as typed.
QString Comprobante::texto(Juego juego, int fila, const QString &campo) const
{
    return linea(juego, fila, campo).toString().trimmed();
}

Money Comprobante::monto(Juego juego, int fila, const QString &campo) const
{
    return linea(juego, fila, campo).value<Money>();
}

void Comprobante::set(Juego juego, int fila, const QString &campo, const db::Value &valor)
{
    detalle(juego).setValue(fila, campo, valor);
}

void Comprobante::setMonto(Juego juego, int fila, const QString &campo, Money valor)
{
    set(juego, fila, campo, QVariant::fromValue(valor));
}

// The next line number continues after every line the set holds, stored ones included.
void Comprobante::numereDesde(Juego juego)
{
    // Keeps the highest CODE_ITEM, so the next ++ in agregueLinea gives a number no line uses.
    // With stored items 3, 7 and 5, the counter becomes 7 and the next line is 8. The counter
    // never goes down, even if the stored maximum is lower.
    db::ClientDataSet &d = detalle(juego);
    for (int r = 0; r < d.rowCount(); ++r)
        m_contador[int(juego)] = qMax(m_contador[int(juego)], d.value(r, col::CODE_ITEM).toInt());
}

// Sums every line of the set, the one being edited included. The field indexes are looked up once,
// before the loop.
Comprobante::Totales Comprobante::totales(Juego juego) const
{
    Totales t;
    const db::ClientDataSet &d = *m_encabezado->detail(0, int(juego));
    const int debit = d.fieldIndex(col::CODE_DEBITO);
    const int credit = d.fieldIndex(col::CODE_CREDITO);
    for (int r = 0; r < d.rowCount(); ++r) {
        t.debito += d.value(r, debit).value<Money>();
        t.credito += d.value(r, credit).value<Money>();
    }
    return t;
}

// Flags are cached per set by the trimmed code. Only accounts that exist are kept. On a database
// error the error is reported and the default-constructed flags are returned, and they are not
// cached.
Comprobante::Banderas Comprobante::banderas(Juego juego, const QString &cuenta)
{
    const QString code = cuenta.trimmed();
    auto &cache = m_banderas[int(juego)];
    const auto it = cache.constFind(code);
    if (it != cache.constEnd())
        return it.value();
    Banderas b;
    try {
        b = lea_banderas(m_dm.kontavo(), isNiif(juego), code);
        if (!b.existe)
            return b; // not kept: the account may be created while the voucher is typed
    } catch (const db::DbError &e) {
        m_dm.ENoManejada(e);
        return b;
    }
    cache.insert(code, b);
    return b;
}

// ---- editing ----

int Comprobante::agregueLinea(Juego juego)
{
    const int j = int(juego);
    // A locked set takes no new line, and -1 tells the caller nothing was added.
    if (m_bloqueado[j])
        return -1;
    // The open line must post first. If it is refused, it stays open and no line is added.
    if (m_editada[j] >= 0 && !posteLinea(juego, m_editada[j]))
        return -1;
    db::ClientDataSet &d = detalle(juego);
    const int r = d.appendRow();
    d.setValue(r, col::CODE_ITEM, ++m_contador[j]);
    // A new line takes its deductible mark from the header, and it starts with zero debit and zero
    // credit.
    d.setValue(r, col::CODE_DESCONTABLE, encabezado(col::ENCO_DESCONTABLE).toString());
    d.setValue(r, col::CODE_DEBITO, QVariant::fromValue(Money()));
    d.setValue(r, col::CODE_CREDITO, QVariant::fromValue(Money()));
    m_editada[j] = r;
    m_copia[j].clear(); // a new line: cancelling it removes it
    m_nombres[j] = Nombres();
    emit cambiado();
    return r;
}

bool Comprobante::edite(Juego juego, int fila)
{
    const int j = int(juego);
    if (fila < 0 || fila >= lineas(juego) || m_bloqueado[j])
        return false;
    const int current = m_editada[j];
    // Reopening the line already open keeps the copy taken when it was first opened.
    if (current == fila)
        return true;
    if (current >= 0) {
        // Posting an inserted line without an account deletes it, which moves every later row up
        // by one. Moving from an empty new row 2 to row 5 therefore opens what is now row 4.
        const bool dropped = texto(juego, current, col::CUEN_COD).isEmpty() &&
                             detalle(juego).rowState(current) == db::ClientDataSet::RowState::Inserted;
        if (!posteLinea(juego, current))
            return false;
        if (dropped && current < fila)
            --fila;
    }
    m_editada[j] = fila;
    // What the line held when it was opened, so that cancelling it brings that back.
    m_copia[j].clear();
    const db::ClientDataSet &d = detalle(juego);
    for (int c = 0; c < d.columnCount(); ++c)
        m_copia[j] << d.value(fila, c);
    return true;
}

bool Comprobante::posteLinea(Juego juego, int fila)
{
    const int j = int(juego);
    // A row out of range counts as posted, so callers may pass -1 or a stale index.
    if (fila < 0 || fila >= lineas(juego))
        return true;
    const QString code = texto(juego, fila, col::CUEN_COD);
    // A line without an account is dropped or brought back by abandoneLinea and counts as posted.
    if (code.isEmpty()) {
        abandoneLinea(juego, fila);
        return true;
    }
    // Remembered for the ditto mark ("), which salgaDeConcepto and salgaDeReferencia replace with
    // these values.
    m_ultimoConcepto[j] = texto(juego, fila, col::CODE_CONCEPTO);
    m_ultimaReferencia[j] = texto(juego, fila, col::CODE_REFER);
    const QString nit = texto(juego, fila, col::TERC_NIT);
    // Stored vouchers follow each statutory line posted; new ones only while the header has none.
    if (!isNiif(juego) && !nit.isEmpty() &&
        (m_edicion || encabezado(col::TERC_NIT).toString().trimmed().isEmpty()))
        m_terceroPorDefecto = nit;

    Prompter &p = m_dm.prompter();
    const Banderas b = banderas(juego, code);
    if (!b.existe) {
        // A code left by a search, or one the user chose to create and did not: refused here
        // rather than by the database at save.
        p.error((isNiif(juego) ? QStringLiteral("La cuenta NIIF ") : QStringLiteral("La cuenta ")) + code +
                QStringLiteral(" no existe."));
        return false;
    }
    const QString falla = falla_linea(b, {nit, texto(juego, fila, col::PROY_COD), texto(juego, fila, col::CENT_COD),
                                          monto(juego, fila, col::CODE_BASE), monto(juego, fila, col::CODE_PORC)});
    if (!falla.isEmpty()) {
        p.error(falla);
        return false;
    }
    // Only clears the edit mark when this row is the open one. Posting another row leaves the open
    // line as it is.
    if (m_editada[j] == fila)
        m_editada[j] = -1;
    emit cambiado();
    return true;
}

// Puts back the values the row had when it was read from the database.
void Comprobante::revierta(Juego juego, int fila)
{
    db::ClientDataSet &d = detalle(juego);
    for (int c = 0; c < d.columnCount(); ++c)
        d.setValue(fila, c, d.originalValue(fila, c));
}

void Comprobante::abandoneLinea(Juego juego, int fila)
{
    const int j = int(juego);
    db::ClientDataSet &d = detalle(juego);
    if (fila < 0 || fila >= d.rowCount())
        return;
    // A line posted earlier and opened again goes back to what it held: cancelling an edit
    // never loses a line that was already accepted.
    if (m_editada[j] == fila && !m_copia[j].isEmpty() &&
        !m_copia[j].value(d.fieldIndex(col::CUEN_COD)).toString().trimmed().isEmpty()) {
        for (int c = 0; c < d.columnCount() && c < m_copia[j].size(); ++c)
            d.setValue(fila, c, m_copia[j][c]);
        m_editada[j] = -1;
        m_copia[j].clear();
        emit cambiado();
        return;
    }
    // A line added in this session is deleted, and the index of the open line after it moves up by
    // one. A stored line goes back to its original values.
    if (d.rowState(fila) == db::ClientDataSet::RowState::Inserted) {
        d.deleteRow(fila);
        if (m_editada[j] > fila)
            --m_editada[j];
        else if (m_editada[j] == fila)
            m_editada[j] = -1;
    } else {
        revierta(juego, fila);
        if (m_editada[j] == fila)
            m_editada[j] = -1;
    }
    emit cambiado();
}

void Comprobante::borreLinea(Juego juego, int fila)
{
    // Deletes a stored line or a new one alike. The open-line index is cleared if it was this row,
    // or moved up if it came after.
    const int j = int(juego);
    if (fila < 0 || fila >= lineas(juego) || m_bloqueado[j])
        return;
    detalle(juego).deleteRow(fila);
    if (m_editada[j] == fila)
        m_editada[j] = -1;
    else if (m_editada[j] > fila)
        --m_editada[j];
    emit cambiado();
}

// ---- fields with a rule ----

bool Comprobante::setCuenta(Juego juego, int fila, const QString &cuenta)
{
    if (!edite(juego, fila))
        return false;
    // Re-read because edite may have moved the row up by dropping an empty new line before it.
    fila = m_editada[int(juego)];
    const QString code = cuenta.trimmed();
    Nombres &names = m_nombres[int(juego)];
    names.cuenta.clear();
    set(juego, fila, col::CUEN_COD, code.isEmpty() ? db::Value() : db::Value(code));
    // An empty account clears the field and returns false.
    if (code.isEmpty())
        return false;
    if (code.startsWith(u'?'))
        return true; // a search text: the screen opens the chart with it
    // An account that fails validation is erased from the line, and the screen gets cambiado to
    // show it.
    const bool ok = isNiif(juego) ? m_cnt.valide_cuenta_niif(code) : m_cnt.valide_cuenta(code);
    if (!ok) {
        set(juego, fila, col::CUEN_COD, db::Value());
        emit cambiado();
        return false;
    }
    // Tells an inactive account and shows no name for it; the account stays.
    names.cuenta = isNiif(juego) ? m_cnt.nom_cuenta_niif(code) : m_cnt.nom_cuenta(code);
    // Dropped from the cache first, so an account created during this session has its flags read
    // again.
    m_banderas[int(juego)].remove(code);
    const Banderas b = banderas(juego, code);
    // An account that takes a third party gets the default NIT only when the line has none.
    if (b.tercero && texto(juego, fila, col::TERC_NIT).isEmpty() && !m_terceroPorDefecto.isEmpty()) {
        set(juego, fila, col::TERC_NIT, m_terceroPorDefecto);
        names.tercero = m_ter.nom_tercero(m_terceroPorDefecto);
    }
    emit cambiado();
    return true;
}

Comprobante::Tercero Comprobante::revisaTercero(const QString &nit, QString *name)
{
    // A NIT that is too long or unknown offers creation. On yes, the NIT is left in
    // nit_seleccionado and the creation screen is requested by signal.
    if (nit.size() > Tfdmter::kNitWidth || !m_ter.existe_nit(nit)) {
        if (!m_dm.prompter().question(QStringLiteral("Tercero no encontrado. Desea crearlo?")))
            return Tercero::Rechazado;
        m_ter.nit_seleccionado = nit;
        emit crearTerceroSolicitado(nit);
        return Tercero::Crear;
    }
    *name = m_ter.nom_tercero(nit);
    // Registered but inactive: the check says so, and the NIT does not stay.
    if (name->isEmpty() && !m_ter.valide_tercero(nit))
        return Tercero::Rechazado;
    return Tercero::Conocido;
}

bool Comprobante::setTerceroLinea(Juego juego, int fila, const QString &nit)
{
    if (!edite(juego, fila))
        return false;
    fila = m_editada[int(juego)];
    const QString code = nit.trimmed();
    QString name;
    // An empty NIT counts as known and clears the field.
    const Tercero t = code.isEmpty() ? Tercero::Conocido : revisaTercero(code, &name);
    // Crear keeps the NIT on the line while the third party is being created. Rechazado erases it.
    // Only Conocido returns true.
    const bool keep = !code.isEmpty() && t != Tercero::Rechazado;
    set(juego, fila, col::TERC_NIT, keep ? db::Value(code) : db::Value());
    m_nombres[int(juego)].tercero = name;
    emit cambiado();
    return t == Tercero::Conocido;
}

bool Comprobante::setCentro(Juego juego, int fila, const QString &proyecto, const QString &centro)
{
    if (!edite(juego, fila))
        return false;
    fila = m_editada[int(juego)];
    const QString p = proyecto.trimmed();
    const QString c = centro.trimmed();
    Nombres &names = m_nombres[int(juego)];
    set(juego, fila, col::PROY_COD, p.isEmpty() ? db::Value() : db::Value(p));
    set(juego, fila, col::CENT_COD, c.isEmpty() ? db::Value() : db::Value(c));
    names.proyecto = p.isEmpty() ? QString() : m_cnt.nom_centro(p);
    names.centro.clear();
    bool ok = true;
    if (!c.isEmpty()) {
        names.centro = m_cnt.nom_subcentro(p, c);
        // An invalid centre is erased along with its name, and the project stays.
        if (!m_cnt.valide_centro(p, c)) {
            set(juego, fila, col::CENT_COD, db::Value());
            names.centro.clear();
            ok = false;
        }
    }
    emit cambiado();
    return ok;
}

bool Comprobante::setCategoria(Juego juego, int fila, const QString &categoria)
{
    if (!edite(juego, fila))
        return false;
    fila = m_editada[int(juego)];
    const QString code = categoria.trimmed();
    QString name;
    // An empty category is valid and clears the field. A code longer than 4 characters is never
    // looked up, so it fails.
    bool ok = code.isEmpty();
    if (!code.isEmpty() && code.size() <= 4) {
        try {
            const db::QueryResult r = m_dm.kontavo().select(
                QStringLiteral("SELECT CONC_NOMBRE FROM CONCEPTO_CONTABLE WHERE CONC_COD = :C"),
                {{QStringLiteral("C"), code}});
            ok = !r.rows.isEmpty();
            if (ok)
                name = r.rows[0][0].toString();
        } catch (const db::DbError &e) {
            // After a database error ok stays false, so the user also sees the not-found message
            // and the field is cleared.
            m_dm.ENoManejada(e);
        }
    }
    if (!ok)
        m_dm.prompter().error(isNiif(juego) ? QStringLiteral("La categoria indicada no existe.")
                                            : QStringLiteral("El concepto indicado no existe."));
    set(juego, fila, col::CONC_COD, ok && !code.isEmpty() ? db::Value(code) : db::Value());
    m_nombres[int(juego)].categoria = name;
    emit cambiado();
    return ok;
}

bool Comprobante::setItem(Juego juego, int fila, int item)
{
    // Only the open line may be renumbered, and only to a positive number no other line of the set
    // uses.
    if (item <= 0 || fila != m_editada[int(juego)])
        return false;
    const db::ClientDataSet &d = detalle(juego);
    for (int r = 0; r < d.rowCount(); ++r)
        if (r != fila && d.value(r, col::CODE_ITEM).toInt() == item)
            return false;
    set(juego, fila, col::CODE_ITEM, item);
    // The counter is raised so lines added later continue after this number.
    m_contador[int(juego)] = qMax(m_contador[int(juego)], item);
    return true;
}

bool Comprobante::setLinea(Juego juego, int fila, const QString &campo, const db::Value &valor)
{
    // Only these fields are accepted here, each with its maximum width. A width of 0 stores the
    // text uncut.
    static const QHash<QString, int> widths = {
        {col::CODE_CONCEPTO, 60}, {col::CODE_REFER, 8},      {col::CODE_DESCONTABLE, 1},
        {col::ARTI_COD, 15},      {col::DOCO_VENCE, 8},      {col::CODE_TIPOAPL, 0},
        {col::CODE_TIPONUE, 0},   {col::CNDE_DOCNUMERO, 10}, {col::CNDE_DOCAPLICA, 10}};
    // The name is upper-cased before the lookup, so only a field whose upper-cased name is in the
    // table is accepted.
    const QString name = campo.toUpper();
    const auto it = widths.constFind(name);
    if (it == widths.constEnd() || !edite(juego, fila))
        return false;
    fila = m_editada[int(juego)];
    db::Value v = valor;
    // Cut to the width. A reference typed as "ABCDEFGHIJ" is stored as "ABCDEFGH" (8 characters).
    // A null value stays null.
    if (it.value() > 0)
        v = valor.toString().left(it.value());
    set(juego, fila, name, db::isNull(valor) ? db::Value() : v);
    emit cambiado();
    return true;
}

QDate Comprobante::entreADocumento(Juego juego, int fila, const QDate &hoy)
{
    // The due date is stored as yyyyMMdd text. If it is empty or does not parse, today's date is
    // written and returned.
    const QDate stored = QDate::fromString(texto(juego, fila, col::DOCO_VENCE), QStringLiteral("yyyyMMdd"));
    if (stored.isValid())
        return stored;
    set(juego, fila, col::DOCO_VENCE, hoy.toString(QStringLiteral("yyyyMMdd")));
    return hoy;
}

void Comprobante::salgaDeConcepto(Juego juego, int fila)
{
    if (fila != m_editada[int(juego)])
        return;
    const QString concept = texto(juego, fila, col::CODE_CONCEPTO);
    // An empty concept takes the header's, and a single ditto mark repeats the last concept posted
    // in this set.
    if (concept.isEmpty())
        set(juego, fila, col::CODE_CONCEPTO, encabezado(col::ENCO_CONCEPTO));
    else if (concept == QStringLiteral("\""))
        set(juego, fila, col::CODE_CONCEPTO, m_ultimoConcepto[int(juego)]);
    emit cambiado();
}

void Comprobante::salgaDeReferencia(Juego juego, int fila)
{
    if (fila != m_editada[int(juego)])
        return;
    const QString reference = texto(juego, fila, col::CODE_REFER);
    if (reference.isEmpty())
        set(juego, fila, col::CODE_REFER, encabezado(col::ENCO_REFER));
    else if (reference == QStringLiteral("\""))
        set(juego, fila, col::CODE_REFER, m_ultimaReferencia[int(juego)]);
    emit cambiado();
}

void Comprobante::salgaDeTercero(Juego juego, int fila)
{
    // Acts only on the open line when it has no NIT and a default third party exists. The
    // account's flags then decide.
    if (fila != m_editada[int(juego)] || !texto(juego, fila, col::TERC_NIT).isEmpty() ||
        m_terceroPorDefecto.isEmpty())
        return;
    if (banderas(juego, texto(juego, fila, col::CUEN_COD)).tercero) {
        set(juego, fila, col::TERC_NIT, m_terceroPorDefecto);
        m_nombres[int(juego)].tercero = m_ter.nom_tercero(m_terceroPorDefecto);
        emit cambiado();
    }
}

// ---- amounts ----

void Comprobante::setDebito(Juego juego, int fila, Money valor)
{
    if (!edite(juego, fila))
        return;
    fila = m_editada[int(juego)];
    // A nonzero debit clears the credit, so a line holds one side. A debit of 150 on a line with a
    // credit of 40 leaves 150 and 0. A zero debit leaves the credit alone.
    valor = valor.rounded(2); // to the cent, as it is stored
    setMonto(juego, fila, col::CODE_DEBITO, valor);
    if (!valor.isZero())
        setMonto(juego, fila, col::CODE_CREDITO, Money());
    emit cambiado();
}

void Comprobante::setCredito(Juego juego, int fila, Money valor)
{
    if (!edite(juego, fila))
        return;
    fila = m_editada[int(juego)];
    valor = valor.rounded(2);
    setMonto(juego, fila, col::CODE_CREDITO, valor);
    if (!valor.isZero())
        setMonto(juego, fila, col::CODE_DEBITO, Money());
    emit cambiado();
}

void Comprobante::setBase(Juego juego, int fila, Money valor)
{
    if (!edite(juego, fila))
        return;
    fila = m_editada[int(juego)];
    valor = valor.rounded(2);
    setMonto(juego, fila, col::CODE_BASE, valor);
    const QString code = texto(juego, fila, col::CUEN_COD);
    // The account's percentage is applied only while the line's percentage is empty or not
    // positive, and only when aplica_porcentaje_cuenta allows it for this base.
    if (!code.isEmpty() && monto(juego, fila, col::CODE_PORC) <= Money()) {
        // A typed percentage is kept; an empty one takes the account's from its minimum base on.
        const Banderas b = banderas(juego, code);
        if (aplica_porcentaje_cuenta(b, valor))
            setMonto(juego, fila, col::CODE_PORC, b.porcentaje);
    }
    // The withholding is recomputed after every base change, so a new base overwrites any debit or
    // credit typed earlier.
    apliqueRetencion(juego, fila);
    emit cambiado();
}

void Comprobante::setPorcentaje(Juego juego, int fila, Money valor)
{
    if (!edite(juego, fila))
        return;
    fila = m_editada[int(juego)];
    // Percentages are kept to 4 decimals, while amounts are kept to 2.
    setMonto(juego, fila, col::CODE_PORC, valor.rounded(4));
    apliqueRetencion(juego, fila);
    emit cambiado();
}

void Comprobante::apliqueRetencion(Juego juego, int fila)
{
    // Nothing is computed when the rounding setting cannot be read. Otherwise calcule_retencion
    // decides whether the base and percentage give a withholding, and when they do it writes both
    // sides.
    bool ok = false;
    const int d = redondeo(&ok);
    if (!ok)
        return;
    const Retencion r =
        calcule_retencion(monto(juego, fila, col::CODE_BASE), monto(juego, fila, col::CODE_PORC), d);
    if (!r.aplica)
        return;
    setMonto(juego, fila, col::CODE_DEBITO, r.debito);
    setMonto(juego, fila, col::CODE_CREDITO, r.credito);
}

void Comprobante::sugieraValor(Juego juego, int fila)
{
    if (!edite(juego, fila))
        return;
    fila = m_editada[int(juego)];
    // The difference comes from totales, which includes this line's current amounts, and
    // sugiera_cuadre decides from it which side to fill.
    const Retencion r = sugiera_cuadre(monto(juego, fila, col::CODE_DEBITO), monto(juego, fila, col::CODE_CREDITO),
                                       totales(juego).diferencia());
    if (!r.aplica)
        return;
    setMonto(juego, fila, col::CODE_DEBITO, r.debito);
    setMonto(juego, fila, col::CODE_CREDITO, r.credito);
    emit cambiado();
}

void Comprobante::muestreLinea(Juego juego, int fila)
{
    // A locked set is only shown: its lines are neither opened nor checked again.
    const bool locked = m_bloqueado[int(juego)];
    // Nothing is shown until m_completo is set. A locked set only checks the range, while an
    // unlocked one opens the line through edite, which may post another.
    if (!m_completo || (locked ? fila < 0 || fila >= lineas(juego) : !edite(juego, fila)))
        return;
    if (!locked)
        fila = m_editada[int(juego)];
    Nombres &names = m_nombres[int(juego)];
    names = Nombres();
    const QString code = texto(juego, fila, col::CUEN_COD);
    if (locked)
        names.cuenta = isNiif(juego) ? m_cnt.nom_cuenta_niif(code) : m_cnt.nom_cuenta(code);
    else if (!code.isEmpty() && !code.startsWith(u'?'))
        setCuenta(juego, fila, code);
    const QString nit = texto(juego, fila, col::TERC_NIT);
    if (!nit.isEmpty())
        names.tercero = m_ter.nom_tercero(nit);
    const QString project = texto(juego, fila, col::PROY_COD);
    const QString centre = texto(juego, fila, col::CENT_COD);
    if (!project.isEmpty())
        names.proyecto = m_cnt.nom_centro(project);
    if (!project.isEmpty() && !centre.isEmpty())
        names.centro = m_cnt.nom_subcentro(project, centre);
    emit cambiado();
}

bool Comprobante::termineEdicion(Juego juego)
{
    const int row = m_editada[int(juego)];
    // True when no line is open or the open line posts. Otherwise edicionPendiente lets the screen
    // take the user back to it.
    if (row < 0 || posteLinea(juego, row))
        return true;
    emit edicionPendiente(juego);
    return false;
}

} // namespace kontavo::vouchers
