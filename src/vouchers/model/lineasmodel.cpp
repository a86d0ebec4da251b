/*
 * A Qt table model over one set (statutory or NIIF) of a Comprobante's lines. It reads cells
 * through linea and sends every edit to the Comprobante's setters, which apply the line rules and
 * may move the open row. The row count is cached in m_filas, so refresque must be called after
 * lines are added or removed, or the view keeps the old count. Search text starting with ? raises
 * busqueda instead of being stored. Pasted text becomes lines through agregueLinea, pegueFila and
 * posteLinea. The model also keeps recently typed values per column for the editors.
 */
#include "vouchers/model/lineasmodel.h"

#include "vouchers/model/columnas.h"

namespace kontavo::vouchers {

LineasModel::LineasModel(Comprobante &comprobante, Juego juego, QObject *parent)
    : QAbstractTableModel(parent), m_v(comprobante), m_juego(juego)
{
    m_filas = m_v.lineas(m_juego);
}

QString LineasModel::campo(int columna)
{
    static constexpr db::Column campos[] = {col::CUEN_COD,    col::TERC_NIT,      col::PROY_COD,
                                            col::CENT_COD,    col::CODE_CONCEPTO, col::CONC_COD,
                                            col::CODE_REFER,  col::CODE_BASE,     col::CODE_PORC,
                                            col::CODE_DEBITO, col::CODE_CREDITO,  col::CODE_DESCONTABLE};
    // The assert keeps the field table and Columnas the same length, so every column maps to one
    // field.
    static_assert(std::size(campos) == Columnas);
    return columna >= 0 && columna < Columnas ? QString(campos[columna]) : QString();
}

void LineasModel::refresque()
{
    // When the count changed, the view is reset. Otherwise every cell is reported changed, since a
    // setter may have touched any column.
    const int rows = m_v.lineas(m_juego);
    if (rows != m_filas) {
        beginResetModel();
        m_filas = rows;
        endResetModel();
        return;
    }
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, Columnas - 1));
}

int LineasModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_filas;
}

int LineasModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Columnas;
}

QVariant LineasModel::data(const QModelIndex &index, int role) const
{
    // Checked against the live count, since m_filas may lag until refresque runs.
    if (!index.isValid() || index.row() >= m_v.lineas(m_juego))
        return QVariant();
    const int c = index.column();
    const db::Value v = m_v.linea(m_juego, index.row(), campo(c));
    // Deductible is shown only as a check box: "N" is unchecked and anything else, null included,
    // is checked.
    if (c == Descontable) {
        if (role == Qt::CheckStateRole)
            return v.toString() == QStringLiteral("N") ? Qt::Unchecked : Qt::Checked;
        return QVariant();
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (esMonto(c))
            return QVariant::fromValue(db::isNull(v) ? Money() : v.value<Money>());
        return db::isNull(v) ? QString() : v.toString().trimmed();
    case Qt::UserRole: { // the text an editor starts from
        if (!esMonto(c))
            return db::isNull(v) ? QString() : v.toString().trimmed();
        const Money amount = db::isNull(v) ? Money() : v.value<Money>();
        // The editor text of a zero amount is empty. The percentage is shown with 4 decimals and
        // the other amounts with 2.
        return amount.isZero() ? QString() : amount.toString(c == Porcentaje ? 4 : 2);
    }
    default:
        return QVariant();
    }
}

