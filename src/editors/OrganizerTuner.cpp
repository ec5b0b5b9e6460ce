/*
 * Turns the organizer's tuner commands into card calls and panel state. TuneStation is the common
 * path: it snaps the frequency, tunes the card when the card has the band, optionally asks for the
 * signal status, writes the station record, then refreshes the hint, status letter and button
 * states. FineTune and Scan both step through TuneStation. The step functions only change FMStep,
 * in multiples of the card's FM step. Scan holds the ScanRun for its whole run and lets the event
 * queue run between steps, and Busy keeps the other commands out while it does.
 */
#include "editors/OrganizerTuner.h"

#include "data/NumberText.h"
#include "radio/RadioUnits.h"
#include "radio/TRadioCard.h"

#include <algorithm>
#include <cmath>

bool OrganizerTuner::CardHasPanelBand() const
{
    return (Band == bFM && fCard.HasFM()) || (Band == bAM && fCard.HasAM());
}

OrganizerTuner::tOutcome OrganizerTuner::TuneFM(double f)
{
    // Snapped over the whole FM range of both kinds of band: clamping to the
    // card's own upper end would rewrite a stored 98.5 MHz station to 91.0
    // just by selecting it with Japanese FM on.
    f = RoundFrequency(f, fCard.FMStep(), JapanFMLowLimit, FMHighLimit);
    // inBand uses the card's own FM limits. With Japanese FM, a snapped 98.5 is out of band: the
    // card is tuned to the low limit, while the result keeps 98.5 with OutOfRange set.
    const bool inBand = f >= fCard.FMMin() && f <= fCard.FMMax();
    if (fCard.HasFM()) {
        // A muted card is unmuted before each tune.
        if (fCard.Muted())
            fCard.Unmute();
        fCard.Tune(true, bFM, inBand ? f : (fJapaneseFM ? JapanFMLowLimit : FMLowLimit));
    }
    return {f, !inBand, 0};
}

OrganizerTuner::tOutcome OrganizerTuner::TuneAM(double f)
{
    f = RoundFrequency(f, AMChannelStep, AMLowLimit, AMHighLimit);
    if (fCard.HasAM()) {
        if (fCard.Muted())
            fCard.Unmute();
        fCard.Tune(true, bAM, f);
    }
    // On AM the result counts as out of range only when the card has no AM; the snapped frequency
    // is returned either way.
    return {f, !fCard.HasAM(), 0};
}

OrganizerTuner::tOutcome OrganizerTuner::TuneStation(tBand band, bool quiet, double f, tStation *station)
{
    if (band != Band)
        SetBandScale(band);
    tOutcome outcome;
    if (f > 0) {
        outcome = band == bFM ? TuneFM(f) : TuneAM(f);
    } else {
        // f <= 0: the card only switches band, and its current frequency is snapped to the card's
        // FM limits or to the AM limits. No Tune call is made.
        fCard.SetBand(band);
        const double now = fCard.Frequency();
        if (band == bFM) {
            outcome.F = RoundFrequency(now, fCard.FMStep(), fCard.FMMin(), fCard.FMMax());
            outcome.OutOfRange = outcome.F < fCard.FMMin() || outcome.F > fCard.FMMax();
        } else {
            outcome.F = RoundFrequency(now, AMChannelStep, AMLowLimit, AMHighLimit);
            outcome.OutOfRange = !fCard.HasAM();
        }
    }
    // The signal query runs only when not quiet, on FM, with FM on the card and the frequency
    // inside the card's FM range; otherwise Status stays 0.
    if (!quiet && band == bFM && fCard.HasFM() && outcome.F >= fCard.FMMin() && outcome.F <= fCard.FMMax())
        outcome.Status = fCard.SignalState(SignalLevel);
    if (station) {
        station->Freq = outcome.F;
        station->Band = band;
    }
    Band = band;
    Freq = outcome.F;
    OutOfRange = outcome.OutOfRange;
    UpdateSliderHint();
    if (!quiet)
        ShowStatus(outcome.Status);
    UpdateTuneButtons(outcome.F);
    return outcome;
}

