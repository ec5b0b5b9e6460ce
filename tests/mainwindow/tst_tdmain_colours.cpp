/*
 * Checks how a started tdMain, built by WindowRig from settings text, paints its digits, labels,
 * panel icons, button glyphs and tray icon. Tests often set the window's fields directly and call
 * one of its update methods (ApplyColours, UpdateAlarmIndicator, UpdateProgIndicator,
 * UpdateAllGlyphs), which shows the effect of a state change without restarting. Images are
 * compared after conversion to RGB32, and icon colours are compared as sets of distinct opaque
 * pixels, so the checks concern colours rather than image formats.
 */
#include "tst_window_support.h"

#include "controls/TDisplay.h"
#include "controls/TNetGradient.h"
#include "resources/Glyphs.h"
#include "resources/PanelColours.h"

#include <QLabel>
#include <QSet>

/// The colour settings and the indicators on the real main window: digit
/// styles, the panel's and labels' colours, the glyphs and panel icons as the
/// window's state changes, and the muted look.
class tst_tdmain_colours : public QObject
{
    Q_OBJECT

private slots:
    void digitStyleAndColours_data();
    void digitStyleAndColours();
    void alarmIconOnThePanelColour();
    void panelIconsRecolouredOnEveryLoad();
    void mutedLook_data();
    void mutedLook();
    void programmingLocksSleepAndAlarm();
    void updateAllGlyphsLightsWhatIsOn();
    void amShowsTheDimQuestionMarks();
    void presetColoursFromTheFileStayApart_data();
    void presetColoursFromTheFileStayApart();
};

namespace {

QImage Rgb(const QImage &image)
{
    // After conversion to one format, QImage equality compares the pixels alone.
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage ButtonImage(const WindowRig &rig, const char *name)
{
    // Renders the button's icon at 10 by 16 pixels.
    return Rgb(rig.Find<QAbstractButton>(name)->icon().pixmap(QSize(10, 16)).toImage());
}

QImage IconImage(const WindowRig &rig, const char *name)
{
    return Rgb(rig.Find<QLabel>(name)->pixmap().toImage());
}

QSet<QRgb> Colours(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours << (image.pixel(x, y) | 0xFF000000u);
    return colours;
}

QRgb Rgb(int colourNumber)
{
    return ColourOfIndex(colourNumber).rgb();
}

QColor TextColour(const WindowRig &rig, const char *label)
{
    return rig.Find(label)->palette().color(QPalette::WindowText);
}

TDisplay *Digit(const WindowRig &rig, int k)
{
    // The digit displays are named Dig1 to Dig6.
    return rig.Find<TDisplay>(qPrintable(QStringLiteral("Dig%1").arg(k)));
}

constexpr int Navy = 4;
constexpr int Maroon = 1;
constexpr int Red = 9;

} // namespace

void tst_tdmain_colours::digitStyleAndColours_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<TDigitStyle>("digitStyle");
    QTest::addColumn<int>("segWidth");
    // The style number from the file selects both the digit style and the segment width.
    QTest::newRow("16 segments") << 0 << TDigitStyle::ds16Seg << 3;
    QTest::newRow("5x7 bulb") << 1 << TDigitStyle::ds5x7Bulb << 7;
    QTest::newRow("5x7 dot") << 2 << TDigitStyle::ds5x7Dot << 6;
    QTest::newRow("7 segments") << 3 << TDigitStyle::ds7Seg << 4;
}

