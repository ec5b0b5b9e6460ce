/*
 * Implements the tuning, seek and volume views over the main window's generated form and owns the
 * controllers that call those views. The constructor builds TuningController first, because
 * SeekScan and VolumeController are given it, and then TuningSliders, which binds the frequency,
 * step and volume sliders to the tuning and volume controllers. Most view calls set widget text,
 * visibility or enabled state directly. Preset buttons, the mute and stereo glyphs, the tray hint
 * and errors go out through Hooks, and each is skipped when its hook is unset. During a seek step,
 * the frequency slider's value is held until the step ends, and window captions are posted as
 * low-priority events so they follow the step's paint.
 */
#include "mainwindow/TuningPanel.h"

#include "controls/SliderScale.h"
#include "controls/TDisplay.h"
#include "data/NumberText.h"
#include "mainwindow/SeekScan.h"
#include "controls/TSpinButton.h"
#include "mainwindow/TuningController.h"
#include "mainwindow/TuningSliders.h"
#include "mainwindow/VolumeController.h"
#include "resources/Glyphs.h"
#include "resources/PanelColours.h"
#include "ui_tdMain.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QPixmap>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <utility>

#include <initializer_list>

namespace {

// Two overloads because menu items are QActions rather than QWidgets, and each kind needs its own
// list type.
void Enable(std::initializer_list<QWidget *> Widgets, bool Enabled)
{
    for (QWidget *w : Widgets)
        w->setEnabled(Enabled);
}

void Enable(std::initializer_list<QAction *> Actions, bool Enabled)
{
    for (QAction *a : Actions)
        a->setEnabled(Enabled);
}

/// Whether the window has bound a command to the control: one that has not
/// stays disabled whatever the card allows, so that it never looks usable.
bool Bound(const QObject *Control)
{
    // Reads the dynamic property "korvaloBound". A control without that property gives an invalid
    // QVariant, whose toBool is false, so the control counts as unbound.
    return Control->property("korvaloBound").toBool();
}

void MoveLeft(QWidget *Widget, int Left)
{
    // Moves the widget horizontally only; its vertical position is kept.
    Widget->move(Left, Widget->y());
}

/// Preset n's item in one Presets menu ("f" or "m" + NN); null when there is none.
QAction *PresetItem(QMenu *Menu, QChar Prefix, int N)
{
    // A linear search for the action whose object name is Prefix followed by TwoDigits(N).
    const QString name = Prefix + TwoDigits(N);
    for (QAction *a : Menu->actions())
        if (a->objectName() == name)
            return a;
    return nullptr;
}

} // namespace

TuningPanel::TuningPanel(QMainWindow &Window, Ui::tdMain &Form, TRadioCard &Card, TuningFields Fields,
                         Hooks H)
    : QObject(&Window), fWindow(Window), fForm(Form), fHooks(std::move(H))
{
    // fVolume is still null while TuningController is built. setBandButtonDown checks it, so a
    // call made in that window skips FollowBand.
    fTuning = std::make_unique<TuningController>(Card, Fields, *this);
    fSeek = std::make_unique<SeekScan>(Card, Fields, *fTuning, *this);
    fVolume = std::make_unique<VolumeController>(Card, Fields, *fTuning, *this);
    fSliders = std::make_unique<TuningSliders>(*Form.sFrequency, *Form.sStep, *Form.sVolume, *fTuning, *fVolume);
    // A preset name that looks like markup is shown as typed.
    fForm.Station->setTextFormat(Qt::PlainText);
}

TuningPanel::~TuningPanel() = default;

// Defined here, where Ui::tdMain is a complete type, so that deleting through FormPtr is valid.
void TuningPanel::FormDeleter::operator()(Ui::tdMain *Form) const { delete Form; }

TuningPanel::FormPtr TuningPanel::SetupForm(QMainWindow &Window)
{
    // setupUi creates the form's widgets as children of Window. The caller owns the returned form.
    FormPtr form(new Ui::tdMain);
    form->setupUi(&Window);
    return form;
}

// ---- TuningView -------------------------------------------------------------

void TuningPanel::PlaceScale()
{
    // The i-th entry of fScale.Labels maps to the i-th of these twelve labels. Only visible
    // entries become marks.
    QLabel *const labels[] = {fForm.Freq01, fForm.Freq02, fForm.Freq03, fForm.Freq04,
                              fForm.Freq05, fForm.Freq06, fForm.Freq07, fForm.Freq08,
                              fForm.Freq09, fForm.Freq10, fForm.Freq11, fForm.Freq12};
    std::vector<SliderScale::Mark> marks;
    for (std::size_t i = 0; i < fScale.Labels.size(); ++i)
        if (fScale.Labels[i].Visible)
            marks.push_back({labels[i], fScale.Labels[i].Value});
    // SliderScale::Place positions each mark's label under the slider's position for its value.
    SliderScale::Place(*fForm.sFrequency, marks);
}

