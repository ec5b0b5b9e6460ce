/*
 * Tests the mixer dialog against the simulated sound card. The card is a process-wide singleton,
 * and `init` resets it before each test. Two data-driven tests check the static conversions
 * between a pair of left and right channel values and a volume with a balance from -100 to 100.
 * The remaining tests build a `tdMixer` over prepared card values. They check three things:
 * opening reads but never writes, a user's move writes to the card at once, and changes made on
 * the card move only the sliders and buttons. `Card().writes()` is read before and after each step
 * to tell the dialog's own writes from those made elsewhere.
 */
#include "dialogs/tdMixer.h"

#include "platform/SimulatedMixer.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

using korvalo::SimulatedMixer;

namespace {

// Returns the one simulated card that both the dialog and the tests use, so its values, ranges and
// write counter carry over between tests unless `init` resets them.
SimulatedMixer &Card()
{
    return SimulatedMixer::instance();
}

// As another program would change both channels of a control.
void SetOutside(int control, std::uint32_t left, std::uint32_t right)
{
    // Channel 0 is the left channel and channel 1 the right, as every `value(control, 0/1)` check
    // below reads them; the two writes go to the card directly, not through the dialog.
    Card().setValue(control, 0, left);
    Card().setValue(control, 1, right);
}

// Looks the widget up by object name and returns null if none has it; callers dereference the
// result at once, so a renamed widget crashes the test instead of failing it.
QSlider *Slider(const tdMixer &dialog, const char *name)
{
    return dialog.findChild<QSlider *>(name);
}

QPushButton *Button(const tdMixer &dialog, const char *name)
{
    return dialog.findChild<QPushButton *>(name);
}

/// The mean difference of two pictures of one size, over every pixel and channel (0..255).
double MeanDifference(const QImage &a, const QImage &b)
{
    // Both pictures are converted so that `pixel()` yields comparable RGB values whatever format
    // `grab()` produced; `b` is read with `a`'s size, so the two must match.
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row), q = y.pixel(column, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    // Each channel difference is 0..255, so the mean is too; for example, one black pixel against
    // one white gives (255+255+255)/3 = 255.
    return sum / (3.0 * x.width() * x.height());
}

} // namespace

// Each slot runs on a freshly reset simulated card; the `_data` slots feed rows to the slot of the
// same name without the suffix.
class tst_tdmixer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void channelsToBalance_data();
    void channelsToBalance();
    void balanceToChannels_data();
    void balanceToChannels();
    void showsItsTexts();
    void opensOnTheCardsValuesWithoutWriting();
    void userMovesAreWrittenAtOnce();
    void ownWritesKeepTheBalance();
    void outsideChangesMoveTheControlsOnly();
    void muteButtonsWriteTheirOwnLine();
    void aPressedMuteIsDrawnDown();
    void missingControlsAreDisabled();
    void aMixerThatCannotOpenThrows();
    void radioLineTitleIsBold_data();
    void radioLineTitleIsBold();
};

// Runs once before any test slot, so every dialog built below selects the simulated hardware.
void tst_tdmixer::initTestCase()
{
    qputenv("KORVALO_HARDWARE", "simulated");
}

void tst_tdmixer::init()
{
    // Clears ranges, values, missing controls, injected failures and the write counter left by the
    // previous test.
    Card().reset();
}

void tst_tdmixer::channelsToBalance_data()
{
    QTest::addColumn<qint64>("left");
    QTest::addColumn<qint64>("right");
    QTest::addColumn<qint64>("volume");
    QTest::addColumn<qint64>("balance");
    QTest::addColumn<bool>("result");
    // Balance is (right - left) * 100 / louder channel, and volume is the louder channel: (100 -
    // 200) * 100 / 200 = -50.
    QTest::newRow("left louder") << qint64(200) << qint64(100) << qint64(200) << qint64(-50) << true;
    QTest::newRow("right louder") << qint64(100) << qint64(200) << qint64(200) << qint64(50) << true;
    // (333 - 1000) * 100 / 1000 = -66.7, which is cut toward zero to -66, not rounded to -67.
    QTest::newRow("truncates toward zero") << qint64(1000) << qint64(333) << qint64(1000) << qint64(-66) << true;
    QTest::newRow("centred") << qint64(65535) << qint64(65535) << qint64(65535) << qint64(0) << true;
    // Two silent channels carry no balance: the call returns false, yet both outputs are still set
    // to 0.
    QTest::newRow("silent") << qint64(0) << qint64(0) << qint64(0) << qint64(0) << false;
    // 4294967295 * 100 would overflow 32 bits, but it fits the 64-bit arithmetic, giving exactly
    // 100.
    QTest::newRow("full range, no overflow") << qint64(0) << qint64(4294967295) << qint64(4294967295)
                                             << qint64(100) << true;
}

