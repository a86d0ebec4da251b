#pragma once

#include "app/forms/batcheditor.h"

class QLabel;

namespace kontavo::catalog {

class ProyectosCentros;

// "Registro de centros de costo": projects above, the current project's centres below, both
// edited in place and stored together with F2 (right 20); Esc drops everything. "Selecciona"
// hands the current centre to the caller.
class Tfcentros : public forms::BatchEditor
{
    Q_OBJECT

public:
    explicit Tfcentros(const ScreenContext &context, QWidget *parent = nullptr);

    ProyectosCentros &modelo() const { return *m_modelo; }
    void SBSeleccionaClick();

protected:
    void initRow(db::ClientDataSet &set, int row, bool detail) override;
    bool checkBatch() override;
    void activated() override;
    void placeWindow() override { placeAsList(); }

private:
    ProyectosCentros *m_modelo;
    bool m_modal;
};

} // namespace kontavo::catalog
