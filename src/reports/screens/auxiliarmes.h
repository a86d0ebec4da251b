#pragma once

#include "app/forms/monthinquiry.h"
#include "reports/model/auxiliares.h"

namespace kontavo {

namespace screens {
// The month's movements of an account and third party (NIT in Tfdmter::nit_consulta), of an
// account, project and centre (Tfdmcnt::proyecto_consulta, centro_consulta), and of an account
// and article (Tfdmcnt::articulo_consulta); the account always in Tfdmcnt::cuenta_consulta.
inline constexpr char ConsultaAuxiliarTercero[] = "consulta_auxiliar_tercero";
inline constexpr char ConsultaAuxiliarTerceroNiif[] = "consulta_auxiliar_tercero_niif";
inline constexpr char ConsultaAuxiliarCentro[] = "consulta_auxiliar_centro";
inline constexpr char ConsultaAuxiliarCentroNiif[] = "consulta_auxiliar_centro_niif";
inline constexpr char ConsultaAuxiliarArticulo[] = "consulta_auxiliar_articulo";
} // namespace screens

namespace reports {

// The ledger inquiries of one month: F4, Enter and a double click open the row's voucher for
// editing, F5 a new voucher, F3 deletes the row's voucher through the one delete, Esc closes.
class AuxiliarMes : public forms::MonthInquiry
{
    Q_OBJECT

public:
    AuxiliarMes(const ScreenContext &context, forms::MonthInquirySpec desc, QWidget *parent = nullptr);

    bool modifique(); // F4
    bool borre();     // F3

    // The NIIF screens' reminder before the delete question.
    static QString avisoNiif();

protected:
    void drillDown(int row) override;
    // The month's statement for the codes, the bar's year and month and the screen's book.
    db::ProcedureQuery consulta(ConsultaMes q) const;
};

// "Auxiliar" / "Auxiliar cuenta NIIF": an account's month with the balance before it.
class Tfauxiliar : public AuxiliarMes
{
    Q_OBJECT
public:
    explicit Tfauxiliar(const ScreenContext &context, bool niif = false);
    QString cuenta() const { return m_cuenta; }

protected:
    db::ProcedureQuery query() const override;
    Money readOpening() override;

private:
    QString m_cuenta;
};

class Tfauxiliarniif : public Tfauxiliar
{
    Q_OBJECT
public:
    explicit Tfauxiliarniif(const ScreenContext &context) : Tfauxiliar(context, true) {}
};

// "Auxiliar por tercero": an account and third party's month.
class Tfauxiliarterc : public AuxiliarMes
{
    Q_OBJECT
public:
    explicit Tfauxiliarterc(const ScreenContext &context, bool niif = false);

protected:
    db::ProcedureQuery query() const override;

private:
    QString m_cuenta, m_nit;
};

class Tfauxiliartercniif : public Tfauxiliarterc
{
    Q_OBJECT
public:
    explicit Tfauxiliartercniif(const ScreenContext &context) : Tfauxiliarterc(context, true) {}
};

// "Auxiliar por centro de costo": an account, project and centre's month.
class Tfauxiliarcentro : public AuxiliarMes
{
    Q_OBJECT
public:
    explicit Tfauxiliarcentro(const ScreenContext &context, bool niif = false);

protected:
    db::ProcedureQuery query() const override;

private:
    QString m_cuenta, m_proyecto, m_centro;
};

class Tfauxiliarcentroniif : public Tfauxiliarcentro
{
    Q_OBJECT
public:
    explicit Tfauxiliarcentroniif(const ScreenContext &context) : Tfauxiliarcentro(context, true) {}
};

// "Auxiliar por artículo": an account and article in the session's month, shown read-only; the
// rows are read each time the window becomes active.
class Tfauxiliarart : public AuxiliarMes
{
    Q_OBJECT
public:
    explicit Tfauxiliarart(const ScreenContext &context);

protected:
    db::ProcedureQuery query() const override;
    void activated() override;
    void placeWindow() override;

private:
    QString m_cuenta, m_articulo;
};

} // namespace reports
} // namespace kontavo
