#pragma once

#include "app/forms/recordsmodel.h"
#include "app/forms/screen.h"
#include "reports/model/balances.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace kontavo {

namespace grid {
struct GridTable;
}

namespace forms {
class KeyBar;
class PeriodBar;
} // namespace forms

namespace reports {

// The trial balance's columns, shared by the screen and the unattended export so both write
// the same table.
QVector<forms::ColumnSpec> columnasBalance();
// The table the grid's "&Guardar selección" writes, made without a window.
grid::GridTable tablaBalance(const db::QueryResult &rows);

// "balance de prueba": a month of every account down to a level, the statutory book on
// "Dec.2649" and the international one on "NIIF", with the control totals of the visible tab.
// It reads the session's period and follows it; drill-downs go to the ledger and to the
// balances by third party, centre and article of a postable account.
class Tfbalanceprueba : public Screen
{
    Q_OBJECT

public:
    explicit Tfbalanceprueba(const ScreenContext &context);

    int nivel() const { return m_nivel; }
    int nivelMaximo() const { return m_maximo; }
    bool niifVisible() const;
    DataGrid *grid(bool niif) const { return niif ? m_gridNiif : m_grid; }
    forms::RecordsModel *rows(bool niif) const { return niif ? m_rowsNiif : m_rows; }
    QTabWidget *tabs() const { return m_tabs; }
    forms::PeriodBar *periodBar() const { return m_period; }
    forms::KeyBar *keys() const { return m_keys; }
    QLineEdit *cifra(int i) const { return m_cifras[i]; } // 0 initial, 1 debits, 2 credits, 3 final
    QLabel *panel() const { return m_panel; }
    // The code of the visible tab's current row; empty when none.
    QString cuentaActual() const;
    // How many times the panel "Actualizando balance..." was shown.
    int recargas() const { return m_recargas; }

    bool recargue(); // F2
    void menosDetalle();
    void masDetalle();
    // F8, F5, F7, F6: the current account's ledger or balances; a summary or unknown account
    // gets the account check's messages and a beep.
    bool abra(const char *estatutario, const char *niif);

protected:
    void activated() override;
    void placeWindow() override;

private:
    void muestreCifras();
    void ubique(const QString &codigo);

    int m_nivel = 1;
    int m_maximo = 1;
    QString m_cuenta; // the account to come back to
    CifrasControl m_control[2];
    int m_recargas = 0;
    forms::PeriodBar *m_period;
    QTabWidget *m_tabs;
    forms::RecordsModel *m_rows, *m_rowsNiif;
    DataGrid *m_grid, *m_gridNiif;
    QLineEdit *m_cifras[4];
    QLabel *m_panel;
    QCheckBox *m_filters;
    forms::KeyBar *m_keys;
};

} // namespace reports
} // namespace kontavo
