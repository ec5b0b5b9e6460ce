#pragma once

#include "controls/ExceptionGuard.h"
#include "mainwindow/IntervalTimer.h"
#include "mainwindow/RelayoutReentryGuard.h"
#include "mainwindow/PresetBankModel.h"
#include "mainwindow/TuningPanel.h"
#include "mainwindow/TrayClickFilter.h"
#include "dialogs/tHelpHook.h"
#include "mainwindow/tdMainFields.h"
#include "platform/ProgramFolder.h"
#include "radio/RadioTypes.h"

#include <QDateTime>
#include <QHash>
#include <QIcon>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class DialogScope;
class HelpWindow;
class eSerialLineLost;
class QAbstractButton;
class QAction;
class QCloseEvent;
class QDialog;
class QMenu;
class QResizeEvent;
class QShowEvent;
class QPoint;
class QSystemTrayIcon;
class SessionEndWatcher;
class SettingsFile;
class KeyCommandTarget;
class KeyDispatcher;
class TMixer;
class TRadioCard;
class TimedBehaviour;
namespace korvalo {
class ToneOutput;
}
struct tSettings;
struct tSetupSettings;

namespace Ui {
class tdMain;
}

/// What the main window takes from outside: where its files are, the
/// command line, the results of the start-up checks, and the few operations
/// that tests replace. Empty functions get the desktop's own at construction.
struct tdMainServices {
    /// Where Korvalo.ini and the other files are (the process's own folders when null); a
    /// folder's path gives a fixed user folder, where the shipped files are looked up too.
    korvalo::ProgramFolder ProgramFolder;
    QStringList Arguments;  ///< command-line parameters, the program name excluded
    bool WinNTFlag = true;  ///< port access needs a privilege (always so here)
    bool GiveIOLoaded = false; ///< port access can be granted
    /// The settings file start-up has already read (one read per start);
    /// Korvalo.ini in the user folder when empty.
    std::shared_ptr<SettingsFile> Settings;
    /// Shows a dialog modally and answers its result (exec() by default). Message boxes
    /// and the beep go through MessageService instead.
    std::function<int(QDialog &)> RunDialog;
    /// Makes the radio card (on the hardware KORVALO_HARDWARE chooses by default).
    std::function<std::unique_ptr<TRadioCard>()> MakeCard;
    /// Makes the window's own mixer component (mixer device 0 by default).
    /// It must not answer null: without a sound card the mixer is made all
    /// the same and simply left closed.
    std::function<std::unique_ptr<TMixer>()> MakeMixer;
    /// Ends the message loop with an exit code (QCoreApplication::exit by default).
    std::function<void(int)> Exit;
    /// Whether the desktop has a notification area (QSystemTrayIcon's answer by default).
    std::function<bool()> TrayAvailable;
    /// The tray clicks' clock (the monotonic clock and a timer by default).
    std::function<std::unique_ptr<TrayClickFilter::Clock>()> MakeTrayClock;
    /// The time of day the clock, the alarm and the script run on (the local time by default).
    std::function<QDateTime()> Now;
    /// The open-file dialog of the File menu's loads: a Qt name filter and the
    /// default extension; answers the chosen existing file, empty when cancelled.
    std::function<QString(const QString &Filter, const QString &DefaultSuffix)> OpenFile;
    /// Stands between the typed keys and the window's commands (a test counts
    /// the commands the keys run): given the window's commands, answers the
    /// target the keys call. None: the keys call the window's commands.
    std::function<std::unique_ptr<KeyCommandTarget>(KeyCommandTarget &Commands)> KeyCommands;
};

/// The program's one main window: it owns the radio card, the mixer, the
/// presets bank, the running script, the four timers, the tray icon and every
/// setting. That state is its own: the dialogs get what they need as
/// arguments and hand back their results, and the tests see it through
/// tdMainProbe (tests/mainwindow).
///
/// Its methods are spread over files by concern: tdMain.cpp (construction
/// and start), tdMain_settings.cpp (the settings file), tdMain_close.cpp
/// (closing, the exit policy, session end); tuning, seek, volume, presets,
/// layouts and tray, colours and glyphs, the small dialogs (tdMain_dialogs.cpp),
/// the editors (tdMain_editors.cpp), timers, keys and loading each take a
/// tdMain_<concern>.cpp of their own; tdMain_unbound.cpp disables whatever
/// no concern bound.
///
/// Construction is two steps: the constructor builds the form and its
/// components (nothing is read yet); Start() reads the settings, runs the
/// first-run setup, opens the card and makes the initial tune, and is called
/// right before the message loop.
class tdMain : public QMainWindow, private tdMainFields, private PresetBankView
{
    Q_OBJECT
    // The dialog protocol's scope pauses the timers and swaps the tray menu; the tests' one
    // probe reads and sets the state a test arranges or checks.
    friend class DialogScope;
    friend class tdMainProbe;

public:
    explicit tdMain(tdMainServices services = {}, QWidget *parent = nullptr);
    ~tdMain() override;

