/*
 * Lists the voucher lines of one asset, whose code is taken from cnt().activo_seleccionado at
 * construction. The lines come from comprobantes_activo, which lea() calls with the code and an
 * S/N flag taken from the NIIF check box. lea runs at construction, on each toggle of the box and
 * in activated(). F4, the hidden F8, Enter through the event filter and a double click all reach
 * SBConsultarClick, which opens the voucher screen with the row's ID.
 */
#include "assets/screens/movactivo.h"

#include "app/forms/keybar.h"
#include "app/forms/recordsmodel.h"
#include "app/grid/datagrid.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "app/ui/screens.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace kontavo::assets {

Tfmovactivo::Tfmovactivo(const ScreenContext &context, QWidget *parent) : Screen(context, parent)
{
    setObjectName(QStringLiteral("Tfmovactivo"));
    setWindowTitle(QStringLiteral("Movimiento por activo"));
    // The code is copied before the shared field is cleared, so this screen keeps it while the
    // shared value is left empty.
    m_codigo = cnt().activo_seleccionado.trimmed();
    cnt().activo_seleccionado.clear();
    auto *layout = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    // Code and description are HTML-escaped because the label renders rich text.
    auto *asset = new QLabel(QStringLiteral("<b>Activo:</b> %1 - %2")
                                 .arg(m_codigo.toHtmlEscaped(), cnt().desc_activo(m_codigo).toHtmlEscaped()),
                             this);
    asset->setObjectName(QStringLiteral("activo"));
    head->addWidget(asset, 1);
    m_niif = new QCheckBox(QStringLiteral("Cuentas NIIF"), this);
    m_niif->setObjectName(QStringLiteral("niif"));
    // As the voucher window: the statutory books first only when the key says so.
    m_niif->setChecked(dm().configuracion(Tfdm::kModule, QStringLiteral("GENERAL"),
                                          QStringLiteral("MOSTRAR VENTANAS 2649 O NIIF INICIALMENTE AL REGISTRAR "
                                                         "COMPROBANTES Y HACER CONSULTAS"))
                           .trimmed() != QStringLiteral("2649"));
    connect(m_niif, &QCheckBox::toggled, this, &Tfmovactivo::lea);
    head->addWidget(m_niif);
    layout->addLayout(head);

    using Kind = forms::ColumnSpec::Kind;
    // Column positions matter below: the footer sums go to 5 and 6 (Débitos, Créditos), and the
    // "Totales" label goes to 4 (Concepto).
    m_model = new forms::RecordsModel({{QStringLiteral("TIPO"), QStringLiteral("Tipo"), Kind::Text, 5},
                                       {QStringLiteral("PREFIJO"), QStringLiteral("Pref."), Kind::Text, 5},
                                       {QStringLiteral("NUMERO"), QStringLiteral("Número"), Kind::Text, 9},
                                       {QStringLiteral("FECHA"), QStringLiteral("Fecha"), Kind::Text, 11},
                                       {QStringLiteral("CONCEPTO"), QStringLiteral("Concepto"), Kind::Text, 36},
                                       {QStringLiteral("DEBITO"), QStringLiteral("Débitos"), Kind::Amount, 14},
                                       {QStringLiteral("CREDITO"), QStringLiteral("Créditos"), Kind::Amount, 14}},
                                      this);
    m_grid = newGrid(m_model, QStringLiteral("MovActivo"), QStringLiteral("Movimiento por activo ") + m_codigo);
    m_grid->setParent(this);
    m_grid->setXlsxSheet(QStringLiteral("MovActivo"));
    m_grid->setFooterSum(5);
    m_grid->setFooterSum(6);
    m_grid->setFooterText(4, QStringLiteral("Totales"));
    m_grid->view()->installEventFilter(this);
    connect(m_grid->view(), &QTableView::doubleClicked, this, [this] { SBConsultarClick(); });
    m_grid->setMinimumSize(760, 320);
    layout->addWidget(m_grid, 1);

    auto *keys = new forms::KeyBar(this, this);
    keys->addKey(Qt::Key_F4, QStringLiteral("F4:Consultar"), [this] { SBConsultarClick(); });
    // F8 does the same as F4, but its button is hidden from the bar.
    keys->addKey(Qt::Key_F8, QStringLiteral("F8:Consultar"), [this] { SBConsultarClick(); })->hide();
    keys->addStretch();
    keys->addKey(Qt::Key_Escape, QStringLiteral("Esc:Salir"), [this] { closeScreen(); });
    layout->addWidget(keys);
    setFocusProxy(m_grid->view());
    lea();
}

void Tfmovactivo::activated()
{
    lea();
}

void Tfmovactivo::lea()
{
    try {
        // Lines are ordered by date, then id, so lines from the same day keep a fixed order. N is
        // "S" for the NIIF books and "N" for the statutory ones.
        m_model->load(dm().kontavo(),
                      QStringLiteral("select * from comprobantes_activo(:C, :N) order by fecha, id"),
                      {{QStringLiteral("C"), m_codigo},
                       {QStringLiteral("N"), m_niif->isChecked() ? QStringLiteral("S") : QStringLiteral("N")}});
    } catch (const db::DbError &e) {
        dm().ManejarError(nullptr, e);
    }
    // The first row is selected only when none is current, so a reload does not move an existing
    // selection.
    if (m_model->rowCount() > 0 && m_grid->currentRow() < 0)
        m_grid->setCurrentRow(0);
}

void Tfmovactivo::SBConsultarClick()
{
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_model->rowCount())
        return;
    // The row's ID is passed as text; a null ID becomes "0".
    openScreen(screens::EditarComprobante, QString::number(m_model->value(row, QStringLiteral("ID")).toLongLong()));
}

bool Tfmovactivo::eventFilter(QObject *watched, QEvent *event)
{
    // Return and Enter on the grid open the voucher instead of reaching the view; all other keys
    // and objects go on to Screen's filter.
    if (watched == m_grid->view() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            SBConsultarClick();
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

} // namespace kontavo::assets