void tst_tdmain_colours::digitStyleAndColours()
{
    QFETCH(int, style);
    QFETCH(TDigitStyle, digitStyle);
    QFETCH(int, segWidth);
    // Background becomes each digit's off colour, Foreground its on colour and that of Point, and
    // ColorPanel its back and both pens. ColorText reaches the labels through LabelColour.
    WindowRig rig(RadiotrackIni("Style=" + QByteArray::number(style)
                                + "\nBackground=1\nForeground=11\nColorPanel=6\nColorText=3\n"));
    QVERIFY(rig.Start());
    for (int k = 1; k <= 6; ++k) {
        const TDisplay *d = Digit(rig, k);
        QCOMPARE(d->DigitStyle(), digitStyle);
        QCOMPARE(d->SegWidth(), segWidth);
        QCOMPARE(d->OffColor(), ColourOfIndex(1));
        QCOMPARE(d->OnColor(), ColourOfIndex(11));
        QCOMPARE(d->BackColor(), ColourOfIndex(6));
        QCOMPARE(d->PenOnColor(), ColourOfIndex(6));
        QCOMPARE(d->PenOffColor(), ColourOfIndex(6));
    }
    QCOMPARE(rig.Find("Point")->palette().color(QPalette::Window), ColourOfIndex(11));
    QCOMPARE(rig.Find("Panel")->palette().color(QPalette::Window), ColourOfIndex(6));
    for (const char *label : {"StationNum", "Station", "HHMMSS", "AM_FM", "HZ"})
        QCOMPARE(TextColour(rig, label), LabelColour(3));
    // The line under the digits keeps its own colours.
    const TNetGradient *sep = rig.Find<TNetGradient>("Sep");
    QCOMPARE(sep->BeginColor(), QColor(192, 192, 192));
    QCOMPARE(sep->EndColor(), QColor(128, 128, 128));

    // A style outside 0..3 leaves the digits as they are; the colours still apply.
    Fields(rig.W()).Style = 4;
    Fields(rig.W()).Foreground = 15;
    rig.W().ApplyColours();
    QCOMPARE(Digit(rig, 4)->DigitStyle(), digitStyle);
    QCOMPARE(Digit(rig, 4)->SegWidth(), segWidth);
    QCOMPARE(Digit(rig, 4)->OnColor(), ColourOfIndex(15));
}

void tst_tdmain_colours::alarmIconOnThePanelColour()
{
    // The icon holds only the flag and panel colours: Maroon on Navy, and Red on Navy once armed.
    // The alarm button takes BT6ON from ColorGenericButton=6, and both alarm menu items are
    // checked.
    WindowRig rig(RadiotrackIni("ColorFlag=2\nColorPanel=4\nColorGenericButton=6\n"));
    QVERIFY(rig.Start());
    tdMain &w = rig.W();
    QCOMPARE(Colours(IconImage(rig, "icAlarmOnOff")), (QSet<QRgb>{Rgb(Maroon), Rgb(Navy)}));
    QVERIFY(!rig.Item("msAlarm")->isChecked());

    Fields(w).AlarmArmed = true;
    w.UpdateAlarmIndicator();
    const QImage icon = IconImage(rig, "icAlarmOnOff");
    QCOMPARE(icon.size(), QSize(11, 11));
    QCOMPARE(Colours(icon), (QSet<QRgb>{Rgb(Red), Rgb(Navy)}));
    QCOMPARE(ButtonImage(rig, "btAlarm"), Rgb(Glyph(u"BT6ON")));
    QVERIFY(rig.Item("msAlarm")->isChecked());
    QVERIFY(rig.Item("tsmAlarm")->isChecked());
}

