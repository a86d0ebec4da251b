/*
 * Turns a catalogue search into SQL text and named parameters. The field name is checked against
 * the allowed search fields before it is written into the statement, and the search text is always
 * bound as :TEXTO. Each condition is joined with "where" or "and", depending on whether the
 * statement already contains the word where.
 */
#include "app/forms/catalogquery.h"

#include <QRegularExpression>
#include <stdexcept>

namespace kontavo::forms {

namespace {

bool hasWhere(const QString &sql)
{
    // Matches where as a whole word in any letter case, anywhere in the text.
    static const QRegularExpression where(QStringLiteral("\\bwhere\\b"), QRegularExpression::CaseInsensitiveOption);
    return where.match(sql).hasMatch();
}

// LIKE treats % and _ as wildcards; a user who types them means the characters.
QString likeLiteral(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        // The backslash is escaped as well because it is the escape character declared in the LIKE
        // clause. For example, 10%_a becomes 10\%\_a.
        if (c == u'%' || c == u'_' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out;
}

} // namespace

CatalogStatement buildCatalogStatement(const CatalogQuerySpec &desc, const CatalogSearch &search)
{
    QString field;
    for (const QString &allowed : desc.searchFields)
        if (allowed.compare(search.field, Qt::CaseInsensitive) == 0)
            field = allowed;
    if (field.isEmpty())
        throw std::invalid_argument("campo de búsqueda no permitido");

    CatalogStatement out;
    out.sql = desc.baseStatement;
    out.params = desc.baseParams;
    if (!out.sql.endsWith(u' '))
        out.sql += u' ';
    // With foldCase both the column and the bound value are wrapped in upper(), so the comparison
    // ignores case on both sides.
    const QString column = desc.foldCase ? QStringLiteral("upper(%1)").arg(field) : field;
    const QString value = desc.foldCase ? QStringLiteral("upper(:TEXTO)") : QStringLiteral(":TEXTO");
    if (!search.text.isEmpty()) {
        out.sql += hasWhere(out.sql) ? QStringLiteral("and ") : QStringLiteral("where ");
        if (search.anyPosition) {
            out.sql += QStringLiteral("%1 like %2 escape '\\' ").arg(column, value);
            // Example: the text ab becomes %ab% and matches ab anywhere in the field.
            out.params.insert(QStringLiteral("TEXTO"), QString(u'%' + likeLiteral(search.text) + u'%'));
        } else {
            // A lower bound on strings: text 12 keeps 12, 120 and also 2, starting the ordered
            // list at the first row at or after the text.
            out.sql += QStringLiteral("%1 >= %2 ").arg(column, value);
            out.params.insert(QStringLiteral("TEXTO"), search.text);
        }
    }
    if (!search.showInactive && !desc.activeCondition.isEmpty()) {
        out.sql += hasWhere(out.sql) ? QStringLiteral("and ") : QStringLiteral("where ");
        out.sql += desc.activeCondition + u' ';
    }
    // Only the field checked against the allowed search fields is used for ordering.
    out.sql += QStringLiteral("order by ") + field;
    return out;
}

} // namespace kontavo::forms
