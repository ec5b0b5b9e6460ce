#pragma once

#include <QString>
#include <QTime>

#include <optional>

// Times of day, as the alarm and the script actions hold them. Only hour and
// minute are stored in the files.

/// Hour 0..23 of a time of day (0 for an invalid time).
int HourOfTime(const QTime &T);
/// Minute 0..59 of a time of day (0 for an invalid time).
int MinuteOfTime(const QTime &T);

/// A time of day written as hour, separator, minute and optionally separator
/// and second, with ':' or '.' as separator and one or two digits per part
/// (06:30, 6.30, 23:59:59); std::nullopt for anything else.
std::optional<QTime> ParseTimeText(const QString &S);
/// True when ParseTimeText accepts S.
bool IsTimeText(const QString &S);
/// Every ':' of S replaced by '.'.
void ColonsToDots(QString &S);
