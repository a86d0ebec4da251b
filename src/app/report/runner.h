#pragma once

#include "app/report/layout.h"
#include "app/report/model.h"
#include "app/report/printoptions.h"

#include <QDateTime>
#include <QHash>

#include <memory>
#include <optional>

class QPagedPaintDevice;

namespace kontavo {
class Installation;
class Prompter;
}
namespace kontavo::db {
class ClientDataSet;
}

namespace kontavo::report {

class RowSource;

// The message of a run whose main connection has no rows.
QString noDataMessage();

// Where an installation keeps a project: <installation>/contabilidad/Reportes/<file>.
QString projectPath(const Installation &installation, const QString &file);

class ItemAdjuster
{
public:
    explicit ItemAdjuster(Item &item) : m_item(item) {}
    // A fixed text's caption; throws ReportError for a data item.
    void setCaption(const QString &caption);
    // The data item prints nothing from now on; throws ReportError for a fixed text.
    void clearDataField();

private:
    Item &m_item;
};

class BandAdjuster
{
public:
    explicit BandAdjuster(Band &band) : m_band(band) {}
    // Throws ReportError on a band that is not a group header or footer.
    void setGroupKey(const QString &column);
    // The band stops grouping and is no longer printed.
    void clearGroupKey() { setGroupKey(QString()); }

private:
    Band &m_band;
};

// The page of the selected report ("<report>.Page1") and, through it, its bands and texts.
class PageAdjuster
{
public:
    explicit PageAdjuster(Report &report) : m_report(report) {}
    void setLandscape(bool landscape) { m_report.page.landscape = landscape; }
    void setMargins(double left, double top, double right, double bottom);
    void setPaper(const QString &sizeName);
    BandAdjuster band(const QString &name);
    ItemAdjuster text(const QString &name);

private:
    Report &m_report;
};

// One run of a report, in the order screens make it: open the project, set the string
// parameters, select a report, adjust its page, bands and texts, bind the data connections,
// then lay out and print or write. Errors (a missing project, an unknown name) throw
// ReportError; an empty main connection is told through the prompter and prints nothing.
class ReportRunner
{
public:
    explicit ReportRunner(Prompter &prompter);
    ~ReportRunner();

    void open(const QString &path);
    void close();
    bool isOpen() const { return m_project != nullptr; }
    const Project &project() const;

    void setParameter(const QString &name, const QString &value);
    QString parameter(const QString &name) const;

    void selectReport(const QString &name);
    bool hasReport() const { return m_report != nullptr; }
    // The selected report, as adjusted so far.
    const Report &report() const;
    PageAdjuster page(const QString &name);

    void bind(const QString &connection, std::shared_ptr<const RowSource> rows);
    // Every packet of the dataset is fetched; the dataset must outlive the run.
    void bind(const QString &connection, db::ClientDataSet &dataSet);

    // Off for the screens that print even without rows (one page with headers and zero totals).
    void setCheckEmpty(bool check) { m_checkEmpty = check; }

    // The date and time printed by "now" items; the moment of the run when not set.
    void setClock(const QDateTime &now) { m_now = now; }

    // The report on pages; nothing (after the message) when the main connection is empty.
    std::optional<Document> layout();
    // Lay out and write or draw; false when there was nothing to print.
    bool exportTo(const QString &path, FileFormat format, const PageSelection &pages = {});
    bool print(QPagedPaintDevice &device, const PageSelection &pages = {});

private:
    Report &selected();

    Prompter &m_prompter;
    std::unique_ptr<Project> m_project;
    std::unique_ptr<Report> m_report;
    QHash<QString, QString> m_parameters;
    QHash<QString, std::shared_ptr<const RowSource>> m_connections;
    QDateTime m_now;
    bool m_checkEmpty = true;
};

} // namespace kontavo::report
