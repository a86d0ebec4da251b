#pragma once

#include "app/db/clientdataset.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

namespace kontavo {
class Tfdm;
class Tfdmcnt;
} // namespace kontavo

namespace kontavo::catalog {

// Projects with their cost centres nested under each, edited in memory and stored in one
// batch. With the branch filter on, only the centres of branch 0 and of the session's branch
// are read (the branch travels as a bound parameter).
class ProyectosCentros : public QObject
{
    Q_OBJECT

public:
    static constexpr int kOpcionGrabar = 20;

    struct Sucursal
    {
        int id = 0;
        QString nombre;
    };

    // The project set is a child of the model until a screen's editor takes it over.
    ProyectosCentros(Tfdm &dm, Tfdmcnt &cnt, QObject *parent = nullptr);

    // Reads the projects (code order); false after a database error.
    bool abra();
    bool filtrado() const { return m_filtrado; }

    db::ClientDataSet &proyectos() { return *m_proyectos; }
    // The centres of a project row, read on first use.
    db::ClientDataSet *centros(int proyecto);
    // A new centre of a project row, its project code taken from it; -1 when there is no row.
    int nuevoCentro(int proyecto);

    // The branches a centre may belong to, for the "Agencia" column.
    QVector<Sucursal> sucursales();

    bool pendientes() const;
    // The right to store; without it tells so ("NO se grabarán los cambios").
    bool puedeGrabar();
    // Sends every pending change of both levels in one transaction when the user has the
    // right; without it tells so and stores nothing. False when nothing was stored (the
    // changes then stay pending).
    bool grabe();
    // Drops every pending change of both levels.
    void descarte();

private:
    Tfdm &m_dm;
    Tfdmcnt &m_cnt;
    QPointer<db::ClientDataSet> m_proyectos;
    bool m_filtrado = false;
};

} // namespace kontavo::catalog
