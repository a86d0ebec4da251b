/*
 * Compares and renders Value variants, treating invalid and null alike and giving Money its own
 * equality and decimal formatting.
 */
#include "app/db/value.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace kontavo::db {

bool sameValue(const Value &a, const Value &b)
{
    const bool an = isNull(a), bn = isNull(b);
    if (an || bn)
        return an == bn;
    // Money equals only Money, so a Money and a plain number holding the same amount count as
    // different instead of going through QVariant's conversions.
    if (a.metaType() == QMetaType::fromType<Money>() || b.metaType() == QMetaType::fromType<Money>()) {
        if (a.metaType() != b.metaType())
            return false;
        return a.value<Money>() == b.value<Money>();
    }
    return a == b;
}

QString displayText(const Value &v, const FieldInfo *field)
{
    if (isNull(v))
        return QString();
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>().toString(field ? qBound(0, field->scale, Money::Decimals) : 2);
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QByteArray:
        return QString::fromLatin1(v.toByteArray().toHex());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("S") : QStringLiteral("N");
    default:
        return v.toString();
    }
}

} // namespace kontavo::db
