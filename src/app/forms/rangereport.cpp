/*
 * Builds a range report form from a RangeFormSpec: a from/to row per field (a line edit, or a list
 * filled by SQL), optional order radios, option checkboxes, a title and F2, F4 and Esc keys.
 * values() gathers the form into RangeValues; print and exportRows turn them into a RangeRun
 * through makeRun, read the rows through fetch, then hand them to the report runner or to a hidden
 * DataGrid that writes the file. fetch keeps m_running set while rows are read, which turns Esc
 * into a stop request and makes F2 and F4 return at once. A lookup screen fills a line edit
 * through a session slot that activated() reads back.
 */
#include "app/forms/rangereport.h"

#include "app/db/dberror.h"
#include "app/grid/datagrid.h"
#include "app/report/reporterror.h"
#include "app/report/runner.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "app/session/dmter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kontavo::forms {

namespace {

// Base text of the waiting banner; fetch appends the running row count to it.
const QString kWaiting = QStringLiteral("Generando informe. espere un momento...");

} // namespace

RangeReportForm::RangeReportForm(const ScreenContext &context, RangeFormSpec desc, QWidget *parent)
    : Screen(context, parent), m_desc(std::move(desc))
{
    setWindowTitle(m_desc.title);
    if (!m_desc.objectName.isEmpty())
        setObjectName(m_desc.objectName);
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    auto *range = new QGroupBox(QStringLiteral("Rango"), this);
    m_rangeForm = new QFormLayout(range);
    for (const RangeField &f : m_desc.fields) {
        // Boxes keeps the field with its label and boxes; `to` stays null for a single field.
        Boxes b;
        b.field = f;
        auto *row = new QWidget(range);
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        b.from = newBox(f, QStringLiteral("desde"), row);
        rowLayout->addWidget(b.from, 1);
        if (!f.single) {
            rowLayout->addWidget(new QLabel(QStringLiteral("a"), row));
            b.to = newBox(f, QStringLiteral("hasta"), row);
            rowLayout->addWidget(b.to, 1);
        }
        b.label = new QLabel(f.caption, range);
        // The label follows its from box, and enableFields enables or disables it with the boxes.
        b.label->setBuddy(b.from);
        m_rangeForm->addRow(b.label, row);
        m_boxes << b;
    }
    top->addWidget(range, 1);
    if (!m_desc.orderCaptions.isEmpty()) {
        auto *orderBox = new QGroupBox(QStringLiteral("Ordenamiento"), this);
        auto *orderLayout = new QVBoxLayout(orderBox);
        m_order = new QButtonGroup(this);
        for (int i = 0; i < m_desc.orderCaptions.size(); ++i) {
            auto *radio = new QRadioButton(m_desc.orderCaptions[i], orderBox);
            // Button ids are the caption indices, which order() returns.
            m_order->addButton(radio, i);
            orderLayout->addWidget(radio);
        }
        m_order->button(0)->setChecked(true);
        top->addWidget(orderBox);
    }
    layout->addLayout(top);

    m_optionsRow = new QWidget(this);
    auto *optionsLayout = new QGridLayout(m_optionsRow);
    optionsLayout->setContentsMargins(0, 0, 0, 0);
    for (const RangeOption &o : m_desc.options) {
        auto *box = new QCheckBox(o.caption, m_optionsRow);
        box->setObjectName(o.name);
        box->setChecked(o.checked);
        // The filter lets Enter move the focus on from a checkbox.
        box->installEventFilter(this);
        const int n = m_options.size();
        // Two options to a row: the fifth option (n = 4) lands at row 2, column 0.
        optionsLayout->addWidget(box, n / 2, n % 2);
        m_options.insert(o.name, box);
        connect(box, &QCheckBox::toggled, this, [this] { enableFields(); });
    }
    layout->addWidget(m_optionsRow);

    auto *titleRow = new QFormLayout;
    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("titulo"));
    titleRow->addRow(QStringLiteral("&Título:"), m_title);
    layout->addLayout(titleRow);

    m_waiting = new QLabel(kWaiting, this);
    m_waiting->setObjectName(QStringLiteral("generando"));
    m_waiting->setAlignment(Qt::AlignCenter);
    m_waiting->setFrameShape(QFrame::Panel);
    m_waiting->hide();
    layout->addWidget(m_waiting);

    m_keys = new KeyBar(this, this);
    m_keys->addKey(Qt::Key_F2, QStringLiteral("F2:Imprimir"), [this] { print(); });
    m_keys->addKey(Qt::Key_F4, QStringLiteral("F4:Exportar"), [this] { exportRows(); });
    m_keys->addStretch();
    m_keys->addKey(Qt::Key_Escape, QStringLiteral("Esc:Salir"), [this] {
        // While rows are read Esc stops the reading; otherwise it leaves.
        if (m_running)
            m_stop = true;
        else
            closeScreen();
    });
    layout->addWidget(m_keys);
    // With no fields the screen keeps its default focus.
    if (!m_boxes.isEmpty())
        setFocusProxy(m_boxes.first().from);
    // Applies the options' initial states to the fields they enable.
    enableFields();
}