void OrganizerTuner::SetBandScale(tBand band)
{
    if (band == bAM) {
        // The limits in MHz times 1000 give the slider's kHz bounds. FM spans from the Japanese
        // low limit to the FM high limit in 1000 kHz increments.
        SliderMin = RoundHalfToEven(AMLowLimit * 1000);
        SliderMax = RoundHalfToEven(AMHighLimit * 1000);
        SliderIncrement = RoundHalfToEven(AMChannelStep * 1000);
    } else {
        SliderMin = RoundHalfToEven(JapanFMLowLimit * 1000);
        SliderMax = RoundHalfToEven(FMHighLimit * 1000);
        SliderIncrement = 1000;
    }
    Band = band;
}

void OrganizerTuner::ShowStatus(std::uint8_t status)
{
    static const char *const Letters[] = {"?", "T", "S", "M"};
    // A status above 3 leaves the previous letter showing.
    if (status > 3)
        return;
    Status = QString::fromLatin1(Letters[status]);
    StatusLit = status != 0;
}

void OrganizerTuner::UpdateSliderHint()
{
    // AM is shown in kHz, so a Freq of 0.531 MHz reads "531 kHz".
    SliderHint = Band == bFM ? MHzText(Freq) + QStringLiteral(" MHz")
                             : QString::number(RoundHalfToEven(Freq * 1000)) + QStringLiteral(" kHz");
}

void OrganizerTuner::FrequencyEndSliding(int value)
{
    // The slider value is in kHz, so 98500 becomes 98.5 MHz. Only the hint, status and buttons
    // change; the card is not tuned here.
    const double f = value / 1000.0;
    SliderHint = Band == bFM ? FrequencyText(f, JapanFMLowLimit, FMHighLimit) + QStringLiteral(" MHz")
                             : QString::number(RoundHalfToEven(std::clamp(f, AMLowLimit, AMHighLimit) * 1000))
                                   + QStringLiteral(" kHz");
    ShowSignalStatus();
    UpdateTuneButtons(f);
}

void OrganizerTuner::ShowSignalStatus()
{
    if (!CardHasPanelBand()) {
        Status = QStringLiteral("!");
        StatusLit = false;
        return;
    }
    // The FM range is tested even on AM, but status 0 is shown unless the band is FM.
    const bool inBand = Freq >= fCard.FMMin() && Freq <= fCard.FMMax();
    ShowStatus(Band == bFM && inBand ? fCard.SignalState(SignalLevel) : 0);
}

void OrganizerTuner::UpdateTuneButtons(double f)
{
    if (Band == bFM) {
        // On AM the scan buttons keep their last state.
        TunePrevEnabled = ScanPrevEnabled = f > JapanFMLowLimit;
        TuneNextEnabled = ScanNextEnabled = f < FMHighLimit;
    } else {
        TunePrevEnabled = f > AMLowLimit;
        TuneNextEnabled = f < AMHighLimit;
    }
}

void OrganizerTuner::FineTune(int direction, int sliderValue, tStation *station)
{
    if (Busy())
        return;
    const double step = Band == bFM ? FMStep : AMChannelStep;
    const double next = sliderValue / 1000.0 + direction * step;
    // When the card has the panel's band, the bound check uses the card's actual frequency.
    // Example: at slider 108000 with FMStep 0.1 the target is 108.1, and it is refused when the
    // card already sits at or above 108.
    const double tested = CardHasPanelBand() ? fCard.Frequency() : next;
    if (direction < 0 && tested <= SliderMin / 1000.0)
        return;
    if (direction > 0 && tested >= SliderMax / 1000.0)
        return;
    TuneStation(Band, false, next, station);
}

void OrganizerTuner::SetUpStep(int min, int max)
{
    // StepMin is capped at max, so a reversed pair still gives StepMin <= StepMax.
    StepMin = std::min(min, max);
    StepMax = max;
}

int OrganizerTuner::StepKHz() const { return RoundHalfToEven(FMStep * 1000); }

