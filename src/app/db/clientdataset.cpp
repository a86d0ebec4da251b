/*
 * Holds a query's rows in memory and writes the edits back to one table. The rows arrive in
 * packets under a read-only transaction that stays open until the cursor runs out. Each row keeps
 * its current values, the values last read or saved, a state, and its lazily opened detail sets.
 * Deletions move to a separate list that keeps the stored values. applyUpdates walks the whole
 * tree inside one transaction, building one cached statement per row shape, and only after the
 * commit does merge mark the written rows clean and drop the written deletions.
 */
#include "app/db/clientdataset.h"

#include "app/db/connection.h"
#include "app/db/sqltext.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"

namespace kontavo::db {

namespace {
// Shared by every dataset created afterwards. A value below zero means "fetch everything in one
// packet".
int g_defaultPacketRecords = 1000;

QString readOnlyMessage()
{
    return QStringLiteral("Cannot modify a read-only dataset");
}
} // namespace

// Row is indexed by column. original stays equal to values until an edit, and updates and deletes
// locate the stored row by it. nested is sized to the detail count when the row is created.
struct ClientDataSet::RowData
{
    Row values;
    Row original; // as last read or saved; empty for a row never stored
    RowState state = RowState::Unchanged;
    std::vector<std::unique_ptr<ClientDataSet>> nested; // one slot per detail, filled on first use
};

// Shared by the whole tree during one save. done collects, in the order they ran, the rows whose
// statement succeeded, so merge can update them only after the commit.
struct ClientDataSet::ApplyState
{
    Transaction &transaction;
    int maxErrors;
    int failures = 0;
    struct Done
    {
        ClientDataSet *set;
        RowData *row;
        UpdateKind kind;
    };
    std::vector<Done> done;
};

int ClientDataSet::defaultPacketRecords()
{
    return g_defaultPacketRecords;
}

void ClientDataSet::setDefaultPacketRecords(int rows)
{
    // Zero is turned into -1, so a configured 0 fetches all rows rather than one per packet.
    g_defaultPacketRecords = rows == 0 ? -1 : rows;
}

ClientDataSet::ClientDataSet(Connection *connection, QObject *parent)
    : QObject(parent), m_connection(connection), m_packetRecords(g_defaultPacketRecords)
{
}

ClientDataSet::~ClientDataSet() = default;

void ClientDataSet::setCommandText(const QString &sql)
{
    // Rows and pending changes are dropped along with the old query.
    if (m_open)
        close();
    m_commandText = sql;
    // The cached statements, updatable flags and key columns were built for the old column layout.
    resetUpdateCache();
}

void ClientDataSet::setUpdateTable(const QString &table, const QStringList &keyFields)
{
    // The table name is pasted into generated SQL text, so only plain identifiers are accepted.
    if (!isPlainIdentifier(table))
        throw DbError(QStringLiteral("Nombre de tabla no válido: %1").arg(table));
    m_updateTable = table.toUpper();
    m_keyFields.clear();
    for (const QString &k : keyFields)
        m_keyFields << k.toUpper();
    // Given keys are used as they are. An empty list leaves them to be looked up from the
    // database's primary key the first time a save needs them.
    m_keyFieldsResolved = !m_keyFields.isEmpty();
    resetUpdateCache();
}

void ClientDataSet::resetUpdateCache()
{
    m_updateStatements.clear();
    m_updatable.clear();
    m_keyColumns.clear();
}

void ClientDataSet::addDetail(const Detail &detail)
{
    m_details.push_back(detail);
}

void ClientDataSet::setRequired(const QString &field, bool required)
{
    if (required)
        m_requiredNames.insert(field.toUpper());
    else
        m_requiredNames.remove(field.toUpper());
}

void ClientDataSet::prepareSelect()
{
    if (!m_connection)
        throw DbError(QStringLiteral("El conjunto de datos no tiene conexión."));
    // The select is prepared even when no rows are fetched, because the column list in m_fields
    // comes from it.
    m_select = std::make_unique<Statement>(*m_connection, m_commandText);
    m_fields = m_select->fields();
    resetUpdateCache();
}

void ClientDataSet::bindParams(Statement &statement) const
{
    for (const QString &name : statement.parameterNames()) {
        // Names are looked up exactly as the statement reports them; setParam stores names
        // upper-cased.
        auto it = m_params.constFind(name);
        if (it == m_params.constEnd())
            throw DbError(QStringLiteral("Falta el valor del parámetro %1.").arg(name));
        statement.bind(name, it.value());
    }
}

void ClientDataSet::open()
{
    // Any earlier rows and pending edits are discarded first.
    close();
    emit aboutToReset();
    try {
        prepareSelect();
        bindParams(*m_select);
        m_fetchTransaction = std::make_unique<Transaction>(*m_connection, Transaction::Mode::ReadOnly);
        m_select->open(*m_fetchTransaction);
        m_open = true;
    } catch (...) {
        m_select.reset();
        m_fetchTransaction.reset();
        emit resetDone();
        throw;
    }
    emit resetDone();
    // Only the first packet is read here; the rest comes through fetchMore or fetchAll.
    fetchMore();
}

void ClientDataSet::openEmpty()
{
    close();
    emit aboutToReset();
    try {
        prepareSelect();
    } catch (...) {
        emit resetDone();
        throw;
    }
    // Dropping the statement makes canFetchMore false, so the set stays empty, yet m_open allows
    // insertRow.
    m_select.reset();
    m_open = true;
    emit resetDone();
}

void ClientDataSet::close()
{
    // Avoids a pair of reset signals when there is nothing to clear.
    if (!m_open && m_rows.empty() && m_deleted.empty())
        return;
    emit aboutToReset();
    m_select.reset();
    m_fetchTransaction.reset();
    m_rows.clear();
    m_deleted.clear();
    m_open = false;
    emit resetDone();
}

bool ClientDataSet::canFetchMore() const
{
    return m_select && m_select->isCursorOpen();
}

int ClientDataSet::fetchMore()
{
    if (!canFetchMore())
        return 0;
    emit beforeFetch();
    std::vector<std::unique_ptr<RowData>> fetched;
    // For example, packetRecords 50 reads at most 50 rows; -1 reads until the end; 0 set directly
    // is raised to 1.
    const int limit = m_packetRecords < 0 ? std::numeric_limits<int>::max() : qMax(1, m_packetRecords);
    try {
        Row row;
        while (int(fetched.size()) < limit && m_select->fetch(row)) {
            auto data = std::make_unique<RowData>();
            data->values = row;
            data->original = row;
            data->nested.resize(m_details.size());
            fetched.push_back(std::move(data));
        }
        // When the cursor is exhausted, the read transaction is committed and both handles are
        // released, so canFetchMore turns false and fetchAll stops.
        if (!m_select->isCursorOpen()) {
            m_fetchTransaction->commit();
            m_fetchTransaction.reset();
            m_select.reset();
        }
    } catch (...) {
        // After a fetch error the set stays open with the rows already loaded, but it cannot fetch
        // more.
        m_select.reset();
        m_fetchTransaction.reset();
        throw;
    }
    const int count = int(fetched.size());
    // Fetched rows are appended only after the loop, so models see one insert per packet.
    if (count > 0) {
        const int first = rowCount();
        emit aboutToInsertRows(first, first + count - 1);
        for (auto &d : fetched)
            m_rows.push_back(std::move(d));
        emit rowsInserted();
    }
    emit afterFetch(count);
    return count;
}

void ClientDataSet::fetchAll()
{
    while (canFetchMore())
        fetchMore();
}

int ClientDataSet::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void ClientDataSet::checkRow(int row) const
{
    if (row < 0 || row >= rowCount())
        throw DbError(QStringLiteral("Fila %1 fuera de rango.").arg(row));
}

Value ClientDataSet::value(int row, int column) const
{
    checkRow(row);
    return m_rows[size_t(row)]->values.value(column);
}

Value ClientDataSet::value(int row, const QString &field) const
{
    const int column = fieldIndex(field);
    if (column < 0)
        throw DbError(QStringLiteral("No existe el campo %1.").arg(field));
    return value(row, column);
}

Value ClientDataSet::originalValue(int row, int column) const
{
    checkRow(row);
    return m_rows[size_t(row)]->original.value(column);
}

void ClientDataSet::setValue(int row, int column, const Value &value)
{
    checkRow(row);
    if (m_readOnly) {
        emit editError(row, readOnlyMessage());
        throw DbError(readOnlyMessage());
    }
    if (column < 0 || column >= columnCount())
        throw DbError(QStringLiteral("Columna %1 fuera de rango.").arg(column));
    RowData &data = *m_rows[size_t(row)];
    // Writing an equal value changes neither the state nor emits anything.
    if (sameValue(data.values.at(column), value))
        return;
    data.values[column] = value;
    // An inserted row stays Inserted, so it is still sent as an insert.
    if (data.state == RowState::Unchanged)
        data.state = RowState::Modified;
    emit valueChanged(row, column);

    if (m_details.empty())
        return;
    // A master column that details copy (the header's key) follows into its loaded lines.
    const QString &name = m_fields.at(column).name;
    // Only detail sets already loaded for this row are updated. Lines not yet fetched get their
    // values from the master later, through parameters or links.
    for (size_t d = 0; d < m_details.size(); ++d) {
        ClientDataSet *nested = data.nested[d].get();
        if (!nested)
            continue;
        for (const auto &link : m_details[d].links) {
            if (link.second.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            const int target = nested->fieldIndex(link.first);
            // This goes through setValue, so each line becomes Modified and the same rule recurses
            // into its own details.
            for (int r = 0; target >= 0 && r < nested->rowCount(); ++r)
                nested->setValue(r, target, value);
        }
    }
}

void ClientDataSet::setValue(int row, const QString &field, const Value &value)
{
    const int column = fieldIndex(field);
    if (column < 0)
        throw DbError(QStringLiteral("No existe el campo %1.").arg(field));
    setValue(row, column, value);
}

int ClientDataSet::insertRow(int position)
{
    if (!m_open)
        throw DbError(QStringLiteral("El conjunto de datos no está abierto."));
    if (m_readOnly) {
        emit editError(position, readOnlyMessage());
        throw DbError(readOnlyMessage());
    }
    // Any position outside 0..rowCount appends, which is how appendRow's -1 works.
    if (position < 0 || position > rowCount())
        position = rowCount();
    auto data = std::make_unique<RowData>();
    data->values.resize(columnCount());
    data->state = RowState::Inserted;
    data->nested.resize(m_details.size());
    // Inside a detail set, each link copies the master row's current value into the new line, for
    // example the header's key.
    if (m_masterRow) {
        for (const auto &link : m_links) {
            const int target = fieldIndex(link.first);
            const int source = m_master->fieldIndex(link.second);
            if (target >= 0 && source >= 0)
                data->values[target] = m_masterRow->values.value(source);
        }
    }
    emit aboutToInsertRows(position, position);
    m_rows.insert(m_rows.begin() + position, std::move(data));
    emit rowsInserted();
    return position;
}

void ClientDataSet::deleteRow(int row)
{
    checkRow(row);
    if (m_readOnly) {
        emit deleteError(row, readOnlyMessage());
        throw DbError(readOnlyMessage());
    }
    // The row's lines go with it: load them so their deletion is part of the same save.
    for (size_t d = 0; d < m_details.size(); ++d) {
        ClientDataSet *nested = detail(row, int(d));
        while (nested->rowCount() > 0)
            nested->deleteRow(nested->rowCount() - 1);
    }
    emit aboutToRemoveRows(row, row);
    std::unique_ptr<RowData> data = std::move(m_rows[size_t(row)]);
    m_rows.erase(m_rows.begin() + row);
    // A row that was never stored is simply discarded, together with its nested sets; a stored row
    // goes to m_deleted with its nested sets and their deletions.
    if (data->state != RowState::Inserted) {
        data->values = data->original; // a delete is keyed on what is stored
        m_deleted.push_back(std::move(data));
    }
    emit rowsRemoved();
}

QString ClientDataSet::missingMessage(const FieldInfo &field)
{
    return QStringLiteral("Field '%1' must have a value").arg(field.name);
}

QStringList ClientDataSet::requiredFields() const
{
    QStringList out;
    for (const FieldInfo &f : m_fields) {
        if (m_requiredNames.contains(f.name.toUpper()))
            out << f.name;
    }
    return out;
}

QStringList ClientDataSet::emptyRequiredFields(int row) const
{
    checkRow(row);
    const RowData &data = *m_rows[size_t(row)];
    QStringList out;
    for (int c = 0; c < columnCount(); ++c) {
        if (!m_requiredNames.contains(m_fields.at(c).name.toUpper()))
            continue;
        const Value &v = data.values.at(c);
        // Null counts as empty, and so does a string of blanks only; a zero number does not.
        if (isNull(v) || (v.metaType().id() == QMetaType::QString && v.toString().trimmed().isEmpty()))
            out << m_fields.at(c).name;
    }
    return out;
}

bool ClientDataSet::post(int row)
{
    const QStringList empty = emptyRequiredFields(row);
    if (empty.isEmpty())
        return true;
    // Only the first empty required field is reported.
    emit postError(row, missingMessage(m_fields.at(fieldIndex(empty.first()))));
    return false;
}

ClientDataSet::RowState ClientDataSet::rowState(int row) const
{
    checkRow(row);
    return m_rows[size_t(row)]->state;
}

void ClientDataSet::cancelUpdates()
{
    emit aboutToReset();
    std::vector<std::unique_ptr<RowData>> kept;
    for (auto &d : m_rows) {
        // Rows that were never stored disappear, along with their detail sets.
        if (d->state == RowState::Inserted)
            continue;
        kept.push_back(std::move(d));
    }
    for (auto &d : m_deleted)
        kept.push_back(std::move(d)); // back at the end; a re-read restores the stored order
    m_deleted.clear();
    for (auto &d : kept) {
        d->values = d->original;
        d->state = RowState::Unchanged;
        for (auto &n : d->nested) {
            if (n)
                n->cancelUpdates();
        }
    }
    m_rows = std::move(kept);
    emit resetDone();
}

// Each changed row and each deletion counts as one, plus the pending changes of every loaded
// detail set, including those under deleted rows.
int ClientDataSet::pendingCount() const
{
    int count = int(m_deleted.size());
    for (const auto &d : m_rows) {
        if (d->state != RowState::Unchanged)
            ++count;
        for (const auto &n : d->nested) {
            if (n)
                count += n->pendingCount();
        }
    }
    for (const auto &d : m_deleted) {
        for (const auto &n : d->nested) {
            if (n)
                count += n->pendingCount();
        }
    }
    return count;
}

ClientDataSet *ClientDataSet::detail(int row, const QString &name)
{
    for (size_t d = 0; d < m_details.size(); ++d) {
        if (m_details[d].name.compare(name, Qt::CaseInsensitive) == 0)
            return detail(row, int(d));
    }
    throw DbError(QStringLiteral("No existe el detalle %1.").arg(name));
}

ClientDataSet *ClientDataSet::detail(int row, int index)
{
    checkRow(row);
    if (index < 0 || size_t(index) >= m_details.size())
        throw DbError(QStringLiteral("Detalle %1 fuera de rango.").arg(index));
    RowData &data = *m_rows[size_t(row)];
    std::unique_ptr<ClientDataSet> &slot = data.nested[size_t(index)];
    if (slot)
        return slot.get();
    const Detail &def = m_details[size_t(index)];
    // The detail set has no QObject parent; it lives in the row's slot and dies with the row.
    auto nested = std::make_unique<ClientDataSet>(m_connection);
    nested->setCommandText(def.commandText);
    // Every line is read at once, so the lines of a header are never partly loaded.
    nested->setPacketRecords(-1);
    nested->setReadOnly(m_readOnly);
    if (!def.updateTable.isEmpty())
        nested->setUpdateTable(def.updateTable, def.keyFields);
    nested->m_master = this;
    nested->m_masterRow = &data;
    nested->m_links = def.links;
    // Each master column becomes a parameter named after it in upper case, holding the row's
    // current value.
    for (int c = 0; c < columnCount(); ++c)
        nested->m_params.insert(m_fields.at(c).name.toUpper(), data.values.at(c));
    // A header that is not stored has no lines to read.
    if (data.state == RowState::Inserted)
        nested->openEmpty();
    else
        nested->open();
    slot = std::move(nested);
    return slot.get();
}

const QStringList &ClientDataSet::keyFields()
{
    if (!m_keyFieldsResolved) {
        // An empty answer is cached as well, so the error below repeats without another lookup.
        m_keyFields = m_connection->primaryKey(m_updateTable);
        m_keyFieldsResolved = true;
    }
    if (m_keyFields.isEmpty())
        throw DbError(QStringLiteral("La tabla %1 no tiene llave primaria.").arg(m_updateTable));
    return m_keyFields;
}

bool ClientDataSet::isUpdatable(int column) const
{
    const FieldInfo &f = m_fields.at(column);
    // Only columns that come straight from a plain column of the update table are written;
    // expressions and joined columns are skipped.
    return !f.origin.isEmpty() && f.relation.compare(m_updateTable, Qt::CaseInsensitive) == 0 &&
           isPlainIdentifier(f.origin);
}

bool ClientDataSet::applyRow(ApplyState &state, RowData &data, UpdateKind kind, int rowForSignals)
{
    const int n = columnCount();
    // The flags are computed again only when the column count changes.
    if (m_updatable.size() != n) {
        m_updatable.resize(n);
        for (int c = 0; c < n; ++c)
            m_updatable[c] = isUpdatable(c);
    }
    // The statement's shape (which columns it sets) is its cache key, so a batch of similar
    // rows prepares one statement and reuses it.
    QByteArray key(n + 1, '0');
    key[0] = kind == UpdateKind::Insert ? 'I' : kind == UpdateKind::Modify ? 'U' : 'D';
    int used = 0;
    for (int c = 0; c < n && kind != UpdateKind::Delete; ++c) {
        if (!m_updatable.at(c))
            continue;
        // Columns left empty on a new row are not sent, so defaults and triggers fill them.
        const bool set = kind == UpdateKind::Insert ? !isNull(data.values.at(c))
                                                    : !sameValue(data.values.at(c), data.original.value(c));
        if (set) {
            key[c + 1] = '1';
            ++used;
        }
    }
    // A row with nothing to write succeeds without a statement, so merge still marks it clean.
    if (kind != UpdateKind::Delete && used == 0)
        return true;

    // Resolved once per layout. When two updatable columns share the key's origin, the later one
    // is used.
    if (kind != UpdateKind::Insert && m_keyColumns.isEmpty()) {
        for (const QString &k : keyFields()) {
            int found = -1;
            for (int c = 0; c < n; ++c) {
                if (m_updatable.at(c) && m_fields.at(c).origin.compare(k, Qt::CaseInsensitive) == 0)
                    found = c;
            }
            if (found < 0)
                throw DbError(QStringLiteral("La consulta no trae la llave %1 de %2.").arg(k, m_updateTable));
            m_keyColumns << found;
        }
    }

    auto it = m_updateStatements.find(key);
    if (it == m_updateStatements.end()) {
        QStringList columns;
        for (int c = 0; c < n; ++c) {
            if (key.at(c + 1) == '1')
                columns << m_fields.at(c).origin;
        }
        QStringList where;
        for (int c : std::as_const(m_keyColumns))
            where << m_fields.at(c).origin + QStringLiteral(" = ?");
        QString sql;
        if (kind == UpdateKind::Insert) {
            const QStringList marks(columns.size(), QStringLiteral("?"));
            sql = QStringLiteral("insert into %1 (%2) values (%3)")
                      .arg(m_updateTable, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        } else if (kind == UpdateKind::Modify) {
            // For example, columns A and C give "update T set A = ?, C = ? where K = ?": the join
            // adds " = ?, " between names, and the template adds the last " = ?".
            sql = QStringLiteral("update %1 set %2 = ? where %3")
                      .arg(m_updateTable, columns.join(QStringLiteral(" = ?, ")), where.join(QStringLiteral(" and ")));
        } else {
            sql = QStringLiteral("delete from %1 where %2").arg(m_updateTable, where.join(QStringLiteral(" and ")));
        }
        it = m_updateStatements.insert(
            key, std::make_shared<Statement>(*m_connection, sql, Statement::Parameters::Positional));
    }

    try {
        Statement &stmt = *it.value();
        int p = 0;
        for (int c = 0; c < n; ++c) {
            if (key.at(c + 1) == '1')
                stmt.bind(p++, data.values.at(c));
        }
        if (kind != UpdateKind::Insert) {
            for (int c : std::as_const(m_keyColumns))
                stmt.bind(p++, data.original.value(c)); // rows are found by the key as stored
        }
        const int affected = stmt.execute(state.transaction);
        // An update or delete that touches no row is treated as an error, so a change made by
        // someone else since the read is not silently lost.
        if (kind != UpdateKind::Insert && affected == 0)
            throw DbError(QStringLiteral("Registro no encontrado o modificado por otro usuario."));
        return true;
    } catch (const DbError &e) {
        emit updateError(rowForSignals, kind, e);
        // With maxErrors -1 the row is left out of done, so after the commit it stays pending with
        // its values and original keys.
        if (state.maxErrors == 0)
            throw;
        ++state.failures;
        return false;
    }
}

void ClientDataSet::applyInto(ApplyState &state)
{
    // Changes with no update table fail before anything is sent; a set with no changes and no
    // table passes through, so read-only details are fine.
    if (m_updateTable.isEmpty() && (!m_deleted.empty() || [&] {
            for (const auto &d : m_rows)
                if (d->state != RowState::Unchanged)
                    return true;
            return false;
        }()))
        throw DbError(QStringLiteral("El conjunto de datos no tiene tabla de actualización."));

    // Stored rows that were deleted go first, their lines before them.
    for (auto &d : m_deleted) {
        for (auto &n : d->nested) {
            if (n)
                n->applyInto(state);
        }
        // A deleted row has no current position, so its errors report row -1.
        if (applyRow(state, *d, UpdateKind::Delete, -1))
            state.done.push_back({this, d.get(), UpdateKind::Delete});
    }
    for (size_t i = 0; i < m_rows.size(); ++i) {
        RowData &d = *m_rows[i];
        // A header is inserted or updated before its lines, so new lines can refer to a header
        // that now exists.
        if (d.state != RowState::Unchanged) {
            const UpdateKind kind = d.state == RowState::Inserted ? UpdateKind::Insert : UpdateKind::Modify;
            if (applyRow(state, d, kind, int(i)))
                state.done.push_back({this, &d, kind});
        }
        for (auto &n : d.nested) {
            if (n)
                n->applyInto(state);
        }
    }
}

void ClientDataSet::merge(ApplyState &state)
{
    QSet<ClientDataSet *> touched;
    for (const auto &done : state.done) {
        if (done.kind == UpdateKind::Delete)
            continue;
        // The saved values become the new baseline for later edits and key lookups.
        done.row->original = done.row->values;
        done.row->state = RowState::Unchanged;
        touched.insert(done.set);
    }
    for (ClientDataSet *set : std::as_const(touched))
        emit set->valueChanged(-1, -1); // row states changed everywhere; values did not
    // Deleted rows go last: a deleted header takes its nested sets with it, and its lines'
    // entries come before its own.
    for (const auto &done : state.done) {
        if (done.kind != UpdateKind::Delete)
            continue;
        auto &del = done.set->m_deleted;
        for (auto it = del.begin(); it != del.end(); ++it) {
            if (it->get() == done.row) {
                // Erasing frees the row and its nested sets. Their deletions were listed earlier
                // and were already handled in this loop.
                del.erase(it);
                break;
            }
        }
    }
}

int ClientDataSet::applyUpdates(int maxErrors)
{
    if (!m_connection)
        throw DbError(QStringLiteral("El conjunto de datos no tiene conexión."));
    // Nothing pending opens no transaction and runs no hook.
    if (pendingCount() == 0)
        return 0;
    // Only this set's own rows are checked with post; lines in detail sets are not checked here.
    for (int r = 0; r < rowCount(); ++r) {
        if (m_rows[size_t(r)]->state != RowState::Unchanged && !post(r))
            throw DbError(QStringLiteral("Hay filas con datos incompletos."));
    }
    Transaction transaction(*m_connection);
    // The hook sees the transaction before any row statement is run on it.
    if (m_beforeApply)
        m_beforeApply(transaction);
    // Any maxErrors from 0 up becomes 0, which stops at the first error. Any negative value
    // becomes -1.
    ApplyState state{transaction, maxErrors < 0 ? -1 : 0};
    applyInto(state); // with maxErrors 0 an error leaves here and the transaction rolls back
    transaction.commit();
    // merge runs only after a successful commit, so a rollback leaves every row and deletion as it
    // was.
    merge(state);
    return state.failures;
}

} // namespace kontavo::db
