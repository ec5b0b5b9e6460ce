#include "mainwindow/tdMain.h"

#include "controls/PlainText.h"
#include "mainwindow/ApplicationExceptions.h"
#include "mainwindow/SeekScan.h"
#include "controls/TSpinButton.h"
#include "mainwindow/TuningController.h"
#include "mainwindow/TuningPanel.h"
#include "mainwindow/VolumeController.h"
#include "radio/TRadioCard.h"
#include "ui_tdMain.h"

#include <QAbstractButton>
#include <QSystemTrayIcon>
#include <QToolButton>

// The tuner on the main window: central tuning and the band display, preset
// selection and the station display, fine tuning, step and seek, volume,
// mute, stereo and the tuned check. The logic is the controllers' of the
// tuning panel; the window creates the panel over its form, binds the
// commands to it and forwards the routines the rest of the window calls.

void tdMain::CreateTuningPanel()
{
    TuningPanel::Hooks hooks;
    // The preset buttons are painted through the bank, so that its copy of
    // the ten buttons stays true.
    hooks.ShowPresetRow = [this](int row) { ShowPresetRow(row); };
    hooks.UnlightPresetButton = [this](int n) { fPresetBank->UnlightPresetButton(n); };
    hooks.LightPresetButton = [this](int n, const QString &hint) { fPresetBank->LightPresetButton(n, hint); };
    hooks.UpdateMuteIndicator = [this] { UpdateMuteIndicator(); };
    hooks.UpdateStereoGlyph = [this] { UpdateStereoGlyph(); };
    hooks.SetTrayHint = [this](const QString &text) {
        if (TrayIcon)
            TrayIcon->setToolTip(PlainTextForDisplay(text));
    };
    hooks.OnError = [](const std::exception_ptr &error) { ApplicationExceptions::Handle(error); };
    const TuningFields fields{Presets,  CurrentPreset, VisibleRow,  StereoWanted, CheckIfTunedST,
                              CheckIfTuned, CheckIfTunedSec, ColorText, ColorPanel,  DesignWidth,
                              TuneStep, Scanning,      StopRequest, Muted,        Model};
    fTuningPanel = std::make_unique<TuningPanel>(*this, *ui, *RadioCard, fields, std::move(hooks));
    // The panel ties the three sliders to the controllers.
    for (QWidget *slider : {static_cast<QWidget *>(ui->sFrequency), static_cast<QWidget *>(ui->sStep),
                            static_cast<QWidget *>(ui->sVolume)})
        slider->setProperty("korvaloBound", true);
}

void tdMain::BindTuningCommands()
{
    Bind(ui->btTunePrev, &tdMain::Actions_TunePrev);
    Bind(ui->msTuneLeft, &tdMain::Actions_TunePrev);
    Bind(ui->tsmTuneLeft, &tdMain::Actions_TunePrev);
    Bind(ui->btTuneNext, &tdMain::Actions_TuneNext);
    Bind(ui->msTuneRight, &tdMain::Actions_TuneNext);
    Bind(ui->tsmTuneRight, &tdMain::Actions_TuneNext);

    // "Step +" grows the step, "Step -" shrinks it; so do the spin button's arrows.
    Bind(ui->msStepInc, &tdMain::Actions_StepDec);
    Bind(ui->tmsStepInc, &tdMain::Actions_StepDec);
    Bind(ui->msStepDec, &tdMain::Actions_StepInc);
    Bind(ui->tmsStepDec, &tdMain::Actions_StepInc);
    connect(ui->btSpinStep, &TSpinButton::UpClick, this, [this] { Guarded([this] { Actions_StepDec(); }); });
    connect(ui->btSpinStep, &TSpinButton::DownClick, this, [this] { Guarded([this] { Actions_StepInc(); }); });
    ui->btSpinStep->upButton()->setProperty("korvaloBound", true);
    ui->btSpinStep->downButton()->setProperty("korvaloBound", true);

    Bind(ui->btScanPrev, &tdMain::Actions_ScanPrev);
    Bind(ui->msScanLeft, &tdMain::Actions_ScanPrev);
    Bind(ui->tsmScanLeft, &tdMain::Actions_ScanPrev);
    Bind(ui->btScanNext, &tdMain::Actions_ScanNext);
    Bind(ui->msScanRight, &tdMain::Actions_ScanNext);
    Bind(ui->tsmScanRight, &tdMain::Actions_ScanNext);
    Bind(ui->btStopScan, &tdMain::Actions_StopScan);
    Bind(ui->msScanStop, &tdMain::Actions_StopScan);
    Bind(ui->tsmScanStop, &tdMain::Actions_StopScan);

    Bind(ui->btFM, &tdMain::btFMClick);
    Bind(ui->btAM, &tdMain::btAMClick);

    Bind(ui->btMute, &tdMain::Volume_Mute);
    Bind(ui->msMute, &tdMain::Volume_Mute);
    Bind(ui->tsmMute, &tdMain::Volume_Mute);
    Bind(ui->btStr, &tdMain::Actions_Stereo);
    Bind(ui->msStereo, &tdMain::Actions_Stereo);
    Bind(ui->tsmStereo, &tdMain::Actions_Stereo);
    Bind(ui->msVolUp, &tdMain::Volume_Up);
    Bind(ui->tsmVolUp, &tdMain::Volume_Up);
    Bind(ui->msVolDown, &tdMain::Volume_Down);
    Bind(ui->tsmVolDown, &tdMain::Volume_Down);
    Bind(ui->msReset, &tdMain::Volume_0);
    Bind(ui->tsmReset, &tdMain::Volume_0);
}

