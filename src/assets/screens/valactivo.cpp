/*
 * Builds the screen that records a new impairment test for one asset. The asset code comes from
 * the session's selected-asset slot, and a PruebaDeterioro built from it holds the test's values,
 * calculation and numbering. Above, a RecordsModel grid lists the asset's stored tests as read by
 * lea. Below, the four amount inputs write straight into the test's fields, and each edit calls
 * muestre to redraw book value, value in use, fair value, recoverable value and difference from
 * calculo(). The voucher type, prefix and number mirror the test's Numerador through
 * muestreNumeracion, with m_mostrando marking that redraw so the handlers don't take it for user
 * input. The event filter commits the day, proposes a type, settles the prefix and turns Enter
 * into a move to the next field; F2 stores and closes, F3 deletes the current stored test, and F8
 * attaches a PDF.
 */
#include "assets/screens/valactivo.h"

#include "app/forms/amountedit.h"
#include "app/forms/recordsmodel.h"
#include "app/core/textutil.h"
#include "app/grid/datagrid.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "assets/model/columnas.h"
#include "catalog/numeracion/numerador.h"
#include "catalog/terceros/documentos.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace kontavo::assets {

namespace {

// A read-only figure cell: a right-aligned framed label at least 130 pixels wide. It is named
// after its figure so that resultado can find it by that name.
QLabel *cifra(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(130);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

QString monto(Money m)
{
    return formatAmount(m);
}

} // namespace

Tfvalactivo::Tfvalactivo(const ScreenContext &context, QWidget *parent) : Screen(context, parent)
{
    setObjectName(QStringLiteral("Tfvalactivo"));
    setWindowTitle(QStringLiteral("Nuevo valor activo"));
    // The code is read and the slot is cleared at once, so a later opening of this screen does not
    // reuse the same asset.
    const QString code = cnt().activo_seleccionado;
    cnt().activo_seleccionado.clear();
    // The test is created before any widget because every widget below reads from it or writes
    // into it.
    m_prueba = new PruebaDeterioro(dm(), cnt(), code, this);
    auto *layout = new QVBoxLayout(this);
    // Code and description are HTML-escaped because the label renders the bold markup as rich
    // text.
    auto *asset = new QLabel(QStringLiteral("<b>Activo:</b> %1 - %2").arg(code.toHtmlEscaped(), m_prueba->descripcion().toHtmlEscaped()), this);
    asset->setObjectName(QStringLiteral("activo"));
    layout->addWidget(asset);

    // COMPROBANTE is a plain name rather than a col constant because lea builds that column in its
    // query from the voucher header's type, prefix and number.
    m_model = new forms::RecordsModel({{col::ACFV_FECHA, QStringLiteral("Fecha"), forms::ColumnSpec::Kind::Text, 10},
                                       {col::ACFV_VALOR, QStringLiteral("Valor en libros"), forms::ColumnSpec::Kind::Amount, 14},
                                       {col::ACFV_VRRECUP, QStringLiteral("Valor recuperable"), forms::ColumnSpec::Kind::Amount, 14},
                                       {col::ACFV_DIFER, QStringLiteral("Deterioro/Superavit"), forms::ColumnSpec::Kind::Amount, 14},
                                       {QStringLiteral("COMPROBANTE"), QStringLiteral("Comprobante"), forms::ColumnSpec::Kind::Text, 16},
                                       {col::ACFV_CONC, QStringLiteral("Concepto"), forms::ColumnSpec::Kind::Text, 30}},
                                      this);
    m_grid = newGrid(m_model, QStringLiteral("Deterioro"), QStringLiteral("Pruebas de deterioro"));
    m_grid->setParent(this);
    m_grid->view()->horizontalHeader()->setStretchLastSection(true);
    m_grid->setMinimumHeight(120);
    layout->addWidget(m_grid, 1);

    auto *box = new QGroupBox(QStringLiteral("Nueva prueba"), this);
    auto *grid = new QGridLayout(box);
    // The day starts at 1, and the validator accepts only 1 to 31. Month and year are fixed by the
    // session period shown beside it.
    m_dia = new QLineEdit(QStringLiteral("1"), box);
    m_dia->setObjectName(QStringLiteral("dia"));
    m_dia->setValidator(new QIntValidator(1, 31, m_dia));
    m_dia->setFixedWidth(40);
    m_dia->installEventFilter(this);
    // periodo is zero-based, so it is shown plus one and padded to two digits; periodo 2 is shown
    // as "03".
    auto *period = new QLabel(QStringLiteral("%1 / %2").arg(cnt().ano).arg(cnt().periodo + 1, 2, 10, QLatin1Char('0')), box);
    auto *dayRow = new QHBoxLayout;
    dayRow->addWidget(m_dia);
    dayRow->addWidget(period);
    dayRow->addStretch();
    grid->addWidget(new QLabel(QStringLiteral("Día:")), 0, 0);
    grid->addLayout(dayRow, 0, 1);
    m_libros = cifra(box, "libros");
    grid->addWidget(new QLabel(QStringLiteral("Valor en libros:")), 0, 2);
    grid->addWidget(m_libros, 0, 3);
    const char *captions[] = {"Valor uso producción", "Costo uso", "Precio de venta", "Costo venta"};
    const char *names[] = {"vruso", "csuso", "prventa", "csventa"};
    // The four inputs fill a two-by-two block. i % 2 picks row 1 or 2, and i < 2 picks the left
    // pair of columns. For example, i = 3 (sale cost) lands in row 2, columns 2 and 3.
    for (int i = 0; i < 4; ++i) {
        m_entradas[i] = new forms::AmountEdit(2, box);
        m_entradas[i]->setObjectName(QString::fromLatin1(names[i]));
        m_entradas[i]->installEventFilter(this);
        grid->addWidget(new QLabel(QString::fromUtf8(captions[i]) + u':'), 1 + i % 2, i < 2 ? 0 : 2);
        grid->addWidget(m_entradas[i], 1 + i % 2, i < 2 ? 1 : 3);
        // The array maps each input index to the test's field, in the same order as captions, so
        // the lambda only needs to capture i. muestre then redraws every figure from the new
        // value.
        connect(m_entradas[i], &forms::AmountEdit::valueEdited, this, [this, i](Money v) {
            Money *inputs[] = {&m_prueba->vrUso, &m_prueba->csUso, &m_prueba->prVenta, &m_prueba->csVenta};
            *inputs[i] = v;
            muestre();
        });
    }
    m_uso = cifra(box, "uso");
    m_razonable = cifra(box, "razonable");
    grid->addWidget(new QLabel(QStringLiteral("Valor en uso:")), 3, 0);
    grid->addWidget(m_uso, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Valor Razonable:")), 3, 2);
    grid->addWidget(m_razonable, 3, 3);
    m_recuperable = cifra(box, "recuperable");
    m_diferencia = cifra(box, "diferencia");
    QFont bold = m_diferencia->font();
    bold.setBold(true);
    m_recuperable->setFont(bold);
    m_diferencia->setFont(bold);
    grid->addWidget(new QLabel(QStringLiteral("Valor recuperable:")), 4, 0);
    grid->addWidget(m_recuperable, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("Deterioro/Superavit:")), 4, 2);
    grid->addWidget(m_diferencia, 4, 3);

    m_tipo = new QComboBox(box);
    m_tipo->setObjectName(QStringLiteral("tipo"));
    m_tipo->installEventFilter(this);
    m_prefijo = new QComboBox(box);
    m_prefijo->setObjectName(QStringLiteral("prefijo"));
    m_prefijo->installEventFilter(this);
    m_numero = new QLineEdit(box);
    m_numero->setObjectName(QStringLiteral("numero"));
    m_numero->setMaxLength(8);
    m_numero->setFixedWidth(80);
    m_numero->installEventFilter(this);
    // Voucher types are shown as "code - name" and carry the trimmed code as item data, which
    // muestreNumeracion matches through findData. A database error is reported and the screen
    // still opens.
    try {
        for (const db::Row &r : dm().kontavo()
                                    .select(QStringLiteral("select TICO_COD, TICO_NOM from TIPO_COMPROBANTE order by TICO_COD"))
                                    .rows)
            m_tipo->addItem(r[0].toString().trimmed() + QStringLiteral(" - ") + r[1].toString().trimmed(),
                            r[0].toString().trimmed());
    } catch (const db::DbError &e) {
        dm().ManejarError(nullptr, e);
    }
    // No type is preselected; entreATipo proposes the first one when the combo takes focus.
    m_tipo->setCurrentIndex(-1);
    auto *voucher = new QHBoxLayout;
    voucher->addWidget(m_tipo, 2);
    voucher->addWidget(new QLabel(QStringLiteral("Prefijo:")));
    voucher->addWidget(m_prefijo, 1);
    voucher->addWidget(new QLabel(QStringLiteral("Número:")));
    voucher->addWidget(m_numero);
    grid->addWidget(new QLabel(QStringLiteral("Comprobante:")), 5, 0);
    grid->addLayout(voucher, 5, 1, 1, 3);
    m_concepto = new QLineEdit(box);
    m_concepto->setObjectName(QStringLiteral("concepto"));
    m_concepto->setMaxLength(60);
    m_concepto->installEventFilter(this);
    grid->addWidget(new QLabel(QStringLiteral("Concepto:")), 6, 0);
    grid->addWidget(m_concepto, 6, 1, 1, 3);
    m_obs = new QLineEdit(box);
    m_obs->setObjectName(QStringLiteral("observacion"));
    m_obs->setMaxLength(255);
    m_obs->installEventFilter(this);
    grid->addWidget(new QLabel(QStringLiteral("Observación:")), 7, 0);
    grid->addWidget(m_obs, 7, 1, 1, 3);
    m_documento = new QLabel(box);
    m_documento->setObjectName(QStringLiteral("documento"));
    grid->addWidget(m_documento, 8, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addWidget(box);

    auto *keys = new forms::KeyBar(this, this);
    keys->addKey(Qt::Key_F2, QStringLiteral("F2:Grabar"), [this] { SBGrabarClick(); });
    keys->addKey(Qt::Key_F3, QStringLiteral("F3:Borrar"), [this] { SBBorrarClick(); });
    keys->addKey(Qt::Key_F8, QStringLiteral("F8:Docum."), [this] { SBDocumentoClick(); });
    keys->addStretch();
    keys->addKey(Qt::Key_Escape, QStringLiteral("Esc:Cancelar"), [this] { closeScreen(); });
    layout->addWidget(keys);

    // Changes made inside the numbering redraw the voucher fields, and changes to the test redraw
    // the figures.
    catalog::Numerador &n = m_prueba->numerador();
    connect(&n, &catalog::Numerador::cambiado, this, &Tfvalactivo::muestreNumeracion);
    connect(m_prueba, &PruebaDeterioro::cambiado, this, &Tfvalactivo::muestre);
    // Picking a type is passed to the numbering and redrawn at once, since the prefixes and number
    // shown depend on the type.
    connect(m_tipo, &QComboBox::activated, this, [this](int index) {
        m_prueba->numerador().setTipo(m_tipo->itemData(index).toString());
        muestreNumeracion();
    });
    connect(m_prefijo, &QComboBox::activated, this, [this](int index) {
        m_prueba->numerador().setPrefijo(m_prefijo->itemText(index));
    });
    // The number is passed on only when the user typed it. It is skipped while muestreNumeracion
    // fills the field, when the numbering keeps it read-only, and when the trimmed text equals the
    // current number. The redraw then shows the numbering's own value in every case.
    connect(m_numero, &QLineEdit::editingFinished, this, [this] {
        if (!m_mostrando && !m_numero->isReadOnly() && m_numero->text().trimmed() != m_prueba->numerador().numero())
            m_prueba->numerador().setNumero(m_numero->text());
        muestreNumeracion();
    });
    // Concept and remark follow each keystroke; SBGrabarClick copies them again before storing in
    // case the text changed without an edit signal.
    connect(m_concepto, &QLineEdit::textEdited, this, [this](const QString &t) { m_prueba->concepto = t; });
    connect(m_obs, &QLineEdit::textEdited, this, [this](const QString &t) { m_prueba->observacion = t; });
    setFocusProxy(m_dia);
    // The stored tests are read first, then the figures and voucher fields for the fresh test are
    // shown.
    lea();
    muestre();
    muestreNumeracion();
}

// Finds a figure label by the object name given in cifra, for example "recuperable"; an unknown
// name gives null.
QLabel *Tfvalactivo::resultado(const char *name) const
{
    return findChild<QLabel *>(QString::fromLatin1(name));
}

void Tfvalactivo::activated()
{
    // The new test is what the screen opens for; its stored tests are one Shift+Tab away.
    if (!m_empezada) {
        // The flag limits this to the first activation, so coming back to the screen later leaves
        // the focus where the user left it.
        m_empezada = true;
        m_dia->setFocus();
        m_dia->selectAll();
    }
}

// Reloads the grid with the asset's stored tests in date order, then id order. The left join keeps
// a test that has no voucher header, and its COMPROBANTE is then null. ACFV_ID is loaded without
// being shown so that SBBorrarClick can read it by row.
void Tfvalactivo::lea()
{
    try {
        m_model->load(dm().kontavo(),
                      QStringLiteral("select v.ACFV_ID, v.ACFV_FECHA, v.ACFV_VALOR, v.ACFV_VRRECUP, v.ACFV_DIFER, "
                                     "trim(e.TICO_COD) || ' ' || e.PRCO_PREF || ' ' || e.ENCO_NUMERO as COMPROBANTE, "
                                     "v.ACFV_CONC from ACTIVOS_FIJOS_VALOR v left join COMPROBANTE_ENCABEZADO e "
                                     "on e.ENCO_CONSEC = v.ACFV_IDCOMP where v.ACFJ_COD = :C order by v.ACFV_FECHA, v.ACFV_ID"),
                      {{QStringLiteral("C"), m_prueba->codigo()}});
    } catch (const db::DbError &e) {
        dm().ManejarError(nullptr, e);
    }
}

// Every figure comes from one calculo() snapshot. A negative difference is painted red; zero or a
// positive one uses the default colour. The day is rewritten only when its field lacks focus, so
// text being typed there is not overwritten.
void Tfvalactivo::muestre()
{
    const CalculoDeterioro c = m_prueba->calculo();
    m_libros->setText(monto(m_prueba->valorLibros()));
    m_uso->setText(monto(c.valorUso));
    m_razonable->setText(monto(c.razonable));
    m_recuperable->setText(monto(c.recuperable));
    m_diferencia->setText(monto(c.diferencia));
    m_diferencia->setStyleSheet(c.diferencia < Money() ? QStringLiteral("color: #b00000;") : QString());
    if (!m_dia->hasFocus())
        m_dia->setText(QString::number(m_prueba->dia()));
}

// Copies the numbering's state into type, prefix and number. m_mostrando stays raised for the
// whole redraw, because clearing and refilling the prefix combo can otherwise trigger the handlers
// that write back into the numbering. A type missing from the list makes findData return -1, which
// leaves the combo blank.
void Tfvalactivo::muestreNumeracion()
{
    m_mostrando = true;
    const catalog::Numerador &n = m_prueba->numerador();
    m_tipo->setCurrentIndex(m_tipo->findData(n.tipo()));
    m_prefijo->clear();
    for (const auto &p : n.prefijos())
        m_prefijo->addItem(p.prefijo);
    m_prefijo->setCurrentIndex(n.indicePrefijo());
    m_prefijo->setEnabled(n.prefijoEditable());
    m_numero->setText(n.numero());
    m_numero->setReadOnly(!n.numeroEditable());
    m_mostrando = false;
}

// Commits the typed day when it differs from the test's day or isn't in plain form. Non-numeric,
// empty or zero text parses to 0 and becomes day 1. For example, "05" parses to 5 but doesn't
// equal "5", so setDia(5) runs and the field is rewritten as "5" from the test.
void Tfvalactivo::salgaDelDia()
{
    const int day = m_dia->text().toInt();
    if (day != m_prueba->dia() || m_dia->text() != QString::number(day))
        m_prueba->setDia(day > 0 ? day : 1);
    m_dia->setText(QString::number(m_prueba->dia()));
}

void Tfvalactivo::entreATipo()
{
    // Entering the type with none proposes the first one.
    if (m_prueba->numerador().tipo().isEmpty() && m_tipo->count() > 0) {
        m_prueba->numerador().setTipo(m_tipo->itemData(0).toString());
        muestreNumeracion();
    }
}

// Flushes the field that still holds focus before storing. An amount being typed is committed, and
// a typed number is pushed through editingFinished, since neither has left its field yet. Then the
// day, concept and remark are taken. If grabe() returns 0 the screen stays open for corrections;
// any other result closes it and returns true.
bool Tfvalactivo::SBGrabarClick()
{
    if (QWidget *w = focusWidget()) {
        if (auto *amount = qobject_cast<forms::AmountEdit *>(w))
            amount->commit();
        if (w == m_numero)
            emit m_numero->editingFinished();
    }
    salgaDelDia();
    m_prueba->concepto = m_concepto->text();
    m_prueba->observacion = m_obs->text();
    if (m_prueba->grabe() == 0)
        return false;
    closeScreen();
    return true;
}

// Deletes the test on the grid's current row by its ACFV_ID, then rereads the list. Without a
// valid current row nothing happens.
void Tfvalactivo::SBBorrarClick()
{
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_model->rowCount())
        return;
    PruebaDeterioro::borre(dm(), m_model->value(row, col::ACFV_ID).toLongLong());
    lea();
}

// A cancelled dialog gives an empty path and changes nothing. A file that can't be opened leaves
// bytes empty and fails the PDF check like any other non-PDF file. Only bytes that pass esPdf
// replace the test's document.
void Tfvalactivo::SBDocumentoClick()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Documento de la prueba"), QString(),
                                                      QStringLiteral("Archivo Adobe PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (!catalog::esPdf(bytes)) {
        dm().prompter().error(QStringLiteral("El archivo %1 no es un documento PDF válido.").arg(QFileInfo(path).fileName()));
        return;
    }
    m_prueba->documento = bytes;
    m_documento->setText(QStringLiteral("Documento: ") + QFileInfo(path).fileName());
}

// When focus leaves the day, the day is committed. When focus enters the type, a type is proposed.
// When focus leaves the prefix, the numbering settles it, unless a redraw is under way. Enter or
// Return in a watched field commits an amount being typed, moves to the next field and consumes
// the key. In a combo whose popup is open, the key is left to the popup so it can pick the item.
// All other events go on to Screen.
bool Tfvalactivo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_dia && event->type() == QEvent::FocusOut)
        salgaDelDia();
    if (watched == m_tipo && event->type() == QEvent::FocusIn)
        entreATipo();
    if (watched == m_prefijo && event->type() == QEvent::FocusOut && !m_mostrando) {
        m_prueba->numerador().salgaDePrefijo();
        muestreNumeracion();
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *combo = qobject_cast<QComboBox *>(watched);
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(combo && combo->view()->isVisible())) {
            if (auto *amount = qobject_cast<forms::AmountEdit *>(watched))
                amount->commit();
            focusNextChild();
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

} // namespace kontavo::assets
