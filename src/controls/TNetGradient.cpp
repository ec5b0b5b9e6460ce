#include "controls/TNetGradient.h"

#include <QPaintEvent>
#include <QPainter>

TNetGradient::TNetGradient(QWidget *parent)
    : QWidget(parent)
    , m_endColor(palette().color(QPalette::Button))
{
    resize(400, 25);
}

void TNetGradient::setAutoSize(bool autoSize) { m_autoSize = autoSize; }
void TNetGradient::setBeginColor(const QColor &color) { m_beginColor = color; redraw(); }
void TNetGradient::setEndColor(const QColor &color) { m_endColor = color; redraw(); }
void TNetGradient::setFillDirection(TFillDirection direction) { m_direction = direction; redraw(); }
void TNetGradient::setNumberOfColors(int count) { m_numberOfColors = count; update(); }
void TNetGradient::setCaption(const QString &caption) { m_caption = caption; redraw(); }
void TNetGradient::setTextTop(int top) { m_textTop = top; redraw(); }
void TNetGradient::setTextLeft(int left) { m_textLeft = left; redraw(); }

QSize TNetGradient::sizeHint() const { return {400, 25}; }

void TNetGradient::paintEvent(QPaintEvent *) {}

void TNetGradient::redraw() { update(); }
