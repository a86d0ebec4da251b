/*
 * Builds the print options dialog in three groups (printer, destination and pages) and converts
 * between its widgets and a PrintOptions value. setOptions fills the widgets, options() reads them
 * back, and accept() validates them before closing. updateEnabled turns the file and printer
 * controls on only when they apply, and formatChanged keeps a file name's extension in step with
 * the chosen format. The system print dialog and file chooser are reached through the
 * configurePrinter and chooseFile members set here, and the owned QPrinter carries the chosen
 * printer name to the caller.
 */
#include "app/report/printoptionsdialog.h"

#include "app/session/prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kontavo::report {

PrintOptionsDialog::PrintOptionsDialog(Prompter &prompter, const QStringList &printers, int pageCount,
                                       QWidget *parent)
    : QDialog(parent), m_prompter(prompter), m_pageCount(qMax(1, pageCount)),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setWindowTitle(QStringLiteral("Opciones de impresión"));

    // The dialog's return value is not used; the printer object itself carries whatever the dialog
    // applied.
    configurePrinter = [](QPrinter &printer, QWidget *parent) {
        QPrintDialog dialog(&printer, parent);
        dialog.exec();
    };
    // The file dialog does not confirm overwriting because accept() asks through the prompter for
    // any existing file, typed or chosen. For PDF the filter reads "Adobe Acrobat (PDF) (*.pdf)".
    chooseFile = [](QWidget *parent, const QString &current, FileFormat format) {
        const QString filter = fileFormatCaption(format) + QStringLiteral(" (*.") + fileFormatExtension(format) + u')';
        return QFileDialog::getSaveFileName(parent, QStringLiteral("Guardar como"), current, filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    };

    // Printer.
    auto *printerBox = new QGroupBox(QStringLiteral("Impresora"), this);
    m_printerName = new QComboBox(printerBox);
    m_printerName->addItems(printers);
    m_configure = new QPushButton(QStringLiteral("Configurar"), printerBox);
    m_copies = new QSpinBox(printerBox);
    m_copies->setRange(1, 999);
    m_collate = new QCheckBox(QStringLiteral("in&tercalar"), printerBox);
    m_collate->setChecked(true);
    m_duplex = new QCheckBox(QStringLiteral("&Duplex"), printerBox);
    auto *printerName = new QLabel(QStringLiteral("Nom&bre:"), printerBox);
    printerName->setBuddy(m_printerName);
    auto *copies = new QLabel(QStringLiteral("&Copias"), printerBox);
    copies->setBuddy(m_copies);
    auto *printerGrid = new QGridLayout(printerBox);
    printerGrid->addWidget(printerName, 0, 0);
    printerGrid->addWidget(m_printerName, 0, 1, 1, 3);
    printerGrid->addWidget(m_configure, 0, 4);
    printerGrid->addWidget(copies, 1, 0);
    printerGrid->addWidget(m_copies, 1, 1);
    printerGrid->addWidget(m_collate, 1, 2);
    printerGrid->addWidget(m_duplex, 1, 3);
    printerGrid->setColumnStretch(3, 1);

    // Destination.
    auto *destinationBox = new QGroupBox(QStringLiteral("Destino"), this);
    m_toPrinter = new QRadioButton(QStringLiteral("&Impresora"), destinationBox);
    m_toPreview = new QRadioButton(QStringLiteral("&Vista preliminar"), destinationBox);
    m_toFile = new QRadioButton(QStringLiteral("&Archivo"), destinationBox);
    m_fileName = new QLineEdit(destinationBox);
    m_fileName->setMinimumWidth(320);
    m_browse = new QPushButton(QStringLiteral("..."), destinationBox);
    m_browse->setToolTip(QStringLiteral("Elegir el archivo"));
    m_format = new QComboBox(destinationBox);
    // Each format's enum value is stored as item data and read back with currentData, so the
    // combo's order does not have to match the enum.
    for (FileFormat f : fileFormats())
        m_format->addItem(fileFormatCaption(f), int(f));
    auto *fileName = new QLabel(QStringLiteral("&Nombre:"), destinationBox);
    fileName->setBuddy(m_fileName);
    auto *format = new QLabel(QStringLiteral("&Formato:"), destinationBox);
    format->setBuddy(m_format);
    auto *destinationGrid = new QGridLayout(destinationBox);
    destinationGrid->addWidget(m_toPrinter, 0, 0, 1, 4);
    destinationGrid->addWidget(m_toPreview, 1, 0, 1, 4);
    destinationGrid->addWidget(m_toFile, 2, 0, 1, 4);
    destinationGrid->addWidget(fileName, 3, 1);
    destinationGrid->addWidget(m_fileName, 3, 2);
    destinationGrid->addWidget(m_browse, 3, 3);
    destinationGrid->addWidget(format, 4, 1);
    destinationGrid->addWidget(m_format, 4, 2, 1, 2);
    destinationGrid->setColumnMinimumWidth(0, 16);
    destinationGrid->setColumnStretch(2, 1);

    // Pages.
    auto *pagesBox = new QGroupBox(QStringLiteral("Páginas (%1 en total)").arg(m_pageCount), this);
    m_allPages = new QRadioButton(QStringLiteral("All"), pagesBox);
    m_selection = new QRadioButton(QStringLiteral("Selection"), pagesBox);
    m_selectionText = new QLineEdit(pagesBox);
    m_selectionText->setPlaceholderText(QStringLiteral("1,3,5-7"));
    m_selectionText->setAccessibleName(QStringLiteral("Páginas elegidas"));
    m_pageRange = new QRadioButton(QStringLiteral("Pages"), pagesBox);
    m_from = new QSpinBox(pagesBox);
    // Both spin boxes span 1 to the page count, and the range starts out as the whole report.
    m_from->setRange(1, m_pageCount);
    m_to = new QSpinBox(pagesBox);
    m_to->setRange(1, m_pageCount);
    m_to->setValue(m_pageCount);
    auto *from = new QLabel(QStringLiteral("D&esde:"), pagesBox);
    from->setBuddy(m_from);
    auto *to = new QLabel(QStringLiteral("&Hasta:"), pagesBox);
    to->setBuddy(m_to);
    auto *pagesGrid = new QGridLayout(pagesBox);
    pagesGrid->addWidget(m_allPages, 0, 0);
    pagesGrid->addWidget(m_selection, 1, 0);
    pagesGrid->addWidget(m_selectionText, 1, 1, 1, 4);
    pagesGrid->addWidget(m_pageRange, 2, 0);
    pagesGrid->addWidget(from, 2, 1);
    pagesGrid->addWidget(m_from, 2, 2);
    pagesGrid->addWidget(to, 2, 3);
    pagesGrid->addWidget(m_to, 2, 4);
    pagesGrid->setColumnStretch(5, 1);
    m_allPages->setChecked(true);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(printerBox);
    layout->addWidget(destinationBox);
    layout->addWidget(pagesBox);
    layout->addWidget(buttons);

    // With no printers a placeholder entry is shown and the printer destination is disabled;
    // updateEnabled, setOptions and options() all test that enabled state instead of the printer
    // list.
    if (printers.isEmpty()) {
        m_printerName->addItem(QStringLiteral("(no hay impresoras instaladas)"));
        m_toPrinter->setEnabled(false);
    }
    m_toPreview->setChecked(true);

    // Names for accessibility tools and tests.
    const std::pair<QWidget *, const char *> names[] = {
        {m_printerName, "impresora"}, {m_configure, "configurar"},  {m_copies, "copias"},
        {m_collate, "intercalar"},    {m_duplex, "duplex"},         {m_toPrinter, "aImpresora"},
        {m_toPreview, "aVista"},      {m_toFile, "aArchivo"},       {m_fileName, "nombreArchivo"},
        {m_browse, "elegirArchivo"},  {m_format, "formato"},        {m_allPages, "todas"},
        {m_selection, "seleccion"},   {m_selectionText, "paginas"}, {m_pageRange, "rango"},
        {m_from, "desde"},            {m_to, "hasta"}};
    for (const auto &[widget, name] : names)
        widget->setObjectName(QLatin1String(name));

    // A toggle fires for both the button turned on and the one turned off, so updateEnabled may
    // run twice for one click.
    for (QRadioButton *r : {m_toPrinter, m_toPreview, m_toFile, m_allPages, m_selection, m_pageRange})
        connect(r, &QRadioButton::toggled, this, &PrintOptionsDialog::updateEnabled);
    // Choosing a destination or a range by hand goes on to what it needs filled in.
    connect(m_toFile, &QRadioButton::clicked, m_fileName, [this] { m_fileName->setFocus(); m_fileName->selectAll(); });
    connect(m_selection, &QRadioButton::clicked, m_selectionText, [this] { m_selectionText->setFocus(); });
    connect(m_pageRange, &QRadioButton::clicked, m_from, [this] { m_from->setFocus(); m_from->selectAll(); });
    // Typing pages chooses how they are given, as in the system's print dialogs.
    connect(m_selectionText, &QLineEdit::textEdited, m_selection, [this] { m_selection->setChecked(true); });
    // valueChanged also fires on setValue, but the m_to->setValue call above runs before this
    // connection exists, so the dialog still opens on All.
    for (QSpinBox *spin : {m_from, m_to})
        connect(spin, &QSpinBox::valueChanged, m_pageRange, [this] { m_pageRange->setChecked(true); });
    connect(m_format, &QComboBox::currentIndexChanged, this, &PrintOptionsDialog::formatChanged);
    // The combo's printer name is passed in first, so the system dialog opens on that printer.
    connect(m_configure, &QPushButton::clicked, this, [this] {
        m_printer->setPrinterName(m_printerName->currentText());
        configurePrinter(*m_printer, this);
    });
    connect(m_browse, &QPushButton::clicked, this, [this] {
        // The chooser starts from the resolved name, so "mayo" typed under PDF opens at mayo.pdf
        // in the user's home folder.
        const QString chosen = chooseFile(this, resolvedFileName(), options().format);
        if (!chosen.isEmpty())
            m_fileName->setText(QDir::toNativeSeparators(chosen));
    });
    updateEnabled();
}

