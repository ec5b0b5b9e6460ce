#include "mainwindow/BandScale.h"

#include "radio/RadioUnits.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int DesignBaseWidth = 623;

// count labels from first in steps of step (kHz on AM, MHz on FM), pitch design units apart.
void PlaceLabels(BandDisplay &display, int count, int first, int step, int pitch, int designWidth)
{
    for (int i = 0; i < count; ++i) {
        ScaleLabel &label = display.Labels[static_cast<std::size_t>(i)];
        label.Text = QString::number(first + step * i);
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
        PlaceLabels(display, 12, 531, 99, 24, DesignWidth);
        return display;
    }
    display.BandLabel = QStringLiteral("FM");
    display.UnitLabel = QStringLiteral("MHz");
    display.JumpLeft = ScaledX(196, DesignWidth);
    display.FMControls = true;
    if (JapaneseFM)
        PlaceLabels(display, 6, 76, 3, 53, DesignWidth);
    else
        PlaceLabels(display, 8, 87, 3, 38, DesignWidth);
    return display;
}

SliderRange FrequencySliderRange(tBand Band, double BandMin, double BandMax, double AMStep)
{
    SliderRange range;
    range.Minimum = RoundHalfToEven(BandMin * 1000.0);
    range.Maximum = RoundHalfToEven(BandMax * 1000.0);
    range.Increment = Band == bAM ? RoundHalfToEven(AMStep * 1000.0) : 1000;
    return range;
}

namespace {

int VisibleLabelCount(const BandDisplay &Display)
{
    return int(std::count_if(Display.Labels.begin(), Display.Labels.end(),
                             [](const ScaleLabel &l) { return l.Visible; }));
}

// The centres of the two end labels, moved in so that labels Width wide stay inside the area.
std::pair<int, int> LabelEnds(int First, int Last, int Width, int AreaWidth)
{
    return {std::max(First, Width / 2), std::min(Last, AreaWidth - (Width - Width / 2))};
}

} // namespace

int ScaleLabelPitch(const BandDisplay &Display, int First, int Last, int Width, int AreaWidth)
{
    const int count = VisibleLabelCount(Display);
    const auto [first, last] = LabelEnds(First, Last, Width, AreaWidth);
    return count < 2 ? 0 : (last - first) / (count - 1);
}

void SpreadScaleLabels(BandDisplay &Display, int First, int Last, int Width, int AreaWidth)
{
    const int count = VisibleLabelCount(Display);
    const auto [first, last] = LabelEnds(First, Last, Width, AreaWidth);
    int i = 0;
    for (ScaleLabel &label : Display.Labels) {
        if (!label.Visible)
            continue;
        const int centre = count < 2 ? first : first + (last - first) * i / (count - 1);
        label.Width = Width;
        label.Left = centre - Width / 2;
        ++i;
    }
}
