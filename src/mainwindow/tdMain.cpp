#include "mainwindow/tdMain.h"

#include "controls/MessageService.h"
#include "data/NumberText.h"
#include "data/SettingsFile.h"
#include "dialogs/HelpWindow.h"
#include "dialogs/SetupEnvironment.h"
#include "dialogs/tdSetup.h"
#include "mainwindow/ApplicationExceptions.h"
#include "mainwindow/SessionEndWatcher.h"
#include "mainwindow/VolumeSlider.h"
#include "radio/RadioErrors.h"
#include "radio/TMixer.h"
#include "radio/TRadioCard.h"
#include "ui_tdMain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QSignalBlocker>
#include <QStyle>
#include <QSystemTrayIcon>

#include <cmath>
#include <stdexcept>

namespace {

/// The stored form's outer width, in whose units the layout positions are given.
constexpr int StoredOuterWidth = 623;
constexpr int StoredWidth = 615;

void fillDefaultServices(tdMainServices &s)
{
    if (s.ProgramFolder.isNull())
        s.ProgramFolder = korvalo::ProgramFolder::current();
    if (!s.RunDialog)
        s.RunDialog = &tdMain::ExecModal;
    if (!s.MakeCard)
        s.MakeCard = [] { return std::make_unique<TRadioCard>(); };
    if (!s.MakeMixer)
        s.MakeMixer = [] { return std::make_unique<TMixer>(); };
    if (!s.Exit)
        s.Exit = [](int code) { QCoreApplication::exit(code); };
}

std::uint8_t byteOf(int value) { return static_cast<std::uint8_t>(value); }

} // namespace

// ---- Construction, steps 1 to 3 -------------------------------------------

tdMain::tdMain(tdMainServices services, QWidget *parent)
    : QMainWindow(parent), Services(std::move(services)), ui(std::make_unique<Ui::tdMain>())
{
    fillDefaultServices(Services);
    ui->setupUi(this);

    // The components as the stored form sets them up.
    RadioCard = Services.MakeCard();
    RadioCard->ApplyStoredDefaults();
    RadioCard->OnMixerChange = [this](QObject *sender, std::int32_t volume, bool mute) {
        Guarded([&] { RadioCardMixerChange(sender, volume, mute); });
    };
    fMixer = Services.MakeMixer();
    if (!fMixer)
        throw std::logic_error("the main window needs a mixer component");
    // The stored properties only store until Loaded(): a machine without a
    // sound card must not fail here trying to open mixer device 0.
    fMixer->BeginLoading();
    fMixer->SetMidiDeviceID(-2);
    TMixer::SetApplicationErrorHandler([](std::exception_ptr error) { ApplicationExceptions::Handle(error); });
    try {
        ConstructComponents();
    } catch (...) {
        // The handler must not outlive a window that was never made.
        TMixer::SetApplicationErrorHandler(nullptr);
        throw;
    }
}

void tdMain::ConstructComponents()
{
    // Without a sound card there is no mixer device to open; the setup dialog
    // then offers no sound-card line.
    if (RadioCard->SoundCard())
        fMixer->Loaded();
    Clock.SetInterval(1000);
    Clock.SetEnabled(true);
    TSleep.SetInterval(0);
    Beeper.SetInterval(1000);
    Test.SetInterval(1000);
    TrayMenu = ui->TrayMenu;
    TrayMenuAlt = ui->TrayMenuAlt;
    // With its own icon from the start: the style's standard icon would be looked up in the
    // desktop's icon theme, a good part of the start on a desktop, and is replaced at once.
    TrayIcon = new QSystemTrayIcon(AppIconFor(false), this);
    TrayIcon->setContextMenu(TrayMenu);
    TrayIcon->setToolTip(QStringLiteral("Korvalo"));
    TrayIcon->show();

    CreateTuningPanel();
    CreatePresetBank();
    BindCloseCommands();
    BindTuningCommands();
    BindPresetCommands();
    BindEditorCommands();
    SetupGlyphs();
    SetupTray();
    BindLayoutCommands();
    BindTimers();
    CreateTimedBehaviour();
    BindTimedCommands();
    BindLoadingCommands();
    InstallKeyDispatch();
    BindDialogCommands();
    DisableUnbuiltCommands();

    DesignWidth = static_cast<std::int32_t>(std::lround(width() * double(StoredOuterWidth) / StoredWidth));
    DesignHeight = height();
    DesignClientHeight = centralWidget()->height();
    HelpFile = Services.ProgramFolder.shippedFile(QStringLiteral("Korvalo.html"));
}

tdMain::~tdMain()
{
    if (fExceptionHandlerInstalled)
        ApplicationExceptions::SetHandler(nullptr);
    TMixer::SetApplicationErrorHandler(nullptr);
}

