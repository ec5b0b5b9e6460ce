#pragma once

#include "mainwindow/BandScale.h"

#include <QObject>
#include <QString>

#include <exception>
#include <functional>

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
    /// OnError receives whatever a handler throws (the window beeps), so that
    /// no error crosses the event loop.
    TuningSliders(QSlider &Frequency, QSlider &Step, QSlider &Volume, TuningController &Tuning,
                  VolumeController &Volumes, std::function<void(std::exception_ptr)> OnError,
                  QObject *Parent = nullptr);

    void setFrequency(int Value, const QString &Hint);
    void setFrequencyRange(const SliderRange &Range);
    /// sStep: minimum 1, the given maximum and value.
    void setStep(int Maximum, int Value);
    void setVolume(int Maximum, int Increment, int Value, const QString &Hint);

private:
    void Guarded(const std::function<void()> &Handler);

    QSlider &fFrequency;
    QSlider &fStep;
    QSlider &fVolume;
    std::function<void(std::exception_ptr)> fOnError;
};
