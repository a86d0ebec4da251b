/*
 * Implements the statutory chart list ("puc" rows of one chart type) and the parsing of the
 * chart-type setting. create reads that setting and opens the list only for type 1. Enter hands
 * the code back through cnt().codigo_seleccionado. F11 instead runs CREE_CUENTA_PUC for every
 * selected row inside one transaction and closes the screen when all of them succeed.
 */
#include "catalog/cuentas/puc.h"

#include "app/db/connection.h"
#include "app/db/dberror.h"
#include "app/db/transaction.h"
#include "app/db/statement.h"
#include "app/grid/datagrid.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"

#include <QPushButton>

namespace kontavo::catalog {

// The value is trimmed and uppercased before comparing, so " comercial " gives 1. An empty
// setting, or any unknown one, gives 5.
int tipoPuc(const QString &setting)
{
    const QString s = setting.trimmed().toUpper();
    if (s == u"COMERCIAL")
        return 1;
    if (s == u"OFICIAL")
        return 2;
    if (s == u"COOPERATIVO")
        return 3;
    if (s == u"SERVICIOSP")
        return 4;
    return 5;
}

namespace {

forms::CatalogListSpec desc(int chartType)
{
    using Kind = forms::ColumnSpec::Kind;
    forms::CatalogListSpec s;
    s.title = QStringLiteral("Plan Unico de Cuentas");
    // :TIPO is bound from chartType, so the list shows only one chart type.
    s.query.baseStatement = QStringLiteral("select * from puc where tipu_cod = :TIPO ");
    s.query.baseParams = {{QStringLiteral("TIPO"), chartType}};
    s.query.searchFields = {QStringLiteral("puc_cod"), QStringLiteral("puc_nom")};
    s.query.foldCase = false;
    s.searchCaptions = {QStringLiteral("Código"), QStringLiteral("Nombre")};
    s.defaultSearchField = 1;
    s.offerInactive = false;
    s.fontsByCodeLength = true;
    s.codeField = QStringLiteral("PUC_COD");
    s.columns = {{QStringLiteral("PUC_COD"), QStringLiteral("Código"), Kind::Text, 12},
                 {QStringLiteral("PUC_NOM"), QStringLiteral("Nombre de la cuenta"), Kind::Text, 50},
                 {QStringLiteral("PUC_TERC"), QStringLiteral("Terc"), Kind::Check, 5},
                 {QStringLiteral("PUC_RETEN"), QStringLiteral("Reten"), Kind::Check, 5},
                 {QStringLiteral("PUC_CTAAJUS"), QStringLiteral("Cta.Ajuste"), Kind::Text, 10},
                 {QStringLiteral("PUC_CTACORR"), QStringLiteral("Cta.Correc"), Kind::Text, 10},
                 {QStringLiteral("PUC_AJDB"), QStringLiteral("Aj. D/C"), Kind::Text, 6}};
    s.exportName = QStringLiteral("PUC");
    s.searchAsYouType = false;
    s.selectCaption = QStringLiteral("Enter:Selecciona");
    s.exitCaption = QStringLiteral("Esc:Salirr");
    return s;
}

} // namespace

Tfpuc::Tfpuc(const ScreenContext &context, int chartType, QWidget *parent)
    : forms::CatalogList(context, desc(chartType), parent)
{
    setObjectName(QStringLiteral("Tfpuc"));
    addKey(Qt::Key_F11, QStringLiteral("Crear Seleccionados"), [this] { crearSeleccionados(); });
    grid()->setSortable(true); // a click on a title orders by that column
    // Opened straight from the main window there is nobody to hand a row to.
    selectButton()->setVisible(modalSelection());
}

QWidget *Tfpuc::create(ScreenContext &context)
{
    // The type comes from the setting "TIPO DE PUC A UTILIZAR" in the CONTABILIDAD / GENERAL
    // section of the configuration.
    const int type = tipoPuc(context.dm.configValue(QStringLiteral("CONTABILIDAD"), QStringLiteral("GENERAL"),
                                                    QStringLiteral("TIPO DE PUC A UTILIZAR")));
    // Any type other than 1, including 5 for an unknown setting, shows the message and returns
    // null.
    if (type != 1) {
        context.dm.prompter().information(
            QStringLiteral("Esta instalación trae solamente el PUC comercial; el tipo de PUC configurado en \"TIPO DE PUC A "
                           "UTILIZAR\" no está disponible."));
        return nullptr;
    }
    return new Tfpuc(context, type);
}

void Tfpuc::crearSeleccionados()
{
    const QVector<int> rows = grid()->selectedRows();
    if (rows.isEmpty())
        return;
    try {
        // All of them or none: a refusal half-way leaves the chart as it was.
        db::Transaction transaction(dm().kontavo());
        // One statement is prepared once and rebound for each row.
        db::Statement create(dm().kontavo(), QStringLiteral("execute procedure CREE_CUENTA_PUC(:CUENTA)"));
        for (int row : rows) {
            // this-> is needed because the local vector named rows hides the member function
            // rows().
            create.bind(QStringLiteral("CUENTA"), this->rows().text(row, QStringLiteral("PUC_COD")));
            create.execute(transaction);
        }
        transaction.commit();
    } catch (const db::DbError &e) {
        // On an error the message is shown and the screen stays open, so the selection can be
        // adjusted and tried again.
        dm().ManejarError(nullptr, e);
        return;
    }
    closeScreen();
}

void Tfpuc::handBack(const QString &code)
{
    // Only the code is handed back. No chart flag is set here, unlike the account lists.
    cnt().codigo_seleccionado = code;
}

} // namespace kontavo::catalog
