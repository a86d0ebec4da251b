// The account look-ups and checks that every entry screen calls, for both charts.
#include "app/db/procedures.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"

namespace kontavo {

// What differs between the statutory and the international chart.
struct Tfdmcnt::ChartTexts
{
    // Table name spliced into the text of accountName's query rather than bound, so it must stay
    // one of the fixed names in statutory() and international().
    QString table;
    // Stored procedure whose NERROR output checkAccount switches on: 0 accepts, 1 offers to create
    // the account, 2, 3 and 4 show incomplete, tooHigh and hasChildren, and any other value is
    // refused without a message.
    QString procedure;
    QString inactive;  // prefix of "... está inactiva."
    QString create;    // the question for a code that does not exist
    QString incomplete, tooHigh, hasChildren;
    // Signal emitted to have the new-account screen opened for codigo_seleccionado.
    void (Tfdmcnt::*requestCreate)();
};

namespace {
// The length test uses the trimmed code, but the untrimmed code is what gets bound and passed to
// the procedure.
constexpr int kCodeWidth = 20; // CUEN_COD: a longer code cannot be an account
} // namespace

// Empty when the code is too long, unknown, inactive (after a message naming the code) or the
// query fails (after ENoManejada); otherwise CUEN_NOM of the first row.
QString Tfdmcnt::accountName(const ChartTexts &chart, const QString &code)
{
    if (code.trimmed().size() > kCodeWidth)
        return QString();
    try {
        const db::QueryResult r = m_dm.kontavo().select(
            QStringLiteral("select CUEN_NOM, CUEN_ACTIVA from %1 where CUEN_COD = :C").arg(chart.table),
            {{QStringLiteral("C"), code}});
        if (r.rows.isEmpty())
            return QString();
        // Column 1 is CUEN_ACTIVA; only the exact value "N" counts as inactive.
        if (r.rows[0][1].toString() == QStringLiteral("N")) {
            m_dm.prompter().error(chart.inactive + code + QStringLiteral(" está inactiva."));
            return QString();
        }
        return r.rows[0][0].toString();
    } catch (const db::DbError &e) {
        m_dm.ENoManejada(e);
        return QString();
    }
}

bool Tfdmcnt::checkAccount(const ChartTexts &chart, const QString &code)
{
    // Starting at 2 sends an over-long code to the incomplete message without a database call.
    int error = 2; // longer than any account code
    if (code.trimmed().size() <= kCodeWidth) {
        try {
            error = db::procedureValue(m_dm.kontavo(), chart.procedure, {code}, QStringLiteral("NERROR")).toInt();
        } catch (const db::DbError &e) {
            m_dm.ENoManejada(e);
            return false;
        }
    }
    Prompter &p = m_dm.prompter();
    switch (error) {
    case 0:
        return true;
    case 1:
        // Creating an account needs access level 0 to the module; codigo_seleccionado is set
        // before the signal so the new-account screen can read the code.
        if (!m_dm.valide_acceso(Tfdm::kModule, 0)) {
            m_dm.acceso_denegado();
            return false;
        }
        if (!p.question(chart.create))
            return false;
        codigo_seleccionado = code;
        // The shell opens the new-account screen and waits for it; the code counts only if
        // it was really created, and postable.
        emit(this->*chart.requestCreate)();
        try {
            // The procedure runs again after the screen closes, so a code that is still missing or
            // not postable is refused.
            return db::procedureValue(m_dm.kontavo(), chart.procedure, {code}, QStringLiteral("NERROR")).toInt() == 0;
        } catch (const db::DbError &e) {
            m_dm.ENoManejada(e);
            return false;
        }
    case 2:
        p.error(chart.incomplete);
        return false;
    case 3:
        p.error(chart.tooHigh);
        return false;
    case 4:
        p.error(chart.hasChildren);
        return false;
    // Unexpected NERROR values are refused silently.
    default:
        return false;
    }
}

QString Tfdmcnt::nom_cuenta(const QString &code)
{
    return accountName(statutory(), code);
}

bool Tfdmcnt::valide_cuenta(const QString &code)
{
    return checkAccount(statutory(), code);
}

QString Tfdmcnt::nom_cuenta_niif(const QString &code)
{
    return accountName(international(), code);
}

bool Tfdmcnt::valide_cuenta_niif(const QString &code)
{
    return checkAccount(international(), code);
}

// No length check here; the PADRE output of the PADRE procedure for the code, or empty after a
// reported database error.
QString Tfdmcnt::padre(const QString &code)
{
    try {
        return db::procedureValue(m_dm.kontavo(), QStringLiteral("PADRE"), {code}, QStringLiteral("PADRE")).toString();
    } catch (const db::DbError &e) {
        m_dm.ENoManejada(e);
        return QString();
    }
}

const Tfdmcnt::ChartTexts &Tfdmcnt::statutory()
{
    // Built once on first call; fields in declaration order: table, procedure, inactive, create,
    // incomplete, tooHigh, hasChildren, requestCreate.
    static const Tfdmcnt::ChartTexts texts{QStringLiteral("CUENTAS"),
                                          QStringLiteral("VALIDE_CUENTA_C"),
                                          QStringLiteral("La cuenta "),
                                          QStringLiteral("La cuenta especificada no existe. Desea Crearla?"),
                                          QStringLiteral("El código de cuenta está incompleto o demasiado largo."),
                                          QStringLiteral("La cuenta es de nivel inferior al mínimo afectable."),
                                          QStringLiteral("La cuenta indicada tiene auxiliares definidos."),
                                          &Tfdmcnt::crearCuentaSolicitada};
    return texts;
}

const Tfdmcnt::ChartTexts &Tfdmcnt::international()
{
    static const Tfdmcnt::ChartTexts texts{QStringLiteral("CUENTAS_NIIF"),
                                          QStringLiteral("VALIDE_CUENTA_NIIF_C"),
                                          QStringLiteral("La cuenta NIIF "),
                                          QStringLiteral("La cuenta NIIF especificada no existe. Desea Crearla?"),
                                          QStringLiteral("El código de cuenta NIIF está incompleto o demasiado largo."),
                                          QStringLiteral("La cuenta NIIF es de nivel inferior al mínimo afectable."),
                                          QStringLiteral("La cuenta NIIF indicada tiene auxiliares definidos."),
                                          &Tfdmcnt::crearCuentaNiifSolicitada};
    return texts;
}

} // namespace kontavo
