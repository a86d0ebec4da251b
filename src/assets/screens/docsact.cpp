/*
 * Adapts the shared document list and new-document screens to assets. Both constructors take the
 * asset code from the session slot activo_seleccionado and empty it as they open. The list writes
 * a code back into that slot through entregueClave. The list is also handed
 * screens::NuevoDocumentoActivo as its new-document screen.
 */
#include "assets/screens/docsact.h"

#include "app/session/dmcnt.h"
#include "assets/model/activo.h"
#include "assets/screens.h"

namespace kontavo::assets {

namespace {

// The slot is read once, as the screen opens.
QString tomeActivo(const ScreenContext &context)
{
    // The code is copied and the slot emptied, so a screen opened later does not pick up the same
    // code by mistake.
    const QString code = context.cnt.activo_seleccionado;
    context.cnt.activo_seleccionado.clear();
    return code;
}

} // namespace

Tfdocsact::Tfdocsact(const ScreenContext &context, QWidget *parent)
    : catalog::ListaDocumentos(context, documentos_activo(), tomeActivo(context), QStringLiteral("Documentos por activo"),
                               screens::NuevoDocumentoActivo, parent)
{
    setObjectName(QStringLiteral("Tfdocsact"));
}

void Tfdocsact::entregueClave(const QString &clave)
{
    // Writing the key back to the slot is how the next screen, which reads it through tomeActivo,
    // receives the asset.
    cnt().activo_seleccionado = clave;
}

Tfnvodocact::Tfnvodocact(const ScreenContext &context, QWidget *parent)
    : catalog::NuevoDocumento(context, documentos_activo(), tomeActivo(context),
                              QStringLiteral("Registrar documento al activo"), QStringLiteral("Documento del activo"), parent)
{
    setObjectName(QStringLiteral("Tfnvodocact"));
}

} // namespace kontavo::assets
