#pragma once

#include "data/zAction.h"

#include <QPixmap>
#include <QStyledItemDelegate>

/// The 16-pixel icon of an action kind, drawn in code; the palette and the timetable show it.
QPixmap ActionIcon(tActionKind Kind);

/// Draws one row of the script editor's palette or timetable: the filled rectangle, the kind's
/// icon at (5, 2), the caption, and on the timetable the time in a column after the widest
/// caption. The kind comes from KindRole and the time text from TimeRole.
class ScriptRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int KindRole = Qt::UserRole;
    static constexpr int TimeRole = Qt::UserRole + 1;

    /// CaptionLeft is 27 on the palette and 25 on the timetable.
    explicit ScriptRowDelegate(int CaptionLeft, QObject *parent = nullptr);

    void paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override;
    QSize sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const override;

private:
    int fCaptionLeft;
};
