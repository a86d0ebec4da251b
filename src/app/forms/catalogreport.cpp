#include "app/forms/catalogreport.h"

#include "app/db/dberror.h"
#include "app/grid/datagrid.h"
#include "app/report/reporterror.h"
#include "app/report/rowsource.h"
#include "app/report/runner.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kontavo::forms {

CatalogRange CatalogRange::normalised(QString from, QString to, int order)
{
    from = from.trimmed();
    to = to.trimmed();
    if (to.isEmpty() && !from.isEmpty())
        to = from;
    if (from.isEmpty() && to.isEmpty()) {
        from = QStringLiteral("0");
        to = QStringLiteral("ZZ");
    }
    return CatalogRange{from, to, order};
}

CatalogReportForm::CatalogReportForm(const ScreenContext &context, CatalogReportSpec desc, QWidget *parent)
    : Screen(context, parent), m_spec(std::move(desc))
{
    setWindowTitle(m_spec.title);
    auto *layout = new QVBoxLayout(this);

    auto *range = new QGroupBox(QStringLiteral("Rango"), this);
    auto *rangeForm = new QFormLayout(range);
    m_from = new QLineEdit(range);
    m_from->setObjectName(QStringLiteral("desde"));
    m_to = new QLineEdit(range);
    m_to->setObjectName(QStringLiteral("hasta"));
    for (QLineEdit *box : {m_from, m_to}) {
        box->setMaxLength(20);
        box->installEventFilter(this);
        box->setToolTip(QStringLiteral("Doble clic o \"?\": escoger de la lista"));
    }
    rangeForm->addRow(QStringLiteral("&Desde:"), m_from);
    rangeForm->addRow(QStringLiteral("&Hasta:"), m_to);

    auto *orderBox = new QGroupBox(QStringLiteral("Ordenamiento"), this);
    auto *orderLayout = new QHBoxLayout(orderBox);
    m_order = new QButtonGroup(this);
    for (int i = 0; i < m_spec.orderCaptions.size(); ++i) {
        auto *radio = new QRadioButton(m_spec.orderCaptions[i], orderBox);
        m_order->addButton(radio, i);
        orderLayout->addWidget(radio);
    }
    if (QAbstractButton *first = m_order->button(0))
        first->setChecked(true);

    auto *top = new QHBoxLayout;
    top->addWidget(range, 1);
    top->addWidget(orderBox);
    layout->addLayout(top);

    m_options = new QWidget(this);
    new QHBoxLayout(m_options);
    m_options->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_options);

    auto *titleRow = new QFormLayout;
    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("titulo"));
    titleRow->addRow(QStringLiteral("&Título:"), m_title);
    layout->addLayout(titleRow);

    m_waiting = new QLabel(QStringLiteral("Generando informe. espere un momento..."), this);
    m_waiting->setAlignment(Qt::AlignCenter);
    m_waiting->setFrameShape(QFrame::Panel);
    m_waiting->hide();
    layout->addWidget(m_waiting);

    m_keys = new KeyBar(this, this);
    m_keys->addKey(Qt::Key_F2, QStringLiteral("F2:Imprimir"), [this] { print(); });
    m_keys->addKey(Qt::Key_F4, QStringLiteral("F4:Exportar"), [this] { exportRows(); });
    m_keys->addStretch();
    m_keys->addKey(Qt::Key_Escape, QStringLiteral("Esc:Salir"), [this] { closeScreen(); });
    layout->addWidget(m_keys);
    setFocusProxy(m_from);
}

QCheckBox *CatalogReportForm::addOption(const QString &caption)
{
    auto *box = new QCheckBox(caption, m_options);
    static_cast<QHBoxLayout *>(m_options->layout())->addWidget(box);
    return box;
}

int CatalogReportForm::order() const
{
    return qMax(0, m_order->checkedId());
}

void CatalogReportForm::setOrder(int index)
{
    if (QAbstractButton *b = m_order->button(index))
        b->setChecked(true);
}

