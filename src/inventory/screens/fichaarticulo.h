#pragma once

#include "app/forms/screen.h"
#include "inventory/model/articulo.h"

class QLineEdit;

namespace kontavo::forms {
class KeyBar;
}

namespace kontavo::inventory {

// The article's code, description and unit, as the new and modify windows edit them; Enter
// moves to the next field. A save the database or the checks refuse keeps what was typed.
class Tffichaarticulo : public Screen
{
    Q_OBJECT

public:
    QLineEdit *codigo() const { return m_codigo; }
    QLineEdit *descripcion() const { return m_descripcion; }
    QLineEdit *unidad() const { return m_unidad; }
    forms::KeyBar *keys() const { return m_keys; }

    Articulo articulo() const;
    // F2: true when the article was stored (the window then closes).
    bool grabe();

protected:
    Tffichaarticulo(const ScreenContext &context, const QString &title, QWidget *parent);
    virtual bool almacene(const Articulo &a) = 0;
    void muestre(const Articulo &a);
    void placeWindow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    forms::KeyBar *m_keys;

private:
    QLineEdit *m_codigo, *m_descripcion, *m_unidad;
};

// "Nuevo artículo": an empty article with the defaults; "Esc:Cancelar" (and Esc) drops what
// was typed and starts another, "Esc:Salir" closes.
class Tfnvoarticulo : public Tffichaarticulo
{
    Q_OBJECT

public:
    explicit Tfnvoarticulo(const ScreenContext &context, QWidget *parent = nullptr);
    void cancele();

protected:
    bool almacene(const Articulo &a) override;
};

// "Modificar artículo": the article of TfdmArt::articulo_a_modificar (the slot is cleared).
class Tfmodarticulo : public Tffichaarticulo
{
    Q_OBJECT

public:
    // Null, after telling so, when the article is gone.
    static QWidget *create(ScreenContext &context);
    Tfmodarticulo(const ScreenContext &context, const Articulo &a, QWidget *parent = nullptr);

protected:
    bool almacene(const Articulo &a) override;

private:
    QString m_original;
};

} // namespace kontavo::inventory
