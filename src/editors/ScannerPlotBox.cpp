/*
 * Provides a widget for the spectrum box. Setup renders the frame once into a pixmap and keeps a
 * pointer to the samples vector, which is not owned and must stay alive while the box paints.
 * After each appended sample, SampleAdded invalidates only that bar's rectangle, and paintEvent
 * redraws just the damaged area from the pixmap plus the bars whose columns fall inside it. Mouse
 * moves show the snapped frequency in the LFreq label, and presses on the plot emit PlotPressed.
 */
#include "editors/ScannerPlotBox.h"

#include "data/NumberText.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

ScannerPlotBox::ScannerPlotBox(QWidget *Parent) : QWidget(Parent), fFreq(new QLabel(this))
{
    // Tracking makes moves without a pressed button reach mouseMoveEvent, so the label follows the
    // mouse.
    setMouseTracking(true);
    // paintEvent fills every part of the area it is asked to paint, so Qt need not erase the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    fFreq->setObjectName(QStringLiteral("LFreq"));
    fFreq->setTextFormat(Qt::PlainText);
    // Without this, the label at the top right would take the moves and presses over that part of
    // the plot.
    fFreq->setAttribute(Qt::WA_TransparentForMouseEvents);
    fFreq->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    fFreq->setAlignment(Qt::AlignRight | Qt::AlignTop);
    fFreq->hide();
}

void ScannerPlotBox::Setup(const SpectrumGeometry &Geometry, const SpectrumLegend &Legend,
                               double GridStep, double GridMin, double GridMax,
                               const std::vector<tScanSample> *Samples)
{
    fGeometry = Geometry;
    fLegend = Legend;
    fGridStep = GridStep;
    fGridMin = GridMin;
    fGridMax = GridMax;
    fSamples = Samples;
    // The pixmap has the geometry's pixel size as of Setup. Any part of the widget outside it is
    // painted plain black.
    fFrame = QPixmap(fGeometry.Width, fGeometry.Height);
    QPainter painter(&fFrame);
    DrawSpectrumAxes(painter, fGeometry, fLegend);
    // The label is 80 design units wide, 10 units in from the right edge, and sits in the caption
    // row.
    const int labelWidth = fGeometry.ScaleX(80);
    fFreq->setGeometry(fGeometry.Width - labelWidth - fGeometry.ScaleX(10), fGeometry.ScaleY(2), labelWidth,
                       fGeometry.ScaleY(14));
    update();
}

std::optional<double> ScannerPlotBox::FrequencyAt(QPoint P) const
{
    return fGeometry.FrequencyAt(P.x(), P.y(), fGridStep, fGridMin, fGridMax);
}

void ScannerPlotBox::SampleAdded()
{
    // Nothing is drawn before Setup or while the vector is empty.
    if (fSamples && !fSamples->empty()) {
        const QRect bar = SpectrumSampleRect(fGeometry, fSamples->back());
        if (!bar.isEmpty())
            update(bar);
    }
}

void ScannerPlotBox::paintEvent(QPaintEvent *Event)
{
    // Only what was asked for: a scan step asks for one bar's column.
    const QRect area = Event->rect();
    QPainter painter(this);
    painter.fillRect(area, Qt::black);
    // Only the part of the cached frame that lies inside the damaged area is copied.
    const QRect frame = area & fFrame.rect();
    if (!frame.isEmpty())
        painter.drawPixmap(frame.topLeft(), fFrame, frame);
    if (!fSamples)
        return;
    // The samples run up the band, so their bars run left to right: the ones in the area's
    // columns follow each other.
    const auto first = std::partition_point(fSamples->begin(), fSamples->end(), [&](const tScanSample &S) {
        return fGeometry.BarX(S.Freq) < area.left();
    });
    for (auto s = first; s != fSamples->end() && fGeometry.BarX(s->Freq) <= area.right(); ++s)
        DrawSpectrumSample(painter, fGeometry, *s);
}

void ScannerPlotBox::mouseMoveEvent(QMouseEvent *Event)
{
    // The event position is fractional, so it is converted to an integer point for the grid
    // lookup.
    const auto f = FrequencyAt(Event->position().toPoint());
    if (f) {
        fFreq->setText(FormatFrequency(*f));
        fFreq->show();
    } else {
        fFreq->hide();
    }
}

void ScannerPlotBox::mousePressEvent(QMouseEvent *Event)
{
    const QPoint p = Event->position().toPoint();
    if (const auto f = FrequencyAt(p))
        emit PlotPressed(*f, p.x());
}

// The label is hidden when the mouse leaves, so no stale frequency stays on screen.
void ScannerPlotBox::leaveEvent(QEvent *) { fFreq->hide(); }
