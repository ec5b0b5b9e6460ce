#pragma once

#include "platform/MixerDevice.h"
#include "platform/Pauser.h"
#include "platform/PortIo.h"
#include "platform/SerialLine.h"
#include "radio/TRadioCard.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>

/// One ordered record of what the fakes saw, in the hardware trace's words
/// ("out 030C 48", "in 030C FD", "pause 125", "com 2 send 1D 23 08 23",
/// "mixer 10 0 32768"), plus "grant 030C 8" for a port grant.
struct FakeTrace {
    QStringList lines;
    void add(const QString &line) { lines << line; }
    /// Only the lines that start with the prefix ("out", "pause", "com").
    QStringList only(const QString &prefix) const;
    /// The values of the "out" lines as one byte string.
    QByteArray outBytes() const;
    void clear() { lines.clear(); }
};

/// Port access that records every grant, write and read; reads answer what
/// `reads` says (FFh, an empty bus, by default). grant() can be told to fail.
class FakePortIo : public korvalo::PortIo
{
public:
    explicit FakePortIo(FakeTrace &trace) : fTrace(trace) {}
    void grant(std::uint16_t base, unsigned count) override;
    std::uint8_t in(std::uint16_t port) override;
    void out(std::uint16_t port, std::uint8_t value) override;

    /// (port, number of this read from 0) -> value
    std::function<std::uint8_t(std::uint16_t, long)> reads;
    bool refuse = false;
    long readCount = 0;
    bool granted = false;

private:
    FakeTrace &fTrace;
};

class FakePauser : public korvalo::Pauser
{
public:
    explicit FakePauser(FakeTrace &trace) : fTrace(trace) {}
    void pauseMs(int ms) override;
    long totalMs = 0;

private:
    FakeTrace &fTrace;
};

/// A serial line that records what the card does with it and answers reads
/// from a queue of bytes (or without end).
class FakeSerialLine : public korvalo::SerialLine
{
public:
    explicit FakeSerialLine(FakeTrace &trace) : fTrace(trace) {}
    void setPortNumber(int comNumber) override { fPort = comNumber; }
    int portNumber() const override { return fPort; }
    bool connect() override;
    void disconnect() override;
    bool isConnected() const override { return fConnected; }
    bool send(const std::uint8_t *data, std::size_t size) override;
    bool readByte(std::uint8_t &byte, int timeoutMs) override;
    void flushInput() override;
    void setDtr(bool on) override;
    void setRts(bool on) override;

    std::set<int> busy;     ///< COM numbers another program holds
    QByteArray pending;     ///< bytes waiting to be read
    bool endless = false;   ///< the line never stops talking
    long timeouts = 0;
    long reads = 0;

private:
    FakeTrace &fTrace;
    int fPort = 0;
    bool fConnected = false;
};

/// A mixer device with a speakers destination and the line-in, microphone
/// and CD sources, each with a volume (0..max) and a mute (0..1) control.
/// Writes are recorded; change notices are delivered through the event loop
/// to the open instance, as the real mixer does.
class FakeMixerDevice : public korvalo::MixerDevice
{
public:
    struct Options {
        std::uint32_t lineInMax = 65535;
        std::uint32_t micMax = 65535;
        std::uint32_t cdMax = 65535;
        bool hasLineIn = true;
        bool hasMic = true;
        bool hasCd = true;
        bool cdHasMute = true;
    };
    FakeMixerDevice(FakeTrace &trace, Options options);
    ~FakeMixerDevice() override;

    int open(int deviceId, Notify notify) override;
    void close() override;
    bool isOpen() const override { return fOpen; }
    unsigned destinationCount() const override { return 1; }
    int destination(unsigned index, korvalo::MixerLineInfo &info) const override;
    int source(unsigned destination, unsigned index, korvalo::MixerLineInfo &info) const override;
    int lineControl(std::uint32_t lineId, korvalo::MixerControlKind kind,
                    korvalo::MixerControlInfo &info) const override;
    int getValues(std::uint32_t controlId, unsigned channels, std::uint32_t *values) override;
    int setValues(std::uint32_t controlId, unsigned channels, const std::uint32_t *values) override;

    /// Another program changes a control (by slot number 8..13): stored and
    /// announced through the event loop.
    void changeElsewhere(int slot, std::uint32_t left, std::uint32_t right);
    std::array<std::uint32_t, 2> value(int slot) const;

private:
    struct Control {
        bool present = false;
        std::uint32_t max = 0;
        std::array<std::uint32_t, 2> values{};
    };
    void announce(int slot);

    FakeTrace &fTrace;
    Options fOptions;
    std::array<Control, 16> fControls{};
    bool fOpen = false;
    Notify fNotify;
    std::shared_ptr<bool> fAlive = std::make_shared<bool>(true);
};

/// A radio card on fakes, with the fakes in reach.
struct CardRig {
    explicit CardRig(bool withMixer = false, FakeMixerDevice::Options mixerOptions = {});
    /// A card of the model on port index `port`, opened.
    void openAs(tModel model, std::int32_t port = 1);

    FakeTrace trace;
    FakeSerialLine *serial = nullptr;
    FakePauser *pauser = nullptr;
    FakeMixerDevice *mixer = nullptr;
    /// The port access of the card's latest open.
    FakePortIo *ports = nullptr;
    /// What the next port access answers and whether it refuses.
    std::function<std::uint8_t(std::uint16_t, long)> reads;
    bool refuseGrant = false;
    int portIoMade = 0;
    std::unique_ptr<TRadioCard> card;
};

/// The 24 bits clocked into a RadioTrack card, decoded from its writes in
/// fours; empty when the writes are no whole word.
QString radioTrackBits(const QByteArray &outs);
/// The characters clocked into a Zoltrix card, decoded from its triples.
QString zoltrixCharacters(const QByteArray &outs);
