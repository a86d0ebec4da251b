/*
 * Builds the third-party form and binds each box to the FichaTercero record in both directions.
 * Each builder (texto, monto, marca, bindCombo, and the date and notes boxes) registers its widget
 * in m_cajas under its column name. When the user edits a box, the builder's handler passes the
 * value to the record with asigne. The record's valorCambiado signal calls muestre, which writes
 * the record's value back into the matching box. While muestre writes, m_mostrando is raised so
 * the boxes' own signals do not hand that value straight back to the record. The two side panels
 * start hidden and are shown through muestreContable and muestreSagrilaft.
 */
#include "catalog/terceros/formulario.h"

#include "app/core/money.h"
#include "app/db/connection.h"
#include "app/session/dm.h"
#include "catalog/terceros/columnas.h"
#include "catalog/terceros/tercero.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kontavo::catalog {

namespace {

// Amounts as Colombians type them ("1.500.000,25") or plainly ("1500000.25").
std::optional<Money> leaMonto(QString text)
{
    // Spaces are dropped first. When a comma is present it is taken as the decimal mark and every
    // dot as a thousands separator: "1.500.000,25" becomes "1500000,25" and then "1500000.25".
    // Without a comma the dots stay, so "1500000.25" reaches Money::parse unchanged.
    text.remove(u' ');
    if (text.contains(u',')) {
        text.remove(u'.');
        text.replace(u',', u'.');
    }
    // A blank box reads as a default Money rather than a failure; monto then stores a null value
    // for that case, not this Money.
    if (text.isEmpty())
        return Money();
    return Money::parse(text);
}

// Column 0 of the query is the code kept as item data (trimmed), and column 1 is the shown text. A
// blank first item with empty data keeps "no choice" selectable.
void llene(QComboBox *combo, Tfdm &dm, const QString &sql)
{
    // The current code is remembered so a reload keeps the same choice while it is still listed;
    // when it is gone, findData gives -1 and qMax picks index 0, the blank item.
    const QVariant keep = combo->currentData();
    // Blocking signals keeps clear and addItem from firing currentIndexChanged, which bindCombo
    // would otherwise hand to the record as if the user had chosen.
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItem(QString(), QString());
    try {
        for (const db::Row &row : dm.kontavo().select(sql).rows)
            combo->addItem(row.value(1).toString(), row.value(0).toString().trimmed());
    } catch (const db::DbError &e) {
        // A database error goes to the session's handler with no parent widget, and the combo
        // keeps whatever was added before it, at least the blank item.
        dm.ManejarError(nullptr, e);
    }
    combo->setCurrentIndex(qMax(0, combo->findData(keep)));
}

} // namespace

// The main page takes the spare width (stretch 1), and the two panels sit hidden in a right-hand
// column. The valorCambiado connection is what carries changes made by the record's own rules back
// into the boxes.
FormularioTercero::FormularioTercero(Tfdm &dm, FichaTercero &ficha, QWidget *parent)
    : QWidget(parent), m_dm(dm), m_ficha(ficha)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(construyaPrincipal(), 1);
    auto *side = new QVBoxLayout;
    m_contable = construyaContable();
    m_sagrilaft = construyaSagrilaft();
    side->addWidget(m_contable);
    side->addWidget(m_sagrilaft);
    side->addStretch();
    layout->addLayout(side);
    m_contable->hide();
    m_sagrilaft->hide();
    connect(&m_ficha, &FichaTercero::valorCambiado, this, &FormularioTercero::muestre);
}

// The object name is the column name; agregueCuentas, muestreContable and Tfmodtercero read it
// back to know the field. The event filter gives Enter its move-to-next behaviour. The text is
// handed over only on editingFinished and only when it differs from the record's text, so leaving
// a box untouched changes nothing.
QLineEdit *FormularioTercero::texto(const QString &campo, int ancho)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(campo);
    box->setMaxLength(ancho);
    box->installEventFilter(this);
    connect(box, &QLineEdit::editingFinished, this, [this, box, campo] {
        if (!m_mostrando && box->text() != m_ficha.texto(campo))
            m_ficha.asigne(campo, box->text());
    });
    m_cajas.insert(campo, box);
    return box;
}

