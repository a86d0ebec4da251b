#pragma once

#include <QObject>
#include <QString>

namespace kontavo {

class Tfdm;

// The third parties' data module: the NIT look-ups and checks that every entry screen calls,
// the check digit, and the hand-off slots of the third party screens.
class Tfdmter : public QObject
{
    Q_OBJECT

public:
    explicit Tfdmter(Tfdm &dm, QObject *parent = nullptr);

    static constexpr int kNitWidth = 20;  // TERCEROS.TERC_NIT
    static constexpr int kNameWidth = 60; // TERCEROS.TERC_NOM
    static constexpr int kNoCheckDigit = -1;

    // True when TERCEROS has the NIT, active or not.
    bool existe_nit(const QString &nit);
    // The tax office's check digit of a NIT of 1 to 15 digits; kNoCheckDigit for anything else.
    static int dv(const QString &nit);
    // The name of an active third party; empty for an unknown or inactive NIT, without a message.
    QString nom_tercero(const QString &nit);
    // True for an active third party; otherwise tells the user and returns false.
    bool valide_tercero(const QString &nit);
    // The name of a natural person as the screens compose it on saving: first surname, second
    // surname, first name and second name joined by one blank each (an empty part keeps its
    // blank), cut to the name column's width.
    static QString compone_nombre(const QString &apellido1, const QString &apellido2, const QString &nombre1,
                                  const QString &nombre2);

    // Hand-off slots: a receiver reads its value when it opens or is activated, and clears it.
    QString nit_seleccionado; // chosen in the list, proposed to or returned by the new-third-party screen
    QString nit_a_editar;     // given to the modify and documents screens
    QString nit_consulta;     // given, with its name, to the inquiry of a third party's vouchers
    QString nombre_consulta;
    QString ciudad_seleccionada; // the city chosen with "F5:Selecciona" in the cities screen

private:
    Tfdm &m_dm;
};

} // namespace kontavo
