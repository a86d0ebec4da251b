/*
 * Screens for the automatic entries: two catalogue lists, one of concepts and one of entries, and
 * two batch editors, each a master row with its lines nested under it. The lists open the editors
 * and the execute screen by code; deletes go straight to the database and are followed by a
 * requery. Both editors load through abra, which opens the master with its detail lines in one
 * dataset, and number new lines through siguiente. The entry editor picks concepts through the
 * concept list opened modally, which hands the chosen code back through cnt().codigo_seleccionado.
 */
#include "templates/screens/automaticos.h"

#include "app/db/clientdataset.h"
#include "app/db/dberror.h"
#include "app/grid/datagrid.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "app/session/dmter.h"
#include "templates/model/columnas.h"
#include "templates/screens.h"
#include "vouchers/model/columnas.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>

namespace kontavo::templates {

namespace {

using Kind = forms::ColumnSpec::Kind;
constexpr int kOpcionAutomaticos = 73;

// Line columns used only by these screens, declared here rather than in the shared column header.
const db::Column COCU_ITEM{"COCU_ITEM"};
const db::Column COCU_CUENTABASE{"COCU_CUENTABASE"};
const db::Column COCU_BASE{"COCU_BASE"};
const db::Column COCU_PORC{"COCU_PORC"};
const db::Column COCU_MONTO{"COCU_MONTO"};
const db::Column COCU_DEBITO{"COCU_DEBITO"};
const db::Column RECO_ITEM{"RECO_ITEM"};
const db::Column CONC_COD{"CONC_COD"};

// The concept list: searched by description only on demand, with no inactive filter, and CONC_COD
// named as the row's code.
forms::CatalogListSpec listaConceptos()
{
    forms::CatalogListSpec s;
    s.title = QStringLiteral("Conceptos para registro");
    s.query.baseStatement = QStringLiteral("select CONC_COD, CONC_NOM, CONC_CTACIERRE from conceptos ");
    s.query.searchFields = {QStringLiteral("conc_nom")};
    s.searchCaptions = {QStringLiteral("Descripción")};
    s.offerInactive = false;
    s.codeField = CONC_COD;
    s.columns = {{CONC_COD, QStringLiteral("Código"), Kind::Text, 6},
                 {col::CONC_NOM, QStringLiteral("Descripción"), Kind::Text, 40},
                 {col::CONC_CTACIERRE, QStringLiteral("Cuenta cierre"), Kind::Text, 14}};
    s.exportName = QStringLiteral("Conceptos");
    s.searchAsYouType = false;
    return s;
}

// The automatic-entry list, built the same way over registro_automatico, with the voucher type and
// prefix as extra columns.
forms::CatalogListSpec listaRegistros()
{
    forms::CatalogListSpec s;
    s.title = QStringLiteral("Registros automáticos");
    s.query.baseStatement = QStringLiteral("select REAU_COD, REAU_NOM, TICO_COD, PRCO_PREF from registro_automatico ");
    s.query.searchFields = {QStringLiteral("reau_nom")};
    s.searchCaptions = {QStringLiteral("Descripción")};
    s.offerInactive = false;
    s.codeField = col::REAU_COD;
    s.columns = {{col::REAU_COD, QStringLiteral("Código"), Kind::Text, 6},
                 {col::REAU_NOM, QStringLiteral("Descripción"), Kind::Text, 40},
                 {col::TICO_COD, QStringLiteral("Tipo"), Kind::Text, 5},
                 {col::PRCO_PREF, QStringLiteral("Prefijo"), Kind::Text, 6}};
    s.exportName = QStringLiteral("Automaticos");
    s.searchAsYouType = false;
    return s;
}

// A master row (the concept or the entry) with its lines nested under it.
db::ClientDataSet *abra(Tfdm &dm, const QString &sql, const QString &table, const QString &codigo,
                        const db::ClientDataSet::Detail &lineas)
{
    auto *set = new db::ClientDataSet(&dm.kontavo());
    set->setCommandText(sql);
    // An empty code, as for a new record, matches no master row, so the set opens empty.
    set->setParam(QStringLiteral("COD"), codigo);
    set->setUpdateTable(table);
    // With no packet limit and fetchAll, every master row and its lines are loaded at once.
    set->setPacketRecords(-1);
    set->addDetail(lineas);
    try {
        set->open();
        set->fetchAll();
    } catch (const db::DbError &e) {
        dm.ManejarError(set, e);
    }
    return set;
}

// Highest value of the column plus one; an empty set gives 1, and values 1, 2, 5 give 6. A
// just-appended blank row reads as 0 and does not change the result.
int siguiente(const db::ClientDataSet &set, const QString &campo)
{
    int item = 0;
    for (int r = 0; r < set.rowCount(); ++r)
        item = qMax(item, set.value(r, campo).toInt());
    return item + 1;
}

} // namespace

// ---- concepts ----

Tfconceptos::Tfconceptos(const ScreenContext &context, QWidget *parent) : CatalogList(context, listaConceptos(), parent)
{
    setObjectName(QStringLiteral("Tfconceptos"));
    // The function keys of the concept list, each calling the matching action below.
    addKey(Qt::Key_F5, QStringLiteral("F5: Nuevo"), [this] { nuevo(); });
    addKey(Qt::Key_F4, QStringLiteral("F4:Modificar"), [this] { modifique(); });
    addKey(Qt::Key_F3, QStringLiteral("F3:Eliminar"), [this] { elimine(); });
}

void Tfconceptos::nuevo()
{
    openScreen(screens::NuevoConcepto);
}

void Tfconceptos::modifique()
{
    // Only with a row selected; the code travels as the screen's context.
    if (const QString code = currentCode(); !code.isEmpty())
        openScreen(screens::ModificarConcepto, code);
}

void Tfconceptos::elimine()
{
    const QString code = currentCode();
    if (code.isEmpty())
        return;
    // The concept's name is read from the selected row so the question names it.
    const QString name = rows().text(currentRow(), col::CONC_NOM);
    if (!dm().prompter().question(QStringLiteral("Desea borrar definitivamente el concepto ") + name + u'?'))
        return;
    try {
        // Its lines go with it; a concept an automatic entry lists is refused by the database.
        dm().kontavo().exec(QStringLiteral("delete from CONCEPTOS where CONC_COD = :C"), {{QStringLiteral("C"), code}});
    } catch (const db::DbError &e) {
        dm().ManejarError(nullptr, e);
    }
    // Runs whether or not the delete succeeded, so the list shows what the database holds.
    requery();
}

// The selected code is left in cnt().codigo_seleccionado, where elijaConcepto reads it after the
// modal list closes.
void Tfconceptos::handBack(const QString &code)
{
    cnt().codigo_seleccionado = code;
}

// ---- automatic entries ----

Tfautomaticos::Tfautomaticos(const ScreenContext &context, QWidget *parent)
    : CatalogList(context, listaRegistros(), parent)
{
    setObjectName(QStringLiteral("Tfautomaticos"));
    addKey(Qt::Key_F6, QStringLiteral("F6:Ejecutar"), [this] { ejecute(); });
    addKey(Qt::Key_F5, QStringLiteral("F5: Nuevo"), [this] { nuevo(); });
    addKey(Qt::Key_F4, QStringLiteral("F4:Modificar"), [this] { modifique(); });
    addKey(Qt::Key_F3, QStringLiteral("F3:Eliminar"), [this] { elimine(); });
    // This list is not used for picking, so its select button is hidden; Shift+F12 moves focus to
    // the search box, only while focus is in this window.
    if (selectButton())
        selectButton()->hide();
    auto *busqueda = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F12), this, this, [this] { searchBox()->setFocus(); });
    busqueda->setContext(Qt::WidgetWithChildrenShortcut);
}

