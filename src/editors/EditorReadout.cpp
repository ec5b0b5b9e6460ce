/*
 * Holds the editors' shared readout styling and the tuner scale. Two fixed label tables, AM in kHz
 * and FM in MHz, back the scale functions, which check the index against the table size before
 * reading it. EditorScaleValue parses a label and multiplies FM values by 1000 so that both bands
 * come out in kHz.
 */
#include "editors/EditorReadout.h"

#include "controls/TDisplay.h"

#include <iterator>

namespace {

const char *const AMScale[] = {"531", "630", "729", "828", "927", "1026", "1125", "1224", "1323", "1422", "1521", "1620"};
const char *const FMScale[] = {"76", "80", "84", "88", "92", "96", "100", "104", "108"};

} // namespace

void StyleEditorReadout(std::initializer_list<TDisplay *> Digits)
{
    for (TDisplay *d : Digits) {
        d->setDigitStyle(TDigitStyle::ds5x7Dot);
        d->setSegWidth(5);
        d->setBackColor(Qt::black);
        d->setOffColor(Qt::black);
        // Back, off and pen-off colours are all black, so unlit dots blend into the panel.
        d->setPenOffColor(Qt::black);
    }
}

QColor EditorDigitColour(bool OutOfRange) { return OutOfRange ? QColor(255, 0, 0) : QColor(0, 255, 255); }

int EditorScaleCount(bool AM) { return AM ? int(std::size(AMScale)) : int(std::size(FMScale)); }

QString EditorScaleLabel(bool AM, int I)
{
    if (I < 0 || I >= EditorScaleCount(AM))
        return {};
    return QString::fromLatin1(AM ? AMScale[I] : FMScale[I]);
}

int EditorScaleValue(bool AM, int I)
{
    if (I < 0 || I >= EditorScaleCount(AM))
        return 0;
    const int value = EditorScaleLabel(AM, I).toInt();
    // Example: FM label 2 is "84", which gives 84000; AM label 0 stays 531.
    return AM ? value : value * 1000;
}
