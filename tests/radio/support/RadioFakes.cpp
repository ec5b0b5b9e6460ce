#include "RadioFakes.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace {

// Uppercase hex, zero-padded to the width: hex(0x30C, 4) gives "030C".
QString hex(unsigned value, int width)
{
    return QStringLiteral("%1").arg(value, width, 16, QLatin1Char('0')).toUpper();
}

// A control id is its slot plus this base, so slot 11 becomes id 111; getValues and setValues
// subtract it again.
constexpr std::uint32_t kControlIdBase = 100;

} // namespace

QStringList FakeTrace::only(const QString &prefix) const
{
    QStringList result;
    for (const QString &line : lines) {
        // The prefix must be followed by a space, so "in" matches "in 030C FD" but not a line
        // starting "init".
        if (line.startsWith(prefix + QLatin1Char(' ')))
            result << line;
    }
    return result;
}

QByteArray FakeTrace::outBytes() const
{
    QByteArray bytes;
    for (const QString &line : only(QStringLiteral("out")))
        bytes.append(static_cast<char>(line.section(QLatin1Char(' '), 2, 2).toUInt(nullptr, 16)));
    return bytes;
}

void FakePortIo::grant(std::uint16_t base, unsigned count)
{
    // A refused grant throws before anything is recorded, so it leaves granted false and adds no
    // trace line.
    if (refuse)
        throw korvalo::PortAccessDenied();
    granted = true;
    fTrace.add(QStringLiteral("grant %1 %2").arg(hex(base, 4)).arg(count));
}

std::uint8_t FakePortIo::in(std::uint16_t port)
{
    // reads sees the count before the increment, so the first read is number 0; with no reads set,
    // every read answers 0xFF.
    const std::uint8_t value = reads ? reads(port, readCount) : 0xFF;
    ++readCount;
    fTrace.add(QStringLiteral("in %1 %2").arg(hex(port, 4), hex(value, 2)));
    return value;
}

void FakePortIo::out(std::uint16_t port, std::uint8_t value)
{
    fTrace.add(QStringLiteral("out %1 %2").arg(hex(port, 4), hex(value, 2)));
}

void FakePauser::pauseMs(int ms)
{
    totalMs += ms;
    fTrace.add(QStringLiteral("pause %1").arg(ms));
}

bool FakeSerialLine::connect()
{
    // A busy port fails without opening and without a trace line.
    if (busy.count(fPort) != 0)
        return false;
    fConnected = true;
    fTrace.add(QStringLiteral("com %1 open").arg(fPort));
    return true;
}

void FakeSerialLine::disconnect()
{
    // Only an open line logs a close, so calling disconnect twice adds one line.
    if (fConnected)
        fTrace.add(QStringLiteral("com %1 close").arg(fPort));
    fConnected = false;
}

bool FakeSerialLine::send(const std::uint8_t *data, std::size_t size)
{
    if (!fConnected)
        return false;
    QStringList bytes;
    for (std::size_t i = 0; i < size; ++i)
        bytes << hex(data[i], 2);
    fTrace.add(QStringLiteral("com %1 send %2").arg(fPort).arg(bytes.join(QLatin1Char(' '))));
    return true;
}

bool FakeSerialLine::readByte(std::uint8_t &byte, int)
{
    ++reads;
    // endless takes priority over pending, and the timeout argument is ignored; every failed read
    // counts as one timeout.
    if (fConnected && endless) {
        byte = 0x55;
        return true;
    }
    if (!fConnected || pending.isEmpty()) {
        ++timeouts;
        return false;
    }
    byte = static_cast<std::uint8_t>(pending.front());
    pending.remove(0, 1);
    return true;
}

void FakeSerialLine::flushInput()
{
    pending.clear();
    fTrace.add(QStringLiteral("com %1 flush").arg(fPort));
}

void FakeSerialLine::setDtr(bool on) { fTrace.add(QStringLiteral("com %1 dtr %2").arg(fPort).arg(on ? 1 : 0)); }

