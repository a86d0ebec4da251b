/*
 * Holds one account being created or modified and does every database step for it without widgets:
 * setters change m_datos, and cambiado tells the screen to repaint. In new mode setCodigo checks
 * the code and inherits flags as it is typed, and grabar inserts the row and then resets to a
 * fresh one. In modify mode cargar loads the ordered code list, leer fills both m_datos and the
 * stored copy m_leidos, and grabar compares the two to decide whether to offer the flag change to
 * sub-accounts. mover saves a pending change before stepping. Tables and column sets come from the
 * Plan, so one class serves both charts.
 */
#include "catalog/cuentas/cuentaeditor.h"

#include "app/db/connection.h"
#include "app/db/dberror.h"
#include "app/db/transaction.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"

namespace kontavo::catalog {

namespace {

// "S" and "N" are the stored forms of a flag; isOn reads them back, taking only a trimmed "S" as
// set, so empty or null is off.
QString flag(bool on)
{
    return on ? QStringLiteral("S") : QStringLiteral("N");
}

bool isOn(const db::Value &v)
{
    return v.toString().trimmed() == u"S";
}

// Nulls become an empty Money or an empty string; text is trimmed so it compares equal to trimmed
// typed values.
Money money(const db::Value &v)
{
    return db::isNull(v) ? Money() : v.value<Money>();
}

QString text(const db::Value &v)
{
    return db::isNull(v) ? QString() : v.toString().trimmed();
}

// The accounts (alias c) with voucher lines or opening balances in the plan's book: their
// three flags are locked, here and by the database.
QString conMovimientos(const Plan &plan)
{
    // Both tests are correlated on alias c, so every query using this must name the filtered table
    // c, as the three callers here do.
    return QStringLiteral("(exists (select 1 from %1 m where m.CUEN_COD = c.CUEN_COD) "
                          "or exists (select 1 from %2 s where s.CUEN_COD = c.CUEN_COD))")
        .arg(plan.linesTable(), plan.openingTable());
}

// "Se aplicó el cambio a N subcuentas; M ... conservan sus marcas.", said only when some kept them.
QString resumenSubcuentas(int aplicadas, int conservadas)
{
    // Example: (3, 1) gives "Se aplicó el cambio a 3 subcuentas; 1 con movimientos o saldos
    // iniciales conserva sus marcas."; the singular wording is used only at exactly 1.
    const QString a =
        aplicadas == 1 ? QStringLiteral("1 subcuenta") : QStringLiteral("%1 subcuentas").arg(aplicadas);
    const QString c =
        conservadas == 1
            ? QStringLiteral("1 con movimientos o saldos iniciales conserva sus marcas.")
            : QStringLiteral("%1 con movimientos o saldos iniciales conservan sus marcas.").arg(conservadas);
    return QStringLiteral("Se aplicó el cambio a ") + a + QStringLiteral("; ") + c;
}

} // namespace

CuentaEditor::CuentaEditor(Tfdm &dm, Tfdmcnt &cnt, Plan plan, Modo modo, QObject *parent)
    : QObject(parent), m_dm(dm), m_cnt(cnt), m_plan(plan), m_modo(modo)
{
}

// Clears the row and the equivalence name. The handed-over code is read and cleared before
// setCodigo, so it is used only once. It goes through the same existence check and flag
// inheritance as a typed code.
void CuentaEditor::nueva(bool handOff)
{
    m_datos = CuentaDatos();
    m_nombreEquivalencia.clear();
    if (handOff && !m_cnt.codigo_seleccionado.isEmpty()) {
        const QString code = m_cnt.codigo_seleccionado;
        m_cnt.codigo_seleccionado.clear();
        setCodigo(code);
    }
    emit cambiado();
}

// Counts rows with exactly this code in the plan's table; any count above zero means the code is
// taken.
bool CuentaEditor::existe(const QString &code)
{
    return m_dm.kontavo()
               .scalar(QStringLiteral("select count(*) from %1 where CUEN_COD = :C").arg(m_plan.table()),
                       {{QStringLiteral("C"), code}})
               .toInt() > 0;
}

bool CuentaEditor::setCodigo(const QString &typed)
{
    const QString code = typed.trimmed();
    m_datos.codigo = code;
    // In modify mode the code is kept as it is, and an empty code needs no check, so both cases
    // are accepted without a query.
    if (m_modo != Modo::Nueva || code.isEmpty()) {
        emit cambiado();
        return true;
    }
    try {
        if (existe(code)) {
            m_dm.prompter().error(QStringLiteral("La cuenta ") + code + QStringLiteral(" ya existe."));
            m_datos.codigo.clear();
            emit cambiado();
            return false;
        }
        // The parent code comes from m_cnt.padre. When it names a stored account, the new one
        // starts with that account's tercero, centro and retención flags; a parent stored as S, N,
        // S starts the new account with third party and withholding ticked.
        const QString parent = m_cnt.padre(code);
        if (!parent.isEmpty()) {
            const db::QueryResult r = m_dm.kontavo().select(
                QStringLiteral("select CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION from %1 where CUEN_COD = :C")
                    .arg(m_plan.table()),
                {{QStringLiteral("C"), parent}});
            if (!r.rows.isEmpty()) {
                m_datos.tercero = isOn(r.rows[0][0]);
                m_datos.centro = isOn(r.rows[0][1]);
                m_datos.retencion = isOn(r.rows[0][2]);
            }
        }
    } catch (const db::DbError &e) {
        m_dm.ENoManejada(e);
    }
    emit cambiado();
    return true;
}

void CuentaEditor::desdePuc(const FilaPuc &fila)
{
    // Starting from a fresh row means nothing typed before survives. setCodigo may refuse the code
    // or copy the parent's flags, but the statutory row then overwrites tercero and retención, and
    // centro is forced off.
    nueva(false);
    setCodigo(fila.codigo);
    m_datos.nombre = fila.nombre;
    m_datos.tercero = fila.tercero.trimmed() == u"S";
    m_datos.retencion = fila.retencion.trimmed() == u"S";
    m_datos.centro = false;
    m_datos.tipo = u'N';
    m_datos.ctaAjuste = fila.ctaAjuste.trimmed();
    m_datos.ctaCorreccion = fila.ctaCorreccion.trimmed();
    m_datos.ajusteDb = fila.ajusteDb.trimmed();
    // Without withholding both amounts are emptied, the same as setRetencion(false).
    if (!m_datos.retencion) {
        m_datos.baseMinima = Money();
        m_datos.porcentaje = Money();
    }
    emit cambiado();
}

void CuentaEditor::setRetencion(bool on)
{
    m_datos.retencion = on;
    // Tercero is ticked together with withholding, but it is left as it was when withholding is
    // unticked.
    if (on) {
        m_datos.tercero = true;
    } else {
        m_datos.baseMinima = Money();
        m_datos.porcentaje = Money();
    }
    emit cambiado();
}

void CuentaEditor::setEquivalencia(const QString &code)
{
    m_datos.eqNiif = code.trimmed();
    // An empty code clears the shown name without a lookup; otherwise the name comes from
    // m_cnt.nom_cuenta_niif.
    m_nombreEquivalencia = m_datos.eqNiif.isEmpty() ? QString() : m_cnt.nom_cuenta_niif(m_datos.eqNiif);
    emit cambiado();
}

QString CuentaEditor::columnas() const
{
    // The international chart has no adjustment columns and no equivalence of its own; a
    // modification never names CUEN_NORMA, so a stored text survives.
    return m_plan.niif ? QString() : QStringLiteral(", CUEN_CTAJUSTE, CUEN_CTACORRECION, CUEN_AJUSDB, CUEN_EQNIIF");
}

namespace {

// Builds the named bind values shared by insert and update. Flags go as S/N, and both amounts go
// empty whenever withholding is off, whatever the row holds. The tipo letter goes as a
// one-character string. Only the ordinary chart adds the four optional codes, each sent as a
// default QVariant when empty rather than as an empty string.
QVariantHash parameters(const CuentaDatos &d, bool niif)
{
    QVariantHash p{{QStringLiteral("COD"), d.codigo},
                   {QStringLiteral("NOM"), d.nombre.trimmed()},
                   {QStringLiteral("TER"), flag(d.tercero)},
                   {QStringLiteral("CEN"), flag(d.centro)},
                   {QStringLiteral("RET"), flag(d.retencion)},
                   {QStringLiteral("BASE"), QVariant::fromValue(d.retencion ? d.baseMinima : Money())},
                   {QStringLiteral("PORC"), QVariant::fromValue(d.retencion ? d.porcentaje : Money())},
                   {QStringLiteral("TIPO"), QString(d.tipo)},
                   {QStringLiteral("ACT"), flag(d.activa)}};
    if (!niif) {
        auto nullable = [](const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); };
        p.insert(QStringLiteral("AJU"), nullable(d.ctaAjuste));
        p.insert(QStringLiteral("COR"), nullable(d.ctaCorreccion));
        p.insert(QStringLiteral("AJDB"), nullable(d.ajusteDb));
        p.insert(QStringLiteral("EQ"), nullable(d.eqNiif));
    }
    return p;
}

} // namespace

