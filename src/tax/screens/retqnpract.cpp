/*
 * Lists the withholdings that others made on the company for one certificate type and a date
 * range, and records which of those certificates arrived. loadTypes fills the type combo from
 * TIPO_CERTIFICADO. Each type change runs typeChanged, which throws away any computed rows.
 * calcule reads the rows into m_rows, which is the one in-memory result that the grid model shows.
 * marque and confirme edit a row of m_rows through the panel, tied to it by m_panelRow, and grabe
 * sends the marked rows to grabe_recibidos. f2 picks among these steps by the screen's state.
 */
#include "tax/screens/retqnpract.h"

#include "app/db/dberror.h"
#include "app/forms/amountedit.h"
#include "app/forms/recordsmodel.h"
#include "app/grid/datagrid.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "tax/model/recibidos.h"
#include "tax/screens.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kontavo::tax {

namespace {

using forms::ColumnSpec;

// Shown when the two dates fall in different years, because a save uses one year, taken from the
// start date.
const QString kMismoAno = QStringLiteral("Las fechas deben ser del mismo año: los certificados se registran por año.");

} // namespace

Tfretqnpract::Tfretqnpract(const ScreenContext &context, QWidget *parent) : Screen(context, parent)
{
    setWindowTitle(QStringLiteral("Retenciones que nos practicaron"));
    setObjectName(QStringLiteral("Tfretqnpract"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QFormLayout;
    auto *typeRow = new QHBoxLayout;
    m_tipo = new QComboBox(this);
    m_tipo->setObjectName(QStringLiteral("tipo"));
    m_cuenta = new QLabel(this);
    m_cuenta->setObjectName(QStringLiteral("cuenta"));
    typeRow->addWidget(m_tipo, 1);
    typeRow->addWidget(m_cuenta, 2);
    top->addRow(QStringLiteral("&Tipo certificado:"), typeRow);
    auto *dates = new QHBoxLayout;
    // The defaults span the working year. With a year of "2024", desde is "20240101" and hasta is
    // "20241231".
    m_desde = new QLineEdit(cnt().ano + QStringLiteral("0101"), this);
    m_desde->setObjectName(QStringLiteral("desde"));
    m_hasta = new QLineEdit(cnt().ano + QStringLiteral("1231"), this);
    m_hasta->setObjectName(QStringLiteral("hasta"));
    for (QLineEdit *e : {m_desde, m_hasta}) {
        e->setMaxLength(8);
        // Each '9' of the mask stands for a required digit, so both dates are typed as eight-digit
        // yyyyMMdd strings. mismo_ano and the year cut in calcule rely on that.
        e->setInputMask(QStringLiteral("99999999"));
    }
    dates->addWidget(m_desde);
    dates->addWidget(new QLabel(QStringLiteral("a"), this));
    dates->addWidget(m_hasta);
    dates->addStretch();
    top->addRow(QStringLiteral("&Fechas:"), dates);
    layout->addLayout(top);

    // These field names are the ones col() looks up in m_rows. marque, confirme and grabe read and
    // write RECIBIDO, VRRECIB, FECHA and OBSERVACION by name, so a renamed field must change in
    // both places.
    m_model = new forms::RecordsModel({{QStringLiteral("TERCERO"), QStringLiteral("Tercero"), ColumnSpec::Kind::Text, 12},
                                       {QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), ColumnSpec::Kind::Text, 30},
                                       {QStringLiteral("BASE"), QStringLiteral("Base"), ColumnSpec::Kind::Amount, 14},
                                       {QStringLiteral("TOTAL"), QStringLiteral("Retenido"), ColumnSpec::Kind::Amount, 14},
                                       {QStringLiteral("RECIBIDO"), QStringLiteral("Recibido"), ColumnSpec::Kind::Check, 7},
                                       {QStringLiteral("VRRECIB"), QStringLiteral("Valor certificado"),
                                        ColumnSpec::Kind::Amount, 14},
                                       {QStringLiteral("FECHA"), QStringLiteral("Fecha"), ColumnSpec::Kind::Text, 10},
                                       {QStringLiteral("OBSERVACION"), QStringLiteral("Observación"),
                                        ColumnSpec::Kind::Text, 30}},
                                      this);
    m_grid = newGrid(m_model, QStringLiteral("RetencionesPracticadas"), windowTitle());
    layout->addWidget(m_grid, 1);
    // A double click, or Enter, on a row.
    connect(m_grid, &DataGrid::rowActivated, this, [this](int row) { marque(row); });

    // The panel edits one row at a time. It stays hidden until marque opens it, and Esc hides it
    // before it would close the screen.
    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("panel"));
    m_panel->setFrameShape(QFrame::StyledPanel);
    auto *panelForm = new QFormLayout(m_panel);
    m_fecha = new QLineEdit(m_panel);
    m_fecha->setObjectName(QStringLiteral("fecha"));
    m_fecha->setMaxLength(10);
    m_valor = new forms::AmountEdit(2, m_panel);
    m_valor->setObjectName(QStringLiteral("valor"));
    m_obs = new QLineEdit(m_panel);
    m_obs->setObjectName(QStringLiteral("observacion"));
    m_obs->setMaxLength(255);
    panelForm->addRow(QStringLiteral("Fec&ha:"), m_fecha);
    panelForm->addRow(QStringLiteral("&Valor certificado:"), m_valor);
    panelForm->addRow(QStringLiteral("&Observación:"), m_obs);
    auto *confirm = new QPushButton(QStringLiteral("F2:Confirmar"), m_panel);
    // With no focus policy, a click on the button leaves the keyboard focus in the panel field
    // being typed.
    confirm->setFocusPolicy(Qt::NoFocus);
    connect(confirm, &QPushButton::clicked, this, [this] { confirme(); });
    panelForm->addRow(QString(), confirm);
    m_panel->hide();
    layout->addWidget(m_panel);

    m_keys = new forms::KeyBar(this, this);
    // F2 is the one key of the screen's main step: compute, confirm the panel, or save.
    m_keys->addKey(Qt::Key_F2, QStringLiteral("F2:Calcula"), [this] { f2(); });
    // This button is added with key 0, so it has no key of its own. Pressing F2 reaches grabe
    // through f2 once rows are shown.
    m_keys->addKey(0, QStringLiteral("F2:Grabar"), [this] { grabe(); });
    m_keys->addKey(Qt::Key_F5, QStringLiteral("F5:Configurar"), [this] {
        // Back from "Tipos retención" its changes show, and the register is in front again.
        if (QMdiSubWindow *types = openScreen(screens::TiposRetencion))
            connect(types, &QObject::destroyed, this, [this] {
                // Reloading keeps the selected type id when it still exists. It also runs
                // typeChanged, so any computed rows are discarded.
                loadTypes();
                if (QMdiSubWindow *own = subWindow())
                    mdi().setActiveSubWindow(own);
            });
    });
    m_keys->addStretch();
    m_keys->addKey(Qt::Key_Escape, QStringLiteral("Esc:Cancelar"), [this] {
        if (m_panel->isVisible())
            m_panel->hide();
        else
            closeScreen();
    });
    layout->addWidget(m_keys);
    // The connection is made before loadTypes. loadTypes blocks signals and calls typeChanged
    // itself at the end, so the first fill runs it only once.
    connect(m_tipo, &QComboBox::currentIndexChanged, this, [this] { typeChanged(); });
    loadTypes();
    setFocusProxy(m_tipo);
}

