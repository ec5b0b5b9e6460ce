#pragma once

#include <QRect>
#include <QSlider>

/// The main window's frequency slider: a value change repaints it only when
/// the handle lands on other pixels. A seek moves the value every step, in
/// steps far smaller than a pixel of the handle's travel (840 of them over
/// some 300 pixels on a 25 kHz card, 4200 on a 5 kHz one), and a repaint of
/// the slider repaints the group box and the window behind it as well.
class FrequencySlider : public QSlider
{
    Q_OBJECT

public:
    explicit FrequencySlider(QWidget *parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRect handleRect() const;

    /// Where the last paint drew the handle (null before the first).
    QRect fPaintedHandle;
};
