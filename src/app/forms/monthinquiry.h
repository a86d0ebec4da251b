#pragma once

#include "app/db/procedures.h"
#include "app/forms/keybar.h"
#include "app/forms/periodbar.h"
#include "app/forms/recordsmodel.h"
#include "app/forms/screen.h"

class QCheckBox;
class QFormLayout;
class QLabel;

namespace kontavo::forms {

// A one-month inquiry as data: the columns with their footer sums, whether it shows an opening
// balance, and the export name; the screen gives the month's statement and the opening.
struct MonthInquirySpec
{
    QString title;
    QString objectName;
    PeriodBar::Mode periodMode = PeriodBar::Mode::Session;
    bool opening = false; // "Saldo anterior:", the balance before the month
    QVector<ColumnSpec> columns;
    QStringList footerSums; // fields summed in the footer
    QString keyField = QStringLiteral("ID"); // the row found again after a reload
    QString exportName;
    QString xlsxSheet = QStringLiteral("Hoja1");
    bool niif = false; // the international books (the screen picks its statements by it)
};

// The movements of one code (account, account and third party, ...) in one month: a header with
// the codes and their names, the period bar, the grid with its footers and "Habilitar filtros".
// The rows are read again whenever the period moves, on the row that was current. Enter (with
// the filter row hidden) and a double click run the screen's drill-down; Esc closes.
class MonthInquiry : public Screen
{
    Q_OBJECT

public:
    MonthInquiry(const ScreenContext &context, MonthInquirySpec desc, QWidget *parent = nullptr);

    const MonthInquirySpec &description() const { return m_desc; }
    PeriodBar *periodBar() const { return m_period; }
    DataGrid *grid() const { return m_grid; }
    RecordsModel *rows() const { return m_rows; }
    KeyBar *keys() const { return m_keys; }
    QCheckBox *filtersBox() const { return m_filters; }
    QLabel *openingLabel() const { return m_opening; }
    // The opening balance shown ("Saldo anterior:"); zero when the screen has none.
    Money opening() const { return m_openingValue; }
    // The current row's value of a field; null when there is no row.
    db::Value current(const QString &field) const;

    // "Esc:Salir" on the right of the key bar, after the screen's own keys.
    void addExitKey();
    // A header line: a caption, the code and its name, read-only.
    void addHeader(const QString &caption, const QString &code, const QString &name);

    // Reads the opening balance and the month's rows again; false after a database error.
    bool reload();

protected:
    // The month's rows, in their order, for the bar's year and period.
    virtual db::ProcedureQuery query() const = 0;
    // The balance before the bar's month (when the description asks for it).
    virtual Money readOpening() { return Money(); }
    // Enter or a double click on a row.
    virtual void drillDown(int row) { Q_UNUSED(row) }
    void placeWindow() override;

private:
    MonthInquirySpec m_desc;
    QFormLayout *m_header;
    PeriodBar *m_period;
    QLabel *m_opening = nullptr;
    Money m_openingValue;
    RecordsModel *m_rows;
    DataGrid *m_grid;
    QCheckBox *m_filters;
    KeyBar *m_keys;
};

} // namespace kontavo::forms