// ---- Construction, steps 4 to 18 ------------------------------------------

bool tdMain::Start()
{
    fSessionEnd = new SessionEndWatcher(this);
    connect(fSessionEnd, &SessionEndWatcher::sessionEnding, this, [this] { Guarded([this] { SessionEnding(); }); });

    SetDefaults();
    IniFile = Services.Settings ? Services.Settings
                                : std::make_shared<SettingsFile>(SettingsFile::InFolder(Services.ProgramFolder.userFolder()));
    std::int32_t hardware = 0;
    std::int32_t port = 0;
    ReadSettingsPart1(hardware, port, fStoredVolume);
    if (hardware == 0 || port == 0 || HasConfigureSwitch(Services.Arguments)) {
        if (port == 0) {
            tDevCap info;
            RadioCard->GetModelInfo(Model, info);
            Port = byteOf(info.DefaultPort);
        }
        if (!RunFirstSetup() || EndingSession)
            return false;
    }
    ConfigureCard();
    // What the window shows before the card opens is read first (none of it reaches the card's
    // ports or line), so that the window stands painted through the pauses of the card's open,
    // signal tests and start-up tune; the card's own steps keep their order.
    StereoWanted = RadioCard->Stereo();
    ReadSettingsPart2();
    if (CurrentPreset != 0)
        Presets[CurrentPreset].Active = true;
    LoadIniPresets();
    PaintFirst();
    RadioCard->Open();
    SetupVolumeSlider();
    RadioCard->SetVolumeValue(fStoredVolume);
    ApplyLoadedSettings();
    fTipShowing = true;
    ShowTipOfTheDay();
    fTipShowing = false;
    if (EndingSession) {
        // The session ended while the tip was up: the card goes off and the
        // settings are kept, then the program ends.
        EndForSession();
        fCloseFinished = true;
        return false;
    }
    fStarted = true;
    return !EndingSession;
}

void tdMain::SetDefaults()
{
    static_cast<tdMainFields &>(*this) = tdMainFields{};
    fStoredVolume = 0;
    // The default model's own volume or mute when it has either, else the
    // sound card's line in, else nothing.
    tDevCap info;
    RadioCard->GetModelInfo(mRadioTrack, info);
    if (info.CanVolume || info.CanMute)
        VolumeLine = vlNative;
    else
        VolumeLine = RadioCard->SoundCard() ? vlLineIn : vlNone;
}

bool tdMain::HasConfigureSwitch(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        if (argument.toUpper() == QLatin1String("\\CONFIGURE"))
            return true;
    }
    return false;
}

// ---- First-run setup --------------------------------------------------------

tSetupSettings tdMain::SetupWorkingCopy() const
{
    return *this;
}

void tdMain::TakeFirstSetup(const tSetupSettings &s)
{
    // Everything but the key assignments.
    const QString keys = KeyboardCommands;
    static_cast<tSetupSettings &>(*this) = s;
    KeyboardCommands = keys;
}

bool tdMain::RunFirstSetup()
{
    // No timers are stopped and the window is not minimised here.
    DialogOpen = true;
    TrayIcon->setContextMenu(nullptr);
    bool accepted = false;
    {
        tSetupEnvironment environment =
            MakeSetupEnvironment(*RadioCard, *fMixer, Services.WinNTFlag, Services.GiveIOLoaded);
        environment.ShowHelp = HelpHook();
        tdSetup dialog(SetupWorkingCopy(), environment, this);
        accepted = Services.RunDialog(dialog) == QDialog::Accepted;
        if (accepted)
            TakeFirstSetup(dialog.settings());
    }
    // A cancelled first setup ends the program: no exit policy, nothing saved.
    if (!accepted)
        fCloseQueryAttached = false;
    TrayIcon->setContextMenu(TrayMenu);
    DialogOpen = false;
    return accepted;
}

// ---- The card ---------------------------------------------------------------

void tdMain::ConfigureCard()
{
    TRadioCard &card = *RadioCard;
    card.SetMutedStartup(StartMuted);
    card.SetModel(Model);
    card.SetPort(Port);
    try {
        card.SetVolumeLine(VolumeLine);
    } catch (const eLineNotAvailable &) {
        // The stored line stays in VolumeLine and is saved again at exit.
        card.SetVolumeLine(vlNative);
    }
    card.SetJapaneseFM(JapaneseFM);
    Muted = StartMuted;
    card.SetMuteOnExit(false);
    card.SetStereo(!ForceStereoOff);
    if (StartMuted && TRadioCard::IsMixerLine(card.VolumeLine()))
        card.MuteLine();
}

// ---- Applying what was read -------------------------------------------------

