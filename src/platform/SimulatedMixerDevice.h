#pragma once

#include "platform/MixerDevice.h"

#include <QObject>

#include <cstdint>
#include <memory>

namespace korvalo {

/// One open handle on the process's simulated mixer. Its notices come on the
/// event loop and stop with close(); none arrives after the handle is gone.
class SimulatedMixerDevice : public MixerDevice
{
public:
    SimulatedMixerDevice();
    ~SimulatedMixerDevice() override;

    int open(int deviceId, Notify notify) override;
    void close() override;
    bool isOpen() const override { return fOpen; }
    unsigned destinationCount() const override;
    int destination(unsigned index, MixerLineInfo &info) const override;
    int source(unsigned destination, unsigned index, MixerLineInfo &info) const override;
    int lineControl(std::uint32_t lineId, MixerControlKind kind, MixerControlInfo &info) const override;
    int getValues(std::uint32_t controlId, unsigned channels, std::uint32_t *values) override;
    int setValues(std::uint32_t controlId, unsigned channels, const std::uint32_t *values) override;

    /// Queues a notice for the control; delivered later if still open.
    void post(std::uint32_t controlId);

private:
    std::unique_ptr<QObject> fContext;
    Notify fNotify;
    bool fOpen = false;
    std::uint64_t fSession = 0;
    bool fDelivering = false;
    std::shared_ptr<bool> fAlive = std::make_shared<bool>(true);
};

} // namespace korvalo