void Tfretqnpract::loadTypes()
{
    // An empty combo gives an invalid value, so keep is 0. If the kept id is no longer there, the
    // combo stays on the first item it was given.
    const int keep = m_tipo->currentData().toInt();
    // Blocking signals stops clear and addItem from running typeChanged once per item.
    const QSignalBlocker quiet(m_tipo);
    m_tipo->clear();
    try {
        const db::QueryResult types = dm().kontavo().select(
            QStringLiteral("select TICE_ID, TICE_NOMBRE, TICE_CUENTA from TIPO_CERTIFICADO order by TICE_ID"));
        // Each item carries a two-element list: the id, then the trimmed account. Readers take
        // value(0) and value(1), which give 0 or an empty string when no item is selected.
        for (const db::Row &r : types.rows)
            m_tipo->addItem(r[0].toString() + QStringLiteral(" - ") + r[1].toString().trimmed(),
                            QVariantList{r[0].toInt(), r[2].toString().trimmed()});
    } catch (const db::DbError &e) {
        // After an error the combo may stay empty. typeChanged still runs below, so the account
        // label and rows are cleared.
        dm().ManejarError(nullptr, e);
    }
    for (int i = 0; i < m_tipo->count(); ++i)
        if (m_tipo->itemData(i).toList().value(0).toInt() == keep)
            m_tipo->setCurrentIndex(i);
    typeChanged();
}

void Tfretqnpract::typeChanged()
{
    const QString account = m_tipo->currentData().toList().value(1).toString();
    // Only a setting of exactly "NIIF" names the account from the NIIF chart; any other value uses
    // the other chart.
    const bool niif = dm().configValue(Tfdm::kModule, QStringLiteral("GENERAL"),
                                       QStringLiteral("GENERAR MEDIOS MAGNETICOS CON INFORMACION DEC. 2649 O NIIF")) ==
                      QStringLiteral("NIIF");
    m_cuenta->setText(account.isEmpty() ? QString()
                                        : account + QStringLiteral("  ") +
                                              (niif ? cnt().nom_cuenta_niif(account) : cnt().nom_cuenta(account)));
    // Discarding the rows on a type change means rows computed for one type can never be saved
    // under another. F2 goes back to computing.
    m_rows = {};
    m_model->clear();
    m_panel->hide();
    m_keys->button(Qt::Key_F2)->setText(QStringLiteral("F2:Calcula"));
}

