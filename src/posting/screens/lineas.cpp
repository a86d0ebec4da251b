/*
 * Table model over one book (Juego) of a Contabilizacion record. m_filas caches the record's row
 * numbers for that book, taken by refresque, and maps grid rows onto them. data reads each cell by
 * field name and formats the amount columns. setData sends each column through the record's
 * setter, then runs the record's leave step for concepto, referencia or tercero, and repaints the
 * row. A "?" prefix in a code column becomes the busqueda signal instead of an edit. The row list
 * is cached, so refresque must run again whenever the record's lines for the book change.
 */
#include "posting/screens/lineas.h"

namespace kontavo::posting {

namespace {

// Both arrays are indexed by the Columna enum and must keep its order and its 11 entries; the
// Centro column maps to CNDE_PROY and Subc to CNDE_CENTRO.
const char *const kCampos[] = {"CNDE_CUENTA", "CNDE_TERC", "CNDE_PROY", "CNDE_CENTRO", "CNDE_CONC", "CNDE_BASE",
                               "CNDE_PORC", "CNDE_DEBITOS", "CNDE_CREDITOS", "CNDE_REF", "CNDE_CONCOD"};
const char *const kTitulos[] = {"Cuenta", "Tercero", "Centro", "Subc", "Concepto", "Base",
                                "Porc.", "Débito", "Crédito", "Ref.", "Categoría"};

bool esMonto(int column)
{
    // Base, Porc, Debito and Credito are contiguous in the enum, so this range covers exactly the
    // four amount columns.
    return column >= LineasContabilizacion::Base && column <= LineasContabilizacion::Credito;
}

} // namespace

LineasContabilizacion::LineasContabilizacion(Contabilizacion &registro, Juego juego, QObject *parent)
    : QAbstractTableModel(parent), m_registro(registro), m_juego(juego)
{
    refresque();
}

const char *LineasContabilizacion::campo(int columna)
{
    // No bounds check: columna must lie in 0..Columnas-1.
    return kCampos[columna];
}

void LineasContabilizacion::refresque()
{
    // A full reset, because the row list may change length and the views must drop their old
    // indexes.
    beginResetModel();
    m_filas = m_registro.filas(m_juego);
    endResetModel();
}

int LineasContabilizacion::fila(int row) const
{
    // The -1 lets data and setData ignore rows outside the cached list.
    return row >= 0 && row < m_filas.size() ? m_filas[row] : -1;
}

int LineasContabilizacion::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_filas.size());
}

int LineasContabilizacion::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Columnas;
}

QVariant LineasContabilizacion::data(const QModelIndex &index, int role) const
{
    const int f = fila(index.row());
    if (f < 0 || (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::TextAlignmentRole))
        return {};
    if (role == Qt::TextAlignmentRole)
        return esMonto(index.column()) ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    const db::Value v = m_registro.linea(f, QString::fromLatin1(kCampos[index.column()]));
    if (esMonto(index.column()))
        return v.value<Money>().toString(index.column() == Porc ? 4 : 2);
    return v.toString().trimmed();
}

bool LineasContabilizacion::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const int f = fila(index.row());
    if (f < 0 || role != Qt::EditRole)
        return false;
    const QString text = value.toString().trimmed();
    // Only Cuenta, Tercero and Subc start a search. For example, "?caja" typed in Cuenta emits
    // busqueda(row, Cuenta, "caja"), leaves the record untouched and still reports the edit as
    // handled.
    if (text.startsWith(u'?') &&
        (index.column() == Cuenta || index.column() == Tercero || index.column() == Subc)) {
        emit busqueda(index.row(), index.column(), text.mid(1));
        return true;
    }
    // Parsed for every column but used only by the amount cases. Empty text counts as "0", and
    // text that does not parse falls back to a default Money.
    const Money amount = Money::parse(text.isEmpty() ? QStringLiteral("0") : text).value_or(Money());
    switch (index.column()) {
    case Cuenta: m_registro.setCuenta(f, text); break;
    case Tercero: m_registro.setTercero(f, text); break;
    // setCentro takes both parts, so each column passes the other part's current value and only
    // the edited part changes.
    case Centro: m_registro.setCentro(f, text, m_registro.linea(f, QStringLiteral("CNDE_CENTRO")).toString()); break;
    case Subc: m_registro.setCentro(f, m_registro.linea(f, QStringLiteral("CNDE_PROY")).toString(), text); break;
    case Base: m_registro.setBase(f, amount); break;
    case Porc: m_registro.setPorcentaje(f, amount); break;
    case Debito: m_registro.setDebito(f, amount); break;
    case Credito: m_registro.setCredito(f, amount); break;
    default: m_registro.setLinea(f, QString::fromLatin1(kCampos[index.column()]), text); break;
    }
    // These leave steps run only after the new value has been stored.
    if (index.column() == Concepto)
        m_registro.salgaDeConcepto(f);
    else if (index.column() == Ref)
        m_registro.salgaDeReferencia(f);
    else if (index.column() == Tercero)
        m_registro.salgaDeTercero(f);
    // The whole row is signalled, not only the edited cell, so a view shows any other field the
    // record's rule changed.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), Columnas - 1));
    return true;
}

Qt::ItemFlags LineasContabilizacion::flags(const QModelIndex &index) const
{
    // Every cell is made editable, including Categoria.
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

QVariant LineasContabilizacion::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < Columnas)
        return QString::fromUtf8(kTitulos[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace kontavo::posting
