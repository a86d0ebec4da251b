#pragma once

#include <QObject>
#include <QString>

namespace kontavo {

class Tfdm;

// The accounting data module: the session's accounting year and period, shared by every
// screen (a screen that steps them changes them for all and stores them for the user).
class Tfdmcnt : public QObject
{
    Q_OBJECT

public:
    explicit Tfdmcnt(Tfdm &dm, QObject *parent = nullptr);

    QString ano;      // accounting year, four characters
    int periodo = 0;  // 0..11 months, 12 "Ajustes", 13 "Cierre"
    bool balance_desactualizado = false;
    QChar tipo_informe; // statement or book kind chosen from the menus

    void setPeriod(const QString &year, int index);
    void mes_mas();
    void mes_menos();
    QString ultimo_dia() const;             // last day of the session period ("" for Cierre)
    QString compone_fecha(int day);         // yyyymmdd, the period as month
    QString compone_fecha_admin(int day);   // yyyy/mm/dd
    int ano_inicio();                       // "ANO DE INICIO"
    int mes_inicio();                       // "MES DE INICIO" as an index (minus one)
    int ano_inicio_niif();                  // "ANO DE INICIO NIIF"

signals:
    void periodChanged();

private:
    void store();
    int clampDay(int day);

    Tfdm &m_dm;
};

} // namespace kontavo
