/*
 * Lists the session period's documents that are still to post and posts them through the
 * SinContabilizar model. The year box, month list and previous/next buttons write the period into
 * the session's cnt and reload. The cash and NIIF boxes set model flags, which cargue reads before
 * it asks the model for the query that fills the RecordsModel. documento turns a grid row into a
 * Documento for m_modelo.contabilice, which calls back into this screen through elija to choose an
 * interface and through abraVentana to open the posting window. Each posting action, single or
 * marked, reloads the list afterwards.
 */
#include "posting/screens/sincontabilizar.h"

#include "app/forms/keybar.h"
#include "app/forms/recordsmodel.h"
#include "app/grid/datagrid.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "posting/screens/contabilizacion.h"
#include "posting/screens/interfaz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace kontavo::posting {

namespace {

using Kind = forms::ColumnSpec::Kind;

} // namespace

Tfsincontabilizar::Tfsincontabilizar(const ScreenContext &context, QWidget *parent)
    : Screen(context, parent), m_modelo(context.dm, context.cnt)
{
    setWindowTitle(QStringLiteral("Comprobantes sin contabilizar"));
    resize(556, 454);
    auto *layout = new QVBoxLayout(this);
    auto *periodo = new QHBoxLayout;
    auto *anterior = new QPushButton(QStringLiteral("<"), this);
    auto *siguiente = new QPushButton(QStringLiteral(">"), this);
    m_ano = new QSpinBox(this);
    m_ano->setRange(1990, 2100);
    m_mes = new QComboBox(this);
    // Index 0 holds periodName(1), so the list index equals cnt().periodo for the twelve months.
    for (int i = 1; i <= 12; ++i)
        m_mes->addItem(Tfdm::periodName(i));
    periodo->addWidget(anterior);
    periodo->addWidget(new QLabel(QStringLiteral("Año"), this));
    periodo->addWidget(m_ano);
    periodo->addWidget(new QLabel(QStringLiteral("Mes"), this));
    periodo->addWidget(m_mes);
    periodo->addWidget(siguiente);
    periodo->addStretch();
    layout->addLayout(periodo);
    auto *opciones = new QHBoxLayout;
    m_contado = new QCheckBox(QStringLiteral("Incluir facturas y recibos de contado"), this);
    m_niif = new QCheckBox(QStringLiteral("Contabilización NIIF"), this);
    m_filtros = new QCheckBox(QStringLiteral("Habilitar filtros"), this);
    opciones->addWidget(m_contado);
    opciones->addWidget(m_niif);
    opciones->addWidget(m_filtros);
    opciones->addStretch();
    layout->addLayout(opciones);

    m_filas = new forms::RecordsModel({{QStringLiteral("TIPO"), QStringLiteral("Tipo doc."), Kind::Text, 10},
                                       {QStringLiteral("PREFIJO"), QStringLiteral("Pref."), Kind::Text, 5},
                                       {QStringLiteral("NUMERO"), QStringLiteral("Número"), Kind::Text, 9},
                                       {QStringLiteral("FECHA"), QStringLiteral("Fecha"), Kind::Text, 10},
                                       {QStringLiteral("CONCEPTO"), QStringLiteral("Concepto"), Kind::Text, 40}},
                                      this);
    m_grid = newGrid(m_filas, QStringLiteral("DocumentosSinContabilizar"), windowTitle());
    // Extended selection lets Shift and Ctrl mark several rows for Cont.Marcados.
    m_grid->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(m_grid, 1);

    m_teclas = new forms::KeyBar(this, this);
    m_teclas->addKey(Qt::Key_F2, QStringLiteral("F2:Contabilizar"), [this] { contabiliceActual(); });
    // Key 0 gives a button with no keyboard shortcut.
    m_teclas->addKey(0, QStringLiteral("Cont.Marcados"), [this] { contabiliceMarcados(); });
    m_teclas->addKey(Qt::Key_F5, QStringLiteral("F5:Actualizar"), [this] { cargue(); });
    m_teclas->addStretch();
    m_teclas->addKey(Qt::Key_Escape, QStringLiteral("Esc:Salir"), [this] { closeScreen(); });
    layout->addWidget(m_teclas);

    // The model asks the user through these callbacks: elija returns the chosen index or -1, and
    // abraVentana returns whether the posting window saved.
    m_modelo.elija = [this](const QVector<Interfaz> &interfaces) { return Tfinterfaz::elija(interfaces, this); };
    m_modelo.abraVentana = [this] { return Tfcontabilizacion::ejecute(Screen::context(), this); };

    sincronicePeriodo();
    connect(m_ano, &QSpinBox::valueChanged, this, [this](int year) {
        if (m_sincronizando)
            return;
        // Changing the year keeps the session's current month.
        cnt().setPeriod(QString::number(year), cnt().periodo);
        cargue();
    });
    connect(m_mes, &QComboBox::currentIndexChanged, this, [this](int month) {
        if (m_sincronizando)
            return;
        cnt().setPeriod(cnt().ano, month);
        cargue();
    });
    connect(anterior, &QPushButton::clicked, this, [this] {
        // The period is moved first, then the widgets are synced (their handlers stay quiet) and
        // the list is read once.
        cnt().mes_menos();
        sincronicePeriodo();
        cargue();
    });
    connect(siguiente, &QPushButton::clicked, this, [this] {
        cnt().mes_mas();
        sincronicePeriodo();
        cargue();
    });
    // clicked fires only on user clicks, not on programmatic setChecked, so only the user's change
    // reloads.
    connect(m_contado, &QCheckBox::clicked, this, [this] { cargue(); });
    connect(m_niif, &QCheckBox::clicked, this, [this] { cargue(); });
    // Showing or hiding the filters only affects the grid; nothing is reloaded.
    connect(m_filtros, &QCheckBox::toggled, m_grid, &DataGrid::setFiltersVisible);
    setFocusProxy(m_grid->view());
    cargue();
}

