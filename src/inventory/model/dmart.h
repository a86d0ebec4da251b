#pragma once

#include <QObject>
#include <QString>

namespace kontavo {

class Tfdm;

// The inventory data module of the accounting screens: the description of an article code, and
// the hand-off slots of the article windows (the register's choice goes to
// Tfdmcnt::activo_seleccionado, shared with the fixed-asset list).
class TfdmArt : public QObject
{
    Q_OBJECT

public:
    explicit TfdmArt(Tfdm &dm);

    // The session's module, owned by the central data module and made with the first use, so
    // every screen that names articles reads the same slots.
    static TfdmArt &de(Tfdm &dm);

    // ARTI_DES of the article; empty for an empty or unknown code (a database error is told).
    QString desc_articulo(const QString &code);

    // Hand-off slots: the article the modify window opens (it clears the slot), and the one the
    // new or modify window just stored, for the register to stand on.
    QString articulo_a_modificar;
    QString articulo_grabado;

private:
    Tfdm &m_dm;
};

} // namespace kontavo
