/*
 * Runs one automatic entry. The constructor loads the entry named by the context code, with its
 * voucher type and prefix, reads the prefix's running number and sets the day to 1. F2 gathers
 * day, number, percentage, concept and reference with the session's year and period, and hands
 * them to ejecute_regiauto. A positive id marks the balance stale, re-reads the number and opens
 * the new voucher. create() discards the screen when the entry is not found.
 */
#include "templates/screens/ejecuta.h"

#include "app/db/dberror.h"
#include "app/forms/keybar.h"
#include "app/forms/periodbar.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "templates/model/regiauto.h"
#include "vouchers/model/columnas.h"
#include "vouchers/screens.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kontavo::templates {

Tfejecutaautomatico::Tfejecutaautomatico(const ScreenContext &context, QWidget *parent)
    : Screen(context, parent), m_codigo(context.code.trimmed())
{
    setObjectName(QStringLiteral("Tfejecutaautomatico"));
    setWindowTitle(QStringLiteral("Ejecutar registro automático"));
    auto *layout = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    // Read-only fields also get NoFocus, so Tab and the Enter handling skip them.
    auto campo = [this](const char *name, int length, bool soloLectura) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(length);
        if (soloLectura) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        return e;
    };
    m_registro = campo("registro", 4, true);
    m_registro->setFixedWidth(60);
    m_nombre = campo("nombre", 60, true);
    // ejecute takes year and period from cnt(), not from this bar's widgets.
    m_periodo = new forms::PeriodBar(cnt(), forms::PeriodBar::Mode::Session, this, this);
    // Year and month are shown; only the step buttons move them.
    m_periodo->yearBox()->setEnabled(false);
    m_periodo->periodList()->setEnabled(false);
    m_dia = campo("dia", 2, false);
    m_dia->setFixedWidth(40);
    // Digits only, and empty is allowed; with the length cap of 2 the day can be 0 to 99, and it
    // is not range-checked here. An empty day becomes 1 when running.
    m_dia->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_dia));
    m_tipoNombre = campo("tipo", 60, true);
    m_pref = campo("prefijo", 4, true);
    m_pref->setFixedWidth(60);
    m_numero = campo("numero", 8, false);
    m_numero->setFixedWidth(90);
    m_concepto = campo("concepto", 60, false);
    m_referencia = campo("referencia", 8, false);
    m_referencia->setFixedWidth(90);
    m_porcentaje = campo("porcentaje", 12, false);
    m_porcentaje->setFixedWidth(90);

    // Each row puts its caption in column 0 and its widgets left-aligned in column 1.
    auto fila = [g, this](int row, const char *caption, QList<QWidget *> widgets) {
        g->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        auto *h = new QHBoxLayout;
        for (QWidget *w : widgets)
            h->addWidget(w);
        h->addStretch();
        g->addLayout(h, row, 1);
    };
    fila(0, "Registro:", {m_registro, m_nombre});
    fila(1, "Período:", {m_periodo});
    fila(2, "Día:", {m_dia});
    fila(3, "Comprobante:", {m_tipoNombre, m_pref, m_numero});
    fila(4, "Concepto:", {m_concepto});
    fila(5, "Referencia:", {m_referencia});
    fila(6, "Porcentaje:", {m_porcentaje});
    m_nombre->setMinimumWidth(300);
    m_tipoNombre->setMinimumWidth(220);
    m_concepto->setMinimumWidth(380);
    layout->addLayout(g);
    m_estado = new QLabel(this);
    m_estado->setObjectName(QStringLiteral("estado"));
    layout->addWidget(m_estado);
    layout->addStretch();
    m_teclas = new forms::KeyBar(this, this);
    m_teclas->addKey(Qt::Key_F2, QStringLiteral("F2: Grabar"), [this] { ejecute(); });
    m_teclas->addStretch();
    m_teclas->addKey(Qt::Key_Escape, QStringLiteral("Esc: Cancelar"), [this] { closeScreen(); });
    layout->addWidget(m_teclas);
    for (QLineEdit *e : {m_dia, m_numero, m_concepto, m_referencia, m_porcentaje})
        e->installEventFilter(this);

    // m_encontrado is set only on a match, and create() checks it; without a match, the fields
    // stay empty.
    try {
        const db::QueryResult r = dm().kontavo().select(
            QStringLiteral("select r.REAU_NOM, r.TICO_COD, r.PRCO_PREF, t.TICO_NOM from REGISTRO_AUTOMATICO r "
                           "left join TIPO_COMPROBANTE t on t.TICO_COD = r.TICO_COD where r.REAU_COD = :C"),
            {{QStringLiteral("C"), m_codigo}});
        if (!r.rows.isEmpty()) {
            m_encontrado = true;
            m_registro->setText(m_codigo);
            // Indexes follow the select's column order: name, type, prefix, type name.
            m_nombre->setText(r.rows[0][0].toString().trimmed());
            m_tipo = r.rows[0][1].toString().trimmed();
            m_prefijo = r.rows[0][2].toString().trimmed();
            m_tipoNombre->setText(r.rows[0][3].toString().trimmed());
            m_pref->setText(m_prefijo);
        }
    } catch (const db::DbError &e) {
        dm().ManejarError(nullptr, e);
    }
    leaNumero();
    m_dia->setText(QStringLiteral("1"));
    setFocusProxy(m_dia);
}

