/*
 * Builds the setup dialog's capability text from three flags: one fixed sentence for each flag,
 * then a closing sentence chosen by where the volume can be set.
 */
#include "data/CapabilityReport.h"

QString CapabilityReport(bool CanVolume, bool CanMute, bool SoundCard)
{
    const QChar cr(u'\r');
    QString report;
    report += (CanVolume ? QStringLiteral("Your radio card can control volume sound.")
                         : QStringLiteral("Your radio card can't control volume sound.")) + cr;
    report += (CanMute ? QStringLiteral("Your radio card can mute/unmute.")
                       : QStringLiteral("Your radio card can't mute/unmute.")) + cr;
    report += (SoundCard ? QStringLiteral("A sound cards is installed in your computer.")
                         : QStringLiteral("In your computer no sound cards are installed.")) + cr;
    // Either volume or mute counts as card control: CanVolume false, CanMute true and SoundCard
    // false give the sentence about the radio card only.
    const bool card = CanVolume || CanMute;
    if (card && SoundCard)
        report += QStringLiteral("You can set volume sound with radio card or sound card.");
    else if (card)
        report += QStringLiteral("You can set volume sound only through the radio card.");
    else if (SoundCard)
        report += QStringLiteral("You can set volume sound only through the sound card.");
    else
        report += QStringLiteral("You can set volume sound only through the speakers.");
    return report;
}
