/*
 * Reads a report project from JSON text into a Project, failing on the first problem with a
 * ReportError whose message gives the path to the bad value, such as "origin, informe "X", banda
 * 2, elemento "Total": ...". Each JSON object is wrapped in a Reader that marks every key it
 * reads, and finish() then rejects any key left unread. parseProject reads the project-wide
 * defaults first and copies them into each report. readReport hands its page and font to readBand,
 * and readBand hands its band and font to readItem, so every check on an item can use the geometry
 * of the band and page around it. loadProject only opens the file and passes its bytes to
 * parseProject.
 */
#include "app/report/projectfile.h"

#include "app/report/reporterror.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

namespace kontavo::report {

namespace {

const QString kFormatName = QStringLiteral("kontavo-informes");
constexpr double kTolerance = 0.01; // mm; decimal sums in layouts are not exact

// One JSON object being read: remembers where it is, which keys were used, and refuses
// the keys nobody asked for.
class Reader
{
public:
    // Any JSON value may be passed in, so a non-object value becomes a located error here rather
    // than silently reading as an empty object.
    Reader(const QJsonValue &value, QString where) : m_where(std::move(where))
    {
        if (!value.isObject())
            fail(QStringLiteral("se esperaba un objeto"));
        m_obj = value.toObject();
    }

    [[noreturn]] void fail(const QString &what) const { throw ReportError(m_where + QStringLiteral(": ") + what); }
    const QString &where() const { return m_where; }
    void setWhere(const QString &where) { m_where = where; }

    bool has(const QString &key) const { return m_obj.contains(key); }

    // Marks the key as used even when it is missing. Every typed getter goes through this, so
    // reading a key is what keeps finish() from rejecting it.
    QJsonValue take(const QString &key)
    {
        m_used.insert(key);
        return m_obj.value(key);
    }

    // An absent key gives the fallback. A key that is present but is not a string is an error,
    // even when it is null.
    QString string(const QString &key, const QString &fallback = QString())
    {
        const QJsonValue v = take(key);
        if (v.isUndefined())
            return fallback;
        if (!v.isString())
            fail(QStringLiteral("\"%1\" debe ser un texto").arg(key));
        return v.toString();
    }

    // Rejects a missing key and also a value made only of whitespace, such as " ". The value that
    // is returned is not trimmed.
    QString requiredString(const QString &key)
    {
        if (!has(key))
            fail(QStringLiteral("falta \"%1\"").arg(key));
        const QString s = string(key);
        if (s.trimmed().isEmpty())
            fail(QStringLiteral("\"%1\" no puede estar vacío").arg(key));
        return s;
    }

    // Only JSON numbers are accepted. The text "12" is an error, and a whole number comes back as
    // a double.
    std::optional<double> number(const QString &key)
    {
        const QJsonValue v = take(key);
        if (v.isUndefined())
            return std::nullopt;
        if (!v.isDouble())
            fail(QStringLiteral("\"%1\" debe ser un número").arg(key));
        return v.toDouble();
    }

    // A missing key gives the fallback, which is not range-checked. A given value must be zero or
    // more.
    double length(const QString &key, double fallback)
    {
        const double v = number(key).value_or(fallback);
        if (v < 0)
            fail(QStringLiteral("\"%1\" no puede ser negativo").arg(key));
        return v;
    }

    std::optional<bool> boolean(const QString &key)
    {
        const QJsonValue v = take(key);
        if (v.isUndefined())
            return std::nullopt;
        if (!v.isBool())
            fail(QStringLiteral("\"%1\" debe ser true o false").arg(key));
        return v.toBool();
    }

    QJsonArray array(const QString &key)
    {
        const QJsonValue v = take(key);
        if (v.isUndefined())
            return {};
        if (!v.isArray())
            fail(QStringLiteral("\"%1\" debe ser una lista").arg(key));
        return v.toArray();
    }

