/*
 * Checks TMixer against the process's simulated mixer: which controls it discovers, when changes
 * of MidiDeviceID and Active open the device, and how loading defers that open. It also covers how
 * values move per channel, when writes reach the device, how change notices reach each open
 * instance, and which error codes and texts come out. init resets the simulated mixer before every
 * case, and cleanup drops any application error handler. ObservedDevice wraps the simulated device
 * to count opens and keep the notice callback, and presence turns the availability of the controls
 * into a string of digits in enum order.
 */
#include "platform/Hardware.h"
#include "platform/SimulatedMixer.h"
#include "platform/SimulatedMixerDevice.h"
#include "radio/TMixer.h"

#include <QtTest>

#include <vector>

using korvalo::MixerControlInfo;
using korvalo::MixerControlKind;
using korvalo::MixerLineInfo;
using korvalo::SimulatedMixer;
using Line = SimulatedMixer::Line;
using Operation = SimulatedMixer::Operation;

namespace {

/// The process's simulated mixer behind a handle that also counts the opens
/// and keeps the notice callback, so a test can post any control id.
class ObservedDevice : public korvalo::MixerDevice
{
public:
    // Keeps a reference to the caller's counter, so the counter must outlive the device.
    explicit ObservedDevice(int &opens) : fOpens(opens) {}

    // Every open adds one, including a reopen after SetActive(false) and SetActive(true).
    int open(int deviceId, Notify notify) override
    {
        ++fOpens;
        // The callback is copied before being moved on. After the move notify is empty, so the
        // opposite order would leave notice empty.
        notice = notify;
        return fInner.open(deviceId, std::move(notify));
    }
    void close() override { fInner.close(); }
    bool isOpen() const override { return fInner.isOpen(); }
    unsigned destinationCount() const override { return fInner.destinationCount(); }
    int destination(unsigned i, MixerLineInfo &info) const override { return fInner.destination(i, info); }
    int source(unsigned d, unsigned i, MixerLineInfo &info) const override
    {
        return fInner.source(d, i, info);
    }
    int lineControl(std::uint32_t id, MixerControlKind kind, MixerControlInfo &info) const override
    {
        return fInner.lineControl(id, kind, info);
    }
    int getValues(std::uint32_t id, unsigned n, std::uint32_t *v) override { return fInner.getValues(id, n, v); }
    int setValues(std::uint32_t id, unsigned n, const std::uint32_t *v) override
    {
        return fInner.setValues(id, n, v);
    }

    // Public so a case can post any control id, known or not, straight into the mixer.
    Notify notice;

private:
    int &fOpens;
    korvalo::SimulatedMixerDevice fInner;
};

// Character c is '1' when control c is available. For example, "1100111111111111" has exactly
// controls 2 and 3 missing.
QString presence(const TMixer &mixer)
{
    QString s;
    for (int c = 0; c < MixerControlCount; ++c)
        s += mixer.ControlAvailable(tMixerControlType(c)) ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

/// A mixer on the simulated device 0, open.
std::unique_ptr<TMixer> openMixer()
{
    // A new TMixer is active but has opened nothing; setting the ID -2 on it performs the open.
    auto mixer = std::make_unique<TMixer>();
    mixer->SetMidiDeviceID(-2);
    return mixer;
}

// One change heard: the instance that raised it and the control.
struct Notice {
    QObject *sender;
    tMixerControlType control;
};

} // namespace

class tst_TMixer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { korvalo::Hardware::setKind(korvalo::HardwareKind::Simulated); }
    void init() { SimulatedMixer::instance().reset(); }
    // errorInANoticeGoesToTheApplication installs a handler that captures a local variable.
    // Clearing it here keeps later cases from calling into a finished frame.
    void cleanup() { TMixer::SetApplicationErrorHandler(nullptr); }

    void discovery_data();
    void discovery();
    void openingFollowsTheProperties();
    void loadingOnlyStores();
    void channelsAndUniformControls();
    void moreThanTwoChannelsDoNotOverrun();
    void writesOnlyOnChange();
    void noticesReachEveryOpenInstance();
    void unknownControlIsIgnored();
    void sameDeviceIdDoesNotReopen();
    void closedKeepsTheValuesRead();
    void errors_data();
    void errors();
    void errorTexts_data();
    void errorTexts();
    void errorInANoticeGoesToTheApplication();
    void noSoundCard();
};

