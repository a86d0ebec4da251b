/*
 * Builds the three painted parts around the documents: the top band with company, user, revision
 * and buttons, the left column of tile buttons, and the document area. Each part keeps its colours
 * as QColor fields and paints its own gradient in paintEvent. setColours recomputes the derived
 * text and icon colours and restyles buttons already added, which is why the panels remember each
 * button together with its glyph. addButton applies the current colours at once, so setColours and
 * addButton may be called in any order. ClientArea also strips reserved keys from each document
 * window's system menu as that window is polished.
 */
#include "app/ui/panels.h"

#include <QChildEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kontavo {

namespace {

// Dark ink used on the light boxes, and as the accent whenever a background colour is too light to
// read on.
const QColor kInk(0x1B, 0x1F, 0x24);

// Changes only WindowText in a copy of the widget's palette and leaves its other roles as they
// were.
void setTextColour(QWidget *w, const QColor &c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    w->setPalette(pal);
}

// Takes the font by value, so the caller's font is untouched; for example, a 9 pt base with factor
// 1.35 gives 12.15 pt.
QFont scaled(QFont f, qreal factor, bool bold)
{
    f.setPointSizeF(f.pointSizeF() * factor);
    f.setBold(bold);
    return f;
}

// The company's logo when it has one, else the module's emblem drawn in its colours.
QPixmap emblem(const QByteArray &logo, const QColor &colour, int size)
{
    QPixmap pm;
    // loadFromData fails on bytes that are not a readable image, so a broken logo falls back to
    // the drawn emblem just like a missing one.
    if (!logo.isEmpty() && pm.loadFromData(logo))
        return pm.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Drawn at twice the size and then marked with a device pixel ratio of 2, so it shows at size
    // logical pixels and stays sharp on dense screens.
    pm = QPixmap(size * 2, size * 2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawing coordinates form a 40×40 box; for size 40 the scale is 80/40 = 2.
    p.scale(size * 2 / 40.0, size * 2 / 40.0);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(1, 1, 38, 38));
    p.setBrush(Qt::white);
    // Three white bars stand on y = 29 and rise in height: the first spans y 20 to 29 at x 10, and
    // the last spans y 8 to 29 at x 25.
    const qreal heights[] = {9, 15, 21};
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(10 + i * 7.5, 29 - heights[i], 5, heights[i]), 1, 1);
    p.end();
    pm.setDevicePixelRatio(2);
    return pm;
}

} // namespace

// --- TopPanel -------------------------------------------------------------------------

TopPanel::TopPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("panel_superior"));
    // With the Fixed vertical policy the band keeps its size hint, never below 76 pixels.
    setMinimumHeight(76);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 14, 8);
    row->setSpacing(12);

    auto *companyBox = new QFrame(this);
    companyBox->setObjectName(QStringLiteral("caja_empresa"));
    auto *cb = new QHBoxLayout(companyBox);
    cb->setContentsMargins(10, 6, 16, 6);
    cb->setSpacing(10);
    // The label is 44 pixels square while the emblem is requested at 40, which leaves a margin
    // around it.
    m_logo = new QLabel(companyBox);
    m_logo->setObjectName(QStringLiteral("logo"));
    m_logo->setFixedSize(44, 44);
    m_logo->setAlignment(Qt::AlignCenter);
    cb->addWidget(m_logo);
    auto *names = new QVBoxLayout;
    names->setSpacing(1);
    m_company = new QLabel(companyBox);
    m_company->setObjectName(QStringLiteral("empresa"));
    m_company->setFont(scaled(font(), 1.35, true));
    m_companyDetail = new QLabel(companyBox);
    m_companyDetail->setObjectName(QStringLiteral("empresa_detalle"));
    m_companyDetail->setFont(scaled(font(), 0.9, false));
    names->addWidget(m_company);
    names->addWidget(m_companyDetail);
    cb->addLayout(names);
    row->addWidget(companyBox);

    auto *userBox = new QFrame(this);
    userBox->setObjectName(QStringLiteral("caja_usuario"));
    auto *ub = new QVBoxLayout(userBox);
    ub->setContentsMargins(14, 6, 16, 6);
    ub->setSpacing(1);
    m_userCaption = new QLabel(QStringLiteral("Usuario"), userBox);
    m_userCaption->setFont(scaled(font(), 0.85, false));
    m_user = new QLabel(userBox);
    m_user->setObjectName(QStringLiteral("usuario"));
    m_user->setFont(scaled(font(), 1.1, true));
    ub->addWidget(m_userCaption);
    ub->addWidget(m_user);
    row->addWidget(userBox);
    // The stretch pushes the column holding the revision and buttons to the right edge.
    row->addStretch(1);

    auto *right = new QVBoxLayout;
    right->setSpacing(6);
    m_revision = new QLabel(this);
    m_revision->setObjectName(QStringLiteral("revision"));
    m_revision->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_revision->setFont(scaled(font(), 0.85, false));
    right->addWidget(m_revision);
    m_buttons = new QHBoxLayout;
    m_buttons->setSpacing(6);
    right->addLayout(m_buttons);
    row->addLayout(right);

    // Each rule is scoped to its box's object name; QLabel derives from QFrame, so an unscoped
    // QFrame rule would also frame the labels inside.
    for (QFrame *box : {companyBox, userBox})
        box->setStyleSheet(QStringLiteral("QFrame#%1 { background: rgba(255,255,255,215); border-radius: 7px;"
                                          " border: 1px solid rgba(255,255,255,240); }")
                               .arg(box->objectName()));
    // m_user keeps this ink; setColours recolours the other three labels.
    for (QLabel *l : {m_company, m_companyDetail, m_user, m_userCaption})
        setTextColour(l, kInk);
    // Default colours, so the panel paints before a session supplies its own.
    setColours(0xDCE6F0, 0x003366);
}

