/*
 * Screen for typing a depreciation run or, through Tfbajaactivo, an asset disposal, on top of a
 * Depreciacion model object. construya lays out the shared form: period, day, voucher numbering, a
 * body row, concept and reference. The constructors fill the body row with scope buttons for a run
 * or an asset field for a disposal. F2 copies the fields into the model. For a run with assets by
 * production due, F2 first shows the units panel; F2 or Continuar then takes and validates the
 * units before storing. almacene shows a wait notice around grabe and closes only when a number
 * comes back. Enter moves focus forward in every filtered widget.
 */
#include "assets/screens/calculadep.h"

#include "app/forms/keybar.h"
#include "app/grid/datagrid.h"
#include "app/grid/gridproxy.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "assets/screens/numeracionbox.h"
#include "catalog/numeracion/numerador.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace kontavo::assets {

namespace {

// Must follow the header labels set in construya and the item order built in muestreUnidades.
enum ColumnaUnidades { cItem, cActivo, cDescripcion, cUltima, cRestantes, cUnidades };

// Turns "yyyymmdd" into dd/mm/yyyy. Any other length, such as an empty last date, gives an empty
// cell.
QString fechaCorta(const QString &yyyymmdd)
{
    return yyyymmdd.size() == 8 ? yyyymmdd.mid(6, 2) + u'/' + yyyymmdd.mid(4, 2) + u'/' + yyyymmdd.left(4) : QString();
}

} // namespace

// Without a type, the screen is a depreciation run.
Tfcalculadep::Tfcalculadep(const ScreenContext &context, QWidget *parent)
    : Tfcalculadep(context, Depreciacion::Tipo::Corrida, parent)
{
}

Tfcalculadep::Tfcalculadep(const ScreenContext &context, Depreciacion::Tipo tipo, QWidget *parent)
    : Screen(context, parent), m_corrida(new Depreciacion(dm(), cnt(), tipo, this))
{
    const bool baja = tipo == Depreciacion::Tipo::Baja;
    setObjectName(baja ? QStringLiteral("Tfbajaactivo") : QStringLiteral("Tfcalculadep"));
    setWindowTitle(baja ? QStringLiteral("Baja de activo") : QStringLiteral("Cálculo depreciación"));
    construya();
    // Only a run has a scope; a disposal's body row is filled by Tfbajaactivo.
    if (!baja) {
        auto *scope = new QHBoxLayout(m_cuerpo);
        scope->setContentsMargins(0, 0, 0, 0);
        m_etiqueta->setText(QStringLiteral("Depreciar en:"));
        m_alcance = new QButtonGroup(this);
        const QPair<QChar, QString> choices[] = {{u'C', QStringLiteral("Solo Norma local")},
                                                 {u'N', QStringLiteral("Solo NIIF")},
                                                 {u'A', QStringLiteral("Ambas")}};
        for (const auto &c : choices) {
            auto *r = new QRadioButton(c.second, m_cuerpo);
            r->setObjectName(QStringLiteral("alcance_") + c.first);
            r->installEventFilter(this);
            // The button id is the character's code, so idClicked yields back 'C', 'N' or 'A' for
            // alcance.
            m_alcance->addButton(r, c.first.unicode());
            scope->addWidget(r);
        }
        // Matches the model's default alcance of 'A', so screen and model agree before any click.
        m_alcance->button(u'A')->setChecked(true);
        scope->addStretch();
        connect(m_alcance, &QButtonGroup::idClicked, this, [this](int id) { m_corrida->alcance = QChar(id); });
    }
}

