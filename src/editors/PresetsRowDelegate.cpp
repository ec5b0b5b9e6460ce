/*
 * Paints each row of the presets list straight from the editor model, so after a model command a
 * repaint of the view is enough. Positions are written for a 400-wide list and scaled by S, and
 * every row gets the fixed height given at construction.
 */
#include "editors/PresetsRowDelegate.h"

#include "data/NumberText.h"
#include "editors/PresetsEditorModel.h"
#include "radio/RadioUnits.h"

#include <QPainter>

PresetsRowDelegate::PresetsRowDelegate(const PresetsEditorModel &Model, int ListWidth, int RowHeight, QObject *parent)
    : QStyledItemDelegate(parent), fModel(Model), fListWidth(std::max(1, ListWidth)), fRowHeight(std::max(1, RowHeight))
{
}

// Scales an x given for a 400-wide list to the real width, rounding half to even. At width 300, 33
// becomes 24.75 and then 25.
int PresetsRowDelegate::S(int X) const { return RoundHalfToEven(X * fListWidth / 400.0); }

QSize PresetsRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), fRowHeight};
}

void PresetsRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // List rows start at 0 and entries at 1.
    const int n = index.row() + 1;
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    // The background is filled first, because everything after it is drawn on top.
    painter->fillRect(r, selected ? option.palette.highlight() : option.palette.base());
    if (n == fModel.Current()) {
        painter->setPen(Qt::red);
        painter->setBrush(Qt::red);
        // The current preset's mark is a filled red circle inside the number column.
        painter->drawEllipse(QRect(QPoint(r.left() + S(4), r.top() + S(5)), QPoint(r.left() + S(11), r.top() + S(12))));
    }
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(10);
    painter->setFont(font);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
    // Two column rules separate the number, the frequency with its band, and the name.
    painter->drawLine(r.left() + S(33), r.top(), r.left() + S(33), r.bottom());
    painter->drawLine(r.left() + S(108), r.top(), r.left() + S(108), r.bottom());
    const int textTop = r.top() + S(2);
    auto at = [&](int X, const QString &Text) {
        painter->drawText(QRect(r.left() + S(X), textTop, r.width(), r.height()), Qt::AlignLeft | Qt::AlignTop, Text);
    };
    at(15, TwoDigits(n));
    const tFavorite &e = fModel.Entry(n);
    if (e.Used) {
        at(40, FormatFrequency(e.Freq));
        at(85, e.Band == bAM ? QStringLiteral("AM") : QStringLiteral("FM"));
        // The name's box runs from its column to the row's right edge, on a single line.
        painter->drawText(QRect(r.left() + S(115), textTop, r.right() - r.left() - S(115), r.height()),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, e.Name);
    }
    // A dotted line on the top edge of every row except the first separates the rows, with no line
    // above the list.
    if (n > 1) {
        QPen dotted = painter->pen();
        dotted.setStyle(Qt::DotLine);
        painter->setPen(dotted);
        painter->drawLine(r.left(), r.top(), r.right(), r.top());
    }
    painter->restore();
}
