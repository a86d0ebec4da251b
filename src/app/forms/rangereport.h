#pragma once

#include "app/forms/keybar.h"
#include "app/forms/rangerun.h"
#include "app/forms/recordsmodel.h"
#include "app/forms/screen.h"
#include "app/report/reportui.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;

namespace kontavo {

class DataGrid;

namespace forms {

// A range form as data: its fields, options, orders, export and where the NIIF switch is.
struct RangeFormSpec
{
    QString title;            // window title
    QString objectName;       // e.g. "Tfrngauxiliarcta"
    QVector<RangeField> fields;
    QVector<RangeOption> options;
    QStringList orderCaptions; // "Ordenamiento" choices, the first checked; none: no box
    QString niifOption;        // the option that switches the look-ups to the NIIF chart
    QString exportName;        // proposed name of "F4:Exportar"
    QString xlsxSheet = QStringLiteral("Hoja1");
    int exportRight = -1;      // access option of F4; -1 needs none
    bool closeAfterEveryRun = true; // else only after printing or saving
};

// The shared range report: pairs of range boxes (a double click or "?" opens the list of their
// codes; drop-downs for short catalogues), options that enable fields, "Ordenamiento", "Título:",
// "F2:Imprimir", "F4:Exportar", "Esc:Salir". Enter moves to the next field. A run reads the rows
// in packets behind "Generando informe. espere un momento..." with the count of rows so far (Esc
// stops it), then prints through the report runner or saves the rows through the grid's writers.
// The screen supplies the run: statement, parameters, computed columns, report and adjustments.
class RangeReportForm : public Screen
{
    Q_OBJECT

public:
    RangeReportForm(const ScreenContext &context, RangeFormSpec desc, QWidget *parent = nullptr);

    const RangeFormSpec &description() const { return m_desc; }
    QLineEdit *fromBox(const QString &field) const;
    QLineEdit *toBox(const QString &field) const;
    QComboBox *fromList(const QString &field) const;
    QComboBox *toList(const QString &field) const;
    QCheckBox *option(const QString &name) const;
    QLineEdit *titleBox() const { return m_title; }
    QLabel *waitingPanel() const { return m_waiting; }
    int order() const;
    void setOrder(int index);
    KeyBar *keys() const { return m_keys; }
    // A caption and a value shown read-only (the session's year and month).
    QLabel *addReadOnly(const QString &caption, const QString &value);
    QCheckBox *addOption(const QString &caption); // an option outside the data (catalogues)
    // A field of the screen's own among the ranges (at row `at`; -1 under them); Enter moves on
    // from it like from the boxes.
    QLabel *addField(const QString &caption, QWidget *field, int at = -1);

    RangeValues values() const;

    // Tests answer the print options and the save dialog through these.
    void setReportHooks(report::ReportUiHooks hooks) { m_hooks = std::move(hooks); }
    DataGrid *exportGrid() const { return m_export; }
    // Rows per packet while reading (the count shown moves after each).
    void setPacketRows(int rows) { m_packetRows = rows; }

    bool print();      // F2
    bool exportRows(); // F4

signals:
    void rowsRead(int rows); // after each packet, while the waiting panel shows

protected:
    // The run for the values; nullopt stops it (the screen told the user why).
    virtual std::optional<RangeRun> makeRun(const RangeValues &values, bool forExport) = 0;
    // The code the list handed back for the field (read and cleared); empty when none.
    virtual QString takeChosenCode(const RangeField &field);
    // The list a double click on the field opens.
    virtual QString lookupScreen(const RangeField &field) const;
    // The columns an export writes; by default every column of the rows, titled by its name.
    virtual QVector<ColumnSpec> exportColumns(const db::QueryResult &rows) const;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Long work of the screen's own: while busy, Esc asks it to stop instead of leaving.
    void setBusy(bool busy)
    {
        m_running = busy;
        m_stop = false;
    }
    bool stopAsked() const { return m_stop; }
    void placeWindow() override;
    void activated() override;

private:
    struct Boxes
    {
        RangeField field;
        QWidget *from = nullptr, *to = nullptr;
        QLabel *label = nullptr;
    };
    QWidget *newBox(const RangeField &field, const QString &suffix, QWidget *parent);
    static QString textOf(QWidget *box);
    const Boxes *boxesOf(QObject *box) const;
    std::optional<db::QueryResult> fetch(const RangeRun &run);
    void lookup(QLineEdit *box, const RangeField &field);
    void enableFields();
    void finishRun(bool done);

    RangeFormSpec m_desc;
    QVector<Boxes> m_boxes;
    QHash<QString, QCheckBox *> m_options;
    QVector<QWidget *> m_extraFields;
    QFormLayout *m_rangeForm = nullptr;
    QWidget *m_optionsRow;
    QLineEdit *m_title;
    QButtonGroup *m_order = nullptr;
    QLabel *m_waiting;
    KeyBar *m_keys;
    DataGrid *m_export = nullptr;
    RecordsModel *m_exportModel = nullptr;
    report::ReportUiHooks m_hooks;
    QLineEdit *m_lookupTarget = nullptr;
    RangeField m_lookupField;
    int m_packetRows = 1000;
    bool m_running = false;
    bool m_stop = false;
};

} // namespace forms
} // namespace kontavo