void TuningPanel::setBandDisplay(const BandDisplay &Display)
{
    QLabel *const labels[] = {fForm.Freq01, fForm.Freq02, fForm.Freq03, fForm.Freq04,
                              fForm.Freq05, fForm.Freq06, fForm.Freq07, fForm.Freq08,
                              fForm.Freq09, fForm.Freq10, fForm.Freq11, fForm.Freq12};
    // Stored so that PlaceScale can place the labels again when the slider range changes
    // afterwards.
    fScale = Display;
    for (std::size_t i = 0; i < Display.Labels.size(); ++i) {
        // Hidden labels keep their old text, and only their visibility changes.
        if (Display.Labels[i].Visible)
            labels[i]->setText(Display.Labels[i].Text);
        labels[i]->setVisible(Display.Labels[i].Visible);
    }
    PlaceScale();
    fForm.AM_FM->setText(Display.BandLabel);
    fForm.HZ->setText(Display.UnitLabel);
    MoveLeft(fForm.btJump, Display.JumpLeft);
    // The scan and step controls are shown, and also enabled, only when the display is for FM.
    const bool fm = Display.FMControls;
    for (QWidget *w : std::initializer_list<QWidget *>{fForm.LScan, fForm.btScanPrev, fForm.btScanNext, fForm.LStep,
                                                       fForm.Step, fForm.btSpinStep, fForm.sStep})
        w->setVisible(fm);
    Enable({fForm.btScanPrev, fForm.btScanNext, fForm.btSpinStep, fForm.sStep}, fm);
}

void TuningPanel::setFrequencySliderRange(const SliderRange &Range)
{
    fSliders->setFrequencyRange(Range);
    // The labels stand under the thumb's positions, which the range moves.
    PlaceScale();
}

void TuningPanel::setBandButtonDown(tBand Band)
{
    // The blockers stop the check changes from emitting signals back into the band button
    // handlers, which would tune again.
    const QSignalBlocker fm(fForm.btFM);
    const QSignalBlocker am(fForm.btAM);
    fForm.btFM->setChecked(Band == bFM);
    fForm.btAM->setChecked(Band == bAM);
    // Every tune ends here: the tuned check's poll follows the band, except while a dialog has
    // stopped the window's timers.
    if (fVolume && !modalWindowOpen())
        fVolume->FollowBand();
}

void TuningPanel::setBandButtonsEnabled(bool AM, bool FM)
{
    fForm.btAM->setEnabled(AM);
    fForm.btFM->setEnabled(FM);
}

void TuningPanel::setFrequencySlider(int Value, const QString &Hint)
{
    // During a seek step only the latest value is kept. setSeekStepRunning(false) applies it once
    // the step ends.
    if (fSeekStep) {
        fSeekSlider = FrequencySliderValue{Value, Hint};
        return;
    }
    fSliders->setFrequency(Value, Hint);
}

void TuningPanel::setSignalLabel(const QString &Text, int ColorIndex)
{
    fForm.Tuned->setText(Text);
    // Sets the colour on a copy of the label's palette, because only the text colour changes.
    QPalette p = fForm.Tuned->palette();
    p.setColor(QPalette::WindowText, ColourOfIndex(ColorIndex));
    fForm.Tuned->setPalette(p);
}

void TuningPanel::setEdgeItems(const EdgeItems &Items)
{
    // The scan and tune buttons and their items in both menus follow the same edge flag.
    Enable({fForm.btScanPrev, fForm.btTunePrev}, Items.Left);
    Enable({fForm.msTuneLeft, fForm.msScanLeft, fForm.tsmTuneLeft, fForm.tsmScanLeft}, Items.Left);
    Enable({fForm.btScanNext, fForm.btTuneNext}, Items.Right);
    Enable({fForm.msTuneRight, fForm.msScanRight, fForm.tsmTuneRight, fForm.tsmScanRight}, Items.Right);
    Enable({fForm.msVolUp, fForm.tsmVolUp}, Items.VolumeUp);
    Enable({fForm.msVolDown, fForm.tsmVolDown}, Items.VolumeDown);
}

void TuningPanel::setReadout(const ReadoutDigits &Digits)
{
    TDisplay *const digits[] = {fForm.Dig1, fForm.Dig2, fForm.Dig3, fForm.Dig4, fForm.Dig5, fForm.Dig6};
    // The i-th digit goes to the i-th of these six displays.
    for (std::size_t i = 0; i < Digits.Digits.size(); ++i)
        digits[i]->setDigit(Digits.Digits[i]);
    fForm.Point->setVisible(Digits.Point);
}