    /// The rest of construction. False when the first-run setup was cancelled
    /// (or the session ended during it): the program then ends with exit code
    /// 0 and nothing is saved.
    bool Start();

    // ---- Start-up (tdMain.cpp) ----------------------------------------------
    /// True when a command-line parameter, upper-cased, is "\CONFIGURE".
    static bool HasConfigureSwitch(const QStringList &arguments);
    /// The application's exception handler once the window is set up: a beep.
    void BeepOnException(const std::exception_ptr &error);
    /// A serial receiver whose line is gone: the signal label stops showing
    /// a station; the first report of the loss tells the user in the card's
    /// words, the later ones (tunes that could not be sent) only beep.
    void SerialLineLost(const eSerialLineLost &Lost);
    /// The failure message (MessageService::Failure) over the window or its open dialog.
    void ShowError(const QString &Text);
    /// The window the window's messages are modal to: the dialog open now
    /// (a help or save failure can come while one is up), else this window.
    QWidget *MessageOwner();

    // ---- Settings file (tdMain_settings.cpp) --------------------------------
    /// Writes every section; throws eSettingsWrite when the file cannot be written.
    void SaveSettings();
    /// The settings record of the window's fields and the card's state.
    tSettings CollectSettings() const;

    // ---- Closing (tdMain_close.cpp) -----------------------------------------
    /// OFF button, Exit items, key: stops a seek and closes the window.
    void File_Exit();
    /// "Exit" of the reduced tray menu.
    void amExitClick();
    /// The desktop session or the system is ending (or SIGTERM, SIGHUP, SIGINT).
    void SessionEnding();

