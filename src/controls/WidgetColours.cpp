/*
 * Each function copies the widget's palette, changes one role and sets the copy back, so the other
 * roles keep their colours.
 */
#include "controls/WidgetColours.h"

#include <QPalette>
#include <QWidget>

void SetTextColour(QWidget *Widget, const QColor &Colour)
{
    QPalette palette = Widget->palette();
    palette.setColor(QPalette::WindowText, Colour);
    Widget->setPalette(palette);
}

void SetFillColour(QWidget *Widget, const QColor &Colour)
{
    QPalette palette = Widget->palette();
    palette.setColor(QPalette::Window, Colour);
    Widget->setPalette(palette);
}
