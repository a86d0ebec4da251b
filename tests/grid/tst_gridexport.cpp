// The export writers, headless: golden files for the text formats, and every format read
// back the way another program would read it.
#include "app/grid/gridexport.h"
#include "app/grid/gridproxy.h"
#include "app/grid/spreadsheet.h"
#include "gridfixture.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace kontavo;
using namespace kontavo::grid;
using namespace gridtest;

namespace {

// The UTF-8 byte order mark, which the text writers put first.
const QByteArray kBom("\xEF\xBB\xBF");

// The fixture as the grid would hand it to the writers, with the footer sums of both amounts.
GridTable ledgerTable()
{
    // The model is declared first so it outlives the proxy that reads it.
    std::unique_ptr<QStandardItemModel> model(ledgerModel(ledgerRows()));
    GridProxyModel proxy;
    proxy.setSourceModel(model.get());
    QVector<int> rows, columns;
    for (int r = 0; r < model->rowCount(); ++r)
        rows << r;
    for (int c = 0; c < ColumnCount; ++c)
        columns << c;
    // Every row and column, in the fixture's order.
    GridTable t = tableFromModel(proxy, rows, columns, QVector<int>(ColumnCount, 2));
    t.title = "MantCuentas";
    // The footer has one cell per column: sums formatted with 2 decimals under Débito and Crédito,
    // "Totales" under Nombre, empty elsewhere.
    for (int c = 0; c < ColumnCount; ++c) {
        if (c == Debit || c == Credit)
            t.footer << makeCell(QVariant::fromValue(proxy.columnSum(c)), formatAmount(proxy.columnSum(c), 2));
        else
            t.footer << makeCell(QVariant(), c == Name ? QString("Totales") : QString());
    }
    return t;
}

// RFC 4180 fields, quotes and line breaks inside quoted fields included.
QVector<QStringList> parseCsv(const QString &text)
{
    QVector<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text.at(i + 1) == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            record << field;
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n') {
            record << field;
            records << record;
            record.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return records;
}

// The text an RTF reader shows: escapes decoded, control words dropped, cells joined by '|'.
QString rtfText(const QByteArray &rtf)
{
    // Bytes are read as Latin-1, so any non-ASCII byte the writer left unescaped shows up as a
    // wrong character.
    QString out;
    for (int i = 0; i < rtf.size(); ++i) {
        const char c = rtf.at(i);
        if (c == '{' || c == '}' || c == '\n' || c == '\r')
            continue;
        if (c != '\\') {
            out += QChar::fromLatin1(c);
            continue;
        }
        const char n = rtf.at(++i);
        if (n == '\\' || n == '{' || n == '}') {
            out += QChar::fromLatin1(n);
        } else if (n == '\'') {
            // \'hh: the two hex digits become the code point directly, e.g. \'f1 gives 'ñ'.
            out += QChar(rtf.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else {
            // A control word is letters, then an optional signed number, then one optional space
            // that only delimits it.
            int j = i;
            while (j < rtf.size() && std::isalpha(uchar(rtf.at(j))))
                ++j;
            const QByteArray word = rtf.mid(i, j - i);
            int k = j;
            while (k < rtf.size() && (std::isdigit(uchar(rtf.at(k))) || rtf.at(k) == '-'))
                ++k;
            const int param = rtf.mid(j, k - j).toInt();
            // Leaves i on the delimiting space, or on the last character of the word, so the
            // loop's ++i lands on the next text.
            i = (k < rtf.size() && rtf.at(k) == ' ') ? k : k - 1;
            if (word == "u") {
                // char16_t wraps a negative parameter to its UTF-16 unit, e.g. -3 gives 65533, as
                // RTF writes values above 32767 as negatives.
                out += QChar(char16_t(param));
                ++i; // the '?' shown by readers without Unicode
            } else if (word == "line") {
                out += '\n';
            } else if (word == "tab") {
                out += '\t';
            } else if (word == "cell") {
                out += '|';
            } else if (word == "row") {
                out += '\n';
            }
        }
    }
    return out;
}

QJsonObject readBack(const QString &kind, const QString &path)
{
    // Every kind but "xlsx" goes to xlrd, including "cfb".
    const QString module = kind == "xlsx" ? "openpyxl" : "xlrd";
    const QString python = pythonWith(module);
    // No suitable python: an empty object, which READ_BACK_OR_SKIP turns into a skip.
    if (python.isEmpty())
        return {};
    QProcess p;
    p.start(python, {QFINDTESTDATA("readback.py"), kind, path});
    // A timeout of 120 seconds or a non-zero exit is reported as {"failed": true}, with the
    // reader's error output logged.
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        qWarning() << p.readAllStandardError();
        return {{"failed", true}};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// Declares `var` in the calling test; QSKIP and QVERIFY2 return from that test, so it only works
// in a test function's body.
#define READ_BACK_OR_SKIP(var, kind, path)                                                                      \
    const QJsonObject var = readBack(kind, path);                                                            \
    if (var.isEmpty())                                                                                        \
        QSKIP("python3 with openpyxl (.xlsx) or xlrd (.xls) is missing: install the Debian packages "         \
              "python3-openpyxl and python3-xlrd");                                                           \
    QVERIFY2(!var.contains("failed"), "the reader could not open the file");

// Checks a spreadsheet's cells against the fixture: texts as strings, numbers as numbers.
void compareSheet(const QJsonArray &rows, const QVector<LedgerRow> &expected)
{
    const QStringList titles{"Código", "Nombre", "Fecha", "Cant.", "Débito", "Crédito"};
    QCOMPARE(rows.size(), expected.size() + 1);
    for (int c = 0; c < titles.size(); ++c)
        QCOMPARE(rows.at(0).toArray().at(c).toObject().value("v").toString(), titles.at(c));
    for (int r = 0; r < expected.size(); ++r) {
        const QJsonArray line = rows.at(r + 1).toArray();
        const LedgerRow &e = expected.at(r);
        const auto cell = [&](int c) { return line.at(c).toObject(); };
        // Codes must come back as text ("s"), not numbers.
        QCOMPARE(cell(Code).value("t").toString(), QString("s"));
        QCOMPARE(cell(Code).value("v").toString(), e.code);
        QCOMPARE(cell(Name).value("v").toString(), e.name);
        if (e.date.isValid()) {
            QCOMPARE(cell(Date).value("t").toString(), QString("d"));
            // Only the first ten characters are compared, so a time part the reader adds is
            // ignored.
            QCOMPARE(cell(Date).value("v").toString().left(10), e.date.toString(Qt::ISODate));
        } else {
            // A missing date can be a short row or a null cell.
            QVERIFY(line.size() <= Date || cell(Date).value("v").isNull());
        }
        QCOMPARE(cell(Quantity).value("t").toString(), QString("n"));
        QCOMPARE(cell(Quantity).value("v").toDouble(), double(e.quantity));
        for (int c : {int(Debit), int(Credit)}) {
            const Money m = c == Debit ? e.debit : e.credit;
            QCOMPARE(cell(c).value("t").toString(), QString("n"));
            // Scaling by 10000 compares the number with the amount's units, so it must be exact to
            // the ten-thousandth, and shown with two decimals.
            QCOMPARE(qRound64(cell(c).value("v").toDouble() * 10000), qint64(m.units()));
            QCOMPARE(cell(c).value("f").toString(), QString("#,##0.00"));
        }
    }
}

} // namespace

class TestGridExport : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void textFormatsMatchGoldenFiles_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("txt") << int(ExportFormat::Text);
        QTest::newRow("csv") << int(ExportFormat::Csv);
        QTest::newRow("htm") << int(ExportFormat::Html);
        QTest::newRow("rtf") << int(ExportFormat::Rtf);
    }
    void textFormatsMatchGoldenFiles()
    {
        QFETCH(int, format);
        const auto f = ExportFormat(format);
        const QString path = dir.filePath("ledger." + extension(f));
        QString error;
        QVERIFY2(writeTable(ledgerTable(), path, f, QString(), &error), qPrintable(error));
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        const QString golden = QStringLiteral(KONTAVO_GRID_GOLDEN_DIR "/ledger.") + extension(f);
        // With KONTAVO_REGENERATE_GOLDEN=1 the output overwrites the golden file and nothing is
        // compared.
        if (qEnvironmentVariableIntValue("KONTAVO_REGENERATE_GOLDEN") == 1) {
            QFile out(golden);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bytes);
            qInfo() << "regenerated" << golden;
            return;
        }
        QFile expected(golden);
        QVERIFY2(expected.open(QIODevice::ReadOnly), qPrintable(golden + " is missing"));
        const QList<QByteArray> want = expected.readAll().split('\n'), got = bytes.split('\n');
        // Line by line first, so the first differing line is reported; the line counts are
        // compared after.
        for (int i = 0; i < std::min(want.size(), got.size()); ++i)
            QVERIFY2(want.at(i) == got.at(i), qPrintable(QString("line %1 differs:\n  want %2\n  got  %3")
                                                             .arg(i + 1)
                                                             .arg(QString::fromUtf8(want.at(i)))
                                                             .arg(QString::fromUtf8(got.at(i)))));
        QCOMPARE(got.size(), want.size());
    }

