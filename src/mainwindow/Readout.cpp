#include "mainwindow/Readout.h"

#include "radio/RadioUnits.h"

ReadoutDigits ReadoutFor(double Frequency, double BandMin, double BandMax)
{
    // The separator is fixed here so that the digits never depend on the locale.
    const QString text = FrequencyText(Frequency, BandMin, BandMax, u'.');
    QString chars = text.left(3) + text.mid(4, 3);
    for (int i = 0; i < 3 && chars[i] == u'0'; ++i)
        chars[i] = u' ';

    ReadoutDigits result;
    for (int i = 0; i < 6; ++i)
        result.Digits[i] = chars[i];
    result.Point = chars[2] != u' ';
    return result;
}
