/*
 * Builds the capability records of the eight receiver models, indexed by tModel ordinal. One
 * helper makes the records for cards on I/O ports and the other makes them for serial receivers.
 */
#include "radio/RadioUnits.h"

namespace {

tDevCap ioPortCard(const char *Name, const char *Maker, std::int32_t VolumeStep, bool StereoIndicator,
                   double FMStep, bool CanStereo, std::int16_t Port1, std::int16_t Port2)
{
    tDevCap cap;
    cap.Name = QString::fromLatin1(Name);
    cap.Maker = QString::fromLatin1(Maker);
    cap.VolumeStep = VolumeStep;
    cap.StereoIndicator = StereoIndicator;
    cap.HasFM = true;
    cap.FMStep = FMStep;
    cap.CanVolume = true;
    cap.CanMute = true;
    cap.CanStereo = CanStereo;
    cap.Connection = 2;
    cap.PortCount = 2;
    cap.DefaultPort = 1;
    // 1 is none of the card's addresses: until a port has been chosen for
    // the model, choosing the model leaves Port as it was.
    cap.LastPort = 1;
    // Entries 1 and 2 are the card's two candidate base addresses; entry 0 stays 0 for no port.
    cap.Ports = {0, Port1, Port2, 0, 0, 0, 0, 0, 0};
    return cap;
}

tDevCap serialReceiver(const char *Name, const char *Maker, bool HasAM, double AMStep)
{
    tDevCap cap;
    cap.Name = QString::fromLatin1(Name);
    cap.Maker = QString::fromLatin1(Maker);
    cap.HasFM = true;
    cap.HasJapanFM = true;
    cap.HasAM = HasAM;
    // Every serial receiver gets FM on a 50 kHz grid and the Japanese band.
    cap.FMStep = 0.05;
    cap.AMStep = AMStep;
    cap.CanMute = true;
    cap.ForceMuteOnExit = true;
    cap.SlowStart = true;
    cap.Connection = 1;
    cap.PortCount = 8;
    cap.DefaultPort = 2;
    cap.LastPort = 2;
    // The entries are COM numbers 1 to 8, which the card state's Address then holds.
    cap.Ports = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    return cap;
}

} // namespace

tDevCaps StandardDevCaps()
{
    tDevCaps caps;
    caps[mRadioTrack] = ioPortCard("Radiotrack", "AimsLab", 16, true, 0.025, false, 0x30C, 0x20C);
    caps[mRA300] = ioPortCard("RA300", "Reveal", 16, true, 0.025, false, 0x30C, 0x20C);
    caps[mWizard] = serialReceiver("Wizard Radio", "Gemtek", false, 0.0);
    caps[mRadioMan] = serialReceiver("RadioMan", "Gemtek", true, 0.009);
    caps[mRadionMaru] = serialReceiver("RadionMaru", "Justy", false, 0.009);
    caps[mRajikoma] = serialReceiver("Rajikoma", "Unit", true, 0.009);
    caps[mZoltrix] = ioPortCard("Radio Plus 108", "Zoltrix", 16, false, 0.005, true, 0x30C, 0x20C);
    // The two bases lie eight ports apart, the span granted at open, so their ranges do not
    // overlap. Step 84 puts three steps at 252, where Level reaches 05h.
    caps[mAztech] = ioPortCard("FM radio card", "Aztech/PB/Express", 84, true, 0.025, true, 0x350, 0x358);
    return caps;
}
