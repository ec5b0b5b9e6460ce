#include "tst_window_support.h"

#include "../controls/support/ScaleProbe.h"

#include "controls/DigitPainter.h"
#include "controls/ReadoutPanelLayout.h"
#include "controls/TDisplay.h"
#include "dialogs/SetupColorsPage.h"
#include "dialogs/tSetupSettings.h"
#include "resources/Glyphs.h"
#include "resources/PanelColours.h"

#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSlider>
#include <QStyleOptionMenuItem>
#include <QToolButton>

/// How the real main window looks, measured where a fault shows in pixels or
/// rectangles: the readout's elements drawn whole, the setup preview drawing
/// the same readout, scale labels and tuner controls that do not touch, the
/// six menu headings, the Presets menus' radio items and the state glyph of a
/// disabled button.
class tst_tdmain_looks : public QObject
{
    Q_OBJECT

private slots:
    void readoutElementsAreWhole_data();
    void readoutElementsAreWhole();
    void previewDrawsTheWindowsReadout_data();
    void previewDrawsTheWindowsReadout();
    void scaleLabelsDoNotTouch_data();
    void scaleLabelsDoNotTouch();
    void tunerControlsDoNotTouch_data();
    void tunerControlsDoNotTouch();
    void allSixMenuHeadingsShow_data();
    void allSixMenuHeadingsShow();
    void presetItemsAreRadioItems();
    void disabledButtonShowsItsState();
    void unboundMixerCommandsStayDisabled();
};

namespace {

QByteArray StyleIni(int style) { return RadiotrackIni("Style=" + QByteArray::number(style) + "\n"); }

QByteArray LayoutIni(int layout, const QByteArray &ini)
{
    return ini + "[DisplayMode]\nDisplayType=" + QByteArray::number(layout) + "\n";
}

const QByteArray RadioManIni = "[Configuration]\nHardware=4\nPort=2\n";

/// The band a scale test shows: what the card is and where it is tuned.
enum class Scale { FM, AM, JapaneseFM };

} // namespace

Q_DECLARE_METATYPE(Scale)

namespace {

/// Pixels of an element's fill that the readout's bitmap would cut off: the
/// character drawn all lit (in the window's look) on a canvas larger than the
/// control, counted outside the part that the control's bitmap covers.
int ClippedFillPixels(const TDisplay &digit, int *litPixels)
{
    DigitLook look;
    look.onColor = look.offColor = QColor(255, 0, 0);
    look.backColor = look.penOnColor = look.penOffColor = digit.BackColor();
    look.segWidth = digit.SegWidth();
    look.margin = digit.Margin();
    look.style = digit.DigitStyle();
    const QSize size = digit.size();
    const DigitGeometry geometry = calcDigitGeometry(size, look.style, look.segWidth, look.margin);
    QImage canvas(size + QSize(20, 20), QImage::Format_RGB32);
    canvas.fill(look.backColor);
    {
        QPainter painter(&canvas);
        painter.translate(1, 1); // the bitmap goes at (1, 1)
        drawDigitGlyph(painter, geometry, look, u'8');
    }
    const QRect painted(QPoint(1, 1), size - QSize(2, 2));
    int clipped = 0;
    *litPixels = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.pixelColor(x, y) == look.onColor) {
                ++*litPixels;
                if (!painted.contains(x, y))
                    ++clipped;
            }
    return clipped;
}

/// Whether a label's text fits inside the label.
bool TextFits(const QLabel *label)
{
    return label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width();
}

/// Every direct child of the tuner group that is shown, by name.
QList<QWidget *> ShownTunerControls(const WindowRig &rig)
{
    QList<QWidget *> shown;
    for (QWidget *w : rig.Find("gpTuner")->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(rig.Find("gpTuner")) && !w->objectName().isEmpty())
            shown << w;
    return shown;
}