QWidget *Tfejecutaautomatico::create(ScreenContext &context)
{
    // The screen, and its queries, are built before the check; a missing entry deletes it and
    // returns null.
    auto *screen = new Tfejecutaautomatico(context);
    if (!screen->encontrado()) {
        context.dm.mostrar_error(QStringLiteral("No se encontró el registro solicitado."));
        delete screen;
        return nullptr;
    }
    return screen;
}

QLineEdit *Tfejecutaautomatico::campo(const char *nombre) const
{
    return findChild<QLineEdit *>(QString::fromLatin1(nombre));
}

// The prefix's running number; typeable only on a prefix marked "S" in PRCO_AUTO.
void Tfejecutaautomatico::leaNumero()
{
    try {
        const db::QueryResult r = dm().kontavo().select(
            QStringLiteral("select PREF_NUMERO, PRCO_AUTO from PREFIJOS_CONTA where TICO_COD = :T and PRCO_PREF = :P"),
            {{QStringLiteral("T"), m_tipo}, {QStringLiteral("P"), m_prefijo}});
        // A missing prefix row leaves the number empty and read-only.
        const bool typeable = !r.rows.isEmpty() && r.rows[0][1].toString().trimmed() == QStringLiteral("S");
        m_numero->setText(r.rows.isEmpty() ? QString() : r.rows[0][0].toString().trimmed());
        // The focus policy follows read-only, so the Enter handling skips a number that cannot be
        // typed.
        m_numero->setReadOnly(!typeable);
        m_numero->setFocusPolicy(typeable ? Qt::StrongFocus : Qt::NoFocus);
    } catch (const db::DbError &e) {
        dm().ManejarError(nullptr, e);
    }
}

qint64 Tfejecutaautomatico::ejecute()
{
    // Returns 0 without running while F2 is disabled, as it is during a run.
    if (!m_teclas->button(Qt::Key_F2)->isEnabled())
        return 0;
    // Empty day and percentage become 1 and 0, written back so the fields show what was sent.
    if (m_dia->text().trimmed().isEmpty())
        m_dia->setText(QStringLiteral("1"));
    if (m_porcentaje->text().trimmed().isEmpty())
        m_porcentaje->setText(QStringLiteral("0"));
    EjecucionRegiauto e;
    e.registro = m_codigo;
    e.ano = cnt().ano;
    e.periodo = cnt().periodo;
    e.dia = m_dia->text();
    e.numero = m_numero->text();
    e.porcentaje = m_porcentaje->text();
    e.concepto = m_concepto->text();
    e.referencia = m_referencia->text();
    // While the database works, F2 is off and the window says so.
    m_teclas->setKeyEnabled(Qt::Key_F2, false);
    m_estado->setText(QStringLiteral("Generando comprobante..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets the status text and the wait cursor paint before the blocking call, without handling
    // keystrokes or clicks.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // A positive id is the new voucher; otherwise nothing is opened and focus returns to the
    // concept.
    const qint64 id = ejecute_regiauto(dm(), e);
    QApplication::restoreOverrideCursor();
    m_estado->clear();
    m_teclas->setKeyEnabled(Qt::Key_F2, true);
    if (id > 0) {
        cnt().balance_desactualizado = true;
        // The number is re-read because the run may have moved the prefix's running number.
        leaNumero();
        vouchers::abra_comprobante(*this, id);
    } else {
        m_concepto->setFocus();
    }
    return id;
}

void Tfejecutaautomatico::activated()
{
    // The session's period again, and the first day.
    m_dia->setText(QStringLiteral("1"));
}

// This filter is installed only on the five editable fields; a plain Enter moves on instead of
// reaching the field.
bool Tfejecutaautomatico::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            focusNextChild();
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

} // namespace kontavo::templates
