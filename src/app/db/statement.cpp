/*
 * Prepares one SQL statement on a connection and moves values between Qt and Firebird message
 * buffers. The constructor rewrites named parameters into markers, prepares the text in a short
 * read-only transaction, and caches the output layout. Each execute or open first runs
 * prepareInput, which picks an input layout from the bound values, rebuilding it only when their
 * kinds change, and writes the values into the input buffer. Results come back through readRow,
 * either into the output row of an executed procedure or one row per fetch from an open cursor.
 * release frees the cursor, metadata and statement, and both the constructor's failure path and
 * the destructor call it.
 */
#include "app/db/statement.h"

#include "app/db/connection.h"
#include "app/db/fbapi.h"
#include "app/db/sqltext.h"
#include "app/db/transaction.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstring>
#include <vector>

namespace kontavo::db {

using namespace Firebird;

namespace {

// Character set ids as the server reports them, used to choose how text is encoded and decoded.
constexpr unsigned kCharsetNone = 0;
constexpr unsigned kCharsetOctets = 1;
constexpr unsigned kCharsetUnicodeFss = 3;
constexpr unsigned kCharsetUtf8 = 4;
constexpr unsigned kCharsetLatin1 = 21;
// Blobs are written and read in pieces of this size, 32768 bytes.
constexpr int kBlobSegment = 32 * 1024;

[[noreturn]] void rethrow(const FbException &e)
{
    throw DbError::fromStatus(e.getStatus());
}

QString decodeText(const char *data, unsigned length, unsigned charset)
{
    // Text described as UTF-8 or UNICODE_FSS is decoded as UTF-8; every other set, including NONE,
    // is read as Latin-1.
    if (charset == kCharsetUnicodeFss || charset == kCharsetUtf8)
        return QString::fromUtf8(data, length);
    return QString::fromLatin1(data, length);
}

// The bytes of a text in the connection's character set. A character the set cannot hold
// is refused rather than silently replaced, so nothing typed is altered on its way in.
QByteArray encodeLatin1(const QString &text)
{
    // One byte per character, so the byte count always equals the text's length in characters;
    // e.g. "“Hola”" becomes "\"Hola\"".
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c > 0xFF) {
            // Typographic punctuation pasted from word processors has a plain equivalent.
            char plain = 0;
            switch (c) {
            case u'\u2018': case u'\u2019': case u'\u201A': plain = '\''; break;
            case u'\u201C': case u'\u201D': case u'\u201E': plain = '"'; break;
            case u'\u2013': case u'\u2014': case u'\u2212': plain = '-'; break;
            case u'\u2022': plain = '*'; break;
            case u'\u2026': plain = '.'; break; // rare; keeps the width of the text
            default:
                throw DbError(QStringLiteral("El texto \"%1\" contiene el carácter \"%2\", que la base de datos "
                                             "no admite.")
                                  .arg(text, QString(text.at(i))));
            }
            out[i] = plain;
        } else {
            out[i] = static_cast<char>(c);
        }
    }
    return out;
}

// The input layout a value asks for: type, scale, length, charset and subtype packed into
// one number so a repeated execution with the same kinds of values reuses the layout.
struct Shape
{
    unsigned type = 0; // 0: keep what the server described
    int scale = 0;
    unsigned length = 0;
    unsigned charset = 0;
    int subType = 0;
    quint64 key() const
    {
        // The key packs the fields into one number for a quick comparison: the type from bit 48,
        // the low byte of the scale from bit 40, the length from bit 8, the charset from bit 2 and
        // the low two bits of the subtype.
        return (quint64(type) << 48) ^ (quint64(quint8(scale)) << 40) ^ (quint64(length) << 8) ^
               (quint64(charset) << 2) ^ quint64(subType & 3);
    }
};

