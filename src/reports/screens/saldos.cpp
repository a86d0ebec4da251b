/*
 * Month balance inquiries by third party, by project and centre, by a centre's third parties and
 * by article, all built on SaldosMes over MonthInquiry. Each screen takes the account left in the
 * session's consulta fields, plus the project and centre for a centre's third parties, and clears
 * those fields. It then queries a ConsultaSaldos for the period bar's year and month. F8 writes
 * the current row's keys back into the same session fields and then opens the ledger, so these
 * fields carry values from one screen to the next. Clicking a column header re-sorts through the
 * query, not through the grid.
 */
#include "reports/screens/saldos.h"

#include "app/db/connection.h"
#include "app/db/dberror.h"
#include "app/forms/keybar.h"
#include "app/grid/datagrid.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "app/session/dmter.h"
#include "app/ui/screens.h"
#include "reports/screens/auxiliarmes.h"
#include "reports/screens/balanceprueba.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>

#include <cmath>

namespace kontavo::reports {

namespace {

using forms::ColumnSpec;
using Kind = forms::ColumnSpec::Kind;
using Por = ConsultaSaldos::Por;

// Captions are decoded as UTF-8 so accented text such as "Débitos" displays correctly; field names
// are plain Latin-1.
ColumnSpec c(const char *field, const char *caption, int width, Kind kind = Kind::Text)
{
    return ColumnSpec{QString::fromLatin1(field), QString::fromUtf8(caption), kind, width};
}

// The four amount columns are shared by the third-party and centre screens. Their field names
// match the footerSums that inquiry sets up.
QVector<ColumnSpec> montos()
{
    return {c("INICIAL", "Saldo inicial", 15, Kind::Amount), c("DEBITOS", "Débitos", 15, Kind::Amount),
            c("CREDITOS", "Créditos", 15, Kind::Amount), c("FINAL", "Saldo final", 15, Kind::Amount)};
}

forms::MonthInquirySpec inquiry(const QString &title, const QString &objectName, QVector<ColumnSpec> cols,
                             const QString &keyField, const QString &exportName, bool niif)
{
    forms::MonthInquirySpec s;
    s.title = title;
    s.objectName = objectName;
    s.columns = std::move(cols);
    s.footerSums = {QStringLiteral("INICIAL"), QStringLiteral("DEBITOS"), QStringLiteral("CREDITOS"),
                    QStringLiteral("FINAL")};
    s.keyField = keyField;
    s.exportName = exportName;
    // The spreadsheet sheet takes the same name as the export.
    s.xlsxSheet = exportName;
    s.niif = niif;
    return s;
}

// Reading the hand-off fields clears them, so their values serve only the screen being built. The
// project and centre are read and cleared only when centro is true; otherwise they are left as
// they were.
ConsultaSaldos consultaDe(Tfdmcnt &cnt, Por por, bool niif, bool centro)
{
    ConsultaSaldos q;
    q.por = por;
    q.niif = niif;
    q.cuenta = cnt.cuenta_consulta.trimmed();
    cnt.cuenta_consulta.clear();
    if (centro) {
        q.proyecto = cnt.proyecto_consulta.trimmed();
        q.centro = cnt.centro_consulta.trimmed();
        cnt.proyecto_consulta.clear();
        cnt.centro_consulta.clear();
    }
    return q;
}

} // namespace

SaldosMes::SaldosMes(const ScreenContext &context, forms::MonthInquirySpec desc, ConsultaSaldos q)
    : MonthInquiry(context, std::move(desc)), m_consulta(std::move(q))
{
    // The grid's own sorting is turned off. A header click is mapped to its column's field, and
    // ordene sorts through the query instead. The bounds check ignores clicks on sections outside
    // the described columns.
    grid()->setSortable(false);
    connect(grid()->view()->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (column >= 0 && column < description().columns.size())
            ordene(description().columns.at(column).field);
    });
    // In NIIF mode the header shows the account's NIIF name; otherwise it shows the plain name.
    addHeader(QStringLiteral("Cuenta:"), m_consulta.cuenta,
              description().niif ? cnt().nom_cuenta_niif(m_consulta.cuenta) : cnt().nom_cuenta(m_consulta.cuenta));
}

