#pragma once

#include "editors/ScannerPlot.h"

#include <QPixmap>
#include <QWidget>

#include <functional>

class QLabel;

/// The scanner's black spectrum box: its frame cached in a pixmap and the
/// samples' bars over it, the frequency under the mouse in LFreq, and a press
/// on the plot reported with the frequency there.
class ScannerPlotBox : public QWidget
{
    Q_OBJECT

public:
    explicit ScannerPlotBox(QWidget *Parent = nullptr);

    /// Fixes the geometry (the box's size now), the legend, the grid that
    /// the mouse snaps to and the samples drawn.
    void Setup(const SpectrumGeometry &Geometry, const SpectrumLegend &Legend, double GridStep,
               double GridMin, double GridMax, const std::vector<tScanSample> *Samples);
    const SpectrumGeometry &Geometry() const { return fGeometry; }
    std::optional<double> FrequencyAt(QPoint P) const;
    /// A sample was appended to the samples: repaints its bar alone (nothing
    /// for a sample that heard no station).
    void SampleAdded();

signals:
    /// Frequency is the snapped frequency under the mouse, Column its pixel column.
    void PlotPressed(double Frequency, int Column);

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void leaveEvent(QEvent *Event) override;

private:
    SpectrumGeometry fGeometry;
    SpectrumLegend fLegend;
    double fGridStep = 0.05, fGridMin = 87.0, fGridMax = 108.0;
    const std::vector<tScanSample> *fSamples = nullptr;
    QPixmap fFrame;
    QLabel *fFreq;
};