bool CuentaEditor::insertar()
{
    // For the ordinary chart, %2 adds the four column names and %3 their matching placeholders;
    // both are empty for the international chart, so the column and value lists stay the same
    // length.
    const QString extra = m_plan.niif ? QString() : QStringLiteral(", :AJU, :COR, :AJDB, :EQ");
    m_dm.kontavo().exec(QStringLiteral("insert into %1 (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION, "
                                       "CUEN_BASEMIN, CUEN_PORC, CUEN_TIPO, CUEN_ACTIVA%2) values (:COD, :NOM, :TER, "
                                       ":CEN, :RET, :BASE, :PORC, :TIPO, :ACT%3)")
                            .arg(m_plan.table(), columnas(), extra),
                        parameters(m_datos, m_plan.niif));
    return true;
}

bool CuentaEditor::actualizar()
{
    // The update is keyed on CUEN_COD, so the code itself is never changed; the four optional
    // columns are set only outside the international chart.
    const QString extra = m_plan.niif ? QString()
                                      : QStringLiteral(", CUEN_CTAJUSTE = :AJU, CUEN_CTACORRECION = :COR, "
                                                       "CUEN_AJUSDB = :AJDB, CUEN_EQNIIF = :EQ");
    m_dm.kontavo().exec(QStringLiteral("update %1 set CUEN_NOM = :NOM, CUEN_TERCERO = :TER, CUEN_CENTRO = :CEN, "
                                       "CUEN_RETENCION = :RET, CUEN_BASEMIN = :BASE, CUEN_PORC = :PORC, "
                                       "CUEN_TIPO = :TIPO, CUEN_ACTIVA = :ACT%2 where CUEN_COD = :COD")
                            .arg(m_plan.table(), extra),
                        parameters(m_datos, m_plan.niif));
    return true;
}