void tst_TMixer::discovery_data()
{
    QTest::addColumn<std::function<void(SimulatedMixer &)>>("setup");
    QTest::addColumn<QString>("present");
    // Each row holds a setup function applied to the simulated mixer before the open, plus the
    // expected presence string.
    QTest::newRow("every control") << std::function<void(SimulatedMixer &)>([](SimulatedMixer &) {})
                                   << QStringLiteral("1111111111111111");
    QTest::newRow("no tone controls") << std::function<void(SimulatedMixer &)>([](SimulatedMixer &m) {
        m.setControlPresent(mcTreble, false);
        m.setControlPresent(mcBass, false);
    }) << QStringLiteral("1100111111111111");
    QTest::newRow("no line input") << std::function<void(SimulatedMixer &)>([](SimulatedMixer &m) {
        m.setLinePresent(Line::LineIn, false);
    }) << QStringLiteral("1111111111001111");
    QTest::newRow("CD without mute") << std::function<void(SimulatedMixer &)>([](SimulatedMixer &m) {
        m.setControlPresent(mcCDMute, false);
    }) << QStringLiteral("1111111110111111");
    // A recording destination listed first still yields every control, so discovery does not take
    // the first destination to be the speakers.
    QTest::newRow("recording destination first") << std::function<void(SimulatedMixer &)>(
        [](SimulatedMixer &m) { m.setLeadingDestination(true); }) << QStringLiteral("1111111111111111");
    // Without the speakers destination, no control is found at all.
    QTest::newRow("no speakers destination") << std::function<void(SimulatedMixer &)>(
        [](SimulatedMixer &m) { m.setLinePresent(Line::Speakers, false); })
                                             << QStringLiteral("0000000000000000");
}

void tst_TMixer::discovery()
{
    QFETCH(std::function<void(SimulatedMixer &)>, setup);
    QFETCH(QString, present);
    setup(SimulatedMixer::instance());
    // Set before the open, so the value checked below is the one read during discovery.
    SimulatedMixer::instance().setValue(mcLineInVolume, 0, 1234);

    auto mixer = openMixer();
    QVERIFY(mixer->Active());
    QCOMPARE(presence(*mixer), present);
    for (int c = 0; c < MixerControlCount; ++c) {
        const auto control = tMixerControlType(c);
        if (mixer->ControlAvailable(control))
            continue;
        // Absent controls read 0 on both channels rather than throwing.
        QCOMPARE(mixer->GetControlValue(control, 0), 0u);
        QCOMPARE(mixer->GetControlValue(control, 1), 0u);
    }
    if (mixer->ControlAvailable(mcLineInVolume)) {
        QCOMPARE(mixer->GetControlValue(mcLineInVolume, 0), 1234u);
        // Line-in volume spans 0..65535 and its mute 0..1, as the simulated device reports them.
        QCOMPARE(mixer->ControlMax(mcLineInVolume), 65535u);
        QCOMPARE(mixer->ControlMin(mcLineInMute), 0u);
        QCOMPARE(mixer->ControlMax(mcLineInMute), 1u);
    }
}

void tst_TMixer::openingFollowsTheProperties()
{
    TMixer mixer;
    // The open happens later, at Loaded or when a property changes while active.
    QVERIFY(mixer.Active());          // recorded only
    QCOMPARE(mixer.MidiDeviceID(), -1);
    QVERIFY(!mixer.ControlAvailable(mcSpeakersVolume));
    // -1 names the MIDI mapper's mixer, which this system does not have.
    QVERIFY_THROWS_EXCEPTION(eMMError, mixer.Loaded());
    QVERIFY(!mixer.Active());

    mixer.SetMidiDeviceID(-2);        // not active: stored only
    QVERIFY(!mixer.ControlAvailable(mcSpeakersVolume));
    mixer.SetActive(true);
    QVERIFY(mixer.ControlAvailable(mcSpeakersVolume));
}

