/*
 * Builds the fixed-asset list on CatalogList from a spec of table, search fields and columns, and
 * adds the function keys for upkeep and for the per-asset screens. Screens that work on one asset
 * receive its code through cnt().activo_seleccionado, which abra sets just before openScreen. The
 * same field, when filled by another screen, makes the list locate that code as it is built.
 * handBack and clearHandOff write or clear it for the base class. When opened for a modal choice,
 * the upkeep buttons are hidden and disabled, and each upkeep action also returns early.
 */
#include "assets/screens/activos.h"

#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "assets/model/activo.h"
#include "assets/model/columnas.h"
#include "assets/screens.h"

#include <QPushButton>

namespace kontavo::assets {

namespace {

forms::CatalogListSpec desc()
{
    using Kind = forms::ColumnSpec::Kind;
    forms::CatalogListSpec s;
    s.title = QStringLiteral("Activos fijos");
    s.query.baseStatement = QStringLiteral("select * from activos_fijos ");
    s.query.searchFields = {QStringLiteral("acfj_cod"), QStringLiteral("acfj_desc")};
    s.searchCaptions = {QStringLiteral("Código"), QStringLiteral("Descripción")};
    // Index 1 of searchFields, so searches start by description.
    s.defaultSearchField = 1;
    s.offerInactive = false;
    s.activeField = col::ACFJ_ACTIVO;
    s.codeField = col::ACFJ_COD;
    s.columns = {{col::ACFJ_COD, QStringLiteral("Código"), Kind::Text, 12},
                 {col::ACFJ_DESC, QStringLiteral("Descripción"), Kind::Text, 40},
                 {col::ACFJ_FECING, QStringLiteral("Ingreso"), Kind::Text, 11},
                 {col::ACFJ_FECGAR, QStringLiteral("Garantía"), Kind::Text, 11},
                 {col::ACFJ_MODELO, QStringLiteral("Modelo"), Kind::Text, 14},
                 {col::ACFJ_MARCA, QStringLiteral("Marca"), Kind::Text, 14},
                 {col::ACFJ_ACTIVO, QStringLiteral("Activo"), Kind::Check, 6},
                 {col::ACFJ_DEP, QStringLiteral("Depreciar"), Kind::Check, 8}};
    s.exportName = QStringLiteral("Activos");
    s.selectCaption = QStringLiteral("Selecciona");
    return s;
}

} // namespace

Tfactivos::Tfactivos(const ScreenContext &context, QWidget *parent) : forms::CatalogList(context, desc(), parent)
{
    setObjectName(QStringLiteral("Tfactivos"));
    // Read once here. It decides below which buttons are hidden.
    const bool choice = modalSelection();
    QVector<QPushButton *> upkeep;
    upkeep << addKey(Qt::Key_F3, QStringLiteral("F3:Eliminar"), [this] { eliminar(); });
    upkeep << addKey(Qt::Key_F4, QStringLiteral("F4:Modificar"), [this] { modify(); });
    upkeep << addKey(Qt::Key_F5, QStringLiteral("F5: Nuevo"), [this] { openScreen(screens::NuevoActivo); });
    // Keys for optional screens stay disabled when the registry does not have that screen. abra
    // checks the registry again before opening.
    auto later = [this](int key, const QString &caption, const char *screen) {
        QPushButton *b = addKey(key, caption, [this, screen] { abra(screen); });
        setKeyEnabled(key, screens().has(screen));
        return b;
    };
    upkeep << later(Qt::Key_F7, QStringLiteral("F7:Depreciar"), screens::DepreciacionActivos);
    upkeep << later(Qt::Key_F6, QStringLiteral("F6:Dar Baja"), screens::BajaActivo);
    // Added with key 0 instead of a function key, so it is reached through its button. deterioro()
    // checks the right before opening.
    upkeep << addKey(0, QStringLiteral("F5.Deterioro"), [this] { deterioro(); });
    // F8 and F9 are kept out of upkeep, so they stay visible and usable in a modal choice.
    later(Qt::Key_F8, QStringLiteral("F8:Movto."), screens::MovimientosActivo);
    later(Qt::Key_F9, QStringLiteral("F9:Reporte"), screens::ReporteActivos);
    // Both hidden and disabled, so neither a click nor a shortcut reaches them.
    if (choice)
        for (QPushButton *b : upkeep) {
            b->hide();
            b->setEnabled(false);
        }
    // A code left by another screen positions the list on that asset. It is cleared at once so the
    // next open does not jump to it again.
    if (!cnt().activo_seleccionado.isEmpty()) {
        locate(cnt().activo_seleccionado);
        cnt().activo_seleccionado.clear();
    }
}

QWidget *Tfactivos::create(ScreenContext &context)
{
    // The right is checked only for the menu's entry; a modal selection skips it.
    if (!context.dm.seleccion_modal && !context.dm.valide_acceso(Tfdm::kModule, kOpcionLista)) {
        context.dm.acceso_denegado();
        return nullptr;
    }
    return new Tfactivos(context);
}

void Tfactivos::eliminar()
{
    if (modalSelection())
        return;
    // requery runs whether or not borre_activo deleted anything, so the list reflects the database
    // either way.
    borre_activo(dm(), currentCode());
    requery();
}

void Tfactivos::deterioro()
{
    // A choice list and an empty list both do nothing here.
    if (modalSelection() || currentCode().isEmpty())
        return;
    if (!dm().valide_acceso(Tfdm::kModule, kOpcionDeterioro)) {
        dm().acceso_denegado();
        return;
    }
    abra(screens::ValorActivo);
}

void Tfactivos::modify()
{
    if (modalSelection())
        return;
    abra(screens::ModificarActivo);
}

void Tfactivos::abra(const char *screen)
{
    // Does nothing without a current row or a registered screen. Otherwise it stores the code for
    // the next screen to pick up, then opens that screen.
    if (currentCode().isEmpty() || !screens().has(screen))
        return;
    cnt().activo_seleccionado = currentCode();
    openScreen(screen);
}

void Tfactivos::handBack(const QString &code)
{
    cnt().activo_seleccionado = code;
}

void Tfactivos::clearHandOff()
{
    cnt().activo_seleccionado.clear();
}

} // namespace kontavo::assets
