#pragma once

#include "posting/model/modulos.h"

#include <QDialog>

class QTableWidget;

namespace kontavo::posting {

// "Interfaz contable": the schemes found for a document, to choose one. F2, Enter or a double
// click take the current row; Esc cancels.
class Tfinterfaz : public QDialog
{
    Q_OBJECT

public:
    Tfinterfaz(const QVector<Interfaz> &interfaces, QWidget *parent = nullptr);
    int elegida() const { return m_elegida; }
    QTableWidget *tabla() const { return m_tabla; }

    // Shows the chooser modally: the index chosen, -1 when cancelled.
    static int elija(const QVector<Interfaz> &interfaces, QWidget *parent);

private:
    void acepte();

    QTableWidget *m_tabla;
    int m_elegida = -1;
};

} // namespace kontavo::posting