QWidget *RangeReportForm::newBox(const RangeField &field, const QString &suffix, QWidget *parent)
{
    // A field named codigo gives codigo_desde and codigo_hasta; a field without a name gives plain
    // desde or hasta.
    const QString name = field.name.isEmpty() ? suffix : field.name + u'_' + suffix;
    QWidget *box;
    if (!field.choicesSql.isEmpty()) {
        auto *list = new QComboBox(parent);
        try {
            // Each code is the first column of one row of the field's SQL, trimmed.
            const db::QueryResult codes = dm().kontavo().select(field.choicesSql);
            for (const db::Row &r : codes.rows)
                list->addItem(r.value(0).toString().trimmed());
        } catch (const db::DbError &error) {
            // The error is reported and the list stays empty.
            dm().ManejarError(nullptr, error);
        }
        // "from" shows the first code, "to" the last.
        list->setCurrentIndex(suffix == u"hasta" ? list->count() - 1 : 0);
        box = list;
    } else {
        auto *edit = new QLineEdit(parent);
        edit->setMaxLength(field.maxLength);
        if (!field.lookupScreen.isEmpty())
            edit->setToolTip(QStringLiteral("Doble clic o \"?\": escoger de la lista"));
        box = edit;
    }
    box->setObjectName(name);
    // Every box is filtered for the lookups, the copy into an empty "to" and Enter.
    box->installEventFilter(this);
    return box;
}

QString RangeReportForm::textOf(QWidget *box)
{
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        return edit->text();
    if (auto *list = qobject_cast<QComboBox *>(box))
        return list->currentText();
    // Any other kind of widget reads as empty.
    return QString();
}

const RangeReportForm::Boxes *RangeReportForm::boxesOf(QObject *box) const
{
    for (const Boxes &b : m_boxes)
        if (b.from == box || (b.to && b.to == box))
            return &b;
    return nullptr;
}

QLineEdit *RangeReportForm::fromBox(const QString &field) const
{
    for (const Boxes &b : m_boxes)
        if (b.field.name == field)
            return qobject_cast<QLineEdit *>(b.from);
    return nullptr;
}

QLineEdit *RangeReportForm::toBox(const QString &field) const
{
    for (const Boxes &b : m_boxes)
        if (b.field.name == field)
            return qobject_cast<QLineEdit *>(b.to);
    return nullptr;
}

QComboBox *RangeReportForm::fromList(const QString &field) const
{
    for (const Boxes &b : m_boxes)
        if (b.field.name == field)
            return qobject_cast<QComboBox *>(b.from);
    return nullptr;
}

QComboBox *RangeReportForm::toList(const QString &field) const
{
    for (const Boxes &b : m_boxes)
        if (b.field.name == field)
            return qobject_cast<QComboBox *>(b.to);
    return nullptr;
}

QCheckBox *RangeReportForm::option(const QString &name) const
{
    return m_options.value(name);
}

QCheckBox *RangeReportForm::addOption(const QString &caption)
{
    // The box isn't put in m_options and gets no event filter, so values() and enableFields don't
    // see it and Enter doesn't move on from it; the caller keeps the returned pointer.
    auto *box = new QCheckBox(caption, m_optionsRow);
    auto *grid = static_cast<QGridLayout *>(m_optionsRow->layout());
    // Placed after all existing grid items, two to a row as in the constructor.
    const int n = grid->count();
    grid->addWidget(box, n / 2, n % 2);
    return box;
}

QLabel *RangeReportForm::addReadOnly(const QString &caption, const QString &value)
{
    auto *label = new QLabel(value, this);
    label->setFrameShape(QFrame::StyledPanel);
    m_rangeForm->addRow(caption, label);
    return label;
}

QLabel *RangeReportForm::addField(const QString &caption, QWidget *field, int at)
{
    auto *label = new QLabel(caption, this);
    label->setBuddy(field);
    field->installEventFilter(this);
    // Registering the field lets eventFilter move the focus on from it with Enter.
    m_extraFields << field;
    m_rangeForm->insertRow(at, label, field);
    return label;
}

int RangeReportForm::order() const
{
    // checkedId is -1 when no radio is checked; that, like a form without orders, reads as order
    // 0.
    return m_order ? qMax(0, m_order->checkedId()) : 0;
}

