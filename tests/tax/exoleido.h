/*
 * Reads generated XML files back so tests can inspect them without an XML parser in C++. leaXmls
 * runs python3 once with a small script and all the paths as arguments. The script prints one JSON
 * array holding one object per path, and each object is copied into the XmlLeido at the same
 * index. leaXml wraps a single path. Each XmlLeido keeps the root tag, the schema location, the
 * Cab children as ordered tag/text pairs, and every other root child as its tag with its
 * attributes in order.
 */
#pragma once

// An exogenous information file read back by python3's xml.etree: the root, its schema, the
// header fields in order and every record's attributes in document order.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPair>
#include <QProcess>
#include <QVector>

namespace kontavo::testing {

using Atributos = QVector<QPair<QString, QString>>;

struct XmlLeido
{
    // Set only when this file's JSON object was copied in. It stays false when python3 failed,
    // timed out or printed fewer objects than paths.
    bool ok = false;
    // After a failed run, every result holds python3's whole standard error, so each one carries
    // the same text.
    QString error;
    QString raiz, esquema;
    // The script overwrites its list for each child tagged Cab, so only the last one counts. A
    // child with no text comes back as an empty string.
    Atributos cab;
    // Every root child other than Cab, as its tag and attributes. Element text is dropped.
    QVector<QPair<QString, Atributos>> registros;

    // Returns the first match, so a repeated header tag yields its first value. A missing name
    // gives the marker "<ausente>", which differs from an empty field.
    QString campo(const QString &nombre) const
    {
        for (const auto &c : cab)
            if (c.first == nombre)
                return c.second;
        return QStringLiteral("<ausente>");
    }
    // Names in stored order with duplicates kept, so attribute order can be compared.
    static QStringList nombres(const Atributos &a)
    {
        QStringList l;
        for (const auto &p : a)
            l += p.first;
        return l;
    }
    static QString valor(const Atributos &a, const QString &n)
    {
        for (const auto &p : a)
            if (p.first == n)
                return p.second;
        return QStringLiteral("<ausente>");
    }
};

// Every file in one run of python3 (starting it is the slow part).
inline QVector<XmlLeido> leaXmls(const QStringList &paths)
{
    // Any file that fails to parse aborts the whole script with a non-zero exit, which fails every
    // result and not only the bad file's.
    static const char *script = R"(
import sys, json, xml.etree.ElementTree as ET
xsi = '{http://www.w3.org/2001/XMLSchema-instance}noNamespaceSchemaLocation'
todos = []
for path in sys.argv[1:]:
    root = ET.parse(path).getroot()
    out = {'raiz': root.tag, 'esquema': root.attrib.get(xsi, ''), 'cab': [], 'registros': []}
    for child in root:
        if child.tag == 'Cab':
            out['cab'] = [[c.tag, c.text or ''] for c in child]
        else:
            out['registros'].append([child.tag, [[k, v] for k, v in child.attrib.items()]])
    todos.append(out)
print(json.dumps(todos))
)";
    QVector<XmlLeido> todos(paths.size());
    QProcess p;
    // The script and the paths go as separate arguments, so the paths need no shell quoting.
    p.start(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), QString::fromUtf8(script)} + paths);
    // Waits up to 120000 ms. A timeout or a non-zero exit copies standard error into each result
    // and leaves every ok false.
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        for (XmlLeido &r : todos)
            r.error = QString::fromUtf8(p.readAllStandardError());
        return todos;
    }
    const QJsonArray leidos = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    // Bounded by both sizes. If the output is short or is not a JSON array, the remaining results
    // keep ok false and an empty error.
    for (int i = 0; i < todos.size() && i < leidos.size(); ++i) {
        XmlLeido &r = todos[i];
        const QJsonObject o = leidos[i].toObject();
        r.raiz = o.value(QStringLiteral("raiz")).toString();
        r.esquema = o.value(QStringLiteral("esquema")).toString();
        const auto pares = [](const QJsonArray &a) {
            Atributos l;
            for (const auto &v : a)
                l += {v.toArray().at(0).toString(), v.toArray().at(1).toString()};
            return l;
        };
        r.cab = pares(o.value(QStringLiteral("cab")).toArray());
        for (const auto &reg : o.value(QStringLiteral("registros")).toArray())
            r.registros += {reg.toArray().at(0).toString(), pares(reg.toArray().at(1).toArray())};
        r.ok = true;
    }
    return todos;
}

inline XmlLeido leaXml(const QString &path)
{
    return leaXmls({path}).value(0);
}

} // namespace kontavo::testing
