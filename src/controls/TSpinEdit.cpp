/*
 * A QSpinBox whose validate() lets an out-of-range digit string stand as Intermediate and whose
 * fixup() clamps it into range when the text is taken; every change of the line edit's text is
 * passed on as editTextChanged.
 */
#include "controls/TSpinEdit.h"

#include <QLineEdit>

#include <algorithm>

TSpinEdit::TSpinEdit(QWidget *parent) : QSpinBox(parent)
{
    connect(lineEdit(), &QLineEdit::textChanged, this, &TSpinEdit::editTextChanged);
}

bool TSpinEdit::typable(const QString &text) const
{
    // A maximum of 120 allows three digits; a negative maximum counts as 0, which allows one
    // digit.
    const qsizetype digits = QString::number(std::max(maximum(), 0)).size();
    return !text.isEmpty() && text.size() <= digits
           && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QValidator::State TSpinEdit::validate(QString &input, int &pos) const
{
    const QValidator::State state = QSpinBox::validate(input, pos);
    // Out of range but a number all the same: kept, to be brought into range when taken.
    if (state == QValidator::Invalid && typable(input))
        return QValidator::Intermediate;
    return state;
}

void TSpinEdit::fixup(QString &input) const
{
    QSpinBox::fixup(input);
    if (!typable(input))
        return;
    bool ok = false;
    const int typed = input.toInt(&ok);
    // With range 1..120, "150" becomes "120" and "0" becomes "1".
    if (ok)
        input = textFromValue(std::clamp(typed, minimum(), maximum()));
}