void tst_TMixer::loadingOnlyStores()
{
    int opens = 0;
    TMixer mixer(std::make_unique<ObservedDevice>(opens));
    // While loading, the setters only record values and toggling Active opens nothing. Loaded then
    // opens once with the final settings and ends loading.
    mixer.BeginLoading();
    mixer.SetMidiDeviceID(-2);
    mixer.SetActive(false);
    mixer.SetActive(true);
    QCOMPARE(opens, 0);
    QVERIFY(mixer.Active());
    mixer.Loaded();
    QCOMPARE(opens, 1);
    QVERIFY(!mixer.Loading());
    QVERIFY(mixer.ControlAvailable(mcSpeakersVolume));

    // Without a sound card the layout's properties are taken without error;
    // only the open that Loaded makes would fail.
    SimulatedMixer::instance().setCardPresent(false);
    TMixer cardless;
    cardless.BeginLoading();
    cardless.SetMidiDeviceID(-2);
    QCOMPARE(cardless.MidiDeviceID(), -2);
    QVERIFY_THROWS_EXCEPTION(eMMError, cardless.Loaded());
}

void tst_TMixer::channelsAndUniformControls()
{
    SimulatedMixer &sim = SimulatedMixer::instance();
    sim.setValue(mcWaveVolume, 0, 100);
    sim.setValue(mcWaveVolume, 1, 200);
    sim.setValue(mcWaveMute, 0, 1);
    auto mixer = openMixer();
    QCOMPARE(mixer->GetControlValue(mcWaveVolume, 0), 100u);
    QCOMPARE(mixer->GetControlValue(mcWaveVolume, 1), 200u);
    // A uniform control has one value, seen on both channels.
    QCOMPARE(mixer->GetControlValue(mcWaveMute, 0), 1u);
    QCOMPARE(mixer->GetControlValue(mcWaveMute, 1), 1u);
    // Only channels 0 and 1 can be addressed; channel 2 throws std::out_of_range.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, mixer->GetControlValue(mcWaveMute, 2));
}

void tst_TMixer::moreThanTwoChannelsDoNotOverrun()
{
    SimulatedMixer &sim = SimulatedMixer::instance();
    sim.setLineChannels(Line::LineIn, 6);
    for (unsigned ch = 0; ch < 6; ++ch)
        sim.setValue(mcLineInVolume, ch, 1000 + ch);
    auto mixer = openMixer();
    // Reads expose only the first two channels of a six-channel line.
    QCOMPARE(mixer->GetControlValue(mcLineInVolume, 0), 1000u);
    QCOMPARE(mixer->GetControlValue(mcLineInVolume, 1), 1001u);

    // The two values are spread over all six channels in turn, the first on even channels and the
    // second on odd ones, as the expected vector lists.
    mixer->SetControlValues(mcLineInVolume, {5, 7});
    const std::vector<std::uint32_t> expected{5, 7, 5, 7, 5, 7};
    for (unsigned ch = 0; ch < 6; ++ch)
        QCOMPARE(sim.value(mcLineInVolume, ch), expected[ch]);
}

void tst_TMixer::writesOnlyOnChange()
{
    SimulatedMixer &sim = SimulatedMixer::instance();
    auto mixer = openMixer();
    const int before = sim.writes();
    // Writing back the value already held is skipped and leaves the write count as it was. The
    // changed value below makes exactly one write.
    mixer->SetControlValue(mcCDVolume, 0, mixer->GetControlValue(mcCDVolume, 0));
    QCOMPARE(sim.writes(), before);
    mixer->SetControlValue(mcCDVolume, 1, 4321);
    QCOMPARE(sim.writes(), before + 1);
    QCOMPARE(sim.value(mcCDVolume, 1), 4321u);
    // SetControlValues writes every time.
    mixer->SetControlValues(mcCDVolume, {mixer->GetControlValue(mcCDVolume, 0), 4321});
    QCOMPARE(sim.writes(), before + 2);
    // An absent control is neither written nor given a value.
    sim.setControlPresent(mcBass, false);
    auto other = openMixer();
    other->SetControlValue(mcBass, 0, 99);
    QCOMPARE(other->GetControlValue(mcBass, 0), 0u);
    QCOMPARE(sim.writes(), before + 2);
}

