/*
 * Draws the group box in horizontal strips of at most BandRows rows, each strip a full style draw
 * clipped to its part of the dirty rectangle.
 */
#include "controls/TGroupBox.h"

#include <QPaintEvent>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

#include <algorithm>

TGroupBox::TGroupBox(QWidget *parent) : QGroupBox(parent) {}

void TGroupBox::paintEvent(QPaintEvent *event)
{
    // As QGroupBox paints itself, one band of rows at a time.
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect dirty = event->rect();
    for (int top = dirty.top(); top <= dirty.bottom(); top += BandRows) {
        // Saving and restoring scopes each band's clip, so the next band's intersect clip does not
        // shrink to nothing.
        painter.save();
        painter.setClipRect(QRect(dirty.left(), top, dirty.width(), std::min(BandRows, dirty.bottom() + 1 - top)),
                            Qt::IntersectClip);
        painter.drawComplexControl(QStyle::CC_GroupBox, option);
        painter.restore();
    }
}
