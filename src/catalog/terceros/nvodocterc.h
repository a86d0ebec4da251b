#pragma once

#include "app/forms/keybar.h"
#include "app/forms/screen.h"
#include "catalog/terceros/documentos.h"

class QLineEdit;
class QPdfDocument;
class QPdfView;

namespace kontavo::catalog {

// Files one document for an owner (a third party, an asset): a title and a PDF file,
// previewed before it is filed.
class NuevoDocumento : public Screen
{
    Q_OBJECT

public:
    // `titulo` is the window's caption, `dialogo` the caption of the file dialog.
    NuevoDocumento(const ScreenContext &context, const TablaDocumentos &tabla, const QString &clave,
                   const QString &titulo, const QString &dialogo, QWidget *parent = nullptr);
    ~NuevoDocumento() override;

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

    Documentos m_docs;
    QString m_dialogo;
    PdfTemporales m_temporales;
    QLineEdit *m_titulo, *m_archivo;
    QPdfDocument *m_pdf;
    QPdfView *m_view;
    QByteArray m_contenido;
    QString m_vista;
};

// "Registrar documento del tercero", for the third party of nit_a_editar.
class Tfnvodocterc : public NuevoDocumento
{
    Q_OBJECT

public:
    explicit Tfnvodocterc(const ScreenContext &context, QWidget *parent = nullptr);
};

} // namespace kontavo::catalog
