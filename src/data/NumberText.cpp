/*
 * Builds and reads the number texts of the files and windows. The parsers first rewrite the text
 * into the C locale's plain form, accepting only a sign, digits, one separator and an optional
 * exponent. They then hand that text to QLocale::c() and refuse non-finite results, while the
 * formatters pad with zeros.
 */
#include "data/NumberText.h"

#include <QLocale>

#include <cmath>

namespace {

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Parses the decimal forms we accept, with any character of Seps taken as the
// decimal point, into the C locale's form; empty when the text is no number.
QString NormalizeDecimal(QStringView text, QStringView seps)
{
    text = text.trimmed();
    QString out;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        out += text[i++];
    int digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (IsDigit(c)) {
            out += c;
            ++digits;
        } else if (!point && seps.contains(c)) {
            out += u'.';
            point = true;
        } else {
            break;
        }
    }
    // A sign or a separator alone, such as "-" or ",", has no digits and is refused, while ".5" is
    // kept.
    if (digits == 0)
        return {};
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        out += u'e';
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            out += text[i++];
        int expDigits = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i, ++expDigits)
            out += text[i];
        if (expDigits == 0)
            return {};
    }
    // Anything left after the number or its exponent refuses the whole text; with seps ",." the
    // text " -3,5e2 " becomes "-3.5e2".
    return i == text.size() ? out : QString();
}

std::optional<double> ToDouble(const QString &normalized)
{
    if (normalized.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(normalized, &ok);
    // Values too large for a double, such as 1e999, are refused here, either through ok or through
    // the finiteness test.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

bool SameFrequency(double A, double B)
{
    return FormatFrequency(A, u'.') == FormatFrequency(B, u'.');
}

QString ZeroPad(int Value, int Width)
{
    QString text = QString::number(Value);
    if (text.size() < Width)
        text.prepend(QString(Width - text.size(), u'0'));
    return text;
}

QString TwoDigits(int N) { return N == 100 ? QStringLiteral("00") : ZeroPad(N, 2); }

QString CharString(QChar Ch, int Count) { return Count <= 0 ? QString() : QString(Count, Ch); }

std::optional<double> ParseDecimal(QStringView Text, QChar Sep)
{
    return ToDouble(NormalizeDecimal(Text, QStringView(&Sep, 1)));
}

std::optional<double> ParseDecimalAnySeparator(QStringView Text)
{
    return ToDouble(NormalizeDecimal(Text, u",."));
}

std::optional<std::int64_t> ParseInteger(QStringView Text)
{
    Text = Text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < Text.size() && (Text[i] == u'+' || Text[i] == u'-'))
        negative = Text[i++] == u'-';
    // With at most 18 digits, value * 10 + digit stays below the int64 limit; a lone sign is
    // refused.
    if (i == Text.size() || Text.size() - i > 18)
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < Text.size(); ++i) {
        if (!IsDigit(Text[i]))
            return std::nullopt;
        value = value * 10 + (Text[i].unicode() - u'0');
    }
    return negative ? -value : value;
}
