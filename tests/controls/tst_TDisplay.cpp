/*
 * Tests TDisplay, a one-character readout drawn as seven or sixteen segments or as a 5x7 grid of
 * dots or bulbs. configure gives a 120 by 200 widget separate on, off, back and pen colours.
 * renderReadout draws it into an image filled beforehand with Sentinel, and the tests read pixels
 * at known element centres, gaps and the outer one-pixel frame. Other tests use the widget's
 * paint, render and geometry counters. They check that setting an unchanged value does not
 * repaint, that a drawn character's bitmap is reused until the look changes, and that geometry is
 * recomputed at the next paint after a resize but at once after a margin change.
 */
#include "controls/ReadoutPanelLayout.h"
#include "controls/TDisplay.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <vector>

namespace {

// Each colour is different from the others, so a sampled pixel tells what drew it.
const QColor On(255, 0, 0);
const QColor Off(0, 0, 255);
const QColor Back(0, 64, 0);
const QColor PenOn(255, 255, 0);
const QColor PenOff(0, 255, 255);
// Fill for pixels the widget never paints.
const QColor Sentinel(255, 0, 255);

// One pixel position to read from a rendered readout.
struct Sample
{
    int x;
    int y;
};

// Element centres at 120 by 200, SegWidth 15, Margin 10, in bit order.
const std::vector<Sample> SevenSegSamples = {{60, 18}, {60, 101}, {60, 183}, {18, 60},
                                             {103, 60}, {18, 142}, {103, 142}};
// Sixteen element centres at 120 by 200, in bit order, like the seven-segment table above.
const std::vector<Sample> SixteenSegSamples = {
    {35, 15}, {85, 15}, {15, 55}, {39, 59}, {61, 55}, {82, 59}, {107, 55}, {35, 101},
    {85, 101}, {15, 145}, {39, 142}, {61, 145}, {82, 142}, {107, 145}, {35, 187}, {85, 187}};

// Dot column c sits at x = 18 + 21c and row r at y = 18 + 27r, row by row. For example, the last
// dot (c = 4, r = 6) is at (102, 180).
std::vector<Sample> dotCentres()
{
    std::vector<Sample> samples;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 5; ++c)
            samples.push_back({18 + 21 * c, 18 + 27 * r});
    return samples;
}

// Only DrawChildren is passed, without DrawWindowBackground, so pixels the widget does not paint
// keep the Sentinel fill.
QImage renderReadout(TDisplay &display)
{
    QImage image(display.size(), QImage::Format_RGB32);
    image.fill(Sentinel);
    display.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The sample tables and gap points were worked out for this 120 by 200 size.
void configure(TDisplay &display, TDigitStyle style)
{
    display.resize(120, 200);
    display.setDigitStyle(style);
    display.setOnColor(On);
    display.setOffColor(Off);
    display.setBackColor(Back);
    display.setPenOnColor(PenOn);
    display.setPenOffColor(PenOff);
}

// Bit i of the result set means element i lit; 5x7 glyph rows flattened row by row.
quint64 dotMask(const std::vector<int> &rows)
{
    // Bit 4 of a row value is the leftmost column. For example, 0x11 (binary 10001) in row 1 sets
    // columns 0 and 4, which are mask bits 5 and 9.
    quint64 mask = 0;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 5; ++c)
            if (rows[std::size_t(r)] & (1 << (4 - c)))
                mask |= quint64(1) << (r * 5 + c);
    return mask;
}

} // namespace

/// The readout's drawing: every element lit or unlit in its place, gaps in the back colour, the
/// outer frame untouched, and repaints only on a change.
class TestTDisplay : public QObject
{
    Q_OBJECT

private slots:
    void elementPixels_data();
    void elementPixels();
    void gapsAndFrame_data();
    void gapsAndFrame();
    void outlinesUseThePens();
    void codesOutsideTheTablesShowADash();
    void dotGapsAtTheMainWindowSize_data();
    void dotGapsAtTheMainWindowSize();
    void sameValueDoesNotRepaint();
    void bitmapIsKeptUntilSomethingChanges();
    void propertiesByName();
    void geometryFollowsTheSizeAtTheNextPaint();
};

