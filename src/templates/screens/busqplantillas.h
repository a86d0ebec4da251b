#pragma once

#include "app/forms/screen.h"
#include "templates/model/plantilla.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kontavo {
class DataGrid;
namespace forms {
class KeyBar;
class RecordsModel;
} // namespace forms
} // namespace kontavo

namespace kontavo::templates {

// "Búsqueda de plantillas": the templates by type, prefix, concept and reference. Opened from
// the menus it maintains them (a double click edits); opened from a voucher window it is the
// picker: "Seleccionar" (Enter, or a double click) leaves the template's identifier in
// Tfdmcnt::plantilla_seleccionada for the window that opened it and closes. Searched when it
// opens, re-read each time it becomes active; a column title orders by that column.
class Tfbusqplantillas : public Screen
{
    Q_OBJECT

public:
    explicit Tfbusqplantillas(const ScreenContext &context, QWidget *parent = nullptr);
    // The registry's factory: null when the user lacks option 41.
    static QWidget *create(ScreenContext &context);

    void busque();
    qint64 idActual() const;
    void nueva();
    void modifique();
    void elimine();
    void seleccione();
    bool abiertaDesdeMenu() const { return m_desdeMenu; }
    DataGrid *grid() const { return m_grid; }
    forms::KeyBar *teclas() const { return m_teclas; }

protected:
    void activated() override;
    void placeWindow() override { placeAsList(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void lea(qint64 ubicar);

    CriteriosPlantilla m_ultima;
    bool m_desdeMenu = false;
    QComboBox *m_tipo;
    QLineEdit *m_prefijo, *m_concepto, *m_referencia;
    QPushButton *m_buscar;
    forms::RecordsModel *m_filas;
    DataGrid *m_grid;
    forms::KeyBar *m_teclas;
};

} // namespace kontavo::templates