bool LineasModel::editable(int fila, int columna) const
{
    if (m_v.bloqueado(m_juego))
        return false; // a set under its lock date, or a module's lines: only shown
    // The deductible column is editable on an unlocked set. Rows out of range are not.
    if (columna == Descontable || fila < 0 || fila >= m_filas)
        return columna == Descontable;
    const QString cuenta = m_v.linea(m_juego, fila, col::CUEN_COD).toString().trimmed();
    // While no account or only a search text is present, every column is open so the line can be
    // filled.
    if (cuenta.isEmpty() || cuenta.startsWith(u'?'))
        return true;
    const Comprobante::Banderas b = m_v.banderas(m_juego, cuenta);
    switch (columna) {
    case Tercero:
        // A withholding line needs its NIT even on an account that takes no third party.
        return !b.existe || b.tercero || b.retencion;
    case Proyecto:
    case Centro:
        return !b.existe || b.centro;
    case Porcentaje:
        // The percentage is closed only when m_bloqueaPorcentaje is set and the account withholds.
        return !(m_bloqueaPorcentaje && b.retencion);
    default:
        return true;
    }
}

Qt::ItemFlags LineasModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The check box is offered even on a locked set. setLinea then refuses the change because
    // edite fails.
    if (index.column() == Descontable)
        return fl | Qt::ItemIsUserCheckable;
    if (editable(index.row(), index.column()))
        fl |= Qt::ItemIsEditable;
    return fl;
}

bool LineasModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= m_filas)
        return false;
    const int row = index.row();
    const int c = index.column();
    if (c == Descontable) {
        if (role != Qt::CheckStateRole)
            return false;
        const bool on = value.toInt() == Qt::Checked;
        return m_v.setLinea(m_juego, row, campo(c), on ? QStringLiteral("S") : QStringLiteral("N"));
    }
    if (role != Qt::EditRole)
        return false;
    const QString text = value.toString().trimmed();
    if (esMonto(c)) {
        // An empty cell means zero. Text Money::parseTyped rejects returns false and leaves the
        // line unchanged.
        const std::optional<Money> amount =
            text.isEmpty() ? std::optional<Money>(Money()) : Money::parseTyped(text);
        if (!amount)
            return false;
        switch (c) {
        case Base:
            m_v.setBase(m_juego, row, *amount);
            break;
        case Porcentaje:
            m_v.setPorcentaje(m_juego, row, *amount);
            break;
        case Debito:
            m_v.setDebito(m_juego, row, *amount);
            break;
        default:
            m_v.setCredito(m_juego, row, *amount);
            break;
        }
        return true;
    }
    // A ? on the account is still stored by setCuenta. On the third party or the centre it is not
    // written at all. In each case busqueda gets the text without the ?.
    const bool search = text.startsWith(u'?') && (c == Cuenta || c == Tercero || c == Centro);
    switch (c) {
    case Cuenta:
        m_v.setCuenta(m_juego, row, text);
        break;
    case Tercero:
        if (search)
            break;
        m_v.setTerceroLinea(m_juego, row, text);
        break;
    case Proyecto:
        // Changing the project keeps the current centre and checks it again against the new
        // project.
        m_v.setCentro(m_juego, row, text, m_v.linea(m_juego, row, col::CENT_COD).toString());
        break;
    case Centro:
        if (search)
            break;
        m_v.setCentro(m_juego, row, m_v.linea(m_juego, row, col::PROY_COD).toString(), text);
        break;
    case Categoria:
        m_v.setCategoria(m_juego, row, text);
        break;
    default:
        m_v.setLinea(m_juego, row, campo(c), text.isEmpty() ? db::Value() : db::Value(text));
        break;
    }
    if (search)
        emit busqueda(m_v.lineaEditada(m_juego) >= 0 ? m_v.lineaEditada(m_juego) : row, c, text.mid(1));
    return true;
}

QVariant LineasModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char *const titles[] = {"Cuenta",     "Tercero",   "Proyecto",   "Centro",
                                         "Concepto",   "Categoría", "Referencia", "Base",
                                         "Porcentaje", "Débitos",   "Créditos",   "Desc."};
    return section >= 0 && section < Columnas ? QString::fromUtf8(titles[section]) : QVariant();
}

