#pragma once

#include "app/core/money.h"

#include <QObject>
#include <QPointer>

#include "app/db/clientdataset.h"

namespace kontavo {
class Tfdm;
} // namespace kontavo

namespace kontavo::assets {

// "Centros por activo": how an asset's depreciation is shared among cost centres, edited on
// the client and stored in one transaction. A new row takes the asset and the item after the
// largest one; the shares are stored only when they add up to exactly 100, since any other
// total would lose or invent depreciation.
class CentrosActivo : public QObject
{
    Q_OBJECT

public:
    CentrosActivo(Tfdm &dm, const QString &code, QObject *parent = nullptr);

    bool abra();
    db::ClientDataSet *filas() const { return m_filas; }
    int nueva();
    // The percentages of the rows on screen added up.
    Money total() const;
    // Checks the total and stores; false (rows kept, pending) when refused.
    bool grabe();
    void descarte();

private:
    Tfdm &m_dm;
    QString m_codigo;
    QPointer<db::ClientDataSet> m_filas;
};

} // namespace kontavo::assets