bool CuentaEditor::grabar()
{
    // Validation runs first and shows its own message. Database errors go to ManejarError and
    // return false.
    Prompter &p = m_dm.prompter();
    if (m_modo == Modo::Nueva && m_datos.codigo.isEmpty()) {
        p.error(QStringLiteral("Falta ingresar el código de la cuenta."));
        return false;
    }
    if (m_datos.nombre.trimmed().isEmpty()) {
        p.error(QStringLiteral("Falta ingresar el nombre de la cuenta."));
        return false;
    }
    if (m_modo == Modo::Nueva) {
        try {
            insertar();
        } catch (const db::DbError &e) {
            // What was typed stays on screen to be corrected.
            m_dm.ManejarError(nullptr, e);
            return false;
        }
        // After a successful insert, new mode starts a fresh row without taking a handed-over
        // code, ready for the next account.
        nueva(false);
        return true;
    }

    // Modify mode needs an account placed by cargar; until then m_indice is -1 and nothing is
    // updated.
    if (m_indice < 0)
        return false;
    if (m_bloqueadas) {
        // Movements were made under these flags.
        m_datos.tercero = m_leidos.tercero;
        m_datos.centro = m_leidos.centro;
        m_datos.retencion = m_leidos.retencion;
    }
    // Compared after the lock has restored the flags, so a locked account never counts as a flag
    // change and the sub-account question is not asked.
    const bool flagsChanged = m_datos.tercero != m_leidos.tercero || m_datos.centro != m_leidos.centro ||
                              m_datos.retencion != m_leidos.retencion;
    try {
        actualizar();
    } catch (const db::DbError &e) {
        m_dm.ManejarError(nullptr, e);
        return false;
    }
    // The stored copy now matches the saved row, so pendiente() turns false from here on.
    m_leidos = m_datos;
    if (flagsChanged && p.question(QStringLiteral("Desea aplicar el cambio a las subcuentas?"))) {
        // Sub-accounts with movements keep their flags (the database would refuse the change).
        int aplicadas = 0, conservadas = 0;
        try {
            const QVariantHash cod{{QStringLiteral("COD"), m_datos.codigo}};
            // "starting with :COD and <> :COD" selects the descendants by code prefix: for 1105 it
            // touches 110505 and 11050501 but not 1105 itself. The exec result is taken as the
            // number applied.
            aplicadas = m_dm.kontavo().exec(
                QStringLiteral(
                    "update %1 c set CUEN_TERCERO = :TER, CUEN_CENTRO = :CEN, CUEN_RETENCION = :RET "
                    "where CUEN_COD starting with :COD and CUEN_COD <> :COD and not %2")
                    .arg(m_plan.table(), conMovimientos(m_plan)),
                {{QStringLiteral("TER"), flag(m_datos.tercero)},
                 {QStringLiteral("CEN"), flag(m_datos.centro)},
                 {QStringLiteral("RET"), flag(m_datos.retencion)},
                 {QStringLiteral("COD"), m_datos.codigo}});
            // The same prefix with the opposite movement test counts the sub-accounts left
            // unchanged; only a non-zero count shows the summary.
            conservadas = m_dm.kontavo()
                              .scalar(QStringLiteral("select count(*) from %1 c where CUEN_COD starting with "
                                                     ":COD and CUEN_COD <> :COD and %2")
                                          .arg(m_plan.table(), conMovimientos(m_plan)),
                                      cod)
                              .toInt();
        } catch (const db::DbError &e) {
            m_dm.ManejarError(nullptr, e);
            return false;
        }
        if (conservadas > 0)
            p.information(resumenSubcuentas(aplicadas, conservadas));
    }
    // Re-reading refreshes the lock and the audit line, and emits cambiado for the screen.
    leer(m_datos.codigo);
    return true;
}

