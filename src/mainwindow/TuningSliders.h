#pragma once

#include "mainwindow/BandScale.h"

#include <QObject>
#include <QString>


class QSlider;
class TuningController;
class VolumeController;

/// Ties the main window's frequency, step and volume sliders to the
/// controllers: a move by the user runs the controller's handler (a thumb
/// drag tunes quietly, its release reads the signal), while every setting
/// made from code is made with the handlers detached, so that showing the
/// tuned frequency never tunes again. The main window's view methods for the
/// sliders forward here.
class TuningSliders : public QObject
{
    Q_OBJECT

public:
    /// The handlers run guarded (ExceptionGuard): no error crosses the event loop.
    TuningSliders(QSlider &Frequency, QSlider &Step, QSlider &Volume, TuningController &Tuning,
                  VolumeController &Volumes, QObject *Parent = nullptr);

    void setFrequency(int Value, const QString &Hint);
    void setFrequencyRange(const SliderRange &Range);
    /// sStep: minimum 1, the given maximum and value.
    void setStep(int Maximum, int Value);
    void setVolume(int Maximum, int Increment, int Value, const QString &Hint);

private:
    QSlider &fFrequency;
    QSlider &fStep;
    QSlider &fVolume;
};