void SaldosMes::agregueTeclas()
{
    // F8 does nothing when no row is current.
    keys()->addKey(Qt::Key_F8, QStringLiteral("F8:Auxiliar"), [this] {
        if (grid()->currentRow() >= 0)
            drillDown(grid()->currentRow());
    });
}

void SaldosMes::ordene(const QString &columna)
{
    // Columns that the query cannot order by are ignored, and no reload takes place.
    if (!m_consulta.columnas().contains(columna))
        return;
    m_consulta.orden = columna;
    reload();
}

db::ProcedureQuery SaldosMes::query() const
{
    // The query works on a copy, so the period bar's year and one-based month go into the
    // statement without changing m_consulta.
    ConsultaSaldos q = m_consulta;
    q.ano = periodBar()->year();
    q.mes = periodBar()->period() + 1;
    return q.sentencia(dm().kontavo());
}

// The balances are reloaded each time the screen is activated.
void SaldosMes::activated()
{
    reload();
}

void SaldosMes::drillDown(int row)
{
    // The user hears a beep when the row cannot open a ledger.
    if (!abraAuxiliar(row))
        dm().prompter().beep();
}

// --- by third party ---

Tfsaldoterc::Tfsaldoterc(const ScreenContext &context, bool niif)
    : SaldosMes(context,
                inquiry(niif ? QStringLiteral("Saldos por tercero en NIIF") : QStringLiteral("Saldos por tercero"),
                     niif ? QStringLiteral("Tfsaldotercniif") : QStringLiteral("Tfsaldoterc"),
                     QVector<ColumnSpec>{c("CODIGO", "NIT", 14), c("DV", "DV", 3), c("NOMBRE", "Nombre", 40)} + montos(),
                     QStringLiteral("CODIGO"), QStringLiteral("SaldoTerc"), niif),
                consultaDe(context.cnt, Por::Tercero, niif, false))
{
    // Key order on the bar: F8, a stretch, then Esc at the far end.
    agregueTeclas();
    keys()->addStretch();
    keys()->addKey(Qt::Key_Escape, QStringLiteral("Esc:Cancelar"), [this] { closeScreen(); });
    reload();
}

bool Tfsaldoterc::abraAuxiliar(int row)
{
    const QString nit = rows()->text(row, QStringLiteral("CODIGO")).trimmed();
    // A row with no NIT opens nothing, and drillDown beeps.
    if (nit.isEmpty())
        return false;
    // The third-party ledger picks up the account and NIT from the session fields written here.
    cnt().cuenta_consulta = m_consulta.cuenta;
    ter().nit_consulta = nit;
    return openScreen(description().niif ? screens::ConsultaAuxiliarTerceroNiif : screens::ConsultaAuxiliarTercero);
}

// --- by project and centre ---

Tfsaldocentro::Tfsaldocentro(const ScreenContext &context, bool niif)
    : SaldosMes(context,
                inquiry(niif ? QStringLiteral("Saldos por centro NIIF") : QStringLiteral("Saldos por centro"),
                     niif ? QStringLiteral("Tfsaldocentroniif") : QStringLiteral("Tfsaldocentro"),
                     QVector<ColumnSpec>{c("PROYECTO", "Centro", 6), c("CENTRO", "Subc.", 6), c("NOMBRE", "Nombre", 30)} +
                         montos(),
                     QStringLiteral("LLAVE"), QStringLiteral("SaldoCentro"), niif),
                consultaDe(context.cnt, Por::Centro, niif, false))
{
    // Besides F8, the centre screen adds F5, which opens the third-party balances of the current
    // project and centre.
    agregueTeclas();
    keys()->addKey(Qt::Key_F5, QStringLiteral("F5:Saldo terceros"), [this] { saldoTerceros(); });
    keys()->addStretch();
    keys()->addKey(Qt::Key_Escape, QStringLiteral("Esc:Cancelar"), [this] { closeScreen(); });
    reload();
}

