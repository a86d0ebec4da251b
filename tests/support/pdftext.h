#pragma once

// A PDF read back the way a reader sees it, with pdftotext (poppler-utils, installed by
// scripts/setup): its text laid out, and its words with their boxes in millimetres. A missing
// tool fails the test; it never skips it.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVector>

namespace kontavo::testing {

struct PdfWord
{
    int page = 0; // from 1
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0; // millimetres from the top-left corner
    QString text;
};

inline QString runPdfToText(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    if (!p.waitForStarted(5000)) {
        QTest::qFail("pdftotext did not start: poppler-utils is missing (scripts/setup installs it)", __FILE__,
                     __LINE__);
        return {};
    }
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of one page (0: all) with -layout: columns kept, a form feed between pages.
inline QString pdfText(const QString &path, int page = 0)
{
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    return runPdfToText(args << path << QStringLiteral("-"));
}

// The pages of a PDF as pdftotext splits them.
inline QStringList pdfPages(const QString &path)
{
    QStringList pages = pdfText(path).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Every word with its box.
inline QVector<PdfWord> pdfWords(const QString &path)
{
    const QString html = runPdfToText({QStringLiteral("-bbox"), path, QStringLiteral("-")});
    QVector<PdfWord> words;
    static const QRegularExpression pageRe(QStringLiteral("<page "));
    static const QRegularExpression wordRe(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    const QStringList pages = html.split(pageRe);
    constexpr double mmPerPt = 25.4 / 72.0;
    for (int p = 1; p < pages.size(); ++p) {
        auto it = wordRe.globalMatch(pages[p]);
        while (it.hasNext()) {
            const auto m = it.next();
            words.push_back({p, m.captured(1).toDouble() * mmPerPt, m.captured(2).toDouble() * mmPerPt,
                             m.captured(3).toDouble() * mmPerPt, m.captured(4).toDouble() * mmPerPt,
                             m.captured(5).replace(QStringLiteral("&amp;"), QStringLiteral("&"))});
        }
    }
    return words;
}

} // namespace kontavo::testing
