#include "controls/TFloatEdit.h"

#include <QKeyEvent>

TFloatEdit::TFloatEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_separator('.')
{
}

double TFloatEdit::Value() const { return m_min; }
void TFloatEdit::setDigits(int digits) { m_digits = digits; }
void TFloatEdit::setValue(double) {}
void TFloatEdit::setMin(double min) { m_min = min; }
void TFloatEdit::setMax(double max) { m_max = max; }
void TFloatEdit::setRange(double min, double max) { m_min = min; m_max = max; }
void TFloatEdit::setAlignment(TAlignment alignment) { m_alignment = alignment; }
void TFloatEdit::setDecimalSeparator(QChar separator) { m_separator = separator; }
void TFloatEdit::setDefaultDecimalSeparator(QChar) {}
QString TFloatEdit::formatValue(double) const { return {}; }
void TFloatEdit::keyPressEvent(QKeyEvent *event) { QLineEdit::keyPressEvent(event); }
void TFloatEdit::focusInEvent(QFocusEvent *event) { QLineEdit::focusInEvent(event); }
void TFloatEdit::focusOutEvent(QFocusEvent *event) { QLineEdit::focusOutEvent(event); }
void TFloatEdit::showMessage(const QString &) const {}
void TFloatEdit::showErrorMessage() const {}
void TFloatEdit::applyKeyResult(const FloatEditState &) {}
bool TFloatEdit::exitCheck() { return true; }
