#pragma once

#include <QSpinBox>

/// The spin edit of the small dialogs (the sleep minutes, the alarm's hour and minute, the
/// setup's check interval) and of the script editor's beep: a spin box for whole numbers 0 and up that takes a number as it is
/// typed. A plain spin box refuses the key that takes its text past the maximum, so typing 150
/// into 1..120 leaves 15; here any number of at most as many digits as the maximum may be typed,
/// and one outside the range is brought to the nearer bound when the text is taken (Enter, the
/// focus leaving, interpretText() before OK). While such a text stands, value() keeps the last
/// value in range and editTextChanged() tells the text.
class TSpinEdit : public QSpinBox
{
    Q_OBJECT

public:
    explicit TSpinEdit(QWidget *parent = nullptr);

    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

signals:
    /// Every change of the typed text, in range or not.
    void editTextChanged(const QString &text);

private:
    /// The text is a whole number a user may type here: digits only, no more than the maximum has.
    bool typable(const QString &text) const;
};
