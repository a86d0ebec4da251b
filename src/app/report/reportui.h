#pragma once

#include "app/report/layout.h"
#include "app/report/printoptions.h"

#include <functional>

class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace kontavo {
class Prompter;
}

namespace kontavo::report {

class PrintOptionsDialog;
class ReportRunner;

// The modal steps of a run. Left empty they show the dialog and the preview modally; tests
// drive the same dialog with keys and look at the preview without a modal loop.
struct ReportUiHooks
{
    // Answers the print options: true when accepted.
    std::function<bool(PrintOptionsDialog &dialog)> askOptions;
    std::function<void(QPrintPreviewDialog &preview)> showPreview;
    // Replaces the system's printer set-up behind "Configurar".
    std::function<void(QPrinter &printer, QWidget *parent)> configurePrinter;
};

// Lays out the report selected in the runner and, when it has rows, shows "Opciones de
// impresión" and sends it to the printer, the preview or a file. False when nothing was
// printed: no rows (the message was shown), cancelled, or the file could not be written
// (the error was shown through the prompter).
bool runReport(ReportRunner &runner, Prompter &prompter, QWidget *parent = nullptr,
               const PrintOptions &initial = {}, const ReportUiHooks &hooks = {});

// The same steps for a document laid out elsewhere (a positional format): "Opciones de
// impresión", then the printer, the preview or a file. `printer`, when given and installed, is
// the one the dialog proposes. False when cancelled or the file could not be written.
bool runDocument(const Document &document, Prompter &prompter, QWidget *parent = nullptr,
                 const PrintOptions &initial = {}, const ReportUiHooks &hooks = {},
                 const QString &printer = QString());

// Prints on a printer with the copies, collation and duplex of the options.
void printDocument(const Document &document, QPrinter &printer, const PrintOptions &options);

} // namespace kontavo::report
