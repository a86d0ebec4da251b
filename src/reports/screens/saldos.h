#pragma once

#include "app/forms/monthinquiry.h"
#include "reports/model/balances.h"

namespace kontavo {

namespace screens {
// An account's balances of the session's month; the account in Tfdmcnt::cuenta_consulta (and the
// project and centre in proyecto_consulta and centro_consulta for the centre by third party).
inline constexpr char SaldosCentro[] = "saldos_centro";
inline constexpr char SaldosCentroNiif[] = "saldos_centro_niif";
inline constexpr char SaldosCentroTercero[] = "saldos_centro_tercero";
inline constexpr char SaldosCentroTerceroNiif[] = "saldos_centro_tercero_niif";
inline constexpr char SaldosArticulo[] = "saldos_articulo";
} // namespace screens

namespace reports {

// An account's month by key: only the keys with an opening or a movement, ordered by the column
// whose title is clicked; the rows follow the session's period and are read again each time the
// window becomes active, on the same key. F8, Enter and a double click open the row's ledger;
// "Esc:Cancelar" closes.
class SaldosMes : public forms::MonthInquiry
{
    Q_OBJECT

public:
    SaldosMes(const ScreenContext &context, forms::MonthInquirySpec desc, ConsultaSaldos consulta);

    const ConsultaSaldos &consulta() const { return m_consulta; }
    QString orden() const { return m_consulta.orden; }
    void ordene(const QString &columna); // a column title's click

protected:
    db::ProcedureQuery query() const override;
    void activated() override;
    void drillDown(int row) override;
    // Hands the row's codes to the ledger and opens it; false when the row has none.
    virtual bool abraAuxiliar(int row) = 0;
    void agregueTeclas();

    ConsultaSaldos m_consulta;
};

// "Saldos por tercero" / "Saldos por tercero en NIIF".
class Tfsaldoterc : public SaldosMes
{
    Q_OBJECT
public:
    explicit Tfsaldoterc(const ScreenContext &context, bool niif = false);

protected:
    bool abraAuxiliar(int row) override;
};

class Tfsaldotercniif : public Tfsaldoterc
{
    Q_OBJECT
public:
    explicit Tfsaldotercniif(const ScreenContext &context) : Tfsaldoterc(context, true) {}
};

// "Saldos por centro" / "Saldos por centro NIIF", with "F5:Saldo terceros".
class Tfsaldocentro : public SaldosMes
{
    Q_OBJECT
public:
    explicit Tfsaldocentro(const ScreenContext &context, bool niif = false);
    bool saldoTerceros(); // F5

protected:
    bool abraAuxiliar(int row) override;
};

class Tfsaldocentroniif : public Tfsaldocentro
{
    Q_OBJECT
public:
    explicit Tfsaldocentroniif(const ScreenContext &context) : Tfsaldocentro(context, true) {}
};

// "Saldos centro por tercero" / "Saldos centro por tercero NIIF".
class Tfsaldotercent : public SaldosMes
{
    Q_OBJECT
public:
    explicit Tfsaldotercent(const ScreenContext &context, bool niif = false);

protected:
    bool abraAuxiliar(int row) override;
};

class Tfsaldotercentniif : public Tfsaldotercent
{
    Q_OBJECT
public:
    explicit Tfsaldotercentniif(const ScreenContext &context) : Tfsaldotercent(context, true) {}
};

// "Saldos por artículo": an inventory account's balances by article in the session's month,
// without period keys. Another kind of account is refused before the window opens.
class Tfsaldoartc : public SaldosMes
{
    Q_OBJECT
public:
    // Null after "La cuenta especificada no es de inventario." (or a database error).
    static QWidget *create(ScreenContext &context);

protected:
    explicit Tfsaldoartc(const ScreenContext &context);
    bool abraAuxiliar(int row) override;
    void placeWindow() override;
};

// Registers the balance inquiries and the trial balance with the shell.
void registreSaldos(ScreenRegistry &registry);

} // namespace reports
} // namespace kontavo
