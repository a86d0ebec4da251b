#include "catalog/terceros/docsterc.h"

#include "app/grid/datagrid.h"
#include "app/session/dm.h"
#include "app/session/dmter.h"
#include "catalog/terceros/columnas.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPdfDocument>
#include <QPdfView>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace kontavo::catalog {

Tfdocsterc::Tfdocsterc(const ScreenContext &context, QWidget *parent)
    : Screen(context, parent), m_docs(context.dm, context.ter.nit_a_editar)
{
    ter().nit_a_editar.clear();
    setWindowTitle(QStringLiteral("Documentos por tercero - ") + m_docs.nit());
    auto *layout = new QVBoxLayout(this);
    auto *split = new QSplitter(this);
    m_model =
        new forms::RecordsModel({{col::TEDO_ITEM, QStringLiteral("#"), forms::ColumnSpec::Kind::Text, 4},
                                 {col::TEDO_NOMBRE, QStringLiteral("Titulo")}},
                                this);
    m_grid = new DataGrid(split);
    m_grid->setModel(m_model);
    m_grid->setPrompter(&dm().prompter());
    m_grid->view()->horizontalHeader()->setStretchLastSection(true);
    m_pdf = new QPdfDocument(this);
    m_view = new QPdfView(split);
    m_view->setDocument(m_pdf);
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    split->addWidget(m_grid);
    split->addWidget(m_view);
    split->setStretchFactor(1, 3);
    layout->addWidget(split, 1);
    m_keys = new forms::KeyBar(this, this);
    m_keys->addKey(Qt::Key_F5, QStringLiteral("F5:Nuevo"), [this] { SBNuevoClick(); });
    m_keys->addKey(Qt::Key_F3, QStringLiteral("F3:Borrar"), [this] { SBBorrarClick(); });
    m_keys->addStretch();
    m_keys->addKey(Qt::Key_Escape, QStringLiteral("Esc:Salir"), [this] { closeScreen(); });
    layout->addWidget(m_keys);
    connect(m_grid, &DataGrid::currentRowChanged, this, &Tfdocsterc::muestre);
    setFocusProxy(m_grid->view());
    lea();
}

Tfdocsterc::~Tfdocsterc()
{
    // The viewer lets go of the file before the folder goes.
    m_pdf->close();
}

void Tfdocsterc::lea()
{
    const int row = m_grid->currentRow();
    try {
        m_model->load(
            dm().kontavo(),
            QStringLiteral("select TEDO_ITEM, TEDO_NOMBRE from TERCERO_DOCUMENTOS where TERC_NIT = :NIT "
                           "order by TEDO_ITEM"),
            {{QStringLiteral("NIT"), m_docs.nit()}});
    } catch (const db::DbError &e) {
        dm().ManejarError(nullptr, e);
    }
    if (m_model->rowCount() > 0)
        m_grid->setCurrentRow(qBound(0, row, m_model->rowCount() - 1));
    muestre();
}

void Tfdocsterc::muestre()
{
    // The file of the row left goes at once.
    m_pdf->close();
    m_temporales.quite(m_mostrado);
    m_mostrado.clear();
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_model->rowCount())
        return;
    const int item = m_model->value(row, col::TEDO_ITEM).toInt();
    m_mostrado = m_temporales.escriba(m_docs.nit(), item, m_docs.archivo(item));
    if (!m_mostrado.isEmpty())
        m_pdf->load(m_mostrado);
}

void Tfdocsterc::SBNuevoClick()
{
    ter().nit_a_editar = m_docs.nit();
    openScreen(screens::NuevoDocumentoTercero);
}

void Tfdocsterc::SBBorrarClick()
{
    if (!dm().valide_acceso(Tfdm::kModule, kOpcionBorrar)) {
        dm().acceso_denegado();
        closeScreen();
        return;
    }
    const int row = m_grid->currentRow();
    if (row < 0)
        return;
    const QString title = m_model->text(row, col::TEDO_NOMBRE);
    if (!dm().prompter().question(QStringLiteral("Desea borrar definitivamente el documento ") + title +
                                  u'?'))
        return;
    m_docs.borre(m_model->value(row, col::TEDO_ITEM).toInt());
    lea();
}

void Tfdocsterc::activated()
{
    lea();
}

} // namespace kontavo::catalog
