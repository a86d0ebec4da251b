#pragma once

#include "app/core/money.h"
#include "app/db/value.h"
#include "catalog/terceros/documentos.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVector>

namespace kontavo {
class Tfdm;
class Tfdmcnt;
} // namespace kontavo

namespace kontavo::assets {

// Access options of the register ("CONTABILIDAD").
constexpr int kOpcionFicha = 170;     // new and modify
constexpr int kOpcionLista = 171;     // the list from the menu
constexpr int kOpcionBorrar = 172;    // delete an asset
constexpr int kOpcionDeterioro = 174; // impairment tests, stored or deleted

struct Subgrupo
{
    int id = 0;
    QString nombre;
};

struct Grupo
{
    int id = 0;
    QString nombre;
    int vida = 0;     // ACGR_MESDEP, statutory months
    int vidaNiif = 0; // ACGR_MESDEPN
    bool depreciable = true;
    int metodo = 1;   // ACGR_TIPODEP: 2 is units or hours produced
    QVector<Subgrupo> subgrupos;
};

// Where the PDF files of an asset are filed (by ACFJ_COD and ACDO_ITEM).
catalog::TablaDocumentos documentos_activo();

// The groups with their subgroups, by code; empty after a database error (told).
QVector<Grupo> lea_grupos(Tfdm &dm);

// The last day of the session's period as "yyyymmdd" (the 31st for the closing period).
QString fin_de_periodo(Tfdmcnt &cnt);

// An asset's book value (flag "S") or cost in one book at a date, as ACTIVO_VALOR and
// ACTIVO_VALOR_NIIF give it; zero after a database error (told).
Money valor_activo(Tfdm &dm, const QString &code, const QString &fecha, bool niif, bool neto = true);

// F3 of the list: the right, the question, then the database decides (an asset the books
// name is refused with its reason). True when it was deleted.
bool borre_activo(Tfdm &dm, const QString &code);

// One asset as the new and modify screens edit it. A save sends the whole row in one
// statement; the database checks the code, the group and the accounts.
class FichaActivo : public QObject
{
    Q_OBJECT

public:
    enum class Modo { Nuevo, Modificar };

    FichaActivo(Tfdm &dm, Tfdmcnt &cnt, Modo modo, QObject *parent = nullptr);

    Modo modo() const { return m_modo; }
    // An empty row with the defaults of a new asset; the groups are read.
    void nuevo();
    // The row of an asset; false, after "No se encontró el activo " + code, when there is none.
    bool cargue(const QString &code);
    bool cargado() const { return m_cargado; }
    const QVector<Grupo> &grupos() const { return m_grupos; }
    const Grupo *grupo(int id) const;

    db::Value valor(const QString &campo) const { return m_valores.value(campo); }
    QString texto(const QString &campo) const;
    // Sets a column. A group copies its lives into the asset and leaves a subgroup of another
    // group behind; a group depreciated by units or hours ticks ACFJ_UNIDADES.
    void asigne(const QString &campo, const db::Value &valor);
    // The pair chosen in the groups screen.
    void asigne_grupo(int grupo, int subgrupo);
    bool modificado() const { return m_valores != m_originales; }

    // Stores the row; false (row kept as on screen) when the database refused it.
    bool grabe();

    static const QStringList &columnas();

signals:
    void valorCambiado(const QString &campo);

private:
    void cambie(const QString &campo, const db::Value &valor);

    Tfdm &m_dm;
    Tfdmcnt &m_cnt;
    Modo m_modo;
    QVector<Grupo> m_grupos;
    QHash<QString, db::Value> m_valores, m_originales;
    QString m_codigoOriginal;
    bool m_cargado = false;
};

} // namespace kontavo::assets
