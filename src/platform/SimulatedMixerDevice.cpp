/*
 * Forwards each mixer call of one handle to the process-wide simulated mixer, answering
 * InvalidHandle (or zero destinations) while closed, and delivers change notices later on the Qt
 * event loop through a private context object. A session counter, raised on every open and close,
 * lets a queued notice see that its handle has since been closed or reopened. A shared alive flag
 * lets a notice handler destroy the device during delivery without the delivering code touching
 * freed members.
 */
#include "platform/SimulatedMixerDevice.h"

#include "platform/SimulatedMixer.h"

namespace korvalo {

SimulatedMixerDevice::SimulatedMixerDevice() : fContext(std::make_unique<QObject>()) {}

// The alive flag is cleared first: a delivery further up the stack holds its own reference to it
// and reads it to learn that this object is gone.
SimulatedMixerDevice::~SimulatedMixerDevice()
{
    *fAlive = false;
    close();
    // Destroyed from inside one of its own notices: the context delivering
    // it must outlive the call.
    if (fDelivering)
        fContext.release()->deleteLater();
}

int SimulatedMixerDevice::open(int deviceId, Notify notify)
{
    // Reopening closes any earlier session first, so notices queued for it fail the session check.
    close();
    const int code = SimulatedMixer::instance().open(this, deviceId);
    // On failure the device stays closed and keeps no handler.
    if (code != mmresult::NoError)
        return code;
    fNotify = std::move(notify);
    fOpen = true;
    // A new session number makes any notice queued before this open stale.
    ++fSession;
    return code;
}

void SimulatedMixerDevice::close()
{
    if (!fOpen)
        return;
    SimulatedMixer::instance().close(this);
    fOpen = false;
    fNotify = nullptr;
    // Raising the session here too means a close followed by a reopen still drops the notices of
    // the first session.
    ++fSession;
}

unsigned SimulatedMixerDevice::destinationCount() const
{
    return fOpen ? SimulatedMixer::instance().destinationCount() : 0;
}

int SimulatedMixerDevice::destination(unsigned index, MixerLineInfo &info) const
{
    if (!fOpen)
        return mmresult::InvalidHandle;
    return SimulatedMixer::instance().destination(index, info);
}

int SimulatedMixerDevice::source(unsigned destination, unsigned index, MixerLineInfo &info) const
{
    if (!fOpen)
        return mmresult::InvalidHandle;
    return SimulatedMixer::instance().source(destination, index, info);
}

int SimulatedMixerDevice::lineControl(std::uint32_t lineId, MixerControlKind kind,
                                      MixerControlInfo &info) const
{
    if (!fOpen)
        return mmresult::InvalidHandle;
    return SimulatedMixer::instance().lineControl(lineId, kind, info);
}

int SimulatedMixerDevice::getValues(std::uint32_t controlId, unsigned channels, std::uint32_t *values)
{
    if (!fOpen)
        return mmresult::InvalidHandle;
    return SimulatedMixer::instance().getValues(controlId, channels, values);
}

int SimulatedMixerDevice::setValues(std::uint32_t controlId, unsigned channels,
                                    const std::uint32_t *values)
{
    if (!fOpen)
        return mmresult::InvalidHandle;
    return SimulatedMixer::instance().setValues(controlId, channels, values);
}

void SimulatedMixerDevice::post(std::uint32_t controlId)
{
    // The session is captured now and compared at delivery, so a close or reopen in between
    // suppresses the notice.
    QMetaObject::invokeMethod(
        fContext.get(),
        [this, session = fSession, controlId] {
            if (!fOpen || session != fSession || !fNotify)
                return;
            // A copy: the handler may close or destroy this device.
            const Notify notify = fNotify;
            fDelivering = true;
            // A local reference: if the handler destroyed this device, *alive is false afterwards,
            // fDelivering is not written, and the destructor has handed fContext to deleteLater so
            // this call's context stays valid.
            const std::shared_ptr<bool> alive = fAlive;
            notify(controlId);
            if (*alive)
                fDelivering = false;
        },
        Qt::QueuedConnection);
}

} // namespace korvalo
