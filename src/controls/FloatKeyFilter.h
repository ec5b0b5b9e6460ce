#pragma once

#include <QChar>
#include <QString>

#include <optional>

/// An edit's text and selection.
struct FloatEditState
{
    QString text;
    int selStart = 0;
    int selLength = 0;
    bool operator==(const FloatEditState &) const = default;
};

/// What the numeric edit's key filter needs to know of the edit.
struct FloatKeyRules
{
    QChar separator{'.'};
    int digits = 1;
    double min = 0.0;
};

/// One printable key typed into the numeric edit: the text and selection afterwards. A refused
/// key leaves the state as it was; an accepted one replaces the selection and puts the cursor
/// after it; "-" and the separator alone grow into "-0" and "0<sep>0" with the last 0 selected.
FloatEditState filterFloatKey(const FloatEditState &state, QChar key, const FloatKeyRules &rules);

/// Reads a number as the numeric edit writes it (optional '-', digits, at most one separator),
/// with '.' or ',' taken only when it is the given separator; blanks around it are allowed.
/// Nothing else converts: no exponents, no inf or nan, no thousands separators.
std::optional<double> parseFloatText(const QString &text, QChar separator);

/// Fixed-point text with exactly digits decimals and the separator, no grouping.
QString formatFloatText(double value, int digits, QChar separator);