void tst_tdmain_colours::panelIconsRecolouredOnEveryLoad()
{
    // Every panel icon carries the panel colour and none carries colour 0; the programming icon is
    // the wide one, 26 by 11.
    WindowRig rig(RadiotrackIni("ColorFlag=3\nColorPanel=4\n"));
    QVERIFY(rig.Start());
    tdMain &w = rig.W();
    const char *const icons[] = {"icMusicOnOff", "icAlarmOnOff", "icSleepOnOff", "icProgOnOff"};
    for (const char *name : icons) {
        QVERIFY2(Colours(IconImage(rig, name)).contains(Rgb(Navy)), name);
        QVERIFY2(!Colours(IconImage(rig, name)).contains(Rgb(0)), name);
    }
    QCOMPARE(IconImage(rig, "icProgOnOff").size(), QSize(26, 11));

    // A new panel colour: each icon is loaded again and takes it, keeping
    // nothing of the old one.
    Fields(w).ColorPanel = 12;
    Fields(w).SleepArmed = true;
    w.ApplyColours();
    for (const char *name : icons) {
        const QSet<QRgb> colours = Colours(IconImage(rig, name));
        QVERIFY2(colours.contains(Rgb(12)), name);
        QVERIFY2(!colours.contains(Rgb(Navy)) && !colours.contains(Rgb(0)), name);
    }
    // The armed sleep icon is made of exactly colour 11 and the new panel colour 12.
    QCOMPARE(Colours(IconImage(rig, "icSleepOnOff")), (QSet<QRgb>{Rgb(11), Rgb(12)}));
}

void tst_tdmain_colours::mutedLook_data()
{
    // look is the expected muted look of the glyphs and icons; checked is the expected state of
    // both Mute menu items.
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("look");
    QTest::addColumn<bool>("checked");
    // A volume turned fully down on a sound-card line: the muted look, and the
    // Mute items unmarked.
    QTest::newRow("line in at 0") << RadiotrackIni("VolumeLine=2\n", "[Audio]\nVolume=0\n") << true << false;
    QTest::newRow("line in playing") << RadiotrackIni("VolumeLine=2\n", "[Audio]\nVolume=128\n") << false << false;
    QTest::newRow("started muted") << RadiotrackIni("StartMuted=1\n", "[Audio]\nVolume=128\n") << true << true;
    // A serial receiver has no volume levels: its stored 0 says nothing.
    QTest::newRow("serial receiver") << QByteArray("[Configuration]\nHardware=4\nPort=2\n[Audio]\nVolume=0\n") << false
                                     << false;
}

void tst_tdmain_colours::mutedLook()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, look);
    QFETCH(bool, checked);
    WindowRig rig(ini);
    QVERIFY(rig.Start());
    tdMain &w = rig.W();
    // The mute button, the panel music icon, the tray icon and the window icon must all agree on
    // the muted look.
    QCOMPARE(ButtonImage(rig, "btMute"), Rgb(Glyph(ButtonGlyphName(4, look))));
    QCOMPARE(IconImage(rig, "icMusicOnOff"), Rgb(PanelGlyph(PanelIconName(PanelIcon::Radio, 5, !look), Qt::black)));
    const QImage tray = tdMainProbe::TrayIcon(w)->icon().pixmap(32, 32).toImage();
    QCOMPARE(tray, AppIcon(look).pixmap(32, 32).toImage());
    QCOMPARE(w.windowIcon().pixmap(32, 32).toImage(), tray);
    QCOMPARE(rig.Item("msMute")->isChecked(), checked);
    QCOMPARE(rig.Item("tsmMute")->isChecked(), checked);
    // The full repaint agrees with the indicator.
    w.UpdateAllGlyphs(false);
    QCOMPARE(ButtonImage(rig, "btMute"), Rgb(Glyph(ButtonGlyphName(4, look))));
}

void tst_tdmain_colours::programmingLocksSleepAndAlarm()
{
    WindowRig rig(RadiotrackIni());
    QVERIFY(rig.Start());
    tdMain &w = rig.W();
    // As their commands will be bound.
    for (const char *name : {"btSleep", "btAlarm"})
        rig.Find(name)->setProperty("korvaloBound", true);
    // Programming disables the sleep and alarm buttons, checks the scripting items and lights the
    // programming button (BT4ON); clearing it enables the buttons again.
    Fields(w).Programming = true;
    w.UpdateProgIndicator();
    QVERIFY(!rig.Find("btSleep")->isEnabled());
    QVERIFY(!rig.Find("btAlarm")->isEnabled());
    QVERIFY(rig.Item("msScripting")->isChecked());
    QCOMPARE(ButtonImage(rig, "btProg"), Rgb(Glyph(u"BT4ON")));
    Fields(w).Programming = false;
    w.UpdateProgIndicator();
    QVERIFY(rig.Find("btSleep")->isEnabled());
    QVERIFY(rig.Find("btAlarm")->isEnabled());
    QVERIFY(!rig.Item("tsmScripting")->isChecked());
}

