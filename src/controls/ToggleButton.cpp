/*
 * A checkable QPushButton that draws its checked state itself: a sunken bevel, a dithered face and
 * a caption shifted by one pixel.
 */
#include "controls/ToggleButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

ToggleButton::ToggleButton(QWidget *parent) : QPushButton(parent) { setCheckable(true); }

void ToggleButton::paintEvent(QPaintEvent *event)
{
    if (!isChecked()) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.state |= QStyle::State_Sunken | QStyle::State_On;
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    // The face inside the frame, checkered in the dark shade over the button colour.
    const QRect face = option.rect.adjusted(2, 2, -2, -2);
    // The solid fill goes first because Dense4Pattern sets only some pixels, and the pixels it
    // skips must show the button colour, not the bevel under it.
    painter.fillRect(face, option.palette.color(QPalette::Button));
    painter.fillRect(face, QBrush(option.palette.color(QPalette::Mid), Qt::Dense4Pattern));
    option.rect.translate(1, 1);
    painter.drawControl(QStyle::CE_PushButtonLabel, option);
}