    void csvReadsBackFieldByField()
    {
        const QByteArray bytes = csvBytes(ledgerTable());
        QVERIFY(bytes.startsWith(kBom));
        const QVector<QStringList> records = parseCsv(QString::fromUtf8(bytes.mid(kBom.size())));
        const QVector<LedgerRow> rows = ledgerRows();
        QCOMPARE(records.size(), rows.size() + 1);
        QCOMPARE(records.at(0), QStringList({"Código", "Nombre", "Fecha", "Cant.", "Débito", "Crédito"}));
        for (int r = 0; r < rows.size(); ++r) {
            const QStringList &rec = records.at(r + 1);
            QCOMPARE(rec.size(), int(ColumnCount));
            QCOMPARE(rec.at(Code), rows.at(r).code);
            QCOMPARE(rec.at(Name), rows.at(r).name);
            // Dates are ISO in CSV; a missing date is an empty field.
            QCOMPARE(rec.at(Date), rows.at(r).date.isValid() ? rows.at(r).date.toString(Qt::ISODate) : QString());
            QCOMPARE(rec.at(Quantity).toInt(), rows.at(r).quantity);
            // Machine-readable amounts: '.' decimals, no grouping, exact to the cent.
            QCOMPARE(*Money::parse(rec.at(Debit)), rows.at(r).debit);
            QCOMPARE(*Money::parse(rec.at(Credit)), rows.at(r).credit);
        }
    }

