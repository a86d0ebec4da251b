/*
 * Lists the voucher lines of one third party through the COMPROBANTES_TERCERO procedure, filtered
 * by a date range, an optional voucher type and the NIIF book. The constructor takes the NIT from
 * the session, builds the criteria row, the grid and the key bar, then reads once. Every criteria
 * change and every reactivation calls lea, which reruns the procedure and keeps the cursor near
 * its old row. F3 deletes and F4 opens the voucher of the current line, both through consecActual.
 */
#include "vouchers/screens/comproterc.h"

#include "app/db/procedures.h"
#include "app/grid/datagrid.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "app/session/dmter.h"
#include "vouchers/model/borrado.h"
#include "vouchers/screens.h"
#include "vouchers/model/columnas.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace kontavo::vouchers {

namespace {

using Kind = forms::ColumnSpec::Kind;

// The procedure's own outputs.
constexpr db::Column CONCEPTO{"CONCEPTO"};
constexpr db::Column REF{"REF"};
constexpr db::Column MONTO{"MONTO"};
// Used both as the type field's maximum length and as the width the typed type is padded to before
// it reaches the procedure.
constexpr int kTipoWidth = 3; // TICO_COD

} // namespace

Tfcomproterc::Tfcomproterc(const ScreenContext &context, QWidget *parent)
    : Screen(context, parent), m_nit(context.ter.nit_consulta)
{
    // The name is read before both session fields are cleared, so a screen opened later that reads
    // nit_consulta or nombre_consulta finds them empty instead of this party's values.
    const QString nombre = ter().nombre_consulta;
    ter().nit_consulta.clear();
    ter().nombre_consulta.clear();
    setWindowTitle(QStringLiteral("Comprobantes tercero - ") + m_nit + u' ' + nombre);

    auto *layout = new QVBoxLayout(this);
    auto *criterios = new QHBoxLayout;
    // A year that is empty, not a number or zero gives toInt() 0, so the range falls back to the
    // current calendar year; otherwise the range covers 1 January to 31 December of the company
    // year.
    const int ano = cnt().ano.toInt() > 0 ? cnt().ano.toInt() : QDate::currentDate().year();
    m_desde = new QDateEdit(QDate(ano, 1, 1), this);
    m_desde->setObjectName(QStringLiteral("desde"));
    m_hasta = new QDateEdit(QDate(ano, 12, 31), this);
    m_hasta->setObjectName(QStringLiteral("hasta"));
    for (QDateEdit *d : {m_desde, m_hasta}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    m_tipo = new QLineEdit(this);
    m_tipo->setObjectName(QStringLiteral("TICO_COD"));
    m_tipo->setMaxLength(kTipoWidth);
    m_niif = new QCheckBox(QStringLiteral("NIIF"), this);
    criterios->addWidget(new QLabel(QStringLiteral("Desde"), this));
    criterios->addWidget(m_desde);
    criterios->addWidget(new QLabel(QStringLiteral("Hasta"), this));
    criterios->addWidget(m_hasta);
    criterios->addWidget(new QLabel(QStringLiteral("Tipo"), this));
    criterios->addWidget(m_tipo);
    criterios->addWidget(m_niif);
    criterios->addStretch();
    layout->addLayout(criterios);

    // The first four columns come from the shared column names and the last three from the
    // procedure's own outputs; the date is shown as text because it is stored and compared as
    // text.
    m_model = new forms::RecordsModel({{col::ENCO_FECHA, QStringLiteral("Fecha"), Kind::Text, 9},
                                       {col::TICO_COD, QStringLiteral("Tipo"), Kind::Text, 4},
                                       {col::PRCO_PREF, QStringLiteral("Prefijo"), Kind::Text, 5},
                                       {col::ENCO_NUMERO, QStringLiteral("Número"), Kind::Text, 8},
                                       {col::CUEN_COD, QStringLiteral("Cuenta"), Kind::Text, 12},
                                       {CONCEPTO, QStringLiteral("Concepto"), Kind::Text, 40},
                                       {REF, QStringLiteral("Referencia"), Kind::Text, 8},
                                       {MONTO, QStringLiteral("Monto"), Kind::Amount, 14}},
                                      this);
    m_grid = newGrid(m_model, QStringLiteral("ComprobantesTercero"), windowTitle());
    m_grid->setFooterText(0, QStringLiteral("Totales"));
    // The footer total is placed by looking up MONTO's index in the model, so reordering the
    // column list above moves the total with it.
    m_grid->setFooterSum(m_model->columnOf(MONTO));
    layout->addWidget(m_grid, 1);

    m_keys = new forms::KeyBar(this, this);
    // With no current line consecActual gives 0, and elimine_comprobante receives that 0
    // unchanged.
    m_keys->addKey(Qt::Key_F3, QStringLiteral("F3:Eliminar"), [this] { SBEliminarClick(); });
    m_keys->addKey(Qt::Key_F4, QStringLiteral("F4:Modificar"), [this] {
        // A zero consec means there is no current line, so F4 then does nothing.
        if (const qint64 consec = consecActual())
            abra_comprobante(*this, consec);
    });
    m_keys->addStretch();
    m_keys->addKey(Qt::Key_Escape, QStringLiteral("Esc:Salir"), [this] { closeScreen(); });
    layout->addWidget(m_keys);

    // editingFinished fires on Enter or on leaving the field, and toggled fires on every check
    // change, so each of these reruns the whole procedure.
    connect(m_desde, &QDateEdit::editingFinished, this, &Tfcomproterc::lea);
    connect(m_hasta, &QDateEdit::editingFinished, this, &Tfcomproterc::lea);
    connect(m_tipo, &QLineEdit::editingFinished, this, &Tfcomproterc::lea);
    connect(m_niif, &QCheckBox::toggled, this, &Tfcomproterc::lea);
    // Focus given to the screen goes to the grid's table, so the keys act on the lines at once.
    setFocusProxy(m_grid->view());
    // The first read happens in the constructor, so the screen opens already filled.
    lea();
}

void Tfcomproterc::lea()
{
    // The row is taken before the model is reloaded, because load replaces every row and the
    // position would otherwise be lost.
    const int row = m_grid->currentRow();
    // Dates are compared as stored text; the last day of December takes the year's adjustments
    // and closing (periods 13 and 14) along.
    const QDate hasta = m_hasta->date();
    // Any other end date stays plain yyyyMMdd. For example, 30 December gives "yyyy1230", which
    // leaves out periods 13 and 14; only 31 December becomes "yyyy1431" and takes them in.
    const QString hastaTexto = hasta.month() == 12 && hasta.day() == 31
                                   ? hasta.toString(QStringLiteral("yyyy")) + QStringLiteral("1431")
                                   : hasta.toString(QStringLiteral("yyyyMMdd"));
    // The procedure applies the range and the type and gives its lines in order: an order or
    // filter added here would read and sort the whole list again before its first row.
    const QString tipo = m_tipo->text().trimmed().toUpper();
    // A database error is reported through ManejarError and does not stop the method, so the row
    // restore below still runs on whatever the model holds.
    try {
        const db::ProcedureQuery q = db::selectFromProcedure(
            dm().kontavo(), QStringLiteral("COMPROBANTES_TERCERO"),
            {m_nit, m_niif->isChecked() ? QStringLiteral("S") : QStringLiteral("N"),
             m_desde->date().toString(QStringLiteral("yyyyMMdd")), hastaTexto,
             tipo.isEmpty() ? QVariant() : QVariant(tipo.leftJustified(kTipoWidth, u' '))});
        m_model->load(dm().kontavo(), q.sql, q.params);
    } catch (const db::DbError &e) {
        dm().ManejarError(nullptr, e);
    }
    if (m_model->rowCount() > 0)
        m_grid->setCurrentRow(qBound(0, row, m_model->rowCount() - 1));
}

void Tfcomproterc::SBEliminarClick()
{
    // The list is reread only when the deletion reports success; a refused delete leaves the rows
    // as they were.
    if (elimine_comprobante(*this, consecActual()))
        lea();
}

qint64 Tfcomproterc::consecActual() const
{
    const int row = m_grid->currentRow();
    // Any row outside the model, including the -1 of an empty grid, gives 0, so 0 means that no
    // voucher is selected.
    return row < 0 || row >= m_model->rowCount() ? 0 : m_model->value(row, col::ENCO_CONSEC).toLongLong();
}

void Tfcomproterc::activated()
{
    // Reading again on every activation shows vouchers that were changed or deleted in other
    // screens, such as the edit window opened with F4.
    lea();
}

} // namespace kontavo::vouchers
