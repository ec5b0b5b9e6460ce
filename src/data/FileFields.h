#pragma once

#include "data/zAction.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// Field tests and field splitting shared by the preset list and script file
// readers. Fields of their lines are separated by '.'.

/// The first four characters are digits, the first two at most 23, the next
/// two at most 59.
bool IsTimeText4(QStringView S);
/// S is a decimal integer and Lo <= value <= Hi; an empty S is false.
bool IsIntInRange(QStringView S, std::int64_t Lo, std::int64_t Hi);
/// S is a decimal number with ',' or '.' as its separator; an empty S is false.
bool IsFloatText(QStringView S);
/// A frequency field in MHz: a decimal number with ',' or '.' as its
/// separator that the writers' "000.000" text can give back: not negative
/// (-0 included) and below 1000 once rounded to the kHz. Anything else
/// (1e308, 20 digits, nan) is no frequency.
std::optional<double> ParseFrequencyText(QStringView S);
/// S, trimmed and upper-cased, is "AM" or "FM".
bool IsBandText(QStringView S);
/// S, trimmed and upper-cased, is "ST" or "MN".
bool IsStereoText(QStringView S);
/// The action kind of a script keyword ("Mute on", "Beep", ... in any case);
/// akNone for anything else, blanks included.
tActionKind ActionFromText(QStringView S);
/// The keyword of an action kind as the writer spells it ("Mute on"); empty for akNone.
QString ActionKeyword(tActionKind Kind);

/// A frequency field found in the rest of a line, and what follows it.
struct tFrequencyField {
    QStringView Field; ///< the number, with ',' or '.' as its separator
    QStringView Rest;  ///< the text after the '.' that ends the field
};

/// Finds the frequency field at the start of R. A ',' before R's first '.'
/// makes that ',' the decimal separator and the field end at that '.';
/// otherwise the first '.' is the separator and the field ends at the second
/// '.'. std::nullopt when the '.' that ends the field is missing.
std::optional<tFrequencyField> SplitFrequencyField(QStringView R);

/// The text up to the next '.', and what follows that '.'.
struct tField {
    QStringView Field;
    QStringView Rest;
};
/// std::nullopt when S holds no '.'.
std::optional<tField> SplitField(QStringView S);

/// At most Count characters of S, never cutting a surrogate pair in two.
QString LeftChars(const QString &S, int Count);
