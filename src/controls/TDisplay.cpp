#include "controls/TDisplay.h"

#include <QPaintEvent>
#include <QPainter>

TDisplay::TDisplay(QWidget *parent)
    : QWidget(parent)
{
    resize(120, 200);
}

void TDisplay::setDigit(QChar digit) { if (digit != m_digit) { m_digit = digit; repaintNow(); } }
void TDisplay::setOnColor(const QColor &color) { setColor(m_look.onColor, color); }
void TDisplay::setOffColor(const QColor &color) { setColor(m_look.offColor, color); }
void TDisplay::setBackColor(const QColor &color) { setColor(m_look.backColor, color); }
void TDisplay::setPenOnColor(const QColor &color) { setColor(m_look.penOnColor, color); }
void TDisplay::setPenOffColor(const QColor &color) { setColor(m_look.penOffColor, color); }
void TDisplay::setSegWidth(int width) { m_look.segWidth = width; repaintNow(); }
void TDisplay::setMargin(int margin) { m_look.margin = margin; repaintNow(); }
void TDisplay::setDigitStyle(TDigitStyle style) { m_look.style = style; repaintNow(); }

void TDisplay::setColor(QColor &member, const QColor &color)
{
    if (member != color) {
        member = color;
        repaintNow();
    }
}

void TDisplay::repaintNow() { update(); }

QSize TDisplay::sizeHint() const { return {120, 200}; }

void TDisplay::paintEvent(QPaintEvent *) {}