QLineEdit *FormularioTercero::monto(const QString &campo)
{
    // This builds on texto, whose handler is then replaced so the record receives a parsed Money
    // instead of raw text.
    QLineEdit *box = texto(campo, 20);
    box->setAlignment(Qt::AlignRight);
    disconnect(box, &QLineEdit::editingFinished, this, nullptr);
    connect(box, &QLineEdit::editingFinished, this, [this, box, campo] {
        if (m_mostrando)
            return;
        const std::optional<Money> m = leaMonto(box->text());
        // An unreadable amount beeps, and muestre puts back the record's value, discarding what
        // was typed.
        if (!m) {
            m_dm.prompter().beep();
            muestre(campo);
            return;
        }
        // A blank box stores a null QVariant rather than zero; any other text stores the parsed
        // Money.
        m_ficha.asigne(campo, box->text().trimmed().isEmpty() ? QVariant() : QVariant::fromValue(*m));
    });
    return box;
}

// Check boxes store the record's "S"/"N" convention rather than a bool; muestre reads them back by
// comparing with "S".
QCheckBox *FormularioTercero::marca(const QString &campo, const QString &caption)
{
    auto *box = new QCheckBox(caption, this);
    box->setObjectName(campo);
    box->installEventFilter(this);
    connect(box, &QCheckBox::toggled, this, [this, campo](bool on) {
        if (!m_mostrando)
            m_ficha.asigne(campo, on ? QStringLiteral("S") : QStringLiteral("N"));
    });
    m_cajas.insert(campo, box);
    return box;
}

// Every index change hands the item's data (the code) to the record at once. Refills by llene do
// not, because they block signals. A change of identification type also moves the focus through
// tipoCambiado.
void FormularioTercero::bindCombo(QComboBox *combo, const QString &campo)
{
    combo->setObjectName(campo);
    combo->installEventFilter(this);
    connect(combo, &QComboBox::currentIndexChanged, this, [this, combo, campo] {
        if (m_mostrando)
            return;
        m_ficha.asigne(campo, combo->currentData());
        if (campo == col::TERC_TIPOID)
            tipoCambiado();
    });
    m_cajas.insert(campo, combo);
}

