#include "editors/OrganizerTuner.h"

#include "radio/RadioUnits.h"
#include "radio/TRadioCard.h"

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
    const bool inBand = f >= fCard.FMMin() && f <= fCard.FMMax();
    if (fCard.HasFM()) {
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
    return {f, !fCard.HasAM(), 0};
}

OrganizerTuner::tOutcome OrganizerTuner::TuneStation(tBand band, bool quiet, double f, tStation *station)
{
    tOutcome outcome;
    if (f > 0) {
        outcome = band == bFM ? TuneFM(f) : TuneAM(f);
    } else {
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
    if (!quiet && band == bFM && fCard.HasFM() && outcome.F >= fCard.FMMin() && outcome.F <= fCard.FMMax())
        outcome.Status = fCard.SignalState(SignalLevel);
    if (station) {
        station->Freq = outcome.F;
        station->Band = band;
    }
    Band = band;
    return outcome;
}

OrganizerTuner::tReadout OrganizerTuner::ShowFrequency(double f, tBand band)
{
    QString t = band == bFM ? FrequencyText(f, JapanFMLowLimit, FMHighLimit) : FrequencyText(f, AMLowLimit, AMHighLimit);
    for (int i = 0; i < 3 && i < t.size() && t[i] == u'0'; ++i)
        t[i] = u' ';
    tReadout readout;
    readout.Point = t.size() > 2 && t[2] != u' ';
    readout.Digits = t.size() > 3 ? t.left(3) + t.mid(4) : t;
    return readout;
}
