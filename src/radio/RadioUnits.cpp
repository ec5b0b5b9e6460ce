#include "radio/RadioUnits.h"

#include "platform/Hardware.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdlib>

QChar SystemDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point == QStringLiteral(",") ? QLatin1Char(',') : QLatin1Char('.');
}

QString FrequencyText(double F, double Min, double Max, QChar DecimalSeparator)
{
    const double clamped = std::clamp(F, Min, Max);
    // Thousandths, halves away from zero as the text has always rounded.
    const long long thousandths = std::llround(clamped * 1000.0);
    const long long whole = std::llabs(thousandths) / 1000;
    const long long fraction = std::llabs(thousandths) % 1000;
    QString text = thousandths < 0 ? QStringLiteral("-") : QString();
    text += QString::number(whole).rightJustified(3, QLatin1Char('0'));
    text += DecimalSeparator;
    text += QString::number(fraction).rightJustified(3, QLatin1Char('0'));
    return text;
}

QString FrequencyText(double F, double Min, double Max)
{
    return FrequencyText(F, Min, Max, SystemDecimalSeparator());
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
