#pragma once

#include "vouchers/model/comprobante.h"

#include <QAbstractTableModel>

namespace kontavo::vouchers {

// One line set of the voucher being typed, as the entry grid shows it. Every edit goes through
// the voucher's own operation for that column, so the rules run as they would for any other
// caller; the model only says which cells may be typed into for the line's account.
class LineasModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Columna {
        Cuenta,
        Tercero,
        Proyecto,
        Centro,
        Concepto,
        Categoria,
        Referencia,
        Base,
        Porcentaje,
        Debito,
        Credito,
        Descontable,
        Columnas
    };

    LineasModel(Comprobante &comprobante, Juego juego, QObject *parent = nullptr);

    Juego juego() const { return m_juego; }
    static QString campo(int columna);
    static bool esMonto(int columna) { return columna >= Base && columna <= Credito; }

    // "INHABILITAR PORCENTAJE EN CUENTAS DE RETENCION": the percentage of a withholding line is
    // the account's and cannot be typed.
    void setBloqueaPorcentaje(bool bloquea) { m_bloqueaPorcentaje = bloquea; }
    // Whether a cell may be typed into, by the flags of the line's account in its own chart.
    bool editable(int fila, int columna) const;

    // Follows the voucher after any change: rows added or removed reset the model.
    void refresque();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // A "?" typed in a code column: the screen opens the register with the text after it.
    void busqueda(int fila, int columna, const QString &texto);

private:
    Comprobante &m_v;
    Juego m_juego;
    int m_filas = 0;
    bool m_bloqueaPorcentaje = false;
};

} // namespace kontavo::vouchers
