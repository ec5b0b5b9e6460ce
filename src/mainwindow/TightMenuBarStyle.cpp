/*
 * Narrows menu-bar headings by overriding two style queries and passing every other query on to
 * the wrapped style.
 */
#include "mainwindow/TightMenuBarStyle.h"

QSize TightMenuBarStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                          const QWidget *widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    // Each heading becomes its caption width plus ItemPadding on both sides: a 30-pixel caption
    // takes 38.
    if (type == CT_MenuBarItem && !size.isEmpty())
        result.setWidth(size.width() + 2 * ItemPadding);
    return result;
}

int TightMenuBarStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    if (metric == PM_MenuBarItemSpacing)
        return 0;
    if (metric == PM_MenuBarHMargin)
        return 1;
    return QProxyStyle::pixelMetric(metric, option, widget);
}