void tst_tdmixer::channelsToBalance()
{
    QFETCH(qint64, left);
    QFETCH(qint64, right);
    // The -1 start values show that the call writes both outputs on every row, including the one
    // that returns false.
    std::int64_t volume = -1;
    std::int64_t balance = -1;
    QTEST(tdMixer::ChannelsToBalance(left, right, volume, balance), "result");
    QTEST(qint64(volume), "volume");
    QTEST(qint64(balance), "balance");
}

void tst_tdmixer::balanceToChannels_data()
{
    QTest::addColumn<qint64>("balance");
    QTest::addColumn<qint64>("volume");
    QTest::addColumn<qint64>("left");
    QTest::addColumn<qint64>("right");
    // The quieter side gets volume * (100 - |balance|) / 100: 200 * (100 - 50) / 100 = 100 for the
    // left, while the right keeps the full 200.
    QTest::newRow("to the right") << qint64(50) << qint64(200) << qint64(100) << qint64(200);
    QTest::newRow("to the left") << qint64(-50) << qint64(200) << qint64(200) << qint64(100);
    QTest::newRow("all left") << qint64(-100) << qint64(200) << qint64(200) << qint64(0);
    QTest::newRow("all right") << qint64(100) << qint64(200) << qint64(0) << qint64(200);
    QTest::newRow("centre") << qint64(0) << qint64(200) << qint64(200) << qint64(200);
    // 1000 * (100 - 66) / 100 = 340 on the right; together with the -66 row above, this shows that
    // the two conversions do not round-trip exactly.
    QTest::newRow("truncates") << qint64(-66) << qint64(1000) << qint64(1000) << qint64(340);
}

void tst_tdmixer::balanceToChannels()
{
    QFETCH(qint64, balance);
    QFETCH(qint64, volume);
    std::int64_t left = -1;
    std::int64_t right = -1;
    tdMixer::BalanceToChannels(balance, volume, left, right);
    QTEST(qint64(left), "left");
    QTEST(qint64(right), "right");
}

void tst_tdmixer::showsItsTexts()
{
    QStringList topics;
    // The dialog reports the help topic through this callback, so the click below can be checked
    // without a help viewer.
    tdMixer dialog(vlNone, [&topics](const QString &t) { topics << t; });
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Mixer control"));
    const QList<std::pair<const char *, const char *>> labels{
        {"mLabel", "Master"}, {"LiLabel", "Line in"}, {"CdLabel", "Compact Disc"},
        {"MicLabel", "Microphone"}, {"LBass", "Bass"}, {"LTreble", "Treble"}};
    for (const auto &[name, text] : labels)
        QCOMPARE(dialog.findChild<QLabel *>(name)->text(), QString::fromLatin1(text));
    for (const char *mute : {"mMute", "LiMute", "CdMute", "MicMute"}) {
        QCOMPARE(Button(dialog, mute)->text(), QStringLiteral("Mute"));
        QVERIFY(Button(dialog, mute)->isCheckable());
    }
    QCOMPARE(dialog.findChild<QGroupBox *>("gAdvanced")->title(), QStringLiteral("Advanced"));
    QCOMPARE(Button(dialog, "btOk")->text(), QStringLiteral("Ok"));
    QCOMPARE(Slider(dialog, "mPanning")->minimum(), -100);
    QCOMPARE(Slider(dialog, "mPanning")->maximum(), 100);
    // A step of 10 is also what the CD slider's single-step action writes in
    // `userMovesAreWrittenAtOnce`.
    QCOMPARE(Slider(dialog, "mVolume")->singleStep(), 10);
    Button(dialog, "btHelp")->click();
    QCOMPARE(topics, QStringList{QStringLiteral("Volume_controls")});
    // Left to right: master, line in, compact disc, microphone.
    dialog.show();
    QVERIFY(dialog.findChild<QWidget *>("gMaster")->x() < dialog.findChild<QWidget *>("gLineIn")->x());
    QVERIFY(dialog.findChild<QWidget *>("gLineIn")->x() < dialog.findChild<QWidget *>("gCD")->x());
    QVERIFY(dialog.findChild<QWidget *>("gCD")->x() < dialog.findChild<QWidget *>("gMic")->x());
    QVERIFY(!dialog.grab().isNull());   // it paints
}

