#include "../sound/PulseServer.h"

#include "support/RadioFakes.h"

#include "platform/Hardware.h"
#include "radio/TMixer.h"
#include "radio/TRadioCard.h"

#include <QtTest>

#include <algorithm>
#include <functional>
#include <optional>

using korvalo::Hardware;
using korvalo::HardwareKind;
using PulseServer::Sget;

namespace {

QStringList Args(const char *Text) { return QString::fromLatin1(Text).split(QLatin1Char(' ')); }

/// Every change notice of a mixer component, with the values it then holds.
struct Notices {
    explicit Notices(TMixer &Mixer) : fMixer(Mixer)
    {
        Mixer.OnControlChange = [this](QObject *, tMixerControlType Control) {
            Seen << QStringLiteral("%1 %2 %3")
                        .arg(int(Control))
                        .arg(fMixer.GetControlValue(Control, 0))
                        .arg(fMixer.GetControlValue(Control, 1));
        };
    }
    QStringList Seen;

private:
    TMixer &fMixer;
};

/// The level of the marker change (raw, of 65536; 37 of the line's steps of 255): no step of the
/// tests sets it.
constexpr long MarkLevel = 37 * 255;

/// One who hears the mixer: what it noticed, and which notice is the marker's.
struct Listener {
    QStringList &Seen;
    std::function<bool(const QString &Notice)> IsMark;
};

/// A mixer notice "<control> <left> <right>" of the volume at the marker's level.
bool VolumeMark(const QString &Notice)
{
    const QStringList parts = Notice.split(QLatin1Char(' '));
    return parts.size() == 3 && parts[0] == QLatin1String("0") && qAbs(parts[1].toLong() - MarkLevel) <= 1
           && qAbs(parts[2].toLong() - MarkLevel) <= 1;
}

/// Waits until the notices of everything done so far have reached the listeners, without a guess
/// at how long they take: the server sends its change events in order, so a change made from
/// outside reaches a listener after every notice of what came before it. The element moves to the
/// marker's level, each listener's marker notice is awaited, then the level is put back and that
/// notice awaited too. Gives what each listener noticed before the marker; every list is empty
/// afterwards.
std::optional<QList<QStringList>> Settle(const QString &Element, const QList<Listener> &Listeners)
{
    const auto before = Sget(Element);
    if (!before || !PulseServer::Amixer({QStringLiteral("sset"), Element, QString::number(MarkLevel)}))
        return std::nullopt;
    QList<QStringList> noticed;
    QList<qsizetype> marks;
    for (const Listener &l : Listeners) {
        qsizetype at = -1;
        const auto marked = [&] {
            at = std::find_if(l.Seen.cbegin(), l.Seen.cend(), l.IsMark) - l.Seen.cbegin();
            return at < l.Seen.size();
        };
        if (!QTest::qWaitFor(marked, 30000))
            return std::nullopt;
        noticed << l.Seen.mid(0, at);
        marks << at;
    }
    if (!PulseServer::Amixer({QStringLiteral("sset"), Element, QStringLiteral("%1,%2").arg(before->Left).arg(before->Right)}))
        return std::nullopt;
    for (qsizetype k = 0; k < Listeners.size(); ++k) {
        if (!QTest::qWaitFor([&] { return Listeners[k].Seen.size() > marks[k] + 1; }, 30000))
            return std::nullopt;
        Listeners[k].Seen.clear();
    }
    return noticed;
}

/// A RadioTrack on fakes, but with its mixer on the real sound card that Hardware names.
std::unique_ptr<TRadioCard> CardOnTheSoundCard(FakeTrace &Trace)
{
    tRadioBackends backends;
    backends.MakePortIo = [&Trace](korvalo::PortCardKind) { return std::make_unique<FakePortIo>(Trace); };
    backends.Comm = std::make_unique<FakeSerialLine>(Trace);
    backends.Pauser = std::make_unique<FakePauser>(Trace);
    if (Hardware::hasSoundCard())
        backends.MixerDevice = Hardware::makeMixerDevice();
    return std::make_unique<TRadioCard>(std::move(backends));
}

} // namespace

