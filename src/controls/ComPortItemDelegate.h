#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

class QPainter;

/// Draws one row of the serial-port list: the row filled with the list's brush, the connector
/// picture at its top-left corner, the port's name 5 pixels right of the picture.
void drawComPortRow(QPainter &painter, const QRect &row, const QPixmap &picture,
                    const QString &text, const QBrush &fill, const QColor &textColor);

/// The item delegate of the serial-port list's drop-down rows, fixed at the list's row height.
class ComPortItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    ComPortItemDelegate(QPixmap picture, int rowHeight, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QPixmap m_picture;
    int m_rowHeight;
};
