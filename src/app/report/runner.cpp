/*
 * Runs one report from a project file. ReportRunner holds the loaded project, a private copy of
 * the selected report, the string parameters and the bound row sources; parameters and connections
 * are keyed by lowercased name. The adjusters are thin handles onto the copy's page, bands and
 * items. Each checks the kind of element before changing it and throws ReportError otherwise. An
 * adjuster refers to the current copy, so it must not be used after selectReport, open or close
 * replace that copy. layout gathers all this state into a LayoutInput, and exportTo and print both
 * build on it.
 */
#include "app/report/runner.h"

#include "app/report/exports.h"
#include "app/report/painter.h"
#include "app/report/projectfile.h"
#include "app/report/reporterror.h"
#include "app/report/rowsource.h"
#include "app/core/installation.h"
#include "app/session/prompter.h"

#include <QDir>

namespace kontavo::report {

QString noDataMessage()
{
    return QStringLiteral("No hay datos que cumplan con los rangos indicados.");
}

QString projectPath(const Installation &installation, const QString &file)
{
    return QDir(installation.reportsFolder()).filePath(file);
}

void ItemAdjuster::setCaption(const QString &caption)
{
    if (m_item.kind != ItemKind::Text)
        throw ReportError(QStringLiteral("\"%1\" no es un texto fijo: su título no se puede cambiar.").arg(m_item.name));
    m_item.caption = caption;
}

void ItemAdjuster::clearDataField()
{
    if (!m_item.isData())
        throw ReportError(QStringLiteral("\"%1\" no muestra datos: no tiene campo que vaciar.").arg(m_item.name));
    // The field is flagged as cleared, not erased from the item.
    m_item.dataCleared = true;
}

void BandAdjuster::setGroupKey(const QString &column)
{
    if (!m_band.isGroup())
        throw ReportError(QStringLiteral("La banda \"%1\" no es de grupo.").arg(m_band.name));
    // Surrounding spaces are dropped; the empty key that clearGroupKey passes is what stops the
    // band from grouping.
    m_band.groupKey = column.trimmed();
}

void PageAdjuster::setMargins(double left, double top, double right, double bottom)
{
    // Zero margins are allowed. One negative value rejects the whole call, and none of the four
    // margins is changed.
    if (left < 0 || top < 0 || right < 0 || bottom < 0)
        throw ReportError(QStringLiteral("Márgenes no válidas para \"%1\".").arg(m_report.page.name));
    m_report.page.marginLeft = left;
    m_report.page.marginTop = top;
    m_report.page.marginRight = right;
    m_report.page.marginBottom = bottom;
}

void PageAdjuster::setPaper(const QString &sizeName)
{
    if (!PageSetup::paperSize(sizeName, &m_report.page.paperWidth, &m_report.page.paperHeight))
        throw ReportError(QStringLiteral("Tamaño de papel desconocido \"%1\".").arg(sizeName));
    // The size name is stored only once paperSize has recognised it.
    m_report.page.sizeName = sizeName;
}

BandAdjuster PageAdjuster::band(const QString &name)
{
    Band *band = m_report.findBand(name);
    if (!band)
        throw ReportError(QStringLiteral("El informe \"%1\" no tiene la banda \"%2\".").arg(m_report.name, name));
    return BandAdjuster(*band);
}

ItemAdjuster PageAdjuster::text(const QString &name)
{
    Item *item = m_report.findItem(name);
    if (!item)
        throw ReportError(QStringLiteral("El informe \"%1\" no tiene el elemento \"%2\".").arg(m_report.name, name));
    return ItemAdjuster(*item);
}

ReportRunner::ReportRunner(Prompter &prompter) : m_prompter(prompter) {}

ReportRunner::~ReportRunner() = default;

void ReportRunner::open(const QString &path)
{
    // Closing first means a loadProject that throws leaves the runner closed, with nothing left
    // over from the previous project.
    close();
    m_project = std::make_unique<Project>(loadProject(path));
}

void ReportRunner::close()
{
    m_project.reset();
    m_report.reset();
    m_parameters.clear();
    // Bindings and parameters are dropped with the project, so none carries over to the next one
    // opened.
    m_connections.clear();
}

const Project &ReportRunner::project() const
{
    if (!m_project)
        throw ReportError(QStringLiteral("No hay un proyecto de informes abierto."));
    return *m_project;
}

void ReportRunner::setParameter(const QString &name, const QString &value)
{
    // Lowercased keys make parameter names ignore case; setting the same name again replaces the
    // earlier value.
    m_parameters.insert(name.toLower(), value);
}

QString ReportRunner::parameter(const QString &name) const
{
    return m_parameters.value(name.toLower());
}

void ReportRunner::selectReport(const QString &name)
{
    const Report *found = project().findReport(name);
    // project() has already thrown if nothing is open, so m_project is non-null here.
    if (!found)
        throw ReportError(QStringLiteral("El proyecto \"%1\" no tiene el informe \"%2\".").arg(m_project->path, name));
    // A copy: adjustments last for this run, the project stays as it was read.
    m_report = std::make_unique<Report>(*found);
}

const Report &ReportRunner::report() const
{
    // The const_cast lets this share selected()'s check and message; selected() does not modify
    // the runner.
    return const_cast<ReportRunner *>(this)->selected();
}

Report &ReportRunner::selected()
{
    if (!m_report)
        throw ReportError(QStringLiteral("No hay un informe seleccionado."));
    return *m_report;
}

PageAdjuster ReportRunner::page(const QString &name)
{
    Report &report = selected();
    // A report has a single page, so the name only has to match it, ignoring case.
    if (!sameName(report.page.name, name))
        throw ReportError(QStringLiteral("El informe \"%1\" no tiene la página \"%2\" (su página es \"%3\").")
                              .arg(report.name, name, report.page.name));
    return PageAdjuster(report);
}

void ReportRunner::bind(const QString &connection, std::shared_ptr<const RowSource> rows)
{
    // Binding the same name again replaces the earlier source.
    m_connections.insert(connection.toLower(), std::move(rows));
}

void ReportRunner::bind(const QString &connection, db::ClientDataSet &dataSet)
{
    bind(connection, std::make_shared<DataSetRows>(dataSet));
}

std::optional<Document> ReportRunner::layout()
{
    const Report &report = selected();
    LayoutInput input;
    input.report = &report;
    input.numbers = project().numbers;
    input.parameters = m_parameters;
    input.now = m_now.isValid() ? m_now : QDateTime::currentDateTime();
    // Only raw pointers are passed on; the shared pointers in m_connections keep the sources alive
    // while layoutReport runs.
    for (auto it = m_connections.begin(); it != m_connections.end(); ++it)
        input.connections.insert(it.key(), it.value().get());
    const RowSource *main = input.connections.value(report.connection.toLower());
    // When the report's connection has no binding, main is null; the empty check is then skipped
    // and layout still runs.
    if (m_checkEmpty && main && main->rowCount() == 0) {
        m_prompter.information(noDataMessage());
        return std::nullopt;
    }
    return layoutReport(input);
}

bool ReportRunner::exportTo(const QString &path, FileFormat format, const PageSelection &pages)
{
    const std::optional<Document> document = layout();
    if (!document)
        return false;
    writeDocument(*document, path, format, pages);
    return true;
}

bool ReportRunner::print(QPagedPaintDevice &device, const PageSelection &pages)
{
    const std::optional<Document> document = layout();
    if (!document)
        return false;
    paintDocument(*document, device, pages.pagesOf(document->pageCount()));
    return true;
}

} // namespace kontavo::report
