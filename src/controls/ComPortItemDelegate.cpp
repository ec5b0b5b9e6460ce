/*
 * Paints and sizes the rows of a list. Each row is filled with the selection or base brush, the
 * stored picture is drawn at its top-left corner, and the item's display text follows TextGap
 * pixels to its right. The delegate keeps the picture and a fixed row height given at
 * construction. paint hands them to drawComPortRow, and sizeHint measures the same layout so that
 * the widths agree.
 */
#include "controls/ComPortItemDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int TextGap = 5;
}

void drawComPortRow(QPainter &painter, const QRect &row, const QPixmap &picture,
                    const QString &text, const QBrush &fill, const QColor &textColor)
{
    painter.fillRect(row, fill);
    painter.drawPixmap(row.topLeft(), picture);
    const QRect textArea(row.left() + picture.width() + TextGap, row.top(),
                         row.width() - picture.width() - TextGap, row.height());
    painter.setPen(textColor);
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

ComPortItemDelegate::ComPortItemDelegate(QPixmap picture, int rowHeight, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_picture(std::move(picture))
    , m_rowHeight(rowHeight)
{
}

void ComPortItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette &palette = option.palette;
    // The font and pen set below stay with this row alone: restore hands the view's painter back
    // as it was.
    painter->save();
    painter->setFont(option.font);
    drawComPortRow(*painter, option.rect, m_picture, index.data(Qt::DisplayRole).toString(),
                   selected ? palette.highlight() : palette.base(),
                   selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text));
    painter->restore();
}

QSize ComPortItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QFontMetrics metrics(option.font);
    // The painted layout plus 2 pixels: a 22-pixel picture and text 30 pixels wide ask for 22 + 5
    // + 30 + 2 = 59.
    const int width = m_picture.width() + TextGap
                      + metrics.horizontalAdvance(index.data(Qt::DisplayRole).toString()) + 2;
    // The height is the fixed row height, whatever the font.
    return {width, m_rowHeight};
}
