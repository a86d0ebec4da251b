#pragma once

#include "app/forms/keybar.h"
#include "app/forms/screen.h"
#include "catalog/terceros/documentos.h"

class QLineEdit;
class QPdfDocument;
class QPdfView;

namespace kontavo::catalog {

// "Registrar documento del tercero": a title and a PDF file, previewed before it is filed.
class Tfnvodocterc : public Screen
{
    Q_OBJECT

public:
    explicit Tfnvodocterc(const ScreenContext &context, QWidget *parent = nullptr);
    ~Tfnvodocterc() override;

    QLineEdit *titulo() const { return m_titulo; }
    QLineEdit *archivo() const { return m_archivo; }
    QPdfDocument *documento() const { return m_pdf; }
    bool tieneArchivo() const { return !m_contenido.isEmpty(); }

    // Reads the file named in the box; refused files leave nothing loaded.
    bool cargue();
    bool SBGrabarClick();

protected:
    void placeWindow() override { placeCentred(); }

private:
    void escoja();

    DocumentosTercero m_docs;
    PdfTemporales m_temporales;
    QLineEdit *m_titulo, *m_archivo;
    QPdfDocument *m_pdf;
    QPdfView *m_view;
    QByteArray m_contenido;
    QString m_vista;
};

} // namespace kontavo::catalog