void RangeReportForm::setOrder(int index)
{
    // An index without a radio is ignored.
    if (m_order)
        if (QAbstractButton *b = m_order->button(index))
            b->setChecked(true);
}

RangeValues RangeReportForm::values() const
{
    RangeValues v;
    for (const Boxes &b : m_boxes)
        v.ranges.insert(b.field.name, RangeValues::normalised(b.field, textOf(b.from), b.to ? textOf(b.to) : QString()));
    for (auto it = m_options.constBegin(); it != m_options.constEnd(); ++it)
        v.options.insert(it.key(), it.value()->isChecked());
    v.title = m_title->text().trimmed();
    v.order = order();
    return v;
}

void RangeReportForm::enableFields()
{
    for (const Boxes &b : m_boxes) {
        if (b.field.enabledBy.isEmpty())
            continue;
        const QCheckBox *box = m_options.value(b.field.enabledBy);
        // An enabledBy that names no option leaves the field disabled.
        const bool on = box && box->isChecked();
        for (QWidget *w : {b.from, b.to, static_cast<QWidget *>(b.label)})
            if (w)
                w->setEnabled(on);
    }
}

std::optional<db::QueryResult> RangeReportForm::fetch(const RangeRun &run)
{
    // The boxes show the ranges that were read.
    for (const Boxes &b : m_boxes) {
        // Normalised values are written back only into line edits; lists keep their selection.
        const QPair<QString, QString> r = RangeValues::normalised(b.field, textOf(b.from), b.to ? textOf(b.to) : QString());
        if (auto *from = qobject_cast<QLineEdit *>(b.from))
            from->setText(r.first);
        if (auto *to = qobject_cast<QLineEdit *>(b.to))
            to->setText(r.second);
    }
    m_waiting->setText(kWaiting);
    m_waiting->show();
    m_running = true;
    m_stop = false;
    // Leaving out user input paints the banner without letting keys or clicks through yet.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Done clears m_running and hides the banner on every return from here, the error and
    // empty-result returns included.
    struct Done
    {
        RangeReportForm *form;
        ~Done()
        {
            form->m_running = false;
            form->m_waiting->hide();
        }
    } done{this};
    std::optional<db::QueryResult> result;
    try {
        // The callback runs after each packet of m_packetRows rows with the count read so far;
        // returning false stops the reading.
        result = readRows(dm().kontavo(), run, m_packetRows, [this](int rows) {
            m_waiting->setText(kWaiting + QStringLiteral(" ") + QString::number(rows) + QStringLiteral(" filas"));
            emit rowsRead(rows);
            // Only Esc reaches the form while it reads (the keys of the run wait).
            QCoreApplication::processEvents();
            return !m_stop;
        });
    } catch (const db::DbError &error) {
        dm().ManejarError(nullptr, error);
        return std::nullopt;
    }
    if (!result)
        return std::nullopt; // stopped by the user
    // An empty result is reported as no data and then handled like a failed run.
    if (result->rows.isEmpty()) {
        dm().prompter().information(report::noDataMessage());
        return std::nullopt;
    }
    return result;
}

void RangeReportForm::finishRun(bool done)
{
    // With closeAfterEveryRun the form closes after a failed or empty run too.
    if (done || m_desc.closeAfterEveryRun)
        closeScreen();
}

