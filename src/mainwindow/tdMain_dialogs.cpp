#include "mainwindow/tdMain.h"

#include "dialogs/HelpWindow.h"
#include "dialogs/SetupEnvironment.h"
#include "dialogs/TTipOfTheDayDlg.h"
#include "dialogs/tCardBands.h"
#include "dialogs/tdAbout.h"
#include "dialogs/tdJumpTo.h"
#include "dialogs/tdMixer.h"
#include "dialogs/tdSetup.h"
#include "dialogs/tdSigStr.h"
#include "mainwindow/ApplicationExceptions.h"
#include "mainwindow/DialogScope.h"
#include "radio/RadioErrors.h"
#include "radio/TMixer.h"
#include "radio/TRadioCard.h"
#include "ui_tdMain.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QThread>

#include <functional>

// The small dialogs the main window opens from its commands (about, setup,
// jump to, mixer, signal strength), each inside the dialog protocol, the
// setup's OK applied to the window and the card, the help window and the tip
// of the day.

namespace {

/// A widget's double click as a command (the signal label has no click signal).
class DoubleClickFilter final : public QObject
{
public:
    DoubleClickFilter(QObject *parent, std::function<void()> onDoubleClick)
        : QObject(parent), fOnDoubleClick(std::move(onDoubleClick))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            fOnDoubleClick();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> fOnDoubleClick;
};

/// Slow starters (the serial receivers) want this long after opening
/// before the first command.
constexpr unsigned long SlowStartMs = 600;

} // namespace

int tdMain::ExecModal(QDialog &Dialog)
{
    // Modal to the main window only, so that the tray icon (whose "Exit"
    // ends the program while a dialog is up) and the help window stay usable.
    if (Dialog.parentWidget() && Dialog.windowModality() == Qt::NonModal)
        Dialog.setWindowModality(Qt::WindowModal);
    return Dialog.exec();
}

void tdMain::BindDialogCommands()
{
    Bind(ui->msAbout, &tdMain::Help_About);
    Bind(ui->tsmAbout, &tdMain::Help_About);
    Bind(ui->msHelpTopics, &tdMain::Help_Topics);
    Bind(ui->tsmHelpTopics, &tdMain::Help_Topics);
    Bind(ui->msSettings, &tdMain::Options_Settings);
    Bind(ui->tmSetup, &tdMain::Options_Settings);
    Bind(ui->btJump, &tdMain::Actions_Jump);
    Bind(ui->msQuickJump, &tdMain::Actions_Jump);
    Bind(ui->tsmJumpTo, &tdMain::Actions_Jump);
    Bind(ui->btMixer, &tdMain::Volume_Mixer);
    Bind(ui->msMixer, &tdMain::Volume_Mixer);
    Bind(ui->tsmMixer, &tdMain::Volume_Mixer);
    Bind(ui->msSetSignalStrenght, &tdMain::Options_SetSignalStrenght);
    Bind(ui->tmSetSignalStrenght, &tdMain::Options_SetSignalStrenght);
    ui->LScan->installEventFilter(
        new DoubleClickFilter(ui->LScan, [this] { Guarded([this] { Options_SetSignalStrenght(); }); }));
}

// ---- The launchers ------------------------------------------------------------

void tdMain::Help_About()
{
    if (Scanning)
        return;
    DialogScope scope(*this);
    tdAbout dialog(QStringLiteral(KORVALO_VERSION), QStringLiteral(KORVALO_RELEASE_DATE), this);
    Services.RunDialog(dialog);
}

void tdMain::Actions_Jump()
{
    if (Scanning)
        return;
    DialogScope scope(*this);
    // Whatever fails here is swallowed without a word; the scope still gives
    // the window back.
    try {
        tdJumpTo dialog(tCardBands::FromCard(*RadioCard), HelpHook(), this);
        if (Services.RunDialog(dialog) == QDialog::Accepted)
            Tune(dialog.Band, false, dialog.Frequency);
    } catch (...) {
    }
}

void tdMain::Volume_Mixer()
{
    // Also while a seek runs: the mixer works live and tunes nothing.
    if (!RadioCard->SoundCard())
        return;
    DialogScope scope(*this);
    tdMixer dialog(RadioCard->VolumeLine(), HelpHook(), this);
    Services.RunDialog(dialog);
}

void tdMain::Options_SetSignalStrenght()
{
    if (!RadioCard->SignalTest() || RadioCard->Band() != bFM)
        return;
    DialogScope scope(*this);
    tdSigStr dialog(HelpHook(), this);
    dialog.SetStrength(CheckIfTunedST);
    if (Services.RunDialog(dialog) == QDialog::Accepted)
        CheckIfTunedST = dialog.Strength;
}

void tdMain::Options_Settings()
{
    if (Scanning)
        return;
    // The scope decides on HideMainForm as it is now and restores by that
    // decision, whatever the dialog makes of the option.
    DialogScope scope(*this);
    std::optional<tSetupSettings> accepted;
    {
        tSetupEnvironment environment =
            MakeSetupEnvironment(*RadioCard, *fMixer, Services.WinNTFlag, Services.GiveIOLoaded);
        environment.ShowHelp = HelpHook();
        tdSetup dialog(SetupWorkingCopy(), environment, this);
        if (Services.RunDialog(dialog) == QDialog::Accepted)
            accepted = dialog.settings();
    }
    if (accepted)
        ApplySetup(*accepted);
}

// ---- The setup's OK -----------------------------------------------------------