PrintOptionsDialog::~PrintOptionsDialog() = default;

QPrinter &PrintOptionsDialog::printer()
{
    return *m_printer;
}

void PrintOptionsDialog::setOptions(const PrintOptions &options)
{
    // findText gives -1 for a printer that is no longer listed, which leaves the current choice.
    const int printer = m_printerName->findText(options.printerName);
    if (printer >= 0)
        m_printerName->setCurrentIndex(printer);
    m_copies->setValue(options.copies);
    m_collate->setChecked(options.collate);
    m_duplex->setChecked(options.duplex);
    m_fileName->setText(QDir::toNativeSeparators(options.fileName));
    {
        // Signals are blocked so formatChanged does not rewrite the name just set from the options
        // with the new format's extension.
        const QSignalBlocker keepName(m_format);
        m_format->setCurrentIndex(m_format->findData(int(options.format)));
    }
    switch (options.destination) {
    case Destination::Printer:
        (m_toPrinter->isEnabled() ? m_toPrinter : m_toPreview)->setChecked(true);
        break;
    case Destination::Preview: m_toPreview->setChecked(true); break;
    case Destination::File: m_toFile->setChecked(true); break;
    }
    // The pages held in options are not restored; the page choice restarts at All.
    m_allPages->setChecked(true);
    updateEnabled();
}

