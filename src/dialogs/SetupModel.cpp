/*
 * Holds the state behind the setup dialog's model page: a working copy of the settings, one
 * tModelSettings record per model, the serial ports found and the volume sources the shown model
 * offers. The constructor clamps the tuning check values, fills every record with defaults, probes
 * the serial ports, settles the volume line and stores the installed model's current values in its
 * record. selectModel reloads the working copy from the chosen model's record, and each setter
 * writes both m_work and record(), so browsing between models keeps what was chosen for each.
 */
#include "dialogs/SetupModel.h"

#include "data/CapabilityReport.h"
#include "data/VolumeLineText.h"
#include "radio/RadioUnits.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Com1 to Com8 are probed.
constexpr int SerialPortCount = 8;
constexpr std::uint8_t SerialConnection = 1;
constexpr std::uint8_t IoPortConnection = 2;

bool isMixerLine(tVolumeLine line)
{
    return line == vlLineIn || line == vlMicIn || line == vlCd;
}

bool hasCardSound(const tDevCap &cap)
{
    return cap.CanVolume || cap.CanMute;
}

} // namespace

SetupModel::SetupModel(const tSetupSettings &main, tSetupEnvironment env)
    : m_env(std::move(env)), m_work(main), m_installed(main.Model)
{
    // Values from the settings file are brought into range by the main window;
    // the two edits below cannot show anything else.
    m_work.CheckIfTunedSec = std::clamp(m_work.CheckIfTunedSec, 1, 60);
    m_work.CheckIfTunedST = std::clamp(m_work.CheckIfTunedST, 0, 3);
    if (static_cast<int>(m_work.Model) >= ModelCount())
        m_work.Model = m_installed = mRadioTrack;

    for (int m = 0; m < ModelCount(); ++m)
        m_records[m] = DefaultModelSettings(m_env.Models[m], static_cast<tModel>(m));

    // Runs after m_installed is final, since the probe looks at the installed model's connection.
    probeSerialPorts();

    // The volume page comes first: its settled line is what the record keeps.
    fillVolumeSources();
    settleVolumeLine();
    storeModelSettings();

    showPortChoice();

    const tDevCap &cap = shownCap();
    // JapaneseFM survives only when the shown model has it; storeModelSettings does not copy this
    // field, so it is written to the record here.
    m_work.JapaneseFM = m_work.JapaneseFM && cap.HasJapanFM;
    record().JapaneseFM = m_work.JapaneseFM;
    // Without a signal test the threshold is always the strongest; the record
    // keeps the main window's value for when the user browses back.
    if (!cap.SignalTest)
        m_work.CheckIfTunedST = 3;
    m_strengthEnabled = cap.SignalTest;
}

tModelSettings SetupModel::DefaultModelSettings(const tDevCap &cap, tModel model)
{
    tModelSettings s;
    s.Port = cap.DefaultPort;
    switch (model) {
    case mRadioTrack:
    case mRA300:
    case mZoltrix:
    case mAztech:
        s.VolumeLine = vlNative;
        break;
    case mWizard:
    case mRadioMan:
    case mRadionMaru:
    case mRajikoma:
        s.VolumeLine = vlLineIn;
        break;
    }
    s.JapaneseFM = false;
    s.Strength = 3;
    s.Seconds = 2;
    s.CheckIfTuned = false;
    return s;
}

QStringList SetupModel::modelItems() const
{
    QStringList items;
    for (const tDevCap &cap : m_env.Models)
        items << cap.Maker + QLatin1Char(' ') + cap.Name;
    return items;
}

bool SetupModel::portGate() const
{
    // True for an I/O-port model when WinNTFlag is set and GiveIOLoaded is not; showPortChoice
    // then leaves the port as it is.
    return shownCap().Connection == IoPortConnection && m_env.WinNTFlag && !m_env.GiveIOLoaded;
}

tPortArea SetupModel::portArea() const
{
    if (shownCap().Connection == IoPortConnection) {
        if (portGate())
            return tPortArea::WinNT;
        // I/O-port models other than mAztech share the IoPorts30C area.
        return m_work.Model == mAztech ? tPortArea::IoPorts350 : tPortArea::IoPorts30C;
    }
    return hasSerialPorts() ? tPortArea::Serial : tPortArea::NoSerials;
}

bool SetupModel::installedShown() const
{
    const tPortArea area = portArea();
    // Only these three areas carry the installed label; it shows when the shown model is the
    // installed one.
    const bool groupHasLabel = area == tPortArea::IoPorts30C || area == tPortArea::IoPorts350
                               || area == tPortArea::Serial;
    return groupHasLabel && m_work.Model == m_installed;
}

QString SetupModel::capabilityText() const
{
    const tDevCap &cap = shownCap();
    return CapabilityReport(cap.CanVolume, cap.CanMute, m_env.SoundCard);
}

void SetupModel::selectModel(tModel model)
{
    if (static_cast<int>(model) >= ModelCount())
        return;
    m_work.Model = model;
    // m_work.Model is set before record(), fillVolumeSources and shownCap are used below.
    const tModelSettings &rec = record();
    m_work.JapaneseFM = rec.JapaneseFM;
    m_work.CheckIfTuned = rec.CheckIfTuned;
    m_work.CheckIfTunedST = rec.Strength;
    m_work.CheckIfTunedSec = rec.Seconds;
    fillVolumeSources();
    m_strengthEnabled = shownCap().SignalTest && m_work.CheckIfTuned;
    m_work.Port = rec.Port;
    m_work.VolumeLine = rec.VolumeLine;
    // false: a stored line the new model does not list gives way to the first listed source.
    selectVolumeLine(false);
    showPortChoice();
}