void Tfcalculadep::construya()
{
    auto *layout = new QVBoxLayout(this);
    m_principal = new QWidget(this);
    auto *form = new QFormLayout(m_principal);
    auto *period = new QLabel(QStringLiteral("<b>%1 - %2</b>").arg(cnt().ano, Tfdm::periodName(cnt().periodo + 1)), m_principal);
    period->setObjectName(QStringLiteral("periodo"));
    form->addRow(QStringLiteral("Período:"), period);
    m_dia = new QLineEdit(QStringLiteral("1"), m_principal);
    m_dia->setObjectName(QStringLiteral("dia"));
    // The validator accepts 1 to 31. The month's real last day is applied by setDia when the field
    // is left.
    m_dia->setValidator(new QIntValidator(1, 31, m_dia));
    m_dia->setFixedWidth(40);
    m_dia->installEventFilter(this);
    form->addRow(QStringLiteral("Día:"), m_dia);
    m_numeracion = new NumeracionBox(dm(), m_corrida->numerador(), m_principal);
    // Every child of the numbering box gets the filter, so Enter moves through it like the other
    // fields.
    for (QWidget *w : m_numeracion->findChildren<QWidget *>())
        w->installEventFilter(this);
    form->addRow(QStringLiteral("Comprobante:"), m_numeracion);
    m_cuerpo = new QWidget(m_principal);
    m_etiqueta = new QLabel(m_principal);
    form->addRow(m_etiqueta, m_cuerpo);
    m_concepto = new QLineEdit(m_principal);
    m_concepto->setObjectName(QStringLiteral("concepto"));
    m_concepto->setMaxLength(60);
    m_concepto->setMinimumWidth(360);
    m_concepto->installEventFilter(this);
    form->addRow(QStringLiteral("Concepto:"), m_concepto);
    m_referencia = new QLineEdit(m_principal);
    m_referencia->setObjectName(QStringLiteral("referencia"));
    m_referencia->setMaxLength(8); // the voucher's reference holds 8
    m_referencia->setFixedWidth(90);
    m_referencia->installEventFilter(this);
    form->addRow(QStringLiteral("Referencia:"), m_referencia);
    layout->addWidget(m_principal);

    m_panel = new QGroupBox(QStringLiteral("Activos a depreciar en unidades/horas producción"), this);
    m_panel->setObjectName(QStringLiteral("panelUnidades"));
    auto *panel = new QVBoxLayout(m_panel);
    m_unidades = new QStandardItemModel(0, 6, this);
    m_unidades->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Activo"), QStringLiteral("Descripción"),
                                           QStringLiteral("Ult.Dep."), QStringLiteral("Uni.Rest."),
                                           QStringLiteral("Unidades")});
    m_grid = new DataGrid(m_panel);
    m_grid->setObjectName(QStringLiteral("unidades"));
    m_grid->setModel(m_unidades);
    m_grid->setExportName(QStringLiteral("Unidades"));
    m_grid->setXlsxSheet(QStringLiteral("Unidades"));
    // Typing starts editing at once, but only the Unidades items are made editable in
    // muestreUnidades.
    m_grid->view()->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                    QAbstractItemView::EditKeyPressed);
    m_grid->view()->horizontalHeader()->setSectionResizeMode(cDescripcion, QHeaderView::Stretch);
    m_grid->setMinimumHeight(140);
    panel->addWidget(m_grid);
    auto *continuar = new QHBoxLayout;
    continuar->addStretch();
    auto *ok = new QPushButton(QStringLiteral("Continuar"), m_panel);
    ok->setObjectName(QStringLiteral("continuar"));
    ok->setDefault(true);

    connect(ok, &QPushButton::clicked, this, [this] { SBContinuarClick(); });
    continuar->addWidget(ok);
    auto *cancel = new QPushButton(QStringLiteral("Cancelar"), m_panel);
    connect(cancel, &QPushButton::clicked, this, [this] { closeScreen(); });
    continuar->addWidget(cancel);
    panel->addLayout(continuar);
    // Stays hidden until a run turns out to have assets by production due.
    m_panel->hide();
    layout->addWidget(m_panel, 1);

    m_aviso = new QLabel(this);
    m_aviso->setObjectName(QStringLiteral("aviso"));
    m_aviso->setAlignment(Qt::AlignCenter);
    m_aviso->setStyleSheet(QStringLiteral("background: #fff6c8; border: 1px solid #c8a000; padding: 6px;"));
    m_aviso->hide();
    layout->addWidget(m_aviso);

    m_keys = new forms::KeyBar(this, this);
    // Once the units are asked, F2 goes on as "Continuar".
    m_keys->addKey(Qt::Key_F2, QStringLiteral("F2:Grabar"), [this] {
        if (m_panel->isVisible())
            SBContinuarClick();
        else
            SBGrabarClick();
    });
    m_keys->addStretch();
    m_keys->addKey(Qt::Key_Escape, QStringLiteral("Esc:Cancelar"), [this] { closeScreen(); });
    layout->addWidget(m_keys);
    setFocusProxy(m_dia);
}

