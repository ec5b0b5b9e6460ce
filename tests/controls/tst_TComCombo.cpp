/*
 * Tests the serial-port combo's rows. paintRow draws one row through the combo's own item delegate
 * into an image with a known palette, and the tests read its pixels back. They compare the picture
 * area with comPortBitmap and find the column where the text ink starts. Other tests check that
 * the picture's bottom-left background colour is masked out, that the delegate gives the fixed row
 * height, and how many rows the popup list shows for a given maximum.
 */
#include "controls/ComPortItemDelegate.h"
#include "controls/ComPortPicture.h"
#include "controls/TComCombo.h"

#include <QAbstractItemView>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTest>

namespace {

// Base colour of the painted rows. Any transparent part of the picture must show exactly this
// colour.
const QColor ListBrush(0, 200, 0);

// Builds a throwaway combo with one item and paints its row 0 into a 120-pixel-wide image one
// RowHeight tall. The palette is fixed: black text on ListBrush, or white on dark blue when
// selected.
QImage paintRow(const QString &text, bool selected)
{
    TComCombo combo;
    combo.addItem(text);
    QStyleOptionViewItem option;
    option.initFrom(combo.view());
    option.rect = QRect(0, 0, 120, TComCombo::RowHeight);
    option.font = combo.font();
    option.palette.setColor(QPalette::Base, ListBrush);
    option.palette.setColor(QPalette::Text, Qt::black);
    option.palette.setColor(QPalette::Highlight, Qt::darkBlue);
    option.palette.setColor(QPalette::HighlightedText, Qt::white);
    if (selected)
        option.state |= QStyle::State_Selected;

    QImage image(option.rect.size(), QImage::Format_RGB32);
    // Magenta marks any pixel the delegate leaves unpainted.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    combo.itemDelegate()->paint(&painter, option, combo.model()->index(0, 0));
    return image;
}

// The leftmost column right of the picture that holds a pixel of the text colour.
int firstInkColumn(const QImage &image, int from, const QColor &ink)
{
    // The scan goes column by column, so the first column that has ink in any row wins. It returns
    // -1 when there is no ink, and the range checks then fail.
    for (int x = from; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) == ink)
                return x;
    return -1;
}

} // namespace

/// The serial-port list's rows: the picture with its background taken out, the text beside it.
class TestTComCombo : public QObject
{
    Q_OBJECT

private slots:
    void pictureBackgroundIsTransparent();
    void rowShowsBrushPictureAndText();
    void rowsHaveTheFixedHeight();
    void dropDownShowsTheRowsAsked_data();
    void dropDownShowsTheRowsAsked();
};

void TestTComCombo::pictureBackgroundIsTransparent()
{
    const QImage bitmap = comPortBitmap();
    // The bottom-left pixel is taken as the background colour. Every pixel of that colour must
    // come out fully transparent, and every other pixel must keep some alpha.
    const QRgb background = bitmap.pixel(0, bitmap.height() - 1);
    const QImage masked = withBottomLeftTransparent(bitmap).toImage();
    QCOMPARE(masked.size(), bitmap.size());
    int transparent = 0;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            const bool isBackground = bitmap.pixel(x, y) == background;
            QCOMPARE(qAlpha(masked.pixel(x, y)) == 0, isBackground);
            transparent += isBackground;
        }
    }
    // Some background must exist, but it must cover less than half the picture, so the connector
    // itself is not masked away.
    QVERIFY(transparent > 0 && transparent < bitmap.width() * bitmap.height() / 2);
}

void TestTComCombo::rowShowsBrushPictureAndText()
{
    const QImage bitmap = comPortBitmap();
    const int pictureWidth = bitmap.width();
    const QImage row = paintRow(QStringLiteral("Com1"), false);

    // The picture's background shows the list's brush; the connector itself is drawn as it is.
    QCOMPARE(row.pixelColor(0, bitmap.height() - 1), ListBrush);
    QCOMPARE(row.pixelColor(pictureWidth / 2, bitmap.height() / 2), bitmap.pixelColor(pictureWidth / 2, bitmap.height() / 2));
    // This pixel sits on the row's right edge, past the short text, so it must show the brush.
    QCOMPARE(row.pixelColor(119, 14), ListBrush);

    const int ink = firstInkColumn(row, pictureWidth, Qt::black);
    // The text must start 5 to 7 pixels right of the picture. The value is printed when it falls
    // outside.
    QVERIFY2(ink >= pictureWidth + 5 && ink <= pictureWidth + 7, qPrintable(QString::number(ink)));

    const QImage selected = paintRow(QStringLiteral("Com1"), true);
    // A selected row fills the highlight colour behind the picture's transparent part.
    QCOMPARE(selected.pixelColor(0, bitmap.height() - 1), QColor(Qt::darkBlue));
    QVERIFY(firstInkColumn(selected, pictureWidth, Qt::white) >= pictureWidth + 5);
}

void TestTComCombo::rowsHaveTheFixedHeight()
{
    TComCombo combo;
    combo.addItems({QStringLiteral("Com1"), QStringLiteral("Com3")});
    QStyleOptionViewItem option;
    option.font = combo.font();
    // Row 1 is asked, not just the first row, to check that every row gets RowHeight.
    const QSize row = combo.itemDelegate()->sizeHint(option, combo.model()->index(1, 0));
    QCOMPARE(row.height(), TComCombo::RowHeight);
    QVERIFY(QFontMetrics(combo.font()).height() <= TComCombo::RowHeight);
    QVERIFY(combo.sizeHint().width() > combo.portPicture().width() + 5);
    // The first item added becomes the current one.
    QCOMPARE(combo.currentText(), QStringLiteral("Com1"));
}

QTEST_MAIN(TestTComCombo)
#include "tst_TComCombo.moc"

void TestTComCombo::dropDownShowsTheRowsAsked_data()
{
    QTest::addColumn<int>("ports");
    QTest::addColumn<int>("rows");
    QTest::newRow("eight ports, four rows") << 8 << 4;
    QTest::newRow("two ports, two rows") << 2 << 2;
}

// The setup dialog's list asks for four rows; a style with a popup of its own
// would show all eight.
void TestTComCombo::dropDownShowsTheRowsAsked()
{
    QFETCH(int, ports);
    QFETCH(int, rows);
    TComCombo combo;
    for (int n = 1; n <= ports; ++n)
        combo.addItem(QStringLiteral("Com") + QString::number(n));
    combo.setMaxVisibleItems(4);
    combo.show();
    combo.showPopup();
    QAbstractItemView *list = combo.view();
    // Visibility is read before hidePopup, which would hide the list again.
    const bool open = list->isVisible();
    int shown = 0;
    // A row counts when its rectangle overlaps the viewport at all, partly visible rows included.
    // With eight ports and a maximum of 4, four rows count; with two ports, both count.
    for (int n = 0; n < ports; ++n)
        if (list->viewport()->rect().intersects(list->visualRect(combo.model()->index(n, 0))))
            ++shown;
    combo.hidePopup();
    QVERIFY(open);
    QCOMPARE(shown, rows);
}
