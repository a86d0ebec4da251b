#pragma once

#include "app/db/dberror.h"
#include "app/db/value.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariantHash>

#include <functional>
#include <memory>
#include <vector>

namespace kontavo::db {

class Connection;
class Statement;
class Transaction;

// Rows of a query held in memory: fetched in packets, edited in place with a change log,
// optionally with nested detail sets under each row, and sent back in one transaction.
// The rows a save could not write stay pending, with the values and keys they had.
class ClientDataSet : public QObject
{
    Q_OBJECT

public:
    enum class RowState { Unchanged, Inserted, Modified };
    enum class UpdateKind { Insert, Modify, Delete };

    // A detail set nested under every row: its query takes parameters named after the
    // master's columns; `links` copy master columns into new detail rows.
    struct Detail
    {
        QString name;
        QString commandText;
        QString updateTable;
        QStringList keyFields; // empty: the table's primary key
        QVector<QPair<QString, QString>> links; // (detail column, master column)
    };

    explicit ClientDataSet(Connection *connection = nullptr, QObject *parent = nullptr);
    ~ClientDataSet() override;

    // Rows per packet for new datasets until the configuration says otherwise; -1 fetches all.
    static int defaultPacketRecords();
    static void setDefaultPacketRecords(int rows);

    void setConnection(Connection *connection) { m_connection = connection; }
    Connection *connection() const { return m_connection; }
    void setCommandText(const QString &sql);
    const QString &commandText() const { return m_commandText; }
    void setParams(const QVariantHash &params) { m_params = params; }
    void setParam(const QString &name, const Value &value) { m_params.insert(name.toUpper(), value); }
    void setPacketRecords(int rows) { m_packetRecords = rows; }
    int packetRecords() const { return m_packetRecords; }
    void setUpdateTable(const QString &table, const QStringList &keyFields = {});
    void addDetail(const Detail &detail);
    int detailCount() const { return int(m_details.size()); }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }
    void setRequired(const QString &field, bool required);

    void open();
    // Only the columns, no rows: the line set of a header that is not stored yet.
    void openEmpty();
    void close();
    bool isOpen() const { return m_open; }
    bool canFetchMore() const;
    int fetchMore();
    void fetchAll();

    const QVector<FieldInfo> &fields() const { return m_fields; }
    int columnCount() const { return m_fields.size(); }
    int fieldIndex(const QString &name) const;
    QStringList requiredFields() const;
    // The required columns of a row that are empty.
    QStringList emptyRequiredFields(int row) const;

    int rowCount() const { return int(m_rows.size()); }
    Value value(int row, int column) const;
    Value value(int row, const QString &field) const;
    Value originalValue(int row, int column) const;
    void setValue(int row, int column, const Value &value);
    void setValue(int row, const QString &field, const Value &value);
    int insertRow(int position = -1);
    int appendRow() { return insertRow(-1); }
    void deleteRow(int row);
    // Checks a row before it is kept (required columns); reports through postError. The
    // messages of postError, editError and deleteError are the raw texts the error path
    // translates ("Field 'X' must have a value", "Cannot modify a read-only dataset").
    bool post(int row);
    RowState rowState(int row) const;
    // Drops every pending change here and in the nested sets.
    void cancelUpdates();
    int pendingCount() const;
    bool hasPendingChanges() const { return pendingCount() > 0; }

    // The detail set of a row, fetched on first use.
    ClientDataSet *detail(int row, const QString &name);
    ClientDataSet *detail(int row, int index);

    // Sends every pending change, with the nested sets, in one transaction. maxErrors 0:
    // the first error rolls back everything and is thrown; -1: every row is tried, the good
    // ones are committed and the number of failures is returned.
    int applyUpdates(int maxErrors = 0);
    // Runs first inside the save's transaction, before any row is sent: a check or a step that
    // must see the rows as the save writes them (a version read under lock). Throwing stops the
    // save and rolls everything back.
    void setBeforeApply(std::function<void(Transaction &)> step) { m_beforeApply = std::move(step); }

signals:
    void beforeFetch();
    void afterFetch(int rows);
    void updateError(int row, kontavo::db::ClientDataSet::UpdateKind kind, const kontavo::db::DbError &error);
    void postError(int row, const QString &message);
    void editError(int row, const QString &message);
    void deleteError(int row, const QString &message);

    // For models that show the rows.
    void aboutToReset();
    void resetDone();
    void aboutToInsertRows(int first, int last);
    void rowsInserted();
    void aboutToRemoveRows(int first, int last);
    void rowsRemoved();
    void valueChanged(int row, int column); // row -1: every row

private:
    struct RowData;
    struct ApplyState;

    void prepareSelect();
    void bindParams(Statement &statement) const;
    void checkRow(int row) const;
    void applyInto(ApplyState &state);
    bool applyRow(ApplyState &state, RowData &data, UpdateKind kind, int rowForSignals);
    void resetUpdateCache();
    const QStringList &keyFields();
    bool isUpdatable(int column) const;
    void merge(ApplyState &state);
    static QString missingMessage(const FieldInfo &field);

    Connection *m_connection = nullptr;
    QString m_commandText;
    QVariantHash m_params;
    int m_packetRecords;
    QString m_updateTable;
    QStringList m_keyFields;
    bool m_keyFieldsResolved = false;
    std::vector<Detail> m_details;
    bool m_readOnly = false;
    QSet<QString> m_requiredNames;
    std::function<void(Transaction &)> m_beforeApply;

    bool m_open = false;
    QVector<FieldInfo> m_fields;
    std::unique_ptr<Statement> m_select;
    std::unique_ptr<Transaction> m_fetchTransaction;
    std::vector<std::unique_ptr<RowData>> m_rows;
    std::vector<std::unique_ptr<RowData>> m_deleted;
    QHash<QByteArray, std::shared_ptr<Statement>> m_updateStatements;
    QVector<bool> m_updatable;
    QVector<int> m_keyColumns;

    // Set on a nested set: the master row whose columns feed its parameters and links.
    ClientDataSet *m_master = nullptr;
    const RowData *m_masterRow = nullptr;
    QVector<QPair<QString, QString>> m_links;
};

} // namespace kontavo::db
