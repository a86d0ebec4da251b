#pragma once

#include "app/forms/keybar.h"
#include "app/forms/screen.h"
#include "catalog/numeracion/hojas.h"

#include <functional>

class QLineEdit;
class QPrinter;

namespace kontavo::catalog {

// "Numeración hojas": blank sheets numbered for an official book. The user gives the company,
// the book and the pages; F2 prints them through the system printer (after its dialog), F4
// writes them to a PDF file, Esc closes. Enter moves to the next box.
class Tfnumhojas : public Screen
{
    Q_OBJECT

public:
    explicit Tfnumhojas(const ScreenContext &context, QWidget *parent = nullptr);

    QLineEdit *ECompania() const { return m_company; }
    QLineEdit *ELibro() const { return m_book; }
    QLineEdit *EDesde() const { return m_from; }
    QLineEdit *EHasta() const { return m_to; }
    forms::KeyBar *keys() const { return m_keys; }

    HojasNumeradas hojas() const;

    // Tests stand in for the printer dialog and the save dialog (empty name: cancelled).
    void setPrinterDialog(std::function<bool(QPrinter &)> ask) { m_askPrinter = std::move(ask); }
    void setFileDialog(std::function<QString()> ask) { m_askFile = std::move(ask); }

    // F2 and F4; true when the sheets were printed or written.
    bool SBImprimirClick();
    bool SBArchivoClick();

protected:
    void placeWindow() override { placeCentred(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool check();

    QLineEdit *m_company;
    QLineEdit *m_book;
    QLineEdit *m_from;
    QLineEdit *m_to;
    forms::KeyBar *m_keys;
    std::function<bool(QPrinter &)> m_askPrinter;
    std::function<QString()> m_askFile;
};

} // namespace kontavo::catalog