bool tdMain::ReopenCard(tModel NewModel, std::int32_t NewPort)
{
    TRadioCard &card = *RadioCard;
    const tModel oldModel = card.Model();
    const std::int32_t oldPort = card.Port();
    auto openAs = [&card](tModel model, std::int32_t port) {
        card.SetModel(model);
        card.SetPort(port);
        card.Open();
        if (card.SlowStart())
            QThread::msleep(SlowStartMs);
    };
    card.Close();
    try {
        openAs(NewModel, NewPort);
        return true;
    } catch (...) {
        const ApplicationExceptions::Description why = ApplicationExceptions::Describe(std::current_exception());
        // A refused open leaves the card marked open: close it, then go back
        // to the card that worked.
        try {
            card.Close();
        } catch (...) {
        }
        openAs(oldModel, oldPort);
        ShowError(QStringLiteral("The radio card could not be opened with the new settings (%1). "
                                 "The previous card stays in use.")
                      .arg(why.Message.isEmpty() ? why.ClassName : why.Message));
        return false;
    }
}

void tdMain::ApplySetup(const tSetupSettings &Setup)
{
    TRadioCard &card = *RadioCard;
    const std::int32_t volumeBefore = card.Volume();

    VolumeLine = Setup.VolumeLine;
    JapaneseFM = Setup.JapaneseFM;
    card.SetMutedStartup(false);

    bool cardTaken = true;
    if (Setup.Model != card.Model() || Setup.Port != card.Port())
        cardTaken = ReopenCard(Setup.Model, Setup.Port);

    if (JapaneseFM != card.JapaneseFM()) {
        card.SetJapaneseFM(JapaneseFM);
        SetupSliders();
        SetBandDisplay(card.Band());
        if (card.Band() == bFM)
            Tune(bFM, false, card.FMMin());
    }

    if (VolumeLine != card.VolumeLine()) {
        try {
            card.SetVolumeLine(VolumeLine);
        } catch (const eLineNotAvailable &) {
            card.SetVolumeLine(vlNative);
        }
        if (TRadioCard::IsMixerLine(card.VolumeLine()))
            card.Unmute();
        else if (card.VolumeLine() == vlNative)
            card.UnmuteCard();
        card.ApplyVolume(volumeBefore);
        // The slider and the mute indicator follow the new line as if the
        // mixer had reported a change of it.
        const auto reread = [&card, this](tMixerControlType volume, tMixerControlType mute) {
            card.MixerControlChange(this, volume);
            card.MixerControlChange(this, mute);
        };
        if (VolumeLine == vlLineIn)
            reread(mcLineInVolume, mcLineInMute);
        else if (VolumeLine == vlMicIn)
            reread(mcMicVolume, mcMicMute);
        else if (VolumeLine == vlCd)
            reread(mcCDVolume, mcCDMute);
    }

    TuneStep = card.FMStep();
    ShowStepCaption();
    UpdateStepItems();

    SetBandDisplay(card.Band());
    SetupSliders();
    if (CurrentPreset != 0)
        SelectPreset(CurrentPreset, true);
    else
        Tune(card.Band(), false, card.Frequency());
    SetupVolumeSlider();
    UpdateBandButtons();

    CheckIfTuned = Setup.CheckIfTuned;
    CheckIfTunedST = Setup.CheckIfTunedST;
    CheckIfTunedSec = Setup.CheckIfTunedSec;
    UpdateCapabilityItems();

    // The whole working copy: the options, colours and styles, and the keys.
    // A card that refused the new model or port keeps the old ones, and so
    // do the settings saved at exit.
    static_cast<tSetupSettings &>(*this) = Setup;
    if (!cardTaken) {
        Model = card.Model();
        Port = static_cast<std::uint8_t>(card.Port());
    }

    SetTrayDoubleClick();
    ArmTunedCheck();
    ApplyColours();
    UpdateAllGlyphs(true);
    EnablePresetMenus();
    UpdateSignalItems();
}

// ---- Help ---------------------------------------------------------------------

void tdMain::ShowHelp(const QString &Topic)
{
    if (!fHelpWindow)
        fHelpWindow = std::make_unique<HelpWindow>();
    // From an editor or a dialog the help belongs to that modal window, so
    // that its modal loop leaves the help usable.
    if (!fHelpWindow->ShowTopic(HelpFile, Topic, QApplication::activeModalWidget()))
        ShowError(HelpWindow::MissingText(HelpFile));
}

void tdMain::Help_Topics()
{
    ShowHelp(QStringLiteral("Welcome"));
}

tHelpHook tdMain::HelpHook()
{
    QPointer<tdMain> self(this);
    return [self](const QString &Topic) {
        if (self)
            Guarded([&] { self->ShowHelp(Topic); });
    };
}

HelpWindow *tdMain::Help() const
{
    return fHelpWindow.get();
}

// ---- Tip of the day -----------------------------------------------------------

void tdMain::ShowTipOfTheDay()
{
    if (!TipOfTheDay)
        return;
    // Shown without the dialog protocol: the timers keep running.
    TTipOfTheDayDlg tod(this);
    tod.TipFile = Services.ProgramFolder.shippedFile(QStringLiteral("Korvalo") + QStringLiteral(".txt"));
    tod.ShowOnStart = true;
    tod.OnShutdown = [this](QObject *) { TODShutdown(); };
    tod.Run = Services.RunDialog;
    tod.Execute();
    TipOfTheDay = tod.ShowOnStart;
}

void tdMain::TODShutdown()
{
    if (RadioCard->Opened())
        RadioCard->Close();
}

// ---- Modal windows at the end ---------------------------------------------------

void tdMain::EndModalWindows()
{
    // Innermost first; each ends as if cancelled, and its modal loop returns
    // once the handler running now has returned.
    QList<QWidget *> ended;
    while (QWidget *modal = QApplication::activeModalWidget()) {
        auto *dialog = qobject_cast<QDialog *>(modal);
        if (!dialog || ended.contains(dialog))
            break;
        ended << dialog;
        dialog->done(QDialog::Rejected);
    }
}
