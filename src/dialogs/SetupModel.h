#pragma once

#include "dialogs/tSetupSettings.h"

#include <QStringList>

#include <array>

/// Which of the five groups of the port area is shown (at most one is).
enum class tPortArea { IoPorts30C, IoPorts350, Serial, NoSerials, WinNT };

/// The logic of the setup dialog's "Radio card" and "Volume control" pages,
/// apart from its widgets: the working copy, the per-model memory while the
/// user browses the model list, the serial ports found, the volume sources
/// the sound card offers and the port-access gate. `tdSetup` shows this state
/// and forwards the user's changes; tests drive it directly.
class SetupModel
{
public:
    /// Builds the working copy from the main window's values: every model's
    /// record takes its defaults, the serial ports are probed once, and the
    /// installed model's volume line, Japanese FM and threshold are settled.
    SetupModel(const tSetupSettings &main, tSetupEnvironment env);

    static tModelSettings DefaultModelSettings(const tDevCap &cap, tModel model);

    /// The working copy; the other pages edit their own fields in it directly.
    tSetupSettings &settings() { return m_work; }
    const tSetupSettings &settings() const { return m_work; }
    const tModelSettings &modelSettings(tModel model) const { return m_records[model]; }
    const tSetupEnvironment &environment() const { return m_env; }
    const tDevCap &shownCap() const { return m_env.Models[m_work.Model]; }

    /// Model list items: maker, a blank and name; item i is model i.
    QStringList modelItems() const;
    /// "Com" + n for each port found at creation.
    const QStringList &serialPorts() const { return m_serialPorts; }
    bool hasSerialPorts() const { return !m_serialPorts.isEmpty(); }
    /// The selected serial port item, -1 when the list is empty.
    int serialIndex() const { return m_serialIndex; }
    /// The volume sources of the shown model and the selected one (-1 when none).
    const QStringList &volumeSources() const { return m_sources; }
    int volumeIndex() const { return m_sourceIndex; }

    tPortArea portArea() const;
    /// The driver gate: an I/O-port model while port access cannot be granted.
    bool portGate() const;
    bool okEnabled() const { return !portGate(); }
    /// The "currently installed" label of the visible port group.
    bool installedShown() const;
    /// Japanese FM box enabled; strength slider enabled; seconds edit enabled.
    bool japaneseFMEnabled() const { return shownCap().HasJapanFM; }
    bool strengthEnabled() const { return m_strengthEnabled; }
    bool secondsEnabled() const { return m_work.CheckIfTuned; }
    /// The capability text of the shown model, lines separated by CR.
    QString capabilityText() const;

    // The user's changes; each writes the working field and the shown model's record.
    void selectModel(tModel model);
    void choosePrimaryAddr() { setPort(1); }
    void chooseAlternateAddr() { setPort(2); }
    void chooseSerial(int index);
    void chooseVolumeSource(int index);
    void setJapaneseFM(bool on);
    void setCheckIfTuned(bool on);
    void setStrength(int level);
    void setSeconds(double seconds);

private:
    void probeSerialPorts();
    void fillVolumeSources();
    void settleVolumeLine();
    void selectVolumeLine(bool keepUnlisted);
    void showPortChoice();
    void storeModelSettings();
    void setPort(int port);
    tModelSettings &record() { return m_records[m_work.Model]; }

    tSetupEnvironment m_env;
    tSetupSettings m_work;
    tModel m_installed;
    std::array<tModelSettings, 8> m_records{};
    QStringList m_serialPorts;
    int m_serialIndex = -1;
    QStringList m_sources;
    int m_sourceIndex = -1;
    bool m_strengthEnabled = false;
};