void tst_tdmain_colours::updateAllGlyphsLightsWhatIsOn()
{
    // With ColorGenericButton=2 the lit glyph is BT2ON and the unlit one BT2OFF. The alarm and
    // memory buttons are lit, the others are not, and stereo follows StereoWanted.
    WindowRig rig(RadiotrackIni("ColorGenericButton=2\n", "[Audio]\nVolume=128\n"));
    QVERIFY(rig.Start());
    tdMain &w = rig.W();
    Fields(w).AlarmArmed = true;
    Fields(w).Programming = false;
    Fields(w).MemArmed = true;
    w.UpdateAllGlyphs(false);
    const QImage on = Rgb(Glyph(u"BT2ON"));
    const QImage off = Rgb(Glyph(u"BT2OFF"));
    QCOMPARE(ButtonImage(rig, "btAlarm"), on);
    QCOMPARE(ButtonImage(rig, "btMem"), on);
    for (const char *name : {"btProg", "btSleep", "btClr", "btMute", "OnOff"})
        QVERIFY2(ButtonImage(rig, name) == off, name);
    QCOMPARE(ButtonImage(rig, "btStr"), Fields(w).StereoWanted ? on : off);
}

void tst_tdmain_colours::amShowsTheDimQuestionMarks()
{
    // RadioMan, a serial receiver with AM.
    WindowRig rig("[Configuration]\nHardware=4\nPort=2\nColorText=2\n");
    QVERIFY(rig.Start());
    tdMain &w = rig.W();
    w.Tune(bAM, false, 0.999);
    w.ApplyColours();
    QCOMPARE(rig.Find<QLabel>("Tuned")->text(), QStringLiteral("?????"));
    QCOMPARE(TextColour(rig, "Tuned"), DimLabelColour(2));
    QCOMPARE(TextColour(rig, "AM_FM"), LabelColour(2));
}

void tst_tdmain_colours::presetColoursFromTheFileStayApart_data()
{
    QTest::addColumn<QByteArray>("colours");
    QTest::addColumn<QStringList>("glyphs"); // of an FM, an AM and an empty preset
    // When all three stored colours are equal, the defaults 2, 0 and 4 apply; when they differ,
    // each is used as stored.
    QTest::newRow("three equal: the defaults")
        << QByteArray("ColorFavAssButtonFM=3\nColorFavAssButtonAM=3\nColorFavNotAssButton=3\n")
        << QStringList{"BT2OFF", "BT0OFF", "BT4OFF"};
    QTest::newRow("apart: as stored")
        << QByteArray("ColorFavAssButtonFM=5\nColorFavAssButtonAM=6\nColorFavNotAssButton=7\n")
        << QStringList{"BT5OFF", "BT6OFF", "BT7OFF"};
}

void tst_tdmain_colours::presetColoursFromTheFileStayApart()
{
    QFETCH(QByteArray, colours);
    QFETCH(QStringList, glyphs);
    // Preset 3 is not in the list, so btRadio03 shows the empty-preset glyph.
    WindowRig rig(RadiotrackIni(colours, "[Presets]\nList=1,2,\nStation01=M 100.000 F\nStation02=K 001.080 A\n"));
    QVERIFY(rig.Start());
    const char *buttons[] = {"btRadio01", "btRadio02", "btRadio03"};
    for (int i = 0; i < 3; ++i)
        QVERIFY2(ButtonImage(rig, buttons[i]) == Rgb(Glyph(glyphs[i])), buttons[i]);
}

QTEST_MAIN(tst_tdmain_colours)
#include "tst_tdmain_colours.moc"
