/*
 * Provides one article card (code, description, unit) shared by a new-article window and a modify
 * window, which differ only in how almacene stores the article. grabe reads the trimmed fields and
 * calls almacene. Only when almacene succeeds does grabe record the code in
 * TfdmArt::articulo_grabado, which lets the article register locate the row, and accept the
 * screen. Tfmodarticulo::create takes its code from TfdmArt::articulo_a_modificar and clears that
 * slot before reading the article. The constructed window keeps the code as loaded, so an edited
 * code is stored against the row it came from. An event filter on the three fields turns Enter
 * into a move to the next field.
 */
#include "inventory/screens/fichaarticulo.h"

#include "app/forms/keybar.h"
#include "app/session/dm.h"
#include "inventory/model/dmart.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kontavo::inventory {

Tffichaarticulo::Tffichaarticulo(const ScreenContext &context, const QString &title, QWidget *parent)
    : Screen(context, parent)
{
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_codigo = new QLineEdit(this);
    m_codigo->setObjectName(QStringLiteral("codigo"));
    m_codigo->setMaxLength(kAnchoCodigo);
    m_descripcion = new QLineEdit(this);
    m_descripcion->setObjectName(QStringLiteral("descripcion"));
    m_descripcion->setMaxLength(kAnchoDescripcion);
    m_descripcion->setMinimumWidth(380);
    m_unidad = new QLineEdit(this);
    m_unidad->setObjectName(QStringLiteral("unidad"));
    m_unidad->setMaxLength(kAnchoUnidad);
    form->addRow(QString::fromUtf8("Código:"), m_codigo);
    form->addRow(QString::fromUtf8("Descripción:"), m_descripcion);
    form->addRow(QStringLiteral("Unidad:"), m_unidad);
    layout->addLayout(form);
    // The filter on each field lets eventFilter see Enter before the line edit or the window does.
    for (QLineEdit *e : {m_codigo, m_descripcion, m_unidad})
        e->installEventFilter(this);
    m_keys = new forms::KeyBar(this, this);
    layout->addWidget(m_keys);
    // Focusing the screen puts the cursor in the code field.
    setFocusProxy(m_codigo);
}

Articulo Tffichaarticulo::articulo() const
{
    Articulo a;
    // Spaces typed around each value are not stored.
    a.codigo = m_codigo->text().trimmed();
    a.descripcion = m_descripcion->text().trimmed();
    a.unidad = m_unidad->text().trimmed();
    return a;
}

void Tffichaarticulo::muestre(const Articulo &a)
{
    m_codigo->setText(a.codigo);
    m_descripcion->setText(a.descripcion);
    m_unidad->setText(a.unidad);
}

bool Tffichaarticulo::grabe()
{
    const Articulo a = articulo();
    // Nothing is cleared on a refusal, so the window stays open with the typed values for another
    // try.
    if (!almacene(a))
        return false; // told; what was typed stays on screen
    // The slot is filled before acceptScreen so the register finds the code once it regains
    // control.
    TfdmArt::de(dm()).articulo_grabado = a.codigo;
    acceptScreen();
    return true;
}

void Tffichaarticulo::placeWindow()
{
    placeCentred();
}

bool Tffichaarticulo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Cycle code → description → unit → code; returning true swallows Enter so it goes no
            // further. Other keys and events fall through to Screen.
            auto *next = watched == m_codigo ? m_descripcion : watched == m_descripcion ? m_unidad : m_codigo;
            next->setFocus();
            next->selectAll();
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

// ---- new ----

Tfnvoarticulo::Tfnvoarticulo(const ScreenContext &context, QWidget *parent)
    : Tffichaarticulo(context, QString::fromUtf8("Nuevo artículo"), parent)
{
    setObjectName(QStringLiteral("Tfnvoarticulo"));
    m_keys->addKey(Qt::Key_F2, QStringLiteral("F2:Grabar"), [this] { grabe(); });
    m_keys->addStretch();
    m_keys->addKey(Qt::Key_Escape, QStringLiteral("Esc:Cancelar"), [this] { cancele(); });
    m_keys->addKey(0, QStringLiteral("Esc:Salir"), [this] { closeScreen(); });
    muestre(Articulo());
}

void Tfnvoarticulo::cancele()
{
    // Resets every field to a default Articulo and returns to the code, with the window kept open
    // for another article.
    muestre(Articulo());
    codigo()->setFocus();
}

bool Tfnvoarticulo::almacene(const Articulo &a)
{
    return grabe_nuevo(dm(), a);
}

// ---- modify ----

QWidget *Tfmodarticulo::create(ScreenContext &context)
{
    TfdmArt &art = TfdmArt::de(context.dm);
    const QString code = art.articulo_a_modificar;
    // The slot is cleared before the read, so a refused or later opening never reuses a stale
    // code.
    art.articulo_a_modificar.clear();
    Articulo a;
    // With an empty slot the message shows no code. In either case null is returned and no window
    // opens.
    if (code.isEmpty() || !lea_articulo(context.dm, code, a)) {
        context.dm.mostrar_error(QString::fromUtf8("El artículo ") + code + QStringLiteral(" no existe."));
        return nullptr;
    }
    return new Tfmodarticulo(context, a);
}

// m_original keeps the code as it was read, which almacene needs once the code field may have been
// edited.
Tfmodarticulo::Tfmodarticulo(const ScreenContext &context, const Articulo &a, QWidget *parent)
    : Tffichaarticulo(context, QString::fromUtf8("Modificar artículo"), parent), m_original(a.codigo)
{
    setObjectName(QStringLiteral("Tfmodarticulo"));
    m_keys->addKey(Qt::Key_F2, QStringLiteral("F2: Grabar"), [this] { grabe(); });
    m_keys->addStretch();
    m_keys->addKey(Qt::Key_Escape, QStringLiteral("Esc:Salir"), [this] { closeScreen(); });
    muestre(a);
}

bool Tfmodarticulo::almacene(const Articulo &a)
{
    // The row is addressed by the original code, and a passes the edited values, including a
    // changed code.
    return grabe_cambios(dm(), m_original, a);
}

} // namespace kontavo::inventory