bool Tfsaldocentro::abraAuxiliar(int row)
{
    // This drill-down does not check for empty codes. The project and centre are passed to the
    // centre ledger as read from the row.
    const QString proyecto = rows()->text(row, QStringLiteral("PROYECTO")).trimmed();
    const QString centro = rows()->text(row, QStringLiteral("CENTRO")).trimmed();
    cnt().cuenta_consulta = m_consulta.cuenta;
    cnt().proyecto_consulta = proyecto;
    cnt().centro_consulta = centro;
    return openScreen(description().niif ? screens::ConsultaAuxiliarCentroNiif : screens::ConsultaAuxiliarCentro);
}

// Returns false when no row is current. Otherwise it writes the account, project and centre that
// Tfsaldotercent's consultaDe reads with centro true.
bool Tfsaldocentro::saldoTerceros()
{
    const int row = grid()->currentRow();
    if (row < 0)
        return false;
    cnt().cuenta_consulta = m_consulta.cuenta;
    cnt().proyecto_consulta = rows()->text(row, QStringLiteral("PROYECTO")).trimmed();
    cnt().centro_consulta = rows()->text(row, QStringLiteral("CENTRO")).trimmed();
    return openScreen(description().niif ? screens::SaldosCentroTerceroNiif : screens::SaldosCentroTercero);
}

// --- a centre's third parties ---

Tfsaldotercent::Tfsaldotercent(const ScreenContext &context, bool niif)
    : SaldosMes(context,
                inquiry(niif ? QStringLiteral("Saldos centro por tercero NIIF") : QStringLiteral("Saldos centro por tercero"),
                     niif ? QStringLiteral("Tfsaldotercentniif") : QStringLiteral("Tfsaldotercent"),
                     QVector<ColumnSpec>{c("CODIGO", "NIT", 14), c("NOMBRE", "Nombre", 40)} + montos(),
                     QStringLiteral("CODIGO"), QStringLiteral("SaldoTerc"), niif),
                consultaDe(context.cnt, Por::CentroTercero, niif, true))
{
    // The extra headers show the project and centre that were read from the session, with names
    // looked up through cnt.
    addHeader(QStringLiteral("Centro:"), m_consulta.proyecto, cnt().nom_centro(m_consulta.proyecto));
    addHeader(QStringLiteral("Subc.:"), m_consulta.centro, cnt().nom_subcentro(m_consulta.proyecto, m_consulta.centro));
    agregueTeclas();
    keys()->addStretch();
    keys()->addKey(Qt::Key_Escape, QStringLiteral("Esc:Cancelar"), [this] { closeScreen(); });
    reload();
}

bool Tfsaldotercent::abraAuxiliar(int row)
{
    const QString nit = rows()->text(row, QStringLiteral("CODIGO")).trimmed();
    if (nit.isEmpty())
        return false;
    cnt().cuenta_consulta = m_consulta.cuenta;
    ter().nit_consulta = nit;
    return openScreen(description().niif ? screens::ConsultaAuxiliarTerceroNiif : screens::ConsultaAuxiliarTercero);
}

// --- by article ---

QWidget *Tfsaldoartc::create(ScreenContext &context)
{
    // Checks the account's type before building the screen. Only the second selected column,
    // CUEN_TIPO, is used.
    const QString cuenta = context.cnt.cuenta_consulta.trimmed();
    QString tipo;
    try {
        const db::QueryResult r =
            context.dm.kontavo().select(QStringLiteral("select CUEN_NOM, CUEN_TIPO from CUENTAS where CUEN_COD = :C"),
                                        {{QStringLiteral("C"), cuenta}});
        if (!r.rows.isEmpty())
            tipo = r.rows.first().value(1).toString().trimmed();
    } catch (const db::DbError &error) {
        // On a database error the account hand-off is cleared here, because no constructor will
        // run to consume it.
        context.dm.ManejarError(nullptr, error);
        context.cnt.cuenta_consulta.clear();
        return nullptr;
    }
    // Only accounts of type "I" continue. An account that does not exist leaves the type empty and
    // gets the same error message.
    if (tipo != QStringLiteral("I")) {
        context.cnt.cuenta_consulta.clear();
        context.dm.prompter().error(QStringLiteral("La cuenta especificada no es de inventario."));
        return nullptr;
    }
    // The constructor's consultaDe then reads the account and clears it.
    return new Tfsaldoartc(context);
}