Shape shapeOf(const Value &v, unsigned describedType, unsigned describedLength)
{
    Shape s;
    // A null keeps the layout the server described, since only its null flag is written.
    if (isNull(v))
        return s;
    // A blob column stays a blob whatever the bound value is; the value is written as a blob and
    // only its 8-byte id goes into the message.
    if (describedType == SQL_BLOB) {
        s.type = SQL_BLOB;
        s.length = sizeof(ISC_QUAD);
        return s;
    }
    const QMetaType t = v.metaType();
    // Money goes as a scaled INT64 with -Money::Decimals as its scale, so the server receives the
    // unit count and does its own rescaling.
    if (t == QMetaType::fromType<Money>()) {
        s.type = SQL_INT64;
        s.scale = -Money::Decimals;
        s.length = 8;
        return s;
    }
    switch (t.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        s.type = SQL_INT64;
        s.length = 8;
        return s;
    case QMetaType::ULongLong:
        // Values above the largest qint64 are refused rather than wrapped into negative numbers.
        if (v.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            throw DbError(QStringLiteral("Número fuera de rango: %1").arg(v.toULongLong()));
        s.type = SQL_INT64;
        s.length = 8;
        return s;
    case QMetaType::Bool:
        s.type = SQL_BOOLEAN;
        s.length = 1;
        return s;
    case QMetaType::Double:
    case QMetaType::Float:
        s.type = SQL_DOUBLE;
        s.length = 8;
        return s;
    case QMetaType::QDate:
        s.type = SQL_TYPE_DATE;
        s.length = 4;
        return s;
    case QMetaType::QTime:
        s.type = SQL_TYPE_TIME;
        s.length = 4;
        return s;
    case QMetaType::QDateTime:
        s.type = SQL_TIMESTAMP;
        s.length = 8;
        return s;
    case QMetaType::QByteArray:
        s.type = SQL_VARYING;
        s.charset = kCharsetOctets;
        // A byte array is sized like text, to the larger of its own size and the described length.
        s.length = unsigned(qMax<qsizetype>(static_cast<const QByteArray *>(v.constData())->size(), describedLength));
        return s;
    case QMetaType::QString:
        s.type = SQL_VARYING;
        s.charset = kCharsetLatin1;
        // Never shorter than the column, so one layout serves every row; a longer text
        // reaches the server whole and is refused there with its truncation message.
        s.length = unsigned(qMax<qsizetype>(qMax<qsizetype>(static_cast<const QString *>(v.constData())->size(), describedLength), 1));
        return s;
    default:
        throw DbError(QStringLiteral("Tipo de dato no admitido en un parámetro: %1")
                          .arg(QString::fromLatin1(t.name())));
    }
}

// Maps a server type to the field kind the rest of the layer uses. Integer storage with a negative
// scale is a decimal: NUMERIC(15,2) is described as INT64 with scale -2 and becomes Numeric. Text
// in OCTETS is treated as binary.
FieldType fieldTypeOf(unsigned type, int scale, unsigned charset, int subType)
{
    switch (type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return scale < 0 ? FieldType::Numeric : FieldType::Integer;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return FieldType::Float;
    case SQL_TYPE_DATE:
        return FieldType::Date;
    case SQL_TYPE_TIME:
        return FieldType::Time;
    case SQL_TIMESTAMP:
        return FieldType::Timestamp;
    case SQL_BLOB:
        return subType == 1 ? FieldType::TextBlob : FieldType::Blob;
    case SQL_BOOLEAN:
        return FieldType::Boolean;
    case SQL_TEXT:
    case SQL_VARYING:
        return charset == kCharsetOctets ? FieldType::Blob : FieldType::Text;
    default:
        return FieldType::Text;
    }
}

} // namespace