void tst_TMixer::noticesReachEveryOpenInstance()
{
    auto writer = openMixer();
    auto listener = openMixer();
    auto closed = openMixer();
    closed->SetActive(false);
    std::vector<Notice> heard;
    for (TMixer *m : {writer.get(), listener.get(), closed.get()})
        m->OnControlChange = [&heard](QObject *s, tMixerControlType c) { heard.push_back({s, c}); };

    writer->SetControlValue(mcLineInVolume, 0, 777);
    QVERIFY(heard.empty()); // never from inside the write
    // QTRY_COMPARE spins the event loop until both open instances, the writer included, have heard
    // the change, in either order. The closed instance hears nothing.
    QTRY_COMPARE(heard.size(), std::size_t(2));
    QCOMPARE(heard[0].control, mcLineInVolume);
    QCOMPARE(heard[1].control, mcLineInVolume);
    QVERIFY((heard[0].sender == writer.get() && heard[1].sender == listener.get())
            || (heard[0].sender == listener.get() && heard[1].sender == writer.get()));
    // The listener's stored value is already updated by the time its notice is handled.
    QCOMPARE(listener->GetControlValue(mcLineInVolume, 0), 777u);

    // Another program mutes the microphone: re-read before the event.
    heard.clear();
    SimulatedMixer::instance().setValue(mcMicMute, 0, 1);
    QTRY_COMPARE(heard.size(), std::size_t(2));
    QCOMPARE(heard[0].control, mcMicMute);
    QCOMPARE(listener->GetControlValue(mcMicMute, 1), 1u);
    // The closed instance keeps the 0 it read while open.
    QCOMPARE(closed->GetControlValue(mcMicMute, 0), 0u);
}

void tst_TMixer::unknownControlIsIgnored()
{
    int opens = 0;
    auto device = std::make_unique<ObservedDevice>(opens);
    ObservedDevice *observed = device.get();
    TMixer mixer(std::move(device));
    mixer.SetMidiDeviceID(-2);
    int heard = 0;
    mixer.OnControlChange = [&heard](QObject *, tMixerControlType) { ++heard; };
    // 0xDEAD matches no control, so no event is raised.
    observed->notice(0xDEAD);
    QCOMPARE(heard, 0);
    observed->notice(0x100 + mcSpeakersMute); // the simulated mixer's id of slot 1
    QCOMPARE(heard, 1);
}

void tst_TMixer::sameDeviceIdDoesNotReopen()
{
    int opens = 0;
    TMixer mixer(std::make_unique<ObservedDevice>(opens));
    mixer.SetMidiDeviceID(-2);
    // The first SetMidiDeviceID opens the device. Repeating the same ID, or SetActive(true) while
    // active, opens nothing; going inactive and then active again opens once more.
    QCOMPARE(opens, 1);
    mixer.SetMidiDeviceID(-2);
    QCOMPARE(opens, 1);
    mixer.SetActive(true);
    QCOMPARE(opens, 1);
    mixer.SetActive(false);
    mixer.SetActive(true);
    QCOMPARE(opens, 2);
}

void tst_TMixer::closedKeepsTheValuesRead()
{
    SimulatedMixer::instance().setValue(mcLineInVolume, 0, 5000);
    auto mixer = openMixer();
    // Closing keeps the availability, values and ranges read at the last open.
    mixer->SetActive(false);
    QVERIFY(!mixer->Active());
    QVERIFY(mixer->ControlAvailable(mcLineInVolume));
    QCOMPARE(mixer->GetControlValue(mcLineInVolume, 0), 5000u);
    QCOMPARE(mixer->ControlMax(mcLineInVolume), 65535u);
}

void tst_TMixer::errors_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    // Each row fails one device operation with a code and gives the full message: category, code,
    // text and the device function that failed.
    QTest::newRow("open, no driver") << int(Operation::Open) << 6
                                     << "Multimedia System Error 6 - No device driver present in mixerOpen";
    QTest::newRow("controls") << int(Operation::LineControl) << 30
                              << "Multimedia Unknown Error 30 - Unknown error in mixerGetLineControls";
    QTest::newRow("read") << int(Operation::GetValues) << 5
                          << "Multimedia System Error 5 - Device handle is invalid in mixerGetControlDetails";
    QTest::newRow("write") << int(Operation::SetValues) << 1026
                           << "Multimedia Mixer Error 1026 - Invalid Mixer Value in mixerSetControlDetails";
}