void TestTDisplay::elementPixels_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QChar>("digit");
    QTest::addColumn<quint64>("litMask");

    // The data column is int, so the enum values are stored as ints.
    const int seven = int(TDigitStyle::ds7Seg), sixteen = int(TDigitStyle::ds16Seg);
    QTest::newRow("7seg 8") << seven << QChar('8') << quint64(0x7F);
    QTest::newRow("7seg space") << seven << QChar(' ') << quint64(0);
    QTest::newRow("7seg 2") << seven << QChar('2') << quint64(0x37);
    QTest::newRow("7seg b") << seven << QChar('b') << quint64(0x6E);
    // A character missing from the seven-segment table draws the same mask as a dash.
    QTest::newRow("7seg G is a dash") << seven << QChar('G') << quint64(0x02);
    QTest::newRow("7seg - is a dash") << seven << QChar('-') << quint64(0x02);
    QTest::newRow("16seg G") << sixteen << QChar('G') << quint64(0xE307);
    // Lower case draws the same as upper case here.
    QTest::newRow("16seg g") << sixteen << QChar('g') << quint64(0xE307);
    QTest::newRow("16seg space") << sixteen << QChar(' ') << quint64(0);
    QTest::newRow("16seg 8") << sixteen << QChar('8') << quint64(0x4A95);
    QTest::newRow("16seg W") << sixteen << QChar('W') << quint64(0x3644);
    QTest::newRow("16seg /") << sixteen << QChar('/') << quint64(0x0420);
    QTest::newRow("16seg tilde") << sixteen << QChar('~') << quint64(0x0180);
    // Glyphs are built from rows of five bits through dotMask, so the dot and bulb rows share one
    // expected mask per character.
    const quint64 zero = dotMask({0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E});
    const quint64 four = dotMask({0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02});
    for (int style : {int(TDigitStyle::ds5x7Dot), int(TDigitStyle::ds5x7Bulb)}) {
        const char *name = style == int(TDigitStyle::ds5x7Dot) ? "dot" : "bulb";
        QTest::addRow("%s 0", name) << style << QChar('0') << zero;
        QTest::addRow("%s 4", name) << style << QChar('4') << four;
        QTest::addRow("%s space", name) << style << QChar(' ') << quint64(0);
    }
}

void TestTDisplay::elementPixels()
{
    QFETCH(int, style);
    QFETCH(QChar, digit);
    QFETCH(quint64, litMask);

    TDisplay display;
    configure(display, TDigitStyle(style));
    display.setDigit(digit);
    const QImage image = renderReadout(display);

    // Bit i of litMask is checked against samples[i]. Both dot styles use the same grid of
    // centres.
    const std::vector<Sample> samples = style == int(TDigitStyle::ds7Seg)    ? SevenSegSamples
                                        : style == int(TDigitStyle::ds16Seg) ? SixteenSegSamples
                                                                             : dotCentres();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const bool lit = (litMask >> i) & 1u;
        const QColor pixel = image.pixelColor(samples[i].x, samples[i].y);
        // On a mismatch, the failure names the element, its position, the expected state and the
        // actual colour.
        if (pixel != (lit ? On : Off))
            QFAIL(qPrintable(QStringLiteral("element %1 at (%2, %3) should be %4, is %5")
                                 .arg(i).arg(samples[i].x).arg(samples[i].y)
                                 .arg(lit ? "lit" : "unlit", pixel.name())));
    }
}

void TestTDisplay::gapsAndFrame_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QList<QPoint>>("gaps");

    // Points between the lit elements of an '8', which must show the back colour.
    QTest::newRow("7seg") << int(TDigitStyle::ds7Seg) << QList<QPoint>{{60, 60}, {60, 140}, {5, 5}};
    QTest::newRow("16seg") << int(TDigitStyle::ds16Seg) << QList<QPoint>{{95, 75}, {5, 100}};
    QTest::newRow("dot") << int(TDigitStyle::ds5x7Dot) << QList<QPoint>{{28, 18}, {18, 30}};
    QList<QPoint> corners;   // a round dot leaves the corners of its box dark
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 5; ++c)
            corners << QPoint(11 + 21 * c, 11 + 27 * r);
    QTest::newRow("bulb") << int(TDigitStyle::ds5x7Bulb) << corners;
}