Statement::Statement(Connection &connection, const QString &sql, Parameters style)
    : m_connection(connection), m_sql(sql)
{
    // Preparing needs the attachment, so a closed connection is refused before any work starts.
    if (!connection.isOpen())
        throw DbError(QStringLiteral("La conexión con la base de datos no está abierta."));
    QString text = sql;
    if (style == Parameters::Named) {
        // With named style, the server sees the "?" text and m_names keeps one upper-case name per
        // marker, in order.
        ParsedSql parsed = parseParameters(sql);
        text = parsed.sql;
        m_names = parsed.parameters;
    }
    FbStatus st;
    try {
        // Preparing needs a transaction to read the metadata; a short read-only one serves.
        Transaction tr(connection, Transaction::Mode::ReadOnly);
        const QByteArray bytes = encodeLatin1(text);
        // The text goes in the connection's character set, and 3 selects SQL dialect 3, matching
        // every connection of the system.
        m_statement = connection.attachment()->prepare(&st, tr.handle(), unsigned(bytes.size()), bytes.constData(),
                                                       3, IStatement::PREPARE_PREFETCH_METADATA);
        m_type = m_statement->getType(&st);
        m_describedIn = m_statement->getInputMetadata(&st);
        m_out = m_statement->getOutputMetadata(&st);
        tr.commit();
        // One stored value per input marker; every binding starts as null.
        const unsigned inCount = m_describedIn->getCount(&st);
        m_values.resize(int(inCount));
        if (style == Parameters::Positional) {
            // A positional statement gets empty names, so binding by name never matches any of its
            // markers.
            for (unsigned i = 0; i < inCount; ++i)
                m_names << QString();
        } else if (unsigned(m_names.size()) != inCount) {
            throw DbError(QStringLiteral("La sentencia tiene %1 parámetros y se nombraron %2.")
                              .arg(inCount)
                              .arg(m_names.size()));
        }
        describeOutput();
    } catch (const FbException &e) {
        // A failure leaves nothing held: whatever was prepared so far is released before the error
        // goes on, converted to DbError when it came from Firebird.
        release();
        rethrow(e);
    } catch (...) {
        release();
        throw;
    }
}

Statement::~Statement()
{
    release();
}

void Statement::release()
{
    // A non-throwing status wrapper, so release is usable from the destructor and from error
    // paths.
    Firebird::IStatus *raw = fbMaster()->getStatus();
    CheckStatusWrapper st(raw);
    if (m_cursor) {
        // A successful close also releases the cursor interface; only when it fails is the
        // reference dropped here instead. The same holds for free below.
        m_cursor->close(&st);
        if (st.getState() & IStatus::STATE_ERRORS)
            m_cursor->release();
        m_cursor = nullptr;
    }
    if (m_in) {
        m_in->release();
        m_in = nullptr;
    }
    if (m_describedIn) {
        m_describedIn->release();
        m_describedIn = nullptr;
    }
    if (m_out) {
        m_out->release();
        m_out = nullptr;
    }
    if (m_statement) {
        // The status is reset, so an error from closing the cursor is not read as a failure of
        // free.
        st.init();
        m_statement->free(&st);
        if (st.getState() & IStatus::STATE_ERRORS)
            m_statement->release();
        m_statement = nullptr;
    }
    raw->dispose();
}

void Statement::describeOutput()
{
    FbStatus st;
    // Offsets, null offsets, types, charsets and subtypes are cached per column, so readRow needs
    // no metadata calls for each row.
    const unsigned n = m_out->getCount(&st);
    m_fields.resize(int(n));
    m_outOffsets.resize(int(n));
    m_outNullOffsets.resize(int(n));
    m_outTypes.resize(int(n));
    m_outCharsets.resize(int(n));
    m_outSubTypes.resize(int(n));
    for (unsigned i = 0; i < n; ++i) {
        FieldInfo &f = m_fields[int(i)];
        const unsigned type = m_out->getType(&st, i);
        const unsigned charset = m_out->getCharSet(&st, i);
        const int subType = m_out->getSubType(&st, i);
        f.name = QString::fromLatin1(m_out->getAlias(&st, i));
        f.relation = QString::fromLatin1(m_out->getRelation(&st, i));
        f.origin = QString::fromLatin1(m_out->getField(&st, i));
        // FieldInfo keeps the scale as a positive digit count: a server scale of -2 is stored as
        // 2, and the sign is flipped back for fieldTypeOf.
        f.scale = -m_out->getScale(&st, i);
        f.nullable = m_out->isNullable(&st, i);
        f.type = fieldTypeOf(type, -f.scale, charset, subType);
        // Only CHAR and VARCHAR columns record a length; readRow uses it to read CHAR values.
        f.length = (type == SQL_TEXT || type == SQL_VARYING) ? int(m_out->getLength(&st, i)) : 0;
        m_outOffsets[int(i)] = m_out->getOffset(&st, i);
        m_outNullOffsets[int(i)] = m_out->getNullOffset(&st, i);
        m_outTypes[int(i)] = type;
        m_outCharsets[int(i)] = charset;
        m_outSubTypes[int(i)] = subType;
    }
    // A single buffer receives every fetched row, and readRow reads from it.
    m_outBuffer.resize(int(m_out->getMessageLength(&st)));
    m_output.clear();
}

