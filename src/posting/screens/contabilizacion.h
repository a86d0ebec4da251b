#pragma once

#include "posting/model/contabilizacion.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;
class QTimer;

namespace kontavo {
struct ScreenContext;
namespace forms {
class KeyBar;
}
} // namespace kontavo

namespace kontavo::posting {

class LineasContabilizacion;

// "Contabilización": the posting record of the document in the session's slots, corrected like
// a voucher and saved with F2, which also generates the document's voucher. With the review flag
// lowered it saves by itself once shown; a refused save leaves it to the user.
class Tfcontabilizacion : public QDialog
{
    Q_OBJECT

public:
    Tfcontabilizacion(const ScreenContext &context, QWidget *parent = nullptr);
    ~Tfcontabilizacion() override;

    // Reads the record; false when the window is not to be shown (it reports nothing shown).
    bool abra();
    Contabilizacion &registro() { return m_registro; }
    QTableView *grilla(Juego juego) const;
    QTabWidget *pestanas() const { return m_pestanas; }
    forms::KeyBar *teclas() const { return m_teclas; }
    QTimer *temporizador() const { return m_timer; }
    QString totalDebitos() const;
    QString totalCreditos() const;

    // Opens the window on the slots, modally; true when it saved (and generated the voucher).
    static bool ejecute(const ScreenContext &context, QWidget *parent);

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void SBGrabarClick();
    void sugiera();
    void nuevaLinea();
    // F9: the template search, preset to the record's voucher type; the template chosen fills
    // the book shown.
    void tomePlantilla();
    void refresque();
    void muestreNombres();
    void elijaEnLinea(Juego juego, int columna, const QString &busqueda = QString());
    void creeTercero(const QString &nit);
    Juego visible() const;

    const ScreenContext &m_context;
    Contabilizacion m_registro;
    QLineEdit *m_tipo, *m_prefijo, *m_numero, *m_fecha, *m_concepto, *m_referencia, *m_mandante;
    QLabel *m_nombreMandante, *m_nombreCuenta, *m_nombreTercero, *m_debitos, *m_creditos;
    QTabWidget *m_pestanas;
    QTableView *m_grillas[2];
    LineasContabilizacion *m_lineas[2] = {nullptr, nullptr};
    forms::KeyBar *m_teclas;
    QTimer *m_timer;
    bool m_activado = false;
};

} // namespace kontavo::posting
