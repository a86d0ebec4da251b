#pragma once

#include "app/forms/keybar.h"
#include "app/forms/recordsmodel.h"
#include "app/forms/screen.h"
#include "catalog/terceros/documentos.h"

class QPdfDocument;
class QPdfView;

namespace kontavo {
class DataGrid;
}

namespace kontavo::catalog {

// The PDF files filed for one owner (a third party, an asset), the current one shown in the
// viewer: F5 files another through the owner's new-document screen, F3 deletes one (right 12).
class ListaDocumentos : public Screen
{
    Q_OBJECT

public:
    static constexpr int kOpcionBorrar = 12;

    // `titulo` heads the window, followed by the owner's key; `nuevo` is the screen that files
    // a document, given the key through entregueClave.
    ListaDocumentos(const ScreenContext &context, const TablaDocumentos &tabla, const QString &clave,
                    const QString &titulo, const char *nuevo, QWidget *parent = nullptr);
    ~ListaDocumentos() override;

    DataGrid *grid() const { return m_grid; }
    QPdfDocument *documento() const { return m_pdf; }
    const PdfTemporales &temporales() const { return m_temporales; }
    QString archivoMostrado() const { return m_mostrado; }

    void SBNuevoClick();
    void SBBorrarClick();

protected:
    void activated() override;
    void placeWindow() override { placeAsList(); }
    // Hands the owner's key to the new-document screen through the owner's slot.
    virtual void entregueClave(const QString &clave) = 0;

private:
    void lea();
    void muestre();

    Documentos m_docs;
    const char *m_nuevo;
    PdfTemporales m_temporales;
    forms::RecordsModel *m_model;
    DataGrid *m_grid;
    QPdfDocument *m_pdf;
    QPdfView *m_view;
    forms::KeyBar *m_keys;
    QString m_mostrado; // the temporary file the viewer reads
};

// "Documentos por tercero": the documents of the third party of nit_a_editar.
class Tfdocsterc : public ListaDocumentos
{
    Q_OBJECT

public:
    explicit Tfdocsterc(const ScreenContext &context, QWidget *parent = nullptr);

protected:
    void entregueClave(const QString &clave) override;
};

} // namespace kontavo::catalog