void Tfcalculadep::activated()
{
    // Focus is placed on the day only on the first activation. Later activations leave the user's
    // focus where it was.
    if (!m_empezada) {
        m_empezada = true;
        m_dia->setFocus();
        m_dia->selectAll();
    }
}

void Tfcalculadep::salgaDelDia()
{
    const int day = m_dia->text().toInt();
    // Zero or non-numeric text becomes day 1. The field then shows the day the model kept, so 31
    // in a 30-day month is rewritten as 30.
    m_corrida->setDia(day > 0 ? day : 1);
    m_dia->setText(QString::number(m_corrida->dia()));
}

bool Tfcalculadep::SBGrabarClick()
{
    m_numeracion->confirme();
    // The day is applied before busqueUnidades, which looks for assets due at the run's date.
    salgaDelDia();
    m_corrida->concepto = m_concepto->text();
    m_corrida->referencia = m_referencia->text();
    // Only a run with due assets stops here. Storing then waits for Continuar, once the units are
    // typed.
    if (m_corrida->tipo() == Depreciacion::Tipo::Corrida && m_corrida->busqueUnidades()) {
        muestreUnidades();
        return false;
    }
    return almacene();
}

bool Tfcalculadep::SBContinuarClick()
{
    // Units still being typed count: the cell's editor hands them over as it loses the focus.
    if (QWidget *f = QApplication::focusWidget(); f && f != m_grid->view() && m_grid->view()->isAncestorOf(f))
        m_grid->view()->setFocus();
    // Copies the cells into the model's lines before validating them.
    tomeUnidades();
    const int bad = m_corrida->valideUnidades();
    // The first bad line gets the cursor and an open editor. The cell is mapped through the grid's
    // proxy because the view shows the proxy, not m_unidades.
    if (bad >= 0) {
        const QModelIndex cell = m_grid->proxy()->mapFromSource(m_unidades->index(bad, cUnidades));
        m_grid->view()->setCurrentIndex(cell);
        m_grid->view()->edit(cell);
        return false;
    }
    return almacene();
}

bool Tfcalculadep::almacene()
{
    m_aviso->setText(m_corrida->tipo() == Depreciacion::Tipo::Baja
                         ? QStringLiteral("Registrando la baja. espere un momento...")
                         : QStringLiteral("Calculando la depreciación. espere un momento..."));
    m_aviso->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets the notice and cursor paint before grabe blocks, without taking keys or clicks
    // meanwhile.
    qApp->processEvents(QEventLoop::ExcludeUserInputEvents);
    const qint64 id = m_corrida->grabe();
    QApplication::restoreOverrideCursor();
    m_aviso->hide();
    // On refusal the screen stays open with everything typed, so it can be corrected.
    if (id == 0)
        return false;
    closeScreen();
    return true;
}

