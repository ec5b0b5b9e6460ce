#pragma once

#include <QString>

/// The four lines the setup dialog shows for a card model: what it can do
/// with volume and mute, whether a sound card is there, and where the volume
/// can be set. The first three lines end in a lone carriage return (no line
/// feed); a label that needs '\n' converts them.
QString CapabilityReport(bool CanVolume, bool CanMute, bool SoundCard);
