#pragma once

#include "app/core/money.h"

#include <QString>
#include <QVariant>
#include <QVector>

namespace kontavo::db {

// A value read from or sent to the database. The types it holds are fixed:
// null (an invalid QVariant), int (SMALLINT, INTEGER), qint64 (BIGINT), Money (every
// NUMERIC/DECIMAL), QString (CHAR, VARCHAR, text BLOB), QByteArray (binary BLOB, OCTETS),
// QDate, QTime, QDateTime, bool and, only for FLOAT/DOUBLE PRECISION columns, double.
using Value = QVariant;

enum class FieldType { Integer, Numeric, Text, Date, Time, Timestamp, Blob, TextBlob, Boolean, Float };

struct FieldInfo
{
    QString name;     // the column's alias as the statement names it
    QString relation; // the table (or procedure) it comes from; empty for expressions
    QString origin;   // the column's own name in that table
    FieldType type = FieldType::Text;
    int scale = 0;    // decimals of a NUMERIC
    int length = 0;   // characters of a text column
    bool nullable = true;
};

using Row = QVector<Value>;

inline bool isNull(const Value &v)
{
    return !v.isValid() || v.isNull();
}

// Values compare equal when they hold the same thing; used to tell which columns changed.
bool sameValue(const Value &a, const Value &b);

// Readable text of a value for messages and exports (amounts with their decimals, dates ISO).
QString displayText(const Value &v, const FieldInfo *field = nullptr);

} // namespace kontavo::db
