#pragma once

#include "app/db/value.h"
#include "catalog/terceros/columnas.h"

#include <QHash>
#include <QObject>
#include <QStringList>

namespace kontavo {
class Tfdm;
class Tfdmter;
} // namespace kontavo

namespace kontavo::catalog {

// One third party as the new and modify screens edit it. The whole row is read and kept, so
// the columns of the sibling business modules travel through an edit untouched; a save sends
// the columns that changed (a new row: the ones holding a value, so the table's defaults fill
// the rest), with the customer and supplier rows, in one transaction.
class FichaTercero : public QObject
{
    Q_OBJECT

public:
    enum class Modo { Nuevo, Modificar };

    FichaTercero(Tfdm &dm, Tfdmter &ter, Modo modo, QObject *parent = nullptr);

    Modo modo() const { return m_modo; }
    // Configuration, read once when the screen opens.
    bool soloDigitos() const { return m_soloDigitos; }      // the NIT takes digits only
    bool dvModificable() const { return m_dvModificable; }  // the DV box may be typed
    bool contactoObligatorio() const { return m_contacto; } // address .. country required
    QString grupoProveedores() const { return m_grupoProveedores; }
    static constexpr int kDigitosNit = 15; // the widest NIT a check digit is computed for

    // A new row with the defaults of a new third party and the configured city.
    void nuevo();
    // The row of a NIT, in edit, its user set to the session's; false (after telling so)
    // when there is none.
    bool cargar(const QString &nit);
    bool cargado() const { return m_cargado; }

    db::Value valor(const QString &campo) const { return m_valores.value(campo); }
    QString texto(const QString &campo) const;
    // Sets a column and runs its rule: the NIT (new row) is checked and gets its DV, the city
    // copies its name, the legal-person type clears the names of a natural person. The
    // columns a rule changed are signalled.
    void asigne(const QString &campo, const db::Value &valor);
    bool esPersonaJuridica() const { return texto(col::TERC_TIPOID) == QStringLiteral("J"); }
    bool modificado() const;
    // The columns whose value differs from the stored row (every column holding a value for a
    // new row).
    QStringList cambios() const;

    // Checks in the order the user is told, then stores; true when the database accepted it.
    // A refused save leaves the row as it is on screen.
    bool grabar();

    // The check that fails first, with its message; empty when the row may be stored.
    QString primeraFalla() const;

    // The latest audit entry of the third party: date, time and user ("" when none).
    QString ultimaModificacion() const;

signals:
    void valorCambiado(const QString &campo);

private:
    void cambie(const QString &campo, const db::Value &valor);
    void leaConfiguracion();
    void guarde();
    bool existeEn(const QString &tabla, const QString &columna, const QString &codigo) const;

    Tfdm &m_dm;
    Tfdmter &m_ter;
    Modo m_modo;
    bool m_soloDigitos = false;
    bool m_dvModificable = true;
    bool m_contacto = false;
    QString m_ciudadSugerida;
    QString m_grupoProveedores;

    QStringList m_columnas; // TERCEROS' columns, as the database names them
    QHash<QString, db::Value> m_valores;
    QHash<QString, db::Value> m_originales; // as stored; empty for a new row
    bool m_cargado = false;
};

} // namespace kontavo::catalog