void TestTDisplay::gapsAndFrame()
{
    QFETCH(int, style);
    QFETCH(QList<QPoint>, gaps);

    TDisplay display;
    configure(display, TDigitStyle(style));
    display.setDigit('8');
    const QImage image = renderReadout(display);

    for (const QPoint &gap : gaps)
        QCOMPARE(image.pixelColor(gap), Back);
    // The outermost one-pixel frame is never painted, so it keeps the Sentinel fill.
    for (int x = 0; x < image.width(); ++x) {
        QCOMPARE(image.pixelColor(x, 0), Sentinel);
        QCOMPARE(image.pixelColor(x, image.height() - 1), Sentinel);
    }
    for (int y = 0; y < image.height(); ++y) {
        QCOMPARE(image.pixelColor(0, y), Sentinel);
        QCOMPARE(image.pixelColor(image.width() - 1, y), Sentinel);
    }
    // Just inside the frame, the widget has filled the back colour.
    QCOMPARE(image.pixelColor(1, 1), Back);
    QCOMPARE(image.pixelColor(image.width() - 2, image.height() - 2), Back);
}

void TestTDisplay::outlinesUseThePens()
{
    TDisplay display;
    configure(display, TDigitStyle::ds7Seg);
    display.setDigit('1');   // upper and lower right lit, the top bar unlit
    const QImage image = renderReadout(display);
    // The top bar's upper edge lies at y = Margin, drawn one pixel in; the upper right bar's
    // outer edge at x = W - Margin.
    QCOMPARE(image.pixelColor(60, 11), PenOff);
    QCOMPARE(image.pixelColor(111, 60), PenOn);
}

void TestTDisplay::codesOutsideTheTablesShowADash()
{
    // Styles 0 to 3 cover the four enum values used above.
    for (int style = 0; style < 4; ++style) {
        TDisplay display;
        configure(display, TDigitStyle(style));
        // A character that no table holds must render exactly like '-'.
        display.setDigit(QChar(0x2603));
        TDisplay dash;
        configure(dash, TDigitStyle(style));
        dash.setDigit('-');
        QCOMPARE(renderReadout(display), renderReadout(dash));
    }
}

void TestTDisplay::dotGapsAtTheMainWindowSize_data()
{
    QTest::addColumn<int>("segWidth");
    QTest::addColumn<int>("gx");
    QTest::addColumn<int>("gy");
    QTest::newRow("dot matrix") << 5 << 1 << 1;
    QTest::newRow("wide bulbs overlap") << 7 << -1 << -1;   // truncation toward zero
}

void TestTDisplay::dotGapsAtTheMainWindowSize()
{
    QFETCH(int, segWidth);
    QFETCH(int, gx);
    QFETCH(int, gy);
    // The size and margin the main window's panel gives its digits.
    const int M = ReadoutPanelLayout::DigitMargin;
    // These checks pin the size and margin that the expected positions below rely on.
    QCOMPARE(ReadoutPanelLayout::DigitSize, QSize(34, 47));
    QCOMPARE(M, 2);
    const DigitGeometry g = calcDigitGeometry(ReadoutPanelLayout::DigitSize, TDigitStyle::ds5x7Bulb, segWidth, M);
    QCOMPARE(g.gx, gx);
    QCOMPARE(g.gy, gy);
    // dots[34] is the last dot (row 6, column 4). With segWidth 5 and gaps of 1 it lies at (2 +
    // 4·6, 2 + 6·6) = (26, 38). With segWidth 7 and gaps of -1 it also lands at (2 + 4·6, 2 + 6·6)
    // = (26, 38).
    QCOMPARE(g.dots[34], QPoint(M + 4 * (segWidth + gx), M + 6 * (segWidth + gy)));
}