void Statement::bind(int index, const Value &value)
{
    if (index < 0 || index >= m_values.size())
        throw DbError(QStringLiteral("Parámetro %1 fuera de rango.").arg(index));
    m_values[index] = value;
}

void Statement::bind(const QString &name, const Value &value)
{
    const QString upper = name.toUpper();
    bool found = false;
    // Every marker with the name is set, so ":D" used twice in the text gets the same value at
    // both places; a name not found throws, which is always the case for positional statements.
    for (int i = 0; i < m_names.size(); ++i) {
        if (m_names.at(i) == upper) {
            m_values[i] = value;
            found = true;
        }
    }
    if (!found)
        throw DbError(QStringLiteral("La sentencia no tiene el parámetro %1.").arg(name));
}

void Statement::bindAll(const QVariantHash &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        bind(it.key(), it.value());
}

void Statement::clearBindings()
{
    // Cleared values go to the server as NULL on the next execution.
    for (Value &v : m_values)
        v = Value();
}

bool Statement::isSelect() const
{
    return m_type == isc_info_sql_stmt_select || m_type == isc_info_sql_stmt_select_for_upd;
}

bool Statement::isSchemaChange() const
{
    return m_type == isc_info_sql_stmt_ddl;
}

int Statement::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        // The first field whose alias matches ignoring case wins; -1 when none does.
        if (m_fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void Statement::prepareInput(Transaction &transaction)
{
    FbStatus st;
    IUtil *util = fbMaster()->getUtilInterface();
    const unsigned n = unsigned(m_values.size());
    // Kept between executions: a batch of rows reuses the layout without allocating.
    thread_local std::vector<Shape> shapes;
    thread_local QVector<quint64> key;
    shapes.resize(n);
    key.resize(qsizetype(n));
    for (unsigned i = 0; i < n; ++i) {
        // The shape depends only on the value's kind and the described type and length, so a batch
        // of rows with the same kinds of values produces the same keys.
        shapes[i] = shapeOf(m_values.at(int(i)), m_describedIn->getType(&st, i), m_describedIn->getLength(&st, i));
        key[int(i)] = shapes[i].key();
    }
    // The input layout is built from the server's description, and only the parameters whose value
    // asks for another type are changed; a null keeps the described type. The buffer is resized to
    // the new layout.
    if (!m_in || key != m_shape) {
        IMetadataBuilder *builder = m_describedIn->getBuilder(&st);
        for (unsigned i = 0; i < n; ++i) {
            const Shape &s = shapes[i];
            if (s.type == 0)
                continue;
            builder->setType(&st, i, s.type);
            builder->setLength(&st, i, s.length);
            builder->setScale(&st, i, s.scale);
            if (s.type == SQL_VARYING)
                builder->setCharSet(&st, i, s.charset);
            if (s.type == SQL_BLOB)
                builder->setSubType(&st, i, m_describedIn->getSubType(&st, i));
        }
        IMessageMetadata *meta = builder->getMetadata(&st);
        builder->release();
        if (m_in)
            m_in->release();
        m_in = meta;
        m_shape = key;
        m_inBuffer.resize(int(m_in->getMessageLength(&st)));
    }
    // Every parameter writes its null flag and its whole value below: no need to clear the buffer.
    unsigned char *buf = reinterpret_cast<unsigned char *>(m_inBuffer.data());
    for (unsigned i = 0; i < n; ++i) {
        const Value &v = m_values.at(int(i));
        auto *nullFlag = reinterpret_cast<short *>(buf + m_in->getNullOffset(&st, i));
        unsigned char *data = buf + m_in->getOffset(&st, i);
        if (isNull(v)) {
            *nullFlag = -1;
            continue;
        }
        *nullFlag = 0;
        switch (m_in->getType(&st, i)) {
        case SQL_INT64: {
            // Money goes as its integer unit count, matching the scale of -Money::Decimals set in
            // shapeOf.
            const qint64 x = v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>().units() : v.toLongLong();
            std::memcpy(data, &x, sizeof x);
            break;
        }
        case SQL_BOOLEAN:
            *data = v.toBool() ? 1 : 0;
            break;
        case SQL_DOUBLE: {
            const double x = v.toDouble();
            std::memcpy(data, &x, sizeof x);
            break;
        }
        case SQL_TYPE_DATE: {
            const QDate d = v.toDate();
            const ISC_DATE x = util->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
            std::memcpy(data, &x, sizeof x);
            break;
        }
        case SQL_TYPE_TIME: {
            const QTime t = v.toTime();
            const ISC_TIME x =
                util->encodeTime(unsigned(t.hour()), unsigned(t.minute()), unsigned(t.second()), unsigned(t.msec()) * 10);
            std::memcpy(data, &x, sizeof x);
            break;
        }
        case SQL_TIMESTAMP: {
            const QDateTime dt = v.toDateTime();
            const QDate d = dt.date();
            const QTime t = dt.time();
            ISC_TIMESTAMP x;
            x.timestamp_date = util->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
            x.timestamp_time =
                util->encodeTime(unsigned(t.hour()), unsigned(t.minute()), unsigned(t.second()), unsigned(t.msec()) * 10);
            std::memcpy(data, &x, sizeof x);
            break;
        }
        case SQL_VARYING: {
            // A VARCHAR value is a two-byte length followed by the bytes; the layout length is at
            // least the byte count, so the copy stays inside the slot.
            const QByteArray bytes = v.metaType().id() == QMetaType::QByteArray ? v.toByteArray()
                                                                                 : encodeLatin1(v.toString());
            const ISC_USHORT len = ISC_USHORT(bytes.size());
            std::memcpy(data, &len, sizeof len);
            std::memcpy(data + sizeof len, bytes.constData(), size_t(bytes.size()));
            break;
        }
        case SQL_BLOB: {
            const QByteArray bytes = v.metaType().id() == QMetaType::QByteArray ? v.toByteArray()
                                                                                 : encodeLatin1(v.toString());
            ISC_QUAD id;
            // The blob is created in the statement's transaction, so it belongs to that
            // transaction. Its contents go in 32768-byte segments: 70000 bytes are written as
            // 32768, 32768 and 4464.
            IBlob *blob = m_connection.attachment()->createBlob(&st, transaction.handle(), &id, 0, nullptr);
            try {
                for (qsizetype pos = 0; pos < bytes.size(); pos += kBlobSegment) {
                    const qsizetype chunk = qMin<qsizetype>(kBlobSegment, bytes.size() - pos);
                    blob->putSegment(&st, unsigned(chunk), bytes.constData() + pos);
                }
                blob->close(&st);
            } catch (...) {
                // On a failed write, the blob reference is dropped before the error goes on.
                blob->release();
                throw;
            }
            std::memcpy(data, &id, sizeof id);
            break;
        }
        default:
            break; // only nulls keep the described type
        }
    }
}

int Statement::execute(Transaction &transaction)
{
    // Handles from another attachment cannot be mixed, so a transaction of another connection is
    // refused.
    if (&transaction.connection() != &m_connection)
        throw DbError(QStringLiteral("La transacción pertenece a otra conexión."));
    // An open cursor is closed first, because executing again reuses the same statement.
    if (m_cursor)
        closeCursor();
    FbStatus st;
    try {
        prepareInput(transaction);
        // Only an executable procedure with outputs fills the output message; its single row is
        // read into m_output for outputRow.
        const bool hasOutput = m_type == isc_info_sql_stmt_exec_procedure && !m_fields.isEmpty();
        ITransaction *tra = transaction.handle();
        m_statement->execute(&st, tra, m_in, m_in ? m_inBuffer.data() : nullptr, hasOutput ? m_out : nullptr,
                             hasOutput ? m_outBuffer.data() : nullptr);
        if (hasOutput)
            readRow(m_output, transaction);
        // The record count is capped at the largest int, so a huge count never wraps negative.
        const quint64 affected = m_statement->getAffectedRecords(&st);
        return int(qMin<quint64>(affected, quint64(std::numeric_limits<int>::max())));
    } catch (const FbException &e) {
        rethrow(e);
    } catch (const MoneyOverflow &e) {
        throw DbError(QString::fromUtf8(e.what()));
    }
}

void Statement::open(Transaction &transaction)
{
    if (&transaction.connection() != &m_connection)
        throw DbError(QStringLiteral("La transacción pertenece a otra conexión."));
    if (m_cursor)
        closeCursor();
    FbStatus st;
    try {
        prepareInput(transaction);
        // The cursor is given the output layout described at preparation, so fetched rows fit
        // m_outBuffer and the cached offsets.
        m_cursor = m_statement->openCursor(&st, transaction.handle(), m_in, m_in ? m_inBuffer.data() : nullptr, m_out, 0);
        // Blob columns of later fetches are opened through this transaction, so it must stay alive
        // until fetching ends.
        m_cursorTransaction = &transaction;
    } catch (const FbException &e) {
        rethrow(e);
    }
}

bool Statement::fetch(Row &row)
{
    if (!m_cursor)
        return false;
    FbStatus st;
    try {
        // At the end of the rows the cursor closes itself, so a further call returns false without
        // touching the server.
        if (m_cursor->fetchNext(&st, m_outBuffer.data()) != IStatus::RESULT_OK) {
            closeCursor();
            return false;
        }
        readRow(row, *m_cursorTransaction);
        return true;
    } catch (const FbException &e) {
        rethrow(e);
    } catch (const MoneyOverflow &e) {
        throw DbError(QString::fromUtf8(e.what()));
    }
}

void Statement::closeCursor()
{
    if (!m_cursor)
        return;
    FbStatus st;
    // The members are cleared before closing, so the statement no longer holds the cursor even if
    // closing fails; in that case the reference is released here and the error goes on.
    IResultSet *cursor = m_cursor;
    m_cursor = nullptr;
    m_cursorTransaction = nullptr;
    try {
        cursor->close(&st);
    } catch (const FbException &e) {
        cursor->release();
        rethrow(e);
    }
}

void Statement::readRow(Row &row, Transaction &transaction)
{
    IUtil *util = fbMaster()->getUtilInterface();
    const int n = m_fields.size();
    row.resize(n);
    const char *buf = m_outBuffer.constData();
    for (int i = 0; i < n; ++i) {
        // A non-zero null flag means SQL NULL, whatever bytes the value slot holds.
        if (*reinterpret_cast<const short *>(buf + m_outNullOffsets.at(i))) {
            row[i] = Value();
            continue;
        }
        const char *data = buf + m_outOffsets.at(i);
        const FieldInfo &f = m_fields.at(i);
        switch (m_outTypes.at(i)) {
        case SQL_SHORT: {
            ISC_SHORT x;
            std::memcpy(&x, data, sizeof x);
            // Scaled integers become Money: an INT64 of 12345 with scale 2 becomes
            // Money::fromScaled(12345, 2). Unscaled SMALLINT and INTEGER values become int, and
            // INT64 values qint64.
            row[i] = f.scale > 0 ? Value::fromValue(Money::fromScaled(x, f.scale)) : Value(int(x));
            break;
        }
        case SQL_LONG: {
            ISC_LONG x;
            std::memcpy(&x, data, sizeof x);
            row[i] = f.scale > 0 ? Value::fromValue(Money::fromScaled(x, f.scale)) : Value(int(x));
            break;
        }
        case SQL_INT64: {
            ISC_INT64 x;
            std::memcpy(&x, data, sizeof x);
            row[i] = f.scale > 0 ? Value::fromValue(Money::fromScaled(x, f.scale)) : Value(qint64(x));
            break;
        }
        case SQL_FLOAT: {
            float x;
            std::memcpy(&x, data, sizeof x);
            row[i] = double(x);
            break;
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            double x;
            std::memcpy(&x, data, sizeof x);
            row[i] = x;
            break;
        }
        case SQL_BOOLEAN:
            row[i] = *data != 0;
            break;
        case SQL_TYPE_DATE: {
            ISC_DATE x;
            std::memcpy(&x, data, sizeof x);
            unsigned y, m, d;
            util->decodeDate(x, &y, &m, &d);
            // The date parts come from the server's encoding and are used as they come; fractions
            // below become milliseconds by dividing by 10.
            row[i] = QDate(int(y), int(m), int(d));
            break;
        }
        case SQL_TYPE_TIME: {
            ISC_TIME x;
            std::memcpy(&x, data, sizeof x);
            unsigned h, mi, s, frac;
            util->decodeTime(x, &h, &mi, &s, &frac);
            row[i] = QTime(int(h), int(mi), int(s), int(frac / 10));
            break;
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP x;
            std::memcpy(&x, data, sizeof x);
            unsigned y, m, d, h, mi, s, frac;
            util->decodeDate(x.timestamp_date, &y, &m, &d);
            util->decodeTime(x.timestamp_time, &h, &mi, &s, &frac);
            row[i] = QDateTime(QDate(int(y), int(m), int(d)), QTime(int(h), int(mi), int(s), int(frac / 10)));
            break;
        }
        case SQL_TEXT: {
            // CHAR values use the described length, the full fixed width of the column.
            const unsigned len = unsigned(f.length);
            if (m_outCharsets.at(i) == kCharsetOctets) {
                row[i] = QByteArray(data, int(len));
            } else {
                unsigned end = len;
                while (end > 0 && data[end - 1] == ' ')
                    --end; // fixed-width codes are compared and shown without their padding
                row[i] = decodeText(data, end, m_outCharsets.at(i));
            }
            break;
        }
        case SQL_VARYING: {
            ISC_USHORT len;
            std::memcpy(&len, data, sizeof len);
            // VARCHAR values start with a two-byte length; OCTETS content stays binary and other
            // sets are decoded as text.
            if (m_outCharsets.at(i) == kCharsetOctets)
                row[i] = QByteArray(data + sizeof len, len);
            else
                row[i] = decodeText(data + sizeof len, len, m_outCharsets.at(i));
            break;
        }
        case SQL_BLOB: {
            ISC_QUAD id;
            std::memcpy(&id, data, sizeof id);
            FbStatus st;
            // The blob is opened in the transaction that produced the row and read in segments
            // until no data remains; any failure drops the reference and rethrows.
            IBlob *blob = m_connection.attachment()->openBlob(&st, transaction.handle(), &id, 0, nullptr);
            QByteArray bytes;
            try {
                char chunk[kBlobSegment];
                for (;;) {
                    unsigned got = 0;
                    const int rc = blob->getSegment(&st, sizeof chunk, chunk, &got);
                    if (rc == IStatus::RESULT_NO_DATA)
                        break;
                    bytes.append(chunk, int(got));
                }
                blob->close(&st);
            } catch (...) {
                blob->release();
                throw;
            }
            // Subtype 1 is text, decoded by its character set, with NONE read as Latin-1; every
            // other subtype is returned as raw bytes.
            row[i] = m_outSubTypes.at(i) == 1 ? Value(decodeText(bytes.constData(), unsigned(bytes.size()),
                                                                 m_outCharsets.at(i) == kCharsetNone
                                                                     ? kCharsetLatin1
                                                                     : m_outCharsets.at(i)))
                                              : Value(bytes);
            break;
        }
        default:
            // Types this layer does not know are read as null.
            row[i] = Value();
            break;
        }
    }
}

} // namespace kontavo::db
