#include "controls/TDisplay.h"

#include <QPaintEvent>
#include <QPainter>

TDisplay::TDisplay(QWidget *parent)
    : QWidget(parent)
{
    resize(sizeHint());
}

void TDisplay::setDigit(QChar digit)
{
    if (digit == m_digit)
        return;
    m_digit = digit;
    repaintNow();
}

void TDisplay::setOnColor(const QColor &color) { setColor(m_look.onColor, color); }
void TDisplay::setOffColor(const QColor &color) { setColor(m_look.offColor, color); }
void TDisplay::setBackColor(const QColor &color) { setColor(m_look.backColor, color); }
void TDisplay::setPenOnColor(const QColor &color) { setColor(m_look.penOnColor, color); }
void TDisplay::setPenOffColor(const QColor &color) { setColor(m_look.penOffColor, color); }

void TDisplay::setColor(QColor &member, const QColor &color)
{
    if (member == color)
        return;
    member = color;
    repaintNow();
}

void TDisplay::setSegWidth(int width)
{
    if (width == m_look.segWidth)
        return;
    m_look.segWidth = width;
    recalcGeometry();
    repaintNow();
}

void TDisplay::setMargin(int margin)
{
    if (margin == m_look.margin)
        return;
    m_look.margin = margin;
    recalcGeometry();
    repaintNow();
}

void TDisplay::setDigitStyle(TDigitStyle style)
{
    if (style == m_look.style)
        return;
    m_look.style = style;
    recalcGeometry();
    repaintNow();
}

void TDisplay::recalcGeometry()
{
    m_geometry = calcDigitGeometry(size(), m_look.style, m_look.segWidth, m_look.margin);
    m_geometrySize = size();
    ++m_geometryCount;
}

// The readout changes many times a second while sliding or scanning; it is drawn at once so the
// digits never lag behind the slider.
void TDisplay::repaintNow()
{
    if (isVisible())
        repaint();
}

QSize TDisplay::sizeHint() const { return {120, 200}; }

void TDisplay::paintEvent(QPaintEvent *)
{
    if (size() != m_geometrySize)
        recalcGeometry();
    ++m_paintCount;
    const QImage bitmap = renderDigitBitmap(size(), m_geometry, m_look, m_digit.unicode());
    if (bitmap.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(1, 1), bitmap);
}
