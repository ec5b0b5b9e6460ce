/*
 * Paints a banded gradient over the whole widget, then, when a caption is set, draws it in the
 * widget's own bold font. Changes to colours, direction, font, caption and text position go
 * through redraw. AutoSize and NumberOfColors only schedule an update. Each paint calls
 * renderGradient again with the current size and settings, and counts itself in m_paintCount.
 */
#include "controls/TNetGradient.h"

#include <QPaintEvent>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

TNetGradient::TNetGradient(QWidget *parent)
    : QWidget(parent)
    , m_endColor(palette().color(QPalette::Button))
    , m_font(font())
{
    m_font.setBold(true);
    // Every attribute its own: painted, the font does not take the widget's.
    m_font.setResolveMask(QFont::AllPropertiesResolved);
    resize(sizeHint());
}

void TNetGradient::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    update();
}

void TNetGradient::setBeginColor(const QColor &color)
{
    m_beginColor = color;
    redraw();
}

void TNetGradient::setEndColor(const QColor &color)
{
    m_endColor = color;
    redraw();
}

void TNetGradient::setFillDirection(TFillDirection direction)
{
    if (direction == m_direction)
        return;
    m_direction = direction;
    redraw();
}

void TNetGradient::setNumberOfColors(int count)
{
    // Counts outside the range are clamped, not refused: 0 becomes 1 and 300 becomes 255.
    m_numberOfColors = std::clamp(count, 1, 255);
    update();
}

void TNetGradient::setCaptionFont(const QFont &font)
{
    if (font == m_font)
        return;
    m_font = font;
    // Marked fully resolved again, as at construction, since the copied font brings its own mask.
    m_font.setResolveMask(QFont::AllPropertiesResolved);
    redraw();
}

void TNetGradient::setCaption(const QString &caption)
{
    m_caption = caption;
    redraw();
}

void TNetGradient::setTextTop(int top)
{
    m_textTop = top;
    redraw();
}

void TNetGradient::setTextLeft(int left)
{
    m_textLeft = left;
    redraw();
}

QSize TNetGradient::sizeHint() const { return {400, 25}; }

// Colour and caption changes show at once rather than on the next event loop turn.
void TNetGradient::redraw()
{
    if (isVisible())
        repaint();
}

void TNetGradient::paintEvent(QPaintEvent *)
{
    ++m_paintCount;
    QPainter painter(this);
    const QImage bands = renderGradient(size(), m_beginColor, m_endColor, m_direction, m_numberOfColors);
    if (!bands.isNull())
        painter.drawImage(QPoint(0, 0), bands);
    if (m_caption.isEmpty())
        return;
    painter.setFont(m_font);
    painter.setPen(palette().color(QPalette::WindowText));
    // The caption's position is its top-left corner, not its baseline; no background behind it.
    const QFontMetrics metrics(m_font, this);
    // One line of the caption: as wide as its advance plus one pixel, and as tall as the font.
    const QRect area(m_textLeft, m_textTop, metrics.horizontalAdvance(m_caption) + 1, metrics.height());
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_caption);
}
