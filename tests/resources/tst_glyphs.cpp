/*
 * Checks the bitmap resources: each named glyph's size and palette, panel icons drawn in a set's
 * colour on black, black replaced by a panel colour, refusal of names outside the known sets, the
 * digit-style table and the application icon. Glyph looks an image up by its name, and the ...Name
 * helpers build those names from a set number and a state. PanelGlyph and ReplaceExactBlack
 * recolour the black ground. ColoursOf and Colour reduce images and palette indices to opaque RGB,
 * so the two compare directly.
 */
#include "resources/Glyphs.h"
#include "resources/PanelColours.h"

#include <QSet>
#include <QtTest>

namespace {

// Every pixel's alpha is forced to full, so colours compare by RGB alone.
QSet<QRgb> ColoursOf(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y) | 0xFF000000u);
    return colours;
}

QRgb Colour(int index)
{
    return ColourOfIndex(index).rgb();
}

} // namespace

class tst_glyphs : public QObject
{
    Q_OBJECT

private slots:
    void everyGlyphHasItsSizeAndStandardColours();
    void panelIconsAreSymbolOnBlack();
    void alarmOnPanelHoldsOnlyItsColourAndThePanel();
    void replaceExactBlackTouchesOnlyBlack();
    void namesOutsideTheSetsGiveNoBitmap_data();
    void namesOutsideTheSetsGiveNoBitmap();
    void digitStyles_data();
    void digitStyles();
    void appIconsDifferWhenMuted();
};

void tst_glyphs::everyGlyphHasItsSizeAndStandardColours()
{
    QSet<QRgb> standard;
    for (int i = 0; i < 16; ++i)
        standard.insert(Colour(i));

    const QStringList names = AllGlyphNames();
    // 8 sets, each with 5 lit/unlit pairs and 2 more images, give 96 names.
    QCOMPARE(names.size(), 8 * (2 * 5 + 2));
    for (const QString &name : names) {
        const QImage image = Glyph(name);
        QVERIFY2(!image.isNull(), qPrintable(name));
        // The size follows the name's prefix: buttons 10×16, PROG 26×11, SCAN 16×11, and all
        // others 11×11.
        QSize expected(11, 11);
        if (name.startsWith(u"BT"))
            expected = QSize(10, 16);
        else if (name.startsWith(u"PROG"))
            expected = QSize(26, 11);
        else if (name.startsWith(u"SCAN"))
            expected = QSize(16, 11);
        QCOMPARE(image.size(), expected);
        const QSet<QRgb> used = ColoursOf(image);
        // Every colour a glyph uses must come from palette indices 0 to 15.
        QVERIFY2(standard.contains(used), qPrintable(name));
    }
    // Lit and unlit differ, and the LED takes the set's own colour.
    QVERIFY(Glyph(u"BT3ON") != Glyph(u"BT3OFF"));
    // Set 3 shows palette colour 11 when lit and 3 when unlit.
    QVERIFY(ColoursOf(Glyph(u"BT3ON")).contains(Colour(11)));
    QVERIFY(ColoursOf(Glyph(u"BT3OFF")).contains(Colour(3)));
    QCOMPARE(ButtonGlyphName(3, true), QStringLiteral("BT3ON"));
    QCOMPARE(PanelIconName(PanelIcon::Prog, 7, false), QStringLiteral("PROG7OFF"));
    QCOMPARE(ScanGlyphName(5, false), QStringLiteral("SCAN5R"));
}

void tst_glyphs::panelIconsAreSymbolOnBlack()
{
    // Each panel icon has black at its bottom-left pixel and holds only black and the set's colour
    // for its state. The right-pointing scan glyph is the left one mirrored horizontally.
    for (int set = 0; set < GlyphSetCount; ++set) {
        for (bool on : {true, false}) {
            for (PanelIcon icon : {PanelIcon::Radio, PanelIcon::Alarm, PanelIcon::Sleep,
                                   PanelIcon::Prog}) {
                const QString name = PanelIconName(icon, set, on);
                const QImage image = Glyph(name);
                QCOMPARE(image.pixel(0, image.height() - 1) | 0xFF000000u, Colour(0));
                QSet<QRgb> expected{Colour(0), Colour(GlyphSetColourIndex(set, on))};
                QVERIFY2(expected.contains(ColoursOf(image)), qPrintable(name));
            }
        }
        const QImage left = Glyph(ScanGlyphName(set, true));
        QCOMPARE(left.mirrored(true, false), Glyph(ScanGlyphName(set, false)));
        QCOMPARE(ColoursOf(left), (QSet<QRgb>{Colour(0), Colour(GlyphSetColourIndex(set, true))}));
    }
}