    // ---- Tuning and band display (tdMain_tuning.cpp) ------------------------
    // The tuner's logic lives in TuningPanel's controllers; these forward.
    /// The one path of every frequency and band change; the signal state read.
    std::uint8_t Tune(tBand Band, bool Quiet, double Frequency);
    void SetBandDisplay(tBand Band);
    void SetupSliders();
    void UpdateReadout();
    void UpdateEdgeItems();
    void UpdateBandButtons();
    void SetupVolumeSlider();
    void UpdateStepItems();
    /// The Step caption from TuneStep (the tuning controller's one rule).
    void ShowStepCaption();
    void EnablePresetMenus();
    /// The Tuned label for signal state 0..3 (ApplyColours step 4 uses it too).
    void ShowSignalState(std::uint8_t State);
    void btFMClick();
    void btAMClick();
    // ---- Fine tuning, step and seek (tdMain_tuning.cpp) ---------------------
    void Actions_TunePrev();
    void Actions_TuneNext();
    void Actions_StepDec(); ///< one card FM step larger ("Step +")
    void Actions_StepInc(); ///< one card FM step smaller ("Step -")
    void Actions_ScanPrev();
    void Actions_ScanNext();
    void Actions_StopScan();
    /// Ends a running seek at once, with no further tune: every close that
    /// goes ahead calls it before the card is switched off.
    void AbortSeek();
    // ---- Volume, mute, stereo, tuned check (tdMain_tuning.cpp) --------------
    void UpdateCapabilityItems();
    void UpdateSignalItems();
    void ArmTunedCheck();
    void RadioCardMixerChange(QObject *Sender, std::int32_t Volume, bool Mute);
    void TestTimer();
    void Volume_Up();
    void Volume_Down();
    void Volume_0();
    void Volume_Mute();
    void Actions_Stereo();
    /// The muted look of the indicators: Muted, or a volume turned fully down
    /// on a route that has volume levels.
    bool MutedLook() const;
    /// The tuner's controllers (tuning, seek, volume) over this window's form.
    TuningPanel &Tuner() { return *fTuningPanel; }
    // ---- Preset selection (tdMain_tuning.cpp) -------------------------------
    void SelectPreset(int N, bool TuneCard);
    void MatchPreset();
    /// CurrentPreset := n; the Clear items follow.
    void SetCurrentPreset(int N) override;
    // ---- The presets bank (tdMain_presets.cpp) ------------------------------
    // The bank's logic lives in PresetBankModel; the window paints for it.
    void BuildPresetMenus();
    void AddPresetMenuItems(int N);
    void ShowPresetRow(int Row);
    /// The ten buttons' glyphs for the bank as it is (UpdateAllGlyphs with the presets).
    void RefreshPresetGlyphs();
    void StorePreset(int N);
    void ClearPreset(int N);
    void RenamePreset(int N);
    bool FrequencyStored() const;
    QString PresetGlyphOn(int N) const;
    QString PresetGlyphOff(int N) const;
    /// Preset button 1..10 of the visible row clicked.
    void btRadioClick(int Button);
    void btNextPrevTopClick();
    void btNextPrevBottomClick();
    void Stations_Memory();
    void btClrClick();
    void Stations_Clear();
    void Stations_ClearAll();
    void Stations_Rename();
    /// A Presets menu item ("f" or "m" + NN) chosen.
    void FavMenu(const QString &ItemName);
    const PresetBankModel &PresetBank() const { return *fPresetBank; }
    // ---- Layouts (tdMain_layouts.cpp) ---------------------------------------
    /// DisplayType := 0..5, then relayout.
    void Display_Complete();
    void Display_Minimal();
    void Display_MinTuner();
    void Display_MinPresets();
    void Display_MinVolBtn();
    void Display_MinVolBtnPre();
    void Display_AlwaysOnTop();
    void ApplyAlwaysOnTop();
    /// Lays the window out for DisplayType: groups, places, buttons, the
    /// client area's size and the menu marks.
    void ApplyDisplayType();
    /// The window was resized: relayout, unless a relayout set this size.
    void FormResize();
    // ---- Tray icon and minimising (tdMain_tray.cpp) -------------------------
    void PGTrayIcon951Click();    ///< toggles mute
    void PGTrayIcon951DblClick(); ///< minimises or restores
    void Do_Show();
    void Do_Hide();
    /// Ask the application to minimise (to the tray) or to restore; nothing
    /// when it is so already.
    void MinimizeApp();
    void RestoreApp();
    /// The application has been minimised or restored.
    void AppMinimize();
    void AppRestore();
    void SetTrayDoubleClick();
    // ---- Colours, glyphs, indicators (tdMain_colours.cpp) -------------------
    void ApplyColours();
    /// The colours of ApplyColours alone: the readout, the panel and its labels.
    void ApplyPanelColours();
    /// The mute, programming, alarm and sleep indicators and the Mem, Clr and stereo glyphs, in
    /// the panel's colours and from the window's state.
    void UpdateStateIndicators();
    void UpdateAllGlyphs(bool WithPresets);
    void UpdateMuteIndicator();
    void UpdateAlarmIndicator();
    void UpdateSleepIndicator();
    void UpdateProgIndicator();
    void UpdateMemGlyph() override;
    void UpdateClrGlyph() override;
    void UpdateStereoGlyph();
    // ---- Small dialogs and help (tdMain_dialogs.cpp) ------------------------
    // Each launcher runs its dialog inside a DialogScope.
    void Help_About();
    void Help_Topics();
    void Options_Settings();
    void Actions_Jump();
    void Volume_Mixer();
    void Options_SetSignalStrenght();
    void ShowTipOfTheDay();
    /// Opens the help document at a topic ID; what every dialog's Help button gets.
    tHelpHook HelpHook();
    /// The tip window's session-end event: the radio card is switched off.
    void TODShutdown();
    /// The help window, once the help has been opened (null before).
    HelpWindow *Help() const;
    /// How a dialog is shown by default: modal to its owner window only, so
    /// that the tray icon and the help window keep working; its result.
    static int ExecModal(QDialog &Dialog);
    /// The first show places the frame at WinPos (see tdMain_tray.cpp).
    void setVisible(bool visible) override;
    /// The close went ahead (the program is ending): nothing is shown again.
    bool CloseFinished() const { return fCloseFinished; }

private:
    void BindDialogCommands();
    void ShowHelp(const QString &Topic);
    /// The setup's OK, its steps in order.
    void ApplySetup(const tSetupSettings &Setup);
    /// Closes the card and opens it on a new model and port; when that fails
    /// the old ones are opened again, a message says so, and false.
    bool ReopenCard(tModel NewModel, std::int32_t NewPort);
    /// Every modal window ends as if cancelled (innermost first).
    void EndModalWindows();
    std::unique_ptr<HelpWindow> fHelpWindow;
    bool fClosing = false;    ///< the close query runs (its question or a box may be up)
    bool fTipShowing = false; ///< the tip of the day is up at start

public:

    // ---- Editors (tdMain_editors.cpp) ---------------------------------------
    void Stations_Organize();
    void Stations_EditPresets();
    void Stations_Scanner();
    /// Binds the Stations menu's and the tray menu's editor items.
    void BindEditorCommands();
    /// The steps around the organizer, presets editor and scanner: run makes,
    /// shows and frees the dialog (rebuilding the menus as its editor asks)
    /// and answers whether the bank was handed back; then alarm and sleep,
    /// the glyphs (refreshGlyphs, or a bank handed back), the current preset,
    /// the retune and the unmute, each in its turn between the protocol's
    /// closing steps.
    void RunBankEditor(const std::function<bool()> &run, bool refreshGlyphs);
    /// The organizer inside RunBankEditor; eStationFile escapes it when the
    /// station file cannot be read (the organizer is then never shown).
    void OrganizeStations();

    // ---- Clock, alarm, sleep, script (tdMain_timers.cpp) --------------------
    void ClockTimer();
    void TSleepTimer();
    void BeeperTimer();
    void Actions_Alarm();
    void Actions_Sleep();
    void Actions_Prog();
    /// The clock, alarm, sleep and script logic the timers and commands run.
    TimedBehaviour &Timed() { return *fTimed; }

    // ---- Keys and loading (tdMain_keys.cpp, tdMain_loading.cpp) -------------
    void File_LoadPresets();
    void File_LoadScript();
    /// Takes KeyboardCommands as the keys from now on (an invalid string
    /// gives the default keys); the settings' reading and the setup's OK call it.
    void ApplyKeyboardCommands();
    /// A character typed on the window (whichever of its controls has the
    /// focus) runs the command its key gives; answers that command.
    tKeyCommand KeyPress(QChar Key);

private:
    class TimedSink;
    class KeyTarget;
    class KeyFilter;
    void CreateTimedBehaviour();
    void BindTimedCommands();
    void InstallKeyDispatch();
    void BindLoadingCommands();
    /// The load commands' question: the beep, "Warning", Yes and No; true for Yes.
    bool AskLoadQuestion(const QString &Text);
    // Shared, so that the header needs none of their definitions.
    std::shared_ptr<TimedSink> fTimedSink;
    std::shared_ptr<TimedBehaviour> fTimed;
    std::shared_ptr<korvalo::ToneOutput> fTone;
    std::shared_ptr<KeyTarget> fKeyTarget;
    std::shared_ptr<KeyCommandTarget> fKeyCommands; ///< what the keys call (fKeyTarget unless a service stands between)
    std::shared_ptr<KeyDispatcher> fKeys;
    KeyFilter *fKeyFilter = nullptr;

public:

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override; ///< FormResize
    void changeEvent(QEvent *event) override;       ///< the application's own minimise and restore
    void showEvent(QShowEvent *event) override;     ///< the taskbar button (left out with a tray)

private:
    // Start-up steps
    void ConstructComponents(); ///< the constructor's steps after the mixer
    void SetDefaults();
    void ReadSettingsPart1(std::int32_t &hardware, std::int32_t &port, std::int32_t &volume);
    bool RunFirstSetup();
    tSetupSettings SetupWorkingCopy() const;
    void TakeFirstSetup(const tSetupSettings &setup);
    void ConfigureCard();
    void ReadSettingsPart2();
    void LoadIniPresets();
    void ApplyLoadedSettings();
    /// Start-up shows and paints the window, in the look the settings give it, before the
    /// card's open (tdMain_firstpaint.cpp).
    void PaintFirst();
    void InitVolumeSlider();
    void TuneLastStation();
    void TuneBandDefault();
    bool AlarmPresetTunable() const;

    // Closing
    /// The exit policy by ShutDown; false when the user chose not to exit.
    /// The exit question's dialog scope goes into Question, for the caller
    /// to end once it knows whether the program goes on.
    bool RunExitPolicy(bool &SwitchedOff, std::optional<DialogScope> &Question);
    void ReopenAfterFailedSave();
    void EndForSession();
    /// The close goes ahead: accepted, open dialogs ended, the program told to end.
    void FinishClose(QCloseEvent *event);

    // Command bindings: every handler goes through Guarded. A control bound
    // here (or given the property "korvaloBound") keeps its enabled state;
    // every other command, button and slider is disabled until its concern
    // binds it.
    void Bind(QAction *action, void (tdMain::*handler)());
    void Bind(QAbstractButton *button, void (tdMain::*handler)());
    void BindCloseCommands();
    void BindTimers();
    void DisableUnbuiltCommands();

