/*
 * Checks the ALSA back ends without needing a card: volume scaling between a mixer's raw range and
 * 0..65535, written values remembered per channel, ALSA errors mapped to result codes, device
 * names from the environment, and the tone generator's samples and timing. Each test builds its
 * own objects. Only noCardIsReportedConsistently and deviceNames change shared state (the hardware
 * kind and environment variables), and deviceNames clears its variables again.
 */
#include "platform/AlsaMixerDevice.h"
#include "platform/AlsaSupport.h"
#include "platform/AlsaToneOutput.h"
#include "platform/AlsaVolumeScale.h"
#include "platform/Hardware.h"

#include <QElapsedTimer>
#include <QtTest>

#include <cerrno>

using namespace korvalo;

/// The ALSA back ends' arithmetic, and their behaviour on a machine without
/// a sound card (a normal state: reported, never a crash).
class tst_Alsa : public QObject
{
    Q_OBJECT

private slots:
    void scale_data();
    void scale();
    void writtenValuesSurviveASmallRange();
    void errorCodes_data();
    void errorCodes();
    void noCardIsReportedConsistently();
    void deviceNames_data();
    void deviceNames();
    void toneSamples();
    void toneWithoutDeviceIsSilentButTakesItsTime();
};

void tst_Alsa::scale_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("raw");
    QTest::addColumn<uint>("normal");
    QTest::newRow("0..31 bottom") << 0 << 31 << 0 << 0u;
    QTest::newRow("0..31 top") << 0 << 31 << 31 << 65535u;
    // Rounded to nearest: 16 x 65535 / 31 is 33824.5, stored as 33825; -32 is halfway up -64..0,
    // and 32767.5 becomes 32768.
    QTest::newRow("0..31 middle") << 0 << 31 << 16 << 33825u;
    QTest::newRow("negative range") << -64 << 0 << -32 << 32768u;
    // Raw values outside the range are clamped to its ends, and a range of width zero gives 0.
    QTest::newRow("below the range") << 0 << 31 << -5 << 0u;
    QTest::newRow("above the range") << 0 << 31 << 99 << 65535u;
    QTest::newRow("no range") << 5 << 5 << 5 << 0u;
}

void tst_Alsa::scale()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, raw);
    QFETCH(uint, normal);
    const AlsaVolumeScale scale(minimum, maximum);
    QCOMPARE(scale.toNormal(raw), normal);
    // The round trip back to raw is checked only for rows inside a non-empty range, since clamped
    // and zero-width rows cannot map back.
    if (raw >= minimum && raw <= maximum && maximum > minimum)
        QCOMPARE(scale.toRaw(normal), long(raw));
}

void tst_Alsa::writtenValuesSurviveASmallRange()
{
    AlsaVolumeScale scale(0, 31);
    // 255 x 100 (what a volume of 100 on a line writes) lands between two raw steps.
    const long raw = scale.write(0, 25500);
    // 25500 x 31 / 65535 is about 12.06, so raw step 12, whose plain value is about 25368.
    QCOMPARE(raw, 12L);
    QVERIFY(scale.toNormal(raw) != 25500u);
    QCOMPARE(scale.read(0, raw), 25500u);
    // Moved elsewhere: the plain scale again; the other channel is its own.
    QCOMPARE(scale.read(0, 13), scale.toNormal(13));
    QCOMPARE(scale.read(1, raw), scale.toNormal(raw));
    // Values past the top are clamped before they are remembered.
    QCOMPARE(scale.write(1, 100000), 31L);
    QCOMPARE(scale.read(1, 31), 65535u);
}

void tst_Alsa::errorCodes_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("setting");
    QTest::addColumn<int>("code");
    QTest::newRow("no card") << -ENOENT << false << 6;
    QTest::newRow("no device") << -ENODEV << false << 6;
    QTest::newRow("busy") << -EBUSY << false << 4;
    QTest::newRow("memory") << -ENOMEM << false << 7;
    QTest::newRow("bad parameter") << -EINVAL << false << 11;
    // The same -EINVAL gives a different code when it came from setting a value.
    QTest::newRow("bad value") << -EINVAL << true << 1026;
    QTest::newRow("other") << -EIO << false << 1;
}

