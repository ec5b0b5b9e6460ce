/*
 * Sets up tuning tests without a real window. FieldsHolder owns the window's tuning state, and
 * Bind hands it to the controllers. Tests can then write a field, such as Scanning, and the
 * controllers see it. The controllers' own writes show up in the holder too, which the tests wait
 * on. The fake views store the last value of every call, and some calls also bump a counter, so a
 * test can compare before and after. TuningRig ties a simulated card, the holder and a
 * FakeTuningView to one TuningController.
 */
#pragma once

// Shared fixture of the tuning tests: the main window's fields in a plain
// holder, views that record what the controllers show, and a radio card on
// the simulated hardware whose pauses cost no time.

#include "mainwindow/SeekView.h"
#include "mainwindow/TuningController.h"
#include "mainwindow/TuningFields.h"
#include "mainwindow/TuningView.h"
#include "mainwindow/VolumeView.h"
#include "platform/Hardware.h"
#include "platform/RecordingPauser.h"
#include "radio/TRadioCard.h"

#include <QMap>
#include <QStringList>

#include <functional>
#include <memory>

/// The window's fields with their start-up defaults.
struct FieldsHolder {
    // The preset table starts cleared; Store fills single entries.
    tFavorites Presets = ClearedFavorites();
    std::uint8_t CurrentPreset = 0;
    std::uint8_t VisibleRow = 1;
    bool StereoWanted = false;
    std::int32_t CheckIfTunedST = 3;
    bool CheckIfTuned = false;
    std::int32_t CheckIfTunedSec = 2;
    std::uint8_t ColorText = 7;
    std::uint8_t ColorPanel = 0;
    std::int32_t DesignWidth = 623;
    double TuneStep = 0.1;
    bool Scanning = false;
    bool StopRequest = false;
    bool Muted = false;
    tModel Model = mRadioTrack;

    // Passes every field, in the order TuningFields lists them. The holder has to outlive any
    // controller built from the result, which is why the rigs declare Fields before their
    // controllers.
    TuningFields Bind()
    {
        return TuningFields{Presets,  CurrentPreset, VisibleRow, StereoWanted, CheckIfTunedST,
                            CheckIfTuned, CheckIfTunedSec, ColorText, ColorPanel, DesignWidth,
                            TuneStep, Scanning, StopRequest, Muted, Model};
    }

    // Marks preset N as used, with the given name, frequency and band. N is used as the index
    // unchanged, so preset 5 is Presets[5].
    void Store(int N, const QString &Name, double Freq, tBand Band)
    {
        tFavorite &p = Presets[static_cast<std::size_t>(N)];
        p.Name = Name;
        p.Freq = Freq;
        p.Band = Band;
        p.Used = true;
    }
};

/// Records the last state of every control the tuning controller sets.
class FakeTuningView : public TuningView
{
public:
    // The counters BandDisplays, SliderMoves and SignalWrites count calls, not values. Tests such
    // as the stereo and tuned-check ones compare them before and after one action.
    BandDisplay Display;
    int BandDisplays = 0;
    SliderRange FrequencyRange;
    tBand BandDown = bFM;
    bool AMEnabled = false, FMEnabled = false;
    int SliderValue = 0;
    int SliderMoves = 0;
    QString SliderHint;
    QString SignalText;
    int SignalColor = -1;
    int SignalWrites = 0;
    EdgeItems Edges;
    ReadoutDigits Readout;
    bool MemoryEnabled = false;
    int StepMaximum = 0, StepValue = 0;
    QString StepCaption;
    bool StepPlus = false, StepMinus = false;
    // Holds the enabled state per preset number; a number never set is absent, not false.
    QMap<int, bool> MenuEnabled;
    int CheckedPreset = -1;
    bool ClearEnabled = false;
    QList<int> RowsShown;
    int LitButton = 0; ///< preset whose button is lit, 0 = none
    QString LitHint;
    QList<int> Unlit;
    QString StationName, StationNumber;
    QString Caption, TrayHint;

