/*
 * Tests the gradient separator: mulDiv's rounding, renderGradient's band colours in both
 * directions and with too few colours, and the widget's painting of its bands and caption. Pixel
 * checks read red or lightness from rendered images. captionHeight measures the caption as the
 * span of rows holding pixels darker than mid-grey. paintCount shows when a setter repaints, so
 * tests can check that an unchanged setting paints nothing and a changed one paints before the
 * call returns.
 */
#include "controls/TNetGradient.h"

#include <QImage>
#include <QTest>

namespace {

const QColor Silver(192, 192, 192);
const QColor Gray(128, 128, 128);

// Reads red from row 0; in the greys used here red equals every channel.
int redAt(const QImage &image, int x) { return image.pixelColor(x, 0).red(); }

/// The height of the caption's dark pixels on a white separator.
int captionHeight(TNetGradient &gradient)
{
    QImage image(gradient.size(), QImage::Format_RGB32);
    gradient.render(&image);
    // top keeps the first dark row and bottom the last. With no dark pixel the height is 0.
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).lightness() < 128) {
                top = top < 0 ? y : top;
                bottom = y;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

} // namespace

/// The separator's bands: MulDiv placement and colours, both directions, degenerate counts.
class TestTNetGradient : public QObject
{
    Q_OBJECT

private slots:
    void mulDivRoundsHalvesAwayFromZero_data();
    void mulDivRoundsHalvesAwayFromZero();
    void separatorLine_data();
    void separatorLine();
    void rightToLeftIsTheMirror();
    void fewColoursGiveTheStartColour_data();
    void fewColoursGiveTheStartColour();
    void widgetPaintsBandsAndCaption();
    void sameDirectionDrawsNothing();
    void captionFontIsItsOwnAndDrawnAtOnce();
};

void TestTNetGradient::mulDivRoundsHalvesAwayFromZero_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("result");
    // Halves round away from zero: 5*1/2 = 2.5 gives 3, and -2.5 gives -3, also when the sign
    // comes from the divisor.
    QTest::newRow("half up") << 1 << 1 << 2 << 1;
    QTest::newRow("2.5 is 3, not the even 2") << 5 << 1 << 2 << 3;
    QTest::newRow("-2.5 is -3") << -5 << 1 << 2 << -3;
    QTest::newRow("negative divisor") << 5 << 1 << -2 << -3;
    QTest::newRow("below half") << 2 << 64 << 254 << 1;   // 0.504 -> 1
    QTest::newRow("-0.504 is -1") << 2 << -64 << 254 << -1;
    // Here a*b is 10^10, beyond 32 bits, yet the result must be exactly 100000.
    QTest::newRow("no 32-bit overflow inside") << 100000 << 100000 << 100000 << 100000;
    // A zero divisor gives -1.
    QTest::newRow("zero divisor") << 3 << 4 << 0 << -1;
}

void TestTNetGradient::mulDivRoundsHalvesAwayFromZero()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(int, result);
    QCOMPARE(mulDiv(a, b, c), result);
}

void TestTNetGradient::separatorLine_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("level");
    // 290 pixels from Silver 192 to Gray 128 in 255 colours: the left edge is 192, the middle
    // pixel 145 is 160, and the last two pixels are both 128.
    QTest::newRow("left edge") << 0 << 192;
    QTest::newRow("third band") << 2 << 191;
    QTest::newRow("middle") << 145 << 160;
    QTest::newRow("last but one") << 288 << 128;
    QTest::newRow("right edge") << 289 << 128;
}

void TestTNetGradient::separatorLine()
{
    QFETCH(int, x);
    QFETCH(int, level);
    const QImage line = renderGradient({290, 1}, Silver, Gray, TFillDirection::fdLeftToRight, 255);
    QCOMPARE(line.pixelColor(x, 0), QColor(level, level, level));
}

void TestTNetGradient::rightToLeftIsTheMirror()
{
    const QImage forward = renderGradient({290, 3}, Silver, Gray, TFillDirection::fdLeftToRight, 255);
    // Swapping both colours and direction gives the same image. Mirrored alone, the line runs from
    // 128 at the left to 192 at the right.
    const QImage backward = renderGradient({290, 3}, Gray, Silver, TFillDirection::fdRightToLeft, 255);
    QCOMPARE(backward, forward);
    const QImage mirrored = renderGradient({290, 1}, Silver, Gray, TFillDirection::fdRightToLeft, 255);
    QCOMPARE(redAt(mirrored, 0), 128);
    QCOMPARE(redAt(mirrored, 145), 160);
    QCOMPARE(redAt(mirrored, 289), 192);
}