void Tfsincontabilizar::sincronicePeriodo()
{
    // The flag keeps the widgets' change handlers from writing the period back and reloading. For
    // example, with periodo 12, showing index 0 would otherwise set the period to month 0.
    m_sincronizando = true;
    m_ano->setValue(cnt().ano.toInt());
    // The month list follows while the period is a month; January for "Ajustes" and "Cierre".
    m_mes->setCurrentIndex(cnt().periodo <= 11 ? cnt().periodo : 0);
    m_sincronizando = false;
}

void Tfsincontabilizar::cargue()
{
    m_modelo.contado = m_contado->isChecked();
    m_modelo.niif = m_niif->isChecked();
    QString sql;
    QVariantHash params;
    // Counts every attempt, including ones that end with a cleared list or a database error.
    ++m_cargas;
    try {
        // When the model gives no query, the list is emptied instead of read.
        if (!m_modelo.consulta(&sql, &params)) {
            m_filas->clear();
            return;
        }
        m_filas->load(dm().kontavo(), sql, params);
    } catch (const db::DbError &e) {
        // The error is handed to the session's handler, and the list is not cleared here.
        dm().ManejarError(nullptr, e);
    }
}

Documento Tfsincontabilizar::documento(int row) const
{
    Documento d;
    d.tipo = m_filas->text(row, QStringLiteral("TIPO"));
    d.prefijo = m_filas->text(row, QStringLiteral("PREFIJO"));
    d.numero = m_filas->text(row, QStringLiteral("NUMERO"));
    d.fecha = m_filas->value(row, QStringLiteral("FECHA")).toDate();
    d.concepto = m_filas->text(row, QStringLiteral("CONCEPTO"));
    d.id = m_filas->value(row, QStringLiteral("ID")).toLongLong();
    d.tido = m_filas->value(row, QStringLiteral("TIDO")).toInt();
    d.ctabco = m_filas->value(row, QStringLiteral("CTABCO")).toInt();
    return d;
}

void Tfsincontabilizar::contabiliceFila(int row)
{
    // The row must lie within the loaded list.
    if (row < 0 || row >= m_filas->rowCount())
        return;
    m_modelo.contabilice(documento(row));
}

void Tfsincontabilizar::contabiliceActual()
{
    const int row = m_grid->currentRow();
    // Nothing is posted when there is no current row or the row has an empty TIPO.
    if (row < 0 || row >= m_filas->rowCount() || m_filas->text(row, QStringLiteral("TIPO")).isEmpty())
        return;
    contabiliceFila(row);
    // The list is read again so that it shows the state after the posting.
    cargue();
}

void Tfsincontabilizar::contabiliceMarcados()
{
    // Only the marked rows are posted, in the order selectedRows returns them.
    const QVector<int> rows = m_grid->selectedRows();
    if (rows.isEmpty())
        return;
    // The rows are read before the first posting: the list is read again only at the end.
    QVector<Documento> documentos;
    for (int row : rows)
        documentos << documento(row);
    for (int i = 0; i < documentos.size(); ++i) {
        // For example, "Contabilizando 3 de 5"; rows with an empty TIPO are counted in the total
        // but not posted.
        dm().notices().rawMessage(QStringLiteral("Contabilizando %1 de %2").arg(i + 1).arg(documentos.size()));
        if (!documentos[i].tipo.isEmpty())
            m_modelo.contabilice(documentos[i]);
    }
    // An empty message clears the progress text before the list is read again.
    dm().notices().rawMessage(QString());
    cargue();
}

} // namespace kontavo::posting
