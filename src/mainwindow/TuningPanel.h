#pragma once

#include "mainwindow/SeekView.h"
#include "mainwindow/TuningFields.h"
#include "mainwindow/TuningView.h"
#include "mainwindow/VolumeView.h"

#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QMainWindow;
class SeekScan;
class TRadioCard;
class TuningController;
class TuningSliders;
class VolumeController;

namespace Ui {
class tdMain;
}

/// The main window's tuner, seek and volume controls as the controllers see
/// them: implements their three views over the window's form, and owns the
/// controllers and the slider binding. The window creates one after its form
/// and card, forwards its tuning, seek, volume, stereo and tuned-check
/// handlers to Tuning(), Seek() and Volume(), and supplies through Hooks what
/// other parts of the window own (the preset buttons, the mute and stereo
/// glyphs, the tray icon, the error handler).
class TuningPanel : public QObject, public TuningView, public SeekView, public VolumeView
{
    Q_OBJECT

public:
    struct Hooks {
        std::function<void(int Row)> ShowPresetRow;
        std::function<void(int N)> UnlightPresetButton;
        std::function<void(int N, const QString &Hint)> LightPresetButton;
        std::function<void()> UpdateMuteIndicator;
        std::function<void()> UpdateStereoGlyph;
        std::function<void(const QString &Text)> SetTrayHint;
        /// An error that escaped a handler (the window beeps).
        std::function<void(const std::exception_ptr &Error)> OnError;
    };

    TuningPanel(QMainWindow &Window, Ui::tdMain &Form, TRadioCard &Card, TuningFields Fields, Hooks H);
    ~TuningPanel() override;

    /// The main window's stored form set up on Window, for a panel without a
    /// tdMain around it (tests; the form's header is private to the window).
    struct FormDeleter {
        void operator()(Ui::tdMain *Form) const;
    };
    using FormPtr = std::unique_ptr<Ui::tdMain, FormDeleter>;
    static FormPtr SetupForm(QMainWindow &Window);

    TuningController &Tuning() { return *fTuning; }
    SeekScan &Seek() { return *fSeek; }
    VolumeController &Volume() { return *fVolume; }

    // TuningView
    void setBandDisplay(const BandDisplay &Display) override;
    void setFrequencySliderRange(const SliderRange &Range) override;
    void setBandButtonDown(tBand Band) override;
    void setBandButtonsEnabled(bool AM, bool FM) override;
    void setFrequencySlider(int Value, const QString &Hint) override;
    void setSignalLabel(const QString &Text, int ColorIndex) override;
    void setEdgeItems(const EdgeItems &Items) override;
    void setReadout(const ReadoutDigits &Digits) override;
    void setMemoryItemsEnabled(bool Enabled) override;
    void setStepSlider(int Maximum, int Value) override;
    void setStepCaption(const QString &Text) override;
    void setStepItems(bool StepPlus, bool StepMinus) override;
    void setPresetMenuItemEnabled(int N, bool Enabled) override;
    void setPresetMenuChecks(int N) override;
    void setClearItemsEnabled(bool Enabled) override;
    void showPresetRow(int Row) override;
    void unlightPresetButton(int N) override;
    void lightPresetButton(int N, const QString &Hint) override;
    void setStationLabels(const QString &Name, const QString &Number) override;
    void setCaption(const QString &Text) override;
    void setTrayHint(const QString &Text) override;

    // SeekView
    void setScanIndicator(const ScanIndicator &Indicator) override;
    void setScanItems(bool Left, bool Right) override;
    bool modalWindowOpen() const override;
    void beepOnException(const std::exception_ptr &Error) override;
    void setSeekStepRunning(bool Running) override;
    void paintPending() override;

    // VolumeView
    void setVolumeSlider(int Maximum, int Increment, int Value, const QString &Hint) override;
    void updateMuteIndicator() override;
    void updateStereoGlyph() override;
    void setCapabilityItems(const CapabilityItems &Items) override;
    void setSignalItemsEnabled(bool Enabled) override;

protected:
    void customEvent(QEvent *Event) override;

private:
    /// Stands the visible scale labels under the frequency slider, each at
    /// the thumb's position for its frequency.
    void PlaceScale();

    /// A seek step's tune runs: the step before may be painted meanwhile, so the frequency
    /// slider's new place (FrequencySliderValue) waits for the step's end.
    bool fSeekStep = false;
    struct FrequencySliderValue {
        int Value = 0;
        QString Hint;
    };
    std::optional<FrequencySliderValue> fSeekSlider;
    QMainWindow &fWindow;
    Ui::tdMain &fForm;
    Hooks fHooks;
    std::unique_ptr<TuningController> fTuning;
    std::unique_ptr<SeekScan> fSeek;
    std::unique_ptr<VolumeController> fVolume;
    std::unique_ptr<TuningSliders> fSliders;
    BandDisplay fScale; ///< the labels shown under the frequency slider
};
