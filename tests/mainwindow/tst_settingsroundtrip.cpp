// Every setting through the window and back: set in the window (the setup's
// OK for what the user sets there, the window's own state for the rest),
// saved, and read by a new window on the same folder.

#include "tst_tdmain_support.h"

#include "data/tMainSettings.h"
#include "data/tSettings.h"
#include "dialogs/tdSetup.h"
#include "radio/RadioUnits.h"

#include <QSlider>

#include <cmath>
#include <cstddef>
#include <tuple>
#include <utility>

namespace {

/// Stands for any field's value in an aggregate initialisation.
struct AnyField {
    template <typename T> operator T() const;
};

template <typename T, std::size_t... I> constexpr bool initialisesFrom(std::index_sequence<I...>)
{
    return requires { T{(void(I), AnyField{})...}; };
}

/// The number of elements an aggregate is initialised from: its direct bases
/// and its fields.
template <typename T, std::size_t N = 0> constexpr std::size_t ElementCount()
{
    if constexpr (!initialisesFrom<T>(std::make_index_sequence<N + 1>{}))
        return N;
    else
        return ElementCount<T, N + 1>();
}

// A setting added to the declaration must be given a value of its own below.
static_assert(ElementCount<tSetupSettings>() == 27, "give the new setup setting a non-default value in setupValues()");
static_assert(ElementCount<tMainSettings>() == 1 + 10, "set the new window setting in the window before the save");

/// Every setting of the setup's working copy away from its default.
tSetupSettings setupValues()
{
    tSetupSettings s;
    s.Model = mRadioMan; // a serial receiver with AM and Japanese FM
    s.Port = 3;
    s.VolumeLine = vlLineIn;
    s.CheckIfTuned = true;
    s.JapaneseFM = true;
    s.CheckIfTunedST = 1;
    s.CheckIfTunedSec = 9;
    s.LastStation = false;
    s.StartMinimized = true;
    s.TipOfTheDay = true;
    s.LaunchAlarm = true;
    s.StartMuted = true;
    s.ForceStereoOff = true;
    s.ShutDown = 0;
    s.HideMainForm = false;
    s.DoubleClick = 250;
    s.Background = 15;
    s.Foreground = 1;
    s.Style = 3;
    s.ColorGenericButton = 7;
    s.ColorFavAssButtonFM = 6;
    s.ColorFavAssButtonAM = 5;
    s.ColorFavNotAssButton = 1;
    s.ColorPanel = 12;
    s.ColorText = 3;
    s.ColorFlag = 0;
    s.KeyboardCommands = QStringLiteral(" D0XM-+,.SA<>!EIOPQJT123ZCRLYKH678945BF"); // a blank first key
    return s;
}

/// The setup's settings one by one.
auto fieldsOf(const tSetupSettings &s)
{
    const auto &[f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21,
                 f22, f23, f24, f25, f26] = s;
    return std::tie(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                    f21, f22, f23, f24, f25, f26);
}

template <typename Tuple, std::size_t... I> bool allDiffer(const Tuple &a, const Tuple &b, std::index_sequence<I...>)
{
    return ((std::get<I>(a) != std::get<I>(b)) && ...);
}

/// True when no setting of the setup's part has its default value.
bool noneAtDefault(const tSetupSettings &s)
{
    return allDiffer(fieldsOf(s), fieldsOf(tSetupSettings{}), std::make_index_sequence<27>{});
}

/// True when no setting the window sets itself has its default value.
bool noneAtDefault(const tSettings &s)
{
    const tMainSettings d;
    return s.X != 0 && s.Y != 0 && s.Volume != 0 && s.AlarmStation != d.AlarmStation && s.AlarmHour != d.AlarmHour
           && s.AlarmMinute != d.AlarmMinute && s.TuneStep != d.TuneStep && s.LastBand != d.LastBand
           && s.LastFrequency != d.LastFrequency && s.DisplayType != d.DisplayType && s.AlwaysOnTop != d.AlwaysOnTop
           && s.CurrentPreset != d.CurrentPreset && !(s.Presets == d.Presets);
}

/// What the presets bank compares by: Active marks are the window's own.
tMainSettings withoutActiveMarks(tMainSettings s)
{
    for (tFavorite &p : s.Presets)
        p.Active = false;
    return s;
}

} // namespace