QWidget *FormularioTercero::construyaPrincipal()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);

    m_nit = texto(col::TERC_NIT, 20);
    QLineEdit *dv = texto(col::TERC_DV, 1);
    dv->setMaximumWidth(40);
    // Only when the record asks for digits only does the NIT box get a validator, accepting 0 to
    // kDigitosNit digits. The check digit box stays read-only unless the record allows changing
    // it.
    if (m_ficha.soloDigitos())
        m_nit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(FichaTercero::kDigitosNit)), m_nit));
    dv->setReadOnly(!m_ficha.dvModificable());
    auto *nitRow = new QHBoxLayout;
    nitRow->addWidget(m_nit, 1);
    nitRow->addWidget(new QLabel(QStringLiteral("DV:"), page));
    nitRow->addWidget(dv);
    auto *nitLabel = new QLabel(QStringLiteral("&NIT:"), page);
    nitLabel->setBuddy(m_nit);
    form->addRow(nitLabel, nitRow);

    m_tipo = new QComboBox(page);
    llene(m_tipo, m_dm, QStringLiteral("select TIID_COD, TIID_NOM from TIPO_ID order by TIID_NOM"));
    bindCombo(m_tipo, col::TERC_TIPOID);
    form->addRow(QStringLiteral("Tipo ID:"), m_tipo);
    form->addRow(QStringLiteral("Razón social:"), texto(col::TERC_NOM, 60));
    auto *names = new QGridLayout;
    const std::pair<db::Column, const char *> parts[] = {{col::TERC_APELLIDO1, "Primer apellido:"},
                                                         {col::TERC_APELLIDO2, "Segundo apellido:"},
                                                         {col::TERC_NOMBRE1, "Primer nombre:"},
                                                         {col::TERC_NOMBRE2, "Segundo nombre:"}};
    // The four name parts fill a two-by-two grid: i / 2 is the row and (i % 2) * 2 the label
    // column. For example, i = 3 lands on row 1, with its label in column 2 and its box in column
    // 3.
    for (int i = 0; i < 4; ++i) {
        names->addWidget(new QLabel(QString::fromUtf8(parts[i].second), page), i / 2, (i % 2) * 2);
        names->addWidget(texto(parts[i].first, 60), i / 2, (i % 2) * 2 + 1);
    }
    form->addRow(names);

    auto *flags = new QHBoxLayout;
    flags->addWidget(marca(col::TERC_CLIE, QStringLiteral("&Cliente")));
    flags->addWidget(marca(col::TERC_PROV, QStringLiteral("&Acreedor")));
    flags->addWidget(marca(col::TERC_EMPL, QStringLiteral("&Empleado")));
    flags->addWidget(marca(col::TERC_CONDUCTOR, QStringLiteral("C&onductor")));
    // Estado is kept out of m_cajas and is handled through these two radio buttons instead. Only
    // m_activo's toggled signal is connected; it fires on uncheck too, so picking Inactivo stores
    // "N".
    m_activo = new QRadioButton(QStringLiteral("&Activo"), page);
    m_inactivo = new QRadioButton(QStringLiteral("I&nactivo"), page);
    auto *state = new QButtonGroup(page);
    state->addButton(m_activo);
    state->addButton(m_inactivo);
    connect(m_activo, &QRadioButton::toggled, this, [this](bool on) {
        if (!m_mostrando)
            m_ficha.asigne(col::TERC_ESTADO, on ? QStringLiteral("S") : QStringLiteral("N"));
    });
    flags->addSpacing(12);
    flags->addWidget(new QLabel(QStringLiteral("Estado "), page));
    flags->addWidget(m_activo);
    flags->addWidget(m_inactivo);
    flags->addStretch();
    form->addRow(flags);

    auto *dian = new QHBoxLayout;
    dian->addWidget(texto(col::TERC_NITCONTA, 20), 1);
    dian->addWidget(new QLabel(QStringLiteral("DV:"), page));
    QLineEdit *dvDian = texto(col::TERC_DVDIAN, 1);
    dvDian->setMaximumWidth(40);
    dian->addWidget(dvDian);
    dian->addWidget(new QLabel(QStringLiteral("Actividad económica:"), page));
    dian->addWidget(texto(col::TERC_ACTIVIDAD, 4));
    form->addRow(QStringLiteral("Ident. DIAN:"), dian);
    form->addRow(QStringLiteral("Dirección:"), texto(col::TERC_DIR, 60));

    m_ciudad = new QComboBox(page);
    // The city combo is filled before bindCombo registers it, so this first fill cannot reach the
    // record. The "..." buttons take no focus; they only emit pidioCiudades or pidioPaises for the
    // owning screen to act on.
    recargueCiudades();
    bindCombo(m_ciudad, col::CIUD_COD);
    auto *cities = new QPushButton(QStringLiteral("..."), page);
    cities->setToolTip(QStringLiteral("Ciudades"));
    cities->setFocusPolicy(Qt::NoFocus);
    connect(cities, &QPushButton::clicked, this, &FormularioTercero::pidioCiudades);
    m_pais = new QComboBox(page);
    recarguePaises();
    bindCombo(m_pais, col::PAIS_ID);
    auto *countries = new QPushButton(QStringLiteral("..."), page);
    countries->setToolTip(QStringLiteral("Paises"));
    countries->setFocusPolicy(Qt::NoFocus);
    connect(countries, &QPushButton::clicked, this, &FormularioTercero::pidioPaises);
    auto *place = new QHBoxLayout;
    place->addWidget(m_ciudad, 2);
    place->addWidget(cities);
    place->addWidget(new QLabel(QStringLiteral("País:"), page));
    place->addWidget(m_pais, 1);
    place->addWidget(countries);
    form->addRow(QStringLiteral("Ciudad:"), place);

    auto *phones = new QHBoxLayout;
    phones->addWidget(texto(col::TERC_TEL, 40), 2);
    // The fax caption comes from configuration, and an empty setting falls back to "Fax:".
    const QString fax = m_dm.configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"),
                                           QStringLiteral("NOMBRE DEL CAMPO DE FAX"));
    phones->addWidget(new QLabel(fax.isEmpty() ? QStringLiteral("Fax:") : fax, page));
    phones->addWidget(texto(col::TERC_FAX, 25), 1);
    phones->addWidget(new QLabel(QStringLiteral("Celular:"), page));
    phones->addWidget(texto(col::TERC_CEL, 25), 1);
    form->addRow(QStringLiteral("Teléfonos:"), phones);
    form->addRow(QStringLiteral("E-mail:"), texto(col::TERC_EMAIL, 100));
    form->addRow(QStringLiteral("Contacto:"), texto(col::TERC_CONTACTO, 255));

    // The minimum date 1900/01/01, shown through a blank special value text, stands for "no date".
    // That date is stored as null, and a null or invalid record date is shown as the minimum, i.e.
    // blank.
    auto *birthday = new QDateEdit(page);
    birthday->setObjectName(col::TERC_ANIV);
    birthday->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    birthday->setCalendarPopup(true);
    birthday->setSpecialValueText(QStringLiteral(" "));
    birthday->setMinimumDate(QDate(1900, 1, 1));
    birthday->installEventFilter(this);
    connect(birthday, &QDateEdit::editingFinished, this, [this, birthday] {
        if (!m_mostrando)
            m_ficha.asigne(col::TERC_ANIV, birthday->date() == birthday->minimumDate()
                                               ? QVariant()
                                               : QVariant(birthday->date()));
    });
    m_cajas.insert(col::TERC_ANIV, birthday);
    form->addRow(QStringLiteral("Aniversario:"), birthday);

    // The notes box hands its text on every change, and it has no event filter, so Enter adds a
    // line instead of moving on. Tab moves the focus instead of inserting a tab.
    auto *notes = new QPlainTextEdit(page);
    notes->setObjectName(col::TERC_OBS);
    notes->setTabChangesFocus(true);
    notes->setMaximumHeight(60);
    connect(notes, &QPlainTextEdit::textChanged, this, [this, notes] {
        if (!m_mostrando)
            m_ficha.asigne(col::TERC_OBS, notes->toPlainText());
    });
    m_cajas.insert(col::TERC_OBS, notes);
    form->addRow(QStringLiteral("Observaciones:"), notes);
    return page;
}

