#pragma once

#include "data/tFavorite.h"
#include "radio/RadioTypes.h"

#include <cstdint>

/// The main window's fields that tuning, seek, preset selection and volume
/// read and write. The window owns them (dialogs read them there); the
/// controllers work on them through these references, and tests bind them
/// to a plain holder.
struct TuningFields {
    tFavorites &Presets;
    std::uint8_t &CurrentPreset;   ///< 0 = none
    std::uint8_t &VisibleRow;      ///< presets row 1..10 on the buttons
    bool &StereoWanted;            ///< passed with every tune
    std::int32_t &CheckIfTunedST;  ///< threshold for the signal query
    bool &CheckIfTuned;            ///< poll the signal state on FM
    std::int32_t &CheckIfTunedSec; ///< seconds between polls
    std::uint8_t &ColorText;       ///< label colour choice 0..7
    std::uint8_t &ColorPanel;      ///< panel colour number 0..15
    std::int32_t &DesignWidth;     ///< the form's width as loaded
    double &TuneStep;              ///< FM fine-tuning and seek step, MHz
    bool &Scanning;                ///< a seek runs
    bool &StopRequest;             ///< the seek is asked to stop
    bool &Muted;                   ///< muted as far as the window is concerned
    tModel &Model;                 ///< the configured model
};
