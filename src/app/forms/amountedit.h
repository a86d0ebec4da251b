#pragma once

#include "app/core/money.h"

#include <QLineEdit>
#include <optional>

namespace kontavo::forms {

// A box for an amount: shows it in the program's format, takes it as typed, refuses text
// that is no amount (the previous value comes back).
class AmountEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit AmountEdit(int decimals = 2, QWidget *parent = nullptr);

    Money value() const { return m_value; }
    void setValue(Money value);
    // Takes what is typed now (a save reads the box while it still has the focus).
    void commit();

signals:
    void valueEdited(kontavo::Money value);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    int m_decimals;
    Money m_value;
};

} // namespace kontavo::forms
