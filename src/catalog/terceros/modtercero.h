#pragma once

#include "app/forms/keybar.h"
#include "app/forms/screen.h"

#include <QPointer>

class QLabel;
class QLineEdit;

namespace kontavo::catalog {

class FichaTercero;
class FormularioTercero;

// "Modificar tercero": the third party of nit_a_editar, kept in edit after each save, with
// its default accounts and its filed documents.
class Tfmodtercero : public Screen
{
    Q_OBJECT

public:
    static constexpr int kOpcionGrabar = 10;

    explicit Tfmodtercero(const ScreenContext &context, QWidget *parent = nullptr);
    // False when the NIT was not found (the user was told); the screen is then not shown.
    bool cargado() const;

    FichaTercero &ficha() const { return *m_ficha; }
    FormularioTercero &formulario() const { return *m_form; }

    bool SBGrabarClick();

protected:
    void activated() override;
    void placeWindow() override { placeCentred(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void revise(QLineEdit *box, bool niif);
    void busque(QLineEdit *box, bool niif, const QString &text);

    FichaTercero *m_ficha;
    FormularioTercero *m_form;
    forms::KeyBar *m_keys;
    QLabel *m_modificado;
    QPointer<QLineEdit> m_esperando; // the account box waiting for the list's choice
};

} // namespace kontavo::catalog