int OrganizerTuner::StepSliderValue() const
{
    // Counted in FM steps: the card's current step is the AM one when it is on AM.
    return RoundHalfToEven(FMStep / fCard.FMStep());
}

bool OrganizerTuner::SpinStep(int direction)
{
    const int value = StepSliderValue();
    // Example: with a card step of 0.05 MHz and FMStep 0.1 the value is 2; SpinStep(-1) then makes
    // FMStep 0.05 unless StepMin is 2 or more.
    if (Busy() || (direction < 0 && value <= StepMin) || (direction > 0 && value >= StepMax))
        return false;
    FMStep += direction * fCard.FMStep();
    return true;
}

void OrganizerTuner::StepSliderChange(int value)
{
    if (Busy())
        return;
    // Example: a value of 3 with a card step of 0.05 gives an FMStep of 0.15.
    FMStep = value * fCard.FMStep();
}

void OrganizerTuner::Scan(int direction, tStation *station)
{
    if (Band == bFM && !fCard.HasFM())
        return;
    const double start = fCard.Frequency();
    const double edge = direction < 0 ? fCard.BandMin() : fCard.BandMax();
    // No scan starts when ScanRun::Moved(start, edge) is false, or when Begin fails, as it does
    // while a scan already runs.
    if (!ScanRun::Moved(start, edge) || !fRun.Begin())
        return;
    // Ended on every way out, a card error included, unless the tuner went with its dialog
    // while the queue ran.
    bool gone = false;
    // The guard clears the direction and ends the run on every return or exception. It skips both
    // when gone, because the tuner itself may already be destroyed.
    struct EndRun {
        OrganizerTuner &tuner;
        const bool &gone;
        ~EndRun()
        {
            if (gone)
                return;
            tuner.fScanDirection = 0;
            tuner.fRun.End();
        }
    } endRun{*this, gone};
    fScanDirection = direction;
    Status = QStringLiteral("?");
    StatusLit = false;
    if (fOnScanStep)
        fOnScanStep();
    // Whole steps from the start, not a sum of steps, so the scan lands on the
    // band's grid and ends exactly on its edge.
    const double step = fCard.BandStep();
    double f = start;
    for (long k = 1; (direction < 0 ? f > edge : f < edge) && !fRun.StopRequested(); ++k) {
        const ScanRun::Queue queue = fRun.LetQueueRun();
        if (queue == ScanRun::Queue::Gone) {
            gone = true;
            return;
        }
        if (queue == ScanRun::Queue::Stopped)
            break;
        // Example: from 100.0 going up with step 0.1, k = 3 gives 100.3 directly instead of three
        // added steps; the last target is clamped to the edge.
        f = start + direction * k * step;
        f = direction < 0 ? std::max(f, edge) : std::min(f, edge);
        const double before = fCard.Frequency();
        const tOutcome outcome = TuneStation(Band, false, f, station);
        if (fOnScanStep)
            fOnScanStep();
        // A nonzero status means the card reported T, S or M; an unmoved card means a step had no
        // effect.
        if (outcome.Status != 0 || !ScanRun::Moved(before, fCard.Frequency()))
            break;
    }
    // Cleared before the button update; the guard ends the run when the function returns.
    fScanDirection = 0;
    UpdateTuneButtons(fCard.Frequency());
}

OrganizerTuner::tReadout OrganizerTuner::ShowFrequency(double f, tBand band)
{
    QString t = band == bFM ? FrequencyText(f, JapanFMLowLimit, FMHighLimit) : FrequencyText(f, AMLowLimit, AMHighLimit);
    // Example, for a text such as "098.500": it becomes " 98.500", the point shows because t[2] is
    // '8', and the digits are " 98500". For "000.531" all three zeros are blanked, so the point is
    // hidden and the digits are "   531".
    for (int i = 0; i < 3 && i < t.size() && t[i] == u'0'; ++i)
        t[i] = u' ';
    tReadout readout;
    readout.Point = t.size() > 2 && t[2] != u' ';
    readout.Digits = t.size() > 3 ? t.left(3) + t.mid(4) : t;
    return readout;
}
