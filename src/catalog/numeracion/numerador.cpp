/*
 * Keeps the type, prefix list, selected prefix and number of one voucher being numbered. Checks
 * against stored vouchers are delegated to the accounting data module. Changes come through
 * setTipo, setPrefijo and setNumero, and each one sets the number through revise and emits
 * cambiado. An m_indice of -1 means no prefix is selected, and that value guards every accessor
 * that reads m_prefijos. Two static helpers serve callers that have no Numerador.
 */
#include "catalog/numeracion/numerador.h"

#include "app/core/textutil.h"
#include "app/session/dm.h"
#include "app/session/prompter.h"

namespace kontavo::catalog {

namespace {

bool onlyDigits(const QString &text)
{
    // An empty text counts as digits only, so an empty typed number goes on to revise.
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

Numerador::Numerador(Tfdm &dm, Tfdmcnt &cnt, QObject *parent) : QObject(parent), m_dm(dm), m_cnt(cnt) {}

bool Numerador::setTipo(const QString &type)
{
    // All state is reset before the lookup, so a type with no prefixes keeps nothing from the
    // previous type.
    m_tipo = type.trimmed();
    m_prefijos.clear();
    m_indice = -1;
    m_numero.clear();
    m_encontrado = 0;
    // Tells "Debe registrar antes los prefijos." itself when the list is empty.
    m_prefijos = m_cnt.prefijos_activos(m_tipo);
    if (m_prefijos.isEmpty()) {
        emit cambiado();
        return false;
    }
    // The first active prefix is selected, and its running number is proposed and checked.
    m_indice = 0;
    propongaNumero();
    emit cambiado();
    return true;
}

bool Numerador::setPrefijo(const QString &prefix)
{
    const QString wanted = prefix.trimmed();
    // Only the argument is trimmed, so it must match the stored prefix exactly, including case.
    for (int i = 0; i < m_prefijos.size(); ++i) {
        if (m_prefijos[i].prefijo != wanted)
            continue;
        m_indice = i;
        propongaNumero();
        emit cambiado();
        return true;
    }
    return false;
}

Numerador::Resultado Numerador::setNumero(const QString &text)
{
    const QString typed = text.trimmed();
    // With no prefix selected, only an empty text is accepted, and the number stays empty either
    // way.
    if (m_indice < 0) {
        m_numero.clear();
        emit cambiado();
        return typed.isEmpty() ? Resultado::Aceptado : Resultado::Rechazado;
    }
    if (!onlyDigits(typed)) {
        m_dm.prompter().error(QStringLiteral("El número del comprobante debe tener solo dígitos."));
        m_numero.clear();
        emit cambiado();
        return Resultado::Rechazado;
    }
    const Resultado r = revise(typed);
    emit cambiado();
    return r;
}

void Numerador::salgaDePrefijo()
{
    // Only an empty number is replaced, so a number the user typed survives leaving the box.
    if (m_indice >= 0 && m_numero.isEmpty()) {
        propongaNumero();
        emit cambiado();
    }
}

bool Numerador::reproponga()
{
    // The prefix is remembered before setTipo reloads the list and selects the first one. If the
    // remembered prefix is gone, setPrefijo returns false and the first prefix stays selected.
    const QString keep = prefijo();
    if (!setTipo(m_tipo))
        return false;
    if (keep.isEmpty() || keep == prefijo())
        return true;
    return setPrefijo(keep);
}

void Numerador::limpie()
{
    m_tipo.clear();
    m_prefijos.clear();
    m_indice = -1;
    m_numero.clear();
    m_encontrado = 0;
    emit cambiado();
}

QString Numerador::prefijo() const
{
    return m_indice >= 0 ? m_prefijos[m_indice].prefijo : QString();
}

QString Numerador::numeroPropuesto() const
{
    // The stored running number is trimmed and passed through complete_numero before it is
    // proposed.
    return m_indice >= 0 ? complete_numero(m_prefijos[m_indice].numero.trimmed()) : QString();
}

bool Numerador::numeroEditable() const
{
    return m_indice >= 0 && !m_prefijos[m_indice].automatico;
}

bool Numerador::completo() const
{
    return !m_tipo.isEmpty() && m_indice >= 0 && !m_numero.isEmpty();
}

qint64 Numerador::tomeComprobanteEncontrado()
{
    // The slot is returned and cleared in one step, so each consultation is taken only once.
    const qint64 id = m_encontrado;
    m_encontrado = 0;
    return id;
}

void Numerador::propongaNumero()
{
    revise(numeroPropuesto());
}

// The number check of the data module, with the outcome kept here: the proposal moved on,
// the found voucher, or the number given up.
Numerador::Resultado Numerador::revise(const QString &number)
{
    // The proposal is read before the check, because the check may rewrite field.
    const QString proposal = numeroPropuesto();
    QString field = number;
    // valide_NumComConta may change field in place, and a false result empties the number.
    if (!m_cnt.valide_NumComConta(m_tipo, prefijo(), proposal, field)) {
        m_numero.clear();
        return Resultado::Rechazado;
    }
    // When the typed text, once completed, equals the proposal but the check returned another
    // number, the proposal was already taken. The local running number is then updated so later
    // proposals start from the new value.
    if (!field.isEmpty() && field != proposal && complete_numero(number) == proposal)
        m_prefijos[m_indice].numero = field; // the running number was advanced to it
    const QString found = m_cnt.consec_encontrado;
    // When the number is empty, has no stored voucher, or is the proposal itself, it stands as the
    // check left it.
    if (field.isEmpty() || found.isEmpty() || field == proposal) {
        m_numero = field;
        return Resultado::Aceptado;
    }
    // The user asked to consult a stored voucher: this voucher goes back to the proposal, which
    // is checked in its turn (it may have been taken meanwhile).
    m_encontrado = found.toLongLong();
    // The nested check may overwrite the data module's found-voucher field, so that field is
    // restored right after it.
    revise(proposal);
    m_cnt.consec_encontrado = found;
    // The signal carries the voucher id stored before the nested check, and the caller also
    // receives Consultar.
    emit consultarComprobante(m_encontrado);
    return Resultado::Consultar;
}

QString Numerador::numeroLibre(Tfdm &dm, Tfdmcnt &cnt, const QString &type, const QString &prefix)
{
    // Works on a list read fresh for this call and touches no Numerador state.
    const QVector<Tfdmcnt::PrefijoConta> list = cnt.prefijos_activos(type.trimmed());
    if (list.isEmpty())
        return QString(); // "Debe registrar antes los prefijos." was told
    for (const Tfdmcnt::PrefijoConta &p : list) {
        if (p.prefijo != prefix.trimmed())
            continue;
        const QString proposal = complete_numero(p.numero.trimmed());
        QString number = proposal;
        // The first matching prefix decides: its proposal is checked, and the possibly advanced
        // number is returned, or an empty string on refusal.
        return cnt.valide_NumComConta(type.trimmed(), p.prefijo, proposal, number) ? number : QString();
    }
    dm.prompter().error(QStringLiteral("El prefijo ") + prefix.trimmed() + QStringLiteral(" del tipo ") +
                        type.trimmed() + QStringLiteral(" no existe o no está activo."));
    return QString();
}

bool Numerador::valideNumeroActual(Prompter &prompter, const QString &prefix, QString &number)
{
    // Example: "42" passes and becomes "000042", while "", "1234567" and " 42" are refused.
    if (number.isEmpty() || number.size() > 6 || !onlyDigits(number)) {
        prompter.error(QStringLiteral("El número actual del prefijo ") + prefix +
                       QStringLiteral(" debe tener de uno a seis dígitos, sin espacios."));
        return false;
    }
    number = number.rightJustified(6, u'0');
    return true;
}

} // namespace kontavo::catalog
