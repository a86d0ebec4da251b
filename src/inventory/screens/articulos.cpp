/*
 * Builds the article register from a fixed list description and binds F5, F4 and F3 to new, modify
 * and delete. The modify window learns its article from TfdmArt::articulo_a_modificar, which
 * modify sets just before opening it. The article card reports a stored article through
 * TfdmArt::articulo_grabado, and ubiqueGrabado consumes that slot to move onto the row. It runs
 * when the register is activated again, and also right after a modal child window returns. When
 * the register is itself a modal choice, its child windows run through the screen registry's exec;
 * otherwise they open as ordinary screens.
 */
#include "inventory/screens/articulos.h"

#include "app/grid/datagrid.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "inventory/model/articulo.h"
#include "inventory/model/dmart.h"
#include "inventory/screens.h"

#include <QTableView>

namespace kontavo::inventory {

namespace {

// Search fields and their captions pair by position: index 0, the default search field, is
// arti_cod with "Código", and index 1 is arti_des with "Descripción".
forms::CatalogListSpec desc()
{
    using Kind = forms::ColumnSpec::Kind;
    forms::CatalogListSpec s;
    s.title = QString::fromUtf8("Artículos del inventario");
    s.query.baseStatement = QStringLiteral("select arti_cod, arti_des, arti_unidad from articulo ");
    s.query.searchFields = {QStringLiteral("arti_cod"), QStringLiteral("arti_des")};
    s.searchCaptions = {QString::fromUtf8("Código"), QString::fromUtf8("Descripción")};
    s.searchLabel = QStringLiteral("Buscar por: ");
    s.anyPositionCaption = QStringLiteral("Buscar e&n cualquier orden");
    s.anyPositionDefault = false;
    s.searchAsYouType = false;
    s.defaultSearchField = 0;
    s.offerInactive = false;
    s.codeField = QStringLiteral("ARTI_COD");
    s.columns = {{QStringLiteral("ARTI_COD"), QString::fromUtf8("Código"), Kind::Text, 15},
                 {QStringLiteral("ARTI_DES"), QString::fromUtf8("Descripción"), Kind::Text, 50},
                 {QStringLiteral("ARTI_UNIDAD"), QStringLiteral("Unidad"), Kind::Text, 8}};
    s.exportName = QString::fromUtf8("Artículos");
    s.selectCaption = QStringLiteral("Selecciona");
    return s;
}

} // namespace

Tfarticulos::Tfarticulos(const ScreenContext &context, QWidget *parent) : forms::CatalogList(context, desc(), parent)
{
    setObjectName(QStringLiteral("Tfarticulos"));
    addKey(Qt::Key_F5, QStringLiteral("F5:Nuevo"), [this] { nuevo(); });
    addKey(Qt::Key_F4, QStringLiteral("F4:Modificar"), [this] { modify(); });
    addKey(Qt::Key_F3, QStringLiteral("F3:Eliminar"), [this] { eliminar(); });
}

void Tfarticulos::nuevo()
{
    abra(screens::NuevoArticulo);
}

void Tfarticulos::modify()
{
    const QString code = currentCode();
    if (code.isEmpty())
        return;
    // The modify window's create reads this slot and clears it, so the slot has to be filled
    // before abra. An empty current code (no row) returns above and opens nothing.
    TfdmArt::de(dm()).articulo_a_modificar = code;
    abra(screens::ModificarArticulo);
}

void Tfarticulos::abra(const char *screen)
{
    // A choice is a modal dialog: its windows open over it, not in the area behind.
    if (modalSelection()) {
        ScreenContext c = context();
        // Once exec returns, requery reloads the rows so the new or changed article appears.
        // ubiqueGrabado then moves onto it, and focus goes back to the grid so the function keys
        // reach the list again.
        screens().exec(QString::fromLatin1(screen), c, this);
        requery();
        ubiqueGrabado();
        grid()->view()->setFocus();
    } else {
        openScreen(screen);
    }
}

void Tfarticulos::eliminar()
{
    // The current code goes to borre_articulo as it is, and the list is reloaded only when that
    // call reports true.
    if (borre_articulo(dm(), currentCode()))
        requery();
}

void Tfarticulos::handBack(const QString &code)
{
    // The chosen code is left in the session's activo_seleccionado for the screen that asked for
    // the choice.
    cnt().activo_seleccionado = code;
}

void Tfarticulos::activated()
{
    forms::CatalogList::activated();
    // An article card that stored while this register sat behind it left its code, so the register
    // moves onto that row after the base activation.
    ubiqueGrabado();
}

void Tfarticulos::ubiqueGrabado()
{
    // Consumes the slot: the row is located and the code cleared, so a later activation does not
    // jump again. An empty slot does nothing.
    TfdmArt &art = TfdmArt::de(dm());
    if (!art.articulo_grabado.isEmpty()) {
        locate(art.articulo_grabado);
        art.articulo_grabado.clear();
    }
}

} // namespace kontavo::inventory
