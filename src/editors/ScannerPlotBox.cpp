#include "editors/ScannerPlotBox.h"

#include "data/NumberText.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

ScannerPlotBox::ScannerPlotBox(QWidget *Parent) : QWidget(Parent), fFreq(new QLabel(this))
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    fFreq->setObjectName(QStringLiteral("LFreq"));
    fFreq->setTextFormat(Qt::PlainText);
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
    fFrame = QPixmap(fGeometry.Width, fGeometry.Height);
    QPainter painter(&fFrame);
    DrawSpectrumAxes(painter, fGeometry, fLegend);
    const int labelWidth = fGeometry.ScaleX(80);
    fFreq->setGeometry(fGeometry.Width - labelWidth - fGeometry.ScaleX(10), fGeometry.ScaleY(2), labelWidth,
                       fGeometry.ScaleY(14));
    update();
}

std::optional<double> ScannerPlotBox::FrequencyAt(QPoint P) const
{
    return fGeometry.FrequencyAt(P.x(), P.y(), fGridStep, fGridMin, fGridMax);
}

void ScannerPlotBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.drawPixmap(0, 0, fFrame);
    if (fSamples)
        DrawSpectrumSamples(painter, fGeometry, *fSamples);
}

void ScannerPlotBox::mouseMoveEvent(QMouseEvent *Event)
{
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

void ScannerPlotBox::leaveEvent(QEvent *) { fFreq->hide(); }
