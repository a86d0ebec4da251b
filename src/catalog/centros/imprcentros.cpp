/*
 * Sets up the printable cost-centre catalogue on CatalogReportForm. reportSpec names the report
 * project, connection, export name and export right. The constructor hides every group box, so no
 * range or order is asked for, and makes Enter in the title print. rows reads projects joined with
 * their centres, ordered by project and then centre.
 */
#include "catalog/centros/imprcentros.h"

#include "app/session/dm.h"
#include "catalog/centros/columnas.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QShortcut>

namespace kontavo::catalog {

namespace {

forms::CatalogReportSpec reportSpec()
{
    forms::CatalogReportSpec s;
    s.title = QStringLiteral("Imprimir catálogo de centros de costos");
    s.project = QStringLiteral("catalogos.rav");
    s.connection = QStringLiteral("RCatacentros");
    s.exportName = QStringLiteral("Catacentros");
    s.exportRight = Tfimprcentros::kOpcionExportar;
    return s;
}

} // namespace

Tfimprcentros::Tfimprcentros(const ScreenContext &context, QWidget *parent)
    : CatalogReportForm(context, reportSpec(), parent)
{
    // The whole catalogue, always: no range and no order to ask for.
    for (QGroupBox *box : findChildren<QGroupBox *>())
        box->hide();
    titleBox()->setText(QStringLiteral("Proyectos y centros de costo"));
    connect(titleBox(), &QLineEdit::returnPressed, this, [this] { print(); });
    setFocusProxy(titleBox());
}

QString Tfimprcentros::defaultTitle(const forms::CatalogRange &) const
{
    return QStringLiteral("Proyectos y centros de costo");
}

// The range is ignored, and the inner join leaves out projects that have no centres.
db::QueryResult Tfimprcentros::rows(const forms::CatalogRange &)
{
    return dm().kontavo().select(
        QStringLiteral("select p.proy_cod, proy_nom, cent_cod, cent_nom from proyectos p, "
                       "centros c where p.proy_cod = c.proy_cod order by p.proy_cod, cent_cod"));
}

// Headings for the four selected columns when exporting.
QVector<forms::ColumnSpec> Tfimprcentros::exportColumns() const
{
    return {{col::PROY_COD, QStringLiteral("Proyecto")},
            {col::PROY_NOM, QStringLiteral("Nombre del proyecto")},
            {col::CENT_COD, QStringLiteral("Centro")},
            {col::CENT_NOM, QStringLiteral("Nombre del centro")}};
}

} // namespace kontavo::catalog
