#pragma once

#include "controls/FloatKeyFilter.h"

#include <QChar>
#include <QLineEdit>
#include <QString>

/// A one-line edit for a decimal number between two bounds, shown with a fixed number of
/// decimals. It filters keys so the text can only grow into a number of the allowed form, checks
/// the value when the focus leaves (restoring the value it had on entry when the check fails)
/// and formats it. The jump-to dialog and the script editor use it for frequencies.
class TFloatEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(int Digits READ Digits WRITE setDigits)
    Q_PROPERTY(double Value READ Value WRITE setValue)
    Q_PROPERTY(double Min READ Min WRITE setMin)
    Q_PROPERTY(double Max READ Max WRITE setMax)
    Q_PROPERTY(QString ErrorMessage READ ErrorMessage WRITE setErrorMessage)
    Q_PROPERTY(TAlignment Alignment READ Alignment WRITE setAlignment)

public:
    enum TAlignment : int { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };
    Q_ENUM(TAlignment)

    /// The ErrorMessage value that means "show no message".
    static QString noText() { return QStringLiteral("[No Text]"); }

    explicit TFloatEdit(QWidget *parent = nullptr);

    int Digits() const { return m_digits; }
    double Value() const;
    double Min() const { return m_min; }
    double Max() const { return m_max; }
    QString ErrorMessage() const { return m_errorMessage; }
    TAlignment Alignment() const { return m_alignment; }
    QChar decimalSeparator() const { return m_separator; }

    /// 0..18; larger values give 18.
    void setDigits(int digits);
    /// Clamps into [Min, Max] (with ErrorMessage when it had to) and shows the value formatted.
    void setValue(double value);
    /// A Min above Max shows "Min-Value has to be less than or equal to Max-Value !" (whatever
    /// ErrorMessage holds) and takes Max; the shown value is then clamped silently.
    void setMin(double min);
    /// The mirror of setMin, with its own message.
    void setMax(double max);
    /// Sets both bounds at once, so moving a range past the old one shows no bound message.
    /// A max below min is taken as min.
    void setRange(double min, double max);
    void setErrorMessage(const QString &message) { m_errorMessage = message; }
    void setAlignment(TAlignment alignment);
    using QLineEdit::setAlignment;

    /// The separator this edit accepts and writes: the system's at creation, as the frequency
    /// texts use it (',' or '.').
    void setDecimalSeparator(QChar separator);
    /// Tests pin the separator that new edits take instead of the system's; a null QChar
    /// returns to the system's.
    static void setDefaultDecimalSeparator(QChar separator);

    /// The value as this edit would show it.
    QString formatValue(double value) const;

signals:
    /// Enter or line feed was typed (the key itself is not inserted).
    void OnEnterPress();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showMessage(const QString &message);
    void showErrorMessage();
    void refresh();
    void typePrintable(QKeyEvent *event);
    void checkOnExit(const QString &text);
    void takeFocusBack();

    int m_digits = 1;
    double m_min = 0.0;
    double m_max = 99999999.9;
    QString m_errorMessage = noText();
    TAlignment m_alignment = taRightJustify;
    QChar m_separator;
    double m_remembered = 0.0;
    bool m_inExitCheck = false;
    bool m_stillInField = false;   // the focus went to another window or a menu, not elsewhere
};
