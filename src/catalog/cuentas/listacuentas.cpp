/*
 * Provides the account list of either chart on top of CatalogList, configured from the spec that
 * desc builds out of the Plan. The function keys added in the constructor pass the current code to
 * other screens by writing it into shared cnt() fields (codigo_seleccionado, cuenta_consulta) and
 * then opening the target screen. handBack and clearHandOff manage those same fields when the list
 * is used for selection. Access rights are checked through dm().valide_acceso: right 1 to open the
 * list and right 2 to delete.
 */
#include "catalog/cuentas/listacuentas.h"

#include "app/db/connection.h"
#include "app/db/dberror.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "catalog/cuentas/columnas.h"

#include <QPushButton>

namespace kontavo::catalog {

namespace {

// Only the title, the table and the export name depend on the chart. For the international chart
// the base statement becomes "select * from cuentas_niif ", with the table name lowercased.
forms::CatalogListSpec desc(Plan plan)
{
    using Kind = forms::ColumnSpec::Kind;
    forms::CatalogListSpec s;
    s.title = plan.niif ? QStringLiteral("Mantenimiento de cuentas NIIF") : QStringLiteral("Mantenimiento de cuentas");
    s.query.baseStatement = QStringLiteral("select * from %1 ").arg(plan.table().toLower());
    s.query.searchFields = {QStringLiteral("cuen_cod"), QStringLiteral("cuen_nom")};
    s.query.activeCondition = QStringLiteral("cuen_activa = 'S'");
    s.searchCaptions = {QStringLiteral("Código"), QStringLiteral("Nombre")};
    // This value indexes searchFields, so 1 makes searching start on cuen_nom, the "Nombre"
    // caption, rather than on the code.
    s.defaultSearchField = 1;
    s.activeField = col::CUEN_ACTIVA;
    s.fontsByCodeLength = true;
    s.codeField = col::CUEN_COD;
    // Each entry gives the column, its caption, how it is drawn and its width. The three flag
    // columns are drawn as checks.
    s.columns = {{col::CUEN_COD, QStringLiteral("Código"), Kind::Text, 14},
                 {col::CUEN_NOM, QStringLiteral("Nombre"), Kind::Text, 50},
                 {col::CUEN_TERCERO, QStringLiteral("Tercero"), Kind::Check, 7},
                 {col::CUEN_CENTRO, QStringLiteral("Centro"), Kind::Check, 7},
                 {col::CUEN_RETENCION, QStringLiteral("Retención"), Kind::Check, 9},
                 {col::CUEN_TIPO, QStringLiteral("Tipo"), Kind::Text, 5},
                 {col::CUEN_ACTIVA, QStringLiteral("Activa"), Kind::Text, 6}};
    s.exportName = plan.niif ? QStringLiteral("MantCuentasNIIF") : QStringLiteral("MantCuentas");
    return s;
}

} // namespace

ListaCuentas::ListaCuentas(const ScreenContext &context, Plan plan, QWidget *parent)
    : forms::CatalogList(context, desc(plan), parent), m_plan(plan)
{
    setObjectName(plan.niif ? QStringLiteral("Tfcuentasniif") : QStringLiteral("Tfcuentas"));
    addKey(Qt::Key_F3, QStringLiteral("F3:Eliminar"), [this] { eliminar(); });
    addKey(Qt::Key_F4, QStringLiteral("F4:Modificar"), [this] { modify(); });
    // F5 opens the new-account screen of the same chart. It writes no code into the hand-off
    // fields first.
    addKey(Qt::Key_F5, QStringLiteral("F5: Nueva"), [this] {
        openScreen(m_plan.niif ? screens::NuevaCuentaNiif : screens::NuevaCuenta);
    });
    // The inquiries come with the ledgers; until then their keys stay quiet.
    const char *balances = m_plan.niif ? screens::SaldosTerceroNiif : screens::SaldosTercero;
    // The lambdas below capture these screen names by value. Each key is disabled while its screen
    // is not registered in screens().
    const char *ledger = m_plan.niif ? screens::ConsultaAuxiliarCuentaNiif : screens::ConsultaAuxiliarCuenta;
    addKey(Qt::Key_F7, QStringLiteral("F7:Saldos"), [this, balances] { consultar(balances); })
        ->setEnabled(screens().has(balances));
    addKey(Qt::Key_F8, m_plan.niif ? QStringLiteral("F8:Movto.") : QStringLiteral("F8:Movimiento"),
           [this, ledger] { consultar(ledger); })
        ->setEnabled(screens().has(ledger));
    // F11 is added only to the international list.
    if (m_plan.niif)
        addKey(Qt::Key_F11, QStringLiteral("F11:Norma"), [this] {
            if (currentCode().isEmpty())
                return;
            // Tfnormacuenta reads codigo_seleccionado in its constructor and clears it there, so
            // the code must be set before openScreen.
            cnt().codigo_seleccionado = currentCode();
            openScreen(screens::NormaCuenta);
        });

    // Positioned on the code the caller asked for.
    if (!cnt().codigo_a_ubicar.isEmpty()) {
        // The request is cleared after use so that a later opening of a list does not jump to the
        // same code again.
        locate(cnt().codigo_a_ubicar);
        cnt().codigo_a_ubicar.clear();
    }
}

QWidget *ListaCuentas::create(ScreenContext &context, Plan plan)
{
    // Without right 1 the user gets the denial message and the caller receives null.
    if (!context.dm.valide_acceso(Tfdm::kModule, 1)) {
        context.dm.acceso_denegado();
        return nullptr;
    }
    if (plan.niif)
        return new Tfcuentasniif(context);
    return new Tfcuentas(context);
}

void ListaCuentas::eliminar()
{
    // Deleting requires right 2, which is separate from the right 1 needed to open the list.
    if (!dm().valide_acceso(Tfdm::kModule, 2)) {
        dm().acceso_denegado();
        return;
    }
    const QString code = currentCode();
    if (code.isEmpty())
        return;
    const QString question = m_plan.niif
                                 ? QStringLiteral("Desea borrar definitivamente la cuenta NIIF ") + code + QStringLiteral(" ?")
                                 : QStringLiteral("Desea borrar definitivamente la cuenta ") + code + QStringLiteral(" ?");
    // If the user declines, nothing is sent to the database.
    if (!dm().prompter().question(question))
        return;
    try {
        // Any refusal from the database, for example an account still in use, arrives as DbError
        // and is reported through ManejarError.
        dm().kontavo().exec(QStringLiteral("delete from %1 where CUEN_COD = :C").arg(m_plan.table()),
                            {{QStringLiteral("C"), code}});
    } catch (const db::DbError &e) {
        dm().ManejarError(nullptr, e);
    }
    // requery runs whether or not the delete succeeded, so the list always shows what the database
    // holds.
    requery();
}

void ListaCuentas::modify()
{
    if (currentCode().isEmpty())
        return;
    // The modify screen for the same chart is opened after the current code has been placed in the
    // hand-off field.
    cnt().codigo_seleccionado = currentCode();
    openScreen(m_plan.niif ? screens::ModificarCuentaNiif : screens::ModificarCuenta);
}

void ListaCuentas::handBack(const QString &code)
{
    // The chart flag travels with the code so the receiver can tell which chart the code belongs
    // to.
    cnt().codigo_seleccionado = code;
    cnt().seleccion_niif = m_plan.niif;
}

void ListaCuentas::clearHandOff()
{
    // Both hand-off fields the list writes are cleared, including the one the inquiries use.
    cnt().codigo_seleccionado.clear();
    cnt().cuenta_consulta.clear();
}

void ListaCuentas::consultar(const char *screen)
{
    const QString code = currentCode();
    // The code is checked against the chart shown. If it fails, the user hears a beep and no
    // inquiry opens.
    const bool valid = m_plan.niif ? cnt().valide_cuenta_niif(code) : cnt().valide_cuenta(code);
    if (!valid) {
        dm().prompter().beep();
        return;
    }
    cnt().cuenta_consulta = code;
    openScreen(screen);
}

} // namespace kontavo::catalog
