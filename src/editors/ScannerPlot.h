#pragma once

#include "editors/ScannerModel.h"

#include <QColor>

#include <optional>
#include <vector>

class QPainter;
class QRect;

/// Where the scanner's spectrum puts things: a box laid out in design units
/// of 515 x 90, converted once to the pixel size the box had when the window
/// was made. The plot runs from x = 10 (BandMin) to x = 505 (BandMax).
struct SpectrumGeometry {
    static constexpr int DesignWidth = 515;
    static constexpr int DesignHeight = 90;

    int Width = DesignWidth;
    int Height = DesignHeight;
    double BandMin = 87.0;
    double BandMax = 108.0;

    int ScaleX(double X) const;
    int ScaleY(double Y) const;
    /// Pixel column of the tick of BandMin rounded + I.
    int TickX(int I) const;
    /// Number of MHz ticks.
    int TickCount() const;
    /// Pixel column of a station bar at F.
    int BarX(double F) const;
    /// The frequency under pixel (X, Y), snapped to the grid Step on
    /// [GridMin, GridMax]; none outside the plot.
    std::optional<double> FrequencyAt(int X, int Y, double Step, double GridMin, double GridMax) const;
};

/// What the legend and the band caption show.
struct SpectrumLegend {
    bool AM = false;
    bool StereoIndicator = true;
};

inline const QColor SpectrumStereoColour{255, 0, 255};
inline const QColor SpectrumStationColour{255, 255, 0};

/// The spectrum's frame: black box, band caption, legend, top and base lines,
/// MHz ticks and labels. It does not depend on the samples, so the window
/// draws it once into a pixmap.
void DrawSpectrumAxes(QPainter &Painter, const SpectrumGeometry &Geometry, const SpectrumLegend &Legend);
/// The pixels of one sample's bar; empty for a sample that heard no station.
QRect SpectrumSampleRect(const SpectrumGeometry &Geometry, const tScanSample &Sample);
/// One sample's bar (nothing for a sample that heard no station).
void DrawSpectrumSample(QPainter &Painter, const SpectrumGeometry &Geometry, const tScanSample &Sample);
void DrawSpectrumSamples(QPainter &Painter, const SpectrumGeometry &Geometry,
                         const std::vector<tScanSample> &Samples);
