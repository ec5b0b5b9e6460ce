#include "controls/TFloatEdit.h"

#include "controls/MessageService.h"
#include "radio/RadioUnits.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

QChar &defaultSeparator()
{
    static QChar separator;
    return separator;
}

Qt::Alignment qtAlignment(TFloatEdit::TAlignment alignment)
{
    switch (alignment) {
    case TFloatEdit::taLeftJustify: return Qt::AlignLeft | Qt::AlignVCenter;
    case TFloatEdit::taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case TFloatEdit::taRightJustify: break;
    }
    return Qt::AlignRight | Qt::AlignVCenter;
}

// Switching to another window, opening a menu or a context menu moves the focus away and back
// without the user leaving the field.
bool isWindowOrMenuSwitch(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason
           || reason == Qt::MenuBarFocusReason;
}

} // namespace

TFloatEdit::TFloatEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_separator(defaultSeparator().isNull() ? SystemDecimalSeparator() : defaultSeparator())
{
    QLineEdit::setAlignment(qtAlignment(m_alignment));
    refresh();
}

void TFloatEdit::setDefaultDecimalSeparator(QChar separator) { defaultSeparator() = separator; }

void TFloatEdit::showMessage(const QString &message)
{
    MessageService::Tell(this, {.Caption = QStringLiteral("Warning"), .Text = message, .Beep = true});
}

void TFloatEdit::showErrorMessage()
{
    if (m_errorMessage != noText())
        showMessage(m_errorMessage);
}

QString TFloatEdit::formatValue(double value) const
{
    return formatFloatText(value, m_digits, m_separator);
}

double TFloatEdit::Value() const
{
    QString source = text();
    if (source.isEmpty() || source == QStringLiteral("-") || source == QString(m_separator))
        source = QStringLiteral("0");
    const double value = parseFloatText(source, m_separator).value_or(m_min);
    return std::clamp(value, m_min, std::max(m_min, m_max));
}

void TFloatEdit::setValue(double value)
{
    if (std::isnan(value))
        value = m_min;   // never shown as text the edit could not read back
    if (value > m_max) {
        showErrorMessage();
        value = m_max;
    }
    if (value < m_min) {
        showErrorMessage();
        value = m_min;
    }
    setText(formatValue(value));
}

// Reformats the text after a change of the rules, clamping silently.
void TFloatEdit::refresh() { setValue(Value()); }

void TFloatEdit::setDigits(int digits)
{
    digits = std::clamp(digits, 0, 18);
    if (digits == m_digits)
        return;
    m_digits = digits;
    refresh();
}

void TFloatEdit::setMin(double min)
{
    if (min == m_min)
        return;
    if (min > m_max) {
        showMessage(QStringLiteral("Min-Value has to be less than or equal to Max-Value !"));
        min = m_max;
    }
    m_min = min;
    refresh();
}

void TFloatEdit::setMax(double max)
{
    if (max == m_max)
        return;
    if (max < m_min) {
        showMessage(QStringLiteral("Max-Value has to be greater than or equal to Min-Value !"));
        max = m_min;
    }
    m_max = max;
    refresh();
}

void TFloatEdit::setRange(double min, double max)
{
    m_min = min;
    m_max = std::max(min, max);
    refresh();
}

void TFloatEdit::setAlignment(TAlignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    QLineEdit::setAlignment(qtAlignment(alignment));
}

void TFloatEdit::setDecimalSeparator(QChar separator)
{
    if (separator.isNull() || separator == m_separator)
        return;
    const double value = Value();
    m_separator = separator;
    setValue(value);
}

void TFloatEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    // A line feed (Ctrl+J) counts as Enter, as a carriage return does.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
                       || typed == QLatin1String("\n");
    if (enter) {
        // Not inserted; the edit's own handling passes it on to the dialog's default button.
        emit OnEnterPress();
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        setValue(m_remembered);
        selectAll();
        event->ignore();   // the dialog may still take Escape as Cancel
        return;
    }
    // Only a single printable character goes through the filter; editing and navigation keys,
    // Delete and shortcuts are the edit's own.
    if (typed.size() == 1 && typed.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier)) {
        typePrintable(event);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TFloatEdit::typePrintable(QKeyEvent *event)
{
    const QChar key = event->text().at(0);
    const FloatEditState before{text(), hasSelectedText() ? selectionStart() : cursorPosition(),
                                int(selectedText().size())};
    const FloatEditState after = filterFloatKey(before, key, {m_separator, m_digits, m_min});
    event->accept();
    if (after == before)
        return;   // refused
    const bool asTyped = after.selLength == 0;
    if (asTyped) {
        QLineEdit::keyPressEvent(event);   // keeps the edit's own undo and length limit
        return;
    }
    setText(after.text);
    setSelection(after.selStart, after.selLength);
}

// Coming back from another window or a menu is no new entry: the value to restore stays the one
// the field had when the user entered it.
void TFloatEdit::focusInEvent(QFocusEvent *event)
{
    const bool returning = m_stillInField && isWindowOrMenuSwitch(event->reason());
    m_stillInField = false;
    if (!returning)
        m_remembered = Value();
    QLineEdit::focusInEvent(event);
}

void TFloatEdit::focusOutEvent(QFocusEvent *event)
{
    const QString typed = text();
    QLineEdit::focusOutEvent(event);
    m_stillInField = isWindowOrMenuSwitch(event->reason());
    if (!m_stillInField)
        checkOnExit(typed);
}

void TFloatEdit::checkOnExit(const QString &typed)
{
    if (m_inExitCheck)
        return;   // our own message box took the focus
    m_inExitCheck = true;
    const std::optional<double> value = parseFloatText(typed, m_separator);
    if (!value || *value < m_min || *value > m_max) {
        showErrorMessage();
        setValue(m_remembered);
        selectAll();
        takeFocusBack();
    } else {
        setText(formatValue(*value));
        setValue(parseFloatText(text(), m_separator).value_or(*value));
    }
    m_inExitCheck = false;
}

// Later, once the widget that took the focus has it: taking it back inside the focus change
// would fight it.
void TFloatEdit::takeFocusBack()
{
    QTimer::singleShot(0, this, [this] {
        if (!isVisible() || !isEnabled())
            return;
        setFocus(Qt::OtherFocusReason);
        selectAll();
    });
}