void Tfautomaticos::nuevo()
{
    openScreen(screens::NuevoAutomatico);
}

void Tfautomaticos::modifique()
{
    if (const QString code = currentCode(); !code.isEmpty())
        openScreen(screens::ModificarAutomatico, code);
}

void Tfautomaticos::ejecute()
{
    // Opens the execute screen for the selected entry, with its code as context.
    if (const QString code = currentCode(); !code.isEmpty())
        openScreen(screens::EjecutarAutomatico, code);
}

void Tfautomaticos::elimine()
{
    const QString code = currentCode();
    if (code.isEmpty())
        return;
    const QString name = rows().text(currentRow(), col::REAU_NOM);
    if (!dm().prompter().question(QStringLiteral("Desea borrar definitivamente el registro ") + name + u'?'))
        return;
    try {
        dm().kontavo().exec(QStringLiteral("delete from REGISTRO_AUTOMATICO where REAU_COD = :C"),
                            {{QStringLiteral("C"), code}});
    } catch (const db::DbError &e) {
        dm().ManejarError(nullptr, e);
    }
    // Refreshes the list whether or not the delete succeeded.
    requery();
}

// ---- a concept and its lines ----

Tfconcepto::Tfconcepto(const ScreenContext &context, const QString &codigo, QWidget *parent)
    : BatchEditor(context,
                  codigo.isEmpty() ? QStringLiteral("Nuevo concepto para registro automático")
                                   : QStringLiteral("Modificar concepto para registro automático"),
                  QStringLiteral("F2:Grabar"), QStringLiteral("Esc:Cancelar"), parent),
      m_nuevo(codigo.isEmpty())
{
    setObjectName(m_nuevo ? QStringLiteral("Tfnvoconcepto") : QStringLiteral("Tfmodconcepto"));
    // The master is one CONCEPTOS row; its lines come from CONCEPTOS_CUENTAS, linked by CONC_COD
    // and ordered by item.
    db::ClientDataSet *set = abra(
        dm(), QStringLiteral("select * from CONCEPTOS where CONC_COD = :COD"), QStringLiteral("CONCEPTOS"), codigo,
        {QStringLiteral("LINEAS"),
         QStringLiteral("select * from CONCEPTOS_CUENTAS where CONC_COD = :CONC_COD order by COCU_ITEM"),
         QStringLiteral("CONCEPTOS_CUENTAS"),
         {},
         {{CONC_COD, CONC_COD}}});
    set->setObjectName(QStringLiteral("CConceptos"));
    // A new concept always counts as found; a stored one only if its row loaded, which create()
    // checks.
    m_encontrado = m_nuevo || set->rowCount() > 0;
    QVector<forms::EditorColumn> cabecera = {{CONC_COD, QStringLiteral("Código:"), 6, !m_nuevo},
                                             {col::CONC_NOM, QStringLiteral("Descripción:"), 36},
                                             {col::CONC_CTACIERRE, QStringLiteral("Cuenta cierre:"), 12}};
    // The validity is set when the concept is created.
    if (m_nuevo)
        cabecera << forms::EditorColumn{col::CONC_VENCE, QStringLiteral("Tiene vigencia:"), 5}
                 << forms::EditorColumn{col::CONC_ANOINI, QStringLiteral("Año inicial"), 5}
                 << forms::EditorColumn{col::CONC_MESINI, QStringLiteral("Mes inicial (0-11)"), 5}
                 << forms::EditorColumn{col::CONC_ANOFIN, QStringLiteral("Año final"), 5}
                 << forms::EditorColumn{col::CONC_MESFIN, QStringLiteral("Mes final (0-11)"), 5};
    setMaster(set, {QString(), cabecera, {CONC_COD}});
    setDetail(QStringLiteral("LINEAS"), {QStringLiteral("Cuentas"),
                                         {{COCU_ITEM, QStringLiteral("#"), 4, true},
                                          {col::CUEN_COD, QStringLiteral("Cuenta afectar"), 12},
                                          {COCU_CUENTABASE, QStringLiteral("Cuenta base"), 12},
                                          {COCU_BASE, QStringLiteral("Base (INI DEB CRE NET FIN)"), 6},
                                          {COCU_PORC, QStringLiteral("Porcentaje"), 8},
                                          {COCU_MONTO, QStringLiteral("Monto"), 12},
                                          {COCU_DEBITO, QStringLiteral("Db."), 3},
                                          {col::TERC_NIT, QStringLiteral("Tercero"), 12},
                                          {col::PROY_COD, QStringLiteral("Proyecto"), 5},
                                          {col::CENT_COD, QStringLiteral("Centro"), 5}},
                                         {col::CUEN_COD}});
    m_afectar = new QLabel(this);
    m_afectar->setObjectName(QStringLiteral("cuentaAfectar"));
    m_base = new QLabel(this);
    m_base->setObjectName(QStringLiteral("cuentaBase"));
    // The two account-name labels go just before the layout's last item, only when the layout is a
    // box layout.
    if (auto *box = qobject_cast<QBoxLayout *>(layout())) {
        box->insertWidget(box->count() - 1, m_afectar);
        box->insertWidget(box->count() - 1, m_base);
    }
    // A new concept starts with one master row filled with the defaults of initRow.
    if (m_nuevo && set->rowCount() == 0) {
        const int row = set->appendRow();
        initRow(*set, row, false);
    }
    // Master edits go through revise.
    connect(set, &db::ClientDataSet::valueChanged, this, [this, set](int row, int column) { revise(set, row, column); });
    // Any earlier connection from the lines to this window is dropped before connecting, so each
    // edit reaches revise once.
    auto vigilaLineas = [this] {
        if (db::ClientDataSet *lines = currentDetail()) {
            disconnect(lines, &db::ClientDataSet::valueChanged, this, nullptr);
            connect(lines, &db::ClientDataSet::valueChanged, this,
                    [this, lines](int row, int column) { revise(lines, row, column); });
        }
    };
    vigilaLineas();
    // Moving to another line refreshes the account names shown.
    connect(detailGrid()->view()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { muestreNombres(); });
    muestreNombres();
}