void TopPanel::setColours(quint32 panel, quint32 end)
{
    m_panel = theme::colour(panel);
    m_end = theme::colour(end);
    // A lightness below 150 on the 0–255 scale makes the end colour dark enough to be text on the
    // white boxes; a lighter end colour falls back to kInk.
    const QColor accent = m_end.lightness() < 150 ? m_end : kInk;
    setTextColour(m_company, accent);
    setTextColour(m_userCaption, theme::mix(kInk, Qt::white, 0.4));
    setTextColour(m_companyDetail, theme::mix(kInk, Qt::white, 0.3));
    setTextColour(m_revision, theme::textOn(m_end));
    // The emblem is rebuilt from the stored logo bytes because its drawn fallback uses the accent
    // colour.
    m_logo->setPixmap(emblem(m_logoData, accent, 40));
    // Buttons added earlier are restyled and re-iconed here, which is what m_buttonGlyphs is kept
    // for.
    for (const auto &[button, g] : m_buttonGlyphs) {
        button->setStyleSheet(theme::panelButtonStyle(m_end));
        button->setIcon(theme::glyph(g, accent, 20));
    }
    // paintEvent reads m_panel and m_end directly, so a repaint is requested.
    update();
}

void TopPanel::setCompany(const QString &name, const QString &detail, const QByteArray &logo)
{
    m_company->setText(name);
    m_companyDetail->setText(detail);
    // An empty detail hides its line, so the company name stands alone.
    m_companyDetail->setVisible(!detail.isEmpty());
    // Kept so that a later setColours can redraw the emblem.
    m_logoData = logo;
    m_logo->setPixmap(emblem(logo, m_end.lightness() < 150 ? m_end : kInk, 40));
}

void TopPanel::setUser(const QString &name, const QString &code)
{
    m_user->setText(name);
    // For example, the code ADM gives "Usuario · ADM"; an empty code leaves just "Usuario".
    m_userCaption->setText(code.isEmpty() ? QStringLiteral("Usuario") : QStringLiteral("Usuario · ") + code);
}

void TopPanel::setRevision(const QString &text)
{
    m_revision->setText(text);
}

QPushButton *TopPanel::addButton(const QString &caption, theme::Glyph glyph)
{
    auto *b = new QPushButton(caption, this);
    b->setIconSize(QSize(18, 18));
    b->setCursor(Qt::PointingHandCursor);
    m_buttons->addWidget(b);
    // Remembered with its glyph so that a later setColours can recolour it.
    m_buttonGlyphs.append({b, glyph});
    b->setStyleSheet(theme::panelButtonStyle(m_end));
    // Uses the same accent rule as setColours, so a button added after the colours were set
    // matches the others.
    b->setIcon(theme::glyph(glyph, m_end.lightness() < 150 ? m_end : kInk, 20));
    return b;
}

void TopPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Horizontal gradient with the panel colour at the left, a theme::mix of both colours at 45%
    // of the width, and the end colour at the right.
    QLinearGradient g(rect().topLeft(), rect().topRight());
    g.setColorAt(0, m_panel);
    g.setColorAt(0.45, theme::mix(m_panel, m_end, 0.35));
    g.setColorAt(1, m_end);
    p.fillRect(rect(), g);
    // A one-pixel line along the bottom edge, in the end colour mixed toward black.
    p.setPen(theme::mix(m_end, Qt::black, 0.25));
    p.drawLine(rect().bottomLeft(), rect().bottomRight());
}

// --- LeftBar --------------------------------------------------------------------------

LeftBar::LeftBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("barra_izquierda"));
    // Fixed width; the scroll area inside never scrolls sideways.
    setFixedWidth(196);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_heading = new QLabel(QStringLiteral("CONTABILIDAD"), this);
    m_heading->setAlignment(Qt::AlignCenter);
    m_heading->setFixedHeight(34);
    QFont f = m_heading->font();
    f.setBold(true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    m_heading->setFont(f);
    outer->addWidget(m_heading);

    // The buttons scroll on a short screen instead of squeezing.
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    // Making the area, its viewport and the column transparent lets the bar's own gradient show
    // behind the buttons.
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto *column = new QWidget(scroll);
    column->setAutoFillBackground(false);
    m_column = new QVBoxLayout(column);
    m_column->setContentsMargins(10, 4, 10, 10);
    m_column->setSpacing(5);
    // This stretch stays last; addButton inserts above it, so the buttons stack from the top.
    m_column->addStretch(1);
    scroll->setWidget(column);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll, 1);
    // Default colours, used until a session supplies its own.
    setColours(0x003366, 0xDCE6F0);
}

