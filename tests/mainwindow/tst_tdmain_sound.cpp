#include "../sound/PulseServer.h"
#include "tst_tdmain_support.h"

#include "dialogs/tdMixer.h"
#include "editors/tdProgr.h"
#include "platform/Hardware.h"

#include <QListWidget>
#include <QPushButton>
#include <QSlider>

using korvalo::Hardware;
using korvalo::HardwareKind;
using PulseServer::Sget;

namespace {

/// Shows a dialog for real (modal, with its own loop) and works it from inside the loop with
/// Act; a dialog still open after a while is cancelled, so that a failing check never leaves a
/// modal window up.
int ExecAndAct(QDialog &Dialog, const std::function<void()> &Act)
{
    QTimer::singleShot(0, &Dialog, Act);
    QTimer::singleShot(30000, &Dialog, [&Dialog] { Dialog.done(QDialog::Rejected); });
    return tdMain::ExecModal(Dialog);
}

template <typename T> T *In(QWidget *Dialog, const char *Name)
{
    return Dialog ? Dialog->findChild<T *>(QLatin1String(Name)) : nullptr;
}

/// A key on a control, as the user gives it with the focus there.
void Press(QWidget *Control, Qt::Key Key)
{
    Control->setFocus();
    QTest::keyClick(Control, Key);
}

/// A started window on the test's clock, its radio card a simulated Radiotrack, its sound card the
/// private PulseAudio server's.
struct SoundRig : tdMainRig {
    explicit SoundRig(const QByteArray &Ini) : tdMainRig(Ini)
    {
        Configure = [this](tdMainServices &s) { s.Now = [this] { return Now; }; };
    }
    void TickAt(const char *Time)
    {
        Now = QDateTime(QDate(2026, 3, 2), QTime::fromString(QString::fromLatin1(Time), QStringLiteral("HH:mm:ss")));
        emit tdMainProbe::Clock(W()).Timer();
    }
    QSlider *VolumeSlider() { return Find<QSlider>(QStringLiteral("sVolume")); }
    QDateTime Now;
};

} // namespace

/// The main window on a real ALSA sound card: its volume on the line in of ALSA's PulseAudio
/// devices (with the tests' line input, "korvalo_line"), the mixer dialog working on the same
/// line, and the beeps of a script and of the script editor's preview heard on the server's sink.
class tst_tdmain_sound : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void mixerDialogAndVolumeSliderFollowTheLine();
    void scriptBeepAndBeepPreviewSoundOnceEach();
};

void tst_tdmain_sound::initTestCase()
{
    const QString missing = PulseServer::Attach();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    // The radio card stays simulated; the mixer and the beeps are the real ALSA back ends.
    Hardware::setSoundKind(HardwareKind::Real);
    qputenv("KORVALO_MIXER", "korvalo_line");
}

void tst_tdmain_sound::init()
{
    QVERIFY(PulseServer::Reset());
}

void tst_tdmain_sound::mixerDialogAndVolumeSliderFollowTheLine()
{
    SoundRig r(CardIni(1, 1) + "VolumeLine=2\n[Audio]\nVolume=100\n");
    QVERIFY(r.Start());
    QCOMPARE(r.Card().VolumeLine(), vlLineIn);
    QCOMPARE(r.VolumeSlider()->value(), 100);

    r.OnDialog = [&r](QDialog &Dialog) {
        return ExecAndAct(Dialog, [&r] {
            QWidget *d = QApplication::activeModalWidget();
            QVERIFY(qobject_cast<tdMixer *>(d));
            auto *line = In<QSlider>(d, "LiVolume");
            QCOMPARE(line->value(), 65535); // the line as the server has it
            QVERIFY(In<QSlider>(d, "mVolume")->isEnabled());
            QVERIFY(!In<QSlider>(d, "CdVolume")->isEnabled());
            QVERIFY(!In<QSlider>(d, "MicVolume")->isEnabled());

            // The dialog writes the line; the card hears it and the window's slider follows.
            Press(line, Qt::Key_Home);
            QCOMPARE(Sget(QStringLiteral("Capture"))->Left, 0L);
            QTRY_COMPARE(r.VolumeSlider()->value(), 0);
            Press(line, Qt::Key_End);
            QCOMPARE(Sget(QStringLiteral("Capture"))->Left, 65536L);
            QTRY_COMPARE(r.VolumeSlider()->value(), 256);

            // Another program moves the line: both follow.
            QVERIFY(PulseServer::Amixer({QStringLiteral("sset"), QStringLiteral("Capture"), QStringLiteral("30%")}));
            QTRY_COMPARE(line->value(), 19661);
            QTRY_COMPARE(r.VolumeSlider()->value(), 77);

            auto *mute = In<QPushButton>(d, "LiMute");
            Press(mute, Qt::Key_Space);
            QVERIFY(mute->isChecked());
            QCOMPARE(Sget(QStringLiteral("Capture"))->On, false);
            QTRY_VERIFY(Fields(r.W()).Muted);
            QVERIFY(r.Item(QStringLiteral("msMute"))->isChecked());
            Press(mute, Qt::Key_Space);
            QCOMPARE(Sget(QStringLiteral("Capture"))->On, true);
            QTRY_VERIFY(!Fields(r.W()).Muted);
            QTest::keyClick(d, Qt::Key_Escape);
        });
    };
    r.Command(QStringLiteral("btMixer"));
    QCOMPARE(r.Dialogs, QStringList{QStringLiteral("tdMixer")});
    QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget *>(nullptr));
    QCOMPARE(r.Card().Volume(), 77);
    QCOMPARE(r.VolumeSlider()->value(), 77);
    QVERIFY(!r.Card().Muted());
}

