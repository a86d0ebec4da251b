/*
 * Takes a laid-out report through the "Opciones de impresión" dialog to a file, a printer or a
 * print preview. runReport asks the runner for a document and hands it to runDocument. runDocument
 * orders the printer list, seeds the dialog, lets the hooks replace its modal steps, then acts on
 * the chosen destination. Both the printer and the preview paths paint through printDocument, so
 * copies, collation and duplex apply the same way to each. A ReportError raised while writing or
 * painting is shown through the prompter and becomes a false result.
 */
#include "app/report/reportui.h"

#include "app/report/exports.h"
#include "app/report/painter.h"
#include "app/report/printoptionsdialog.h"
#include "app/report/reporterror.h"
#include "app/report/runner.h"
#include "app/session/prompter.h"

#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace kontavo::report {

void printDocument(const Document &document, QPrinter &printer, const PrintOptions &options)
{
    printer.setFullPage(true); // the layout holds the margins
    printer.setCopyCount(options.copies);
    printer.setCollateCopies(options.collate);
    printer.setDuplex(options.duplex ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
    printer.setDocName(document.title);
    // Only the pages the selection names within the document's page count are painted.
    paintDocument(document, printer, options.pages.pagesOf(document.pageCount()));
}

bool runReport(ReportRunner &runner, Prompter &prompter, QWidget *parent, const PrintOptions &initial,
               const ReportUiHooks &hooks)
{
    const std::optional<Document> document = runner.layout();
    // An empty result means the runner has already shown the no-data message, so nothing more is
    // said here.
    if (!document)
        return false;
    return runDocument(*document, prompter, parent, initial, hooks);
}

bool runDocument(const Document &document, Prompter &prompter, QWidget *parent, const PrintOptions &initial,
                 const ReportUiHooks &hooks, const QString &printer)
{
    QStringList printers = QPrinterInfo::availablePrinterNames();
    // The printer asked for wins when it is installed; otherwise the system default is used. It is
    // moved to the front so the dialog proposes it. If the preferred name is not in the list,
    // removeOne fails and the order stays as the system gave it.
    const QString preferred = printers.contains(printer) ? printer : QPrinterInfo::defaultPrinterName();
    if (printers.removeOne(preferred))
        printers.prepend(preferred);

    PrintOptionsDialog dialog(prompter, printers, document.pageCount(), parent);
    PrintOptions start = initial;
    // With no file name given, the default is the report's name plus the format's extension,
    // placed in the user's home folder.
    if (start.fileName.isEmpty())
        start.fileName = QDir::home().filePath(document.reportName + u'.' + fileFormatExtension(start.format));
    dialog.setOptions(start);
    if (hooks.configurePrinter)
        dialog.configurePrinter = hooks.configurePrinter;
    // A test hook answers the dialog in place of the modal exec.
    const bool accepted = hooks.askOptions ? hooks.askOptions(dialog) : dialog.exec() == QDialog::Accepted;
    if (!accepted)
        return false;
    const PrintOptions options = dialog.options();

    try {
        switch (options.destination) {
        case Destination::File:
            writeDocument(document, options.fileName, options.format, options.pages);
            return true;
        case Destination::Printer:
            printDocument(document, dialog.printer(), options);
            return true;
        case Destination::Preview: {
            QPrintPreviewDialog preview(&dialog.printer(), parent);
            preview.setWindowTitle(QStringLiteral("Vista preliminar - ") + document.title);
            // The preview repaints through this callback whenever it needs pages. It captures
            // document and options by reference, which holds because the preview is a local that
            // is destroyed before this function returns.
            QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                             [&](QPrinter *printer) { printDocument(document, *printer, options); });
            if (hooks.showPreview) {
                hooks.showPreview(preview);
            } else {
                preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
                preview.exec();
            }
            return true;
        }
        }
    } catch (const ReportError &error) {
        prompter.error(error.message());
    }
    return false;
}

} // namespace kontavo::report
