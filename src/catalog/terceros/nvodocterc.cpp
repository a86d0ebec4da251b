/*
 * Screen that files a new PDF for one owner: a title, a file path with a browse button, and a
 * preview. Choosing or entering a path calls cargue. cargue reads and checks the file through
 * Documentos, writes a temporary copy through PdfTemporales and loads it into the viewer. Only a
 * file the viewer opens is kept in m_contenido. F2 files it with registre and closes the screen on
 * success; Tfnvodocterc binds all this to a third party through nit_a_editar.
 */
#include "catalog/terceros/nvodocterc.h"

#include "app/session/dm.h"
#include "app/session/dmter.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPdfView>
#include <QPushButton>
#include <QVBoxLayout>

namespace kontavo::catalog {

NuevoDocumento::NuevoDocumento(const ScreenContext &context, const TablaDocumentos &tabla, const QString &clave,
                               const QString &titulo, const QString &dialogo, QWidget *parent)
    : Screen(context, parent), m_docs(context.dm, tabla, clave), m_dialogo(dialogo)
{
    setWindowTitle(titulo);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_titulo = new QLineEdit(this);
    m_titulo->setObjectName(QStringLiteral("titulo"));
    m_titulo->setMaxLength(255);
    form->addRow(QStringLiteral("Título doc.:"), m_titulo);
    m_archivo = new QLineEdit(this);
    m_archivo->setObjectName(QStringLiteral("archivo"));
    auto *browse = new QPushButton(QStringLiteral("..."), this);
    browse->setFocusPolicy(Qt::NoFocus);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_archivo, 1);
    fileRow->addWidget(browse);
    form->addRow(QStringLiteral("Archivo:"), fileRow);
    layout->addLayout(form);
    m_pdf = new QPdfDocument(this);
    m_view = new QPdfView(this);
    m_view->setDocument(m_pdf);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_view->setMinimumSize(420, 360);
    layout->addWidget(m_view, 1);
    auto *keys = new forms::KeyBar(this, this);
    keys->addKey(Qt::Key_F2, QStringLiteral("F2:Grabar"), [this] { SBGrabarClick(); });
    keys->addStretch();
    keys->addKey(Qt::Key_Escape, QStringLiteral("Esc:Cancela"), [this] { closeScreen(); });
    layout->addWidget(keys);
    connect(browse, &QPushButton::clicked, this, &NuevoDocumento::escoja);
    connect(m_titulo, &QLineEdit::returnPressed, m_archivo, qOverload<>(&QWidget::setFocus));
    // Enter on an empty path opens the file dialog, and with a path typed it loads that file.
    connect(m_archivo, &QLineEdit::returnPressed, this, [this] {
        if (m_archivo->text().trimmed().isEmpty())
            escoja();
        else
            cargue();
    });
    setFocusProxy(m_titulo);
}

NuevoDocumento::~NuevoDocumento()
{
    // Closing releases the viewer's hold on the temporary file; the document object itself, a
    // child, is deleted later by QObject.
    m_pdf->close();
}

void NuevoDocumento::escoja()
{
    const QString path = QFileDialog::getOpenFileName(this, m_dialogo,
                                                      QString(), QStringLiteral("Archivo Adobe PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    m_archivo->setText(path);
    cargue();
}

bool NuevoDocumento::cargue()
{
    // Each load first undoes the previous one: it closes the view, removes its temporary file and
    // drops the kept bytes, so a failed load leaves nothing to file.
    m_pdf->close();
    m_temporales.quite(m_vista);
    m_vista.clear();
    m_contenido.clear();
    QByteArray bytes;
    if (!m_docs.lea_archivo(m_archivo->text().trimmed(), bytes))
        return false;
    // Item 0 names the preview file, since the real item is given only by registre.
    m_vista = m_temporales.escriba(m_docs.clave(), 0, bytes);
    if (m_vista.isEmpty() || m_pdf->load(m_vista) != QPdfDocument::Error::None) {
        // A file with the look of a PDF that the reader cannot open is no PDF either.
        m_pdf->close();
        dm().prompter().error(
            QStringLiteral("El archivo %1 no es un documento PDF válido.").arg(m_archivo->text().trimmed()));
        return false;
    }
    m_contenido = bytes;
    return true;
}

bool NuevoDocumento::SBGrabarClick()
{
    // A path typed but never loaded is loaded now, and a failure stops the save. With no path and
    // nothing loaded, empty bytes go to registre.
    if (m_contenido.isEmpty() && !m_archivo->text().trimmed().isEmpty() && !cargue())
        return false;
    // registre returns -1 when it refuses, having told the user why; the screen then stays open.
    if (m_docs.registre(m_titulo->text(), m_contenido) < 0)
        return false;
    closeScreen();
    return true;
}

namespace {

QString tomeNit(const ScreenContext &context)
{
    // The NIT is read and cleared before the base constructor runs, so the owner key is fixed for
    // this screen.
    const QString nit = context.ter.nit_a_editar;
    context.ter.nit_a_editar.clear();
    return nit;
}

} // namespace

Tfnvodocterc::Tfnvodocterc(const ScreenContext &context, QWidget *parent)
    : NuevoDocumento(context, TablaDocumentos::terceros(), tomeNit(context),
                     QStringLiteral("Registrar documento del tercero"), QStringLiteral("Documento del tercero"), parent)
{
}

} // namespace kontavo::catalog