    void textHasOneLinePerRowWithDisplayedAmounts()
    {
        const QByteArray bytes = textBytes(ledgerTable());
        QVERIFY(bytes.startsWith(kBom));
        QStringList lines = QString::fromUtf8(bytes.mid(kBom.size())).split("\r\n");
        QCOMPARE(lines.takeLast(), QString()); // ends with a line break
        const QVector<LedgerRow> rows = ledgerRows();
        QCOMPARE(lines.size(), rows.size() + 1);
        for (int r = 0; r < rows.size(); ++r) {
            const QStringList cells = lines.at(r + 1).split('\t');
            QCOMPARE(cells.size(), int(ColumnCount));
            QString name = rows.at(r).name;
            // Tabs and line breaks inside a name become spaces, so each row stays one line of
            // exactly ColumnCount cells.
            name.replace('\n', ' ').replace('\t', ' ');
            QCOMPARE(cells.at(Name), name);
        }
        // Text files keep the grid's display: '.' grouping and ',' decimals.
        QCOMPARE(lines.at(1).split('\t').at(Debit), QString("1.234.567,89"));
        QCOMPARE(lines.at(2).split('\t').at(Debit), QString("-250,50"));
    }

    void htmlIsEscapedUtf8()
    {
        const QString html = QString::fromUtf8(htmlBytes(ledgerTable()));
        QVERIFY(html.contains("<meta charset=\"utf-8\">"));
        QVERIFY(html.contains("Caja &quot;general&quot;, Ñandú"));
        QVERIFY(html.contains("Comuníquese &lt;ya&gt; &amp; {pronto}\\fin"));
        // A line break inside a cell becomes <br>.
        QVERIFY(html.contains("línea uno<br>línea dos"));
        QVERIFY(html.contains("<td class=\"n\">-99.999,99</td>"));
        QVERIFY(html.contains("<tfoot>"));
        // One <tr> for the titles, one per row and one for the footer: 5 rows give 7.
        QCOMPARE(html.count("<tr>"), ledgerRows().size() + 2); // titles, rows, footer
    }

    void rtfIsAsciiAndDecodesToTheTexts()
    {
        const QByteArray rtf = rtfBytes(ledgerTable());
        // Every byte must be ASCII: anything else has to be written as an escape.
        for (char c : rtf)
            QVERIFY2(uchar(c) < 0x80, "every character beyond ASCII must be escaped");
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
        // Counts only; the fixture's "{pronto}" adds one of each whether escaped or not.
        QCOMPARE(rtf.count('{'), rtf.count('}'));
        const QString text = rtfText(rtf);
        for (const LedgerRow &r : ledgerRows())
            QVERIFY2(text.contains(r.name), qPrintable(r.name));
        QVERIFY(text.contains("Débito|Crédito|"));
        QVERIFY(text.contains("1.234.567,89"));
        // Beyond Latin-1 as \uN with a fallback.
        GridTable euro = ledgerTable();
        euro.rows[0][Name].text = "Pago 10 € a Łódź";
        QVERIFY(rtfText(rtfBytes(euro)).contains("Pago 10 € a Łódź"));
    }

