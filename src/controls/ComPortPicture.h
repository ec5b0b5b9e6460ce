#pragma once

#include <QImage>
#include <QPixmap>

/// The "COMPORT" picture: a small nine-pin serial connector on a background colour that its
/// bottom-left pixel holds, 22 by 13 pixels.
QImage comPortBitmap();

/// The bitmap with every pixel of the colour of its bottom-left pixel made transparent, so
/// whatever lies beneath shows through there.
QPixmap withBottomLeftTransparent(const QImage &bitmap);