void TestTNetGradient::fewColoursGiveTheStartColour_data()
{
    QTest::addColumn<int>("count");
    // Fewer than two colours fill everything with the begin colour, whatever the end colour is.
    QTest::newRow("one") << 1;
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -4;
}

void TestTNetGradient::fewColoursGiveTheStartColour()
{
    QFETCH(int, count);
    const QImage flat = renderGradient({50, 2}, Qt::red, Qt::blue, TFillDirection::fdLeftToRight, count);
    for (int x = 0; x < 50; ++x)
        QCOMPARE(flat.pixelColor(x, 1), QColor(Qt::red));
}

void TestTNetGradient::widgetPaintsBandsAndCaption()
{
    TNetGradient gradient;
    // The widget starts at 400 by 25 with a bold caption font.
    QCOMPARE(gradient.size(), QSize(400, 25));
    QVERIFY(gradient.Font().bold());
    gradient.setBeginColor(Qt::black);
    gradient.setEndColor(Qt::white);
    // Two colours split the width into a black half and a white half; the caption starts at x 200,
    // over the white half.
    gradient.setNumberOfColors(2);
    gradient.setCaption(QStringLiteral("WWWW"));
    gradient.setTextLeft(200);

    QImage image(gradient.size(), QImage::Format_RGB32);
    gradient.render(&image);
    QCOMPARE(image.pixelColor(10, 24), QColor(Qt::black));    // band 0, below the caption
    QCOMPARE(image.pixelColor(390, 2), QColor(Qt::white));    // band 1, above it
    bool captionDrawn = false;                                 // dark text over the white band
    for (int x = 200; x < 260 && !captionDrawn; ++x)
        for (int y = 5; y < 22 && !captionDrawn; ++y)
            captionDrawn = image.pixelColor(x, y).lightness() < 128;
    QVERIFY(captionDrawn);
}

void TestTNetGradient::sameDirectionDrawsNothing()
{
    TNetGradient gradient;
    gradient.show();
    QVERIFY(QTest::qWaitForWindowExposed(&gradient));
    // Setting the direction it already has paints nothing; a change paints once before the call
    // returns.
    const int painted = gradient.paintCount();
    gradient.setFillDirection(TFillDirection::fdLeftToRight);
    QCOMPARE(gradient.paintCount(), painted);
    gradient.setFillDirection(TFillDirection::fdRightToLeft);
    QCOMPARE(gradient.paintCount(), painted + 1);
}

void TestTNetGradient::captionFontIsItsOwnAndDrawnAtOnce()
{
    QWidget parent;
    auto *gradient = new TNetGradient(&parent);
    gradient->setGeometry(0, 0, 300, 80);
    gradient->setBeginColor(Qt::white);
    gradient->setEndColor(Qt::white);
    gradient->setCaption(QStringLiteral("Hg"));
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    const int plain = captionHeight(*gradient);
    QVERIFY(plain > 0);

    // The window's font is not the caption's.
    QFont large = parent.font();
    large.setPixelSize(48);
    parent.setFont(large);
    // The caption keeps its bold font and its height although the parent's font grows to 48
    // pixels.
    QVERIFY(gradient->Font().bold());
    QCOMPARE(captionHeight(*gradient), plain);

    // A font given to it is copied, and drawn with before the next event loop turn.
    const int painted = gradient->paintCount();
    gradient->setCaptionFont(large);
    QCOMPARE(gradient->paintCount(), painted + 1);
    // The caption font now equals large, so the bold weight is gone.
    QCOMPARE(gradient->Font(), large);
    QVERIFY(!gradient->Font().bold());
    // The same font again draws nothing.
    gradient->setCaptionFont(large);
    QCOMPARE(gradient->paintCount(), painted + 1);
    // The 48-pixel font makes the caption more than half again as tall as before.
    QVERIFY(captionHeight(*gradient) > plain * 3 / 2);
}

QTEST_MAIN(TestTNetGradient)
#include "tst_TNetGradient.moc"
