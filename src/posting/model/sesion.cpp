/*
 * Keeps one DocumentoContabilizar per central data module by hanging a named QObject child on it;
 * the child is made on first request and is owned by the data module.
 */
#include "posting/model/sesion.h"

#include "app/session/dm.h"

namespace kontavo::posting {

namespace {

class Sesion : public QObject
{
public:
    using QObject::QObject;
    DocumentoContabilizar documento;
};

} // namespace

DocumentoContabilizar &documento_contabilizar(Tfdm &dm)
{
    static const QString name = QStringLiteral("sesion_contabilizacion");
    auto *s = dm.findChild<Sesion *>(name, Qt::FindDirectChildrenOnly);
    if (!s) {
        s = new Sesion(&dm);
        s->setObjectName(name);
    }
    return s->documento;
}

} // namespace kontavo::posting