void tdMain::ApplyLoadedSettings()
{
    fExceptionHandlerInstalled = true;
    ApplicationExceptions::SetHandler([this](const std::exception_ptr &error) { BeepOnException(error); });
    ApplyKeyboardCommands();
    if (StartMinimized)
        MinimizeApp();
    else
        RestoreApp();
    BuildPresetMenus();
    ApplyAlwaysOnTop();
    ApplyDisplayType();
    InitVolumeSlider();
    UpdateSleepIndicator();
    UpdateProgIndicator();
    UpdateMemGlyph();
    UpdateClrGlyph();
    ApplyColours();
    SetTrayDoubleClick();
    UpdateAllGlyphs(true);
    SetupSliders();
    SetupVolumeSlider();
    UpdateBandButtons();
    if (LastStation)
        TuneLastStation();
    else
        TuneBandDefault();
    UpdateMuteIndicator();
    ShowPresetRow(VisibleRow);
    ShowStepCaption();
    UpdateStepItems();
    ui->gpPresets->setToolTip(QStringLiteral("Internal"));
    ui->btProg->setToolTip(QStringLiteral("Programming mode on/off (empty)"));
    UpdateCapabilityItems();
    UpdateSignalItems();
    AlarmArmed = LaunchAlarm && AlarmStation != 0 && AlarmPresetTunable();
    UpdateAlarmIndicator();
    ArmTunedCheck();
}

void tdMain::InitVolumeSlider()
{
    // The volume controller keeps the slider's refusal rules (a route without
    // volume has maximum 0) and the percentage hint.
    SetupVolumeSlider();
    UpdateEdgeItems();
}

void tdMain::TuneLastStation()
{
    const TRadioCard &card = *RadioCard;
    auto onCard = [&card](tBand band) { return band == bFM ? card.HasFM() : card.HasAM(); };
    if (CurrentPreset != 0) {
        const tBand band = Presets[CurrentPreset].Band;
        if (onCard(band)) {
            SetBandDisplay(band);
            SelectPreset(CurrentPreset, true);
        } else if (card.HasFM()) {
            SetBandDisplay(bFM);
            Tune(bFM, false, card.HasJapanFM() && JapaneseFM ? JapanFMLowLimit : FMLowLimit);
        } else if (card.HasAM()) {
            SetBandDisplay(bAM);
            Tune(bAM, false, AMLowLimit);
        }
    } else if (onCard(LastBand)) {
        SetBandDisplay(LastBand);
        Tune(LastBand, false, LastFrequency);
    }
    if (!StartMuted)
        RadioCard->UnmuteCard();
}

void tdMain::TuneBandDefault()
{
    const TRadioCard &card = *RadioCard;
    if (card.HasFM()) {
        SetBandDisplay(bFM);
        Tune(bFM, false, card.HasJapanFM() && JapaneseFM ? JapanFMLowLimit : FMLowLimit);
    } else if (card.HasAM()) {
        SetBandDisplay(bAM);
        Tune(bAM, false, AMLowLimit);
    }
    if (!StartMuted)
        RadioCard->UnmuteCard();
}

// ---- Errors -----------------------------------------------------------------

void tdMain::BeepOnException(const std::exception_ptr &error)
{
    // The one error that is more than a beep: a receiver that is gone.
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const eSerialLineLost &lost) {
        SerialLineLost(lost);
        return;
    } catch (...) {
    }
    MessageService::Beep();
}

void tdMain::SerialLineLost(const eSerialLineLost &Lost)
{
    ShowSignalState(0);
    if (Lost.First())
        ShowError(QString::fromStdString(Lost.what()));
    else
        MessageService::Beep();
}

QWidget *tdMain::MessageOwner()
{
    if (QWidget *dialog = QApplication::activeModalWidget())
        return dialog;
    return this;
}

void tdMain::ShowError(const QString &Text)
{
    MessageService::Failure(MessageOwner(), Text);
}

// ---- Bindings ---------------------------------------------------------------

void tdMain::Bind(QAction *action, void (tdMain::*handler)())
{
    action->setProperty("korvaloBound", true);
    connect(action, &QAction::triggered, this, [this, handler] { Guarded([&] { (this->*handler)(); }); });
}

void tdMain::Bind(QAbstractButton *button, void (tdMain::*handler)())
{
    button->setProperty("korvaloBound", true);
    connect(button, &QAbstractButton::clicked, this, [this, handler] { Guarded([&] { (this->*handler)(); }); });
}

void tdMain::BindTimers()
{
    auto bind = [this](IntervalTimer &timer, void (tdMain::*handler)()) {
        connect(&timer, &IntervalTimer::Timer, this, [this, handler] { Guarded([&] { (this->*handler)(); }); });
    };
    bind(Clock, &tdMain::ClockTimer);
    bind(TSleep, &tdMain::TSleepTimer);
    bind(Beeper, &tdMain::BeeperTimer);
    bind(Test, &tdMain::TestTimer);
}