void Tfretqnpract::f2()
{
    // The order of the checks matters. An open panel is confirmed first, then an empty result is
    // computed. Only rows already shown are saved.
    if (m_panel->isVisible())
        confirme();
    else if (m_rows.rows.isEmpty())
        calcule();
    else
        grabe();
}

bool Tfretqnpract::calcule()
{
    const QString desde = m_desde->text().trimmed(), hasta = m_hasta->text().trimmed();
    // The year check comes before the type check. It compares the trimmed texts, so a range such
    // as 20231201 to 20240131 is refused.
    if (!mismo_ano(desde, hasta)) {
        dm().prompter().information(kMismoAno);
        return false;
    }
    // When no type is selected, the call returns false without a message.
    if (m_tipo->currentIndex() < 0)
        return false;
    try {
        // If the query throws, m_rows keeps its previous content and the F2 label is left
        // unchanged.
        m_rows = lea_retenciones_practicadas(dm().kontavo(), desde, hasta, m_tipo->currentData().toList().value(0).toInt());
    } catch (const db::DbError &e) {
        dm().ManejarError(nullptr, e);
        return false;
    }
    // The type and year are frozen here for grabe. For desde "20240101" the year is "2024".
    // Editing the dates after computing does not change what is saved.
    m_tipoCalculado = m_tipo->currentData().toList().value(0).toInt();
    m_anoCalculado = desde.left(4);
    show(0);
    // An empty result leaves F2 on compute, so the next F2 runs the query again.
    m_keys->button(Qt::Key_F2)->setText(m_rows.rows.isEmpty() ? QStringLiteral("F2:Calcula") : QStringLiteral("F2:Grabar"));
    if (m_rows.rows.isEmpty())
        dm().prompter().information(QStringLiteral("No hay datos que cumplan con los rangos indicados."));
    return !m_rows.rows.isEmpty();
}

void Tfretqnpract::show(int keepRow)
{
    m_model->setResult(m_rows);
    // Out-of-range rows, such as -1 or any row after an empty result, leave the grid's current row
    // as it is.
    if (keepRow >= 0 && keepRow < m_rows.rows.size())
        m_grid->setCurrentRow(keepRow);
}

void Tfretqnpract::marque(int row)
{
    if (row < 0 || row >= m_rows.rows.size())
        return;
    db::Row &r = m_rows.rows[row];
    // The first activation of an unmarked row marks it. Its value defaults to the row's TOTAL and
    // its date to today, for example "2024/03/05". A row that is already marked keeps its values
    // and only reopens the panel.
    if (r[col("RECIBIDO")].toString().trimmed() != u"S") {
        r[col("RECIBIDO")] = QStringLiteral("S");
        r[col("VRRECIB")] = r[col("TOTAL")];
        r[col("FECHA")] = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
        show(row);
    }
    // The panel stays tied to this row until the next marque, and confirme writes back only to it.
    m_panelRow = row;
    m_fecha->setText(r[col("FECHA")].toString().trimmed());
    m_valor->setValue(r[col("VRRECIB")].value<Money>());
    m_obs->setText(r[col("OBSERVACION")].toString());
    m_panel->show();
    m_fecha->setFocus();
}

void Tfretqnpract::confirme()
{
    if (m_panelRow < 0 || m_panelRow >= m_rows.rows.size())
        return;
    m_valor->commit();
    db::Row &r = m_rows.rows[m_panelRow];
    // The date is stored as typed, trimmed, with no format check, so the panel can put any text of
    // up to ten characters there.
    r[col("FECHA")] = m_fecha->text().trimmed();
    r[col("VRRECIB")] = QVariant::fromValue(m_valor->value());
    r[col("OBSERVACION")] = m_obs->text().trimmed();
    show(m_panelRow);
    m_panel->hide();
    // Focus returns to the grid, so Enter can open the next row.
    m_grid->view()->setFocus();
}

bool Tfretqnpract::grabe()
{
    // Edits still in an open panel are written to their row first, so they go into the save.
    if (m_panel->isVisible())
        confirme();
    // Only rows whose RECIBIDO is "S" are collected. Unmarked rows are not sent at all.
    QVector<Recibido> marked;
    for (const db::Row &r : m_rows.rows)
        if (r[col("RECIBIDO")].toString().trimmed() == u"S")
            marked << Recibido{r[col("TERCERO")].toString().trimmed(), r[col("VRRECIB")].value<Money>(),
                               r[col("FECHA")].toString().trimmed(), r[col("OBSERVACION")].toString()};
    try {
        // The save uses the type and year of the last calcule, not the values now shown in the
        // fields.
        grabe_recibidos(dm().kontavo(), m_tipoCalculado, m_anoCalculado, marked);
    } catch (const db::DbError &e) {
        // Nothing was written; the rows stay on screen as they were marked.
        dm().ManejarError(nullptr, e);
        return false;
    }
    // The screen closes only after a successful save.
    closeScreen();
    return true;
}

} // namespace kontavo::tax
