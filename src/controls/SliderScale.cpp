#include "controls/SliderScale.h"

#include <QFontMetrics>
#include <QLabel>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>

namespace {

/// The option the slider paints itself with, its thumb at Value.
QStyleOptionSlider OptionAt(const QSlider &Slider, int Value)
{
    QStyleOptionSlider option;
    option.initFrom(&Slider);
    option.subControls = QStyle::SC_None;
    option.activeSubControls = QStyle::SC_None;
    option.orientation = Slider.orientation();
    option.minimum = Slider.minimum();
    option.maximum = Slider.maximum();
    option.tickPosition = Slider.tickPosition();
    option.tickInterval = Slider.tickInterval();
    option.singleStep = Slider.singleStep();
    option.pageStep = Slider.pageStep();
    option.upsideDown = Slider.orientation() == Qt::Horizontal
                            ? Slider.invertedAppearance() != (option.direction == Qt::RightToLeft)
                            : !Slider.invertedAppearance();
    option.sliderPosition = option.sliderValue = Value;
    if (Slider.orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    return option;
}

/// Where each label's left edge goes (in its parent) and how wide it is for Font.
struct Placement {
    std::vector<int> Left;
    std::vector<int> Width;
    int SmallestGap = 0;
};

Placement PlaceIn(const std::vector<SliderScale::Mark> &Marks, const std::vector<double> &Centres,
                  const QFont &Font, int AreaWidth)
{
    const QFontMetrics metrics(Font);
    Placement p;
    p.SmallestGap = AreaWidth;
    for (std::size_t i = 0; i < Marks.size(); ++i) {
        // One pixel either side of the text, so that it never touches the label's edge.
        const int width = metrics.horizontalAdvance(Marks[i].Label->text()) + 2;
        int left = int(std::lround(Centres[i] - width / 2.0));
        // A label that would stick out of its parent is moved in, whole.
        left = std::clamp(left, 0, std::max(0, AreaWidth - width));
        if (i > 0)
            p.SmallestGap = std::min(p.SmallestGap, left - (p.Left.back() + p.Width.back()));
        p.Left.push_back(left);
        p.Width.push_back(width);
    }
    return p;
}

} // namespace

double SliderScale::ThumbCentre(const QSlider &Slider, int Value)
{
    const QStyleOptionSlider option = OptionAt(Slider, Value);
    QStyle *style = Slider.style();
    const QRect groove = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, &Slider);
    const QRect handle = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &Slider);
    if (Slider.orientation() != Qt::Horizontal)
        return handle.x() + handle.width() / 2.0;
    // The thumb travels the groove less its own length; sliderPositionFromValue
    // gives its left edge as the style does when it paints it.
    const int span = std::max(0, groove.width() - handle.width());
    const int position = QStyle::sliderPositionFromValue(option.minimum, option.maximum, Value, span, option.upsideDown);
    return groove.x() + position + handle.width() / 2.0;
}

QFont SliderScale::Place(const QSlider &Slider, const std::vector<Mark> &Marks)
{
    if (Marks.empty())
        return Slider.font();
    QWidget *area = Marks.front().Label->parentWidget();
    QFont font = area ? area->font() : Slider.font();
    if (!area)
        return font;
    // The thumb's centres, taken from the slider into the labels' parent.
    const QWidget *top = Slider.window();
    const int offset = Slider.mapTo(top, QPoint(0, 0)).x() - area->mapTo(top, QPoint(0, 0)).x();
    std::vector<double> centres;
    centres.reserve(Marks.size());
    for (const Mark &m : Marks)
        centres.push_back(offset + ThumbCentre(Slider, m.Value));

    Placement placement;
    for (int pixels = std::max(MinPixelSize, QFontInfo(font).pixelSize()); ; --pixels) {
        font.setPixelSize(pixels);
        placement = PlaceIn(Marks, centres, font, area->width());
        if (pixels <= MinPixelSize || placement.SmallestGap >= MinGap)
            break;
    }
    for (std::size_t i = 0; i < Marks.size(); ++i) {
        QLabel *label = Marks[i].Label;
        label->setFont(font);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setGeometry(placement.Left[i], label->y(), placement.Width[i], label->height());
    }
    return font;
}
