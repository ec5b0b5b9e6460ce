/*
 * Connects the three sliders' change signals to the tuning and volume controllers, and sets the
 * sliders from code with their signals blocked. A frequency change passes along whether the thumb
 * is held, and releasing the thumb ends the slide. Step and volume changes go straight to their
 * handlers. Every handler runs inside Guarded. Tuning and Volumes are captured by reference, so
 * they must outlive this object.
 */
#include "mainwindow/TuningSliders.h"

#include "controls/ExceptionGuard.h"
#include "mainwindow/TuningController.h"
#include "mainwindow/VolumeController.h"

#include <QSignalBlocker>
#include <QSlider>

TuningSliders::TuningSliders(QSlider &Frequency, QSlider &Step, QSlider &Volume, TuningController &Tuning,
                             VolumeController &Volumes, QObject *Parent)
    : QObject(Parent), fFrequency(Frequency), fStep(Step), fVolume(Volume)
{
    connect(&fFrequency, &QSlider::valueChanged, this, [this, &Tuning](int value) {
        // isSliderDown() tells a thumb drag apart from a click or key press, so the controller can
        // tune quietly while dragging.
        Guarded([&] { Tuning.sFrequencyChange(value, fFrequency.isSliderDown()); });
    });
    connect(&fFrequency, &QSlider::sliderReleased, this, [&Tuning] { Guarded([&] { Tuning.EndSliding(); }); });
    connect(&fStep, &QSlider::valueChanged, this,
            [&Tuning](int value) { Guarded([&] { Tuning.sStepChange(value); }); });
    connect(&fVolume, &QSlider::valueChanged, this,
            [&Volumes](int value) { Guarded([&] { Volumes.sVolumeChange(value); }); });
}

void TuningSliders::setFrequency(int Value, const QString &Hint)
{
    // The blocker lasts for the whole scope; without it valueChanged would call sFrequencyChange
    // and tune the card again.
    const QSignalBlocker blocker(fFrequency);
    fFrequency.setValue(Value);
    fFrequency.setToolTip(Hint);
}

void TuningSliders::setFrequencyRange(const SliderRange &Range)
{
    const QSignalBlocker blocker(fFrequency);
    fFrequency.setRange(Range.Minimum, Range.Maximum);
    fFrequency.setSingleStep(Range.Increment);
    fFrequency.setPageStep(Range.Increment);
}

void TuningSliders::setStep(int Maximum, int Value)
{
    const QSignalBlocker blocker(fStep);
    // The range is set before the value so the value is clamped to the new range: with old maximum
    // 5, new maximum 10 and value 8, the reverse order would clamp 8 to 5.
    fStep.setRange(1, Maximum);
    fStep.setValue(Value);
}

void TuningSliders::setVolume(int Maximum, int Increment, int Value, const QString &Hint)
{
    const QSignalBlocker blocker(fVolume);
    // The range comes first here too, so Value is clamped against the new maximum.
    fVolume.setRange(0, Maximum);
    fVolume.setSingleStep(Increment);
    fVolume.setPageStep(Increment);
    fVolume.setValue(Value);
    fVolume.setToolTip(Hint);
}
