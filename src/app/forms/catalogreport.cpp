/*
 * Fits the range report form to one catalogue range of codes. rangeSpec turns the catalogue
 * description into the form's description, and makeRun creates a run whose rows come from the
 * subclass's rows(range) when the run executes. A code chosen in the lookup list comes back
 * through cnt().codigo_seleccionado, which is read once and then cleared.
 */
#include "app/forms/catalogreport.h"

#include "app/session/dmcnt.h"

namespace kontavo::forms {

namespace {

RangeField catalogField()
{
    RangeField f;
    f.caption = QStringLiteral("&Desde:");
    f.emptyFrom = QStringLiteral("0");
    f.emptyTo = QStringLiteral("ZZ");
    return f;
}

RangeFormSpec rangeSpec(const CatalogReportSpec &c)
{
    RangeFormSpec s;
    s.title = c.title;
    // A single "Desde:" range is used unless the description supplies its own fields.
    s.fields = c.fields.isEmpty() ? QVector<RangeField>{catalogField()} : c.fields;
    s.orderCaptions = c.orderCaptions;
    s.exportName = c.exportName;
    s.exportRight = c.exportRight;
    // A catalogue form stays open after a range with nothing in it, to try another.
    s.closeAfterEveryRun = false;
    return s;
}

} // namespace

CatalogRange CatalogRange::normalised(QString from, QString to, int order)
{
    // Uses the same field rules as the form, so callers get the same bounds the form would
    // produce.
    const QPair<QString, QString> r = RangeValues::normalised(catalogField(), std::move(from), std::move(to));
    return CatalogRange{r.first, r.second, order};
}

CatalogReportForm::CatalogReportForm(const ScreenContext &context, CatalogReportSpec desc, QWidget *parent)
    : RangeReportForm(context, rangeSpec(desc), parent), m_catalog(std::move(desc))
{
}

QString CatalogReportForm::defaultTitle(const CatalogRange &range) const
{
    // Example: order caption Código with the range 1 to 5 gives "Orden:Código:1...5". An order
    // outside the captions gives an empty caption.
    return QStringLiteral("Orden:") + m_catalog.orderCaptions.value(range.order) + u':' + range.from +
           QStringLiteral("...") + range.to;
}

QString CatalogReportForm::takeChosenCode()
{
    const QString code = cnt().codigo_seleccionado;
    // Clearing it means the same chosen code is not filled in again by a later double click.
    cnt().codigo_seleccionado.clear();
    return code;
}

std::optional<RangeRun> CatalogReportForm::makeRun(const RangeValues &values, bool)
{
    // The forExport flag is ignored, so printing and exporting use the same run.
    const CatalogRange range{values.from(QString()), values.to(QString()), values.order};
    RangeRun run;
    // The range is captured by value, but this is captured as a pointer, so the form must still
    // exist when the run reads its rows.
    run.rows = [this, range] { return rows(range); };
    run.title = values.title.isEmpty() ? defaultTitle(range) : values.title;
    run.project = m_catalog.project;
    run.report = reportName();
    run.connection = m_catalog.connection;
    return run;
}

} // namespace kontavo::forms
