/*
 * Keeps three widgets in step with a shared Numerador. User actions become Numerador calls, and
 * muestre() rewrites every widget from the Numerador's state, both after each action and whenever
 * it emits cambiado. The m_mostrando flag marks those rewrites so that the focus events and edits
 * they cause are not fed back as user input. Types are loaded from TIPO_COMPROBANTE at
 * construction and start with none selected.
 */
#include "assets/screens/numeracionbox.h"

#include "app/db/connection.h"
#include "app/session/dm.h"
#include "catalog/numeracion/numerador.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace kontavo::assets {

NumeracionBox::NumeracionBox(Tfdm &dm, catalog::Numerador &numerador, QWidget *parent)
    : QWidget(parent), m_n(numerador)
{
    m_tipo = new QComboBox(this);
    m_tipo->setObjectName(QStringLiteral("tipo"));
    m_prefijo = new QComboBox(this);
    m_prefijo->setObjectName(QStringLiteral("prefijo"));
    m_numero = new QLineEdit(this);
    m_numero->setObjectName(QStringLiteral("numero"));
    m_numero->setMaxLength(8);
    m_numero->setFixedWidth(90);
    for (QWidget *w : {static_cast<QWidget *>(m_tipo), static_cast<QWidget *>(m_prefijo), static_cast<QWidget *>(m_numero)})
        w->installEventFilter(this);
    try {
        for (const db::Row &r :
             dm.kontavo().select(QStringLiteral("select TICO_COD, TICO_NOM from TIPO_COMPROBANTE order by TICO_COD")).rows)
            m_tipo->addItem(r[0].toString().trimmed() + QStringLiteral(" - ") + r[1].toString().trimmed(),
                            r[0].toString().trimmed());
    } catch (const db::DbError &e) {
        dm.ManejarError(nullptr, e);
    }
    // With no type preselected, the focus-in rule in eventFilter can propose the first one.
    m_tipo->setCurrentIndex(-1);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_tipo, 2);
    row->addWidget(new QLabel(QStringLiteral("Prefijo:"), this));
    row->addWidget(m_prefijo, 1);
    row->addWidget(new QLabel(QStringLiteral("Número:"), this));
    row->addWidget(m_numero);
    connect(&m_n, &catalog::Numerador::cambiado, this, &NumeracionBox::muestre);
    connect(m_tipo, &QComboBox::activated, this, [this](int index) {
        m_n.setTipo(m_tipo->itemData(index).toString());
        muestre();
    });
    // The prefix is passed by its text, since the items hold only prefix texts.
    connect(m_prefijo, &QComboBox::activated, this, [this](int index) { m_n.setPrefijo(m_prefijo->itemText(index)); });
    connect(m_numero, &QLineEdit::editingFinished, this, &NumeracionBox::confirme);
    muestre();
}

void NumeracionBox::confirme()
{
    // The number is sent only when it is editable, not during a rewrite, and different after
    // trimming; for example, "  15" typed over "15" sends nothing. muestre then shows the
    // Numerador's value either way.
    if (!m_mostrando && !m_numero->isReadOnly() && m_numero->text().trimmed() != m_n.numero())
        m_n.setNumero(m_numero->text());
    muestre();
}

void NumeracionBox::muestre()
{
    m_mostrando = true;
    m_tipo->setCurrentIndex(m_tipo->findData(m_n.tipo()));
    // The prefix list is rebuilt on every rewrite, since a type change changes its contents.
    m_prefijo->clear();
    for (const auto &p : m_n.prefijos())
        m_prefijo->addItem(p.prefijo);
    m_prefijo->setCurrentIndex(m_n.indicePrefijo());
    m_prefijo->setEnabled(m_n.prefijoEditable());
    m_numero->setText(m_n.numero());
    m_numero->setReadOnly(!m_n.numeroEditable());
    m_mostrando = false;
}

bool NumeracionBox::eventFilter(QObject *watched, QEvent *event)
{
    // Entering the type box with no type chosen picks the first loaded type, if any were loaded.
    if (watched == m_tipo && event->type() == QEvent::FocusIn && m_n.tipo().isEmpty() && m_tipo->count() > 0) {
        m_n.setTipo(m_tipo->itemData(0).toString());
        muestre();
    }
    // Leaving the prefix box triggers salgaDePrefijo, unless the focus change comes from muestre's
    // own rewrite.
    if (watched == m_prefijo && event->type() == QEvent::FocusOut && !m_mostrando) {
        m_n.salgaDePrefijo();
        muestre();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kontavo::assets