void tst_tdmain_sound::scriptBeepAndBeepPreviewSoundOnceEach()
{
    SoundRig r(CardIni(1, 1));
    QVERIFY(r.Start());
    PulseServer::SinkRecording recording;
    QVERIFY2(recording.Start(), "a pipe sink records what the server plays");

    // The script's beep action, at its minute: one beep on the Beeper's next tick.
    r.OnDialog = [](QDialog &Dialog) {
        auto *editor = qobject_cast<tdProgr *>(&Dialog);
        if (!editor)
            return int(QDialog::Rejected);
        zAction beep = zAction::Create(akBeep, QTime(7, 0), tCardDefaults{});
        *beep.As<zBeep>() = zBeep{1, 4000, 200};
        editor->Script = tScript{QStringLiteral("Beep"), {beep}};
        return int(QDialog::Accepted);
    };
    r.Find(QStringLiteral("btProg"))->click();
    QVERIFY(Fields(r.W()).Programming);
    r.TickAt("07:00:00");
    emit tdMainProbe::Beeper(r.W()).Timer();
    emit tdMainProbe::Beeper(r.W()).Timer();
    QVERIFY(!tdMainProbe::Beeper(r.W()).Enabled());
    QTRY_VERIFY_WITH_TIMEOUT(recording.Heard(1), 10000);
    QCOMPARE(recording.Tones().size(), 1);

    // The script editor's preview of that beep, with the button.
    r.Find(QStringLiteral("btProg"))->click(); // programming off
    QVERIFY(!Fields(r.W()).Programming);
    r.OnDialog = [](QDialog &Dialog) {
        return ExecAndAct(Dialog, [] {
            QWidget *d = QApplication::activeModalWidget();
            QVERIFY(qobject_cast<tdProgr *>(d));
            Press(In<QListWidget>(d, "Script"), Qt::Key_Home);
            auto *preview = In<QPushButton>(d, "btPrBeep");
            Press(preview, Qt::Key_Space);
            QVERIFY(preview->isChecked());
            // One tone on the first tick, the button up again on the next.
            QTRY_VERIFY_WITH_TIMEOUT(!preview->isChecked(), 10000);
            QTest::keyClick(d, Qt::Key_Escape);
        });
    };
    r.Find(QStringLiteral("btProg"))->click();
    QCOMPARE(r.Dialogs, (QStringList{QStringLiteral("tdProgr"), QStringLiteral("tdProgr")}));
    QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget *>(nullptr));
    QTRY_VERIFY_WITH_TIMEOUT(recording.Heard(2), 10000);
    const auto tones = recording.Tones();
    QCOMPARE(tones.size(), 2);
    for (const auto &tone : tones) {
        QVERIFY2(qAbs(tone.FrequencyHz - 4000) <= 40, qPrintable(QString::number(tone.FrequencyHz)));
        QVERIFY2(qAbs(tone.LengthMs - 200) <= 40, qPrintable(QString::number(tone.LengthMs)));
    }
}

QTEST_MAIN(tst_tdmain_sound)
#include "tst_tdmain_sound.moc"