void FakeSerialLine::setRts(bool on) { fTrace.add(QStringLiteral("com %1 rts %2").arg(fPort).arg(on ? 1 : 0)); }

// Each source uses two adjacent slots: volume at volumeSlot and mute at volumeSlot + 1. The mute
// exists only if the line does and the line has one.
FakeMixerDevice::FakeMixerDevice(FakeTrace &trace, Options options) : fTrace(trace), fOptions(options)
{
    const auto line = [this](int volumeSlot, bool present, std::uint32_t max, bool hasMute) {
        fControls[static_cast<std::size_t>(volumeSlot)] = {present, max, {}};
        fControls[static_cast<std::size_t>(volumeSlot + 1)] = {present && hasMute, 1, {}};
    };
    line(mcCDVolume, fOptions.hasCd, fOptions.cdMax, fOptions.cdHasMute);
    line(mcLineInVolume, fOptions.hasLineIn, fOptions.lineInMax, true);
    line(mcMicVolume, fOptions.hasMic, fOptions.micMax, true);
}

// Clears the flag that queued notices check, so a notice still waiting after destruction does
// nothing.
FakeMixerDevice::~FakeMixerDevice() { *fAlive = false; }

int FakeMixerDevice::open(int deviceId, Notify notify)
{
    // Only device id -2 opens.
    if (deviceId != -2)
        return korvalo::mmresult::BadDeviceId;
    fOpen = true;
    fNotify = std::move(notify);
    return korvalo::mmresult::NoError;
}

void FakeMixerDevice::close()
{
    fOpen = false;
    fNotify = nullptr;
}

int FakeMixerDevice::destination(unsigned index, korvalo::MixerLineInfo &info) const
{
    if (index != 0)
        return korvalo::mmresult::InvalidLine;
    info = {korvalo::MixerComponent::Speakers, 1, 2, 3};
    return korvalo::mmresult::NoError;
}

int FakeMixerDevice::source(unsigned, unsigned index, korvalo::MixerLineInfo &info) const
{
    static constexpr korvalo::MixerComponent kinds[] = {korvalo::MixerComponent::CompactDisc,
                                                        korvalo::MixerComponent::Line,
                                                        korvalo::MixerComponent::Microphone};
    if (index >= 3)
        return korvalo::mmresult::InvalidLine;
    // Indexes 0..2 give line ids 2..4, the range that lineControl accepts.
    info = {kinds[index], index + 2, 2, 0};
    return korvalo::mmresult::NoError;
}

int FakeMixerDevice::lineControl(std::uint32_t lineId, korvalo::MixerControlKind kind,
                                 korvalo::MixerControlInfo &info) const
{
    // Lines 2, 3, 4 are CD, line in and microphone: slots 8, 10, 12.
    if (lineId < 2 || lineId > 4)
        return korvalo::mmresult::InvalidControl;
    int slot = 8 + 2 * static_cast<int>(lineId - 2);
    if (kind == korvalo::MixerControlKind::Mute)
        ++slot;
    else if (kind != korvalo::MixerControlKind::Volume)
        return korvalo::mmresult::InvalidControl;
    const Control &control = fControls[static_cast<std::size_t>(slot)];
    if (!control.present)
        return korvalo::mmresult::InvalidControl;
    info = {kControlIdBase + static_cast<std::uint32_t>(slot), kind,
            kind == korvalo::MixerControlKind::Mute, 0, 0, control.max};
    return korvalo::mmresult::NoError;
}

int FakeMixerDevice::getValues(std::uint32_t controlId, unsigned channels, std::uint32_t *values)
{
    // at() throws for any id outside 100..115. Unsigned wrap-around means ids below 100 also
    // throw.
    const auto &control = fControls.at(controlId - kControlIdBase);
    for (unsigned i = 0; i < channels; ++i)
        values[i] = control.values[i % 2];
    return korvalo::mmresult::NoError;
}