QString CatalogReportForm::defaultTitle(const CatalogRange &range) const
{
    return QStringLiteral("Orden:") + m_spec.orderCaptions.value(range.order) + u':' + range.from +
           QStringLiteral("...") + range.to;
}

QString CatalogReportForm::takeChosenCode()
{
    const QString code = cnt().codigo_seleccionado;
    cnt().codigo_seleccionado.clear();
    return code;
}

std::optional<db::QueryResult> CatalogReportForm::fetch(CatalogRange &range)
{
    range = CatalogRange::normalised(m_from->text(), m_to->text(), order());
    // The boxes show what was printed.
    m_from->setText(range.from);
    m_to->setText(range.to);
    m_waiting->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    struct Hide
    {
        QLabel *label;
        ~Hide() { label->hide(); }
    } hide{m_waiting};
    db::QueryResult result;
    try {
        result = rows(range);
    } catch (const db::DbError &error) {
        dm().ManejarError(nullptr, error);
        return std::nullopt;
    }
    if (result.rows.isEmpty()) {
        dm().prompter().information(report::noDataMessage());
        return std::nullopt;
    }
    return result;
}

bool CatalogReportForm::print()
{
    CatalogRange range;
    std::optional<db::QueryResult> result = fetch(range);
    if (!result)
        return false;
    const QString title = m_title->text().trimmed().isEmpty() ? defaultTitle(range) : m_title->text().trimmed();
    QStringList columns;
    for (const db::FieldInfo &f : result->fields)
        columns << f.name;
    bool printed = false;
    try {
        report::ReportRunner runner(dm().prompter());
        runner.open(report::projectPath(dm().installation(), m_spec.project));
        runner.setParameter(QStringLiteral("NomCia"), dm().configValue(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"),
                                                                         QStringLiteral("NOMBRE COMPANIA")));
        runner.setParameter(QStringLiteral("Titulo"), title);
        runner.setParameter(QStringLiteral("Usuario"), dm().usuario);
        runner.selectReport(reportName());
        runner.bind(m_spec.connection, std::make_shared<report::MemoryRows>(columns, std::move(result->rows)));
        printed = report::runReport(runner, dm().prompter(), this, {}, m_hooks);
    } catch (const report::ReportError &error) {
        dm().ENoManejada(error);
        return false;
    }
    if (printed)
        closeScreen();
    return printed;
}

bool CatalogReportForm::exportRows()
{
    if (m_spec.exportRight >= 0 && !dm().valide_acceso(QStringLiteral("CONTABILIDAD"), m_spec.exportRight)) {
        dm().acceso_denegado();
        return false;
    }
    CatalogRange range;
    std::optional<db::QueryResult> result = fetch(range);
    if (!result)
        return false;
    if (!m_export) {
        // Never shown: the grid lends its file types and writers.
        m_exportModel = new RecordsModel(exportColumns(), this);
        m_export = new DataGrid(this);
        m_export->hide();
        m_export->setModel(m_exportModel);
        m_export->setPrompter(&dm().prompter());
        m_export->setExportName(m_spec.exportName);
    }
    m_exportModel->setResult(std::move(*result));
    const bool saved = m_export->saveSelection();
    if (saved)
        closeScreen();
    return saved;
}

void CatalogReportForm::lookup(QLineEdit *box)
{
    const QString screen = lookupScreen();
    if (screen.isEmpty())
        return;
    m_lookupTarget = box;
    takeChosenCode(); // a stale choice must not fill the box
    if (!openScreen(screen.toLatin1().constData()))
        m_lookupTarget = nullptr;
}

void CatalogReportForm::activated()
{
    if (!m_lookupTarget)
        return;
    const QString code = takeChosenCode();
    if (!code.isEmpty())
        m_lookupTarget->setText(code);
    m_lookupTarget->setFocus();
    m_lookupTarget = nullptr;
}

bool CatalogReportForm::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (box && (box == m_from || box == m_to)) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            lookup(box);
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->text() == u"?") {
            lookup(box);
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

void CatalogReportForm::placeWindow()
{
    placeCentred();
}

} // namespace kontavo::forms
