/*
 * Draws the scanner's spectrum with QPainter on a layout in design units of 515 x 90, which
 * SpectrumGeometry scales to the box's pixels with half-to-even rounding. DrawSpectrumAxes paints
 * the frame, which does not depend on the samples. SpectrumSampleRect works out the pixel column
 * of one sample's bar, and DrawSpectrumSample and DrawSpectrumSamples fill it, so a caller can
 * repaint a single bar by its rectangle. FrequencyAt reverses the horizontal mapping for the mouse
 * and then snaps the result with RoundFrequency.
 */
#include "editors/ScannerPlot.h"

#include "radio/RadioUnits.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>

#include <cmath>

namespace {

// The plot spans 495 design units horizontally, and BarX and TickX map BandMin..BandMax linearly
// onto it.
constexpr int PlotLeft = 10;
constexpr int PlotRight = 505;
constexpr int PlotWidth = PlotRight - PlotLeft;
// Vertical design positions of the caption row, the lines, the ticks and the labels. PlotMarginY
// is the strip at the top and at the bottom that FrequencyAt does not treat as plot.
constexpr int TopLineY = 18;
constexpr int BaseLineY = 70;
constexpr int TickBottomY = 75;
constexpr int LabelTopY = 76;
constexpr int TextTopY = 3;
constexpr int LegendLineY = 9;
constexpr int PlotMarginY = 20;

// Bold is used for the band caption and the legend, and regular for the tick labels.
QFont SpectrumFont(bool Bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(7);
    font.setBold(Bold);
    return font;
}

/// A one-pixel horizontal line from design x X1 to X2 (exclusive) at design y Y.
void HLine(QPainter &P, const SpectrumGeometry &G, int X1, int X2, int Y, const QColor &C)
{
    // The width is the difference of the two scaled ends, so lines that share an end meet after
    // rounding. At Width 1030 a line from 10 to 505 covers pixels 20 to 1009.
    P.fillRect(G.ScaleX(X1), G.ScaleY(Y), G.ScaleX(X2) - G.ScaleX(X1), 1, C);
}

/// Text with its top-left at pixel (X, design Y); answers its width in design units.
int Text(QPainter &P, const SpectrumGeometry &G, int X, int Y, const QString &S)
{
    const QFontMetrics metrics(P.font());
    // drawText places text by its baseline, so the ascent is added to put the top of the text at
    // Y.
    P.drawText(X, G.ScaleY(Y) + metrics.ascent(), S);
    // The width goes back to design units. At Width 1030 an advance of 40 pixels is 20 units.
    return RoundHalfToEven(metrics.horizontalAdvance(S) * double(SpectrumGeometry::DesignWidth) / G.Width);
}

void DrawLegend(QPainter &P, const SpectrumGeometry &G, const SpectrumLegend &L, int X)
{
    // Each entry is a label, a 2-unit gap and a 20-unit line in its colour. The captured X
    // advances past both, so the next entry follows.
    auto entry = [&](const QString &Label, const QColor &C) {
        X += Text(P, G, G.ScaleX(X), TextTopY, Label) + 2;
        HLine(P, G, X, X + 20, LegendLineY, C);
        X += 20;
    };
    if (L.StereoIndicator) {
        entry(QStringLiteral("Stereo"), SpectrumStereoColour);
        // An extra 20 units separate the Stereo entry from the Mono entry.
        X += 20;
        entry(QStringLiteral("Mono"), SpectrumStationColour);
    } else {
        entry(QStringLiteral("Tuned"), SpectrumStationColour);
    }
}

} // namespace

int SpectrumGeometry::ScaleX(double X) const { return RoundHalfToEven(X * Width / DesignWidth); }
int SpectrumGeometry::ScaleY(double Y) const { return RoundHalfToEven(Y * Height / DesignHeight); }

int SpectrumGeometry::TickCount() const
{
    // There is one tick per whole MHz including both ends: 87..108 gives 22.
    return RoundHalfToEven(BandMax) - RoundHalfToEven(BandMin) + 1;
}

int SpectrumGeometry::TickX(int I) const
{
    // Ticks are one MHz apart along the plot. For 87..108, 495 / 21 is about 23.57 units, so tick
    // 1 sits at 10 + 24 = 34 design units before scaling.
    return ScaleX(PlotLeft + RoundHalfToEven(I * double(PlotWidth) / (BandMax - BandMin)));
}