/// Gives the menu's style option for an item, as the menu draws it.
class MenuProbe : public QMenu
{
public:
    QStyleOptionMenuItem OptionFor(QAction *item)
    {
        QStyleOptionMenuItem option;
        initStyleOption(&option, item);
        return option;
    }
};

} // namespace

void tst_tdmain_looks::readoutElementsAreWhole_data()
{
    QTest::addColumn<int>("style");
    QTest::newRow("Seg 16") << 0;
    QTest::newRow("Bulb 5x7") << 1;
    QTest::newRow("Dot 5x7") << 2;
    QTest::newRow("Seg 7") << 3;
}

// The bulbs' bottom row (and any style's right column) must not be cut off by
// the bitmap at the size, margin and bar width the window gives its digits.
void tst_tdmain_looks::readoutElementsAreWhole()
{
    QFETCH(int, style);
    WindowRig rig(StyleIni(style));
    QVERIFY(rig.Start());
    for (const char *name : {"Dig1", "Dig6"}) {
        const TDisplay *digit = rig.Find<TDisplay>(name);
        QCOMPARE(digit->size(), ReadoutPanelLayout::DigitSize);
        QCOMPARE(digit->Margin(), ReadoutPanelLayout::DigitMargin);
        int lit = 0;
        QCOMPARE(ClippedFillPixels(*digit, &lit), 0);
        QVERIFY(lit > 0);
    }
}

void tst_tdmain_looks::previewDrawsTheWindowsReadout_data()
{
    readoutElementsAreWhole_data();
}

void tst_tdmain_looks::previewDrawsTheWindowsReadout()
{
    QFETCH(int, style);
    WindowRig rig(RadiotrackIni("Style=" + QByteArray::number(style) + "\nForeground=14\nBackground=8\nColorPanel=4\n"));
    QVERIFY(rig.Start());
    QWidget *mainPanel = rig.Find("Panel");

    QWidget page;
    tSetupSettings work;
    work.Style = style;
    work.Foreground = 14;
    work.Background = 8;
    work.ColorPanel = 4;
    SetupColorsPage colours(&page, work);
    QWidget *preview = page.findChild<QWidget *>(QStringLiteral("Panel"));
    QVERIFY(preview);
    QCOMPARE(preview->size(), mainPanel->size());

    for (const ReadoutPanelLayout::Place &place : ReadoutPanelLayout::Places()) {
        const QString name = QString::fromLatin1(place.Name);
        QWidget *mine = mainPanel->findChild<QWidget *>(name);
        QVERIFY2(mine, place.Name);
        QCOMPARE(mine->geometry(), place.At);
        if (QWidget *theirs = preview->findChild<QWidget *>(name))
            QCOMPARE(theirs->geometry(), mine->geometry());
    }
    // The separator runs right under the digits, not under the labels.
    const QRect sep = preview->findChild<QWidget *>(QStringLiteral("Sep"))->geometry();
    const QRect first = preview->findChild<QWidget *>(QStringLiteral("Dig1"))->geometry();
    QCOMPARE(sep.top(), first.bottom() + 1);
    QVERIFY(sep.left() <= first.left() + 1);

    for (int k = 1; k <= 6; ++k) {
        const QString name = QStringLiteral("Dig") + QString::number(k);
        auto *theirs = preview->findChild<TDisplay *>(name);
        auto *mine = mainPanel->findChild<TDisplay *>(name);
        mine->setDigit(theirs->Digit());
        QCOMPARE(theirs->grab().toImage(), mine->grab().toImage());
    }
}

void tst_tdmain_looks::scaleLabelsDoNotTouch_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<Scale>("scale");
    QTest::addColumn<int>("count");
    for (int layout : {0, 2}) {
        const QByteArray l = "layout " + QByteArray::number(layout);
        QTest::newRow(l + ", FM") << layout << Scale::FM << 8;
        QTest::newRow(l + ", AM") << layout << Scale::AM << 12;
        QTest::newRow(l + ", Japanese FM") << layout << Scale::JapaneseFM << 6;
    }
}

