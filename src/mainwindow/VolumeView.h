#pragma once

#include <QString>

#include <optional>

/// Which of the volume, mute and mixer controls the card model and route
/// allow. An item left empty is not touched.
struct CapabilityItems {
    /// gpVolume enabled, sVolume shown and enabled, btMixer shown; VcDisabled
    /// ("Korvalo can't control" / "the volume sound") shown when this is false.
    bool VolumeGroup = false;
    /// btMixer enabled (with the group).
    bool MixerButton = false;
    std::optional<bool> MuteItems;   ///< btMute, msMute, tsmMute
    std::optional<bool> MixerItems;  ///< btMixer, msMixer, tsmMixer
    std::optional<bool> VolumeItems; ///< msVolUp, tsmVolUp, msVolDown, tsmVolDown, sVolume
};

/// The label shown instead of the volume slider when nothing can set the volume.
inline const QString VcDisabledText = QStringLiteral("Korvalo can't control\nthe volume sound");

/// What the volume controller shows on the main window. The main window
/// implements it over its form; tests record it.
class VolumeView
{
public:
    virtual ~VolumeView() = default;

    /// sVolume's maximum, page step, value and hint, set without running its
    /// change handler.
    virtual void setVolumeSlider(int Maximum, int Increment, int Value, const QString &Hint) = 0;
    /// The mute indicator, the MTE glyph, the music, tray and window icons and
    /// the Mute items' check marks from the window's Muted field.
    virtual void updateMuteIndicator() = 0;
    /// The STR glyph from the window's StereoWanted field.
    virtual void updateStereoGlyph() = 0;
    virtual void setCapabilityItems(const CapabilityItems &Items) = 0;
    /// tmSetSignalStrenght and msSetSignalStrenght.
    virtual void setSignalItemsEnabled(bool Enabled) = 0;
};
