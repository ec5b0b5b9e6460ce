#pragma once

#include "radio/RadioTypes.h"

#include <QTime>

#include <cstdint>
#include <variant>

/// The seven kinds of script action, with the numbers the script file and the
/// editor use; 0 is a bare action of no kind.
enum tActionKind : std::uint8_t {
    akNone = 0,
    akMuteOn = 1,
    akMuteOff = 2,
    akBeep = 3,
    akVolume = 4,
    akJumpTo = 5,
    akPreset = 6,
    akOff = 7
};

/// The radio card's band and stereo setting when an action is created: the
/// defaults of a new jump or preset action come from them.
struct tCardDefaults {
    tBand Band = bFM;
    bool Stereo = false;
};

/// Mute the radio.
struct zMuteOn {
    friend bool operator==(const zMuteOn &, const zMuteOn &) = default;
};

/// Unmute the radio.
struct zMuteOff {
    friend bool operator==(const zMuteOff &, const zMuteOff &) = default;
};

/// Beep Count times with the given pitch and length.
struct zBeep {
    std::uint8_t Count = 1;
    std::int32_t Frequency = 5000; ///< Hz
    std::int32_t Duration = 300;   ///< ms
    friend bool operator==(const zBeep &, const zBeep &) = default;
};

/// Set the volume to a level.
struct zVolume {
    std::uint8_t Volume = 0;
    friend bool operator==(const zVolume &, const zVolume &) = default;
};

/// Tune a frequency on a band with a stereo wish.
struct zJumpTo {
    double Frequency = JapanFMLowLimit; ///< MHz
    tBand Band = bFM;
    bool Stereo = false;

    /// The card's band and stereo setting, and the band's default frequency:
    /// 0.531 MHz on AM, 76.0 MHz on FM (also for a card without Japanese FM).
    static zJumpTo Create(const tCardDefaults &Card);
    friend bool operator==(const zJumpTo &, const zJumpTo &) = default;
};

/// Select and tune a preset with a stereo wish.
struct zPreset {
    std::uint8_t Preset = 0; ///< 1..100; 0 until the caller sets one
    bool Stereo = false;

    /// No preset yet, the card's stereo setting.
    static zPreset Create(const tCardDefaults &Card);
    friend bool operator==(const zPreset &, const zPreset &) = default;
};

/// Mute the radio and close the program.
struct zOff {
    friend bool operator==(const zOff &, const zOff &) = default;
};

/// One action of a timed script: a time of day (hour and minute count) and
/// the fields of its kind. A plain value: copying a script copies its actions.
/// The fields' ranges are checked by the file reader and the editor, not here.
struct zAction {
    /// Ordered so that the index of each alternative is its kind's number.
    using tDetails = std::variant<std::monostate, zMuteOn, zMuteOff, zBeep, zVolume, zJumpTo, zPreset, zOff>;

    QTime Time;
    tDetails Details;

    /// A new action of that kind at Time with the kind's defaults; a kind
    /// outside 1..7 gives a bare action (kind 0).
    static zAction Create(tActionKind Kind, const QTime &Time, const tCardDefaults &Card);

    tActionKind Kind() const { return static_cast<tActionKind>(Details.index()); }

    /// The kind's fields, or nullptr when the action is of another kind.
    template <class T> T *As() { return std::get_if<T>(&Details); }
    template <class T> const T *As() const { return std::get_if<T>(&Details); }

    friend bool operator==(const zAction &, const zAction &) = default;
};
