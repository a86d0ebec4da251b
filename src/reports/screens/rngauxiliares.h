#pragma once

#include "app/forms/rangereport.h"
#include "reports/screens/corridas.h"

namespace kontavo::reports {

// A range form of the ledgers menu: the fields, options and right of its kind, the session's
// month as the default dates, and the run of corridas.h.
class RangoAuxiliar : public forms::RangeReportForm
{
    Q_OBJECT

public:
    RangoAuxiliar(const ScreenContext &context, Auxiliar kind, QWidget *parent = nullptr);

    Auxiliar kind() const { return m_kind; }
    // The access option of the form (110 to 115).
    static int opcion(Auxiliar kind);
    // The form's fields and options, as data.
    static forms::RangeFormSpec forma(Auxiliar kind);
    // The session's context of a run (year, month, the account ledger's report).
    static ContextoCorrida contexto(Tfdm &dm, const Tfdmcnt &cnt);

protected:
    std::optional<forms::RangeRun> makeRun(const forms::RangeValues &values, bool forExport) override;

private:
    Auxiliar m_kind;
};

class Tfrngauxiliarcta : public RangoAuxiliar
{
    Q_OBJECT
public:
    explicit Tfrngauxiliarcta(const ScreenContext &c) : RangoAuxiliar(c, Auxiliar::Cuenta) {}
};
class Tfrngauxiliarter : public RangoAuxiliar
{
    Q_OBJECT
public:
    explicit Tfrngauxiliarter(const ScreenContext &c) : RangoAuxiliar(c, Auxiliar::Tercero) {}
};
class Tfrngauxiliarcent : public RangoAuxiliar
{
    Q_OBJECT
public:
    explicit Tfrngauxiliarcent(const ScreenContext &c) : RangoAuxiliar(c, Auxiliar::Centro) {}
};
class Tfrngconsecutivos : public RangoAuxiliar
{
    Q_OBJECT
public:
    explicit Tfrngconsecutivos(const ScreenContext &c) : RangoAuxiliar(c, Auxiliar::Consecutivos) {}
};
class Tfrngcronologicos : public RangoAuxiliar
{
    Q_OBJECT
public:
    explicit Tfrngcronologicos(const ScreenContext &c) : RangoAuxiliar(c, Auxiliar::Cronologico) {}
};
class Tfrngcomprodiario : public RangoAuxiliar
{
    Q_OBJECT
public:
    explicit Tfrngcomprodiario(const ScreenContext &c) : RangoAuxiliar(c, Auxiliar::Diario) {}
};

// Opens the range form of `kind` after checking its right; null when refused.
QWidget *abra_rango(ScreenContext &context, Auxiliar kind);

} // namespace kontavo::reports
