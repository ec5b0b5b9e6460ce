#pragma once

#include <cstdint>

/// What the readers of the user's files (preset lists, scripts) give back.
enum tLoadResult : std::uint8_t {
    lrOk = 0,       ///< the file was read and is valid
    lrCorrupt = 1,  ///< the file was read but is not valid (or is too large)
    lrReadError = 2 ///< the file cannot be opened or read
};
