#include "controls/FrequencySlider.h"

#include <QStyle>
#include <QStyleOptionSlider>

FrequencySlider::FrequencySlider(QWidget *parent) : QSlider(parent) {}

void FrequencySlider::sliderChange(SliderChange change)
{
    // The style draws the groove and its highlight up to the handle from the
    // handle's place alone: a value that leaves the handle where the screen
    // shows it changes no pixel. (When a repaint is still due, it draws the
    // new value anyway.)
    if (change == SliderValueChange && !fPaintedHandle.isNull() && handleRect() == fPaintedHandle)
        return;
    QSlider::sliderChange(change);
}

void FrequencySlider::paintEvent(QPaintEvent *event)
{
    fPaintedHandle = handleRect();
    QSlider::paintEvent(event);
}

QRect FrequencySlider::handleRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}