    // Call when every known key has been read.
    void finish() const
    {
        // Keys must have been taken in order to pass. A key that is only tested with has() still
        // counts as unknown.
        for (auto it = m_obj.begin(); it != m_obj.end(); ++it)
            if (!m_used.contains(it.key()))
                fail(QStringLiteral("clave desconocida \"%1\"").arg(it.key()));
    }

private:
    QString m_where;
    QJsonObject m_obj;
    QSet<QString> m_used;
};

// Maps a string key onto one of the listed enum values, comparing case-sensitively. An absent key
// gives the fallback. A value outside the list fails with all the accepted names in list order;
// for orientation, "Landscape" fails with "portrait, landscape".
template <typename E>
E choice(Reader &r, const QString &key, std::initializer_list<std::pair<const char16_t *, E>> options, E fallback)
{
    if (!r.has(key)) {
        r.take(key);
        return fallback;
    }
    const QString v = r.string(key);
    QStringList names;
    for (const auto &[name, value] : options) {
        if (v == QString::fromUtf16(name))
            return value;
        names << QString::fromUtf16(name);
    }
    r.fail(QStringLiteral("\"%1\" debe ser uno de: %2").arg(key, names.join(QStringLiteral(", "))));
}

// Missing fields stay empty in the patch, so applyTo decides what is inherited from the enclosing
// font. A "font" key that is absent gives an empty patch, and a "font" that is present must be an
// object.
FontPatch readFont(Reader &parent)
{
    FontPatch patch;
    if (!parent.has(QStringLiteral("font"))) {
        return patch;
    }
    Reader r(parent.take(QStringLiteral("font")), parent.where() + QStringLiteral(", font"));
    if (r.has(QStringLiteral("family")))
        patch.family = r.requiredString(QStringLiteral("family"));
    patch.size = r.number(QStringLiteral("size"));
    // The size is checked in points. 3 and 72 are both allowed, and 2.5 fails.
    if (patch.size && (*patch.size < 3 || *patch.size > 72))
        r.fail(QStringLiteral("\"size\" debe estar entre 3 y 72 puntos"));
    patch.bold = r.boolean(QStringLiteral("bold"));
    patch.italic = r.boolean(QStringLiteral("italic"));
    patch.underline = r.boolean(QStringLiteral("underline"));
    r.finish();
    return patch;
}

// Changes the caller's page in place, so any key left out keeps the value it already had: the
// project defaults or an earlier setting.
void readPage(Reader &parent, PageSetup &page)
{
    if (!parent.has(QStringLiteral("page")))
        return;
    Reader r(parent.take(QStringLiteral("page")), parent.where() + QStringLiteral(", page"));
    page.name = r.string(QStringLiteral("name"), page.name);
    if (r.has(QStringLiteral("size"))) {
        page.sizeName = r.requiredString(QStringLiteral("size"));
        if (sameName(page.sizeName, QStringLiteral("Custom"))) {
            // Width and height are read only for "Custom". For a named size they stay untaken, so
            // finish() reports them as unknown keys.
            const auto w = r.number(QStringLiteral("width")), h = r.number(QStringLiteral("height"));
            if (!w || !h || *w <= 0 || *h <= 0)
                r.fail(QStringLiteral("un tamaño \"Custom\" necesita \"width\" y \"height\" positivos"));
            page.paperWidth = *w;
            page.paperHeight = *h;
        } else if (!PageSetup::paperSize(page.sizeName, &page.paperWidth, &page.paperHeight)) {
            r.fail(QStringLiteral("tamaño de papel desconocido \"%1\"").arg(page.sizeName));
        }
    }
    page.landscape = choice(r, QStringLiteral("orientation"),
                            {{u"portrait", false}, {u"landscape", true}}, page.landscape);
    if (r.has(QStringLiteral("margins"))) {
        Reader m(r.take(QStringLiteral("margins")), r.where() + QStringLiteral(", margins"));
        page.marginLeft = m.length(QStringLiteral("left"), page.marginLeft);
        page.marginTop = m.length(QStringLiteral("top"), page.marginTop);
        page.marginRight = m.length(QStringLiteral("right"), page.marginRight);
        page.marginBottom = m.length(QStringLiteral("bottom"), page.marginBottom);
        m.finish();
    }
    // 20 to 400 inclusive. A fraction is cut off when converted, so 80.7 becomes 80.
    if (const auto cols = r.number(QStringLiteral("textColumns"))) {
        if (*cols < 20 || *cols > 400)
            r.fail(QStringLiteral("\"textColumns\" debe estar entre 20 y 400"));
        page.textColumns = int(*cols);
    }
    r.finish();
    // This runs after size, orientation and margins have all been applied, so it checks the
    // combination and not any one key.
    if (page.printableWidth() <= 0 || page.printableHeight() <= 0)
        r.fail(QStringLiteral("las márgenes no dejan espacio para imprimir"));
}

// The scope a sum or count gets when it has no "scope" key: group for group bands, page for page
// bands, running for detail, and the whole report for title and summary.
Scope defaultScope(BandKind kind)
{
    switch (kind) {
    case BandKind::GroupHeader:
    case BandKind::GroupFooter:
        return Scope::Group;
    case BandKind::PageHeader:
    case BandKind::PageFooter:
        return Scope::Page;
    case BandKind::Detail:
        return Scope::Running;
    case BandKind::Title:
    case BandKind::Summary:
        break;
    }
    return Scope::Report;
}

// `band` already has its kind and height when this is called; only its items are still being
// filled. Size, scope and the other defaults depend on them.
Item readItem(const QJsonValue &value, const QString &where, const Band &band, const FontSpec &bandFont,
              const PageSetup &page)
{
    Reader r(value, where);
    Item item;
    item.name = r.string(QStringLiteral("name"));

    // The key that says what the item shows also carries its main value.
    static const QStringList kinds = {QStringLiteral("text"), QStringLiteral("field"), QStringLiteral("parameter"),
                                      QStringLiteral("sum"),  QStringLiteral("count"), QStringLiteral("page"),
                                      QStringLiteral("now"),  QStringLiteral("line"),  QStringLiteral("box")};
    QString kind;
    // Exactly one kind key must be present. If two are present, the error names them in the order
    // of this list.
    for (const QString &k : kinds) {
        if (r.has(k)) {
            if (!kind.isEmpty())
                r.fail(QStringLiteral("\"%1\" y \"%2\" no pueden ir juntos").arg(kind, k));
            kind = k;
        }
    }
    if (kind.isEmpty())
        r.fail(QStringLiteral("falta lo que muestra el elemento (%1)").arg(kinds.join(QStringLiteral(", "))));

    if (kind == QLatin1String("text")) {
        item.kind = ItemKind::Text;
        item.caption = r.string(kind);
    } else if (kind == QLatin1String("field")) {
        item.kind = ItemKind::Field;
        item.column = r.requiredString(kind);
        item.connection = r.string(QStringLiteral("connection"));
    } else if (kind == QLatin1String("parameter")) {
        item.kind = ItemKind::Parameter;
        item.parameter = r.requiredString(kind);
    } else if (kind == QLatin1String("sum") || kind == QLatin1String("count")) {
        item.kind = ItemKind::Computed;
        item.function = kind == QLatin1String("sum") ? Function::Sum : Function::Count;
        // A sum needs a column. A count may leave its value empty, and then column is the empty
        // string.
        item.column = item.function == Function::Sum ? r.requiredString(kind) : r.string(kind);
        item.scope = choice(r, QStringLiteral("scope"),
                            {{u"group", Scope::Group}, {u"page", Scope::Page}, {u"report", Scope::Report},
                             {u"running", Scope::Running}},
                            defaultScope(band.kind));
        if (item.scope == Scope::Group && !band.isGroup())
            r.fail(QStringLiteral("\"scope\": \"group\" sólo vale en bandas de grupo"));
    } else if (kind == QLatin1String("page")) {
        item.kind = ItemKind::Computed;
        item.function = Function::Page;
        item.pattern = r.string(kind);
        // An empty string and a missing value both give the default pattern.
        if (item.pattern.isEmpty())
            item.pattern = QStringLiteral("{page}");
    } else if (kind == QLatin1String("now")) {
        item.kind = ItemKind::Computed;
        item.function = Function::Now;
        item.pattern = r.string(kind);
        if (item.pattern.isEmpty())
            item.pattern = QStringLiteral("dd/MM/yyyy HH:mm");
    } else {
        item.kind = kind == QLatin1String("line") ? ItemKind::Line : ItemKind::Box;
        // The key is known to be present, so this fails for false or for a non-boolean value, such
        // as "line": 1.
        if (r.boolean(kind) != true)
            r.fail(QStringLiteral("\"%1\" debe ser true").arg(kind));
        item.thickness = r.length(QStringLiteral("thickness"), item.thickness);
        if (item.kind == ItemKind::Box) {
            item.fill = r.string(QStringLiteral("fill"));
            static const QRegularExpression colour(QStringLiteral("^#[0-9a-fA-F]{6}$"));
            if (!item.fill.isEmpty() && !colour.match(item.fill).hasMatch())
                r.fail(QStringLiteral("\"fill\" debe ser un color \"#rrggbb\""));
        }
    }

    item.x = r.length(QStringLiteral("x"), 0);
    item.y = r.length(QStringLiteral("y"), 0);
    const bool drawn = item.kind == ItemKind::Line || item.kind == ItemKind::Box;
    // Text-like items fill the rest of the space by default. For example, x 30 on a printable
    // width of 190 gives width 160, and the same applies to height from y to the band's height.
    // Lines and boxes default to zero size instead.
    item.width = r.length(QStringLiteral("width"), drawn ? 0 : page.printableWidth() - item.x);
    item.height = r.length(QStringLiteral("height"), drawn ? 0 : band.height - item.y);
    if (item.x + item.width > page.printableWidth() + kTolerance)
        r.fail(QStringLiteral("se sale del ancho imprimible (%1 mm)").arg(page.printableWidth()));
    if (item.y + item.height > band.height + kTolerance)
        r.fail(QStringLiteral("se sale de la altura de la banda (%1 mm)").arg(band.height));

    // For lines and boxes, align, font, format, decimals, pattern and blankWhenZero are never
    // taken, so finish() rejects any of them.
    if (!drawn) {
        item.align = choice(r, QStringLiteral("align"),
                            {{u"left", Align::Left}, {u"center", Align::Center}, {u"right", Align::Right}},
                            Align::Left);
        item.font = readFont(r).applyTo(bandFont);
        const bool numeric = item.kind == ItemKind::Computed && item.function == Function::Sum;
        // The default format follows what the item shows: amount for sum, integer for count, and
        // text for everything else.
        item.format = choice(r, QStringLiteral("format"),
                             {{u"text", ValueFormat::Text}, {u"amount", ValueFormat::Amount},
                              {u"integer", ValueFormat::Integer}, {u"date", ValueFormat::Date}},
                             numeric                                    ? ValueFormat::Amount
                             : item.kind == ItemKind::Computed && item.function == Function::Count
                                 ? ValueFormat::Integer
                                 : ValueFormat::Text);
        if (numeric && item.format != ValueFormat::Amount && item.format != ValueFormat::Integer)
            r.fail(QStringLiteral("una suma se muestra como \"amount\" o \"integer\""));
        // 0 to 4 inclusive, cut off to an int.
        if (const auto d = r.number(QStringLiteral("decimals"))) {
            if (*d < 0 || *d > 4)
                r.fail(QStringLiteral("\"decimals\" debe estar entre 0 y 4"));
            item.decimals = int(*d);
        }
        if (item.format == ValueFormat::Date) {
            if (item.kind != ItemKind::Field)
                r.fail(QStringLiteral("\"date\" sólo vale para campos"));
            item.pattern = r.string(QStringLiteral("pattern"), QStringLiteral("dd/MM/yyyy"));
        }
        item.blankWhenZero = r.boolean(QStringLiteral("blankWhenZero")).value_or(false);
    }
    r.finish();
    return item;
}

Band readBand(const QJsonValue &value, const QString &where, const FontSpec &reportFont, const PageSetup &page)
{
    Reader r(value, where);
    Band band;
    band.name = r.string(QStringLiteral("name"));
    // The Detail fallback is only there to satisfy choice(). The check that follows makes "kind"
    // required in practice.
    band.kind = choice(r, QStringLiteral("kind"),
                       {{u"title", BandKind::Title},
                        {u"pageHeader", BandKind::PageHeader},
                        {u"groupHeader", BandKind::GroupHeader},
                        {u"detail", BandKind::Detail},
                        {u"groupFooter", BandKind::GroupFooter},
                        {u"summary", BandKind::Summary},
                        {u"pageFooter", BandKind::PageFooter}},
                       BandKind::Detail);
    if (!r.has(QStringLiteral("kind")))
        r.fail(QStringLiteral("falta \"kind\""));
    // The height must be present and zero or more. A negative value gets the same "falta" message
    // as a missing one.
    const auto height = r.number(QStringLiteral("height"));
    if (!height || *height < 0)
        r.fail(QStringLiteral("falta \"height\" (mm)"));
    band.height = *height;
    if (band.isGroup()) {
        // The key is required, but its value may be an empty string after trimming.
        if (!r.has(QStringLiteral("group")))
            r.fail(QStringLiteral("una banda de grupo necesita \"group\" (la columna que la agrupa, o \"\")"));
        band.groupKey = r.string(QStringLiteral("group")).trimmed();
    }
    if (band.kind == BandKind::GroupHeader) {
        // These two keys are read only for group headers. On any other band kind they are unknown
        // keys.
        band.repeatOnNewPage = r.boolean(QStringLiteral("repeat")).value_or(false);
        band.newPageBefore = r.boolean(QStringLiteral("newPage")).value_or(false);
    }
    const FontSpec font = readFont(r).applyTo(reportFont);
    const QJsonArray items = r.array(QStringLiteral("items"));
    for (int i = 0; i < items.size(); ++i) {
        const QJsonValue v = items.at(i);
        // The name is peeked from the raw value, without checks, only to label messages. A
        // non-object or unnamed item is labelled by its 1-based position instead.
        const QString name = v.toObject().value(QStringLiteral("name")).toString();
        const QString at = where + QStringLiteral(", elemento ") +
                           (name.isEmpty() ? QString::number(i + 1) : u'"' + name + u'"');
        band.items.push_back(readItem(v, at, band, font, page));
    }
    r.finish();
    return band;
}

Report readReport(const QJsonValue &value, const QString &where, const PageSetup &defaultPage,
                  const FontSpec &defaultFont)
{
    Reader named(value, where);
    Report report;
    report.name = named.requiredString(QStringLiteral("name"));
    // Set once the name is known, so every later message names the report.
    named.setWhere(where + QStringLiteral(", informe \"") + report.name + u'"');
    report.connection = named.requiredString(QStringLiteral("connection"));
    report.page = defaultPage;
    // The page name is set before readPage, so a "name" inside "page" overrides it.
    report.page.name = report.name + QStringLiteral(".Page1");
    readPage(named, report.page);
    const FontSpec font = readFont(named).applyTo(defaultFont);

    // Names are compared in lower case. An item name must be unique across all bands of the
    // report, not just its own band. Empty names are never checked.
    QSet<QString> bandNames, itemNames;
    const QJsonArray bands = named.array(QStringLiteral("bands"));
    for (int i = 0; i < bands.size(); ++i) {
        const QJsonValue v = bands.at(i);
        const QString name = v.toObject().value(QStringLiteral("name")).toString();
        const QString at = named.where() + QStringLiteral(", banda ") +
                           (name.isEmpty() ? QString::number(i + 1) : u'"' + name + u'"');
        // Each band is fully parsed before its names are checked, so errors inside a band are
        // reported before duplicate names.
        Band band = readBand(v, at, font, report.page);
        if (!band.name.isEmpty()) {
            if (bandNames.contains(band.name.toLower()))
                named.fail(QStringLiteral("la banda \"%1\" está repetida").arg(band.name));
            bandNames.insert(band.name.toLower());
        }
        for (const Item &item : band.items) {
            if (item.name.isEmpty())
                continue;
            if (itemNames.contains(item.name.toLower()))
                named.fail(QStringLiteral("el elemento \"%1\" está repetido").arg(item.name));
            itemNames.insert(item.name.toLower());
        }
        report.bands.push_back(std::move(band));
    }
    named.finish();
    return report;
}

QString lineAndColumn(const QByteArray &text, int offset)
{
    int line = 1, column = 1;
    for (int i = 0; i < offset && i < text.size(); ++i) {
        if (text.at(i) == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return QStringLiteral("línea %1, columna %2").arg(line).arg(column);
}

} // namespace

Project parseProject(const QByteArray &json, const QString &origin)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw ReportError(QStringLiteral("%1: %2: %3")
                              .arg(origin, lineAndColumn(json, parseError.offset), parseError.errorString()));
    if (!doc.isObject())
        throw ReportError(origin + QStringLiteral(": se esperaba un objeto"));
    Reader r(doc.object(), origin);
    // A missing "format" reads as empty and fails the same way as a wrong value.
    if (r.string(QStringLiteral("format")) != kFormatName)
        r.fail(QStringLiteral("no es un proyecto de informes (\"format\" debe ser \"%1\")").arg(kFormatName));
    const auto version = r.number(QStringLiteral("version"));
    // The comparison is numeric, so 1.0 is accepted as version 1.
    if (!version || *version != ProjectFormatVersion)
        r.fail(QStringLiteral("versión de formato no soportada (se espera %1)").arg(ProjectFormatVersion));

    Project project;
    project.path = origin;
    project.description = r.string(QStringLiteral("description"));
    if (r.has(QStringLiteral("numbers"))) {
        Reader n(r.take(QStringLiteral("numbers")), origin + QStringLiteral(", numbers"));
        const QString thousands = n.string(QStringLiteral("thousands"), QString(project.numbers.thousands));
        const QString decimal = n.string(QStringLiteral("decimal"), QString(project.numbers.decimal));
        // The thousands separator may be empty, meaning no grouping, or one character. The decimal
        // separator must be exactly one character and different from it. For example, "" with ","
        // is valid, and "." with "." fails.
        if (thousands.size() > 1 || decimal.size() != 1 || thousands == decimal)
            n.fail(QStringLiteral("separadores no válidos"));
        project.numbers.thousands = thousands.isEmpty() ? QChar() : thousands.at(0);
        project.numbers.decimal = decimal.at(0);
        n.finish();
    }

    // Defaults for every report in the project. A report's own "page" and "font" start from these.
    PageSetup page;
    page.sizeName = QStringLiteral("Letter");
    FontSpec font;
    if (r.has(QStringLiteral("defaults"))) {
        Reader d(r.take(QStringLiteral("defaults")), origin + QStringLiteral(", defaults"));
        readPage(d, page);
        font = readFont(d).applyTo(font);
        d.finish();
    }

    const QJsonArray reports = r.array(QStringLiteral("reports"));
    for (int i = 0; i < reports.size(); ++i) {
        Report report = readReport(reports.at(i), origin, page, font);
        // Each report is checked against the reports already added, so the second report with a
        // repeated name is the one that fails.
        if (project.findReport(report.name))
            r.fail(QStringLiteral("el informe \"%1\" está repetido").arg(report.name));
        project.reports.push_back(std::move(report));
    }
    r.finish();
    return project;
}

Project loadProject(const QString &path)
{
    // The absolute path is used in every message and as the project's path, so errors can be found
    // whatever the working directory.
    const QString shown = QFileInfo(path).absoluteFilePath();
    QFile file(path);
    // Tested apart from open() so that a missing file gets its own message instead of the generic
    // read error.
    if (!file.exists())
        throw ReportError(QStringLiteral("No existe el proyecto de informes \"%1\".").arg(shown));
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("No se pudo leer el proyecto de informes \"%1\": %2")
                              .arg(shown, file.errorString()));
    return parseProject(file.readAll(), shown);
}

} // namespace kontavo::report
