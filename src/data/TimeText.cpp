/*
 * Parses times of day written with ':' or '.' and reads hour and minute out of a QTime, giving
 * zero for an invalid time.
 */
#include "data/TimeText.h"

#include <QRegularExpression>

int HourOfTime(const QTime &T) { return T.isValid() ? T.hour() : 0; }

int MinuteOfTime(const QTime &T) { return T.isValid() ? T.minute() : 0; }

std::optional<QTime> ParseTimeText(const QString &S)
{
    // Blanks around the text are allowed and the seconds part is optional: "7.5" gives 07:05:00,
    // while "24:00" matches the pattern but is refused by the range check.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,2})[:.](\\d{1,2})(?:[:.](\\d{1,2}))?\\s*$"));
    const QRegularExpressionMatch match = pattern.match(S);
    if (!match.hasMatch())
        return std::nullopt;
    const int hour = match.capturedView(1).toInt();
    const int minute = match.capturedView(2).toInt();
    const int second = match.hasCaptured(3) ? match.capturedView(3).toInt() : 0;
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return QTime(hour, minute, second);
}

bool IsTimeText(const QString &S) { return ParseTimeText(S).has_value(); }

void ColonsToDots(QString &S) { S.replace(u':', u'.'); }