    void xlsxKeepsNumbersTextsDatesAndSheetName()
    {
        const QString path = dir.filePath("ledger.xlsx");
        QString error;
        QVERIFY2(writeTable(ledgerTable(), path, ExportFormat::Xlsx, "AuxiliarCta", &error), qPrintable(error));
        READ_BACK_OR_SKIP(book, "xlsx", path);
        QCOMPARE(book.value("sheets").toArray(), QJsonArray({"AuxiliarCta"}));
        // The reader's first bold flag must be true.
        QVERIFY(book.value("bold").toArray().at(0).toBool());
        compareSheet(book.value("rows").toArray(), ledgerRows());
    }

    void xlsIsAWorkbookThatReadsBackWithoutWarnings()
    {
        const QString path = dir.filePath("ledger.xls");
        QString error;
        QVERIFY2(writeTable(ledgerTable(), path, ExportFormat::Xls, "Año 2024", &error), qPrintable(error));
        READ_BACK_OR_SKIP(book, "xls", path);
        // An empty log means the reader printed no warnings while opening the file.
        QCOMPARE(book.value("log").toString(), QString());
        // A non-ASCII sheet name must survive.
        QCOMPARE(book.value("sheets").toArray(), QJsonArray({"Año 2024"}));
        QVERIFY(book.value("bold").toArray().at(0).toBool());
        compareSheet(book.value("rows").toArray(), ledgerRows());
    }

    void xlsSharedStringsSpanContinueRecords()
    {
        // Enough distinct text to need several CONTINUE records, narrow and wide strings mixed.
        QVector<LedgerRow> rows;
        // 1500 distinct names; every third holds '€' and 'Ł', which need 16-bit characters, while
        // the rest fit in 8 bits. Debits start at -500 (i = 0) and turn positive at i = 406.
        for (int i = 0; i < 1500; ++i) {
            const QString name = QString("Tercero número %1 de Ñandú y Compañía Ltda. ").arg(i) +
                                 (i % 3 == 0 ? QString("pagó 5 € en Łódź") : QString("año %1").arg(2000 + i));
            rows.append({QString::number(100000 + i), name, QDate(2024, 1, 1).addDays(i % 300), i,
                         Money::fromUnits(i * 12345 - 5000000), Money::fromInteger(-i)});
        }
        // Parented to the test object.
        QStandardItemModel *model = ledgerModel(rows, this);
        GridProxyModel proxy;
        proxy.setSourceModel(model);
        QVector<int> all, columns;
        for (int r = 0; r < rows.size(); ++r)
            all << r;
        for (int c = 0; c < ColumnCount; ++c)
            columns << c;
        const GridTable table = tableFromModel(proxy, all, columns, QVector<int>(ColumnCount, 2));
        // Over 100000 bytes, so the workbook cannot be a single small record block.
        QVERIFY(biffWorkbookStream(table, "Hoja").size() > 100000);
        const QString path = dir.filePath("big.xls");
        QString error;
        QVERIFY2(writeTable(table, path, ExportFormat::Xls, "Hoja", &error), qPrintable(error));
        READ_BACK_OR_SKIP(book, "xls", path);
        QCOMPARE(book.value("log").toString(), QString());
        compareSheet(book.value("rows").toArray(), rows);
    }

    void compoundFileHoldsStreamsOfEverySize_data()
    {
        QTest::addColumn<int>("size");
        // Streams below 4096 bytes go to the compound file's mini stream, so 4095 and 4096 sit on
        // either side of that cutoff.
        QTest::newRow("tiny, mini stream") << 100;
        QTest::newRow("largest mini stream") << 4095;
        QTest::newRow("smallest regular stream") << 4096;
        QTest::newRow("several FAT sectors") << 600000;
        // A 512-byte FAT sector maps 128 sectors, 64 KiB; the header's 109 entries reach about 7
        // MB, so 8000000 bytes need extra DIFAT sectors.
        QTest::newRow("beyond the header's 109 FAT sectors") << 8000000;
    }
    void compoundFileHoldsStreamsOfEverySize()
    {
        QFETCH(int, size);
        QByteArray stream(size, '\0');
        // Seeded with the size, so each row writes the same bytes on every run.
        QRandomGenerator random(size);
        for (char &c : stream)
            c = char(random.bounded(256));
        const QByteArray file = compoundFile(stream);
        // The file must be whole 512-byte sectors.
        QCOMPARE(file.size() % 512, 0);
        const QString path = dir.filePath(QString("cfb%1.bin").arg(size));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
        out.close();
        READ_BACK_OR_SKIP(doc, "cfb", path);
        QCOMPARE(doc.value("log").toString(), QString());
        QCOMPARE(doc.value("length").toInt(), size);
        // Length and MD5 prove the reader got the stream back byte for byte.
        QCOMPARE(doc.value("md5").toString(),
                 QString::fromLatin1(QCryptographicHash::hash(stream, QCryptographicHash::Md5).toHex()));
    }