// Builds the editor from the context's code (none for a new concept); when the stored concept is
// missing, the message is shown, the screen deleted and nullptr returned.
QWidget *Tfconcepto::create(ScreenContext &context, bool nuevo)
{
    auto *screen = new Tfconcepto(context, nuevo ? QString() : context.code);
    if (!screen->encontrado()) {
        context.dm.mostrar_error(QStringLiteral("No se encontró el concepto solicitado."));
        delete screen;
        return nullptr;
    }
    return screen;
}

void Tfconcepto::initRow(db::ClientDataSet &set, int row, bool detail)
{
    if (!detail) {
        // A ticked validity shows, and stores, January to December of the session's year.
        set.setValue(row, col::CONC_VENCE, QStringLiteral("N"));
        set.setValue(row, col::CONC_ANOINI, cnt().ano);
        set.setValue(row, col::CONC_MESINI, 0);
        set.setValue(row, col::CONC_ANOFIN, cnt().ano);
        set.setValue(row, col::CONC_MESFIN, 11);
        return;
    }
    // A new line takes the next item number, base FIN, debit flag N and zero percentage and
    // amount.
    set.setValue(row, COCU_ITEM, siguiente(set, COCU_ITEM));
    set.setValue(row, COCU_BASE, QStringLiteral("FIN"));
    set.setValue(row, COCU_DEBITO, QStringLiteral("N"));
    set.setValue(row, COCU_PORC, QVariant::fromValue(Money()));
    set.setValue(row, COCU_MONTO, QVariant::fromValue(Money()));
}

