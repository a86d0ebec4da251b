#pragma once

#include "catalog/terceros/docsterc.h"
#include "catalog/terceros/nvodocterc.h"

namespace kontavo::assets {

// "Documentos por activo": the PDF files filed for the asset of activo_seleccionado.
class Tfdocsact : public catalog::ListaDocumentos
{
    Q_OBJECT

public:
    explicit Tfdocsact(const ScreenContext &context, QWidget *parent = nullptr);

protected:
    void entregueClave(const QString &clave) override;
};

// "Registrar documento al activo".
class Tfnvodocact : public catalog::NuevoDocumento
{
    Q_OBJECT

public:
    explicit Tfnvodocact(const ScreenContext &context, QWidget *parent = nullptr);
};

} // namespace kontavo::assets