void LeftBar::setColours(quint32 window, quint32 module)
{
    m_window = theme::colour(window);
    m_module = theme::colour(module);
    setTextColour(m_heading, theme::textOn(m_window));
    // One style sheet on the bar reaches every tile button inside it, including buttons added
    // later.
    setStyleSheet(theme::tileButtonStyle(m_window, m_module));
    // Icons follow the accent rule, using the window colour when it is dark and kInk otherwise.
    const QColor ink = m_window.lightness() < 150 ? m_window : kInk;
    for (const auto &[button, g] : m_buttonGlyphs)
        button->setIcon(theme::glyph(g, ink, 22));
    update();
}

QPushButton *LeftBar::addButton(const QString &caption, theme::Glyph glyph)
{
    // Created without a parent; insertWidget reparents it into the column.
    auto *b = new QPushButton(caption);
    b->setIconSize(QSize(22, 22));
    b->setMinimumHeight(34);
    b->setCursor(Qt::PointingHandCursor);
    // count() - 1 is the index of the trailing stretch; with two buttons the count is 3, so the
    // third button goes in at index 2.
    m_column->insertWidget(m_column->count() - 1, b);
    m_buttonGlyphs.append({b, glyph});
    b->setIcon(theme::glyph(glyph, m_window.lightness() < 150 ? m_window : kInk, 22));
    return b;
}

void LeftBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Vertical gradient from the window colour at the top to the module colour at the bottom.
    QLinearGradient g(rect().topLeft(), rect().bottomLeft());
    g.setColorAt(0, m_window);
    g.setColorAt(1, m_module);
    p.fillRect(rect(), g);
    p.setPen(theme::mix(m_window, Qt::black, 0.2));
    // A separating line down the right edge.
    p.drawLine(rect().topRight(), rect().bottomRight());
}

// --- ClientArea -----------------------------------------------------------------------

ClientArea::ClientArea(QWidget *parent) : QMdiArea(parent)
{
    setObjectName(QStringLiteral("area_documentos"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Filtering the viewport lets the area see each document window's ChildPolished event,
    // whatever code adds the window.
    viewport()->installEventFilter(this);
    setColours(0xDCE6F0, 0x003366);
}

bool ClientArea::eventFilter(QObject *watched, QEvent *event)
{
    // Every document window is a child of the viewport, whoever adds it; it is polished
    // once built, before it shows.
    if (watched == viewport() && event->type() == QEvent::ChildPolished) {
        // Only subwindows that have a system menu are touched.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(static_cast<QChildEvent *>(event)->child());
            sub && sub->systemMenu()) {
            for (QAction *a : sub->systemMenu()->actions()) {
                QList<QKeySequence> keys = a->shortcuts();
                const auto before = keys.size();
                // A close action with Ctrl+F4 loses that key when the main menu has reserved
                // Ctrl+F4, so the main menu's entry keeps working.
                keys.removeIf([this](const QKeySequence &k) { return m_reserved.contains(k); });
                // setShortcuts is called only when something was actually removed.
                if (keys.size() != before)
                    a->setShortcuts(keys);
            }
        }
    }
    // Forwarded so that QMdiArea's own handling of its viewport carries on.
    return QMdiArea::eventFilter(watched, event);
}

void ClientArea::setColours(quint32 module, quint32 window)
{
    m_module = theme::colour(module);
    m_window = theme::colour(window);
    // The background is the module colour mixed with white; paintEvent repeats this mix to derive
    // the mark's colour.
    setBackground(theme::mix(m_module, Qt::white, 0.55));
    viewport()->update();
}

void ClientArea::paintEvent(QPaintEvent *event)
{
    // The base paint runs first so the mark lands on top of the background; subwindows are child
    // widgets and still cover it.
    QMdiArea::paintEvent(event);
    // The mark sits in the lower right corner, faint enough to read as background.
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    const QRect r = viewport()->rect();
    const QColor mark = theme::mix(theme::mix(m_module, Qt::white, 0.55), m_window, 0.16);
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 3.2);
    f.setBold(true);
    p.setFont(f);
    p.setPen(mark);
    // The large word sits 36 pixels from the right and 28 from the bottom; the smaller line sits
    // 40 from the right and 10 from the bottom, below it.
    const QRect text = r.adjusted(0, 0, -36, -28);
    p.drawText(text, Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Contabilidad"));
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 1.3);
    p.setFont(small);
    p.drawText(r.adjusted(0, 0, -40, -10), Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Kontavo 2024"));
}

} // namespace kontavo