// Each account typed is checked as a voucher line's; a refused one is cleared. A third party
// and a centre must exist.
void Tfconcepto::revise(db::ClientDataSet *set, int row, int column)
{
    // setValue inside this method raises valueChanged again; the flag makes those nested calls
    // return at once. Out-of-range rows and columns are ignored too.
    if (m_revisando || row < 0 || column < 0 || column >= set->columnCount())
        return;
    const QString field = set->fields().at(column).name;
    const QString value = set->value(row, column).toString().trimmed();
    m_revisando = true;
    // Any of the three account fields, when filled, must pass valide_cuenta or it is cleared.
    if ((field == col::CUEN_COD || field == COCU_CUENTABASE || field == col::CONC_CTACIERRE) && !value.isEmpty() &&
        !cnt().valide_cuenta(value))
        set->setValue(row, column, QVariant());
    else if (field == col::TERC_NIT && !value.isEmpty() && ter().nom_tercero(value).isEmpty()) {
        dm().prompter().error(QStringLiteral("Tercero no encontrado."));
        set->setValue(row, column, QVariant());
    } else if ((field == col::PROY_COD || field == col::CENT_COD)) {
        const QString project = set->value(row, col::PROY_COD).toString().trimmed();
        const QString centre = set->value(row, col::CENT_COD).toString().trimmed();
        if (!project.isEmpty() && !centre.isEmpty() &&
            dm().kontavo()
                .scalar(QStringLiteral("select count(*) from CENTROS where PROY_COD = :P and CENT_COD = :C"),
                        {{QStringLiteral("P"), project}, {QStringLiteral("C"), centre}})
                    .toInt() == 0) {
            dm().prompter().error(QStringLiteral("Centro-subcentro no encontrado."));
            set->setValue(row, col::PROY_COD, QVariant());
            set->setValue(row, col::CENT_COD, QVariant());
        }
    }
    m_revisando = false;
    // Names are refreshed after every edit, cleared fields included.
    muestreNombres();
}