bool RangeReportForm::print()
{
    if (m_running)
        return false;
    // false asks makeRun for a print run, where exportRows passes true; without a run nothing is
    // read and the form stays open whatever the spec says.
    std::optional<RangeRun> run = makeRun(values(), false);
    if (!run)
        return false;
    std::optional<db::QueryResult> rows = fetch(*run);
    if (!rows) {
        finishRun(false);
        return false;
    }
    bool printed = false;
    try {
        report::ReportRunner runner(dm().prompter());
        // The report receives the configured company name and the session's user along with the
        // rows.
        prepareReport(runner, report::projectPath(dm().installation(), run->project), *run,
                      {dm().configValue(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"), QStringLiteral("NOMBRE COMPANIA")),
                       dm().usuario},
                      std::move(*rows));
        printed = report::runReport(runner, dm().prompter(), this, {}, m_hooks);
    } catch (const report::ReportError &error) {
        // A report error returns before finishRun, so the form stays open even with
        // closeAfterEveryRun.
        dm().ENoManejada(error);
        return false;
    }
    finishRun(printed);
    return printed;
}

QVector<ColumnSpec> RangeReportForm::exportColumns(const db::QueryResult &rows) const
{
    QVector<ColumnSpec> columns;
    for (const db::FieldInfo &f : rows.fields)
        columns << ColumnSpec{f.name, f.name,
                              f.type == db::FieldType::Numeric ? ColumnSpec::Kind::Amount : ColumnSpec::Kind::Text};
    return columns;
}

bool RangeReportForm::exportRows()
{
    if (m_running)
        return false;
    // A negative exportRight means the export needs no access right.
    if (m_desc.exportRight >= 0 && !dm().valide_acceso(Tfdm::kModule, m_desc.exportRight)) {
        dm().acceso_denegado();
        return false;
    }
    std::optional<RangeRun> run = makeRun(values(), true);
    if (!run)
        return false;
    std::optional<db::QueryResult> rows = fetch(*run);
    if (!rows) {
        finishRun(false);
        return false;
    }
    // Made on the first export, with columns taken from that result's fields; later exports keep
    // those columns and only replace the rows.
    if (!m_export) {
        // Never shown: the grid lends its file types and writers.
        m_exportModel = new RecordsModel(exportColumns(*rows), this);
        m_export = new DataGrid(this);
        m_export->hide();
        m_export->setModel(m_exportModel);
        m_export->setPrompter(&dm().prompter());
    }
    // The run's export name and sheet take precedence over the spec's when they are set.
    m_export->setExportName(run->exportName.isEmpty() ? m_desc.exportName : run->exportName);
    m_export->setXlsxSheet(run->xlsxSheet.isEmpty() ? m_desc.xlsxSheet : run->xlsxSheet);
    m_exportModel->setResult(std::move(*rows));
    // Whether the file was saved decides whether the form closes.
    const bool saved = m_export->saveSelection();
    finishRun(saved);
    return saved;
}

QString RangeReportForm::lookupScreen(const RangeField &field) const
{
    const QCheckBox *niif = m_options.value(m_desc.niifOption);
    // The NIIF lookup screen is used only while the spec's NIIF option is checked and the field
    // names one.
    if (niif && niif->isChecked() && !field.lookupScreenNiif.isEmpty())
        return field.lookupScreenNiif;
    return field.lookupScreen;
}

QString RangeReportForm::takeChosenCode(const RangeField &field)
{
    QString *slot = nullptr;
    switch (field.slot) {
    case RangeField::Slot::Code: slot = &cnt().codigo_seleccionado; break;
    case RangeField::Slot::ThirdParty: slot = &ter().nit_seleccionado; break;
    case RangeField::Slot::Project: slot = &cnt().proyecto_seleccionado; break;
    case RangeField::Slot::Centre: slot = &cnt().centro_seleccionado; break;
    }
    // Reads and then clears the session slot for the field's kind, so each choice is taken once.
    const QString code = *slot;
    slot->clear();
    return code;
}

void RangeReportForm::lookup(QLineEdit *box, const RangeField &field)
{
    const QString screen = lookupScreen(field);
    // A disabled box, or a field without a lookup screen, opens nothing.
    if (screen.isEmpty() || !box->isEnabled())
        return;
    m_lookupTarget = box;
    m_lookupField = field;
    takeChosenCode(field); // a stale choice must not fill the box
    // When the screen can't be opened no lookup is pending, so activated() does nothing.
    if (!openScreen(screen.toLatin1().constData()))
        m_lookupTarget = nullptr;
}

void RangeReportForm::activated()
{
    if (!m_lookupTarget)
        return;
    // An empty code, as when nothing was chosen, leaves the box's text as it was.
    const QString code = takeChosenCode(m_lookupField);
    if (!code.isEmpty())
        m_lookupTarget->setText(code);
    m_lookupTarget->setFocus();
    // Clearing the target makes later activations leave the boxes alone.
    m_lookupTarget = nullptr;
}

bool RangeReportForm::eventFilter(QObject *watched, QEvent *event)
{
    const Boxes *b = boxesOf(watched);
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (b && edit) {
        // A double click on a range line edit is consumed even when the field has no lookup
        // screen.
        if (event->type() == QEvent::MouseButtonDblClick) {
            lookup(edit, b->field);
            return true;
        }
        // "?" is consumed only when there is a lookup screen; otherwise it is typed into the box.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->text() == u"?" &&
            !lookupScreen(b->field).isEmpty()) {
            lookup(edit, b->field);
            return true;
        }
        // Leaving an empty "to" copies "from".
        if (event->type() == QEvent::FocusOut && watched == b->to && edit->text().trimmed().isEmpty() && b->field.copyFrom)
            edit->setText(textOf(b->from).trimmed());
    }
    const bool extra = m_extraFields.contains(qobject_cast<QWidget *>(watched));
    // Enter or Return on a range box (a list included), an added field or a checkbox moves to the
    // next field and is consumed.
    if ((b || extra || qobject_cast<QCheckBox *>(watched)) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    // Every other event, FocusOut included, goes on to Screen.
    return Screen::eventFilter(watched, event);
}

void RangeReportForm::placeWindow()
{
    placeCentred();
}

} // namespace kontavo::forms
