/*
 * Shows the given interfaces in a modal list, one row per entry with its id and name, and reports
 * the index of the row the user takes. The constructor fills a read-only table that selects one
 * whole row at a time and adds a key bar. F2, the hidden Return key and a double click all go
 * through acepte, which records the current row and closes the dialog only when a row is current.
 * elija builds the dialog, runs it and maps a cancel to -1.
 */
#include "posting/screens/interfaz.h"

#include "app/forms/keybar.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kontavo::posting {

Tfinterfaz::Tfinterfaz(const QVector<Interfaz> &interfaces, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Interfaz contable"));
    resize(271, 172);
    auto *layout = new QVBoxLayout(this);
    m_tabla = new QTableWidget(int(interfaces.size()), 2, this);
    m_tabla->setHorizontalHeaderLabels({QStringLiteral("Id"), QStringLiteral("Nombre")});
    m_tabla->verticalHeader()->hide();
    m_tabla->horizontalHeader()->setStretchLastSection(true);
    m_tabla->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabla->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Yellow on blue while the list has the keyboard, white on grey otherwise.
    m_tabla->setStyleSheet(QStringLiteral("QTableWidget::item:selected:active { background: blue; color: yellow; }"
                                          "QTableWidget::item:selected:!active { background: grey; color: white; }"));
    for (int r = 0; r < interfaces.size(); ++r) {
        m_tabla->setItem(r, 0, new QTableWidgetItem(QString::number(interfaces[r].id)));
        m_tabla->setItem(r, 1, new QTableWidgetItem(interfaces[r].nombre));
    }
    // Making the first row current lets F2 or Enter accept at once; with an empty list no row is
    // current, so acepte does nothing and only Esc closes.
    if (!interfaces.isEmpty())
        m_tabla->selectRow(0);
    layout->addWidget(m_tabla, 1);
    auto *keys = new forms::KeyBar(this, this);
    keys->addKey(Qt::Key_F2, QStringLiteral("F2:Grabar"), [this] { acepte(); });
    // Hidden, so Enter accepts without a second visible label on the bar.
    keys->addKey(Qt::Key_Return, QString(), [this] { acepte(); })->hide();
    keys->addStretch();
    keys->addKey(Qt::Key_Escape, QStringLiteral("Esc:Cancelar"), [this] { reject(); });
    layout->addWidget(keys);
    connect(m_tabla, &QTableWidget::cellDoubleClicked, this, [this] { acepte(); });
    m_tabla->setFocus();
}

void Tfinterfaz::acepte()
{
    // Stored even when it is -1; in that case the dialog stays open.
    m_elegida = m_tabla->currentRow();
    if (m_elegida >= 0)
        accept();
}

int Tfinterfaz::elija(const QVector<Interfaz> &interfaces, QWidget *parent)
{
    Tfinterfaz dialog(interfaces, parent);
    // Rows were filled in the order of interfaces, so the row returned is also an index into that
    // vector.
    return dialog.exec() == QDialog::Accepted ? dialog.elegida() : -1;
}

} // namespace kontavo::posting
