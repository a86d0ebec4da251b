#include "app/forms/amountedit.h"

#include "app/core/textutil.h"

namespace kontavo::forms {

std::optional<Money> parseTypedAmount(const QString &typed)
{
    QString text = typed.trimmed();
    text.remove(u' ');
    if (text.isEmpty())
        return Money();
    if (text.contains(u',')) {
        text.remove(u'.');
        text.replace(u',', u'.');
    } else if (text.count(u'.') == 1) {
        const qsizetype after = text.size() - text.indexOf(u'.') - 1;
        if (after == 3 && text.indexOf(u'.') > 0 && text.indexOf(u'.') <= 4 && !text.startsWith(u'0'))
            text.remove(u'.'); // "1.500": thousands
    } else {
        text.remove(u'.');
    }
    return Money::parse(text);
}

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
    const std::optional<Money> typed = parseTypedAmount(text());
    if (!typed) {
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