bool CuentaEditor::cargar(const QString &code)
{
    // Rebuilds the whole ordered code list on each call; a read error or an empty chart returns
    // false with no account placed.
    try {
        m_codigos.clear();
        const db::QueryResult r =
            m_dm.kontavo().select(QStringLiteral("select CUEN_COD from %1 order by CUEN_COD").arg(m_plan.table()));
        for (const db::Row &row : r.rows)
            m_codigos << text(row[0]);
    } catch (const db::DbError &e) {
        m_dm.ENoManejada(e);
        return false;
    }
    if (m_codigos.isEmpty())
        return false;
    // indexOf gives -1 for an absent code, which qMax turns into 0; an empty hand-over therefore
    // opens the first account.
    m_indice = qMax(0, int(m_codigos.indexOf(code.trimmed())));
    leer(m_codigos[m_indice]);
    return true;
}

// Reads one account into both m_datos and m_leidos, then its lock flag and latest audit line. An
// unknown code returns before anything changes, and without emitting cambiado.
void CuentaEditor::leer(const QString &code)
{
    try {
        const QString extra = m_plan.niif ? QString() : QStringLiteral(", CUEN_CTAJUSTE, CUEN_CTACORRECION, CUEN_AJUSDB, CUEN_EQNIIF");
        const db::QueryResult r = m_dm.kontavo().select(
            QStringLiteral("select CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION, CUEN_BASEMIN, CUEN_PORC, "
                           "CUEN_TIPO, CUEN_ACTIVA%2 from %1 where CUEN_COD = :C")
                .arg(m_plan.table(), extra),
            {{QStringLiteral("C"), code}});
        if (r.rows.isEmpty())
            return;
        const db::Row &row = r.rows[0];
        CuentaDatos d;
        d.codigo = text(row[0]);
        d.nombre = text(row[1]);
        d.tercero = isOn(row[2]);
        d.centro = isOn(row[3]);
        d.retencion = isOn(row[4]);
        d.baseMinima = money(row[5]);
        d.porcentaje = money(row[6]);
        // Tipo is the first character of the stored text, or N when it is empty.
        d.tipo = text(row[7]).isEmpty() ? u'N' : text(row[7]).at(0);
        d.activa = text(row[8]) != u"N"; // empty counts as active
        // Columns 9 to 12 are selected only for the ordinary chart, so on the international chart
        // the four codes stay empty.
        if (!m_plan.niif) {
            d.ctaAjuste = text(row[9]);
            d.ctaCorreccion = text(row[10]);
            d.ajusteDb = text(row[11]);
            d.eqNiif = text(row[12]);
        }
        m_datos = d;
        m_leidos = d;
        m_nombreEquivalencia = d.eqNiif.isEmpty() ? QString() : m_cnt.nom_cuenta_niif(d.eqNiif);

        const QVariantHash c{{QStringLiteral("C"), code}};
        // The account is locked when it has voucher lines or opening balances in the plan's book.
        m_bloqueadas = m_dm.kontavo()
                           .scalar(QStringLiteral("select count(*) from %1 c where CUEN_COD = :C and %2")
                                       .arg(m_plan.table(), conMovimientos(m_plan)),
                                   c)
                           .toInt() > 0;
        // Takes the newest audit row for this account, ordered by date, then time, then id as
        // tie-breaker; the time text is cut to its first 8 characters.
        const db::QueryResult audit = m_dm.kontavo().select(
            QStringLiteral("select first 1 AUDI_FECHA, AUDI_HORA, AUDI_USUARIO from AUDITORIA where TIDO_COD = 100 and "
                           "AUDI_COD = :C order by AUDI_FECHA desc, AUDI_HORA desc, AUDI_ID desc"),
            c);
        // Cleared first, so an account with no audit row shows an empty line rather than the
        // previous account's line.
        m_modificado.clear();
        if (!audit.rows.isEmpty()) {
            const db::Row &a = audit.rows[0];
            m_modificado = QStringLiteral("Modificado: ") + db::displayText(a[0]) + QStringLiteral("  ") +
                           text(a[1]).left(8) + QStringLiteral("  ") + text(a[2]);
        }
    } catch (const db::DbError &e) {
        m_dm.ENoManejada(e);
    }
    emit cambiado();
}