// Shows the names of both accounts of the current line; with no current line the labels show only
// their captions.
void Tfconcepto::muestreNombres()
{
    const db::ClientDataSet *lines = currentDetail();
    const int row = detailGrid()->currentRow();
    QString afectar, base;
    if (lines && row >= 0 && row < lines->rowCount()) {
        afectar = cnt().nom_cuenta(lines->value(row, col::CUEN_COD).toString().trimmed());
        base = cnt().nom_cuenta(lines->value(row, COCU_CUENTABASE).toString().trimmed());
    }
    m_afectar->setText(QStringLiteral("Cuenta afectar: ") + afectar);
    m_base->setText(QStringLiteral("Cuenta base: ") + base);
}

bool Tfconcepto::checkBatch()
{
    // Flags the user may type in lower case are stored as the procedure reads them.
    for (int r = 0; r < master()->rowCount(); ++r) {
        // Anything other than "S" is stored as "N": "s" becomes "S", while "si" or a blank becomes
        // "N". The line flags are only trimmed and upper-cased. Returns true in every case, so
        // nothing here stops a save.
        const QString vence = master()->value(r, col::CONC_VENCE).toString().trimmed().toUpper();
        master()->setValue(r, col::CONC_VENCE, vence == QStringLiteral("S") ? QStringLiteral("S") : QStringLiteral("N"));
        db::ClientDataSet *lines = master()->detail(r, QStringLiteral("LINEAS"));
        for (int l = 0; lines && l < lines->rowCount(); ++l) {
            lines->setValue(l, COCU_BASE, lines->value(l, COCU_BASE).toString().trimmed().toUpper());
            lines->setValue(l, COCU_DEBITO, lines->value(l, COCU_DEBITO).toString().trimmed().toUpper());
        }
    }
    return true;
}

// ---- an automatic entry and its concepts ----

