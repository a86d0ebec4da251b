#pragma once

#include "vouchers/model/comprobante.h"

#include <QAbstractTableModel>
#include <optional>

namespace kontavo::vouchers {

// One line set of the voucher being typed, as the entry grid shows it. Every edit goes through
// the voucher's own operation for that column, so the rules run as they would for any other
// caller; the model adds which cells may be typed into for the line's account, the rows pasted
// in its column order and the values typed lately in its cells.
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
    // Whether a cell may be typed into, by the flags of the line's account in its own chart;
    // nothing of a locked set.
    bool editable(int fila, int columna) const;

    // Rows as the grid copies them: tab-separated cells in the column order above, amounts as
    // they are typed. The line being edited is posted first; then each row is typed in through
    // the same rules as a line typed by hand (an empty concept or reference takes the header's,
    // the deductible mark is the header's unless the row says S or N). Stops at the first row
    // refused, which stays open for correction. False when the line being edited was refused
    // or the set is locked, and nothing was pasted.
    bool pegue(const QString &texto);

    // The values typed lately in a column, newest first, without repeats: third parties keep 7,
    // projects and centres 3, concepts 10, categories 7; other columns none. Search texts ("?")
    // and the ditto mark are not kept.
    void anote(int columna, const QString &texto);
    QStringList recientes(int columna) const { return m_recientes.value(columna); }
    // What a cell offers while it is typed: its recent values, then for the category every
    // code of the pick list not among them.
    void setCategorias(const QStringList &codigos) { m_categorias = codigos; }
    QStringList ofrecidos(int columna) const;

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
    void pegueFila(int fila, const QStringList &celdas);

    Comprobante &m_v;
    Juego m_juego;
    int m_filas = 0;
    bool m_bloqueaPorcentaje = false;
    QHash<int, QStringList> m_recientes;
    QStringList m_categorias;
};

} // namespace kontavo::vouchers
