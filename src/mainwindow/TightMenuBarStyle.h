#pragma once

#include <QProxyStyle>

/// The application's style with the main window's menu-bar headings set closer together, so
/// that all six ("File" to "Help") stay visible in the narrow layouts, whose width is fixed at
/// about 300 pixels; the style's own padding would push "Help" behind the extension button.
class TightMenuBarStyle final : public QProxyStyle
{
public:
    /// Horizontal padding of one heading on either side of its caption, in pixels.
    static constexpr int ItemPadding = 4;

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
};