/// The mixer component and the radio card's line route on a real ALSA mixer: ALSA's PulseAudio
/// control device on the tests' private server ("pulse": Master only), and the same with a line
/// input added ("korvalo_line").
class tst_AlsaMixer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void findsMasterAndReportsTheLinesMissing();
    void setVolumeReadsBackOnBothSides();
    void outsideChangeIsOneNotice();
    void muteAndUnmuteThroughTheSwitch();
    void cardRouteOnTheLine();
};

void tst_AlsaMixer::initTestCase()
{
    const QString missing = PulseServer::Attach();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    Hardware::setSoundKind(HardwareKind::Real);
}

void tst_AlsaMixer::init()
{
    qputenv("KORVALO_MIXER", "pulse");
    QVERIFY(PulseServer::Reset());
}

void tst_AlsaMixer::findsMasterAndReportsTheLinesMissing()
{
    QVERIFY(Hardware::hasSoundCard());
    TMixer mixer;
    mixer.SetMidiDeviceID(-2); // opens mixer device 0, which KORVALO_MIXER names
    QVERIFY(mixer.Active());
    QVERIFY(mixer.ControlAvailable(mcSpeakersVolume));
    QVERIFY(mixer.ControlAvailable(mcSpeakersMute));
    QCOMPARE(mixer.ControlMax(mcSpeakersVolume), 65535u);
    QCOMPARE(mixer.ControlMax(mcSpeakersMute), 1u);
    QCOMPARE(mixer.GetControlValue(mcSpeakersVolume, 0), 65535u);
    QCOMPARE(mixer.GetControlValue(mcSpeakersMute, 0), 0u);
    for (int slot = mcTreble; slot < MixerControlCount; ++slot) {
        QVERIFY2(!mixer.ControlAvailable(tMixerControlType(slot)), qPrintable(QString::number(slot)));
        QCOMPARE(mixer.GetControlValue(tMixerControlType(slot), 0), 0u);
    }
    // The radio card has no line to offer on it.
    FakeTrace trace;
    const auto card = CardOnTheSoundCard(trace);
    QVERIFY(card->SoundCard());
    QVERIFY(!card->LineInUsable());
    QVERIFY(!card->CDUsable());
    QVERIFY(!card->MicUsable());
}

void tst_AlsaMixer::setVolumeReadsBackOnBothSides()
{
    TMixer mixer;
    mixer.SetMidiDeviceID(-2);
    TMixer other; // as the mixer dialog's beside the card's
    other.SetMidiDeviceID(-2);
    Notices own(mixer), heard(other);
    mixer.SetControlValues(mcSpeakersVolume, {25500, 12750});
    QCOMPARE(mixer.GetControlValue(mcSpeakersVolume, 0), 25500u);
    const auto master = Sget(QStringLiteral("Master"));
    QVERIFY(master);
    // 0..65535 on the element's 0..65536.
    QCOMPARE(master->Left, 25500L);
    QCOMPARE(master->Right, 12750L);
    QTRY_COMPARE(heard.Seen, QStringList{QStringLiteral("0 25500 12750")});
    // The writer hears its own write too, once.
    QTRY_COMPARE(own.Seen, QStringList{QStringLiteral("0 25500 12750")});
    const auto settled = Settle(QStringLiteral("Master"), {{own.Seen, VolumeMark}, {heard.Seen, VolumeMark}});
    QVERIFY(settled);
    QCOMPARE(settled->at(0).size(), 1);
    QCOMPARE(settled->at(1).size(), 1);
}

void tst_AlsaMixer::outsideChangeIsOneNotice()
{
    TMixer mixer;
    mixer.SetMidiDeviceID(-2);
    Notices notices(mixer);
    QVERIFY(Settle(QStringLiteral("Master"), {{notices.Seen, VolumeMark}}));
    QVERIFY(PulseServer::Amixer(Args("sset Master 30%")));
    // 30 % is 19661 of 65536, which reads 19661 of 65535.
    QTRY_COMPARE(notices.Seen, QStringList{QStringLiteral("0 19661 19661")});
    const auto settled = Settle(QStringLiteral("Master"), {{notices.Seen, VolumeMark}});
    QVERIFY(settled);
    QCOMPARE(settled->at(0).size(), 1);
}