int SpectrumGeometry::BarX(double F) const
{
    // For F = 97.5 on 87..108: 495 * 10.5 / 21 = 247.5, which rounds half to even to 248, giving
    // design x 258.
    return ScaleX(PlotLeft + RoundHalfToEven(PlotWidth * (F - BandMin) / (BandMax - BandMin)));
}

std::optional<double> SpectrumGeometry::FrequencyAt(int X, int Y, double Step, double GridMin,
                                                    double GridMax) const
{
    const int left = ScaleX(PlotLeft);
    // The plot is treated as symmetric, from ScaleX(PlotLeft) to Width minus that. Points in the
    // top and bottom margins are outside it.
    if (X < left || X > Width - left || Y < ScaleY(PlotMarginY) || Y > Height - ScaleY(PlotMarginY))
        return std::nullopt;
    // This is linear over Width - 2 * left pixels, which is 495 at design size and matches
    // PlotWidth.
    const double f = BandMin + (X - left) * (BandMax - BandMin) / (Width - 2 * left);
    return RoundFrequency(f, Step, GridMin, GridMax);
}

void DrawSpectrumAxes(QPainter &P, const SpectrumGeometry &G, const SpectrumLegend &L)
{
    P.fillRect(0, 0, G.Width, G.Height, Qt::black);
    P.setPen(Qt::white);
    P.setFont(SpectrumFont(true));
    // Text answers the caption's width in design units. The legend then starts 30 units after
    // PlotLeft plus that width, which is 20 units after the caption ends.
    const int caption = Text(P, G, G.ScaleX(PlotLeft), TextTopY, L.AM ? QStringLiteral("AM") : QStringLiteral("FM"));
    HLine(P, G, PlotLeft, PlotRight, TopLineY, Qt::white);
    // The bold font is still set here, so the legend labels are bold too.
    DrawLegend(P, G, L, 30 + caption);
    P.setFont(SpectrumFont(false));
    HLine(P, G, PlotLeft, PlotRight, BaseLineY, Qt::white);
    const QFontMetrics metrics(P.font());
    const int tickTop = G.ScaleY(BaseLineY);
    for (int i = 0; i < G.TickCount(); ++i) {
        const int x = G.TickX(i);
        // Each tick is three pixels wide, centred on its column, and runs from the base line down
        // to TickBottomY.
        P.fillRect(x - 1, tickTop, 3, G.ScaleY(TickBottomY) - tickTop, Qt::white);
        // The labels count whole MHz from the rounded BandMin and are centred on their tick by
        // half their advance.
        const QString label = QString::number(RoundHalfToEven(G.BandMin) + i);
        P.drawText(x - metrics.horizontalAdvance(label) / 2, G.ScaleY(LabelTopY) + metrics.ascent(), label);
    }
}

QRect SpectrumSampleRect(const SpectrumGeometry &G, const tScanSample &S)
{
    if (S.Level == NoStationLevel)
        return {};
    // From just above the base line up to (Level + 1) * 13 + 20 design units
    // above the bottom, that height itself excluded: the top line for level 3.
    const int bottom = G.ScaleY(BaseLineY) - 1;
    // At design size, level 3 gives 90 - 72 = 18, the top line, so the bar runs from y 19 down to
    // y 69. The white lines themselves stay untouched.
    const int top = G.ScaleY(SpectrumGeometry::DesignHeight - ((S.Level + 1) * 13 + 20)) + 1;
    // Guards against a level so low that the bar would have no pixels left between the lines.
    if (bottom < top)
        return {};
    return {G.BarX(S.Freq), top, 1, bottom - top + 1};
}

void DrawSpectrumSample(QPainter &P, const SpectrumGeometry &G, const tScanSample &S)
{
    const QRect bar = SpectrumSampleRect(G, S);
    if (!bar.isEmpty())
        P.fillRect(bar, S.Stereo ? SpectrumStereoColour : SpectrumStationColour);
}

// Bars are filled in sample order, so a later sample in the same pixel column paints over an
// earlier one.
void DrawSpectrumSamples(QPainter &P, const SpectrumGeometry &G, const std::vector<tScanSample> &Samples)
{
    for (const tScanSample &s : Samples)
        DrawSpectrumSample(P, G, s);
}
