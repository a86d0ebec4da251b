#pragma once

#include "app/db/connection.h"
#include "app/forms/keybar.h"
#include "app/forms/screen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QDateEdit;
class QFrame;

namespace kontavo {
class DataGrid;
namespace forms {
class RecordsModel;
class AmountEdit;
}

namespace tax {

// "Retenciones que nos practicaron": who withheld tax from the company on a type's account, and
// which of them sent their certificate. A double click marks a row received (its value the
// total, today's date) and opens its panel; a marked row's double click reopens it. F2 computes
// while nothing is shown, confirms while the panel is open, and otherwise saves every marked row
// in one transaction and closes.
class Tfretqnpract : public Screen
{
    Q_OBJECT

public:
    explicit Tfretqnpract(const ScreenContext &context, QWidget *parent = nullptr);

    QComboBox *tipo() const { return m_tipo; }
    QLineEdit *desde() const { return m_desde; }
    QLineEdit *hasta() const { return m_hasta; }
    DataGrid *grid() const { return m_grid; }
    QFrame *panel() const { return m_panel; }
    forms::KeyBar *keys() const { return m_keys; }
    const db::QueryResult &rows() const { return m_rows; }

    bool calcule();      // "F2:Calcula"
    void marque(int row); // double click on a row
    void confirme();     // "F2:Confirmar" of the panel
    bool grabe();        // "F2:Grabar"

    // The panel's fields.
    QLineEdit *fecha() const { return m_fecha; }
    forms::AmountEdit *valor() const { return m_valor; }
    QLineEdit *observacion() const { return m_obs; }

protected:
    void placeWindow() override { placeCentred(); }

private:
    void loadTypes();
    void typeChanged();
    void f2();
    void show(int keepRow);
    int col(const char *name) const { return m_rows.column(QString::fromLatin1(name)); }

    QComboBox *m_tipo;
    QLabel *m_cuenta;
    QLineEdit *m_desde, *m_hasta;
    DataGrid *m_grid;
    forms::RecordsModel *m_model;
    QFrame *m_panel;
    QLineEdit *m_fecha;
    forms::AmountEdit *m_valor;
    QLineEdit *m_obs;
    forms::KeyBar *m_keys;
    db::QueryResult m_rows;
    int m_panelRow = -1;
    int m_tipoCalculado = 0;
    QString m_anoCalculado;
};

} // namespace tax
} // namespace kontavo