void tst_tdmixer::opensOnTheCardsValuesWithoutWriting()
{
    // The slider's maximum follows this range, while `aBass` below keeps the card's default range
    // of 65535.
    Card().setRange(mcSpeakersVolume, 0, 1000);
    SetOutside(mcSpeakersVolume, 200, 100);
    SetOutside(mcMicVolume, 0, 500);
    SetOutside(mcLineInVolume, 0, 0);
    Card().setValue(mcSpeakersMute, 0, 1);
    Card().setValue(mcBass, 0, 300);
    // Lets any notices from the setup calls arrive before the write counter is read, so that only
    // the dialog's own writes could change it.
    QCoreApplication::processEvents();
    const int writes = Card().writes();
    tdMixer dialog(vlLineIn);
    QCoreApplication::processEvents();
    QCOMPARE(Slider(dialog, "mVolume")->maximum(), 1000);
    QCOMPARE(Slider(dialog, "mVolume")->value(), 200);
    QCOMPARE(Slider(dialog, "mPanning")->value(), -50);
    QVERIFY(Button(dialog, "mMute")->isChecked());
    QVERIFY(!Button(dialog, "LiMute")->isChecked());
    QCOMPARE(Slider(dialog, "aBass")->maximum(), 65535);
    QCOMPARE(Slider(dialog, "aBass")->value(), 300);
    // Both channels at 0: volume 0 and the balance centred.
    QCOMPARE(Slider(dialog, "LiVolume")->value(), 0);
    QCOMPARE(Slider(dialog, "LiPanning")->value(), 0);
    // The microphone shows its balance on a slider the user cannot move.
    QCOMPARE(Slider(dialog, "MicPanning")->value(), 100);
    QVERIFY(!Slider(dialog, "MicPanning")->isEnabled());
    QVERIFY(Slider(dialog, "MicVolume")->isEnabled());
    // Building the dialog and reading every control must not change the card's write count.
    QCOMPARE(Card().writes(), writes);
    QCOMPARE(Card().value(mcSpeakersVolume, 0), 200u);
    QCOMPARE(Card().value(mcSpeakersVolume, 1), 100u);
}

void tst_tdmixer::userMovesAreWrittenAtOnce()
{
    SetOutside(mcSpeakersVolume, 200, 100);
    SetOutside(mcCDVolume, 0, 0);
    tdMixer dialog(vlNone);
    // Balance 50 at volume 200 writes left 200 * 50 / 100 = 100 and right 200.
    Slider(dialog, "mPanning")->setValue(50);
    QCOMPARE(Card().value(mcSpeakersVolume, 0), 100u);
    QCOMPARE(Card().value(mcSpeakersVolume, 1), 200u);
    // Raising the volume keeps the balance at 50, so the left gets 1000 * 50 / 100 = 500.
    Slider(dialog, "mVolume")->setValue(1000);
    QCOMPARE(Card().value(mcSpeakersVolume, 0), 500u);
    QCOMPARE(Card().value(mcSpeakersVolume, 1), 1000u);
    // The CD line starts at (0, 0) with a centred balance, so one step of 10 goes to both channels
    // alike.
    Slider(dialog, "CdVolume")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(Card().value(mcCDVolume, 0), 10u);
    QCOMPARE(Card().value(mcCDVolume, 1), 10u);
    // Tone controls have no balance; the same value is written to both channels.
    Slider(dialog, "aTreble")->setValue(4000);
    QCOMPARE(Card().value(mcTreble, 0), 4000u);
    QCOMPARE(Card().value(mcTreble, 1), 4000u);
    Slider(dialog, "aBass")->setValue(123);
    QCOMPARE(Card().value(mcBass, 1), 123u);
    // The notices of the dialog's own writes come back without another write.
    const int writes = Card().writes();
    QTest::qWait(20);
    QCOMPARE(Card().writes(), writes);
    QCOMPARE(Slider(dialog, "mVolume")->value(), 1000);
    QCOMPARE(Slider(dialog, "mPanning")->value(), 50);
}