void tst_glyphs::alarmOnPanelHoldsOnlyItsColourAndThePanel()
{
    // The icon's black ground becomes palette colour 4, so only that colour and red remain,
    // starting at the top-left pixel.
    const QImage image = PanelGlyph(u"ALARM2ON", ColourOfIndex(4));
    QCOMPARE(ColoursOf(image), (QSet<QRgb>{qRgb(255, 0, 0), qRgb(0, 0, 128)}));
    QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 128));
}

// Only exactly black pixels change; (1,0,0) stays as it is.
void tst_glyphs::replaceExactBlackTouchesOnlyBlack()
{
    QImage image(3, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(0, 0, 0));
    image.setPixel(1, 0, qRgb(1, 0, 0));
    image.setPixel(2, 0, qRgb(255, 255, 255));
    const QImage out = ReplaceExactBlack(image, QColor(0, 128, 128));
    QCOMPARE(out.pixel(0, 0), qRgb(0, 128, 128));
    QCOMPARE(out.pixel(1, 0), qRgb(1, 0, 0));
    QCOMPARE(out.pixel(2, 0), qRgb(255, 255, 255));
}

// Each name breaks the pattern in one way: set 8, lower case, a missing or extra suffix, a sign,
// the wrong suffix for the kind of glyph, no set digit, an empty name, or a two-digit set.
void tst_glyphs::namesOutsideTheSetsGiveNoBitmap_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"BT8ON", "bt1ON", "BT1", "BT1ONX", "RADIO-1ON", "SCAN1ON", "PROG2L",
                             "BTXON", "", "ALARM12ON"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_glyphs::namesOutsideTheSetsGiveNoBitmap()
{
    QFETCH(QString, name);
    QVERIFY(Glyph(name).isNull());
    QVERIFY(PanelGlyph(name, Qt::red).isNull());
}

// Settings 0 to 3 choose a digit style and a segment width. Any other setting gives no choice, and
// its style and width columns are never read.
void tst_glyphs::digitStyles_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<bool>("known");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("segWidth");
    QTest::newRow("0 sixteen bars") << 0 << true << int(TDigitStyle::ds16Seg) << 3;
    QTest::newRow("1 bulbs") << 1 << true << int(TDigitStyle::ds5x7Bulb) << 7;
    QTest::newRow("2 dots") << 2 << true << int(TDigitStyle::ds5x7Dot) << 6;
    QTest::newRow("3 seven bars") << 3 << true << int(TDigitStyle::ds7Seg) << 4;
    QTest::newRow("4 leaves the digits") << 4 << false << int(TDigitStyle::ds7Seg) << 0;
    QTest::newRow("-1 leaves the digits") << -1 << false << int(TDigitStyle::ds7Seg) << 0;
}

void tst_glyphs::digitStyles()
{
    QFETCH(int, setting);
    QFETCH(bool, known);
    const std::optional<DigitStyleChoice> choice = DigitStyleOf(setting);
    QCOMPARE(choice.has_value(), known);
    if (known) {
        QFETCH(int, style);
        QFETCH(int, segWidth);
        QCOMPARE(int(choice->style), style);
        QCOMPARE(choice->segWidth, segWidth);
    }
}

// Both icons are 32×32 and differ from each other, and the playing icon's top-left corner is
// transparent.
void tst_glyphs::appIconsDifferWhenMuted()
{
    const QImage playing = AppIconImage(false);
    const QImage muted = AppIconImage(true);
    QCOMPARE(playing.size(), QSize(32, 32));
    QCOMPARE(muted.size(), QSize(32, 32));
    QVERIFY(playing != muted);
    QCOMPARE(qAlpha(playing.pixel(0, 0)), 0);
    QVERIFY(!AppIcon(true).isNull());
}

QTEST_MAIN(tst_glyphs)
#include "tst_glyphs.moc"