void tst_tdmain_looks::scaleLabelsDoNotTouch()
{
    QFETCH(int, layout);
    QFETCH(Scale, scale);
    QFETCH(int, count);
    const QByteArray ini = scale == Scale::FM           ? RadiotrackIni()
                           : scale == Scale::JapaneseFM ? RadioManIni + "JapaneseFM=1\n"
                                                        : RadioManIni;
    WindowRig rig(LayoutIni(layout, ini));
    QVERIFY(rig.Start());
    if (scale == Scale::AM)
        rig.W().Tune(bAM, false, 0.999);
    QWidget *tuner = rig.Find("gpTuner");
    QVERIFY(tuner->isVisibleTo(&rig.W()));

    QList<QLabel *> labels;
    for (int i = 1; i <= 12; ++i) {
        auto *label = rig.Find<QLabel>(QString::asprintf("Freq%02d", i).toLatin1().constData());
        if (label->isVisibleTo(tuner))
            labels << label;
    }
    QCOMPARE(labels.size(), count);
    // Each label centred on the thumb's position for its own frequency, none touching the next.
    const auto *slider = rig.Find<QSlider>("sFrequency");
    const bool am = scale == Scale::AM;
    QCOMPARE(slider->minimum(), KHzOfLabel(labels.front(), am));
    QCOMPARE(slider->maximum(), KHzOfLabel(labels.back(), am));
    const QString fault = ScaleFault(*slider, labels, [am](const QLabel *l) { return KHzOfLabel(l, am); });
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    for (const QLabel *label : labels)
        QVERIFY(label->font().pixelSize() >= 7 || label->font().pointSizeF() >= 5.0);
}

void tst_tdmain_looks::tunerControlsDoNotTouch_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("am");
    for (int layout : {0, 2}) {
        QTest::newRow(("layout " + QByteArray::number(layout) + ", FM").constData()) << layout << false;
        QTest::newRow(("layout " + QByteArray::number(layout) + ", AM").constData()) << layout << true;
    }
}

// Every shown control of the tuner group keeps at least a pixel from every
// other, and every label's text fits its box (the Scan label and "<<").
void tst_tdmain_looks::tunerControlsDoNotTouch()
{
    QFETCH(int, layout);
    QFETCH(bool, am);
    WindowRig rig(LayoutIni(layout, RadioManIni));
    QVERIFY(rig.Start());
    if (am)
        rig.W().Tune(bAM, false, 0.999);
    const QList<QWidget *> shown = ShownTunerControls(rig);
    QVERIFY(shown.size() > 10);
    for (QWidget *w : shown)
        if (auto *label = qobject_cast<QLabel *>(w))
            QVERIFY2(label->text().isEmpty() || TextFits(label), qPrintable(w->objectName()));
    for (int i = 0; i < shown.size(); ++i)
        for (int j = i + 1; j < shown.size(); ++j) {
            const QRect a = shown[i]->geometry().adjusted(-1, -1, 1, 1);
            QVERIFY2(!a.intersects(shown[j]->geometry()),
                     qPrintable(shown[i]->objectName() + QStringLiteral(" touches ") + shown[j]->objectName()));
        }
}

void tst_tdmain_looks::allSixMenuHeadingsShow_data()
{
    QTest::addColumn<int>("layout");
    for (int layout = 0; layout <= 5; ++layout)
        QTest::newRow(("layout " + QByteArray::number(layout)).constData()) << layout;
}

void tst_tdmain_looks::allSixMenuHeadingsShow()
{
    QFETCH(int, layout);
    WindowRig rig(LayoutIni(layout, RadiotrackIni()));
    QVERIFY(rig.Start());
    rig.W().show();
    QMenuBar *bar = rig.W().menuBar();
    QStringList headings;
    for (QAction *heading : bar->actions()) {
        const QRect at = bar->actionGeometry(heading);
        QVERIFY2(!at.isEmpty() && bar->rect().contains(at), qPrintable(heading->text()));
        headings << heading->text();
    }
    QCOMPARE(headings, QStringList({"&File", "&Actions", "&Volume", "&Options", "&Stations", "&Help"}));
    auto *extension = bar->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
    QVERIFY(!extension || !extension->isVisible());
}

