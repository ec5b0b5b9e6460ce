/*
 * Draws the action icons in code on 16 x 16 transparent pixmaps and provides the item delegate
 * that paints palette and timetable rows. The delegate reads the kind from KindRole, the caption
 * from DisplayRole and the time from TimeRole, and it builds the icon again on every paint. Rows
 * have a fixed height of 20 pixels.
 */
#include "editors/ScriptRowDelegate.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {

// The speaker body fills x 1..8, and the mute icons draw their marks to the right of it.
void DrawSpeaker(QPainter &P)
{
    QPainterPath Body;
    Body.moveTo(1, 6);
    Body.lineTo(4, 6);
    Body.lineTo(8, 2);
    Body.lineTo(8, 14);
    Body.lineTo(4, 10);
    Body.lineTo(1, 10);
    Body.closeSubpath();
    P.fillPath(Body, Qt::black);
}

} // namespace

QPixmap ActionIcon(tActionKind Kind)
{
    QPixmap Icon(16, 16);
    // Filling with transparent lets the row's background show around the strokes.
    Icon.fill(Qt::transparent);
    QPainter P(&Icon);
    P.setRenderHint(QPainter::Antialiasing);
    P.setPen(QPen(Qt::black, 1.5));
    switch (Kind) {
    case akMuteOn:
        DrawSpeaker(P);
        P.setPen(QPen(Qt::red, 1.5));
        P.drawLine(10, 5, 15, 11);
        P.drawLine(15, 5, 10, 11);
        break;
    case akMuteOff:
        DrawSpeaker(P);
        // Angles are in sixteenths of a degree, so each arc runs from -60 to +60 degrees and opens
        // to the right as a sound wave.
        P.drawArc(QRectF(6, 4, 6, 8), -60 * 16, 120 * 16);
        P.drawArc(QRectF(6, 1, 9, 14), -60 * 16, 120 * 16);
        break;
    case akBeep:
        P.setBrush(QColor(255, 200, 0));
        P.drawEllipse(QRectF(3, 2, 10, 10));
        P.drawLine(6, 14, 10, 14);
        break;
    case akVolume:
        P.setPen(Qt::NoPen);
        for (int I = 0; I < 4; ++I)
            P.fillRect(QRectF(1 + I * 4, 13 - I * 3, 3, 2 + I * 3), QColor(0, 128, 0));
        break;
    case akJumpTo:
        P.drawLine(2, 8, 13, 8);
        P.drawLine(9, 4, 13, 8);
        P.drawLine(9, 12, 13, 8);
        break;
    case akPreset:
        P.setBrush(QColor(0, 0, 160));
        P.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
        P.setPen(Qt::white);
        P.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("P"));
        break;
    case akOff:
        P.setPen(QPen(Qt::red, 2));
        // The arc starts at 120 degrees and spans 300, which leaves a gap at the top for the
        // vertical stroke.
        P.drawArc(QRectF(3, 3, 10, 10), 120 * 16, 300 * 16);
        P.drawLine(8, 1, 8, 7);
        break;
    // akNone gets an empty, fully transparent icon.
    case akNone:
        break;
    }
    return Icon;
}

ScriptRowDelegate::ScriptRowDelegate(int CaptionLeft, QObject *parent)
    : QStyledItemDelegate(parent)
    , fCaptionLeft(CaptionLeft)
{
}

void ScriptRowDelegate::paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const
{
    // Selected rows use the palette's highlight brush and highlighted text colour.
    const bool Selected = Option.state & QStyle::State_Selected;
    const QRect R = Option.rect;
    Painter->save();
    Painter->fillRect(R, Option.palette.brush(Selected ? QPalette::Highlight : QPalette::Base));
    Painter->setPen(Option.palette.color(Selected ? QPalette::HighlightedText : QPalette::Text));
    Painter->drawPixmap(R.left() + 5, R.top() + 2, ActionIcon(tActionKind(Index.data(KindRole).toInt())));
    const QFontMetrics Metrics(Option.font);
    // Caption and time share one baseline, 3 pixels below the top of the row.
    const int Baseline = R.top() + 3 + Metrics.ascent();
    Painter->drawText(R.left() + fCaptionLeft, Baseline, Index.data(Qt::DisplayRole).toString());
    const QString Time = Index.data(TimeRole).toString();
    // The time column starts 7 pixels after the width of "Mute off", so times line up whatever
    // each row's caption is. Rows without time text, such as palette rows, draw nothing here.
    if (!Time.isEmpty())
        Painter->drawText(R.left() + fCaptionLeft + Metrics.horizontalAdvance(QStringLiteral("Mute off")) + 7, Baseline,
                          Time);
    // Restoring the painter keeps the pen set for this row from leaking into the next one.
    Painter->restore();
}

QSize ScriptRowDelegate::sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const
{
    // Only the height is fixed; the width comes from the base delegate.
    return {QStyledItemDelegate::sizeHint(Option, Index).width(), 20};
}