    void setBandDisplay(const BandDisplay &D) override { Display = D; ++BandDisplays; }
    void setFrequencySliderRange(const SliderRange &R) override { FrequencyRange = R; }
    void setBandButtonDown(tBand B) override { BandDown = B; }
    void setBandButtonsEnabled(bool AM, bool FM) override { AMEnabled = AM; FMEnabled = FM; }
    void setFrequencySlider(int V, const QString &H) override { SliderValue = V; SliderHint = H; ++SliderMoves; }
    void setSignalLabel(const QString &T, int C) override { SignalText = T; SignalColor = C; ++SignalWrites; }
    void setEdgeItems(const EdgeItems &E) override { Edges = E; }
    void setReadout(const ReadoutDigits &D) override { Readout = D; }
    void setMemoryItemsEnabled(bool E) override { MemoryEnabled = E; }
    void setStepSlider(int M, int V) override { StepMaximum = M; StepValue = V; }
    void setStepCaption(const QString &T) override { StepCaption = T; }
    void setStepItems(bool P, bool M) override { StepPlus = P; StepMinus = M; }
    void setPresetMenuItemEnabled(int N, bool E) override { MenuEnabled[N] = E; }
    void setPresetMenuChecks(int N) override { CheckedPreset = N; }
    void setClearItemsEnabled(bool E) override { ClearEnabled = E; }
    void showPresetRow(int R) override { RowsShown << R; }
    // Every unlit number is recorded. LitButton is cleared only when it names that same button, so
    // unlighting another preset leaves the lit one as it is.
    void unlightPresetButton(int N) override
    {
        Unlit << N;
        if (LitButton == N)
            LitButton = 0;
    }
    void lightPresetButton(int N, const QString &H) override { LitButton = N; LitHint = H; }
    void setStationLabels(const QString &N, const QString &Num) override { StationName = N; StationNumber = Num; }
    void setCaption(const QString &T) override { Caption = T; }
    void setTrayHint(const QString &T) override { TrayHint = T; }
};

// Records the seek controller's scan indicator and scan items. It answers the modal-window
// question from Modal and counts exception beeps.
class FakeSeekView : public SeekView
{
public:
    ScanIndicator Indicator;
    int IndicatorWrites = 0;
    // Both scan directions start enabled until the controller says otherwise.
    bool ScanLeft = true, ScanRight = true;
    bool Modal = false;
    int Beeps = 0;

    void setScanIndicator(const ScanIndicator &I) override { Indicator = I; ++IndicatorWrites; }
    void setScanItems(bool L, bool R) override { ScanLeft = L; ScanRight = R; }
    bool modalWindowOpen() const override { return Modal; }
    void beepOnException(const std::exception_ptr &) override { ++Beeps; }
    /// Runs where the window would paint the step before (inside a card's pause).
    std::function<void()> OnPaint;
    bool StepRunning = false;

    void setSeekStepRunning(bool Running) override { StepRunning = Running; }
    // Runs the test's OnPaint, if any, at the point where the window would paint.
    void paintPending() override
    {
        if (OnPaint)
            OnPaint();
    }
};

class FakeVolumeView : public VolumeView
{
public:
    // Value starts at -1, so a test can tell that the slider was never set.
    int Maximum = 0, Increment = 0, Value = -1;
    QString Hint;
    int MuteIndicatorUpdates = 0;
    int StereoGlyphUpdates = 0;
    CapabilityItems Capabilities;
    bool SignalItems = true;

    void setVolumeSlider(int M, int I, int V, const QString &H) override
    {
        Maximum = M;
        Increment = I;
        Value = V;
        Hint = H;
    }
    void updateMuteIndicator() override { ++MuteIndicatorUpdates; }
    void updateStereoGlyph() override { ++StereoGlyphUpdates; }
    void setCapabilityItems(const CapabilityItems &I) override { Capabilities = I; }
    void setSignalItemsEnabled(bool E) override { SignalItems = E; }
};

/// A radio card of Model on the simulated hardware, configured on its first
/// port with the route Line, opened and unmuted. Pauses only advance the
/// simulated clock.
inline std::unique_ptr<TRadioCard> MakeSimulatedCard(tModel Model, tVolumeLine Line = vlNative)
{
    // The hardware kind is global and must be set before FromHardware reads it, so the backends
    // come from the simulated hardware.
    korvalo::Hardware::setKind(korvalo::HardwareKind::Simulated);
    tRadioBackends backends = tRadioBackends::FromHardware();
    // Replaces the pauser taken from the hardware, so the card's waits take no real time.
    backends.Pauser = std::make_unique<korvalo::RecordingPauser>();
    auto card = std::make_unique<TRadioCard>(std::move(backends));
    card->SetModel(Model);
    card->SetPort(1);
    card->SetVolumeLine(Line);
    // The card is opened and unmuted before it is returned, so callers begin with a working,
    // audible card.
    card->Open();
    card->Unmute();
    return card;
}

/// A tuning controller on a simulated card of Model, over the window's fields
/// and a fake view.
struct TuningRig {
    // Japanese FM is set after the controller is built from the card. Members are built Fields,
    // View, Card, then Tuning, so everything the controller references exists before it.
    explicit TuningRig(tModel Model, bool Japanese = false)
        : Card(MakeSimulatedCard(Model)), Tuning(*Card, Fields.Bind(), View)
    {
        Card->SetJapaneseFM(Japanese);
    }
    FieldsHolder Fields;
    FakeTuningView View;
    std::unique_ptr<TRadioCard> Card;
    TuningController Tuning;
};
