/*
 * Keeps ALSA's library quiet and turns its negative error numbers into the multimedia result codes
 * that the mixer and tone back ends return.
 */
#include "platform/AlsaSupport.h"

#include "platform/MixerDevice.h"

#include <alsa/asoundlib.h>

#include <cerrno>
#include <mutex>

namespace korvalo {

namespace {
void quietHandler(const char *, int, const char *, int, const char *, ...) {}
} // namespace

void silenceAlsaErrors()
{
    static std::once_flag once;
    // call_once lets every back end call this freely, and the handler is installed a single time.
    std::call_once(once, [] { snd_lib_error_set_handler(quietHandler); });
}

int mmresultFromAlsa(int error, bool settingValue)
{
    // ALSA reports failures as negated errno values, so the sign is flipped before matching.
    switch (-error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return mmresult::NoDriver;
    case EBUSY:
        return mmresult::Allocated;
    case ENOMEM:
        return mmresult::NoMem;
    case EINVAL:
        return settingValue ? mmresult::InvalidValue : mmresult::InvalidParam;
    default:
        return mmresult::Error;
    }
}

} // namespace korvalo