    void xlsRefusesMoreRowsThanTheFormatHolds()
    {
        GridTable table;
        table.columns << GridColumn{"Valor", 2, true};
        // 65536 rows are refused, with an error that points to .xlsx; one row fewer, 65535, is
        // accepted.
        table.rows.resize(65536, {makeCell(QVariant::fromValue(Money::fromInteger(1)), "1,00")});
        QByteArray bytes;
        QString error;
        QVERIFY(!xlsBytes(table, "Hoja1", &bytes, &error));
        QVERIFY(error.contains(".xlsx"));
        table.rows.removeLast();
        QVERIFY(xlsBytes(table, "Hoja1", &bytes, &error));
    }

    void extensionIsAppendedOnlyWhenMissing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("result");
        // Format numbers follow the filter order: 0 txt, 1 csv, 2 htm, 3 rtf, 4 xls, 5 xlsx.
        QTest::newRow("bare txt") << "MantCuentas" << 0 << "MantCuentas.txt";
        QTest::newRow("has csv") << "datos.csv" << 1 << "datos.csv";
        QTest::newRow("upper case") << "DATOS.HTM" << 2 << "DATOS.HTM";
        QTest::newRow("other extension") << "informe.txt" << 3 << "informe.txt.rtf";
        // .xls and .xlsx are told apart, so neither counts as the other.
        QTest::newRow("xls is not xlsx") << "libro.xls" << 5 << "libro.xls.xlsx";
        QTest::newRow("xlsx is not xls") << "libro.xlsx" << 4 << "libro.xlsx.xls";
        // A dot in a folder name is not an extension.
        QTest::newRow("dot in folder") << "/tmp/a.b/informe" << 4 << "/tmp/a.b/informe.xls";
        // A trailing dot is kept and the extension added after it.
        QTest::newRow("trailing dot") << "informe." << 0 << "informe..txt";
    }
    void extensionIsAppendedOnlyWhenMissing()
    {
        QFETCH(QString, typed);
        QFETCH(int, format);
        QFETCH(QString, result);
        QCOMPARE(withExtension(typed, ExportFormat(format)), result);
    }

    void saveDialogListsTheFileTypesInOrder()
    {
        const QStringList five{"Archivo texto (*.txt)", "Valores separados por comas (*.csv)",
                               "Archivo HTML (*.htm)", "Texto con formato (*.rtf)",
                               "Libro de Microsoft Excel (*.xls)"};
        QCOMPARE(exportFilters(false), five);
        // Offering .xlsx only adds a sixth filter, so the first five keep their indexes.
        QCOMPARE(exportFilters(true), five + QStringList{"Libro de Microsoft Excel (*.xlsx)"});
    }

    void failedWritesLeaveNoFile_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<bool>("missingFolder");
        // One row per format, from 0 up to and including Xlsx, named by its extension.
        for (int f = 0; f <= int(ExportFormat::Xlsx); ++f)
            QTest::addRow("%s into a missing folder", qPrintable(extension(ExportFormat(f))))
                << f << QString("Hoja1") << true;
        // '/' and '[' ']' are not allowed in sheet names, so these writes are refused although the
        // folder exists.
        QTest::newRow("xlsx bad sheet name") << int(ExportFormat::Xlsx) << QString("a/b") << false;
        QTest::newRow("xls bad sheet name") << int(ExportFormat::Xls) << QString("[x]") << false;
    }
    void failedWritesLeaveNoFile()
    {
        QFETCH(int, format);
        QFETCH(QString, sheet);
        QFETCH(bool, missingFolder);
        const QString path = missingFolder ? dir.filePath("no/such/folder/out.dat") : dir.filePath("refused.dat");
        QString error;
        QVERIFY(!writeTable(ledgerTable(), path, ExportFormat(format), sheet, &error));
        QVERIFY(!error.isEmpty());
        // A refused write must give a message and leave no file, even a partial one.
        QVERIFY(!QFile::exists(path));
    }
};

// The writers need no windows, so no GUI application is created.
QTEST_GUILESS_MAIN(TestGridExport)
#include "tst_gridexport.moc"
