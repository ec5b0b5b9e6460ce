/*
 * Computes everything on the main window that depends on the band alone. This covers the scale
 * labels (text, kHz value and position), the Go button's position and whether the FM-only controls
 * show. Positions come from a 623-unit-wide design scaled to the loaded width. The frequency
 * slider's range is also computed here, in whole kHz.
 */
#include "mainwindow/BandScale.h"

#include "radio/RadioUnits.h"


namespace {

constexpr int DesignBaseWidth = 623;

// count labels from first in steps of step (kHz on AM, MHz on FM), pitch design units apart;
// kHz is 1 for labels in kHz and 1000 for labels in MHz.
void PlaceLabels(BandDisplay &display, int count, int first, int step, int kHz, int pitch, int designWidth)
{
    for (int i = 0; i < count; ++i) {
        ScaleLabel &label = display.Labels[static_cast<std::size_t>(i)];
        label.Text = QString::number(first + step * i);
        // Value is always in kHz: FM label 90 gives 90 * 1000 = 90000.
        label.Value = (first + step * i) * kHz;
        // The first label sits 3 design units in, and each further one is pitch units on; for
        // example, label 2 on AM is at 3 + 24 = 27 before scaling.
        label.Left = ScaledX(3 + pitch * i, designWidth);
        label.Visible = true;
    }
}

} // namespace

int ScaledX(int X, int DesignWidth)
{
    return RoundHalfToEven(static_cast<double>(X) * DesignWidth / DesignBaseWidth);
}

BandDisplay BandDisplayFor(tBand Band, bool JapaneseFM, int DesignWidth)
{
    BandDisplay display;
    display.Band = Band;
    if (Band == bAM) {
        display.BandLabel = QStringLiteral("AM");
        display.UnitLabel = QStringLiteral("kHz");
        display.JumpLeft = ScaledX(71, DesignWidth);
        display.FMControls = false;
        // Twelve AM labels: 531, 630, … up to 531 + 99 * 11 = 1620 kHz.
        PlaceLabels(display, 12, 531, 99, 1, 24, DesignWidth);
        return display;
    }
    display.BandLabel = QStringLiteral("FM");
    display.UnitLabel = QStringLiteral("MHz");
    display.JumpLeft = ScaledX(196, DesignWidth);
    display.FMControls = true;
    if (JapaneseFM)
        PlaceLabels(display, 6, 76, 3, 1000, 53, DesignWidth);
    else
        PlaceLabels(display, 8, 87, 3, 1000, 38, DesignWidth);
    return display;
}

SliderRange FrequencySliderRange(tBand Band, double BandMin, double BandMax, double AMStep)
{
    SliderRange range;
    // Bounds in MHz become whole kHz: 87.5 gives 87500, and 0.531 on AM gives 531.
    range.Minimum = RoundHalfToEven(BandMin * 1000.0);
    range.Maximum = RoundHalfToEven(BandMax * 1000.0);
    range.Increment = Band == bAM ? RoundHalfToEven(AMStep * 1000.0) : 1000;
    return range;
}
