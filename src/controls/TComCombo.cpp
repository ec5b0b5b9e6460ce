#include "controls/TComCombo.h"

#include "controls/ComPortItemDelegate.h"
#include "controls/ComPortPicture.h"

#include <QAbstractItemView>
#include <QProxyStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>

namespace {
// A character cell of 15 pixels, as the rows.
constexpr int FontPixelSize = 12;

/// The application's style, except that the drop-down is a plain list under the box: styles
/// with a popup of their own (Fusion's, placed over the box) show every row at once and
/// ignore how many rows the box asks for.
class ListPopupStyle final : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
}

TComCombo::TComCombo(QWidget *parent)
    : QComboBox(parent)
    , m_picture(withBottomLeftTransparent(comPortBitmap()))
{
    QFont rowFont = font();
    rowFont.setPixelSize(FontPixelSize);
    setFont(rowFont);
    setItemDelegate(new ComPortItemDelegate(m_picture, RowHeight, this));
    auto *listStyle = new ListPopupStyle;
    listStyle->setParent(this);
    setStyle(listStyle);
}

QSize TComCombo::sizeHint() const
{
    const QSize base = QComboBox::sizeHint();
    return {base.width() + m_picture.width() + 5, std::max(base.height(), RowHeight + 4)};
}

QSize TComCombo::minimumSizeHint() const
{
    const QSize base = QComboBox::minimumSizeHint();
    return {base.width() + m_picture.width() + 5, std::max(base.height(), RowHeight + 4)};
}

// The closed box shows the chosen port the way its row in the list does.
void TComCombo::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QString current = option.currentText;
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0)
        return;
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                QStyle::SC_ComboBoxEditField, this);
    QRect row(field.left(), field.top() + (field.height() - RowHeight) / 2, field.width(), RowHeight);
    const bool focused = hasFocus() && !view()->isVisible();
    drawComPortRow(painter, row, m_picture, current,
                   focused ? palette().highlight() : palette().base(),
                   focused ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::Text));
}
