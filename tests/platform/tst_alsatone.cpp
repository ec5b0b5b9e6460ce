/*
 * Plays beeps through the real ALSA tone output into a private PulseAudio server and checks them
 * in its sink's recording. initTestCase attaches, switches sound to the real kind and starts one
 * recording kept for the whole case. init resets the server and clears the recording before each
 * test, so Tones() holds only that test's beeps.
 */
#include "../sound/PulseServer.h"

#include "platform/Hardware.h"
#include "platform/ToneOutput.h"

#include <QElapsedTimer>
#include <QtTest>

#include <memory>

using namespace korvalo;

/// The beeps on a real ALSA playback device: the private PulseAudio server's, heard as its sink
/// received them.
class tst_AlsaTone : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void playsThePitchForItsLength();
    void aDeviceThatIsNotThereIsSilenceOfTheLength();

private:
    std::unique_ptr<PulseServer::SinkRecording> fRecording;
};

void tst_AlsaTone::initTestCase()
{
    const QString missing = PulseServer::Attach();
    // A non-empty answer names what is missing, and the whole case is skipped with it.
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    Hardware::setSoundKind(HardwareKind::Real);
    fRecording = std::make_unique<PulseServer::SinkRecording>();
    QVERIFY2(fRecording->Start(), "a pipe sink records what the server plays");
}

void tst_AlsaTone::init()
{
    QVERIFY(PulseServer::Reset());
    fRecording->Clear();
}

void tst_AlsaTone::playsThePitchForItsLength()
{
    auto &recording = *fRecording;
    const auto tone = Hardware::makeToneOutput(); // on KORVALO_TONE, the server's "pulse"
    QElapsedTimer clock;
    clock.start();
    tone->play(4000, 200);
    QVERIFY(clock.elapsed() >= 200); // it blocks until the beep has sounded
    QTRY_VERIFY_WITH_TIMEOUT(recording.Heard(1), 10000);
    const auto tones = recording.Tones();
    QCOMPARE(tones.size(), 1);
    // Pitch and length may each be 40 off: 3960 to 4040 Hz, 160 to 240 ms.
    QVERIFY2(qAbs(tones[0].FrequencyHz - 4000) <= 40, qPrintable(QString::number(tones[0].FrequencyHz)));
    QVERIFY2(qAbs(tones[0].LengthMs - 200) <= 40, qPrintable(QString::number(tones[0].LengthMs)));
}

void tst_AlsaTone::aDeviceThatIsNotThereIsSilenceOfTheLength()
{
    auto &recording = *fRecording;
    qputenv("KORVALO_TONE", "korvalo_no_such_device");
    const auto missing = Hardware::makeToneOutput();
    // The missing device was chosen when the output was made, so setting the variable back
    // afterwards leaves it missing.
    qputenv("KORVALO_TONE", "pulse");
    QElapsedTimer clock;
    clock.start();
    missing->play(4000, 150);
    QVERIFY(clock.elapsed() >= 150);
    // A beep on the server after it: the only one heard.
    Hardware::makeToneOutput()->play(1000, 100);
    QTRY_VERIFY_WITH_TIMEOUT(recording.Heard(1), 10000);
    const auto tones = recording.Tones();
    // One tone only: the missing device sounded nothing before the 1000 Hz beep.
    QCOMPARE(tones.size(), 1);
    QVERIFY2(qAbs(tones[0].FrequencyHz - 1000) <= 10, qPrintable(QString::number(tones[0].FrequencyHz)));
}

QTEST_GUILESS_MAIN(tst_AlsaTone)
#include "tst_alsatone.moc"
