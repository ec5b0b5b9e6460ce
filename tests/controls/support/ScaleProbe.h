#pragma once

// Checks of a slider's scale labels as the user sees them: where the slider's
// style draws the thumb for a label's value (found through the slider's own
// style option, as QSlider paints itself), and whether the labels stand apart
// and centred under those places. The main window's, the organizer's and the
// presets editor's tests use it.

#include <QLabel>
#include <QList>
#include <QSlider>
#include <QString>
#include <QStyle>
#include <QStyleOptionSlider>

#include <cmath>
#include <functional>

/// The x of the thumb's centre, in Slider's coordinates, when Slider stands at Value, as the
/// style draws it: a twin slider of the same style, size and range is set to Value and asked
/// for its handle rectangle.
inline double HandleCentre(const QSlider &Slider, int Value)
{
    struct Twin : QSlider {
        using QSlider::initStyleOption;
        using QSlider::QSlider;
    };
    Twin twin(Slider.orientation());
    twin.setStyle(Slider.style());
    twin.setRange(Slider.minimum(), Slider.maximum());
    twin.setInvertedAppearance(Slider.invertedAppearance());
    twin.setTickPosition(Slider.tickPosition());
    twin.setLayoutDirection(Slider.layoutDirection());
    twin.resize(Slider.size());
    twin.setValue(Value);
    QStyleOptionSlider option;
    twin.initStyleOption(&option);
    const QRect handle = twin.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &twin);
    return handle.x() + handle.width() / 2.0;
}

/// What is wrong with Labels (shown, in ascending order) under Slider: a text cut off, two
/// labels touching, a label more than a pixel off the thumb's centre at its value (ValueOf
/// gives a label's slider value), a label outside its parent. Empty when nothing is.
inline QString ScaleFault(const QSlider &Slider, const QList<QLabel *> &Labels,
                          const std::function<int(const QLabel *)> &ValueOf)
{
    const QWidget *top = Slider.window();
    for (int i = 0; i < Labels.size(); ++i) {
        const QLabel *label = Labels[i];
        const QString name = label->text();
        if (label->fontMetrics().horizontalAdvance(name) > label->contentsRect().width())
            return name + QStringLiteral(" is cut off");
        if (!label->parentWidget()->rect().contains(label->geometry()))
            return name + QStringLiteral(" sticks out of its group");
        if (i > 0 && label->x() <= Labels[i - 1]->geometry().right() + 1)
            return Labels[i - 1]->text() + QStringLiteral(" touches ") + name;
        const double thumb = Slider.mapTo(top, QPoint(0, 0)).x() + HandleCentre(Slider, ValueOf(label));
        const double centre = label->mapTo(top, QPoint(0, 0)).x() + label->width() / 2.0;
        if (std::abs(centre - thumb) > 1.0)
            return name + QStringLiteral(" stands %1 px off its thumb position").arg(centre - thumb);
    }
    return {};
}

/// A label's value on a frequency slider in kHz: AM labels name kHz, FM labels MHz.
inline int KHzOfLabel(const QLabel *Label, bool AM)
{
    return Label->text().toInt() * (AM ? 1 : 1000);
}