void TestTDisplay::sameValueDoesNotRepaint()
{
    TDisplay display;
    display.show();
    QVERIFY(QTest::qWaitForWindowExposed(&display));
    display.setDigit('5');
    QCoreApplication::processEvents();
    // Baseline taken once the first character has been painted.
    const int painted = display.paintCount();

    // Setting each property to its current value must schedule no paint.
    display.setDigit('5');
    display.setSegWidth(display.SegWidth());
    display.setOnColor(display.OnColor());
    display.setDigitStyle(display.DigitStyle());
    QCoreApplication::processEvents();
    QCOMPARE(display.paintCount(), painted);

    // A change is drawn on the next turn of the event loop, and changes made together are
    // drawn together, in one paint.
    display.setDigit('6');
    display.setPenOffColor(Qt::white);
    // Nothing is painted synchronously by the setters.
    QCOMPARE(display.paintCount(), painted);
    // QTRY_COMPARE waits for the event loop to deliver exactly one paint.
    QTRY_COMPARE(display.paintCount(), painted + 1);
    QCoreApplication::processEvents();
    // Further processing adds no second paint, so both changes were drawn in one paint.
    QCOMPARE(display.paintCount(), painted + 1);
}

// A paint with nothing changed (an exposure, a neighbour's repaint) draws the kept bitmap.
void TestTDisplay::bitmapIsKeptUntilSomethingChanges()
{
    TDisplay display;
    display.show();
    QVERIFY(QTest::qWaitForWindowExposed(&display));
    // repaint paints synchronously, so the baseline render is in place before the count is read.
    display.repaint();
    const int rendered = display.renderCount();
    const QChar first = display.Digit();
    // Same state, so the kept bitmap is drawn and the render count stays the same.
    display.repaint();
    QCOMPARE(display.renderCount(), rendered);
    display.setDigit('7');
    display.repaint();
    QCOMPARE(display.renderCount(), rendered + 1);
    // A character it drew before comes back (a seek moving the last digits) without a new render.
    const QImage seven = display.grab().toImage();
    // Going back to the first character and then to '7' renders neither one again, and the result
    // matches the earlier grab.
    display.setDigit(first);
    display.repaint();
    display.setDigit('7');
    display.repaint();
    QCOMPARE(display.renderCount(), rendered + 1);
    QCOMPARE(display.grab().toImage(), seven);
    // A new look draws anew.
    display.setOnColor(Qt::green);
    display.repaint();
    QCOMPARE(display.renderCount(), rendered + 2);
    QVERIFY(display.grab().toImage() != seven);
    // A size change invalidates the kept bitmaps, so the next paint renders.
    display.resize(60, 100);
    display.repaint();
    QCOMPARE(display.renderCount(), rendered + 3);
}

void TestTDisplay::geometryFollowsTheSizeAtTheNextPaint()
{
    TDisplay display;
    display.show();
    QVERIFY(QTest::qWaitForWindowExposed(&display));
    display.repaint();
    const int computed = display.geometryCount();

    display.setDigit('7');
    display.setOnColor(Qt::green);
    QCOMPARE(display.geometryCount(), computed);   // colours and characters reuse it

    display.resize(60, 100);
    QCOMPARE(display.geometryCount(), computed);   // not at the resize itself
    display.repaint();
    QCOMPARE(display.geometryCount(), computed + 1);

    // A margin change recomputes the geometry at once, without waiting for a paint.
    display.setMargin(3);
    QCOMPARE(display.geometryCount(), computed + 2);
}

// Window layouts set the look through the property system.
void TestTDisplay::propertiesByName()
{
    TDisplay display;
    // A plain integer is accepted for the enum property and becomes ds5x7Bulb. The enum value
    // itself is accepted on the next line.
    QVERIFY(display.setProperty("DigitStyle", 3));
    QCOMPARE(display.DigitStyle(), TDigitStyle::ds5x7Bulb);
    QVERIFY(display.setProperty("DigitStyle", QVariant::fromValue(TDigitStyle::ds16Seg)));
    QCOMPARE(display.DigitStyle(), TDigitStyle::ds16Seg);
    QVERIFY(display.setProperty("SegWidth", 5));
    QVERIFY(display.setProperty("OnColor", QColor(Qt::green)));
    QVERIFY(display.setProperty("Digit", QChar('7')));
    QCOMPARE(display.SegWidth(), 5);
    QCOMPARE(display.OnColor(), QColor(Qt::green));
    QCOMPARE(display.Digit(), QChar('7'));
}

QTEST_MAIN(TestTDisplay)
#include "tst_TDisplay.moc"
