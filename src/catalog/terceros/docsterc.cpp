/*
 * A document list screen for one owner. The grid shows the item numbers and titles of the owner's
 * filed PDFs, and the selected row is written to a temporary file and shown in a PDF viewer beside
 * it. lea reloads the list, keeps the current row in range and always ends in muestre. muestre
 * closes and deletes the previous temporary file before writing the next one. Tfdocsterc
 * specialises the screen for third parties: it takes the NIT from the session slot once, at
 * construction, and writes it back there for the new-document screen.
 */
#include "catalog/terceros/docsterc.h"

#include "app/grid/datagrid.h"
#include "app/session/dm.h"
#include "app/session/dmter.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPdfDocument>
#include <QPdfView>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace kontavo::catalog {

ListaDocumentos::ListaDocumentos(const ScreenContext &context, const TablaDocumentos &tabla, const QString &clave,
                                 const QString &titulo, const char *nuevo, QWidget *parent)
    : Screen(context, parent), m_docs(context.dm, tabla, clave), m_nuevo(nuevo)
{
    // m_docs stores the key trimmed, so the title shows it without padding.
    setWindowTitle(titulo + QStringLiteral(" - ") + m_docs.clave());
    auto *layout = new QVBoxLayout(this);
    auto *split = new QSplitter(this);
    m_model =
        new forms::RecordsModel({{tabla.item, QStringLiteral("#"), forms::ColumnSpec::Kind::Text, 4},
                                 {tabla.titulo, QStringLiteral("Titulo")}},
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
    // The viewer gets three times the grid's share of any extra width.
    split->setStretchFactor(1, 3);
    layout->addWidget(split, 1);
    m_keys = new forms::KeyBar(this, this);
    m_keys->addKey(Qt::Key_F5, QStringLiteral("F5:Nuevo"), [this] { SBNuevoClick(); });
    m_keys->addKey(Qt::Key_F3, QStringLiteral("F3:Borrar"), [this] { SBBorrarClick(); });
    m_keys->addStretch();
    m_keys->addKey(Qt::Key_Escape, QStringLiteral("Esc:Salir"), [this] { closeScreen(); });
    layout->addWidget(m_keys);
    // Each change of row closes the shown file and renders the new row's document.
    connect(m_grid, &DataGrid::currentRowChanged, this, &ListaDocumentos::muestre);
    setFocusProxy(m_grid->view());
    lea();
}

ListaDocumentos::~ListaDocumentos()
{
    // The viewer lets go of the file before the folder goes.
    m_pdf->close();
}

void ListaDocumentos::lea()
{
    // The row is read before the reload and clamped after it; for example, row 5 of a list that
    // shrinks to 3 rows becomes row 2.
    const int row = m_grid->currentRow();
    try {
        m_model->load(dm().kontavo(), m_docs.consultaLista(), {{QStringLiteral("CLAVE"), m_docs.clave()}});
    } catch (const db::DbError &e) {
        dm().ManejarError(nullptr, e);
    }
    if (m_model->rowCount() > 0)
        m_grid->setCurrentRow(qBound(0, row, m_model->rowCount() - 1));
    muestre();
}

void ListaDocumentos::muestre()
{
    // The file of the row left goes at once.
    m_pdf->close();
    // quite deletes only files inside its own folder and does nothing with an empty path.
    m_temporales.quite(m_mostrado);
    m_mostrado.clear();
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_model->rowCount())
        return;
    const int item = m_model->value(row, m_docs.tabla().item).toInt();
    m_mostrado = m_temporales.escriba(m_docs.clave(), item, m_docs.archivo(item));
    // If writing the temporary file failed, the viewer is left empty.
    if (!m_mostrado.isEmpty())
        m_pdf->load(m_mostrado);
}

void ListaDocumentos::SBNuevoClick()
{
    // The key goes into the owner's slot before the screen opens, so the new screen finds it
    // there.
    entregueClave(m_docs.clave());
    openScreen(m_nuevo);
}

void ListaDocumentos::SBBorrarClick()
{
    // When the delete right is refused, the whole screen closes, not only the delete.
    if (!dm().valide_acceso(Tfdm::kModule, kOpcionBorrar)) {
        dm().acceso_denegado();
        closeScreen();
        return;
    }
    const int row = m_grid->currentRow();
    if (row < 0)
        return;
    const QString title = m_model->text(row, m_docs.tabla().titulo);
    if (!dm().prompter().question(QStringLiteral("Desea borrar definitivamente el documento ") + title +
                                  u'?'))
        return;
    m_docs.borre(m_model->value(row, m_docs.tabla().item).toInt());
    // The reload drops the deleted row from the grid and shows the row that now sits at the same
    // position.
    lea();
}

void ListaDocumentos::activated()
{
    // Returning to this screen, for example from the new-document screen, reloads it so a newly
    // filed document appears.
    lea();
}

namespace {

// The slot is read once, as the screen opens.
QString tomeNit(const ScreenContext &context)
{
    const QString nit = context.ter.nit_a_editar;
    context.ter.nit_a_editar.clear();
    return nit;
}

} // namespace

// tomeNit runs while the base is built, so the slot is emptied before the list is first read.
Tfdocsterc::Tfdocsterc(const ScreenContext &context, QWidget *parent)
    : ListaDocumentos(context, TablaDocumentos::terceros(), tomeNit(context), QStringLiteral("Documentos por tercero"),
                      screens::NuevoDocumentoTercero, parent)
{
}

void Tfdocsterc::entregueClave(const QString &clave)
{
    ter().nit_a_editar = clave;
}

} // namespace kontavo::catalog