void tst_tdmixer::ownWritesKeepTheBalance()
{
    // Volume 3 at balance -50 writes (3, 1), which reads back as -66: the
    // echo of the dialog's own write must not move the user's balance.
    SetOutside(mcSpeakersVolume, 200, 100);
    tdMixer dialog(vlNone);
    QSlider *volume = Slider(dialog, "mVolume");
    QCOMPARE(Slider(dialog, "mPanning")->value(), -50);
    // Each step writes through the balance kept in the slider, so the round through the lossy
    // volume 3 and volume 1 must still end at (200, 100).
    for (int v : {100, 3, 1, 3, 200}) {
        volume->setValue(v);
        QCoreApplication::processEvents(); // the (queued) notices of the write come back
    }
    QCOMPARE(Slider(dialog, "mPanning")->value(), -50);
    QCOMPARE(Card().value(mcSpeakersVolume, 0), 200u);
    QCOMPARE(Card().value(mcSpeakersVolume, 1), 100u);
    // A change made elsewhere still sets the balance.
    SetOutside(mcSpeakersVolume, 100, 200);
    // Notices from the card arrive queued, hence the retrying compare.
    QTRY_COMPARE(Slider(dialog, "mPanning")->value(), 50);
}

void tst_tdmixer::outsideChangesMoveTheControlsOnly()
{
    SetOutside(mcSpeakersVolume, 200, 100);
    tdMixer dialog(vlNone);
    const int writes = Card().writes();
    // Right 600 is the louder channel: volume 600 and balance (600 - 300) * 100 / 600 = 50.
    SetOutside(mcSpeakersVolume, 300, 600);
    QTRY_COMPARE(Slider(dialog, "mVolume")->value(), 600);
    QCOMPARE(Slider(dialog, "mPanning")->value(), 50);
    SetOutside(mcSpeakersVolume, 0, 0);
    QTRY_COMPARE(Slider(dialog, "mVolume")->value(), 0);
    QCOMPARE(Slider(dialog, "mPanning")->value(), 50);   // silence says nothing of the balance
    Card().setValue(mcLineInMute, 0, 1);
    QTRY_VERIFY(Button(dialog, "LiMute")->isChecked());
    Card().setValue(mcTreble, 0, 777);
    QTRY_COMPARE(Slider(dialog, "aTreble")->value(), 777);
    // None of the outside changes above may cause a write back to the card.
    QCOMPARE(Card().writes(), writes);
    QCOMPARE(Card().value(mcSpeakersVolume, 1), 0u);
}

void tst_tdmixer::muteButtonsWriteTheirOwnLine()
{
    tdMixer dialog(vlLineIn);
    // A click toggles the checkable button and must write only that line's mute control, leaving
    // the master mute alone.
    QTest::mouseClick(Button(dialog, "LiMute"), Qt::LeftButton);
    QVERIFY(Button(dialog, "LiMute")->isChecked());
    QCOMPARE(Card().value(mcLineInMute, 0), 1u);
    QCOMPARE(Card().value(mcSpeakersMute, 0), 0u);
    QVERIFY(!Button(dialog, "mMute")->isChecked());
    QTest::mouseClick(Button(dialog, "LiMute"), Qt::LeftButton);
    QCOMPARE(Card().value(mcLineInMute, 0), 0u);
    QTest::mouseClick(Button(dialog, "MicMute"), Qt::LeftButton);
    QCOMPARE(Card().value(mcMicMute, 0), 1u);
}

