#pragma once

#include "app/report/printoptions.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kontavo {
class Prompter;
}

namespace kontavo::report {

// "Opciones de impresión": the printer with its set-up, copies, collation and duplex; the
// destination (printer, preview or a file in one of the formats); the pages. Every control is
// reached by its mnemonic or by Tab; Enter accepts and Esc cancels.
class PrintOptionsDialog : public QDialog
{
    Q_OBJECT

public:
    // `printers` are the names offered, the first one selected unless the options name another.
    PrintOptionsDialog(Prompter &prompter, const QStringList &printers, int pageCount, QWidget *parent = nullptr);
    ~PrintOptionsDialog() override;

    void setOptions(const PrintOptions &options);
    PrintOptions options() const;
    // The printer "Configurar" set up, for the printer destination and the preview.
    QPrinter &printer();

    // "Configurar" (the system's printer set-up) and the file chooser are modal: tests replace them.
    std::function<void(QPrinter &printer, QWidget *parent)> configurePrinter;
    std::function<QString(QWidget *parent, const QString &current, FileFormat format)> chooseFile;

    void accept() override;

private:
    void updateEnabled();
    void formatChanged();
    QString resolvedFileName() const;

    Prompter &m_prompter;
    int m_pageCount;
    std::unique_ptr<QPrinter> m_printer;

    QComboBox *m_printerName;
    QPushButton *m_configure;
    QSpinBox *m_copies;
    QCheckBox *m_collate;
    QCheckBox *m_duplex;
    QRadioButton *m_toPrinter;
    QRadioButton *m_toPreview;
    QRadioButton *m_toFile;
    QLineEdit *m_fileName;
    QPushButton *m_browse;
    QComboBox *m_format;
    QRadioButton *m_allPages;
    QRadioButton *m_selection;
    QLineEdit *m_selectionText;
    QRadioButton *m_pageRange;
    QSpinBox *m_from;
    QSpinBox *m_to;
};

} // namespace kontavo::report
