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

// "Documentos por tercero": the PDF files filed for the third party of nit_a_editar, the
// current one shown in the viewer.
class Tfdocsterc : public Screen
{
    Q_OBJECT

public:
    static constexpr int kOpcionBorrar = 12;

    explicit Tfdocsterc(const ScreenContext &context, QWidget *parent = nullptr);
    ~Tfdocsterc() override;

    DataGrid *grid() const { return m_grid; }
    QPdfDocument *documento() const { return m_pdf; }
    const PdfTemporales &temporales() const { return m_temporales; }
    QString archivoMostrado() const { return m_mostrado; }

    void SBNuevoClick();
    void SBBorrarClick();

protected:
    void activated() override;
    void placeWindow() override { placeAsList(); }

private:
    void lea();
    void muestre();

    DocumentosTercero m_docs;
    PdfTemporales m_temporales;
    forms::RecordsModel *m_model;
    DataGrid *m_grid;
    QPdfDocument *m_pdf;
    QPdfView *m_view;
    forms::KeyBar *m_keys;
    QString m_mostrado; // the temporary file the viewer reads
};

} // namespace kontavo::catalog
