#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kontavo::report {

// Lengths are millimetres from the top-left corner of the band (items) or the paper (page).
// Font sizes are points.

struct FontSpec
{
    QString family = QStringLiteral("DejaVu Sans");
    double size = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// A font as written in a file: what it leaves out comes from the enclosing band, report or project.
struct FontPatch
{
    std::optional<QString> family;
    std::optional<double> size;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;

    FontSpec applyTo(FontSpec base) const;
};

enum class Align { Left, Center, Right };

enum class ItemKind {
    Text,      // a fixed caption
    Field,     // a column of a data connection
    Parameter, // a string parameter of the run
    Computed,  // a sum, a count, the page number or the date of the run
    Line,
    Box
};

enum class ValueFormat {
    Text,    // the value as it comes
    Amount,  // thousands separators and fixed decimals
    Integer, // thousands separators, no decimals
    Date     // a date, or an 8-character "yyyymmdd" text, shown with a pattern
};

enum class Function { Sum, Count, Page, Now };

// Which rows a sum or a count covers.
enum class Scope {
    Group,  // the group instance of the (group) band that holds the item
    Page,   // the detail rows printed on the page
    Report, // every row
    Running // every row printed up to this point
};

struct Item
{
    QString name;
    ItemKind kind = ItemKind::Text;
    double x = 0, y = 0, width = 0, height = 0;
    Align align = Align::Left;
    FontSpec font;

    QString caption;    // Text
    QString connection; // Field; empty: the report's main connection
    QString column;     // Field; the column a Sum or Count reads (Count: empty counts rows)
    QString parameter;  // Parameter
    Function function = Function::Sum;
    Scope scope = Scope::Group;
    ValueFormat format = ValueFormat::Text;
    int decimals = 2;
    // Date pattern ("dd/MM/yyyy"), date-time pattern for Now, or "{page}"/"{pages}" text for Page.
    QString pattern;
    bool blankWhenZero = false;
    // The caller emptied the data field: the item prints nothing.
    bool dataCleared = false;

    double thickness = 0.2; // Line and Box, and the frame of a Box; 0 draws no frame
    QString fill;           // Box: "#rrggbb", empty for none

    bool isData() const
    {
        return kind == ItemKind::Field || kind == ItemKind::Parameter || kind == ItemKind::Computed;
    }
};

enum class BandKind { Title, PageHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

struct Band
{
    QString name;
    BandKind kind = BandKind::Detail;
    double height = 0;
    // Group bands: the column of the main connection whose change opens or closes a group.
    // A group band without a key is not printed.
    QString groupKey;
    bool repeatOnNewPage = false; // group headers: printed again on the pages a group continues on
    bool newPageBefore = false;   // group headers: each group starts on a new page
    std::vector<Item> items;

    bool isGroup() const { return kind == BandKind::GroupHeader || kind == BandKind::GroupFooter; }
};

struct PageSetup
{
    QString name;      // "<report>.Page1"
    QString sizeName;  // "Letter", "Legal", "A4", "A5", "HalfLetter", or "Custom"
    double paperWidth = 215.9, paperHeight = 279.4; // portrait
    bool landscape = false;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    int textColumns = 0; // characters per line of the plain text output; 0: from the width

    double width() const { return landscape ? paperHeight : paperWidth; }
    double height() const { return landscape ? paperWidth : paperHeight; }
    double printableWidth() const { return width() - marginLeft - marginRight; }
    double printableHeight() const { return height() - marginTop - marginBottom; }
    int columnsForText() const;

    // Paper sizes by name, portrait, millimetres; false for an unknown name.
    static bool paperSize(const QString &name, double *width, double *height);
};

struct NumberStyle
{
    QChar thousands = u'.';
    QChar decimal = u',';
};

struct Report
{
    QString name;
    QString connection; // the main data connection: one detail per row
    PageSetup page;
    std::vector<Band> bands;

    Band *findBand(const QString &name);
    const Band *findBand(const QString &name) const;
    Item *findItem(const QString &name);
    const Item *findItem(const QString &name) const;
};

struct Project
{
    QString path;
    QString description;
    NumberStyle numbers;
    std::vector<Report> reports;

    const Report *findReport(const QString &name) const;
    QStringList reportNames() const;
};

// Names of reports, pages, bands, items, connections, columns and parameters ignore case,
// as callers write "cuentas.Page1" for the report "Cuentas".
inline bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace kontavo::report
