/*
 * Line edit for Money that reformats whenever a value is set and parses on editingFinished or
 * focus loss, restoring rejected text and signalling only real changes.
 */
#include "app/forms/amountedit.h"

#include "app/core/textutil.h"

namespace kontavo::forms {

AmountEdit::AmountEdit(int decimals, QWidget *parent) : QLineEdit(parent), m_decimals(decimals)
{
    setAlignment(Qt::AlignRight);
    setValue(Money());
    connect(this, &QLineEdit::editingFinished, this, &AmountEdit::commit);
}

void AmountEdit::setValue(Money value)
{
    m_value = value;
    setText(formatAmount(value, m_decimals));
}

void AmountEdit::commit()
{
    const std::optional<Money> typed = Money::parseTyped(text());
    if (!typed) {
        // Unparsable text is replaced by the last accepted value, formatted again; no signal goes
        // out.
        setValue(m_value);
        return;
    }
    const bool changed = *typed != m_value;
    setValue(*typed);
    if (changed)
        emit valueEdited(m_value);
}

void AmountEdit::focusOutEvent(QFocusEvent *event)
{
    commit();
    QLineEdit::focusOutEvent(event);
}

} // namespace kontavo::forms
