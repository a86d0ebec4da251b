#pragma once

#include "app/forms/screen.h"
#include "posting/model/sincontabilizar.h"

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace kontavo {
class DataGrid;
namespace forms {
class KeyBar;
class RecordsModel;
} // namespace forms
} // namespace kontavo

namespace kontavo::posting {

// "Comprobantes sin contabilizar": the month's documents of the other modules still to post,
// posted one by one (F2) or all the marked ones, to the statutory or the NIIF books.
class Tfsincontabilizar : public Screen
{
    Q_OBJECT

public:
    explicit Tfsincontabilizar(const ScreenContext &context, QWidget *parent = nullptr);

    SinContabilizar &modelo() { return m_modelo; }
    DataGrid *grilla() const { return m_grid; }
    forms::RecordsModel *filas() const { return m_filas; }
    QCheckBox *contado() const { return m_contado; }
    QCheckBox *niif() const { return m_niif; }
    int cargas() const { return m_cargas; }

    void cargue();
    void contabiliceActual();
    void contabiliceMarcados();

private:
    Documento documento(int row) const;
    void contabiliceFila(int row);
    void sincronicePeriodo();

    SinContabilizar m_modelo;
    QSpinBox *m_ano;
    QComboBox *m_mes;
    QCheckBox *m_contado, *m_niif, *m_filtros;
    forms::RecordsModel *m_filas;
    DataGrid *m_grid;
    forms::KeyBar *m_teclas;
    int m_cargas = 0; // how many times the list was read (one per reload)
    bool m_sincronizando = false;
};

} // namespace kontavo::posting
