#pragma once

#include <QtGlobal>

namespace kontavo {
class Tfdm;
}

namespace kontavo::posting {

// The session values of posting, kept on the central data module for the whole session: the
// document handed to the posting window (read and cleared by it), the review flag (lowered, the
// window saves by itself) and the book being posted.
struct DocumentoContabilizar
{
    int tipo = 0;
    qint64 id = 0;
    bool revisar = true;
    bool niif = false;
};

// The session's values, held by a child of `dm` made on first use.
DocumentoContabilizar &documento_contabilizar(Tfdm &dm);

} // namespace kontavo::posting