void Tfcalculadep::muestreUnidades()
{
    // The table is rebuilt from the model's lines, row r matching line r, which tomeUnidades
    // relies on.
    m_unidades->removeRows(0, m_unidades->rowCount());
    for (const LineaUnidades &l : std::as_const(m_corrida->unidades())) {
        QList<QStandardItem *> row;
        for (const QString &t : {QString::number(l.item), l.activo, l.descripcion, fechaCorta(l.ultima),
                                 QString::number(l.restantes), QString()}) {
            auto *item = new QStandardItem(t);
            item->setEditable(false);
            row << item;
        }
        row[cUnidades]->setEditable(true);
        row[cRestantes]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row[cUnidades]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_unidades->appendRow(row);
    }
    QTableView *view = m_grid->view();
    // 0 leaves the description at its stretch mode instead of a fixed width.
    const int widths[] = {30, 90, 0, 85, 80, 80};
    for (int c = 0; c < 6; ++c)
        if (widths[c] > 0)
            view->setColumnWidth(c, widths[c]);
    view->horizontalHeader()->setSectionResizeMode(cDescripcion, QHeaderView::Stretch);
    // The day, voucher and other fields are locked once the lines for that date are listed, so
    // they cannot drift from the units typed.
    m_principal->setEnabled(false);
    m_panel->show();
    // Inside an MDI window the frame is resized, at least 700 wide; otherwise the screen sizes
    // itself.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->resize(std::max(sub->width(), 700), sub->sizeHint().height() + 40);
    else
        adjustSize();
    m_grid->view()->setFocus();
    // The cursor starts on the first line's units; the panel is shown only when busqueUnidades
    // found lines.
    m_grid->view()->setCurrentIndex(m_grid->proxy()->mapFromSource(m_unidades->index(0, cUnidades)));
}

void Tfcalculadep::tomeUnidades()
{
    // Bounded by both counts. Text that is not a number becomes 0, which valideUnidades then
    // reports as missing.
    for (int r = 0; r < m_unidades->rowCount() && r < m_corrida->unidades().size(); ++r)
        m_corrida->unidades()[r].unidades = m_unidades->item(r, cUnidades)->text().trimmed().toInt();
}

bool Tfcalculadep::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the day field applies it, so the clamped day shows before anything else is typed.
    if (watched == m_dia && event->type() == QEvent::FocusOut)
        salgaDelDia();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *combo = qobject_cast<QComboBox *>(watched);
        // Enter moves to the next field and is consumed, except while a combo's list is open, so
        // Enter can still choose an item there.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(combo && combo->view()->isVisible())) {
            focusNextChild();
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

// The same screen as a disposal: the body row asks for the asset to retire.
Tfbajaactivo::Tfbajaactivo(const ScreenContext &context, QWidget *parent)
    : Tfcalculadep(context, Depreciacion::Tipo::Baja, parent)
{
    auto *row = new QHBoxLayout(cuerpo());
    row->setContentsMargins(0, 0, 0, 0);
    etiqueta()->setText(QStringLiteral("Activo:"));
    m_activo = new QLineEdit(cuerpo());
    m_activo->setObjectName(QStringLiteral("activo"));
    m_activo->setMaxLength(15);
    m_activo->setFixedWidth(120);
    m_activo->installEventFilter(this);
    row->addWidget(m_activo);
    m_descripcion = new QLabel(cuerpo());
    m_descripcion->setObjectName(QStringLiteral("descripcion"));
    row->addWidget(m_descripcion, 1);
    // Prefilled with the code handed over by the list. It is cleared right away so a later screen
    // does not reuse it.
    m_activo->setText(cnt().activo_seleccionado);
    cnt().activo_seleccionado.clear();
    // Each edit updates the model's asset and the description shown; the call below does the same
    // for the prefilled code.
    connect(m_activo, &QLineEdit::textChanged, this, &Tfbajaactivo::muestreActivo);
    muestreActivo();
}

void Tfbajaactivo::muestreActivo()
{
    corrida().activo = m_activo->text().trimmed();
    m_descripcion->setText(cnt().desc_activo(corrida().activo));
}

} // namespace kontavo::assets