int FakeMixerDevice::setValues(std::uint32_t controlId, unsigned channels, const std::uint32_t *values)
{
    const int slot = static_cast<int>(controlId - kControlIdBase);
    auto &control = fControls.at(static_cast<std::size_t>(slot));
    // Both channels are always stored, and a single channel is copied to both, but only the
    // written channels are traced. One channel with the value 500 on slot 10 stores {500, 500} and
    // traces "mixer 10 0 500".
    for (unsigned i = 0; i < 2; ++i) {
        control.values[i] = values[channels == 1 ? 0 : i];
        if (i < channels)
            fTrace.add(QStringLiteral("mixer %1 %2 %3").arg(slot).arg(i).arg(control.values[i]));
    }
    // A notice is sent even when the values did not change.
    announce(slot);
    return korvalo::mmresult::NoError;
}

void FakeMixerDevice::changeElsewhere(int slot, std::uint32_t left, std::uint32_t right)
{
    fControls.at(static_cast<std::size_t>(slot)).values = {left, right};
    announce(slot);
}

std::array<std::uint32_t, 2> FakeMixerDevice::value(int slot) const
{
    return fControls.at(static_cast<std::size_t>(slot)).values;
}

void FakeMixerDevice::announce(int slot)
{
    std::weak_ptr<bool> alive = fAlive;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [this, alive, slot] {
            // this is used only after alive.lock() succeeds. The device must also still be open,
            // with a callback, when the notice is delivered, not when it was queued.
            if (alive.lock() && fOpen && fNotify)
                fNotify(kControlIdBase + static_cast<std::uint32_t>(slot));
        },
        Qt::QueuedConnection);
}

CardRig::CardRig(bool withMixer, FakeMixerDevice::Options mixerOptions)
{
    tRadioBackends backends;
    // A new FakePortIo is made for each open. It copies reads and refuseGrant at that moment, so
    // set them before opening. ports points to the newest one, which the card owns.
    backends.MakePortIo = [this](korvalo::PortCardKind) {
        auto io = std::make_unique<FakePortIo>(trace);
        io->reads = reads;
        io->refuse = refuseGrant;
        ports = io.get();
        ++portIoMade;
        return io;
    };
    // The raw pointers are taken before ownership moves into the card, and they stay valid only
    // while card lives.
    auto serialLine = std::make_unique<FakeSerialLine>(trace);
    serial = serialLine.get();
    backends.Comm = std::move(serialLine);
    auto pause = std::make_unique<FakePauser>(trace);
    pauser = pause.get();
    backends.Pauser = std::move(pause);
    if (withMixer) {
        auto device = std::make_unique<FakeMixerDevice>(trace, mixerOptions);
        mixer = device.get();
        backends.MixerDevice = std::move(device);
    }
    card = std::make_unique<TRadioCard>(std::move(backends));
}

void CardRig::openAs(tModel model, std::int32_t port)
{
    // The model, port and volume line are set before Open.
    card->SetModel(model);
    card->SetPort(port);
    card->SetVolumeLine(vlNative);
    card->Open();
}

namespace {

QString decode(const QByteArray &outs, int width, const QByteArray &zero, const QByteArray &one)
{
    QString result;
    // Only whole groups are read, and decoding stops at the first group that matches neither
    // pattern. For example, 01 01 03 03 05 05 07 07 decodes to "01".
    for (qsizetype i = 0; i + width <= outs.size(); i += width) {
        const QByteArray group = outs.mid(i, width);
        if (group == zero)
            result += QLatin1Char('0');
        else if (group == one)
            result += QLatin1Char('1');
        else
            break;
    }
    return result;
}

} // namespace

QString radioTrackBits(const QByteArray &outs)
{
    return decode(outs, 4, QByteArray("\x01\x01\x03\x03", 4), QByteArray("\x05\x05\x07\x07", 4));
}

QString zoltrixCharacters(const QByteArray &outs)
{
    return decode(outs, 3, QByteArray("\xC0\x40\xC0", 3), QByteArray("\x80\x00\x80", 3));
}