void tst_TMixer::errors()
{
    QFETCH(int, operation);
    QFETCH(int, code);
    QFETCH(QString, message);
    const auto op = Operation(operation);
    TMixer mixer;
    // For SetValues the mixer is opened before the failure is armed, so the failure hits the
    // write. The other operations fail during the open that SetMidiDeviceID starts.
    if (op == Operation::SetValues)
        mixer.SetMidiDeviceID(-2);
    SimulatedMixer::instance().setFailure(op, code);
    try {
        if (op == Operation::SetValues)
            mixer.SetControlValues(mcSpeakersVolume, {1, 2});
        else
            mixer.SetMidiDeviceID(-2);
        QFAIL("no eMMError");
    } catch (const eMMError &e) {
        QCOMPARE(e.Code(), code);
        QCOMPARE(e.Message(), message);
    }
    // A failed open leaves the component closed, and it opens once the
    // device works again.
    if (op != Operation::SetValues) {
        QVERIFY(!mixer.Active());
        // Code 0 clears the armed failure, and SetActive(true) then opens the same mixer.
        SimulatedMixer::instance().setFailure(op, 0);
        mixer.SetActive(true);
        QVERIFY(mixer.Active());
    }
}

void tst_TMixer::errorTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    // The rows probe the ends of the tables: 20 has a text and 21 has none, 1024 and 1025 have
    // texts and 1027 has none, and 0 is unknown.
    QTest::newRow("1") << 1 << "Unspecified error";
    QTest::newRow("2") << 2 << "Device ID out of range";
    QTest::newRow("12") << 12 << "Handle being used simultaneously on another thread (eg callback)";
    QTest::newRow("20") << 20 << "Driver does not call DriverCallback";
    QTest::newRow("21") << 21 << "Unknown error";
    QTest::newRow("0") << 0 << "Unknown error";
    QTest::newRow("1024") << 1024 << "Invalid Mixer Line";
    QTest::newRow("1025") << 1025 << "Invalid Mixer Control";
    QTest::newRow("1027") << 1027 << "Unknown error";
}

void tst_TMixer::errorTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(MixerErrorText(code), text);
    // eMMError builds its message from the code's category, the code, MixerErrorText and the
    // function name.
    QCOMPARE(eMMError(2, "mixerOpen").Message(),
             QStringLiteral("Multimedia System Error 2 - Device ID out of range in mixerOpen"));
}

void tst_TMixer::errorInANoticeGoesToTheApplication()
{
    auto mixer = openMixer();
    int heard = 0;
    mixer->OnControlChange = [&heard](QObject *, tMixerControlType) { ++heard; };
    QString reported;
    TMixer::SetApplicationErrorHandler([&reported](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const eMMError &e) {
            reported = e.Message();
        }
    });
    // With reads failing, the re-read that a change notice triggers throws. The exception goes to
    // the application handler, and OnControlChange is never called.
    SimulatedMixer::instance().setFailure(Operation::GetValues, 7);
    // The change comes from the simulated mixer rather than from this TMixer, so only the notice
    // path reads and fails.
    SimulatedMixer::instance().setValue(mcSynthVolume, 0, 10);
    QTRY_VERIFY(!reported.isEmpty());
    QCOMPARE(reported, QStringLiteral("Multimedia System Error 7 - Memory allocation error in mixerGetControlDetails"));
    QCOMPARE(heard, 0);
}

void tst_TMixer::noSoundCard()
{
    SimulatedMixer::instance().setCardPresent(false);
    // Without a sound card the open throws, and no control is available afterwards.
    QVERIFY(!korvalo::Hardware::hasSoundCard());
    TMixer mixer;
    QVERIFY_THROWS_EXCEPTION(eMMError, mixer.SetMidiDeviceID(-2));
    QCOMPARE(presence(mixer), QStringLiteral("0000000000000000"));
}

QTEST_GUILESS_MAIN(tst_TMixer)
#include "tst_tmixer.moc"