void tst_tdmain_looks::presetItemsAreRadioItems()
{
    WindowRig rig(RadiotrackIni({}, "[Presets]\nList=1,5,\nCurrent=1\nStation01=M 100.000 Alpha\n"
                                    "Station05=M 101.000 Beta\n"));
    QVERIFY(rig.Start());
    MenuProbe probe;
    for (const char *name : {"m01", "m05", "f01", "f05"}) {
        QAction *item = rig.Item(name);
        QVERIFY2(item && item->actionGroup(), name);
        QCOMPARE(item->actionGroup()->exclusionPolicy(), QActionGroup::ExclusionPolicy::ExclusiveOptional);
        QCOMPARE(probe.OptionFor(item).checkType, QStyleOptionMenuItem::Exclusive);
    }
    rig.Item("m05")->trigger();
    QVERIFY(rig.Item("m05")->isChecked() && rig.Item("f05")->isChecked());
    QVERIFY(!rig.Item("m01")->isChecked() && !rig.Item("f01")->isChecked());
    // None checked is allowed: clearing the current preset leaves both menus unmarked.
    rig.W().Stations_Clear();
    QVERIFY(!rig.Item("m01")->isChecked() && !rig.Item("f01")->isChecked());
    QVERIFY(!rig.Item("m05") || !rig.Item("m05")->isChecked());
}

// ALM of an armed alarm while a script runs: disabled, and still lit.
void tst_tdmain_looks::disabledButtonShowsItsState()
{
    WindowRig rig(RadiotrackIni());
    QVERIFY(rig.Start());
    tdMain &w = rig.W();
    rig.Find("btAlarm")->setProperty("korvaloBound", true);
    Fields(w).AlarmArmed = true;
    Fields(w).Programming = true;
    w.UpdateAlarmIndicator();
    w.UpdateProgIndicator();
    auto *alarm = rig.Find<QAbstractButton>("btAlarm");
    QVERIFY(!alarm->isEnabled());
    const QImage lit = Glyph(ButtonGlyphName(Fields(w).ColorGenericButton, true));
    QCOMPARE(alarm->icon().pixmap(lit.size(), QIcon::Disabled).toImage().convertToFormat(QImage::Format_RGB32),
             lit.convertToFormat(QImage::Format_RGB32));
    // The LED's lit colour is on the button as drawn.
    const QColor led = ColourOfIndex(GlyphSetColourIndex(Fields(w).ColorGenericButton, true));
    const QImage drawn = alarm->grab().toImage().convertToFormat(QImage::Format_RGB32);
    bool found = false;
    for (int y = 0; y < drawn.height() && !found; ++y)
        for (int x = 0; x < drawn.width() && !found; ++x)
            found = drawn.pixelColor(x, y) == led;
    QVERIFY(found);
}

// The card and the sound card allow the mixer, but until its command is bound
// the button and both items must not look usable; once bound they are.
void tst_tdmain_looks::unboundMixerCommandsStayDisabled()
{
    WindowRig rig(RadiotrackIni("VolumeLine=2\n"));
    QVERIFY(rig.Start());
    QList<QObject *> mixer = {rig.Find("btMixer"), rig.Item("msMixer"), rig.Item("tsmMixer")};
    const bool bound = rig.Find("btMixer")->property("korvaloBound").toBool();
    for (QObject *o : mixer)
        QCOMPARE(o->property("enabled").toBool(), bound);
    for (QObject *o : mixer)
        o->setProperty("korvaloBound", true);
    rig.W().UpdateCapabilityItems();
    for (QObject *o : mixer)
        QVERIFY2(o->property("enabled").toBool(), qPrintable(o->objectName()));
}

QTEST_MAIN(tst_tdmain_looks)
#include "tst_tdmain_looks.moc"
