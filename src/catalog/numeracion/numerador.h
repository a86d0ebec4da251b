#pragma once

#include "app/session/dmcnt.h"

#include <QObject>
#include <QString>
#include <QVector>

namespace kontavo {
class Prompter;
class Tfdm;
} // namespace kontavo

namespace kontavo::catalog {

// The type, prefix and number of one new voucher, with the rules every screen or process that
// creates vouchers follows (hand entry, templates, automatic entries, posting, closings,
// import). No widgets: a screen shows its state, forwards the user's changes and listens to
// `cambiado` and `consultarComprobante`.
//
// The rules, in the order a screen meets them:
//  - setTipo: the type's active prefixes are loaded and the number is emptied. No active prefix
//    (none, or all inactive): "Debe registrar antes los prefijos." through the error path and
//    false; the voucher cannot get a number. Otherwise the first prefix is selected, which
//    proposes its number. The prefix can be changed only when there are several.
//  - setPrefijo: the number becomes the prefix's running number (PREF_NUMERO), advanced at once
//    past any number already taken (the lazy advance: the running number is stored as the first
//    free one, never moved back). The number can be typed only when the prefix is not automatic.
//  - setNumero: five characters or fewer are left-padded with "0" to six; six or more are kept.
//    A free number is accepted. A taken number that is not the proposal asks "Comprobante N
//    previamente registrado. Consultar?": Yes gives Consultar (the found voucher's ENCO_CONSEC
//    is in the found-voucher slot and `consultarComprobante` is emitted; the number goes back to
//    the proposal), No gives Rechazado with the number emptied. The proposal itself taken moves
//    on silently to the first free number. A running number that would pass 999999 stops with
//    a message and the number is emptied.
//  - salgaDePrefijo: leaving the prefix box with no number fills in the running number.
//
// Numbers shown are not reserved: two workstations may be shown the same free number. On an
// automatic prefix the save of a new voucher takes its number itself, under the prefix's lock,
// and advances the running number past it (the number shown may then change); on a manual
// prefix the database's unique key refuses the second save, the running number is not advanced
// by saving and the next proposal steps over the numbers taken.
//
// Questions and messages go through the prompt service; database errors through the error path.
class Numerador : public QObject
{
    Q_OBJECT

public:
    enum class Resultado {
        Aceptado,  // the number stands (possibly padded or moved to the first free one)
        Rechazado, // refused: the number was emptied
        Consultar  // the user chose to consult the stored voucher with that number
    };

    Numerador(Tfdm &dm, Tfdmcnt &cnt, QObject *parent = nullptr);

    // Type change. True when the type has active prefixes (the first is then selected).
    bool setTipo(const QString &type);
    // Prefix change to one of prefijos(); false (nothing changes) for a prefix not in the list.
    bool setPrefijo(const QString &prefix);
    // Number change: the text as typed (blanks around are dropped).
    Resultado setNumero(const QString &text);
    // Leaving the prefix box: an empty number takes the proposal.
    void salgaDePrefijo();
    // Starts the next voucher with the same type and prefix: the running number is read again
    // (another workstation may have moved it) and proposed. False when the prefix is gone.
    bool reproponga();
    // Forgets type, prefix and number.
    void limpie();

    QString tipo() const { return m_tipo; }
    QString prefijo() const;
    QString numero() const { return m_numero; }
    // The proposal: the selected prefix's running number as last read or advanced.
    QString numeroPropuesto() const;
    const QVector<Tfdmcnt::PrefijoConta> &prefijos() const { return m_prefijos; }
    int indicePrefijo() const { return m_indice; }
    bool prefijoEditable() const { return m_prefijos.size() > 1; }
    // The number may be typed: a prefix is selected and it is not automatic.
    bool numeroEditable() const;
    // Type, prefix and a non-empty number: the voucher may be saved with them.
    bool completo() const;

    // The found-voucher slot: ENCO_CONSEC of the voucher the user chose to consult (0: none).
    // Reading it clears it.
    qint64 tomeComprobanteEncontrado();

    // For processes without a screen (posting, closings, import, automatic entries): the first
    // free number of a type and prefix, the running number advanced to it. Empty, after telling
    // the user, when the prefix is not active or its numbers are exhausted.
    static QString numeroLibre(Tfdm &dm, Tfdmcnt &cnt, const QString &type, const QString &prefix);

    // A prefix's running number as edited in the types screen: up to six digits, padded to six.
    // Blanks, other characters or more than six digits are refused: the user is told and false
    // is returned with `number` unchanged.
    static bool valideNumeroActual(Prompter &prompter, const QString &prefix, QString &number);

signals:
    // Type, prefix list, selected prefix, number or whether they may be edited changed.
    void cambiado();
    // The user answered Yes to consulting a stored voucher: the screen opens it for editing.
    void consultarComprobante(qint64 consec);

private:
    Resultado revise(const QString &number);
    void propongaNumero();

    Tfdm &m_dm;
    Tfdmcnt &m_cnt;
    QString m_tipo;
    QVector<Tfdmcnt::PrefijoConta> m_prefijos;
    int m_indice = -1;
    QString m_numero;
    qint64 m_encontrado = 0;
};

} // namespace kontavo::catalog