QGroupBox *FormularioTercero::construyaContable()
{
    auto *box = new QGroupBox(QStringLiteral("Contabilidad"), this);
    auto *form = new QFormLayout(box);
    form->addRow(marca(col::TERC_EXENTO, QStringLiteral("Exento de IVA")));
    form->addRow(marca(col::TERC_SIMPLIFICA, QStringLiteral("Régimen Simplificado")));
    // The Concepto SDH codes are the numbers 1 to 5 in the order listed, after a blank item with
    // null data. Because they are numeric, muestre falls back to matching them by value.
    m_concepto = new QComboBox(box);
    m_concepto->addItem(QString(), QVariant());
    const char *concepts[] = {"Venta/Compra de servicios", "Venta/Compra de Bienes",
                              "Venta/Compra Bienes y servicios", "Venta/Compra para terceros",
                              "Venta Activos fijos"};
    for (int i = 0; i < 5; ++i)
        m_concepto->addItem(QString::fromUtf8(concepts[i]), i + 1);
    bindCombo(m_concepto, col::TERC_CONCSH);
    form->addRow(QStringLiteral("Concepto SDH:"), m_concepto);
    // Continuar only hides the panel; each box already handed its value to the record.
    auto *done = new QPushButton(QStringLiteral("Continuar"), box);
    connect(done, &QPushButton::clicked, box, [box] { box->hide(); });
    form->addRow(done);
    return box;
}

QGroupBox *FormularioTercero::construyaSagrilaft()
{
    auto *box = new QGroupBox(QStringLiteral("Sagrilaft"), this);
    auto *form = new QFormLayout(box);
    auto *date = new QDateEdit(box);
    date->setObjectName(col::TERC_FECAUTDAT);
    date->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    date->setCalendarPopup(true);
    date->setSpecialValueText(QStringLiteral(" "));
    date->setMinimumDate(QDate(1900, 1, 1));
    connect(date, &QDateEdit::editingFinished, this, [this, date] {
        if (!m_mostrando)
            m_ficha.asigne(col::TERC_FECAUTDAT,
                           date->date() == date->minimumDate() ? QVariant() : QVariant(date->date()));
    });
    m_cajas.insert(col::TERC_FECAUTDAT, date);
    form->addRow(QStringLiteral("Fecha:"), date);
    form->addRow(QStringLiteral("Actualizado por:"), texto(col::TERC_ENCAUTDAT, 60));
    const std::pair<db::Column, const char *> amounts[] = {{col::TERC_VRACTIVO, "Vr. Activos:"},
                                                           {col::TERC_VRPASIVO, "Vr. Pasivos:"},
                                                           {col::TERC_VRPATRIMO, "Vr. Patrimonio:"},
                                                           {col::TERC_VRINGRESO, "Vr. Ingresos:"},
                                                           {col::TERC_VREGRESOS, "Vr. Egresos:"}};
    // Each amount box is a monto, so all five take the Colombian or the plain amount format.
    for (const auto &[field, label] : amounts)
        form->addRow(QString::fromUtf8(label), monto(field));
    auto *done = new QPushButton(QStringLiteral("Continuar"), box);
    connect(done, &QPushButton::clicked, box, [box] { box->hide(); });
    form->addRow(done);
    return box;
}

