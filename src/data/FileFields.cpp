/*
 * Small parsers for the dot-separated fields of preset and script lines: value tests, keyword
 * lookups, and splitters that return views into the caller's text, so that text must outlive the
 * fields returned.
 */
#include "data/FileFields.h"

#include "data/NumberText.h"

#include <array>
#include <cmath>

namespace {

constexpr std::array<const char *, 8> Keywords = {"", "Mute on", "Mute off", "Beep", "Volume", "Jump to", "Preset", "Off"};

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Reads two digit characters as a number; callers check first that both are digits.
int TwoDigitValue(QStringView s) { return (s[0].unicode() - u'0') * 10 + (s[1].unicode() - u'0'); }

bool IsOneOf(QStringView s, const char *a, const char *b)
{
    // The word is trimmed and upper-cased before the comparison, so " fm " matches "FM".
    const QString word = s.trimmed().toString().toUpper();
    return word == QLatin1String(a) || word == QLatin1String(b);
}

} // namespace

bool IsTimeText4(QStringView S)
{
    // Only the first four characters are tested: "2359 rest" passes, and "2400" fails on its 24.
    if (S.size() < 4 || !IsDigit(S[0]) || !IsDigit(S[1]) || !IsDigit(S[2]) || !IsDigit(S[3]))
        return false;
    return TwoDigitValue(S.mid(0, 2)) <= 23 && TwoDigitValue(S.mid(2, 2)) <= 59;
}

bool IsIntInRange(QStringView S, std::int64_t Lo, std::int64_t Hi)
{
    const std::optional<std::int64_t> value = ParseInteger(S);
    return value && *value >= Lo && *value <= Hi;
}

bool IsFloatText(QStringView S) { return ParseDecimalAnySeparator(S).has_value(); }

std::optional<double> ParseFrequencyText(QStringView S)
{
    const std::optional<double> value = ParseDecimalAnySeparator(S);
    // signbit rejects -0, and the negated comparison also rejects NaN, for which every comparison
    // is false.
    if (!value || std::signbit(*value) || !(*value < 1000.0))
        return std::nullopt;
    // 999.9996 would be written 1000.000, which is not the form either.
    if (FormatFrequency(*value, u'.').size() != 7)
        return std::nullopt;
    return value;
}

bool IsBandText(QStringView S) { return IsOneOf(S, "AM", "FM"); }

bool IsStereoText(QStringView S) { return IsOneOf(S, "ST", "MN"); }

tActionKind ActionFromText(QStringView S)
{
    // The loop starts at akMuteOn, so akNone's entry is never compared; the comparison ignores
    // case but not surrounding blanks.
    for (std::size_t kind = akMuteOn; kind <= akOff; ++kind) {
        if (S.compare(QLatin1String(Keywords[kind]), Qt::CaseInsensitive) == 0)
            return static_cast<tActionKind>(kind);
    }
    return akNone;
}

QString ActionKeyword(tActionKind Kind)
{
    return Kind <= akOff ? QString::fromLatin1(Keywords[Kind]) : QString();
}

std::optional<tFrequencyField> SplitFrequencyField(QStringView R)
{
    // "99,5.ST" gives Field "99,5" and Rest "ST"; "99.5.ST" has no comma before its first dot, so
    // it ends at the second dot and gives "99.5" and "ST"; "99.5" alone has no second dot and
    // gives nullopt.
    const qsizetype firstDot = R.indexOf(u'.');
    if (firstDot < 0)
        return std::nullopt;
    const qsizetype comma = R.indexOf(u',');
    if (comma >= 0 && comma < firstDot)
        return tFrequencyField{R.left(firstDot), R.mid(firstDot + 1)};
    const qsizetype secondDot = R.indexOf(u'.', firstDot + 1);
    if (secondDot < 0)
        return std::nullopt;
    return tFrequencyField{R.left(secondDot), R.mid(secondDot + 1)};
}

std::optional<tField> SplitField(QStringView S)
{
    const qsizetype dot = S.indexOf(u'.');
    if (dot < 0)
        return std::nullopt;
    return tField{S.left(dot), S.mid(dot + 1)};
}

QString LeftChars(const QString &S, int Count)
{
    if (S.size() <= Count)
        return S;
    qsizetype cut = Count;
    // With Count 3 and a surrogate pair at positions 2 and 3, the cut moves back to 2 characters.
    if (cut > 0 && S.at(cut - 1).isHighSurrogate() && S.at(cut).isLowSurrogate())
        --cut;
    return S.left(cut);
}
