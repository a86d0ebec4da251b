#pragma once

#include "app/ui/theme.h"

#include <QMdiArea>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QHBoxLayout;

namespace kontavo {

// The band above the client area: company, user, revision and the four inquiry buttons,
// on a gradient from the panel colour to the end colour.
class TopPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TopPanel(QWidget *parent = nullptr);

    // "COLOR FINAL VENTANA PRINCIPAL" is the panel's colour, "COLOR VENTANA PRINCIPAL" its end.
    void setColours(quint32 panel, quint32 end);
    void setCompany(const QString &name, const QString &detail, const QByteArray &logo);
    void setUser(const QString &name, const QString &code);
    void setRevision(const QString &text);
    QPushButton *addButton(const QString &caption, theme::Glyph glyph);

    QLabel *companyLabel() const { return m_company; }
    QLabel *userLabel() const { return m_user; }
    QLabel *revisionLabel() const { return m_revision; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_panel, m_end;
    QByteArray m_logoData;
    QLabel *m_logo;
    QLabel *m_company;
    QLabel *m_companyDetail;
    QLabel *m_userCaption;
    QLabel *m_user;
    QLabel *m_revision;
    QHBoxLayout *m_buttons;
    QList<QPair<QPushButton *, theme::Glyph>> m_buttonGlyphs;
};

// The left button bar, on a gradient from the window colour down to the module colour.
class LeftBar : public QWidget
{
    Q_OBJECT

public:
    explicit LeftBar(QWidget *parent = nullptr);

    void setColours(quint32 window, quint32 module);
    QPushButton *addButton(const QString &caption, theme::Glyph glyph);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_window, m_module;
    QLabel *m_heading;
    QVBoxLayout *m_column;
    QList<QPair<QPushButton *, theme::Glyph>> m_buttonGlyphs;
};

// The document area, with a faint mark of the module where no window covers it.
class ClientArea : public QMdiArea
{
    Q_OBJECT

public:
    explicit ClientArea(QWidget *parent = nullptr);
    void setColours(quint32 module, quint32 window);
    // Keys of the main menu that a document window's own menu must not take (its close
    // command is Ctrl+F4 here too, which would make both dead).
    void reserveShortcuts(const QList<QKeySequence> &keys) { m_reserved = keys; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QColor m_module, m_window;
    QList<QKeySequence> m_reserved;
};

} // namespace kontavo
