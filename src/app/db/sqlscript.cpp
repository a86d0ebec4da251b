/*
 * Splits a script into statements and runs them against one connection. splitScript walks the text
 * one character at a time, copying quoted texts whole, dropping comments and cutting at the
 * current terminator, which a "SET TERM" line may change. runScript prepares each statement, sends
 * data statements through a shared transaction, and commits each schema change on its own.
 */
#include "app/db/sqlscript.h"

#include "app/db/connection.h"
#include "app/db/statement.h"
#include "app/db/transaction.h"

#include <QRegularExpression>

#include <memory>

namespace kontavo::db {

QStringList splitScript(const QString &script)
{
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    QString terminator = QStringLiteral(";");
    QString current;
    const qsizetype n = script.size();
    qsizetype i = 0;
    // Each cut trims the collected text; empty pieces, such as those left by ";;", are dropped.
    auto flush = [&] {
        const QString stmt = current.trimmed();
        current.clear();
        if (stmt.isEmpty())
            return;
        // "SET TERM x ;" ends with the terminator in force before it.
        const auto m = setTerm.match(stmt);
        // With ";" in force, "SET TERM ^ ;" arrives here as "SET TERM ^", so "^" becomes the
        // terminator; "SET TERM ; ^" later switches back to ";". These lines are never sent to the
        // server.
        if (m.hasMatch())
            terminator = m.captured(1);
        else
            out << stmt;
    };
    while (i < n) {
        const QChar c = script.at(i);
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            // A doubled quote inside a quoted text stays in the text, so in 'it''s' the scan steps
            // over the pair and stops only at the final quote. An unclosed quote runs to the end
            // of the script.
            while (j < n && !(script.at(j) == c && (j + 1 >= n || script.at(j + 1) != c))) {
                j += (script.at(j) == c) ? 2 : 1;
            }
            current += QStringView(script).mid(i, qMin(j + 1, n) - i);
            i = j + 1;
        } else if (c == u'-' && i + 1 < n && script.at(i + 1) == u'-') {
            qsizetype j = script.indexOf(u'\n', i);
            // The scan stops at the newline, which is then copied as ordinary text; the comment
            // itself is not sent.
            i = j < 0 ? n : j; // comments are not sent
        } else if (c == u'/' && i + 1 < n && script.at(i + 1) == u'*') {
            qsizetype j = script.indexOf(QStringLiteral("*/"), i + 2);
            // An unclosed block comment swallows the rest of the script; a closed one is replaced
            // by a space, so the words on either side stay apart.
            i = j < 0 ? n : j + 2;
            current += u' ';
        } else if (QStringView(script).mid(i).startsWith(terminator)) {
            i += terminator.size();
            flush();
        } else {
            current += c;
            ++i;
        }
    }
    flush();
    return out;
}

void runScript(Connection &connection, const QString &script)
{
    // Data statements share one transaction (a seed of thousands of rows stays quick); a
    // schema change is committed at once, since later statements use what it made.
    auto tr = std::make_unique<Transaction>(connection);
    for (const QString &sql : splitScript(script)) {
        // The positional style leaves ":NAME" text as written, so variable references inside
        // procedure and trigger bodies reach the server unchanged.
        Statement stmt(connection, sql, Statement::Parameters::Positional);
        if (stmt.isSchemaChange()) {
            tr->commit();
            Transaction ddl(connection);
            stmt.execute(ddl);
            ddl.commit();
            // A fresh transaction takes over for the data statements that follow the schema
            // change.
            tr = std::make_unique<Transaction>(connection);
        } else {
            stmt.execute(*tr);
        }
    }
    tr->commit();
}

} // namespace kontavo::db
