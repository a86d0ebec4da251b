#pragma once

#include "app/forms/cataloglist.h"
#include "catalog/cuentas/plan.h"

namespace kontavo::catalog {

// The list of either chart: search, maintenance (F3 delete, F4 modify, F5 new) or selection,
// F7 balances by third party and F8 the account's ledger once those inquiries exist, and for
// the international chart F11 the norms of the account.
class ListaCuentas : public forms::CatalogList
{
    Q_OBJECT

public:
    ListaCuentas(const ScreenContext &context, Plan plan, QWidget *parent = nullptr);

    Plan plan() const { return m_plan; }
    // F3: after the right and the question, the database decides.
    void eliminar();

    // Opening needs right 1; null (after the message) without it.
    static QWidget *create(ScreenContext &context, Plan plan);

protected:
    void modify() override;
    void handBack(const QString &code) override;
    void clearHandOff() override;

private:
    void consultar(const char *screen);

    Plan m_plan;
};

class Tfcuentas : public ListaCuentas
{
    Q_OBJECT

public:
    explicit Tfcuentas(const ScreenContext &context, QWidget *parent = nullptr)
        : ListaCuentas(context, Plan::statutory(), parent)
    {
    }
};

class Tfcuentasniif : public ListaCuentas
{
    Q_OBJECT

public:
    explicit Tfcuentasniif(const ScreenContext &context, QWidget *parent = nullptr)
        : ListaCuentas(context, Plan::international(), parent)
    {
    }
};

} // namespace kontavo::catalog
