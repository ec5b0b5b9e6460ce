#include "radio/RadioUnits.h"

#include "platform/Hardware.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

QChar SystemDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point == QStringLiteral(",") ? QLatin1Char(',') : QLatin1Char('.');
}

namespace {

// Far beyond any frequency, and small enough that its thousandths stay finite.
constexpr double LargestWrittenMHz = 1e300;

// |MHz| in thousandths, halves away from zero as the texts have always
// rounded. Not finite counts as 0 and a larger value as LargestWrittenMHz, so
// the result is always a finite whole number.
double AbsThousandths(double MHz)
{
    if (!std::isfinite(MHz))
        return 0.0;
    return std::round(std::min(std::fabs(MHz), LargestWrittenMHz) * 1000.0);
}

// Digits, the text of a magnitude, with a '-' in front when Value is negative
// and the magnitude is not 0.
QString Signed(const QString &Digits, double Value, double Magnitude)
{
    return Value < 0.0 && Magnitude != 0.0 ? u'-' + Digits : Digits;
}

// The part of S from its first to its last character that is not '0'; S
// whole when it has no such character.
QString TrimZeros(const QString &S)
{
    qsizetype first = 0;
    while (first < S.size() && S[first] == u'0')
        ++first;
    if (first == S.size())
        return S;
    qsizetype last = S.size() - 1;
    while (S[last] == u'0')
        --last;
    return S.mid(first, last - first + 1);
}

} // namespace

QString FormatFrequency(double MHz, QChar Sep)
{
    const double thousandths = AbsThousandths(MHz);
    QString digits = QString::number(thousandths, 'f', 0).rightJustified(6, u'0');
    digits.insert(digits.size() - 3, Sep);
    return Signed(digits, MHz, thousandths);
}

QString FrequencyText(double F, double Min, double Max, QChar DecimalSeparator)
{
    return FormatFrequency(std::isnan(F) ? Min : std::clamp(F, Min, Max), DecimalSeparator);
}

QString FrequencyText(double F, double Min, double Max)
{
    return FrequencyText(F, Min, Max, SystemDecimalSeparator());
}

QString MHzText(double MHz)
{
    QString text = FormatFrequency(MHz);
    while (text.size() > 5 && text.startsWith(u'0'))
        text.remove(0, 1);
    return text;
}

QString PeopleFrequencyText(double Frequency, tBand Band)
{
    if (Band == bAM) {
        const double kHz = AbsThousandths(Frequency);
        return Signed(QString::number(kHz, 'f', 0), Frequency, kHz) + QStringLiteral(" kHz");
    }
    return TrimZeros(FormatFrequency(Frequency)) + QStringLiteral(" MHz");
}

int RoundHalfToEven(double X)
{
    if (std::isnan(X))
        return 0;
    const double rounded = std::nearbyint(X);
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

double RoundFrequency(double F, double Step, double Min, double Max)
{
    const double clamped = std::clamp(F, Min, Max);
    if (Step <= 0.0)
        return clamped;
    const double k = std::nearbyint((clamped - Min) / Step);
    return Min + k * Step;
}

std::int32_t ModelCount() { return 8; }

std::int32_t ModelToNumber(tModel Model) { return static_cast<std::int32_t>(Model) + 1; }

tModel NumberToModel(std::int32_t Number)
{
    if (Number >= 2 && Number <= ModelCount())
        return static_cast<tModel>(Number - 1);
    return mRadioTrack;
}

bool ModelNeedsPorts(std::int32_t Number)
{
    return Number == 1 || Number == 2 || Number == 7 || Number == 8;
}

std::int32_t VolumeLineToNumber(tVolumeLine Line) { return static_cast<std::int32_t>(Line); }

tVolumeLine NumberToVolumeLine(std::int32_t Number)
{
    if (Number >= vlNone && Number <= vlCd)
        return static_cast<tVolumeLine>(Number);
    return vlNative;
}

QString BandLetter(tBand Band) { return Band == bAM ? QStringLiteral("K") : QStringLiteral("M"); }

tBand LetterToBand(const QString &Text)
{
    return !Text.isEmpty() && Text.at(0).toUpper() == QLatin1Char('K') ? bAM : bFM;
}

int ComPortIndex(int ComNumber) { return ComNumber - 1; }

bool ComPortExists(int ComNumber)
{
    if (ComNumber < 1)
        return false;
    try {
        return korvalo::Hardware::comPortFree(ComNumber);
    } catch (...) {
        return false;
    }
}