bool CuentaEditor::pendiente() const
{
    // Compares the edited row with the stored copy; the result is false while m_indice is -1,
    // which it is until cargar places an account.
    const CuentaDatos &a = m_datos, &b = m_leidos;
    return m_indice >= 0 && (a.nombre != b.nombre || a.tercero != b.tercero || a.centro != b.centro ||
                             a.retencion != b.retencion || a.baseMinima != b.baseMinima || a.porcentaje != b.porcentaje ||
                             a.tipo != b.tipo || a.activa != b.activa || a.ctaAjuste != b.ctaAjuste ||
                             a.ctaCorreccion != b.ctaCorreccion || a.eqNiif != b.eqNiif);
}

bool CuentaEditor::mover(int step)
{
    // Example: at index 0 of 5 codes, step -1 gives -1 and beeps. Step +1 saves any pending change
    // first and stays put if that save is refused.
    const int to = m_indice + step;
    if (m_indice < 0 || to < 0 || to >= m_codigos.size()) {
        m_dm.prompter().beep();
        return false;
    }
    if (pendiente() && !grabar())
        return false;
    m_indice = to;
    leer(m_codigos[m_indice]);
    return true;
}

bool CuentaEditor::anterior()
{
    return mover(-1);
}

bool CuentaEditor::siguiente()
{
    return mover(1);
}

} // namespace kontavo::catalog