Tfregistroauto::Tfregistroauto(const ScreenContext &context, const QString &codigo, QWidget *parent)
    : BatchEditor(context,
                  codigo.isEmpty() ? QStringLiteral("Nuevo Registro automático")
                                   : QStringLiteral("Modificar Registro automático"),
                  QStringLiteral("F2:Grabar"), QStringLiteral("Esc:Cancelar"), parent)
{
    setObjectName(codigo.isEmpty() ? QStringLiteral("Tfnvoautomatico") : QStringLiteral("Tfmodautomatico"));
    // The master is one REGISTRO_AUTOMATICO row; its lines are REGISTRO_CONCEPTOS rows, linked by
    // REAU_COD and ordered by RECO_ITEM.
    db::ClientDataSet *set =
        abra(dm(), QStringLiteral("select * from REGISTRO_AUTOMATICO where REAU_COD = :COD"),
             QStringLiteral("REGISTRO_AUTOMATICO"), codigo,
             {QStringLiteral("CONCEPTOS"),
              QStringLiteral("select * from REGISTRO_CONCEPTOS where REAU_COD = :REAU_COD order by RECO_ITEM"),
              QStringLiteral("REGISTRO_CONCEPTOS"),
              {},
              {{col::REAU_COD, col::REAU_COD}}});
    set->setObjectName(QStringLiteral("CRegistros"));
    // As with concepts: a new entry always counts as found, a stored one only if its row loaded.
    m_encontrado = codigo.isEmpty() || set->rowCount() > 0;
    setMaster(set, {QString(),
                    {{col::REAU_COD, QStringLiteral("Código:"), 6, !codigo.isEmpty()},
                     {col::REAU_NOM, QStringLiteral("Descripción:"), 40},
                     {col::TICO_COD, QStringLiteral("Tipo compr:"), 6},
                     {col::PRCO_PREF, QStringLiteral("Prefijo:"), 6}},
                    {col::REAU_COD}});
    setDetail(QStringLiteral("CONCEPTOS"),
              {QStringLiteral("Conceptos"),
               {{RECO_ITEM, QStringLiteral("Item"), 5, true}, {CONC_COD, QStringLiteral("Concepto"), 8}},
               {CONC_COD}});
    // A new entry starts with one blank master row; initRow sets nothing on the master.
    if (codigo.isEmpty() && set->rowCount() == 0)
        set->appendRow();
    // F8 picks a concept from the concept list for the current line.
    keys()->addKey(Qt::Key_F8, QStringLiteral("F8:Conceptos"), [this] { elijaConcepto(); });
}

QWidget *Tfregistroauto::create(ScreenContext &context, bool nuevo)
{
    auto *screen = new Tfregistroauto(context, nuevo ? QString() : context.code);
    if (!screen->encontrado()) {
        context.dm.mostrar_error(QStringLiteral("No se encontró el registro solicitado."));
        delete screen;
        return nullptr;
    }
    return screen;
}

void Tfregistroauto::initRow(db::ClientDataSet &set, int row, bool detail)
{
    // Only lines are numbered; the master row takes no defaults.
    if (detail)
        set.setValue(row, RECO_ITEM, siguiente(set, RECO_ITEM));
}

// The selected code is cleared before the list opens, so closing it without a choice leaves
// nothing to apply; it is cleared again after reading, so a later pick cannot reuse it.
// seleccion_modal is set only while the list runs.
void Tfregistroauto::elijaConcepto()
{
    cnt().codigo_seleccionado.clear();
    dm().seleccion_modal = true;
    dm().modo_mantenimiento = false;
    ScreenContext c = context();
    screens().exec(QString::fromLatin1(screens::ConceptosRegistro), c, this);
    dm().seleccion_modal = false;
    const QString code = cnt().codigo_seleccionado;
    cnt().codigo_seleccionado.clear();
    if (!code.isEmpty())
        pongaConcepto(code);
}

// The chosen concept fills the current line when that line has none; otherwise, or with no valid
// current line, a new numbered line is appended. A current line already holding a concept is left
// as is and a new line gets the code.
void Tfregistroauto::pongaConcepto(const QString &codigo)
{
    db::ClientDataSet *lines = currentDetail();
    if (!lines)
        return;
    int row = detailGrid()->currentRow();
    if (row < 0 || row >= lines->rowCount() || !lines->value(row, CONC_COD).toString().trimmed().isEmpty()) {
        row = lines->appendRow();
        initRow(*lines, row, true);
    }
    lines->setValue(row, CONC_COD, codigo);
    detailGrid()->setCurrentRow(row);
}

} // namespace kontavo::templates
