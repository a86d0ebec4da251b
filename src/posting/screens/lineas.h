#pragma once

#include "posting/model/contabilizacion.h"

#include <QAbstractTableModel>

namespace kontavo::posting {

// The lines of one book of the posting record, as the window's grid shows and edits them; each
// edit goes through the record's rule for its column.
class LineasContabilizacion : public QAbstractTableModel
{
    Q_OBJECT

public:
    LineasContabilizacion(Contabilizacion &registro, Juego juego, QObject *parent = nullptr);

    enum Columna { Cuenta, Tercero, Centro, Subc, Concepto, Base, Porc, Debito, Credito, Ref, Categoria, Columnas };

    // The record's row of a grid row (-1 past the end).
    int fila(int row) const;
    void refresque();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static const char *campo(int columna);

signals:
    // A value starting with "?" in a code column: the register of that code is to be searched
    // for the rest of the text.
    void busqueda(int row, int columna, const QString &texto);

private:
    Contabilizacion &m_registro;
    Juego m_juego;
    QVector<int> m_filas;
};

} // namespace kontavo::posting