// Adds ten account boxes, five rows in a statutory column and a NIIF column, to the Contabilidad
// panel. It relies on m_contable already existing with the QFormLayout that construyaContable
// gives it.
QGroupBox *FormularioTercero::agregueCuentas(const std::function<void(QLineEdit *, bool)> &revisar)
{
    m_cuentas = new QGroupBox(QStringLiteral("Cuentas por defecto"), m_contable);
    auto *grid = new QGridLayout(m_cuentas);
    grid->addWidget(new QLabel(QStringLiteral("Dec. 2649"), m_cuentas), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("NIIF"), m_cuentas), 0, 2);
    // Label, statutory account, NIIF account.
    const struct
    {
        const char *label;
        db::Column cuentas[2];
    } rows[] = {{"Tercero:", {col::TERC_CTACLIENTE, col::TERC_CTACLIENIIF}},
                {"R. fuente:", {col::TERC_CTARTFTE, col::TERC_CTARFTENIIF}},
                {"Ventas:", {col::TERC_CTAVENTA, col::TERC_CTAVTANIIF}},
                {"R. I.V.A.:", {col::TERC_CTARTIVA, col::TERC_CTARIVANIIF}},
                {"R. ICA:", {col::TERC_CTARTICA, col::TERC_CTARICANIIF}}};
    for (int r = 0; r < 5; ++r) {
        grid->addWidget(new QLabel(QString::fromLatin1(rows[r].label), m_cuentas), r + 1, 0);
        for (int c = 0; c < 2; ++c) {
            QLineEdit *box = texto(rows[r].cuentas[c], 20);
            // Only the two Tercero boxes (r == 0) carry cuentaPropia; Tfmodtercero reads this
            // property to decide which boxes get its double-click search.
            box->setProperty("cuentaPropia", r == 0);
            const bool niif = c == 1;
            // The check runs before the record takes the value.
            disconnect(box, &QLineEdit::editingFinished, this, nullptr);
            // The replacement handler skips unchanged text and then runs revisar, which may clear
            // or reset the box. It reads the box's text only afterwards, so the record gets the
            // checked value. niif is true for column 1.
            connect(box, &QLineEdit::editingFinished, this, [this, box, niif, revisar] {
                if (m_mostrando || box->text() == m_ficha.texto(box->objectName()))
                    return;
                revisar(box, niif);
                m_ficha.asigne(box->objectName(), box->text());
            });
            grid->addWidget(box, r + 1, c + 1);
        }
    }
    // Row 0 puts the accounts above the Exento and Régimen checks.
    static_cast<QFormLayout *>(m_contable->layout())->insertRow(0, m_cuentas);
    m_contable->setTitle(QStringLiteral("Contabilidad"));
    return m_cuentas;
}

void FormularioTercero::muestreContable()
{
    m_contable->show();
    // findChild looks up the object name, which is the column name. Focus goes to the first
    // account box when agregueCuentas has run, and to the Exento check otherwise.
    m_contable->findChild<QWidget *>(m_cuentas ? col::TERC_CTACLIENTE : col::TERC_EXENTO)->setFocus();
}

void FormularioTercero::muestreSagrilaft()
{
    m_sagrilaft->show();
    m_cajas.value(col::TERC_FECAUTDAT)->setFocus();
}

void FormularioTercero::recargueCiudades()
{
    // Only active cities are listed, shown as "name (department)". With a record loaded, muestre
    // then reselects the record's city, since llene only kept the combo's previous choice.
    llene(m_ciudad, m_dm,
          QStringLiteral("select CIUD_COD, CIUD_NOM || ' (' || coalesce(CIUD_DPTO, '') || ')' from CIUDADES "
                         "where CIUD_ACTIVA = 'S' order by CIUD_NOM"));
    if (m_ficha.cargado())
        muestre(col::CIUD_COD);
}

