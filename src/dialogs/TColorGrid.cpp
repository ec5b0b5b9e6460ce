/*
 * Paints the sixteen ColourOfIndex colours in a four-column grid and turns mouse clicks into new
 * foreground or background numbers. Setting a number from code repaints only when it really
 * changes, while a click also emits changed().
 */
#include "dialogs/TColorGrid.h"

#include "resources/PanelColours.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int Columns = 4;
constexpr int Cells = 16;
constexpr int CellSize = 22;

bool isColourNumber(int index)
{
    return index >= 0 && index < Cells;
}

} // namespace

TColorGrid::TColorGrid(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TColorGrid::setForegroundIndex(int index)
{
    if (isColourNumber(index) && index != m_foreground) {
        m_foreground = index;
        update();
    }
}

void TColorGrid::setBackgroundIndex(int index)
{
    if (isColourNumber(index) && index != m_background) {
        m_background = index;
        update();
    }
}

void TColorGrid::setBackgroundEnabled(bool on)
{
    m_backgroundEnabled = on;
    update();
}

QRect TColorGrid::cellRect(int index) const
{
    // Cells run row by row: colour 5 lies in column 1 and row 1, so its cell starts at (22, 22).
    return QRect((index % Columns) * CellSize, (index / Columns) * CellSize, CellSize, CellSize);
}

QSize TColorGrid::sizeHint() const
{
    // 4*22+1 = 89 pixels each way; the extra pixel holds the right and bottom border lines that
    // drawRect adds beyond each cell's size.
    return QSize(Columns * CellSize + 1, Cells / Columns * CellSize + 1);
}

int TColorGrid::cellAt(const QPoint &at) const
{
    // Points outside every cell answer -1, such as x = 88, which lies just past cell 3's span of
    // 66..87.
    for (int i = 0; i < Cells; ++i)
        if (cellRect(i).contains(at))
            return i;
    return -1;
}

void TColorGrid::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QFont bold = font();
    bold.setBold(true);
    bold.setPixelSize(9);
    p.setFont(bold);
    for (int i = 0; i < Cells; ++i) {
        const QRect r = cellRect(i);
        const QColor colour = ColourOfIndex(i);
        p.fillRect(r, colour);
        p.setPen(Qt::gray);
        p.drawRect(r);
        QString mark;
        if (i == m_foreground)
            mark = QStringLiteral("FG");
        // A cell that is both foreground and background reads "FB"; with the background choice
        // off, only "FG" can show.
        if (m_backgroundEnabled && i == m_background)
            mark = mark.isEmpty() ? QStringLiteral("BG") : QStringLiteral("FB");
        if (!mark.isEmpty()) {
            // The mark's colour follows the cell's lightness, so it stays readable on both light
            // and dark cells.
            p.setPen(colour.lightness() > 128 ? Qt::black : Qt::white);
            p.drawText(r, Qt::AlignCenter, mark);
        }
    }
}

void TColorGrid::mousePressEvent(QMouseEvent *event)
{
    const int cell = cellAt(event->position().toPoint());
    if (cell < 0)
        return;
    // Clicking the cell already chosen, or right-clicking while the background choice is off,
    // changes nothing and emits no signal.
    if (event->button() == Qt::LeftButton && cell != m_foreground) {
        m_foreground = cell;
    } else if (event->button() == Qt::RightButton && m_backgroundEnabled && cell != m_background) {
        m_background = cell;
    } else {
        return;
    }
    update();
    emit changed();
}