// ---- Central tuning and band display ----------------------------------------

std::uint8_t tdMain::Tune(tBand Band, bool Quiet, double Frequency)
{
    return fTuningPanel->Tuning().Tune(Band, Quiet, Frequency);
}

void tdMain::SetBandDisplay(tBand Band) { fTuningPanel->Tuning().SetBandDisplay(Band); }
void tdMain::SetupSliders() { fTuningPanel->Tuning().SetupSliders(); }
void tdMain::UpdateReadout() { fTuningPanel->Tuning().UpdateReadout(); }
void tdMain::UpdateEdgeItems() { fTuningPanel->Tuning().UpdateEdgeItems(); }
void tdMain::UpdateBandButtons() { fTuningPanel->Tuning().UpdateBandButtons(); }
void tdMain::UpdateStepItems() { fTuningPanel->Tuning().UpdateStepItems(); }
void tdMain::ShowStepCaption() { fTuningPanel->Tuning().ShowStepCaption(); }
void tdMain::EnablePresetMenus() { fTuningPanel->Tuning().EnablePresetMenus(); }
void tdMain::ShowSignalState(std::uint8_t State) { fTuningPanel->Tuning().ShowSignalState(State); }
void tdMain::btFMClick() { fTuningPanel->Tuning().btFMClick(); }
void tdMain::btAMClick() { fTuningPanel->Tuning().btAMClick(); }

// ---- Fine tuning, step and seek ---------------------------------------------

void tdMain::Actions_TunePrev() { fTuningPanel->Tuning().Actions_TunePrev(); }
void tdMain::Actions_TuneNext() { fTuningPanel->Tuning().Actions_TuneNext(); }
void tdMain::Actions_StepDec() { fTuningPanel->Tuning().Actions_StepDec(); }
void tdMain::Actions_StepInc() { fTuningPanel->Tuning().Actions_StepInc(); }
void tdMain::Actions_ScanPrev() { fTuningPanel->Seek().Actions_ScanPrev(); }
void tdMain::Actions_ScanNext() { fTuningPanel->Seek().Actions_ScanNext(); }
void tdMain::Actions_StopScan() { fTuningPanel->Seek().Actions_StopScan(); }

void tdMain::AbortSeek()
{
    if (fTuningPanel)
        fTuningPanel->Seek().Abort();
}

// ---- Volume, mute, stereo, tuned check --------------------------------------

void tdMain::SetupVolumeSlider() { fTuningPanel->Volume().SetupVolumeSlider(); }
void tdMain::UpdateCapabilityItems() { fTuningPanel->Volume().UpdateCapabilityItems(); }
void tdMain::UpdateSignalItems() { fTuningPanel->Volume().UpdateSignalItems(); }
void tdMain::ArmTunedCheck() { fTuningPanel->Volume().ArmTunedCheck(Test); }
void tdMain::TestTimer() { fTuningPanel->Volume().TestTimer(); }
void tdMain::Volume_Up() { fTuningPanel->Volume().Volume_Up(); }
void tdMain::Volume_Down() { fTuningPanel->Volume().Volume_Down(); }
void tdMain::Volume_0() { fTuningPanel->Volume().Volume_0(); }
void tdMain::Volume_Mute() { fTuningPanel->Volume().Volume_Mute(); }
void tdMain::Actions_Stereo() { fTuningPanel->Volume().Actions_Stereo(); }

void tdMain::RadioCardMixerChange(QObject *Sender, std::int32_t Volume, bool Mute)
{
    if (fTuningPanel)
        fTuningPanel->Volume().RadioCardMixerChange(Sender, Volume, Mute);
}

bool tdMain::MutedLook() const
{
    // The same test as the mute command's refusal: a serial receiver on its
    // own route has no volume levels and keeps its stored volume for ever,
    // so a zero there says nothing about silence.
    return Muted || (RadioCard->VolumeMax() > 0 && RadioCard->Volume() == 0 && RadioCard->VolumeLine() != vlNone);
}

// ---- Preset selection --------------------------------------------------------

void tdMain::SelectPreset(int N, bool TuneCard) { fTuningPanel->Tuning().SelectPreset(N, TuneCard); }
void tdMain::MatchPreset() { fTuningPanel->Tuning().MatchPreset(); }
void tdMain::SetCurrentPreset(int N) { fTuningPanel->Tuning().SetCurrentPreset(N); }