void FormularioTercero::recarguePaises()
{
    llene(m_pais, m_dm, QStringLiteral("select PAIS_ID, PAIS_NOM from PAISES order by PAIS_NOM"));
    if (m_ficha.cargado())
        muestre(col::PAIS_ID);
}

// Writes one field from the record into its box. m_mostrando is saved and restored rather than
// cleared, so a nested call leaves it raised for the outer one. Money values are shown with two
// decimals; other line values use the record's text.
void FormularioTercero::muestre(const QString &campo)
{
    QWidget *w = m_cajas.value(campo);
    const bool was = m_mostrando;
    m_mostrando = true;
    const db::Value v = m_ficha.valor(campo);
    if (campo == col::TERC_ESTADO) {
        (m_ficha.texto(campo) == u"N" ? m_inactivo : m_activo)->setChecked(true);
    } else if (auto *line = qobject_cast<QLineEdit *>(w)) {
        line->setText(v.userType() == qMetaTypeId<Money>() ? v.value<Money>().toString(2)
                                                           : m_ficha.texto(campo));
    } else if (auto *check = qobject_cast<QCheckBox *>(w)) {
        check->setChecked(m_ficha.texto(campo) == u"S");
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        // A combo is matched first by the trimmed text of the value, which is how llene stores
        // codes. It then tries the raw value, for numeric data such as the Concepto SDH codes.
        // With no match, the blank item is selected.
        int i = combo->findData(m_ficha.texto(campo).trimmed());
        if (i < 0 && !db::isNull(v))
            i = combo->findData(v);
        combo->setCurrentIndex(qMax(0, i));
    } else if (auto *date = qobject_cast<QDateEdit *>(w)) {
        date->setDate(v.toDate().isValid() ? v.toDate() : date->minimumDate());
    } else if (auto *notes = qobject_cast<QPlainTextEdit *>(w)) {
        // Notes are rewritten only when they differ, so the echo of the user's own typing through
        // valorCambiado does not reset the text and its cursor.
        if (notes->toPlainText() != m_ficha.texto(campo))
            notes->setPlainText(m_ficha.texto(campo));
    }
    m_mostrando = was;
    // After the type is shown, the name parts are enabled for a natural person and the razón
    // social for a legal person, the other side being disabled.
    if (campo == col::TERC_TIPOID) {
        const bool natural = !m_ficha.esPersonaJuridica();
        for (db::Column part :
             {col::TERC_APELLIDO1, col::TERC_APELLIDO2, col::TERC_NOMBRE1, col::TERC_NOMBRE2})
            m_cajas.value(part)->setEnabled(natural);
        m_cajas.value(col::TERC_NOM)->setEnabled(!natural);
    }
}

void FormularioTercero::refresque()
{
    // This goes through every registered box and then Estado, which is not in m_cajas. In the
    // modify mode the NIT is read-only, so only a new row's NIT can be typed.
    for (auto it = m_cajas.constBegin(); it != m_cajas.constEnd(); ++it)
        muestre(it.key());
    muestre(col::TERC_ESTADO);
    m_nit->setReadOnly(m_ficha.modo() == FichaTercero::Modo::Modificar);
}

void FormularioTercero::tipoCambiado()
{
    // The focus goes where the name is typed for that kind of person.
    m_cajas.value(m_ficha.esPersonaJuridica() ? col::TERC_NOM : col::TERC_APELLIDO1)->setFocus();
}

void FormularioTercero::confirme()
{
    // A line or date box normally finishes editing only when it loses focus. Emitting
    // editingFinished for the focused box hands its pending value before a save. Checks and combos
    // have already handed theirs.
    if (auto *line = qobject_cast<QLineEdit *>(focusWidget()))
        emit line->editingFinished();
    if (auto *date = qobject_cast<QDateEdit *>(focusWidget()))
        emit date->editingFinished();
}

bool FormularioTercero::eventFilter(QObject *watched, QEvent *event)
{
    // Enter moves to the next box, as the user expects on a form.
    if (event->type() == QEvent::KeyPress) {
        // A plain Enter in a filtered box first finishes a line box's edit. It is then turned into
        // a Tab sent to the same widget, which moves the focus to the next box. The Enter itself
        // is consumed; with any modifier it passes through.
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            if (auto *w = qobject_cast<QWidget *>(watched)) {
                if (auto *line = qobject_cast<QLineEdit *>(w))
                    emit line->editingFinished();
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QCoreApplication::sendEvent(w, &tab);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kontavo::catalog
