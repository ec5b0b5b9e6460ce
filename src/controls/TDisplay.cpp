#include "controls/TDisplay.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

/// The characters a digit keeps drawn: the ten figures, the blank and a few letters.
constexpr qsizetype MaxKeptBitmaps = 16;

} // namespace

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
    scheduleRepaint(false);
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
    scheduleRepaint();
}

void TDisplay::setSegWidth(int width)
{
    if (width == m_look.segWidth)
        return;
    m_look.segWidth = width;
    recalcGeometry();
    scheduleRepaint();
}

void TDisplay::setMargin(int margin)
{
    if (margin == m_look.margin)
        return;
    m_look.margin = margin;
    recalcGeometry();
    scheduleRepaint();
}

void TDisplay::setDigitStyle(TDigitStyle style)
{
    if (style == m_look.style)
        return;
    m_look.style = style;
    recalcGeometry();
    scheduleRepaint();
}

void TDisplay::recalcGeometry()
{
    m_geometry = calcDigitGeometry(size(), m_look.style, m_look.segWidth, m_look.margin);
    m_geometrySize = size();
    ++m_geometryCount;
}

// The readout changes many times a second while sliding or scanning, six digits at a time: each
// change only marks the digit, and the window paints every marked digit together on the next
// turn of the event loop, in one pass and one flush.
void TDisplay::scheduleRepaint(bool LookChanged)
{
    if (LookChanged)
        m_bitmaps.clear();
    if (isVisible())
        update();
}

QSize TDisplay::sizeHint() const { return {120, 200}; }

void TDisplay::paintEvent(QPaintEvent *)
{
    if (size() != m_geometrySize) {
        recalcGeometry();
        m_bitmaps.clear();
    }
    ++m_paintCount;
    // An exposure or a neighbour's repaint draws the same digit again, and a seek or a slide
    // brings the same few characters back on every digit: each is drawn once.
    auto kept = m_bitmaps.constFind(m_digit.unicode());
    if (kept == m_bitmaps.constEnd()) {
        // Bounded: a row of text through one digit would keep them all.
        if (m_bitmaps.size() >= MaxKeptBitmaps)
            m_bitmaps.clear();
        kept = m_bitmaps.insert(m_digit.unicode(), renderDigitBitmap(size(), m_geometry, m_look, m_digit.unicode()));
        ++m_renderCount;
    }
    if (kept->isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(1, 1), *kept);
}