// A user sees at a glance which line is muted: a pressed Mute differs clearly from a released
// one (not only a shade darker), and looks released again once it is.
void tst_tdmixer::aPressedMuteIsDrawnDown()
{
    tdMixer dialog(vlLineIn);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QPushButton *mute = Button(dialog, "LiMute");
    // The focus frame changes how the button is drawn, so it is set before the first grab to match
    // the state the clicks leave behind.
    mute->setFocus(Qt::MouseFocusReason); // as the clicks below leave it
    const QImage released = mute->grab().toImage();
    QTest::mouseClick(mute, Qt::LeftButton);
    QVERIFY(mute->isChecked());
    const QImage pressed = mute->grab().toImage();
    // On the 0..255 scale, a mean above 30 rules out a change that is only slightly darker.
    QVERIFY2(MeanDifference(pressed, released) > 30,
             qPrintable(QStringLiteral("mean difference %1").arg(MeanDifference(pressed, released))));
    QTest::mouseClick(mute, Qt::LeftButton);
    // After the second click, the button must match its first picture pixel for pixel.
    QCOMPARE(mute->grab().toImage(), released);
}

void tst_tdmixer::missingControlsAreDisabled()
{
    // Every control is made absent before the dialog is built, because the dialog checks presence
    // when it opens.
    Card().setControlPresent(mcBass, false);
    Card().setControlPresent(mcTreble, false);
    Card().setControlPresent(mcCDVolume, false);
    Card().setControlPresent(mcLineInMute, false);
    tdMixer dialog(vlCd);
    QVERIFY(!Slider(dialog, "aBass")->isEnabled());
    QVERIFY(!Slider(dialog, "aTreble")->isEnabled());
    QVERIFY(!Slider(dialog, "CdVolume")->isEnabled());
    // With no CD volume control, the balance slider that writes through it is disabled too.
    QVERIFY(!Slider(dialog, "CdPanning")->isEnabled());
    // Each control is enabled or disabled on its own: the CD mute stays usable without the CD
    // volume, and the line-in volume without its mute.
    QVERIFY(Button(dialog, "CdMute")->isEnabled());
    QVERIFY(!Button(dialog, "LiMute")->isEnabled());
    QVERIFY(Slider(dialog, "LiVolume")->isEnabled());
    QVERIFY(Slider(dialog, "mVolume")->isEnabled());
}

void tst_tdmixer::aMixerThatCannotOpenThrows()
{
    // Makes opening the simulated mixer fail with a no-driver result.
    Card().setFailure(SimulatedMixer::Operation::Open, korvalo::mmresult::NoDriver);
    // Braces make the constructor a single argument to the macro, and the throw must come from the
    // constructor itself.
    QVERIFY_THROWS_EXCEPTION(eMMError, tdMixer{vlNone});
}

void tst_tdmixer::radioLineTitleIsBold_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("bold");
    QTest::newRow("line in") << int(vlLineIn) << "LiLabel";
    QTest::newRow("microphone") << int(vlMicIn) << "MicLabel";
    QTest::newRow("compact disc") << int(vlCd) << "CdLabel";
    // No line title is bold for the card's own volume or for none; the empty name below matches no
    // label.
    QTest::newRow("card's own volume") << int(vlNative) << "";
    QTest::newRow("no volume") << int(vlNone) << "";
}

void tst_tdmixer::radioLineTitleIsBold()
{
    QFETCH(int, line);
    QFETCH(QString, bold);
    tdMixer dialog{tVolumeLine(line)};
    for (const char *title : {"mLabel", "LiLabel", "CdLabel", "MicLabel"})
        QCOMPARE(dialog.findChild<QLabel *>(title)->font().bold(), bold == QLatin1String(title));
}

QTEST_MAIN(tst_tdmixer)
#include "tst_tdmixer.moc"
