/*
 * Gathers the company, book and page range for numbered sheets and sends the resulting document to
 * a printer or to a PDF file. Both actions read the boxes through hojas() and stop on an
 * inconsistent request. They then build the layout with documentoHojas and close the screen only
 * when they succeed. Tests can replace the printer and file dialogs through the stored hooks.
 */
#include "catalog/numeracion/numhojas.h"

#include "app/report/painter.h"
#include "app/report/reporterror.h"
#include "app/session/dm.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

namespace kontavo::catalog {

Tfnumhojas::Tfnumhojas(const ScreenContext &context, QWidget *parent) : Screen(context, parent)
{
    setWindowTitle(QStringLiteral("Numeración hojas"));
    // The company box starts with the session's company code. When that code is present, focus
    // goes to the book box instead.
    m_company = new QLineEdit(dm().compania.code, this);
    m_company->setObjectName(QStringLiteral("ECompania"));
    m_company->setMaxLength(10);
    m_book = new QLineEdit(this);
    m_book->setObjectName(QStringLiteral("ELibro"));
    m_book->setMaxLength(10);
    m_from = new QLineEdit(this);
    m_from->setObjectName(QStringLiteral("EDesde"));
    m_to = new QLineEdit(this);
    m_to->setObjectName(QStringLiteral("EHasta"));
    for (QLineEdit *page : {m_from, m_to}) {
        // Each validator is owned by its box, and its top value of 999999 needs the six characters
        // allowed.
        page->setValidator(new QIntValidator(1, 999999, page));
        page->setMaxLength(6);
        page->setAlignment(Qt::AlignRight);
    }
    // The screen filters all four boxes, so Enter moves focus to the next box in any of them.
    for (QLineEdit *box : {m_company, m_book, m_from, m_to})
        box->installEventFilter(this);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Compañía:"), m_company);
    form->addRow(QStringLiteral("Libro:"), m_book);
    auto *pages = new QHBoxLayout;
    pages->addWidget(m_from);
    pages->addWidget(new QLabel(QStringLiteral("al:"), this));
    pages->addWidget(m_to);
    form->addRow(QStringLiteral("Páginas del:"), pages);

    m_keys = new forms::KeyBar(this, this);
    m_keys->addKey(Qt::Key_F2, QStringLiteral("F2:Imprimir"), [this] { SBImprimirClick(); });
    m_keys->addKey(Qt::Key_F4, QStringLiteral("F4:PDF"), [this] { SBArchivoClick(); });
    m_keys->addStretch();
    m_keys->addKey(Qt::Key_Escape, QStringLiteral("Esc:Salir"), [this] { closeScreen(); });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addWidget(m_keys);
    setMinimumWidth(320);
    setTabOrder(m_company, m_book);
    setTabOrder(m_book, m_from);
    setTabOrder(m_from, m_to);
    (m_company->text().isEmpty() ? m_company : m_book)->setFocus();
}

HojasNumeradas Tfnumhojas::hojas() const
{
    // Empty page text becomes 0, which consistente() refuses.
    return {m_company->text().trimmed(), m_book->text().trimmed(), m_from->text().toInt(),
            m_to->text().toInt()};
}

bool Tfnumhojas::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return and Enter are consumed here, and every other key goes on to the base filter.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

bool Tfnumhojas::check()
{
    if (hojas().consistente())
        return true;
    // One message covers every way the request can fail.
    dm().prompter().information(QStringLiteral("Debe indicar compañía, libro y un rango consistente."));
    return false;
}

bool Tfnumhojas::SBImprimirClick()
{
    if (!check())
        return false;
    const HojasNumeradas h = hojas();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(h.titulo());
    printer.setCreator(QStringLiteral("Kontavo"));
    // A test hook answers in place of the dialog, and false from it means cancelled.
    if (m_askPrinter) {
        if (!m_askPrinter(printer))
            return false;
    } else {
        QPrintDialog dialog(&printer, this);
        dialog.setWindowTitle(QStringLiteral("Imprimir"));
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    // The sheets take the paper chosen in the dialog; the layout counts from its corner.
    printer.setFullPage(true);
    // After setFullPage, the full rect in millimetres is the size of the whole sheet chosen in the
    // dialog.
    const QRectF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter);
    const report::Document doc = documentoHojas(h, paper.width(), paper.height());
    // Every page number from 1 to the page count is listed, so all sheets are painted.
    QVector<int> all;
    for (int p = 1; p <= doc.pageCount(); ++p)
        all << p;
    report::paintDocument(doc, printer, all);
    // The screen closes only after painting, so a cancelled dialog leaves it open for another try.
    closeScreen();
    return true;
}

bool Tfnumhojas::SBArchivoClick()
{
    if (!check())
        return false;
    const HojasNumeradas h = hojas();
    // The suggested name is built from the trimmed codes; for example, company 01 and book LD give
    // hojas_01_LD.pdf.
    const QString proposed = QStringLiteral("hojas_%1_%2.pdf").arg(h.compania, h.libro);
    QString path = m_askFile ? m_askFile()
                             : QFileDialog::getSaveFileName(this, QStringLiteral("Guardar hojas numeradas"),
                                                            proposed, QStringLiteral("Archivos PDF (*.pdf)"));
    if (path.isEmpty())
        return false;
    // The extension check ignores case, so a name ending in .PDF is kept as it is.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    // The PDF always uses the default 215.9 by 279.4 mm paper, while printing follows the paper
    // chosen in the dialog.
    const report::Document doc = documentoHojas(h);
    QVector<int> all;
    for (int p = 1; p <= doc.pageCount(); ++p)
        all << p;
    try {
        report::writePdf(doc, path, all);
    } catch (const report::ReportError &e) {
        dm().mostrar_error(e.message());
        return false;
    }
    closeScreen();
    return true;
}

} // namespace kontavo::catalog