void SetupModel::chooseSerial(int index)
{
    if (index < 0 || index >= m_serialPorts.size())
        return;
    bool ok = false;
    // Entries read "ComN": "Com3".mid(3) is "3", giving port 3.
    const int port = m_serialPorts.at(index).mid(3).toInt(&ok);
    if (!ok)
        return;
    m_serialIndex = index;
    setPort(port);
}

void SetupModel::chooseVolumeSource(int index)
{
    if (index < 0 || index >= m_sources.size())
        return;
    m_sourceIndex = index;
    m_work.VolumeLine = TextToVolumeLine(m_sources.at(index));
    record().VolumeLine = m_work.VolumeLine;
}

void SetupModel::setJapaneseFM(bool on)
{
    m_work.JapaneseFM = on;
    record().JapaneseFM = on;
}

void SetupModel::setCheckIfTuned(bool on)
{
    m_work.CheckIfTuned = on;
    record().CheckIfTuned = on;
    m_strengthEnabled = shownCap().SignalTest && on;
}

void SetupModel::setStrength(int level)
{
    m_work.CheckIfTunedST = std::clamp(level, 0, 3);
    record().Strength = m_work.CheckIfTunedST;
}

void SetupModel::setSeconds(double seconds)
{
    // NaN and infinities leave both the working value and the record unchanged.
    if (!std::isfinite(seconds))
        return;
    // Round takes halves to the even neighbour.
    m_work.CheckIfTunedSec = RoundHalfToEven(std::clamp(seconds, 1.0, 60.0));
    record().Seconds = m_work.CheckIfTunedSec;
}

void SetupModel::probeSerialPorts()
{
    // The configured serial receiver holds its port while the card is open,
    // so the probe would miss it; it is listed as its own.
    const bool holdsPort = m_env.Models[m_installed].Connection == SerialConnection && m_env.CardOpen;
    for (int n = 1; n <= SerialPortCount; ++n) {
        const bool own = holdsPort && n == m_env.CardPort;
        // An empty ComPortExists lists only the held port.
        if (own || (m_env.ComPortExists && m_env.ComPortExists(n)))
            m_serialPorts << QStringLiteral("Com%1").arg(n);
    }
    // The first port found is selected; -1 means none.
    m_serialIndex = m_serialPorts.isEmpty() ? -1 : 0;
}

void SetupModel::fillVolumeSources()
{
    const tDevCap &cap = shownCap();
    m_sources.clear();
    if (hasCardSound(cap))
        m_sources << QStringLiteral("Radio card");
    if (m_env.SoundCard) {
        const auto &c = m_env.MixerControls;
        // Each mixer source is offered only when both of its two control slots are available.
        if (c[10] && c[11])
            m_sources << QStringLiteral("Line In");
        if (c[12] && c[13])
            m_sources << QStringLiteral("Microphone");
        if (c[8] && c[9])
            m_sources << QStringLiteral("Compact disk");
    }
    m_sourceIndex = m_sources.isEmpty() ? -1 : 0;
}

void SetupModel::settleVolumeLine()
{
    const tDevCap &cap = shownCap();
    bool turnedToLineIn = false;
    if (m_env.SoundCard) {
        // With a sound card, a native line on a model without card volume or mute becomes Line In
        // and is kept even if not listed; without one, a mixer line becomes native if the card has
        // sound, else none.
        if (m_work.VolumeLine == vlNative && !hasCardSound(cap)) {
            m_work.VolumeLine = vlLineIn;
            turnedToLineIn = true;
        }
    } else if (isMixerLine(m_work.VolumeLine)) {
        m_work.VolumeLine = hasCardSound(cap) ? vlNative : vlNone;
    }
    selectVolumeLine(turnedToLineIn);
}

void SetupModel::selectVolumeLine(bool keepUnlisted)
{
    for (int i = 0; i < m_sources.size(); ++i) {
        if (TextToVolumeLine(m_sources.at(i)) == m_work.VolumeLine) {
            m_sourceIndex = i;
            return;
        }
    }
    if (keepUnlisted)
        return;
    // What OK returns is what the list shows: an unlisted line gives way to
    // the selected (first) source, or to none when nothing is offered.
    m_work.VolumeLine = m_sources.isEmpty() ? vlNone : TextToVolumeLine(m_sources.at(m_sourceIndex));
    record().VolumeLine = m_work.VolumeLine;
}

void SetupModel::showPortChoice()
{
    const tDevCap &cap = shownCap();
    if (cap.Connection == IoPortConnection) {
        if (portGate())
            return;
        // A port outside the model's list cannot be shown; the default address is.
        if (m_work.Port < 1 || m_work.Port > std::max(1, cap.PortCount))
            setPort(1);
        return;
    }
    if (!hasSerialPorts())
        return;
    const int found = m_serialPorts.indexOf(QStringLiteral("Com%1").arg(m_work.Port));
    if (found >= 0)
        m_serialIndex = found;
    else
        chooseSerial(m_serialIndex); // an unlisted port gives way to the port shown
}

void SetupModel::storeModelSettings()
{
    tModelSettings &rec = record();
    // Narrowed to the record's 16-bit field.
    rec.Port = static_cast<std::int16_t>(m_work.Port);
    rec.VolumeLine = m_work.VolumeLine;
    rec.Strength = m_work.CheckIfTunedST;
    rec.Seconds = m_work.CheckIfTunedSec;
    rec.CheckIfTuned = m_work.CheckIfTuned;
}

void SetupModel::setPort(int port)
{
    m_work.Port = port;
    record().Port = static_cast<std::int16_t>(port);
}