void tst_AlsaMixer::muteAndUnmuteThroughTheSwitch()
{
    TMixer mixer;
    mixer.SetMidiDeviceID(-2);
    Notices notices(mixer);
    mixer.SetControlValue(mcSpeakersMute, 0, 1);
    QCOMPARE(Sget(QStringLiteral("Master"))->On, false);
    QTRY_COMPARE(notices.Seen, QStringList{QStringLiteral("1 1 1")});
    mixer.SetControlValue(mcSpeakersMute, 0, 0);
    QCOMPARE(Sget(QStringLiteral("Master"))->On, true);
    QTRY_COMPARE(notices.Seen.size(), 2);
    QCOMPARE(notices.Seen[1], QStringLiteral("1 0 0"));
    QVERIFY(Settle(QStringLiteral("Master"), {{notices.Seen, VolumeMark}}));
    QVERIFY(PulseServer::Amixer(Args("sset Master mute")));
    QTRY_COMPARE(notices.Seen, QStringList{QStringLiteral("1 1 1")});
    QCOMPARE(mixer.GetControlValue(mcSpeakersVolume, 0), 65535u); // the volume is not touched
}

void tst_AlsaMixer::cardRouteOnTheLine()
{
    qputenv("KORVALO_MIXER", "korvalo_line");
    FakeTrace trace;
    const auto card = CardOnTheSoundCard(trace);
    // "Line In" stands for the line input; there is still no CD or microphone.
    QVERIFY(card->LineInUsable());
    QVERIFY(!card->CDUsable());
    QVERIFY(!card->MicUsable());
    QStringList changes;
    card->OnMixerChange = [&changes](QObject *, std::int32_t Volume, bool Muted) {
        changes << QStringLiteral("%1%2").arg(Volume).arg(Muted ? QStringLiteral(" muted") : QString());
    };
    card->SetModel(mRadioTrack);
    card->SetPort(1);
    card->SetVolumeLine(vlLineIn);
    card->Open();
    card->ApplyVolume(100);
    // 255 x 100 on both channels of the line, which is the server's capture volume.
    auto line = Sget(QStringLiteral("Capture"));
    QCOMPARE(line->Left, 25500L);
    QCOMPARE(line->Right, 25500L);
    QTRY_VERIFY(!changes.isEmpty());
    QCOMPARE(changes.last(), QStringLiteral("100"));
    // The card's notice of the marker's level: its volume, 37.
    const Listener card37{changes, [](const QString &Notice) { return Notice == QLatin1String("37"); }};
    QVERIFY(Settle(QStringLiteral("Capture"), {card37}));

    // 50 % is 32768, a little over 128.5 of the line's steps of 255: 129.
    QVERIFY(PulseServer::Amixer(Args("sset Capture 50%")));
    QTRY_COMPARE(changes, QStringList{QStringLiteral("129")});
    QCOMPARE(card->Volume(), 129);
    const auto settled = Settle(QStringLiteral("Capture"), {card37});
    QVERIFY(settled);
    QCOMPARE(settled->at(0).size(), 1);

    card->Mute();
    QVERIFY(card->Muted());
    QCOMPARE(Sget(QStringLiteral("Capture"))->On, false);
    QTRY_COMPARE(changes, QStringList{QStringLiteral("129 muted")});
    card->Unmute();
    QVERIFY(!card->Muted());
    QCOMPARE(Sget(QStringLiteral("Capture"))->On, true);
    QTRY_COMPARE(changes.size(), 2);
    QCOMPARE(changes[1], QStringLiteral("129"));
    QVERIFY(Settle(QStringLiteral("Capture"), {card37}));
    QVERIFY(PulseServer::Amixer(Args("sset Capture nocap")));
    QTRY_COMPARE(changes, QStringList{QStringLiteral("129 muted")});
    QVERIFY(card->Muted());
    card->Close();
}

QTEST_GUILESS_MAIN(tst_AlsaMixer)
#include "tst_alsamixer.moc"