PrintOptions PrintOptionsDialog::options() const
{
    PrintOptions o;
    o.destination = m_toPrinter->isChecked() ? Destination::Printer
                    : m_toFile->isChecked()  ? Destination::File
                                             : Destination::Preview;
    // The name is left empty when no printer exists, so the placeholder entry is never returned.
    o.printerName = m_toPrinter->isEnabled() ? m_printerName->currentText() : QString();
    o.copies = m_copies->value();
    o.collate = m_collate->isChecked();
    o.duplex = m_duplex->isChecked();
    o.format = FileFormat(m_format->currentData().toInt());
    o.fileName = resolvedFileName();
    if (m_selection->isChecked())
        o.pages = PageSelection::parse(m_selectionText->text()).value_or(PageSelection());
    else if (m_pageRange->isChecked())
        o.pages = PageSelection::range(m_from->value(), m_to->value());
    return o;
}

// A relative name is taken from the user's folder; a name without extension gets the format's.
QString PrintOptionsDialog::resolvedFileName() const
{
    const QString typed = QDir::fromNativeSeparators(m_fileName->text().trimmed());
    if (typed.isEmpty())
        return QString();
    // An absolute typed path is kept as it is, and a relative one such as "informes/mayo" is
    // resolved under the home folder.
    QString path = QDir::home().absoluteFilePath(typed);
    // Only a name without a suffix gets one: "mayo.txt" stays .txt when PDF is chosen, and "v1.2"
    // counts as having the suffix "2".
    if (QFileInfo(path).suffix().isEmpty())
        path += u'.' + fileFormatExtension(FileFormat(m_format->currentData().toInt()));
    // cleanPath removes "." and ".." segments and doubled separators.
    return QDir::cleanPath(path);
}

