/*
 * Text logic behind a numeric edit. filterFloatKey decides what one typed key does to the text and
 * selection, parseFloatText reads the text back into a double, and formatFloatText writes a double
 * with a fixed number of decimals. All three take the decimal separator as a parameter instead of
 * reading a locale.
 */
#include "controls/FloatKeyFilter.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Characters after the separator; 0 when there is none.
qsizetype decimalsAfter(const QString &text, QChar separator)
{
    const qsizetype at = text.indexOf(separator);
    return at < 0 ? 0 : text.size() - at - 1;
}

} // namespace

FloatEditState filterFloatKey(const FloatEditState &state, QChar key, const FloatKeyRules &rules)
{
    // An out-of-range selection is clamped into the text: a start past the end appends, and an
    // overlong length stops at the end.
    const int start = std::clamp(state.selStart, 0, int(state.text.size()));
    const int length = std::clamp(state.selLength, 0, int(state.text.size()) - start);
    const QString remaining = QString(state.text).remove(start, length);
    const QString result = QString(remaining).insert(start, key);
    const bool isSeparator = key == rules.separator;
    const bool isMinus = key == u'-';

    // Each test looks at the text as it would become. With digits 1, typing 5 at the end of "3.2"
    // gives "3.25", which has two decimals, so the key is refused.
    const bool refused = (!isAsciiDigit(key) && !isSeparator && !isMinus)
                         || (isSeparator && remaining.contains(rules.separator))
                         || (isMinus && remaining.contains(u'-'))
                         || (isMinus && rules.min >= 0)
                         || (isSeparator && rules.digits == 0)
                         || decimalsAfter(result, rules.separator) > rules.digits
                         || (isMinus && start != 0);
    if (refused)
        return state;
    if (result == QStringLiteral("-"))
        return {QStringLiteral("-0"), 1, 1};
    if (result == QString(rules.separator))
        return {QStringLiteral("0") + rules.separator + u'0', 2, 1};
    return {result, start + 1, 0};
}

std::optional<double> parseFloatText(const QString &text, QChar separator)
{
    const QString trimmed = text.trimmed();
    QString plain;
    plain.reserve(trimmed.size());
    int digits = 0;
    bool seenSeparator = false;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        if (isAsciiDigit(c)) {
            ++digits;
            plain += c;
        } else if (c == separator && !seenSeparator) {
            seenSeparator = true;
            plain += u'.';
        } else if ((c == u'-' || c == u'+') && i == 0) {
            plain += c;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0)
        return std::nullopt;
    bool ok = false;
    // The separator was turned into '.', so the C locale reads it whatever the user's locale is.
    const double value = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString formatFloatText(double value, int digits, QChar separator)
{
    digits = std::clamp(digits, 0, 18);
    // A double holds 15 significant decimal digits; further decimals are written as zeros
    // rather than as the noise of the binary fraction.
    const double magnitude = std::fabs(value);
    // Example: 1234.5 with 14 digits has 4 integer digits, so QString::number writes 11 decimals
    // and the last 3 are appended as zeros.
    const int integerDigits = magnitude >= 1.0 ? int(std::floor(std::log10(magnitude))) + 1 : 0;
    const int precise = std::clamp(15 - integerDigits, 0, digits);
    QString text = QString::number(value, 'f', precise);
    if (precise < digits) {
        if (precise == 0)
            text += u'.';
        text += QString(digits - precise, u'0');
    }
    if (text.startsWith(u'-') && !std::any_of(text.cbegin(), text.cend(), [](QChar c) {
            return c >= u'1' && c <= u'9';
        }))
        text.remove(0, 1);   // no "-0.000"
    if (digits > 0)
        text.replace(u'.', separator);
    return text;
}