class tst_settingsroundtrip : public QObject
{
    Q_OBJECT

private slots:
    void everySettingSurvivesARestart();
};

void tst_settingsroundtrip::everySettingSurvivesARestart()
{
    tdMainRig rig(CardIni(1, 1));
    QVERIFY(rig.Start());
    tdMain &w = rig.W();

    // What the user sets in the setup dialog, through its OK.
    const tSetupSettings setup = setupValues();
    QVERIFY(noneAtDefault(setup));
    rig.OnDialog = [&](QDialog &dialog) {
        static_cast<tdSetup &>(dialog).workingSettings() = setup;
        return int(QDialog::Accepted);
    };
    rig.Item(QStringLiteral("msSettings"))->trigger();
    rig.OnDialog = nullptr;
    QCOMPARE(rig.Dialogs, QStringList{"tdSetup"});
    QVERIFY(rig.Errors.isEmpty());
    QCOMPARE(rig.Card().Model(), mRadioMan);

    // What the window sets itself: its place, the tuning, the volume, the
    // step, the layout, the alarm and the presets bank.
    w.move(37, 41);
    w.Tune(bAM, false, 1.08);
    QSlider *volume = rig.Find<QSlider>(QStringLiteral("sVolume"));
    QVERIFY(volume->maximum() > 0);
    volume->setValue(volume->maximum() / 2);
    w.Actions_StepDec();
    w.Actions_StepDec();
    w.Display_MinTuner();
    w.Display_AlwaysOnTop();
    Fields(w).AlarmStation = 100;
    Fields(w).AlarmHour = 7;
    Fields(w).AlarmMinute = 5;
    Fields(w).Presets[1] = {QStringLiteral("Radio One"), 101.5, bFM, false, true};
    // The next start tunes the band's lower limit (LastStation is off) and
    // finds the current preset there.
    Fields(w).Presets[12] = {QString(), rig.Card().FMMin(), bFM, false, true};
    Fields(w).Presets[37] = {QStringLiteral("Talk, news; more"), 0.531, bAM, false, true};
    Fields(w).Presets[100] = {QStringLiteral("Last"), 87.5, bFM, false, true};
    Fields(w).CurrentPreset = 12;

    const tSettings saved = w.CollectSettings();
    QVERIFY(static_cast<const tSetupSettings &>(saved) == setup);
    QVERIFY(noneAtDefault(saved));
    QVERIFY(saved.LastBand == bAM && std::abs(saved.LastFrequency - 1.08) < 1e-9);
    w.SaveSettings();

    // A new window on the same folder reads them all back.
    rig.Window.reset();
    rig.Dialogs.clear();
    QVERIFY(rig.Start());
    tdMain &back = rig.W();
    QVERIFY(rig.Errors.isEmpty());
    QCOMPARE(back.pos(), QPoint(saved.X, saved.Y));
    QCOMPARE(rig.Card().Volume(), saved.Volume);
    QCOMPARE(rig.Card().Model(), saved.Model);
    QVERIFY(std::abs(Fields(back).TuneStep - saved.TuneStep) < 1e-9);
    tMainSettings read = withoutActiveMarks(Fields(back));
    read.TuneStep = saved.TuneStep;
    const tMainSettings written = withoutActiveMarks(saved);
    QCOMPARE(read.KeyboardCommands, written.KeyboardCommands);
    QCOMPARE(read.CurrentPreset, written.CurrentPreset);
    QVERIFY(static_cast<const tSetupSettings &>(read) == static_cast<const tSetupSettings &>(written));
    QVERIFY(read == written);
}

QTEST_MAIN(tst_settingsroundtrip)
#include "tst_settingsroundtrip.moc"