void TuningPanel::setMemoryItemsEnabled(bool Enabled)
{
    Enable({fForm.msMemory, fForm.tmMemory, fForm.pmMemory}, Enabled);
}

void TuningPanel::setStepSlider(int Maximum, int Value) { fSliders->setStep(Maximum, Value); }

void TuningPanel::setStepCaption(const QString &Text) { fForm.Step->setText(Text); }

void TuningPanel::setStepItems(bool StepPlus, bool StepMinus)
{
    // StepPlus enables the StepInc items and StepMinus enables the StepDec items.
    Enable({fForm.msStepInc, fForm.tmsStepInc}, StepPlus);
    Enable({fForm.msStepDec, fForm.tmsStepDec}, StepMinus);
}

void TuningPanel::setPresetMenuItemEnabled(int N, bool Enabled)
{
    // Each Presets menu names its items with its own prefix. A menu without the item is skipped.
    if (QAction *a = PresetItem(fForm.tmPresets, u'f', N))
        a->setEnabled(Enabled);
    if (QAction *a = PresetItem(fForm.msPresets, u'm', N))
        a->setEnabled(Enabled);
}

void TuningPanel::setPresetMenuChecks(int N)
{
    // Every item in both menus is unchecked first, so N = 0 leaves nothing checked.
    for (QMenu *menu : {fForm.tmPresets, fForm.msPresets})
        for (QAction *a : menu->actions())
            a->setChecked(false);
    if (N == 0)
        return;
    if (QAction *a = PresetItem(fForm.tmPresets, u'f', N))
        a->setChecked(true);
    if (QAction *a = PresetItem(fForm.msPresets, u'm', N))
        a->setChecked(true);
}

void TuningPanel::setClearItemsEnabled(bool Enabled) { Enable({fForm.msClear, fForm.tmClear}, Enabled); }

void TuningPanel::showPresetRow(int Row)
{
    // Each hook call below is skipped when the window has not set that hook.
    if (fHooks.ShowPresetRow)
        fHooks.ShowPresetRow(Row);
}

void TuningPanel::unlightPresetButton(int N)
{
    if (fHooks.UnlightPresetButton)
        fHooks.UnlightPresetButton(N);
}

void TuningPanel::lightPresetButton(int N, const QString &Hint)
{
    if (fHooks.LightPresetButton)
        fHooks.LightPresetButton(N, Hint);
}

void TuningPanel::setStationLabels(const QString &Name, const QString &Number)
{
    // Station was set to plain text in the constructor, so a preset name is shown exactly as
    // typed.
    fForm.Station->setText(Name);
    fForm.StationNum->setText(Number);
}

namespace {

// registerEventType hands out a custom event type that no other registration in the program
// shares.
const QEvent::Type SeekCaptionEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

/// The caption a seek step gave, set on the window once that step's paint has gone out (the
/// window manager redraws its title bar meanwhile; set at once, the paint's wait for the display
/// queued behind that redraw at every step). Posted below the paint's own priority, so that it
/// comes after the step's paint, also when that paint goes out inside the next step's pause.
class SeekCaption : public QEvent
{
public:
    explicit SeekCaption(QString Text) : QEvent(SeekCaptionEvent), Text(std::move(Text)) {}
    const QString Text;
};

} // namespace

void TuningPanel::setCaption(const QString &Text)
{
    if (fSeek && fSeek->Running() && fWindow.isVisible()) {
        // Posted only while a seek runs and the window is visible. Each step queues its own event,
        // and the events apply in order.
        QCoreApplication::postEvent(this, new SeekCaption(Text), Qt::LowEventPriority - 1);
        return;
    }
    // A seek's caption still on its way would come after this one.
    QCoreApplication::removePostedEvents(this, SeekCaptionEvent);
    // Outside a seek the caption is set at once.
    fWindow.setWindowTitle(Text);
}

void TuningPanel::customEvent(QEvent *Event)
{
    // Other custom event types go on to QObject's handler.
    if (Event->type() != SeekCaptionEvent)
        return QObject::customEvent(Event);
    // The cast is valid because only SeekCaption events carry this type.
    fWindow.setWindowTitle(static_cast<SeekCaption *>(Event)->Text);
}

void TuningPanel::setTrayHint(const QString &Text)
{
    if (fHooks.SetTrayHint)
        fHooks.SetTrayHint(Text);
}

// ---- SeekView ---------------------------------------------------------------