    // Layouts, tray, colours (tdMain_layouts.cpp, tdMain_tray.cpp, tdMain_colours.cpp)
    void BindLayoutCommands();
    void SetDisplayType(std::int32_t Type);
    void LayOutWindow();
    void DisableUnboundButtons();
    void SetupTray();
    bool TrayAvailable() const;
    /// A minimise from outside while a dialog is open: the window and its dialogs come back.
    void UndoMinimise();
    void SetupGlyphs();

    // Tuning (tdMain_tuning.cpp)
    void CreateTuningPanel();
    void BindTuningCommands();

    // Presets bank (tdMain_presets.cpp)
    void CreatePresetBank();
    void BindPresetCommands();
    /// The popup of preset button 1..10 opens at Where (global).
    void btMenuPopup(int Button, const QPoint &Where);
    void Popup_Memory();
    void Popup_Clear();
    void Popup_Rename();
    QAbstractButton *PresetButtonWidget(int Button) const;
    void AddPresetMenuEntry(const PresetMenuEntry &Entry);
    // PresetBankView
    double CardFrequency() const override;
    tBand CardBand() const override;
    bool CardHasAM() const override;
    bool CardHasFM() const override;
    void SelectAndTunePreset(int N) override;
    void RetuneHere() override;
    std::optional<QString> AskName(const QString &Name) override;
    bool AskYesNo(const QString &Text, const QString &Caption) override;
    void PaintPresetButton(int Button, const PresetButtonLook &Look) override;
    void RebuildPresetMenus(const QList<PresetMenuEntry> &Entries) override;
    void AppendPresetMenuEntry(const PresetMenuEntry &Entry) override;
    void RemovePresetMenuEntry(int Index) override;
    void RenamePresetMenuEntry(int Index, const QString &Caption) override;
    void SetStationName(const QString &Name) override;

    // ---- Components (the window's own; tests reach them through tdMainProbe)--
    std::unique_ptr<TRadioCard> RadioCard;
    /// Never null; without a sound card it is never opened (Loaded() is not
    /// called), so it offers no controls.
    std::unique_ptr<TMixer> fMixer;
    IntervalTimer Clock;            ///< 1 s: clock label, alarm, script stepping
    IntervalTimer TSleep;           ///< one interval of the sleep minutes
    IntervalTimer Beeper;           ///< 1 s: the script's beeps
    IntervalTimer Test;             ///< tuned/stereo poll
    QSystemTrayIcon *TrayIcon = nullptr;
    QMenu *TrayMenu = nullptr;      ///< the full tray menu
    QMenu *TrayMenuAlt = nullptr;   ///< "Exit" alone, while a dialog is open
    std::shared_ptr<SettingsFile> IniFile;

    /// Width, height and client height of the form as loaded (the width in
    /// the design units the layout scaling divides by 623).
    std::int32_t DesignWidth = 0;
    std::int32_t DesignHeight = 0;
    std::int32_t DesignClientHeight = 0;

    /// The help file's name (the help document in the program folder).
    QString HelpFile;
    TrayClickFilter *TrayClicks = nullptr; ///< the tray icon's clicks and double clicks

    tdMainServices Services;
    std::unique_ptr<Ui::tdMain> ui; ///< owned, so a constructor step that throws leaks nothing
    SessionEndWatcher *fSessionEnd = nullptr;
    bool fExceptionHandlerInstalled = false;
    bool fStarted = false;        ///< Start() completed
    bool fCloseQueryAttached = true; ///< removed when the first-run setup is cancelled
    bool fCloseFinished = false; ///< the close went ahead (saved, or the session ended)
    std::int32_t fStoredVolume = 0; ///< [Audio] Volume, handed to the card after opening
    RelayoutReentryGuard fRelayoutGuard;
    bool fFormResizeAttached = false; ///< FormResize relayouts from the first layout on
    bool fShownOnce = false; ///< the window has been shown (its frame placed from WinPos)

    // Declared last, so destroyed before the card they work on.
    std::unique_ptr<TuningPanel> fTuningPanel;
    std::unique_ptr<PresetBankModel> fPresetBank;
    int fPopupButton = 0; ///< the preset button btMenu was opened on, 1..10
    /// The preset buttons' icons by glyph name, made once: a new icon at every
    /// paint would leave its pixmaps in the pixmap cache at every preset click.
    QHash<QString, QIcon> fPresetGlyphIcons;
    /// The application's icon in the playing and the muted look, each drawn once when first
    /// shown: the window, the tray and the panel's mute pictures share them.
    std::array<QIcon, 2> fAppIcons;
    const QIcon &AppIconFor(bool Muted);
};