void tst_Alsa::errorCodes()
{
    QFETCH(int, error);
    QFETCH(bool, setting);
    QFETCH(int, code);
    QCOMPARE(mmresultFromAlsa(error, setting), code);
}

void tst_Alsa::noCardIsReportedConsistently()
{
    // The card is looked up with the real hardware kind, then the kind is set to simulated before
    // the mixer is made.
    Hardware::setKind(HardwareKind::Real);
    const bool card = Hardware::hasSoundCard();
    Hardware::setKind(HardwareKind::Simulated);
    AlsaMixerDevice device;
    // A device id of -1 is refused whether or not a card exists.
    QCOMPARE(device.open(-1, {}), int(mmresult::BadDeviceId));
    const int code = device.open(-2, {});
    // The wave-output count and the mixer name the same card.
    QCOMPARE(code == mmresult::NoError, card);
    if (card)
        QSKIP("this machine has a sound card; the card-less path is not reachable");
    QCOMPARE(code, int(mmresult::NoDriver));
    // After a failed open the device counts no destinations and refuses reads with InvalidHandle.
    QVERIFY(!device.isOpen());
    QCOMPARE(device.destinationCount(), 0u);
    std::uint32_t v = 0;
    QCOMPARE(device.getValues(1, 1, &v), int(mmresult::InvalidHandle));
}

void tst_Alsa::deviceNames_data()
{
    QTest::addColumn<QByteArray>("mixer");
    QTest::addColumn<QByteArray>("tone");
    QTest::addColumn<QString>("mixerDevice");
    QTest::addColumn<QString>("toneDevice");
    QTest::newRow("unset") << QByteArray() << QByteArray() << "hw:0" << "default";
    QTest::newRow("blank") << QByteArray("  ") << QByteArray("") << "hw:0" << "default";
    QTest::newRow("set") << QByteArray("hw:1") << QByteArray(" plughw:1,0 ") << "hw:1" << "plughw:1,0";
}

void tst_Alsa::deviceNames()
{
    QFETCH(QByteArray, mixer);
    QFETCH(QByteArray, tone);
    // A null value unsets the variable, while an empty one sets it empty, so the rows keep absent
    // and blank apart.
    const auto set = [](const char *name, const QByteArray &value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    set("KORVALO_MIXER", mixer);
    set("KORVALO_TONE", tone);
    QTEST(QString::fromStdString(Hardware::mixerDeviceName()), "mixerDevice");
    QTEST(QString::fromStdString(Hardware::toneDeviceName()), "toneDevice");
    // Cleared again so later tests see the defaults.
    qunsetenv("KORVALO_MIXER");
    qunsetenv("KORVALO_TONE");
}

void tst_Alsa::toneSamples()
{
    const auto samples = AlsaToneOutput::samples(440, 100);
    // 100 ms is a tenth of a second, so a tenth of SampleRate samples; the wave starts at zero and
    // peaks symmetrically within 9831.
    QCOMPARE(samples.size(), std::size_t(AlsaToneOutput::SampleRate / 10));
    QCOMPARE(samples.front(), std::int16_t(0));
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    QVERIFY(*high > 9000 && *high <= 9831);
    QVERIFY(*low < -9000 && *low >= -9831);
}

void tst_Alsa::toneWithoutDeviceIsSilentButTakesItsTime()
{
    AlsaToneOutput tone;
    QElapsedTimer timer;
    timer.start();
    tone.play(20, 60); // below what a speaker plays: silence
    QVERIFY(timer.elapsed() >= 60);
    // Zero and negative lengths only have to return.
    tone.play(440, 0);
    tone.play(440, -5);
    // No such device, no such card: no error, the length in silence.
    for (const char *device : {"korvalo_no_such_device", "hw:99"}) {
        AlsaToneOutput missing(device);
        timer.restart();
        missing.play(440, 80);
        QVERIFY2(timer.elapsed() >= 80, device);
    }
}

QTEST_GUILESS_MAIN(tst_Alsa)
#include "tst_alsa.moc"