void TuningPanel::setScanIndicator(const ScanIndicator &Indicator)
{
    // While a seek runs, the scan buttons give way to the stop button and the direction icon, and
    // the icon takes the Tuned label's place.
    const bool running = Indicator.Running;
    if (running) {
        fForm.btScanPrev->hide();
        fForm.btScanNext->hide();
        MoveLeft(fForm.btStopScan, Indicator.StopLeft);
        // A glyph set without bitmaps (a damaged colour setting) shows no arrow.
        fForm.icScan->setPixmap(QPixmap::fromImage(PanelGlyph(Indicator.Glyph, ColourOfIndex(Indicator.PanelColorIndex))));
    } else {
        // When the seek stops, the scan buttons return only if the indicator asks for them.
        fForm.btScanPrev->setVisible(Indicator.ScanButtonsVisible);
        fForm.btScanNext->setVisible(Indicator.ScanButtonsVisible);
    }
    fForm.btStopScan->setVisible(running);
    fForm.icScan->setVisible(running);
    fForm.Tuned->setVisible(!running);
    Enable({fForm.msScanStop, fForm.tsmScanStop}, running);
}

void TuningPanel::setScanItems(bool Left, bool Right)
{
    // Each button and its items in both menus follow one flag per direction.
    fForm.btScanPrev->setEnabled(Left);
    Enable({fForm.msScanLeft, fForm.tsmScanLeft}, Left);
    fForm.btScanNext->setEnabled(Right);
    Enable({fForm.msScanRight, fForm.tsmScanRight}, Right);
}

// Any active modal widget counts, not only this window's dialogs.
bool TuningPanel::modalWindowOpen() const { return QApplication::activeModalWidget() != nullptr; }

void TuningPanel::setSeekStepRunning(bool Running)
{
    // When a step ends with a held value, std::exchange takes it and clears it, so it is applied
    // once.
    fSeekStep = Running;
    if (Running || !fSeekSlider)
        return;
    const FrequencySliderValue slider = *std::exchange(fSeekSlider, std::nullopt);
    fSliders->setFrequency(slider.Value, slider.Hint);
}

// Delivers only the window's posted update requests.
void TuningPanel::paintPending()
{
    // Only the window's update request: its paint, and nothing a queued command could do.
    QCoreApplication::sendPostedEvents(&fWindow, QEvent::UpdateRequest);
}

void TuningPanel::beepOnException(const std::exception_ptr &Error)
{
    if (fHooks.OnError)
        fHooks.OnError(Error);
}

// ---- VolumeView -------------------------------------------------------------

void TuningPanel::setVolumeSlider(int Maximum, int Increment, int Value, const QString &Hint)
{
    // Passed straight to the slider binding, which holds the volume slider.
    fSliders->setVolume(Maximum, Increment, Value, Hint);
}

void TuningPanel::updateMuteIndicator()
{
    if (fHooks.UpdateMuteIndicator)
        fHooks.UpdateMuteIndicator();
}

void TuningPanel::updateStereoGlyph()
{
    if (fHooks.UpdateStereoGlyph)
        fHooks.UpdateStereoGlyph();
}

void TuningPanel::setCapabilityItems(const CapabilityItems &Items)
{
    // VolumeGroup shows or hides the slider and mixer button together, and the VcDisabled text
    // appears in their place when it is false. The mixer button is enabled only for a control the
    // window has bound.
    const bool a = Items.VolumeGroup;
    fForm.gpVolume->setEnabled(a);
    fForm.sVolume->setVisible(a);
    fForm.sVolume->setEnabled(a);
    fForm.btMixer->setVisible(a);
    fForm.btMixer->setEnabled(a && Items.MixerButton && Bound(fForm.btMixer));
    fForm.VcDisabled->setText(VcDisabledText);
    fForm.VcDisabled->setVisible(!a);
    // Each optional group is applied only when present. A later group can override an earlier
    // setting: MixerItems overrides the mixer button's state and VolumeItems overrides the
    // slider's enabled state.
    if (Items.MuteItems) {
        fForm.btMute->setEnabled(*Items.MuteItems);
        Enable({fForm.msMute, fForm.tsmMute}, *Items.MuteItems);
    }
    if (Items.MixerItems) {
        fForm.btMixer->setEnabled(*Items.MixerItems && Bound(fForm.btMixer));
        for (QAction *item : {fForm.msMixer, fForm.tsmMixer})
            item->setEnabled(*Items.MixerItems && Bound(item));
    }
    if (Items.VolumeItems) {
        Enable({fForm.msVolUp, fForm.tsmVolUp, fForm.msVolDown, fForm.tsmVolDown}, *Items.VolumeItems);
        fForm.sVolume->setEnabled(*Items.VolumeItems);
    }
}

void TuningPanel::setSignalItemsEnabled(bool Enabled)
{
    // The same flag enables the signal strength item in both menus.
    Enable({fForm.tmSetSignalStrenght, fForm.msSetSignalStrenght}, Enabled);
}
