#pragma once

namespace korvalo {

/// ALSA's own error printing would litter stderr whenever there is no sound
/// card, a normal state here; errors are reported through result codes.
void silenceAlsaErrors();

/// A negative ALSA result as a multimedia result code: no device 6, busy 4,
/// no memory 7, a refused parameter 11 (1026 when a value was being set),
/// anything else 1.
int mmresultFromAlsa(int error, bool settingValue = false);

} // namespace korvalo
