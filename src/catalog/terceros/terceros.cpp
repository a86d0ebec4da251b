/*
 * A CatalogList of third parties whose query, columns and search fields come from desc(). It adds
 * keys to delete, modify, create and view movements. It passes work to other screens through the
 * ter() fields: nit_a_editar for modify, nit_seleccionado for new and for handing a choice back,
 * nit_consulta and nombre_consulta for vouchers. On opening, a name in cnt().codigo_a_ubicar
 * positions the list and is then cleared. While the filter row is on, Enter is kept from acting on
 * the grid's row.
 */
#include "catalog/terceros/terceros.h"

#include "app/grid/datagrid.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "app/session/dmter.h"
#include "catalog/terceros/columnas.h"
#include "vouchers/screens.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>

namespace kontavo::catalog {

namespace {

using Kind = forms::ColumnSpec::Kind;

} // namespace

forms::CatalogListSpec Tfterceros::desc(bool selection)
{
    forms::CatalogListSpec s;
    s.title = QStringLiteral("Registro de Terceros");
    s.query.baseStatement =
        QStringLiteral("select TERC_NIT, TERC_DV, TERC_NOM, TERC_CONTACTO, TERC_TEL, TERC_CIU, "
                       "TERC_CLIE, TERC_PROV, TERC_EMPL, TERC_ESTADO, CIUD_COD from terceros ");
    s.query.searchFields = {QStringLiteral("terc_nit"), QStringLiteral("terc_nom"),
                            QStringLiteral("terc_contacto")};
    s.query.activeCondition = QStringLiteral("terc_estado = 'S'");
    s.searchCaptions = {QStringLiteral("NIT"), QStringLiteral("Nombre"), QStringLiteral("Contacto")};
    // Index 1 selects the second search field, the name.
    s.defaultSearchField = 1;
    // Chosen rows must be active: the list offers no inactive ones to choose from.
    s.offerInactive = !selection;
    s.activeField = col::TERC_ESTADO;
    s.codeField = col::TERC_NIT;
    s.columns = {{col::TERC_NIT, QStringLiteral("NIT"), Kind::Text, 14},
                 {col::TERC_DV, QStringLiteral("DV"), Kind::Text, 3},
                 {col::TERC_NOM, QStringLiteral("Nombre"), Kind::Text, 40},
                 {col::TERC_CONTACTO, QStringLiteral("Contacto"), Kind::Text, 20},
                 {col::CIUD_COD, QStringLiteral("Mcpio"), Kind::Text, 6},
                 {col::TERC_CIU, QStringLiteral("Ciudad"), Kind::Text, 16},
                 {col::TERC_TEL, QStringLiteral("Teléfonos"), Kind::Text, 16},
                 {col::TERC_CLIE, QStringLiteral("Cliente"), Kind::Check, 6},
                 {col::TERC_PROV, QStringLiteral("Acreedor"), Kind::Check, 6},
                 {col::TERC_EMPL, QStringLiteral("Empleado"), Kind::Check, 6},
                 {col::TERC_ESTADO, QStringLiteral("Activo"), Kind::Check, 6}};
    s.exportName = QStringLiteral("Terceros");
    return s;
}

Tfterceros::Tfterceros(const ScreenContext &context, QWidget *parent)
    : CatalogList(context, desc(!context.dm.modo_mantenimiento), parent)
{
    // The box may be absent, since selection mode offers no inactive rows.
    if (inactiveBox())
        inactiveBox()->setText(QStringLiteral("Mostrar inactivos"));
    addKey(Qt::Key_F3, QStringLiteral("F3:Eliminar"), [this] { SBEliminarClick(); });
    addKey(Qt::Key_F4, QStringLiteral("F4:Modificar"), [this] { SBModificarClick(); });
    addKey(Qt::Key_F5, QStringLiteral("F5: Nuevo"), [this] { SBNuevoClick(); });
    // The third party's vouchers; quiet while the voucher screens are not registered.
    addKey(Qt::Key_F8, QStringLiteral("F8:Movimiento"), [this] {
        const QString nit = currentCode();
        if (nit.isEmpty())
            return;
        ter().nit_consulta = nit;
        ter().nombre_consulta = rows().text(grid()->currentRow(), col::TERC_NOM);
        openScreen(screens::ComprobantesTercero);
    });
    // F8 is enabled only when the registry has the voucher screen; otherwise its key stays
    // inactive.
    setKeyEnabled(Qt::Key_F8, screens().has(screens::ComprobantesTercero));
    grid()->view()->installEventFilter(this);
    // The value is used as a name prefix, then cleared so it applies to this opening only.
    if (!cnt().codigo_a_ubicar.isEmpty()) {
        ubiqueNombre(cnt().codigo_a_ubicar);
        cnt().codigo_a_ubicar.clear();
    }
}

void Tfterceros::ubiqueNombre(const QString &text)
{
    // Case-insensitive prefix match on the name; the first row matching wins, and no match leaves
    // the current row. For example "pap" becomes "PAP" and matches a name starting "PAPELERIA".
    const QString wanted = text.trimmed().toUpper();
    for (int r = 0; r < rows().rowCount(); ++r) {
        if (rows().text(r, col::TERC_NOM).toUpper().startsWith(wanted)) {
            grid()->setCurrentRow(r);
            return;
        }
    }
}

void Tfterceros::SBEliminarClick()
{
    // Access is checked before the NIT or the confirmation is asked for.
    if (!dm().valide_acceso(Tfdm::kModule, kOpcionBorrar)) {
        dm().acceso_denegado();
        return;
    }
    const QString nit = currentCode();
    if (nit.isEmpty())
        return;
    if (!dm().prompter().question(QStringLiteral("Desea borrar definitivamente el tercero con NIT ") + nit +
                                  QStringLiteral(" ?")))
        return;
    try {
        // Movements protect the third party in the database ("El tercero tiene movimientos
        // registrados."), so a line written meanwhile by another workstation counts too.
        dm().kontavo().exec(QStringLiteral("delete from terceros where terc_nit = :NIT"),
                            {{QStringLiteral("NIT"), nit}});
    } catch (const db::DbError &e) {
        dm().ManejarError(nullptr, e);
    }
    // Requeried whether the delete succeeded or failed, so the list shows what is stored.
    requery();
}

void Tfterceros::SBModificarClick()
{
    const QString nit = currentCode();
    if (nit.isEmpty())
        return;
    ter().nit_a_editar = nit;
    openScreen(screens::ModificarTercero);
}

void Tfterceros::SBNuevoClick()
{
    if (!dm().valide_acceso(Tfdm::kModule, kOpcionNuevo)) {
        dm().acceso_denegado(true);
        return;
    }
    // Cleared so the new screen opens with no proposed NIT and keeps entering rows instead of
    // returning one.
    ter().nit_seleccionado.clear();
    openScreen(screens::NuevoTercero);
}

void Tfterceros::handBack(const QString &code)
{
    // The chosen code is left in nit_seleccionado for the screen that asked.
    ter().nit_seleccionado = code;
}

void Tfterceros::clearHandOff()
{
    ter().nit_seleccionado.clear();
}

void Tfterceros::activated()
{
    CatalogList::activated();
}

bool Tfterceros::eventFilter(QObject *watched, QEvent *event)
{
    // Enter works on the row only while the filter row is off: there it confirms a filter.
    if (watched == grid()->view() && event->type() == QEvent::KeyPress && filtersBox()->isChecked()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return CatalogList::eventFilter(watched, event);
}

} // namespace kontavo::catalog