bool LineasModel::pegue(const QString &texto)
{
    // The open line must post first. Each non-blank pasted line then becomes a new line, and
    // pasting stops at the first one that does not post, leaving it open. True is returned even
    // then.
    if (m_v.bloqueado(m_juego))
        return false;
    const int editing = m_v.lineaEditada(m_juego);
    if (editing >= 0 && !m_v.posteLinea(m_juego, editing))
        return false;
    for (QString line : texto.split(u'\n')) {
        // Carriage returns are removed, so text with Windows line endings splits the same way.
        line.remove(u'\r');
        if (line.trimmed().isEmpty())
            continue;
        const int r = m_v.agregueLinea(m_juego);
        if (r < 0)
            break;
        pegueFila(r, line.split(u'\t'));
        const int edited = m_v.lineaEditada(m_juego);
        if (!m_v.posteLinea(m_juego, edited >= 0 ? edited : r))
            break;
    }
    refresque();
    return true;
}

void LineasModel::pegueFila(int r, const QStringList &cells)
{
    // Cells follow the column order, separated by tabs. Missing cells read as empty.
    auto cell = [&cells](int c) { return cells.value(c).trimmed(); };
    auto amount = [&cell](int c) { return Money::parseTyped(cell(c)).value_or(Money()); };
    const Juego j = m_juego;
    m_v.setCuenta(j, r, cell(Cuenta));
    if (!cell(Tercero).isEmpty())
        m_v.setTerceroLinea(j, r, cell(Tercero));
    if (!cell(Proyecto).isEmpty() || !cell(Centro).isEmpty())
        m_v.setCentro(j, r, cell(Proyecto), cell(Centro));
    m_v.setLinea(j, r, col::CODE_CONCEPTO, cell(Concepto));
    // Applies what leaving the cell would, so an empty or ditto concept takes the header's or the
    // last one.
    m_v.salgaDeConcepto(j, m_v.lineaEditada(j));
    if (!cell(Categoria).isEmpty())
        m_v.setCategoria(j, r, cell(Categoria));
    m_v.setLinea(j, r, col::CODE_REFER, cell(Referencia));
    m_v.salgaDeReferencia(j, m_v.lineaEditada(j));
    // Zero amounts are skipped. The base and percentage come before the debit and credit, so an
    // amount pasted on the debit or credit side replaces one the withholding computed.
    if (const Money base = amount(Base); !base.isZero())
        m_v.setBase(j, r, base);
    if (const Money percentage = amount(Porcentaje); !percentage.isZero())
        m_v.setPorcentaje(j, r, percentage);
    if (const Money debit = amount(Debito); !debit.isZero())
        m_v.setDebito(j, r, debit);
    if (const Money credit = amount(Credito); !credit.isZero())
        m_v.setCredito(j, r, credit);
    const QString deductible = cell(Descontable);
    if (deductible == QStringLiteral("S") || deductible == QStringLiteral("N"))
        m_v.setLinea(j, r, col::CODE_DESCONTABLE, deductible);
}

void LineasModel::anote(int columna, const QString &texto)
{
    // Recent values are kept per column, newest first, without duplicates and cut to the column's
    // size. For Proyecto (3), typing A, B, C, D keeps D, C, B, and typing B again moves it to the
    // front. Columns not in the table keep nothing.
    static const QHash<int, int> kept{
        {Tercero, 7}, {Proyecto, 3}, {Centro, 3}, {Concepto, 10}, {Categoria, 7}};
    const int size = kept.value(columna);
    const QString text = texto.trimmed();
    if (size == 0 || text.isEmpty() || text.startsWith(u'?') || text == QStringLiteral("\""))
        return;
    QStringList &list = m_recientes[columna];
    list.removeAll(text);
    list.prepend(text);
    while (list.size() > size)
        list.removeLast();
}

QStringList LineasModel::ofrecidos(int columna) const
{
    // For the category, every code in m_categorias not already among the recent ones is added
    // after them.
    QStringList offered = recientes(columna);
    if (columna == Categoria)
        for (const QString &code : m_categorias)
            if (!offered.contains(code))
                offered << code;
    return offered;
}

} // namespace kontavo::vouchers
