#pragma once

#include "app/forms/rangereport.h"
#include "tax/model/certificados.h"

#include <functional>

class QComboBox;
class QDateEdit;
class QSpinBox;

namespace kontavo::tax {

// "Certificados de retención": the type with its accounts and period, the ranges, the issue,
// the tax office and the numbering; F2 prints, F4 exports, F5 writes one PDF per third party,
// F8 opens the configuration of the book ticked.
class Tfrngcertificados : public forms::RangeReportForm
{
    Q_OBJECT

public:
    explicit Tfrngcertificados(const ScreenContext &context, QWidget *parent = nullptr);

    static forms::RangeFormSpec forma();

    QComboBox *tipo() const { return m_tipo; }
    QSpinBox *ano() const { return m_ano; }
    QComboBox *periodo() const { return m_periodo; }
    QDateEdit *expedicion() const { return m_expedicion; }
    QLineEdit *administracion() const { return m_admon; }
    QSpinBox *numeroInicial() const { return m_numero; }
    // The dates of the period chosen.
    QDate desde() const { return m_desde; }
    QDate hasta() const { return m_hasta; }
    // What a run asks for now (ranges normalised).
    PedidoCertificados pedido() const;

    // Tests choose the folder instead of the dialog; an empty answer is a cancel.
    void setFolderChooser(std::function<QString()> chooser) { m_chooser = std::move(chooser); }

    bool archivosPorTercero(); // F5
    void configura();          // F8

protected:
    std::optional<forms::RangeRun> makeRun(const forms::RangeValues &values, bool forExport) override;
    void activated() override;

private:
    TipoCertificado tipoActual() const;
    Periodicidad periodicidadActual() const;
    void tipoCambiado();
    void fechasDelPeriodo();
    QString carpeta();

    QComboBox *m_tipo;
    QSpinBox *m_ano;
    QComboBox *m_periodo;
    QLabel *m_periodoLabel;
    QDateEdit *m_expedicion;
    QLineEdit *m_admon;
    QSpinBox *m_numero;
    QDate m_desde, m_hasta;
    std::function<QString()> m_chooser;
    bool m_started = false;
};

} // namespace kontavo::tax