Tfsaldoartc::Tfsaldoartc(const ScreenContext &context)
    : SaldosMes(context,
                [] {
                    forms::MonthInquirySpec s = inquiry(
                        QStringLiteral("Saldos por artículo"), QStringLiteral("Tfsaldoartc"),
                        {c("CODIGO", "Artículo", 12), c("NOMBRE", "Descripción", 30), c("INICIAL", "S. Inicial", 14, Kind::Amount),
                         c("DEBITOS", "Débitos", 14, Kind::Amount), c("CREDITOS", "Céditos", 14, Kind::Amount),
                         c("FINAL", "S. Final", 14, Kind::Amount)},
                        QStringLiteral("CODIGO"), QStringLiteral("SaldoArti"), false);
                    // The period bar is read-only, so this screen cannot change the period.
                    s.periodMode = forms::PeriodBar::Mode::ReadOnly;
                    return s;
                }(),
                consultaDe(context.cnt, Por::Articulo, false, false))
{
    agregueTeclas();
    keys()->addStretch();
    keys()->addKey(Qt::Key_Escape, QStringLiteral("Esc:Cancelar"), [this] { closeScreen(); });
    reload();
}

bool Tfsaldoartc::abraAuxiliar(int row)
{
    const QString articulo = rows()->text(row, QStringLiteral("CODIGO")).trimmed();
    if (articulo.isEmpty())
        return false;
    cnt().cuenta_consulta = m_consulta.cuenta;
    cnt().articulo_consulta = articulo;
    return openScreen(screens::ConsultaAuxiliarArticulo);
}

// Placed like the ledger by article, at its own size.
void Tfsaldoartc::placeWindow()
{
    // Inside an MDI area the subwindow is moved and resized; otherwise the widget itself is. For
    // example, a 1200×700 viewport gives x = ceil((1200−676−125)/2) = 200 and y =
    // ceil((700−273−120)/2) = 154.
    QWidget *w = subWindow() ? static_cast<QWidget *>(subWindow()) : this;
    w->resize(676, 273);
    const QSize area = mdi().viewport()->size();
    w->move(int(std::ceil((area.width() - 676 - 125) / 2.0)), int(std::ceil((area.height() - 273 - 120) / 2.0)));
}

void registreSaldos(ScreenRegistry &registry)
{
    // Every factory here builds its screen directly, except the one for articles.
    registry.registerScreen(screens::BalancePrueba, [](ScreenContext &c) { return new Tfbalanceprueba(c); });
    registry.registerScreen(screens::SaldosTercero, [](ScreenContext &c) { return new Tfsaldoterc(c); });
    registry.registerScreen(screens::SaldosTerceroNiif, [](ScreenContext &c) { return new Tfsaldotercniif(c); });
    registry.registerScreen(screens::SaldosCentro, [](ScreenContext &c) { return new Tfsaldocentro(c); });
    registry.registerScreen(screens::SaldosCentroNiif, [](ScreenContext &c) { return new Tfsaldocentroniif(c); });
    registry.registerScreen(screens::SaldosCentroTercero, [](ScreenContext &c) { return new Tfsaldotercent(c); });
    registry.registerScreen(screens::SaldosCentroTerceroNiif,
                            [](ScreenContext &c) { return new Tfsaldotercentniif(c); });
    // The article balances go through create, which may return null after showing an error.
    registry.registerScreen(screens::SaldosArticulo, [](ScreenContext &c) { return Tfsaldoartc::create(c); });
}

} // namespace kontavo::reports