void PrintOptionsDialog::formatChanged()
{
    // A name that ends in another format's extension follows the new format.
    const QString name = m_fileName->text();
    // The combo already holds the new format when this runs. Only known extensions are swapped:
    // "mayo.pdf" becomes "mayo.rtf" when RTF is chosen, while "mayo.bak" and "mayo" stay as they
    // are.
    const QString suffix = QFileInfo(name).suffix();
    for (FileFormat f : fileFormats()) {
        if (!suffix.isEmpty() && suffix.compare(fileFormatExtension(f), Qt::CaseInsensitive) == 0) {
            // Cutting the suffix by its length keeps the dot and the rest of the name as typed.
            m_fileName->setText(name.left(name.size() - suffix.size()) +
                                fileFormatExtension(FileFormat(m_format->currentData().toInt())));
            break;
        }
    }
}

void PrintOptionsDialog::updateEnabled()
{
    const bool toFile = m_toFile->isChecked();
    m_fileName->setEnabled(toFile);
    m_browse->setEnabled(toFile);
    m_format->setEnabled(toFile);
    // The printer controls follow whether the printer destination can be chosen at all, not
    // whether it is chosen.
    const bool havePrinters = m_toPrinter->isEnabled();
    m_printerName->setEnabled(havePrinters);
    m_configure->setEnabled(havePrinters);
}

void PrintOptionsDialog::accept()
{
    // Each failed check shows a message, moves the focus to the field at fault and returns, which
    // keeps the dialog open.
    if (m_toFile->isChecked()) {
        const QString path = resolvedFileName();
        if (path.isEmpty()) {
            m_prompter.information(QStringLiteral("Escriba el nombre del archivo."));
            m_fileName->setFocus();
            return;
        }
        const QFileInfo info(path);
        // The folder must already exist; it is not created here.
        if (!info.absoluteDir().exists()) {
            m_prompter.information(QStringLiteral("No existe la carpeta \"%1\".")
                                       .arg(QDir::toNativeSeparators(info.absolutePath())));
            m_fileName->setFocus();
            return;
        }
        // Replacing an existing file needs a yes from the prompter, and a no keeps the dialog
        // open.
        if (info.exists() &&
            !m_prompter.question(QStringLiteral("El archivo \"%1\" ya existe. ¿Desea reemplazarlo?")
                                     .arg(QDir::toNativeSeparators(path)))) {
            m_fileName->setFocus();
            return;
        }
    }
    if (m_selection->isChecked() && !PageSelection::parse(m_selectionText->text())) {
        m_prompter.information(QStringLiteral("Escriba las páginas así: 1,3,5-7."));
        m_selectionText->setFocus();
        return;
    }
    // A descending range is refused here even though PageSelection::range would swap its bounds.
    if (m_pageRange->isChecked() && m_from->value() > m_to->value()) {
        m_prompter.information(QStringLiteral("La página inicial es mayor que la final."));
        m_from->setFocus();
        return;
    }
    // The combo's printer name reaches the owned printer only on accept, so printer() matches the
    // choice once the dialog has closed.
    if (m_toPrinter->isChecked())
        m_printer->setPrinterName(m_printerName->currentText());
    QDialog::accept();
}

} // namespace kontavo::report
